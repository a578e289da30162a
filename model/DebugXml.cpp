#include "DebugXml.h"

#include "PlistValue.h"

void DebugXml::Load(const std::string& path) {
  m_UIDebugLevel = 0;
  m_InterfaceDebugLevel = 0;
  auto root = PlistValue::ReadFile(path);
  if (!root || !root->IsDict()) return;
  plist::ReadInt(*root->AsDict(), "UIDebugLevel", m_UIDebugLevel);
  plist::ReadInt(*root->AsDict(), "InterfaceDebugLevel", m_InterfaceDebugLevel);
}
