#pragma once

#include "Displays.h"
#include "MappingPaintView.h"
#include "ScreenMappingArea.h"

// The screen area editor: every display in its place on the desktop and the part of the
// desktop the tablet is mapped to, which the user drags. Rectangles are in desktop coordinates.
class ScreenMappingPaintView : public MappingPaintView {
  Q_OBJECT

 public:
  explicit ScreenMappingPaintView(const Displays& displays, QWidget* parent = nullptr);

  // Rebuilds from the displays and the view's size; the mapping tab runs it when the displays
  // change.
  void ComputeParamter();

  void SetRegion(CGRectF region);
  void SetRegionByUICoordinate(CGRectF region) { SetRegion(region); }
  CGRectF GetRegion() const { return m_Area.GetRegion(); }
  CGRectF GetFlippedRegion() const { return m_Area.GetFlippedRegion(); }
  void SetFlippedRegion(CGRectF region) { m_Area.SetFlippedRegion(region); }
  CGRectF GetTotalFlippedRect() const { return m_Area.GetTotalFlippedRect(); }
  size_t GetNumberMonitor() const { return m_Area.GetNumberMonitor(); }
  CGRectF GetMonitorFlippedRect(size_t index) const { return m_Area.GetMonitorFlippedRect(index); }
  const ScreenMappingArea& GetArea() const { return m_Area; }

  // The fields that show the whole desktop's edges and the rectangle's edges.
  void SetScreenUI(QLineEdit* left, QLineEdit* right, QLineEdit* top, QLineEdit* bottom);
  void SetScreenRegionUI(QLineEdit* left, QLineEdit* right, QLineEdit* top, QLineEdit* bottom);

 protected:
  MappingArea& Area() override { return m_Area; }
  const MappingArea& Area() const override { return m_Area; }
  void ShowRegionUI() override { ShowScreenRegionUI(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowScreenUI();
  void ShowScreenRegionUI();

  const Displays& displays_;
  ScreenMappingArea m_Area;
  EdgeFields m_tfScreen;
  EdgeFields m_tfRegion;
};
