#include "FakeNotificationCenter.h"

void FakeNotificationCenter::Post(const std::string& name, const PlistDict& userInfo) {
  posted_.push_back({name, userInfo});
  if (postObserver_) postObserver_(posted_.back());
  // Handlers may subscribe or unsubscribe while we deliver: take the list first.
  std::vector<ObserverId> ids;
  for (const auto& [id, obs] : observers_)
    if (obs.name == name) ids.push_back(id);
  for (ObserverId id : ids) {
    auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    Handler handler = it->second.handler;
    handler(name, userInfo);
  }
}

Notifications::ObserverId FakeNotificationCenter::Observe(const std::string& name, Handler handler) {
  ObserverId id = next_++;
  observers_[id] = Observer{name, std::move(handler)};
  return id;
}

void FakeNotificationCenter::RemoveObserver(ObserverId id) { observers_.erase(id); }
