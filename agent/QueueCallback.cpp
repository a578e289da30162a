#include "QueueCallback.h"

#include <algorithm>
#include <iterator>

#include "AgentGlobals.h"
#include "AgentLog.h"
#include "CTabletDevice.h"
#include "ParseBoardData.h"
#include "ParsePenData.h"
#include "ParseTMouseData.h"

namespace {

template <size_t N>
void Dump(const char* kind, const CTabletDevice& device, const std::array<uint8_t, N>& raw) {
  // Asked first: passing ten arguments would cost on every report.
  if (!LogsAbove(8)) return;
  LogAbove(8, Log::Sink::Out, "%s byte l=%ld  0x:%02x :%02x :%02x :%02x :%02x :%02x :%02x :%02x", kind,
           static_cast<long>(device.GetLoactionID()), raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], raw[6], raw[7]);
}

// Low byte first: 0x34 followed by 0x12 gives 0x1234, or 4660.
uint32_t U16(const uint8_t* b) { return b[0] | (b[1] << 8); }
// The largest result, 16777215, still fits a float exactly, so casting a coordinate loses nothing.
uint32_t U24(const uint8_t* b) { return b[0] | (b[1] << 8) | (b[2] << 16); }

double Now() { return g_Platform ? g_Platform->clock.Now() : 0.0; }

}  // namespace

// Runs until the queue is empty. If several values wait for one element, the last one read stays
// in the buffer, so the decoders see one state per wake-up and not one per report.
FilledKinds DrainHIDQueue(CTabletDevice* device) {
  FilledKinds filled{};
  if (!device || !device->GetHIDQueueIntterface()) return filled;
  HidQueue& queue = *device->GetHIDQueueIntterface();
  ElementRoutes& routes = device->GetElementRoutes();
  // The order must match ElementRoutes::Kind, because a target's kind is the index into this array
  // and into filled.
  uint8_t* const raw[4] = {device->GetPenRawData().data(), device->GetBoardRawData().data(),
                           device->GetTMouseRawData().data(), device->GetCommandRawData().data()};

  HidValue event;
  while (queue.GetNextEvent(event)) {
    const uint32_t c = event.cookie;
    if (c == 0) continue;  // an empty slot is no element
    const uint8_t v = static_cast<uint8_t>(event.value & 0xFF);
    // Slot 0 is the report ID and never routed; a cookie held at several positions fills them all.
    for (const ElementRoutes::Target& target : routes.Find(c)) {
      raw[target.kind][target.position] = v;
      filled[target.kind] = true;
    }
  }
  return filled;
}

void QueueCallback(CTabletDevice* device) {
  if (!device || !device->GetHIDQueueIntterface()) return;
  const FilledKinds filled = DrainHIDQueue(device);
  auto& penRaw = device->GetPenRawData();
  auto& boardRaw = device->GetBoardRawData();
  auto& tmouseRaw = device->GetTMouseRawData();
  auto& commandRaw = device->GetCommandRawData();
  const bool penFlag = filled[ElementRoutes::kPen];
  const bool boardFlag = filled[ElementRoutes::kBoard];
  const bool tmouseFlag = filled[ElementRoutes::kTMouse];
  const bool commandFlag = filled[ElementRoutes::kCommand];

  if (penFlag) {
    Dump("pen", *device, penRaw);
    ParsePenRawData(device);
    ParsePenData(device);
    // Copying comes last: ParsePenRawData compares the new state with PreviousPen, and an earlier
    // copy would hide a change of the tip or eraser bit.
    RefreshParsePenData(device);
  }
  if (boardFlag) {
    Dump("board", *device, boardRaw);
    ParseBoardRawData(device);
    ParseBoardData(device);
    RefreshParseBoardData(device);
  }
  if (tmouseFlag) {
    Dump("tmouse", *device, tmouseRaw);
    ParseTMouseRawData(device);
    ParseTMouseData(device);
    RefreshParseTMouseData(device);
  }
  if (commandFlag) {
    Dump("command", *device, commandRaw);
    GetCommandData(device);
  }
}

