/*
 * Puts a real Controller on top of fakes, so that a test posts notifications and reads back what
 * they caused. Settings are real files: a test writes them into the temporary home, or swaps
 * platform.locations, and then calls Start(). Send() travels through the notification center to
 * the controller and on to the ports, and Effects() turns what the ports recorded into text that
 * can be compared in one go.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionHostPlatform.h"
#include "ActionPorts.h"
#include "Controller.h"
#include "FakeFunctionTextView.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FakeResolutionView.h"
#include "FakeSmartSearchPanelView.h"
#include "TestFolder.h"

// A function manager on the shipped installation tree (read only) with an empty home of its
// own, every port a fake.
class ControllerFixture : public ::testing::Test {
 protected:
  static constexpr const char* kFuncAction = "Tavrin_Borvale_Func_Action";
  static constexpr const char* kLanguageChange = "Tavrin_Borvale_Func_Language_Change";
  static constexpr const char* kSetChange = "Tavrin_Borvale_Func_Set_Change";
  static constexpr const char* kHomeFolder = "/home/ana";

  ControllerFixture()
      : platform{ports.clock,     ports.log,     notifications,       ports.keys,
                 ports.events,    ports.workspace, ports.clipboard,   ports.fileManager,
                 ports.systemProcess, ports.player, preferences,
                 Locations(SUITE_DATA_DIR "/Applications", home.Path(), SUITE_DATA_DIR "/Resources"),
                 kHomeFolder,     text,          resolution,    panel} {}

  // Separate from the constructor so that a test can prepare files first. Reset an earlier
  // controller before calling this again: the new one is built before the assignment destroys the
  // old.
  void Start() {
    controller = std::make_unique<Controller>(platform);
    controller->awakeFromNib();
  }

  std::string UserFile(const std::string& name) const {
    return home.File("Tavrin/Borvale/Database/" + name);
  }
  // Wraps the body with PlistText. To write a file that is no property list, call home.Write
  // directly.
  void WriteUserFile(const std::string& name, const std::string& body) const {
    home.Write("Tavrin/Borvale/Database/" + name, PlistText(body));
  }
  // The color text goes in unchanged, so it must be a complete key and value.
  void WriteFunctionSet(const std::string& showStr, int size = 30, const std::string& color = "") const {
    WriteUserFile("FunctionSet.xml", "<dict><key>Function</key><dict><key>ShowStr</key><string>" + showStr +
                                         "</string><key>StrSize</key><integer>" + std::to_string(size) +
                                         "</integer>" + color + "</dict></dict>");
  }
  void WriteLanguage(const std::string& id) const {
    WriteUserFile("SetUI.xml", "<dict><key>LanguageSelectID</key><string>" + id + "</string></dict>");
  }

  static PlistDict FunctionInfo(const std::string& group, const std::string& name, const std::string& param1 = "") {
    PlistDict function{{"Group", PlistValue(group)},
                       {"Name", PlistValue(name)},
                       {"Param1", PlistValue(param1)},
                       {"Param2", PlistValue("")}};
    return PlistDict{{"Function", PlistValue(std::move(function))}};
  }
  void Send(const std::string& group, const std::string& name, const std::string& param1 = "") {
    notifications.Post(kFuncAction, FunctionInfo(group, name, param1));
  }

  // Every effect on the outside world so far, one line each, in a fixed order of kinds.
  std::string Effects() const {
    // Nothing is cleared here, so effects add up over a test unless it clears the port.
    std::string out;
    if (!ports.keys.Keys().empty()) {
      out += "keys";
      for (const auto& k : ports.keys.Keys()) out += " " + std::to_string(k.code) + (k.down ? "+" : "-");
      out += "\n";
    }
    for (const PostedEvent& e : ports.events.Events()) {
      if (e.type == 14 && e.systemSubtype == 8)
        out += "aux " + std::to_string(e.data[0] >> 16) + "\n";
      else if (e.type == 14 && e.systemSubtype == 10)
        out += "eject\n";
      else
        out += "event " + std::to_string(e.type) + "\n";
    }
    for (const FakeFileManager::Request& r : ports.fileManager.Requests()) out += "files " + r.what + " " + r.argument + "\n";
    for (const std::string& url : ports.workspace.Opened()) out += "open " + url + "\n";
    for (const std::string& id : ports.systemProcess.Sent()) out += "system " + id + "\n";
    for (const std::string& script : ports.player.Scripts()) {
      // The command line of the script, between "tell" and "end tell".
      const size_t begin = script.find('\n') + 1;
      // Takes the second line only, so of a longer script just the first command shows.
      out += "script " + script.substr(begin, script.find('\n', begin) - begin) + "\n";
    }
    for (const std::string& value : resolution.Shown()) out += "dpi " + value + "\n";
    // Unlike the lists above, this is the present state: a panel opened and closed again leaves no
    // line.
    if (panel.Shown()) out += "panel\n";
    return out;
  }

  TestFolder home;
  ActionPorts ports;
  FakeNotificationCenter notifications;
  FakePreferences preferences{{"en"}};
  FakeFunctionTextView text;
  FakeResolutionView resolution;
  FakeSmartSearchPanelView panel;
  // Built after everything handed to its constructor. The controller comes last and is therefore
  // destroyed first, while the fakes still exist.
  ActionHostPlatform platform;
  std::unique_ptr<Controller> controller;
};
