#include "TMouseTabModel.h"

#include <algorithm>

#include "TMouseXmlManager.h"

namespace settings {

namespace {
bool Offered(int32_t level) { return level >= 0 && level <= TMouseTabModel::kTopScrollLevel; }
}  // namespace

TMouseTabModel::Values TMouseTabModel::Shown() const {
  if (!manager_) return {};
  TMouseXml& document = manager_->GetTMouseXml();
  return {WorkModeOf(document.GetMode(), WorkMode::Relative), document.GetRelativeSpeed(), document.GetVScrollLevel(),
          document.GetHScrollLevel()};
}

bool TMouseTabModel::HasVerticalScroll() const { return manager_ && manager_->GetTMouseXml().HaveVScroll(); }

bool TMouseTabModel::HasHorizontalScroll() const { return manager_ && manager_->GetTMouseXml().HaveHScroll(); }

int TMouseTabModel::ScrollItemOf(int32_t level) { return std::clamp(level, int32_t{0}, kTopScrollLevel); }

void TMouseTabModel::SetMode(WorkMode mode) {
  if (manager_) manager_->GetTMouseXml().SetMode(WorkModeName(mode));
}

void TMouseTabModel::SetRelativeSpeed(int32_t speed) {
  if (manager_) manager_->GetTMouseXml().SetRelativeSpeed(speed);
}

bool TMouseTabModel::SetVerticalScroll(int32_t level) {
  if (!manager_ || !Offered(level)) return false;
  manager_->GetTMouseXml().SetVScrollLevel(level);
  return true;
}

bool TMouseTabModel::SetHorizontalScroll(int32_t level) {
  if (!manager_ || !Offered(level)) return false;
  manager_->GetTMouseXml().SetHScrollLevel(level);
  return true;
}

TMouseTabModel::Values TMouseTabModel::LoadDefaults() {
  if (!manager_) return {};
  const TMouseXml& shipped = manager_->GetDefaultTMouseXml();
  TMouseXml& document = manager_->GetTMouseXml();
  document.SetMode(std::string_view(shipped.GetMode()));
  document.SetRelativeSpeed(shipped.GetRelativeSpeed());
  document.SetVScrollLevel(shipped.GetVScrollLevel());
  document.SetHScrollLevel(shipped.GetHScrollLevel());
  return Shown();
}

}  // namespace settings