void ReleaseHeldInput(CTabletDevice* device) {
  if (!device) return;
  TagDeviceParseData& parse = device->GetParseData();
  auto any = [](const char(&buttons)[8]) { return std::any_of(buttons, buttons + 8, [](char b) { return b != 0; }); };
  if (device->GetPenXml() && (parse.PreviousPen.Proximity || any(parse.PreviousPen.Button))) {
    TagPenData& pen = parse.Pen;
    // Starting from the last processed state keeps the position and cursor, so the release happens
    // where the pen was last seen.
    pen = parse.PreviousPen;
    pen.Time = Now();
    pen.Pressure = 0;
    pen.SpecialButton = 0;
    std::fill(std::begin(pen.Button), std::end(pen.Button), 0);
    ParsePenData(device);
    RefreshParsePenData(device);
    // A second pass, so that the buttons are already up in PreviousPen when proximity ends.
    pen.Proximity = 0;
    ParsePenData(device);
    RefreshParsePenData(device);
  }
  if (device->GetTMouseXml() && (parse.PreviousTMouse.Proximity || any(parse.PreviousTMouse.Button))) {
    TagTMouseData& mouse = parse.TMouse;
    mouse = parse.PreviousTMouse;
    mouse.Time = Now();
    mouse.ScrollZ = mouse.ScrollR = 0;
    std::fill(std::begin(mouse.Button), std::end(mouse.Button), 0);
    ParseTMouseData(device);
    RefreshParseTMouseData(device);
    mouse.Proximity = 0;
    ParseTMouseData(device);
    RefreshParseTMouseData(device);
  }
}

// Byte 1 holds the flags and the coordinates start at byte 2. An unknown layout returns before Pen
// is touched.
void ParsePenRawData(CTabletDevice* device) {
  if (!device) return;
  const PenXml* doc = device->GetPenXml();
  if (!doc) return;
  const auto& b = device->GetPenRawData();
  TagDeviceParseData& parse = device->GetParseData();
  TagPenData& pen = parse.Pen;
  switch (doc->GetRawDataType()) {
    case 0:
      pen.AbsolutePoint.x = static_cast<float>(U16(&b[2]));
      pen.AbsolutePoint.y = static_cast<float>(U16(&b[4]));
      // Ten bits, 0 to 1023: b[6] = 0x10 and b[7] = 0x82 give 2 * 256 + 16 = 528, and bit 7 of
      // b[7] makes CursorID 1.
      pen.Pressure = (b[7] & 3) * 256 + b[6];
      pen.CursorID = (b[7] >> 7) & 1;
      break;
    case 1:
      pen.AbsolutePoint.x = static_cast<float>(U24(&b[2]));
      pen.AbsolutePoint.y = static_cast<float>(U24(&b[6]));
      pen.Pressure = (b[11] & 3) * 256 + b[10];
      pen.CursorID = (b[11] >> 7) & 1;
      break;
    case 2:
      pen.AbsolutePoint.x = static_cast<float>(U24(&b[2]));
      pen.AbsolutePoint.y = static_cast<float>(U24(&b[6]));
      pen.Pressure = (b[11] & 3) * 256 + b[10];
      pen.CursorID = (b[11] >> 7) & 1;
      // The casts keep the sign: 0xF6 is a tilt of -10, not 246.
      pen.TiltX = static_cast<int8_t>(b[12]);
      pen.TiltY = static_cast<int8_t>(b[13]);
      // This layout's eraser bit is the pen's other end: it turns the pointer type as the
      // pen/eraser function does.
      if (pen.CursorID != parse.PreviousPen.CursorID) {
        TagSpecFunctionData& special = device->GetSpecFunctionData();
        special.PenPointerType = pen.CursorID ? 3 : 1;
        special.bPenChangeEraserMode = 1;
      }
      break;
    default:
      return;
  }
  pen.Proximity = (b[1] >> 7) & 1;
  // The mask keeps four bits, so Button[4] to Button[7] are 0. A flag byte of 0x83 means in
  // proximity with Button[0] and Button[1] down.
  for (int i = 0; i < 8; ++i) pen.Button[i] = static_cast<char>(((b[1] & 0x0F) >> i) & 1);

  pen.Time = Now();
  device->GetPenRelativePtArray().push_back(MyPoint(pen.AbsolutePoint));
  device->GetPressureArray().push_back(pen.Pressure);
  pen.SpecialButton = pen.Button[0] == 1 ? 1 : 0;

  // The pen tip on a modulated board's soft button acts as a touch of that button.
  const BoardXml* board = device->GetBoardXml();
  if (pen.SpecialButton != parse.PreviousPen.SpecialButton && board &&
      board->GetSoftButtonType() == "SoftButtonModulate") {
    int index = GetModulateTouchScrollIndex(pen.AbsolutePoint.x, pen.AbsolutePoint.y, device);
    if (index != -1) {
      // Starting from the previous board state keeps the hard buttons and scroll values, so apart
      // from the time only the soft button can differ.
      parse.Board = parse.PreviousBoard;
      parse.Board.Time = Now();
      parse.Board.SoftButton = pen.SpecialButton ? index : 0;
      ParseBoardData(device);
      RefreshParseBoardData(device);
      // The soft button has taken this tip change, so the pen stage gets no button from this
      // report. SpecialButton is kept and reaches PreviousPen, so the next tip change is still
      // noticed.
      for (char& button : pen.Button) button = 0;
    }
  }
}

