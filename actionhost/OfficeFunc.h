#pragma once

class KeyPoster;

// Office actions: the edit and file menu shortcuts.
class OfficeFunc {
 public:
  explicit OfficeFunc(KeyPoster& keys) : m_Keys(keys) {}

  void Undo();
  void Cut();
  void Copy();
  void Paste();
  void Save();
  void Print();

 private:
  KeyPoster& m_Keys;
};
