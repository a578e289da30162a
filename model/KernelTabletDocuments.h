#pragma once

#include <optional>
#include <string>

#include "KernelTabletFacts.h"
#include "PlistValue.h"

// The per-device documents of a kernel-driven tablet, made from the shipped templates
// (Pen, Board, Mapping, TMouse, Mouse, Keyboard) and what the tablet is. Pen reports take the
// kernel layout (RawDataType 2), tablet-mouse reports theirs (RawDataType 1); the board
// document exists only for a tablet with a pad, the tablet-mouse one only for a tablet with
// a puck or lens cursor.
class KernelTabletDocuments {
 public:
  static constexpr const char* kNames[] = {"Pen.xml",    "Board.xml", "Mapping.xml",
                                           "TMouse.xml", "Mouse.xml", "Keyboard.xml"};
  static constexpr int kMaxPadButtons = 16;
  static constexpr int kMaxTouchControls = 4;  // two strips, two rings
  static constexpr int kModesPerControl = 3;

  // The document called name for the tablet, from its template (the whole file, root key
  // included); none when the tablet has no such document or the template has the wrong shape.
  static std::optional<PlistValue> Make(const std::string& name, const PlistValue& templateFile,
                                        const KernelTabletFacts& facts);
  // Writes every missing document into folder from the templates in templateFolder. A
  // document already there is kept: the user may have edited it. False when a document the
  // tablet needs could not be made or written.
  static bool Generate(const KernelTabletFacts& facts, const std::string& templateFolder, const std::string& folder);

  // The settings window's description of the tablet (DeviceUI.xml) from the template's: its
  // name, a board tab only with a pad, a tablet-mouse tab only with a tablet mouse, and the
  // buttons it has, numbered as the documents'.
  static std::optional<PlistValue> MakeDescription(const PlistValue& templateFile, const KernelTabletFacts& facts);
  // Writes the description to path unless the same one is there. False when it could not be
  // made or written (and none is there).
  static bool GenerateDescription(const KernelTabletFacts& facts, const std::string& templatePath,
                                  const std::string& path);
};