void ParseBoardRawData(CTabletDevice* device) {
  if (!device) return;
  const BoardXml* doc = device->GetBoardXml();
  if (!doc || doc->GetRawDataType() != 0) return;
  const auto& b = device->GetBoardRawData();
  TagBoardData& board = device->GetParseData().Board;
  board.Time = Now();
  board.SoftButton = b[3];
  for (int i = 0; i < 8; ++i) board.HardButton[i] = static_cast<char>((b[1] >> i) & 1);
  // The second byte continues the numbering: 0x04 in b[2] sets HardButton[10].
  for (int i = 8; i < 16; ++i) board.HardButton[i] = static_cast<char>((b[2] >> (i - 8)) & 1);
  for (int i = 0; i < 4; ++i) board.Scroll[i] = b[4 + i];
}

void ParseTMouseRawData(CTabletDevice* device) {
  if (!device) return;
  const TMouseXml* doc = device->GetTMouseXml();
  if (!doc) return;
  const auto& b = device->GetTMouseRawData();
  TagTMouseData& tmouse = device->GetParseData().TMouse;
  switch (doc->GetRawDataType()) {
    case 0:
      tmouse.AbsolutePoint.x = static_cast<float>(U16(&b[2]));
      tmouse.AbsolutePoint.y = static_cast<float>(U16(&b[4]));
      tmouse.ScrollZ = static_cast<int8_t>(b[6]);
      tmouse.ScrollR = static_cast<int8_t>(b[7]);
      break;
    case 1:
      // The kernel tablets' layout: positions as wide as their pens'.
      tmouse.AbsolutePoint.x = static_cast<float>(U24(&b[2]));
      tmouse.AbsolutePoint.y = static_cast<float>(U24(&b[5]));
      tmouse.ScrollZ = static_cast<int8_t>(b[8]);
      tmouse.ScrollR = static_cast<int8_t>(b[9]);
      break;
    default:
      return;
  }
  tmouse.Time = Now();
  device->GetTMouseRelativePtArray().push_back(MyPoint(tmouse.AbsolutePoint));
  tmouse.Proximity = (b[1] >> 7) & 1;
  for (int i = 0; i < 8; ++i) tmouse.Button[i] = static_cast<char>(((b[1] & 0x7F) >> i) & 1);
}

void GetCommandData(CTabletDevice* device) {
  if (!device) return;
  const auto& b = device->GetCommandRawData();
  // Byte 0 does not come from the queue; GetReportDescriptorElements put the catalogue's command
  // report ID there.
  if (b[0] != 7 || b[1] != 2) return;
  // Strip and mode count from 1 in the report and from 0 here: bytes 1 and 3 mean strip 0, mode 2.
  // A byte of 0, or one above 127, gives a negative number and is refused below.
  int strip = static_cast<int8_t>(b[2]) - 1;
  int mode = static_cast<int8_t>(b[3]) - 1;
  BoardXml* board = device->GetBoardXml();
  if (!board || strip < 0 || mode < 0) return;
  TouchScrollXml* touch = board->GetTouchScrollArray().GetTouchScrollXml(strip);
  // A repeated report of the same mode stops here, so the file is written only when the mode
  // changes.
  if (!touch || touch->GetTouchScrollModel() == mode) return;
  touch->SetTouchScrollModel(mode);
  LogAbove(8, Log::Sink::System, "TouchScroll Model change and save mode=%d", mode);
  device->SaveBoardXml(strip);
}

void RefreshParsePenData(CTabletDevice* device) {
  if (!device || !device->GetPenXml()) return;
  TagDeviceParseData& parse = device->GetParseData();
  parse.PreviousPen = parse.Pen;
}

void RefreshParseBoardData(CTabletDevice* device) {
  if (!device || !device->GetBoardXml()) return;
  TagDeviceParseData& parse = device->GetParseData();
  parse.PreviousBoard = parse.Board;
  for (int i = 0; i < 4; ++i)
    if (parse.Board.Scroll[i] == 0) ScrollValueStatus[i] = 0;
}

void RefreshParseTMouseData(CTabletDevice* device) {
  if (!device || !device->GetTMouseXml()) return;
  TagDeviceParseData& parse = device->GetParseData();
  parse.PreviousTMouse = parse.TMouse;
}
