#pragma once

#include <string>

#include "Clipboard.h"
#include "FileManager.h"
#include "FunctionTextView.h"
#include "KeyPoster.h"
#include "MediaPlayer.h"
#include "ResolutionView.h"
#include "SmartSearchPanelView.h"
#include "SystemProcess.h"
#include "Workspace.h"

// Ports of the function manager that answer like a desktop and keep nothing, so that a
// fuzzing process runs for millions of inputs on flat memory.
struct NullKeyPoster : KeyPoster {
  void PostKey(uint16_t, bool) override {}
};
struct NullWorkspace : Workspace {
  bool OpenURL(const std::string& url) override { return !url.empty(); }
};
struct NullSystemProcess : SystemProcess {
  int Send(const std::string&) override { return 0; }
};
struct NullMediaPlayer : MediaPlayer {
  int Run(const std::string&) override { return 0; }
};
// Holds whatever text the input put there.
struct NullClipboard : Clipboard {
  void Clear() override { text.clear(); }
  bool GetText(std::u16string& out) override {
    out = text;
    return !text.empty();
  }
  std::u16string text;
};
// A file manager and a file search that take every request.
struct NullFileManager : FileManager {
  bool ShowFolder(const std::string&) override { return true; }
  bool OpenFileSearch(const std::string&) override { return true; }
};
struct NullFunctionTextView : FunctionTextView {
  void SetStrColor(const RGBAColor&) override {}
  void SetStrSize(int) override {}
  void SetStr(const std::string&) override {}
  void SetAlpha(float) override {}
  void OrderFront() override {}
  void Hide() override {}
};
struct NullResolutionView : ResolutionView {
  void Show(const std::string&) override {}
  void Hide() override {}
};
struct NullSmartSearchPanelView : SmartSearchPanelView {
  bool IsVisible() const override { return visible; }
  void OrderFrontRegardless() override { visible = true; }
  void OrderOut() override { visible = false; }
  int SelectedRow() const override { return row; }
  void SelectRow(int r) override { row = r; }
  void EndModalSession() override {}
  bool visible = false;
  int row = -1;
};
