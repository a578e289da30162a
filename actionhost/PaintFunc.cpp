#include "PaintFunc.h"

#include "PostKeyChord.h"

void PaintFunc::LayerSwitchUp() { PostKeyChord(m_Keys, chord::LayerSwitchUp); }
void PaintFunc::LayerSwitchDown() { PostKeyChord(m_Keys, chord::LayerSwitchDown); }
void PaintFunc::BrushSizeLarge() { PostKeyChord(m_Keys, chord::BrushSizeLarge); }
void PaintFunc::BrushSizeSmall() { PostKeyChord(m_Keys, chord::BrushSizeSmall); }
void PaintFunc::RotationLeft() { PostKeyChord(m_Keys, chord::RotationLeft); }
void PaintFunc::RotationRight() { PostKeyChord(m_Keys, chord::RotationRight); }
