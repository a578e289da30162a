#pragma once

#include <cstdint>

#include "MyPoint.h"

struct TagPenData {
  double Time = 0;
  CGPointF AbsolutePoint;
  char SpecialButton = 0;
  char Button[8] = {};
  int32_t Pressure = 0;
  int32_t Proximity = 0;
  int32_t CursorID = 0;
  // Whole degrees; zero for pens that do not report tilt.
  int32_t TiltX = 0;
  int32_t TiltY = 0;
};

struct TagBoardData {
  double Time = 0;
  int32_t SoftButton = 0;
  char HardButton[16] = {};
  int32_t Scroll[4] = {};
};

struct TagTMouseData {
  double Time = 0;
  CGPointF AbsolutePoint;
  char Button[8] = {};
  int32_t ScrollZ = 0;
  int32_t ScrollR = 0;
  int32_t Proximity = 0;
};

// The decoded current report of each kind and the one before it.
struct TagDeviceParseData {
  TagPenData Pen;
  TagPenData PreviousPen;
  TagBoardData Board;
  TagBoardData PreviousBoard;
  TagTMouseData TMouse;
  TagTMouseData PreviousTMouse;
};
