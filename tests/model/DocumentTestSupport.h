#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PlistValue.h"
#include "TestFolder.h"

// A dictionary from the XML of its body ("<key>..</key><integer>..</integer>...").
inline PlistDict DictFromXml(const std::string& body) {
  auto value = PlistValue::FromXml(PlistText("<dict>" + body + "</dict>"));
  EXPECT_TRUE(value && value->IsDict()) << body;
  return value && value->IsDict() ? *value->AsDict() : PlistDict{};
}

// XML of one button entry bound to a function.
inline std::string ButtonEntry(int index, const std::string& type, const std::string& group,
                               const std::string& name, const std::string& extra = "") {
  return "<dict><key>Index</key><integer>" + std::to_string(index) + "</integer><key>Type</key><string>" + type +
         "</string><key>Function</key><dict><key>Group</key><string>" + group + "</string><key>Name</key><string>" +
         name + "</string><key>Param1</key><string></string><key>Param2</key><string></string></dict>" + extra +
         "</dict>";
}

// XML of one profile entry.
inline std::string ProfileEntry(const std::string& name, const std::string& identifier, int fileType,
                                const std::string& buttons) {
  return "<dict><key>ProfileName</key><string>" + name + "</string><key>AppIdentifier</key><string>" + identifier +
         "</string><key>AppFileType</key><integer>" + std::to_string(fileType) +
         "</integer><key>Buttons</key><array>" + buttons + "</array></dict>";
}

inline const PlistValue* Entry(const PlistDict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}
