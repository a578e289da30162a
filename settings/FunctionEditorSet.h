#pragma once

#include <cstdint>
#include <initializer_list>

namespace settings {

// The parameter editors a function view can show.
enum class FunctionEditor : uint8_t {
  None,
  Click,
  OpenItem,
  LaunchURL,
  SmartSearch,
  KeyStroke,
  HardwareKeyStroke,
  DPI,
};

// The editors one function view holds; a function whose editor is not held shows none.
class FunctionEditorSet {
 public:
  constexpr FunctionEditorSet(std::initializer_list<FunctionEditor> editors) {
    for (FunctionEditor editor : editors) bits_ |= Bit(editor);
  }
  constexpr bool Has(FunctionEditor editor) const { return editor != FunctionEditor::None && (bits_ & Bit(editor)); }

 private:
  static constexpr uint32_t Bit(FunctionEditor editor) { return uint32_t{1} << static_cast<unsigned>(editor); }
  uint32_t bits_ = 0;
};

// The six editors every function view shares.
inline constexpr FunctionEditorSet kSharedFunctionEditors{
    FunctionEditor::Click,       FunctionEditor::OpenItem,  FunctionEditor::LaunchURL,
    FunctionEditor::SmartSearch, FunctionEditor::KeyStroke, FunctionEditor::HardwareKeyStroke};
// The mouse view adds the resolution-steps editor.
inline constexpr FunctionEditorSet kMouseFunctionEditors{
    FunctionEditor::Click,       FunctionEditor::OpenItem,  FunctionEditor::LaunchURL,
    FunctionEditor::SmartSearch, FunctionEditor::KeyStroke, FunctionEditor::HardwareKeyStroke,
    FunctionEditor::DPI};

}  // namespace settings
