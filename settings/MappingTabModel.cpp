#include "MappingTabModel.h"

#include "MappingAreaPresets.h"
#include "MappingXmlManager.h"
#include "UIXml.h"

namespace settings {

void MappingTabModel::Attach(MappingXmlManager* manager, const UIXml* description) {
  manager_ = manager;
  document_ = manager_ ? &manager_->GetMappingXml() : nullptr;
  directions_.clear();
  if (!description) return;
  for (size_t i = 0; i < g_MappingDirectionInfo.size(); ++i)
    if (description->GetUIMappingDirection().HasDirection(g_MappingDirectionInfo[i].direction)) directions_.push_back(i);
}

std::string_view MappingTabModel::DirectionOfItem(int item) const {
  if (item < 0 || item >= static_cast<int>(directions_.size())) return {};
  return g_MappingDirectionInfo[directions_[static_cast<size_t>(item)]].direction;
}

int MappingTabModel::ScreenItem(std::optional<size_t> monitors) const {
  if (!document_) return kWholeAreaItem;
  const std::string& mode = document_->GetScreenAreaMode();
  const int item = GetScreenAreaIndex(mode.empty() ? std::nullopt : std::optional<std::string>(mode),
                                      document_->GetScreenMonitorIndex(), monitors);
  return item < 0 ? kWholeAreaItem : item;
}

int MappingTabModel::TabletItem() const {
  return document_ ? TabletAreaItemOfMode(document_->GetTabletAreaMode()) : kWholeAreaItem;
}

int MappingTabModel::DirectionItem() const {
  if (directions_.empty()) return -1;
  const std::string_view stored = StoredDirection();
  for (size_t item = 0; item < directions_.size(); ++item)
    if (g_MappingDirectionInfo[directions_[item]].direction == stored) return static_cast<int>(item);
  return 0;
}

int MappingTabModel::ScreenItemAfterMonitorChange(int item, size_t monitors) {
  if (item < kFirstMonitorItem) return item < 0 ? kWholeAreaItem : item;
  return GetScreenAreaIndex(std::string("AreaMonitor"), item - kFirstMonitorItem, monitors);
}

CGRectF MappingTabModel::StoredScreenRegion() const { return document_ ? document_->GetScreenRegionRect() : CGRectF{}; }

CGRectF MappingTabModel::StoredTabletRegion() const { return document_ ? document_->GetTabletRegionRect() : CGRectF{}; }

std::string_view MappingTabModel::StoredDirection() const {
  return document_ ? std::string_view(document_->GetTabletDirectionMode()) : std::string_view();
}

CGSizeF MappingTabModel::TabletSize() const { return document_ ? document_->GetTabletSize() : CGSizeF{}; }

CGRectF MappingTabModel::ScreenPartStart(CGRectF whole) const { return PartAreaStart(StoredScreenRegion(), whole); }

CGRectF MappingTabModel::TabletPartStart(CGRectF whole) const { return PartAreaStart(StoredTabletRegion(), whole); }

void MappingTabModel::Store(const Shown& shown) {
  if (!document_) return;
  if (const std::optional<ScreenAreaChoice> screen = ScreenAreaOfItem(shown.screenItem)) {
    document_->SetScreenAreaMode(screen->mode);
    if (screen->monitor) document_->SetScreenMonitorIndex(*screen->monitor);
    if (shown.screenItem == kPartAreaItem) {
      const CGRectF r = shown.screenRegion;
      document_->SetScreenRegion(r.x, r.x + r.width, r.y, r.y + r.height);
    }
  }
  if (const std::string_view direction = DirectionOfItem(shown.directionItem); !direction.empty())
    document_->SetTabletDirectionMode(std::string(direction));
  document_->SetTabletAreaMode(TabletAreaModeOfItem(shown.tabletItem));
  if (shown.tabletItem == kPartAreaItem) {
    const CGRectF r = shown.tabletRegion;
    document_->SetTabletRegion(r.x, r.x + r.width, r.y, r.y + r.height);
  }
}

void MappingTabModel::LoadDefaults() {
  if (manager_) manager_->LoadDefaultMapping();
}

bool MappingTabModel::Save() { return manager_ && manager_->SaveMappingXmlFile(); }

bool MappingTabModel::HasEdgeStrips() const { return document_ && document_->GetBoardType() == "BoardModulate"; }

int32_t MappingTabModel::EdgeStripMask() const {
  return HasEdgeStrips() ? document_->GetBoardModulateXml().GetModulateMask() : 0;
}

int32_t MappingTabModel::EdgeStripRegionMask() const {
  return HasEdgeStrips() ? document_->GetBoardModulateXml().GetModulateRegionMask() : 0;
}

void MappingTabModel::SetEdgeStripMask(int32_t mask) {
  if (HasEdgeStrips()) document_->GetBoardModulateXml().SetModulateMask(mask);
}

MappingTabModel::EdgeStrips MappingTabModel::Strips() const {
  if (!HasEdgeStrips()) return {};
  const BoardModulateXml& record = document_->GetBoardModulateXml();
  return {record.GetLeftSideRect(), record.GetRightSideRect(), record.GetTopSideRect(), record.GetBottomSideRect()};
}

}  // namespace settings
