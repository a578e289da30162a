#pragma once

#include <cstdint>
#include <string>

// "Debug.xml": one debug level per program; a missing file or key means 0.
class DebugXml {
 public:
  void Load(const std::string& path);
  int32_t GetUIDebugLevel() const { return m_UIDebugLevel; }
  int32_t GetInterfaceDebugLevel() const { return m_InterfaceDebugLevel; }

 private:
  int32_t m_UIDebugLevel = 0;
  int32_t m_InterfaceDebugLevel = 0;
};
