#include "HidReportDescriptorParser.h"

#include <algorithm>
#include <optional>

namespace {

constexpr uint32_t kMaxReportSize = 256;
constexpr uint32_t kMaxReportCount = 4096;
constexpr size_t kMaxElements = 8192;
constexpr size_t kMaxUsages = 4096;
constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxPushes = 16;
constexpr uint32_t kMaxReportBits = 16384 * 8;

enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

enum MainTag : uint8_t { kInput = 0x8, kOutput = 0x9, kCollection = 0xA, kFeature = 0xB, kEndCollection = 0xC };

enum GlobalTag : uint8_t {
  kUsagePage = 0x0,
  kLogicalMinimum = 0x1,
  kReportSize = 0x7,
  kReportID = 0x8,
  kReportCount = 0x9,
  kPush = 0xA,
  kPop = 0xB,
};

enum LocalTag : uint8_t { kUsage = 0x0, kUsageMinimum = 0x1, kUsageMaximum = 0x2 };

constexpr uint8_t kLongItemPrefix = 0xFE;
constexpr uint32_t kInputVariable = 0x02;

struct GlobalState {
  uint32_t usagePage = 0;
  int32_t logicalMinimum = 0;
  uint32_t reportSize = 0;
  uint32_t reportCount = 0;
  uint8_t reportID = 0;
};

// Usages are kept whole: page in the high 16 bits, usage in the low 16.
struct LocalState {
  std::vector<uint32_t> usages;
  std::optional<uint32_t> usageMinimum;
  std::optional<uint32_t> usageMaximum;
  bool usageMinimumHasPage = false;
  bool usageMaximumHasPage = false;
};

int32_t SignExtend(uint32_t value, uint8_t size) {
  switch (size) {
    case 1: return static_cast<int8_t>(value);
    case 2: return static_cast<int16_t>(value);
    default: return static_cast<int32_t>(value);
  }
}

class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, uint32_t firstCookie) : bytes_(bytes) {
    out_.firstCookie = out_.nextCookie = firstCookie;
  }

  HidReportDescriptor Run() {
    size_t pos = 0;
    while (pos < bytes_.size() && out_.fault.empty()) {
      const uint8_t prefix = bytes_[pos];
      if (prefix == kLongItemPrefix) {
        // Long items carry no meaning for input; skip them whole.
        if (bytes_.size() - pos < 3) return Finish("truncated long item");
        const size_t size = bytes_[pos + 1];
        if (bytes_.size() - pos - 3 < size) return Finish("truncated long item");
        pos += 3 + size;
        continue;
      }
      const uint8_t sizeCode = prefix & 0x3;
      const uint8_t size = sizeCode == 3 ? 4 : sizeCode;
      if (bytes_.size() - pos - 1 < size) return Finish("truncated item");
      uint32_t data = 0;
      for (uint8_t i = 0; i < size; ++i) data |= static_cast<uint32_t>(bytes_[pos + 1 + i]) << (8 * i);
      pos += 1 + size;
      const uint8_t type = (prefix >> 2) & 0x3;
      const uint8_t tag = prefix >> 4;
      if (type == kMain)
        Main(tag, data);
      else if (type == kGlobal)
        Global(tag, data, size);
      else if (type == kLocal)
        Local(tag, data, size);
    }
    return Finish({});
  }

 private:
  HidReportDescriptor Finish(std::string fault) {
    if (out_.fault.empty()) out_.fault = std::move(fault);
    if (!open_.empty() && out_.fault.empty()) out_.fault = "collection not closed";
    while (!open_.empty()) CloseCollection();
    return std::move(out_);
  }

  void Fault(const char* what) {
    if (out_.fault.empty()) out_.fault = what;
  }

  void Main(uint8_t tag, uint32_t data) {
    switch (tag) {
      case kCollection:
        if (open_.size() >= kMaxDepth) return Fault("collections nested too deep");
        if (!CountElement()) return;
        open_.push_back(CollectionElement());
        break;
      case kEndCollection:
        if (open_.empty())
          Fault("end of collection without a collection");
        else
          CloseCollection();
        break;
      case kInput:
        Input(data);
        break;
      case kOutput:
      case kFeature:
      default:
        break;
    }
    local_ = LocalState{};
  }

  HidElement CollectionElement() {
    HidElement e;
    e.cookie = out_.nextCookie++;
    e.hasReportID = false;
    e.hasUsage = !local_.usages.empty() || local_.usageMinimum.has_value();
    uint32_t usage = !local_.usages.empty() ? local_.usages.front() : local_.usageMinimum.value_or(0);
    e.usagePage = usage >> 16;
    e.usage = usage & 0xFFFF;
    return e;
  }

  void CloseCollection() {
    HidElement done = std::move(open_.back());
    open_.pop_back();
    Siblings().push_back(std::move(done));
  }

  std::vector<HidElement>& Siblings() { return open_.empty() ? out_.elements : open_.back().children; }

  bool CountElement() {
    if (elementCount_ >= kMaxElements) {
      Fault("too many elements");
      return false;
    }
    ++elementCount_;
    return true;
  }

  void Input(uint32_t flags) {
    const uint32_t size = global_.reportSize;
    const uint32_t count = global_.reportCount;
    if (size == 0 || count == 0) return;
    int16_t& index = out_.reportIndex[global_.reportID];
    if (index < 0) {
      index = static_cast<int16_t>(out_.inputReports.size());
      out_.inputReports.push_back(HidInputReport{global_.reportID, 0, {}});
    }
    HidInputReport& report = out_.inputReports[static_cast<size_t>(index)];
    if (size * count > kMaxReportBits - report.bitLength) return Fault("report too long");

    ResolveUsageRange();
    const bool isSigned = global_.logicalMinimum < 0;
    const bool variable = (flags & kInputVariable) != 0;
    for (uint32_t i = 0; i < count; ++i) {
      if (!CountElement()) return;
      HidElement e;
      e.cookie = out_.nextCookie++;
      e.reportID = global_.reportID;
      e.hasUsage = !local_.usages.empty();
      if (e.hasUsage) {
        // A variable field takes one usage per value, the last one repeating; an array
        // field's values are indexes into the list, so its elements carry the first.
        size_t u = variable ? std::min<size_t>(i, local_.usages.size() - 1) : 0;
        e.usagePage = local_.usages[u] >> 16;
        e.usage = local_.usages[u] & 0xFFFF;
      }
      Siblings().push_back(e);
      report.fields.push_back(HidInputField{e.cookie, report.bitLength,
                                            static_cast<uint8_t>(std::min<uint32_t>(size, 32)), isSigned});
      report.bitLength += size;
    }
  }

  void Global(uint8_t tag, uint32_t data, uint8_t size) {
    switch (tag) {
      case kUsagePage: global_.usagePage = data & 0xFFFF; break;
      // Values are signed exactly when the minimum is negative; the maximum, often written
      // as 0xFF meaning 255, adds nothing to that.
      case kLogicalMinimum: global_.logicalMinimum = SignExtend(data, size); break;
      case kReportSize:
        if (data > kMaxReportSize) return Fault("report size too large");
        global_.reportSize = data;
        break;
      case kReportCount:
        if (data > kMaxReportCount) return Fault("report count too large");
        global_.reportCount = data;
        break;
      case kReportID:
        if (data == 0 || data > 255) return Fault("report ID out of range");
        global_.reportID = static_cast<uint8_t>(data);
        out_.usesReportIDs = true;
        break;
      case kPush:
        if (pushed_.size() >= kMaxPushes) return Fault("too many pushes");
        pushed_.push_back(global_);
        break;
      case kPop:
        if (pushed_.empty()) return Fault("pop without push");
        global_ = pushed_.back();
        pushed_.pop_back();
        break;
      default: break;
    }
  }

  uint32_t WholeUsage(uint32_t data, uint8_t size) const {
    return size == 4 ? data : (global_.usagePage << 16) | (data & 0xFFFF);
  }

  void Local(uint8_t tag, uint32_t data, uint8_t size) {
    switch (tag) {
      case kUsage:
        if (local_.usages.size() < kMaxUsages) local_.usages.push_back(WholeUsage(data, size));
        break;
      case kUsageMinimum:
        local_.usageMinimum = WholeUsage(data, size);
        ResolveUsageRange();
        break;
      case kUsageMaximum:
        local_.usageMaximum = WholeUsage(data, size);
        ResolveUsageRange();
        break;
      default: break;
    }
  }

  // A complete minimum/maximum pair becomes a run of usages, up to the bound.
  void ResolveUsageRange() {
    if (!local_.usageMinimum || !local_.usageMaximum) return;
    uint32_t from = *local_.usageMinimum;
    uint32_t to = *local_.usageMaximum;
    local_.usageMinimum.reset();
    local_.usageMaximum.reset();
    if (to < from) return;
    for (uint64_t u = from; u <= to && local_.usages.size() < kMaxUsages; ++u)
      local_.usages.push_back(static_cast<uint32_t>(u));
  }

  std::span<const uint8_t> bytes_;
  HidReportDescriptor out_;
  GlobalState global_;
  LocalState local_;
  std::vector<GlobalState> pushed_;
  std::vector<HidElement> open_;
  size_t elementCount_ = 0;
};

}  // namespace

HidReportDescriptor HidReportDescriptorParser::Parse(std::span<const uint8_t> bytes, uint32_t firstCookie) {
  return Parser(bytes, firstCookie).Run();
}
