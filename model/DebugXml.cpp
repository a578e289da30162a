#include "DebugXml.h"

#include "PlistValue.h"

void DebugXml::Load(const std::string& path) {
  uiDebugLevel_ = 0;
  interfaceDebugLevel_ = 0;
  auto root = PlistValue::ReadFile(path);
  if (!root || !root->IsDict()) return;
  plist::ReadInt(*root->AsDict(), "UIDebugLevel", uiDebugLevel_);
  plist::ReadInt(*root->AsDict(), "InterfaceDebugLevel", interfaceDebugLevel_);
}
