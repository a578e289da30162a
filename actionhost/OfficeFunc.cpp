/*
 * Posts one keyboard shortcut per edit or file command; each method passes its own fixed chord to
 * the key poster.
 */
#include "OfficeFunc.h"

#include "PostKeyChord.h"

void OfficeFunc::Undo() { PostKeyChord(keys_, chord::Undo); }
void OfficeFunc::Cut() { PostKeyChord(keys_, chord::Cut); }
void OfficeFunc::Copy() { PostKeyChord(keys_, chord::Copy); }
void OfficeFunc::Paste() { PostKeyChord(keys_, chord::Paste); }
void OfficeFunc::Save() { PostKeyChord(keys_, chord::Save); }
void OfficeFunc::Print() { PostKeyChord(keys_, chord::Print); }
