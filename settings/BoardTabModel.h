#pragma once

#include <cstdint>

class BoardXmlManager;

namespace settings {

// What the board tab edits in "Board.xml" besides the button functions: the scroll speed,
// and the save that keeps the strip modes the agent stored meanwhile.
class BoardTabModel {
 public:
  // nullptr leaves nothing to edit; the manager must outlive the model or the next Attach.
  void Attach(BoardXmlManager* manager) { manager_ = manager; }
  bool Editable() const { return manager_ != nullptr; }

  // As stored, in or out of the slider's range; 0 without a document.
  int32_t ScrollSpeed() const;
  void SetScrollSpeed(int32_t speed);
  // The shipped speed into the working document (in memory); that speed.
  int32_t LoadDefaultScrollSpeed();
  // The agent writes the strip modes into the user file when the tablet reports one: those
  // stored since the document was loaded are kept, then the document is written. false when
  // nothing was written.
  bool Save();

 private:
  void TakeStoredStripModes();

  BoardXmlManager* manager_ = nullptr;
};

}  // namespace settings
