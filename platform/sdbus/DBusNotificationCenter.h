#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "Clock.h"
#include "FdWatcher.h"
#include "Log.h"
#include "Notifications.h"
#include "RateLimitedLog.h"
#include "SdBusConnection.h"
#include "SdBusHandles.h"
#include "SdBusNameOwner.h"
#include "SenderGate.h"

// Notifications between the programs as one broadcast signal on a D-Bus bus:
//   path kPath, interface kInterface, member kSignal, arguments (s name, a{sv} userInfo).
// The full name already carries the installation's prefix, so observers match it exactly and
// programs of another installation never see each other's traffic.
//
// The connection is an SdBusConnection, driven from the program's own event loop through the
// fd watcher and the clock: no thread of its own. Each wake-up handles a bounded number of
// messages and sd-bus holds one incoming message at a time, so a flood costs time, never a
// growing queue, and the loop's other work goes on between batches.
//
// A process hears its own posts, as every observer of the original distributed centre did:
// the signal goes out through the bus and comes back like anybody else's, so delivery is
// always later, on the event loop, and in the order the bus carried the messages.
//
// Signals that do not fit (other argument types, empty name, values that cannot be read, user
// information above kMaxUserInfoBytes, a sender that is not the required one) are dropped
// with a rate-limited log line.
class DBusNotificationCenter : public Notifications {
 public:
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.Notifications";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite";
  static constexpr const char* kSignal = "Notification";
  // The agent's well-known name: who may make the function manager act.
  static constexpr const char* kAgentBusName = "org.tavrin.TabletSuite.PenBridge";
  // The largest real message is a forwarded function whose parameters come from the user's
  // settings (a URL, a path, a key chord): a few hundred bytes. Far beyond that is no message
  // of the suite, and such user information is dropped before it is converted.
  static constexpr size_t kMaxUserInfoBytes = 64 * 1024;
  // Messages handled in one wake-up before the loop gets its turn again.
  static constexpr int kMessagesPerWakeUp = SdBusConnection::kMessagesPerWakeUp;

  // Posts and listens on the session bus, driven through the given ports.
  DBusNotificationCenter(Log& log, Clock& clock, FdWatcher& watcher);
  // Posts and listens on the bus at a D-Bus address, driven through the given ports.
  DBusNotificationCenter(Log& log, Clock& clock, FdWatcher& watcher, const std::string& address);
  ~DBusNotificationCenter() override;
  DBusNotificationCenter(const DBusNotificationCenter&) = delete;
  DBusNotificationCenter& operator=(const DBusNotificationCenter&) = delete;

  bool Connected() const { return bus_.Connected(); }
  // The bus has confirmed the subscription made by the first Observe (which waits for that):
  // from then on every notification posted by anybody reaches this centre.
  bool Listening() const { return listening_; }

  // Takes a well-known name on the bus, from an earlier owner that allows it; behind any
  // other owner it waits in the bus's queue. Nobody else may take it from us.
  void OwnName(const std::string& busName);
  // Delivers notifications of this full name only when their sender owns busName at that
  // moment, as the bus tells. Waits for the bus to tell the current owner.
  void AcceptOnlyFrom(const std::string& name, const std::string& busName);

  // Delivers notifications of this full name only from peers the gate accepts, judged by
  // the credentials the bus daemon holds for the sender's connection. The gate must
  // outlive the centre.
  void AcceptOnlyFromProgram(const std::string& name, SenderGate& gate);

  void Post(const std::string& name, const PlistDict& userInfo) override;
  ObserverId Observe(const std::string& name, Handler handler) override;
  void RemoveObserver(ObserverId id) override;

 private:
  struct Observer {
    std::string name;
    Handler handler;
  };
  void Listen();
  void Disconnected(const std::string& why);
  int OnSignal(sd_bus_message* message);
  void Drop(sd_bus_message* message, const std::string& why);
  const std::string* RequiredSender(const std::string& name) const;
  std::optional<SenderGate::Credentials> CredentialsOf(const char* sender);

  Log& log_;
  RateLimitedLog drops_;
  std::string address_;  // empty: the session bus
  // The slots below hold the connection; they go first.
  SdBusConnection bus_;
  SdBus lookups_;  // the daemon's answers about senders
  SdBusSlot signalMatch_;
  bool listening_ = false;
  std::map<std::string, SdBusSlot> ownRequests_;
  std::map<std::string, SdBusNameOwner> owners_;       // by bus name
  std::map<std::string, std::string> requiredSender_;  // notification name -> bus name
  std::map<std::string, SenderGate*> gates_;           // notification name -> gate
  ObserverId next_ = 1;
  std::map<ObserverId, Observer> observers_;
};
