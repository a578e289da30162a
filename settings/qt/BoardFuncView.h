#pragma once

#include "KeepingSlider.h"
#include "BoardXmlManager.h"
#include "DocumentFunctionView.h"

class QGroupBox;
class QLabel;
class QSlider;

namespace settings {

// The board tab: hard buttons, soft buttons and scroll controls per application profile, and
// the board's scroll speed, kept in "Board.xml".
class BoardFuncView
    : public DocumentFunctionView<BoardXmlManager, BoardXml, &BoardXmlManager::GetBoardXml,
                                  &BoardXmlManager::GetDefaultBoardXml, &BoardXmlManager::SaveBoardFile> {
 public:
  explicit BoardFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);

  QSlider* ScrollSpeed() const { return m_slScrollSpeed; }
  QGroupBox* ScrollSpeedBox() const { return m_sbxScrollSpeed; }

 protected:
  bool SaveDocument() override;
  void StoreShown() override;
  void UIEnable(const UIXml* description) override;
  bool DeviceShown() override;
  void DefaultLoaded() override;
  void RecaptionExtras() override;

 private:
  // The agent writes the strip modes into the user file when the tablet reports one: those
  // stored since the document was loaded are the ones to keep.
  void TakeStoredStripModes();

  QGroupBox* m_sbxScrollSpeed;
  QLabel* m_ScrollSpeedSlow;
  QLabel* m_ScrollSpeedFast;
  KeepingSlider* m_slScrollSpeed;
};

}  // namespace settings
