#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GeneratedDocuments.h"
#include "KernelTabletDocuments.h"
#include "Locations.h"
#include "MyFileManager.h"
#include "TestFolder.h"
#include "UIXml.h"

// Every tablet whose documents the tab models are tried on: the two shipped ones and a
// kernel tablet's generated documents. Each test loads a device's document from a working
// copy (so saves and rereads touch a file of the test's own) and its shipped one as default.
class TabletDocumentsFixture : public ::testing::Test {
 protected:
  struct Device {
    std::string name;
    std::string documents;    // the shipped (or generated default) documents' folder
    std::string description;  // DeviceUI.xml
  };

  static constexpr int32_t kShippedTablets[] = {305397776, 305397792};

  void SetUp() override {
    root.CopyShippedData();
    locations.SetNames("Tavrin", "Borvale");
    for (int32_t id : kShippedTablets)
      devices.push_back({std::to_string(id), locations.ShippedDeviceFolder(id), locations.DeviceUIPath(id)});
    const KernelTabletFacts facts = GeneratedDocuments::SampleTablet("Generated Tablet");
    const std::string templates = locations.ShippedDatabaseFolder() + "/Templates";
    const std::string generated = root.File("generated");
    ASSERT_TRUE(KernelTabletDocuments::Generate(facts, templates, generated));
    ASSERT_TRUE(
        KernelTabletDocuments::GenerateDescription(facts, templates + "/DeviceUI.xml", generated + "/DeviceUI.xml"));
    devices.push_back({"generated", generated, generated + "/DeviceUI.xml"});
  }

  // The device's document loaded into manager (a working copy and the shipped default); false
  // when the device has no such document.
  template <class Manager>
  bool Load(const Device& device, const std::string& name, Manager& manager, bool (Manager::*load)(const std::string&),
            bool (Manager::*loadDefault)(const std::string&)) {
    const std::string shipped = device.documents + "/" + name;
    if (!MyFileManager::FileExists(shipped)) return false;
    const std::string working = root.File("working/" + device.name + "/" + name);
    std::filesystem::create_directories(std::filesystem::path(working).parent_path());
    std::filesystem::copy_file(shipped, working, std::filesystem::copy_options::overwrite_existing);
    manager = Manager();
    return (manager.*load)(working) && (manager.*loadDefault)(shipped);
  }

  bool LoadDescription(const Device& device, settings::UIXml& description) {
    return description.LoadXmlFile(device.description);
  }

  TestFolder root;
  Locations locations{root.File("Applications"), root.File("home/.config"), root.File("Resources")};
  std::vector<Device> devices;
};
