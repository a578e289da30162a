#pragma once

#include <QProcess>
#include <QString>
#include <string>

// An X server of our own: an Xvfb child on a free display, stopped by the destructor.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Started() const { return !display_.empty(); }
  // The display name, e.g. ":5".
  const std::string& Display() const { return display_; }
  // Why the server did not start.
  const QString& Error() const { return error_; }

 private:
  QProcess server_;
  std::string display_;
  QString error_;
};
