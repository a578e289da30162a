#pragma once

#include <string>

#include "KernelTabletDocuments.h"
#include "PlistValue.h"
#include "TestFolder.h"

// Reads back the documents KernelTabletDocuments wrote for a tablet.
struct GeneratedDocuments {
  static std::string Templates() {
    return std::string(SUITE_DATA_DIR) + "/Applications/Tavrin/Borvale/Database/Templates";
  }

  // A kernel tablet with a pad, two pen buttons and a ring, as the agent describes one.
  static KernelTabletFacts SampleTablet(const std::string& name) {
    KernelTabletFacts facts;
    facts.name = name;
    facts.width = 15200;
    facts.height = 9500;
    facts.penButtons = 2;
    facts.padButtons = 4;
    facts.rings = 1;
    return facts;
  }

  // The document's root dictionary; empty when the file is missing or of the wrong shape.
  static PlistDict Root(const TestFolder& folder, const std::string& name) {
    auto file = PlistValue::ReadFile(folder.File(name));
    const std::string key = name.substr(0, name.find('.'));
    if (!file || !file->Find(key) || !file->Find(key)->AsDict()) return {};
    return *file->Find(key)->AsDict();
  }
  // Buttons of a type in the first profile, by index: the indexes in order.
  static std::vector<int64_t> Indexes(const PlistDict& doc, const std::string& type) {
    std::vector<int64_t> out;
    auto profiles = doc.find("Profile");
    if (profiles == doc.end() || !profiles->second.AsArray() || profiles->second.AsArray()->empty()) return out;
    const PlistValue* buttons = profiles->second.AsArray()->front().Find("Buttons");
    if (!buttons || !buttons->AsArray()) return out;
    for (const PlistValue& b : *buttons->AsArray())
      if (b.Find("Type") && b.Find("Type")->StringValue() == type) out.push_back(b.Find("Index")->IntValue());
    return out;
  }
  static std::vector<int64_t> OneTo(int64_t n) {
    std::vector<int64_t> out;
    for (int64_t i = 1; i <= n; ++i) out.push_back(i);
    return out;
  }
  static int64_t Int(const PlistDict& doc, const std::string& key) {
    auto it = doc.find(key);
    return it == doc.end() ? -1 : it->second.IntValue();
  }
  static size_t Count(const PlistDict& doc, const std::string& key) {
    auto it = doc.find(key);
    return it == doc.end() || !it->second.AsArray() ? 0 : it->second.AsArray()->size();
  }
};
