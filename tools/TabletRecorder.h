#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "Displays.h"
#include "FrontApplication.h"
#include "Locations.h"
#include "TraceWriter.h"
#include "UsbHost.h"

class CTabletDevice;

// Records a session of the catalogued tablets as a replay trace: the display layout and
// the front application as set-up lines, then, timed from Start to the millisecond, a plug
// line per tablet, every report as the agent's raw buffer of its kind (filled by the
// agent's own element tables and routes, so that the replay's standard element tree feeds
// the agent what it saw), the front application's and the displays' changes, and unplugs.
// Comment lines open the trace (date, suite version, devices) and close it (reports
// skipped for a report ID the catalogue does not name). Nothing else is recorded.
//
// It reads beside the agent and never writes to a device. While it lives it holds the
// agent's process-wide catalogue (g_DeviceXml), which the agent's element-table code reads.
class TabletRecorder {
 public:
  struct Sources {
    Clock& clock;
    UsbHost& usb;
    Displays& displays;
    FrontApplication& front;
  };
  struct Options {
    Locations locations;  // the installation tree (catalogue, shipped documents) and home
    std::string version;
    std::string date;
    // Only this vendor and product; every catalogued tablet without it.
    std::optional<std::pair<uint16_t, uint16_t>> device;
  };

  TabletRecorder(Sources sources, Options options, TraceWriter& out);
  ~TabletRecorder();
  TabletRecorder(const TabletRecorder&) = delete;
  TabletRecorder& operator=(const TabletRecorder&) = delete;

  // Writes the opening lines and starts discovery; false with a reason when there is no
  // catalogue or discovery cannot start.
  bool Start(std::string& error);
  // Stops reading and writes the closing lines; the trace is complete afterwards.
  void Stop();
  uint64_t Reports() const { return reports_; }

 private:
  struct Tablet;
  void Arrived(const UsbDeviceInfo& info);
  void Attach(const UsbDeviceInfo& info);
  void Removed(uint32_t location);
  void Detach(Tablet& tablet);
  void Read(Tablet& tablet);
  void CheckFront();
  void DisplaysChanged();
  std::string Stamp() const;
  std::string Name(uint16_t vendor, uint16_t product) const;
  bool Wanted(const UsbDeviceInfo& info) const;

  Sources sources_;
  Options options_;
  TraceWriter& out_;
  double start_ = 0;
  bool started_ = false;
  bool collecting_ = false;  // devices present at start are written after the set-up lines
  std::vector<UsbDeviceInfo> present_;
  std::map<uint32_t, std::unique_ptr<Tablet>> tablets_;  // by location
  Clock::TimerId frontTimer_ = 0;
  bool frontKnown_ = false;
  std::string frontIdentifier_;
  uint32_t frontCreator_ = 0;
  uint64_t reports_ = 0;
  // Reports of an unknown report ID, by location and report ID, of tablets gone and present.
  std::map<std::pair<uint32_t, uint8_t>, uint64_t> skipped_;
  std::string line_;
  std::shared_ptr<TabletRecorder*> self_ = std::make_shared<TabletRecorder*>(this);
  bool displaysWatched_ = false;
};
