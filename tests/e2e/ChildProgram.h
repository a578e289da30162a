#pragma once

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstddef>
#include <initializer_list>
#include <string>

#include <sys/prctl.h>

// One of the suite's programs as a child process. Its standard output and error are
// gathered, as they come, while the caller runs the event loop. The destructor kills the
// program if it still runs, so a failing test leaves nothing behind.
class ChildProgram {
 public:
  ChildProgram(const QString& path, const QStringList& arguments, const QProcessEnvironment& environment) {
    process_.setProgram(path);
    process_.setArguments(arguments);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Should the test program itself die, the child goes with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    auto gather = [this] { output_ += process_.readAllStandardOutput().toStdString(); };
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_, gather);
    QObject::connect(&process_, &QProcess::finished, &process_, gather);
  }
  ~ChildProgram() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool Start() {
    process_.start(QIODevice::ReadOnly);
    return process_.waitForStarted(10000);
  }
  bool Running() const { return process_.state() == QProcess::Running; }
  const std::string& Output() const { return output_; }
  bool Said(const std::string& text) const { return output_.find(text) != std::string::npos; }
  // How often it said the text.
  size_t Times(const std::string& text) const {
    size_t n = 0;
    for (size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + text.size())) ++n;
    return n;
  }
  // Each text after the one before it; other lines may come between.
  bool SaidInOrder(std::initializer_list<std::string> texts) const {
    size_t at = 0;
    for (const std::string& text : texts) {
      at = output_.find(text, at);
      if (at == std::string::npos) return false;
      at += text.size();
    }
    return true;
  }

  // SIGTERM, then waits for the end; false if it did not end in time (it is killed later).
  bool Terminate(int timeoutMs) {
    process_.terminate();
    const bool ended = process_.waitForFinished(timeoutMs);
    output_ += process_.readAllStandardOutput().toStdString();
    return ended;
  }
  qint64 Pid() const { return process_.processId(); }
  bool ExitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
  int ExitCode() const { return process_.exitCode(); }

 private:
  QProcess process_;
  std::string output_;
};
