/*
 * Maps up to four resolution steps onto four reusable check boxes. The menu decides which steps
 * are offered and SetParam decides which are ticked. The two may arrive in either order, because
 * the flags are kept apart from the boxes and ShowFlags copies them over after either one. A click
 * updates the flag of the step that the box carries at that moment, then all four flags are
 * reported to the parent view.
 */
#include "FcDPIView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Caption.h"
#include "FunctionParam.h"
#include "QtCaption.h"
#include "UIDPIMenuXml.h"

namespace settings {

namespace {

constexpr int kSteps[] = {400, 800, 1600, 2000};
const char* const kTag = "dpi";

// The step a box stands for at the moment, or 0 when it stands for none; a property that was never
// set also reads as 0.
int Tag(const QCheckBox* box) { return box->property(kTag).toInt(); }

}  // namespace

FcDPIView::FcDPIView(QWidget* parent)
    : FcBaseView(parent),
      m_bxGroup(new QGroupBox(this)),
      m_btDPICheck1(new QCheckBox(m_bxGroup)),
      btDPICheck2_(new QCheckBox(m_bxGroup)),
      btDPICheck3_(new QCheckBox(m_bxGroup)),
      m_btDPICheck4(new QCheckBox(m_bxGroup)) {
  auto* row = new QHBoxLayout(m_bxGroup);
  for (QCheckBox* box : Boxes()) {
    row->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, box] { OnCheck(box); });
  }
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_bxGroup);
  layout->addStretch(1);
  SetLanguage(nullptr);
  RefreshDPICheckUI();
}

void FcDPIView::SetLanguage(const LanguageXml* language) {
  m_bxGroup->setTitle(QString::fromStdString(CaptionOf(language, "FUNP_V_DPI_RESOLUTION", "Resolution (DPI)")));
}

void FcDPIView::SetMenuUI(const UIDPIMenuXml* menu) {
  m_DPIMenuxml = menu;
  RefreshDPICheckUI();
}

void FcDPIView::RefreshDPICheckUI() {
  for (QCheckBox* box : Boxes()) {
    box->hide();
    box->setProperty(kTag, 0);
  }
  if (!m_DPIMenuxml) return;
  const bool offered[] = {m_DPIMenuxml->HaveMenuDPI400(), m_DPIMenuxml->HaveMenuDPI800(),
                          m_DPIMenuxml->HaveMenuDPI1600(), m_DPIMenuxml->HaveMenuDPI2000()};
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (!offered[i]) continue;
    // Offered steps fill the boxes from the front without gaps. With 800 and 2000 offered, the
    // first box carries 800, the second 2000, and the other two stay hidden with tag 0.
    QCheckBox* box = Boxes()[next++];
    box->setProperty(kTag, kSteps[i]);
    SetCaption(box, std::to_string(kSteps[i]));
    box->show();
  }
  ShowFlags();
}

void FcDPIView::SetParam(const std::string& param1, const std::string&, bool enable) {
  for (QCheckBox* box : Boxes()) box->setEnabled(enable);
  const std::array<bool, 4> steps = FunctionParam::ShowDPISteps(param1);
  m_bHaveDPI_400 = steps[0];
  m_bHaveDPI_800 = steps[1];
  m_bHaveDPI_1600 = steps[2];
  m_bHaveDPI_2000 = steps[3];
  ShowFlags();
}

// Boxes are matched by tag and not by position, since the step a box carries depends on the menu.
void FcDPIView::ShowFlags() {
  for (QCheckBox* box : Boxes()) {
    switch (Tag(box)) {
      case 400: box->setChecked(m_bHaveDPI_400); break;
      case 800: box->setChecked(m_bHaveDPI_800); break;
      case 1600: box->setChecked(m_bHaveDPI_1600); break;
      case 2000: box->setChecked(m_bHaveDPI_2000); break;
      default: break;
    }
  }
}

void FcDPIView::OnCheck(QCheckBox* box) {
  const bool on = box->isChecked();
  switch (Tag(box)) {
    case 400: m_bHaveDPI_400 = on; break;
    case 800: m_bHaveDPI_800 = on; break;
    case 1600: m_bHaveDPI_1600 = on; break;
    case 2000: m_bHaveDPI_2000 = on; break;
    default: break;
  }
  // The flags of steps the menu does not offer go out as well, so a stored step that has no box
  // survives a change to the others.
  if (m_Parent)
    m_Parent->FunctionParamChange("Mouse", "ShowDPI",
                                  FunctionParam::ShowDPIParam({m_bHaveDPI_400, m_bHaveDPI_800, m_bHaveDPI_1600,
                                                               m_bHaveDPI_2000}),
                                  "");
}

}  // namespace settings
