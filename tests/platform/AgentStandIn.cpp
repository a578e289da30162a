/*
 * Runs the notification poster as a child process under the name T_PenBridge, in a test folder
 * beside a T_ActionHost. The constructor fills the folder and leaves a failure in error_, so
 * callers check Error() before Start(). Post() writes a line to the child's input and waits for
 * its confirmation, which collects in output_.
 */
#include "AgentStandIn.h"

#include <QDeadlineTimer>
#include <filesystem>
#include <system_error>

namespace {
// A hard link keeps the program's own path; across file systems a copy does the same.
bool Place(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_hard_link(from, to, ec);
  // The copy overwrites ec, so the last attempt decides the result.
  if (ec) std::filesystem::copy_file(from, to, ec);
  return !ec;
}
}  // namespace

AgentStandIn::AgentStandIn() {
  const std::filesystem::path bin = folder_.Path() + "/bin";
  std::filesystem::create_directories(bin);
  if (!Place(SUITE_BIN_DIR "/T_ActionHost", bin / "T_ActionHost") ||
      !Place(SUITE_BIN_DIR "/notification-poster", bin / "T_PenBridge"))
    error_ = "cannot place the programs in " + bin.string();
}

AgentStandIn::~AgentStandIn() {
  if (poster_.state() != QProcess::NotRunning) {
    // Closing the input lets the poster end by itself; it is killed only when that takes over ten
    // seconds.
    poster_.closeWriteChannel();
    if (!poster_.waitForFinished(10000)) poster_.kill();
    poster_.waitForFinished(10000);
  }
}

QString AgentStandIn::ActionHost() const { return QString::fromStdString(folder_.Path() + "/bin/T_ActionHost"); }

bool AgentStandIn::Start(const QProcessEnvironment& environment) {
  poster_.setProcessEnvironment(environment);
  poster_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  poster_.start(QString::fromStdString(folder_.Path() + "/bin/T_PenBridge"), {});
  return poster_.waitForStarted(10000);
}

bool AgentStandIn::Post(const std::string& line) {
  // The name ends at the first tab, or is the whole line without one: "A\tx" waits for "posted A".
  const std::string name = line.substr(0, line.find('\t'));
  poster_.write(QByteArray::fromStdString(line + "\n"));
  const std::string expected = "posted " + name + "\n";
  QDeadlineTimer deadline(30000);
  while (output_.find(expected) == std::string::npos && !deadline.hasExpired() &&
         poster_.state() == QProcess::Running) {
    poster_.waitForReadyRead(100);
    output_ += poster_.readAllStandardOutput().toStdString();
  }
  const size_t at = output_.find(expected);
  if (at == std::string::npos) return false;
  // Removes the confirmation, so a later post of the same name cannot be satisfied by this one.
  output_.erase(0, at + expected.size());
  return true;
}
