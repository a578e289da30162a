#include "FakeTabletTree.h"

std::vector<HidElement> FakeTabletTree::Build(uint32_t penID, uint32_t boardID, uint32_t tmouseID, uint32_t commandID) {
  HidElement top;
  top.usagePage = 0x0D;
  top.usage = 0x05;
  top.cookie = 1;
  const uint32_t ids[4] = {penID, boardID, tmouseID, commandID};
  for (int kind = 0; kind < 4; ++kind) {
    if (ids[kind] == 0) continue;
    HidElement collection;
    collection.usagePage = 0xFF00;
    collection.usage = 0xEE;
    collection.cookie = 0x10u + static_cast<uint32_t>(kind);
    const int positions = kind == 0 ? 14 : kind == 2 ? 10 : 8;
    for (int i = 0; i < positions; ++i) {
      HidElement e;
      e.usagePage = 0xFF00;
      e.usage = 0x30u + static_cast<uint32_t>(i);
      e.cookie = Cookie(kind, i);
      e.reportID = ids[kind];
      collection.children.push_back(e);
    }
    top.children.push_back(collection);
  }
  return {top};
}
