#pragma once

#include <cstdint>
#include <optional>

class FunctionSetXmlManager;

namespace settings {

// What the function-setting tab edits in the user's "FunctionSet.xml": whether the on-screen
// function text shows, its colour and its size.
class FunctionSetTabModel {
 public:
  struct Color {
    float red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Color&) const = default;
  };
  struct Values {
    bool showText = false;
    Color color;
    int32_t textSize = 0;
    bool operator==(const Values&) const = default;
  };

  // Editable only with a document loaded from a file: there is nowhere to write one without.
  // The manager must outlive the model or the next Attach.
  void Attach(FunctionSetXmlManager* manager);
  bool Editable() const { return manager_ != nullptr; }

  Values Shown() const;
  // A size the pop-up does not offer (nullopt) keeps the stored one.
  void Store(bool showText, Color color, std::optional<int32_t> textSize);
  // The shipped values into the working document (in memory); what it now holds. Nothing
  // without a shipped document.
  Values LoadDefaults();
  // Writes the working document to its file; false when nothing was written.
  bool Save();

 private:
  FunctionSetXmlManager* manager_ = nullptr;
};

}  // namespace settings
