#pragma once

class KeyPoster;

// Office actions: the edit and file menu shortcuts.
class OfficeFunc {
 public:
  explicit OfficeFunc(KeyPoster& keys) : keys_(keys) {}

  void Undo();
  void Cut();
  void Copy();
  void Paste();
  void Save();
  void Print();

 private:
  KeyPoster& keys_;
};
