#include "NamedFrontApplication.h"

#include <utility>

NamedFrontApplication::NamedFrontApplication(ActiveWindow& window, const Locations& locations)
    : NamedFrontApplication(window, CreatorCodeTable{}, DesktopEntryIndex::FromEnvironment()) {
  locations_ = &locations;
}

NamedFrontApplication::NamedFrontApplication(ActiveWindow& window, CreatorCodeTable creators,
                                             DesktopEntryIndex entries)
    : window_(window), creators_(std::move(creators)), entries_(std::move(entries)) {}

bool NamedFrontApplication::Current(std::string& identifier, uint32_t& creator) {
  if (locations_) {
    creators_.Load(locations_->CreatorCodesPath());  // without the file no application has a code
    locations_ = nullptr;
  }
  names_.appId.clear();
  names_.className.clear();
  names_.instance.clear();
  // Backends keep the desktop's own answer, so not knowing is the desktop's answer too.
  none_ = !window_.Current(names_);
  if (none_) return false;
  identifier = names_.appId.empty() ? entries_.Identify({}, WmClass{names_.instance, names_.className})
                                    : entries_.IdentifyAppId(names_.appId);
  creator = creators_.Lookup(identifier);
  return true;
}

bool NamedFrontApplication::NoneInFront() const { return none_; }
