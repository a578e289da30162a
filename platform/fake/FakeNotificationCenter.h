#pragma once

#include <map>
#include <string>
#include <vector>

#include "Notifications.h"

// In-process broadcast: a post reaches every observer of the name at once, in the order
// they subscribed. Every post is also kept for tests.
class FakeNotificationCenter : public Notifications {
 public:
  struct Posted {
    std::string name;
    PlistDict userInfo;
  };
  void Post(const std::string& name, const PlistDict& userInfo) override;
  ObserverId Observe(const std::string& name, Handler handler) override;
  void RemoveObserver(ObserverId id) override;

  const std::vector<Posted>& PostedNotifications() const { return posted_; }
  void ClearPosted() { posted_.clear(); }
  // Called with every post before it is delivered.
  void SetPostObserver(std::function<void(const Posted&)> observer) { postObserver_ = std::move(observer); }
  size_t ObserverCount() const { return observers_.size(); }

 private:
  struct Observer {
    std::string name;
    Handler handler;
  };
  ObserverId next_ = 1;
  std::map<ObserverId, Observer> observers_;
  std::vector<Posted> posted_;
  std::function<void(const Posted&)> postObserver_;
};
