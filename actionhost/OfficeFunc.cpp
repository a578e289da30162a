#include "OfficeFunc.h"

#include "PostKeyChord.h"

void OfficeFunc::Undo() { PostKeyChord(m_Keys, chord::Undo); }
void OfficeFunc::Cut() { PostKeyChord(m_Keys, chord::Cut); }
void OfficeFunc::Copy() { PostKeyChord(m_Keys, chord::Copy); }
void OfficeFunc::Paste() { PostKeyChord(m_Keys, chord::Paste); }
void OfficeFunc::Save() { PostKeyChord(m_Keys, chord::Save); }
void OfficeFunc::Print() { PostKeyChord(m_Keys, chord::Print); }
