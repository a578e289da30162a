// A user document edited by hand, picked up through the settings application's reload
// message, and then reports through every stage of that tablet.
//
// Input: a byte choosing the document (bits 0-1: Pen, Board, TMouse, Mapping) and the tablet
// (bit 2), the document's length in two bytes (little-endian), the document's text, then
// 9-byte report steps (AgentWorld::Step). Every input starts from the shipped documents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AgentWorld.h"

namespace {

AgentWorld& World() {
  static AgentWorld* world = new AgentWorld();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int document = data[0] & 3;
  const int tablet = (data[0] >> 2) & 1;
  size_t length = data[1] | static_cast<size_t>(data[2]) << 8;
  if (length > size - 3) length = size - 3;
  AgentWorld& w = World();
  w.Reset();
  const std::string path = w.UserDocumentPath(tablet, document);
  w.root_.Write(path.substr(w.root_.Path().size() + 1), std::string(reinterpret_cast<const char*>(data) + 3, length));
  w.PostSetDevice(tablet);
  w.Reset();
  for (size_t at = 3 + length; at + 9 <= size; at += 9) w.Step(data + at);
  w.EndInput();
  w.RestoreDocuments();
  w.Forget();
  return 0;
}
