/*
 * Turns each paint action into one press and release of a fixed key chord, posted through a key
 * poster that must outlive the object.
 */
#include "PaintFunc.h"

#include "PostKeyChord.h"

void PaintFunc::LayerSwitchUp() { PostKeyChord(keys_, chord::LayerSwitchUp); }
void PaintFunc::LayerSwitchDown() { PostKeyChord(keys_, chord::LayerSwitchDown); }
void PaintFunc::BrushSizeLarge() { PostKeyChord(keys_, chord::BrushSizeLarge); }
void PaintFunc::BrushSizeSmall() { PostKeyChord(keys_, chord::BrushSizeSmall); }
void PaintFunc::RotationLeft() { PostKeyChord(keys_, chord::RotationLeft); }
void PaintFunc::RotationRight() { PostKeyChord(keys_, chord::RotationRight); }
