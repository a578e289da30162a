#include "BoardTabModel.h"

#include <algorithm>

#include "BoardXmlManager.h"

namespace settings {

int32_t BoardTabModel::ScrollSpeed() const { return manager_ ? manager_->GetBoardXml().GetScrollSpeedValue() : 0; }

void BoardTabModel::SetScrollSpeed(int32_t speed) {
  if (manager_) manager_->GetBoardXml().SetScrollSpeedValue(speed);
}

int32_t BoardTabModel::LoadDefaultScrollSpeed() {
  if (!manager_) return 0;
  SetScrollSpeed(manager_->GetDefaultBoardXml().GetScrollSpeedValue());
  return ScrollSpeed();
}

void BoardTabModel::TakeStoredStripModes() {
  BoardXmlManager stored;
  if (manager_->UserPath().empty() || !stored.LoadBoardXml(manager_->UserPath())) return;
  const TouchScrollArray& storedStrips = stored.GetBoardXml().GetTouchScrollArray();
  TouchScrollArray& strips = manager_->GetBoardXml().GetTouchScrollArray();
  const int32_t count = std::min(strips.GetTouchScrollCount(), storedStrips.GetTouchScrollCount());
  for (int32_t strip = 0; strip < count; ++strip)
    strips.GetTouchScrollXml(strip)->SetTouchScrollModel(storedStrips.GetTouchScrollXml(strip)->GetTouchScrollModel());
}

bool BoardTabModel::Save() {
  if (!manager_) return false;
  TakeStoredStripModes();
  return manager_->SaveBoardFile();
}

}  // namespace settings
