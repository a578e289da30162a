#pragma once

#include <QObject>
#include <QThread>

// A thread with its own event loop for fake D-Bus services: the code under test waits for
// their answers on the main thread, so they must answer from another one.
class ServiceThread {
 public:
  ServiceThread() { thread_.start(); }
  ~ServiceThread() {
    thread_.quit();
    thread_.wait();
  }
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  // The object's calls are served on this thread from now on.
  void Adopt(QObject& object) { object.moveToThread(&thread_); }

 private:
  QThread thread_;
};
