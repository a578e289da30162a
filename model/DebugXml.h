#pragma once

#include <cstdint>
#include <string>

// "Debug.xml": one debug level per program; a missing file or key means 0.
class DebugXml {
 public:
  void Load(const std::string& path);
  int32_t GetUIDebugLevel() const { return uiDebugLevel_; }
  int32_t GetInterfaceDebugLevel() const { return interfaceDebugLevel_; }

 private:
  int32_t uiDebugLevel_ = 0;
  int32_t interfaceDebugLevel_ = 0;
};
