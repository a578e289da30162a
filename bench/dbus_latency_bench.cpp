// Forward latency of a forwarded function: from one process posting "Func_Action" on the
// session bus to the handler of another process running, over a private dbus-daemon.
//
//   dbus_latency_bench [--messages N]
//
// The program starts the bus and a second copy of itself as the receiver (--receive ADDRESS).
// Each message carries its send time on the monotonic clock, which both processes share; the
// receiver's handler answers with the latency it saw, and only then is the next message
// sent, so no message waits behind another. The first messages warm up and are not counted.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DBusNotificationCenter.h"
#include "FakeLog.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "platform/PrivateBus.h"

namespace {

const std::string kFunction = "Tavrin_Borvale_Func_Action";
const std::string kAnswer = "Tavrin_Borvale_Bench_Latency";
const std::string kDone = "Tavrin_Borvale_Bench_Done";
constexpr int kWarmUp = 100;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t ReadInt64(const PlistDict& info, const char* key) {
  auto it = info.find(key);
  return it == info.end() ? 0 : it->second.IntValue();
}

bool WaitUntilListening(const DBusNotificationCenter& center) {
  QTimer giveUp;
  giveUp.setSingleShot(true);
  giveUp.start(30000);
  while (center.Connected() && !center.Listening() && giveUp.isActive())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return center.Listening();
}

int Receive(int argc, char** argv, const QString& address) {
  QCoreApplication app(argc, argv);
  FakeLog log(true);
  QtClock clock;
  QtFdWatcher watcher;
  DBusNotificationCenter center(log, clock, watcher, address.toStdString());
  center.Observe(kFunction, [&](const std::string&, const PlistDict& info) {
    const int64_t now = NowNs();
    center.Post(kAnswer, {{"Latency", PlistValue(now - ReadInt64(info, "Sent"))}});
  });
  center.Observe(kDone, [&](const std::string&, const PlistDict&) { app.quit(); });
  // Once the bus has confirmed the subscription, every later post reaches it.
  if (!WaitUntilListening(center)) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

double Percentile(const std::vector<int64_t>& sorted, double p) {
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return static_cast<double>(sorted[std::max<size_t>(rank, 1) - 1]) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  int messages = 2000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--receive") == 0 && i + 1 < argc)
      return Receive(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
    if (std::strcmp(argv[i], "--messages") == 0 && i + 1 < argc) {
      messages = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: dbus_latency_bench [--messages N]\n");
      return 2;
    }
  }
  if (messages < 1) messages = 1;

  QCoreApplication app(argc, argv);
  PrivateBus bus;
  if (!bus.Started()) {
    std::fprintf(stderr, "%s\n", bus.Error().toStdString().c_str());
    return 1;
  }
  QProcess receiver;
  receiver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  receiver.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--receive"), bus.Address()});
  QByteArray line;
  while (!line.contains('\n') && receiver.waitForReadyRead(30000)) line += receiver.readAllStandardOutput();
  if (!line.startsWith("ready")) {
    std::fprintf(stderr, "the receiver did not start\n");
    return 1;
  }

  FakeLog log(true);
  QtClock clock;
  QtFdWatcher watcher;
  DBusNotificationCenter center(log, clock, watcher, bus.Address().toStdString());
  const PlistDict function{{"Group", PlistValue("Office")},
                           {"Name", PlistValue("Copy")},
                           {"Param1", PlistValue("")},
                           {"Param2", PlistValue("")}};
  std::vector<int64_t> forward, roundTrip;
  forward.reserve(static_cast<size_t>(messages));
  roundTrip.reserve(static_cast<size_t>(messages));
  int sent = 0;
  int64_t sentAt = 0;
  auto send = [&] {
    ++sent;
    sentAt = NowNs();
    center.Post(kFunction, {{"Function", PlistValue(function)}, {"Sent", PlistValue(sentAt)}});
  };
  center.Observe(kAnswer, [&](const std::string&, const PlistDict& info) {
    if (sent > kWarmUp) {
      roundTrip.push_back(NowNs() - sentAt);
      forward.push_back(ReadInt64(info, "Latency"));
    }
    if (sent < kWarmUp + messages)
      send();
    else
      app.quit();
  });
  if (!WaitUntilListening(center)) return 1;
  // A lost message would stall the exchange; give up rather than hang.
  QTimer::singleShot(120000, &app, [&] {
    std::fprintf(stderr, "timed out after %zu answers\n", forward.size());
    app.exit(1);
  });
  QTimer::singleShot(0, &app, send);
  const int status = app.exec();
  center.Post(kDone, {});
  receiver.waitForFinished(30000);
  if (status != 0 || forward.empty()) return 1;

  std::sort(forward.begin(), forward.end());
  std::sort(roundTrip.begin(), roundTrip.end());
  std::printf("Func_Action over a private session bus, two processes, %zu messages one at a time\n", forward.size());
  std::printf("forward latency (post to handler):   median %8.1f us   p99 %8.1f us   max %8.1f us\n",
              Percentile(forward, 0.5), Percentile(forward, 0.99), Percentile(forward, 1.0));
  std::printf("round trip (post to answer heard):   median %8.1f us   p99 %8.1f us   max %8.1f us\n",
              Percentile(roundTrip, 0.5), Percentile(roundTrip, 0.99), Percentile(roundTrip, 1.0));
  return 0;
}
