#pragma once

#include <optional>
#include <string>

#include "MappingPaintView.h"
#include "TabletMappingArea.h"

// The tablet area editor: the tablet surface as the user holds it, the edge strips set aside
// for soft buttons and the used part of the surface, which the user drags. The rectangle is
// relative to the usable surface in direction coordinates.
class TabletMappingPaintView : public MappingPaintView {
  Q_OBJECT

 public:
  explicit TabletMappingPaintView(QWidget* parent = nullptr);

  void ComputeParamter();

  void SetRegion(CGRectF region);
  CGRectF GetRegion() const { return m_Area.GetRegion(); }
  CGRectF GetFlippedRegion() const { return m_Area.GetFlippedRegion(); }
  void SetFlippedRegion(CGRectF region) { m_Area.SetFlippedRegion(region); }
  void SetModulateRegion(CGRectF region) { m_Area.SetModulateRegion(region); }
  CGRectF GetModulateRegion() const { return m_Area.GetModulateRegion(); }
  CGRectF GetDirectionUseRegion() const { return m_Area.GetDirectionUseRegion(); }
  void SetTabletSize(CGSizeF size);
  void SetTabletDirection(const std::string& direction);
  void SetModulate(const std::optional<std::string>& boardType, int32_t sideMask, CGRectF left, CGRectF right,
                   CGRectF top, CGRectF bottom);
  const TabletMappingArea& GetArea() const { return m_Area; }

  void SetTabletRegionUI(QLineEdit* left, QLineEdit* right, QLineEdit* top, QLineEdit* bottom);

 protected:
  MappingArea& Area() override { return m_Area; }
  const MappingArea& Area() const override { return m_Area; }
  void ShowRegionUI() override { ShowTabletRegionUI(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowTabletRegionUI();

  TabletMappingArea m_Area;
  EdgeFields m_tfRegion;
};
