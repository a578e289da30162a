#include "MyKeyInfo.h"

const std::array<KeyTransferRow, 103> KeyTransfer = {{
    {4, 0},    {5, 11},   {6, 8},    {7, 2},    {8, 14},   {9, 3},    {10, 5},   {11, 4},   {12, 34},   {13, 38},
    {14, 40},  {15, 37},  {16, 46},  {17, 45},  {18, 31},  {19, 35},  {20, 12},  {21, 15},  {22, 1},    {23, 17},
    {24, 32},  {25, 9},   {26, 13},  {27, 7},   {28, 16},  {29, 6},   {30, 18},  {31, 19},  {32, 20},   {33, 21},
    {34, 23},  {35, 22},  {36, 26},  {37, 28},  {38, 25},  {39, 29},  {40, 52},  {40, 36},  {41, 53},   {42, 51},
    {43, 48},  {44, 49},  {45, 27},  {46, 24},  {47, 33},  {48, 30},  {49, 42},  {50, 50},  {51, 41},   {52, 39},
    {53, 50},  {54, 43},  {55, 47},  {56, 44},  {57, 57},  {58, 122}, {59, 120}, {60, 99},  {61, 118},  {62, 96},
    {63, 97},  {64, 98},  {65, 100}, {66, 101}, {67, 109}, {68, 103}, {69, 111}, {74, 115}, {75, 116},  {76, 117},
    {77, 119}, {78, 121}, {79, 124}, {80, 123}, {81, 125}, {82, 126}, {83, 71},  {84, 75},  {85, 67},   {86, 78},
    {87, 69},  {88, 76},  {89, 83},  {90, 84},  {91, 85},  {92, 86},  {93, 87},  {94, 88},  {95, 89},   {96, 91},
    {97, 92},  {98, 82},  {99, 65},  {103, 81}, {104, 105}, {117, 114},
    // Modifier byte bits: left control, left shift, left command, right control, right
    // shift, right command.
    {1, 59},   {2, 56},   {8, 55},   {16, 59},  {32, 56},   {128, 55},
    {0, 0},
}};

namespace {
struct KeyName {
  int32_t virtualKey;
  const char* name;
};

constexpr KeyName kKeyNames[] = {
    {36, "Return"},   {48, "Tab"},        {49, "Space"},       {51, "Backspace"},  {52, "Enter"},   {53, "Esc"},
    {55, "Super"},    {56, "Shift"},      {58, "Alt"},         {59, "Ctrl"},       {76, "Enter"},   {96, "F5"},
    {97, "F6"},       {98, "F7"},         {99, "F3"},          {100, "F8"},        {101, "F9"},     {103, "F11"},
    {105, "F13"},     {109, "F10"},       {111, "F12"},        {115, "Home"},      {116, "Page Up"}, {117, "Del"},
    {118, "F4"},      {119, "End"},       {120, "F2"},         {121, "Page Down"}, {122, "F1"},     {123, "Left Arrow"},
    {124, "Right Arrow"}, {125, "Down Arrow"}, {126, "Up Arrow"}, {128, "Print"},
};
}  // namespace

int32_t MyKeyInfo::HardwareToVirtualKey(int32_t hardwareKey) {
  for (const KeyTransferRow& row : KeyTransfer) {
    if (row.hardware == hardwareKey) return row.virtualKey;
  }
  return -1;
}

int32_t MyKeyInfo::VirtualToHardwareKey(int32_t virtualKey) {
  for (const KeyTransferRow& row : KeyTransfer) {
    if (row.virtualKey == virtualKey) return row.hardware;
  }
  return 0xFFFF;
}

std::string MyKeyInfo::VirtualKeyStr(int32_t virtualKey, const KeyboardLayout& layout) {
  if (virtualKey == -1) return {};
  for (const KeyName& key : kKeyNames) {
    if (key.virtualKey == virtualKey) return key.name;
  }
  // A code that is no key position at all has no character; never let it wrap onto one.
  if (virtualKey < 0 || virtualKey > 0xFFFF) return {};
  return layout.UnmodifiedCharacter(static_cast<uint16_t>(virtualKey));
}
