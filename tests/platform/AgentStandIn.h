#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <string>

#include "TestFolder.h"

// An installed function manager with a stand-in for the agent beside it: a folder holding the
// built T_ActionHost (a hard link, or a copy) and the notification poster as T_PenBridge. The
// function manager hears forwarded functions only from the T_PenBridge beside its own file,
// so the stand-in's posts are the agent's to it. Lines go to the poster as it documents.
class AgentStandIn {
 public:
  AgentStandIn();
  ~AgentStandIn();
  AgentStandIn(const AgentStandIn&) = delete;
  AgentStandIn& operator=(const AgentStandIn&) = delete;

  // Why the folder could not be made; empty when it was.
  const std::string& Error() const { return error_; }
  QString ActionHost() const;
  // Starts the poster on the session bus of the environment.
  bool Start(const QProcessEnvironment& environment);
  // Posts one notification; returns once the poster has sent it to the bus.
  bool Post(const std::string& line);

 private:
  TestFolder folder_;
  std::string error_;
  QProcess poster_;
  std::string output_;
};
