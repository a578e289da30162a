#pragma once

#include "BoardTabModel.h"
#include "BoardXmlManager.h"
#include "DocumentFunctionView.h"
#include "KeepingSlider.h"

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
  void ManagerTaken(BoardXmlManager* manager) override { model_.Attach(manager); }
  bool SaveDocument() override;
  void StoreShown() override;
  void UIEnable(const UIXml* description) override;
  bool DeviceShown() override;
  void DefaultLoaded() override;
  void RecaptionExtras() override;

 private:
  QGroupBox* m_sbxScrollSpeed;
  QLabel* m_ScrollSpeedSlow;
  QLabel* m_ScrollSpeedFast;
  KeepingSlider* m_slScrollSpeed;
  BoardTabModel model_;
};

}  // namespace settings
