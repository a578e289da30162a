#include "SenderGate.h"

#include <utility>

namespace {
// A file name is the peer's to choose: one short line of printable characters.
std::string Shown(const std::string& text) {
  constexpr size_t kMax = 200;
  std::string out;
  for (char c : text.substr(0, kMax)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return text.size() > kMax ? out + "..." : out;
}
}  // namespace

SenderGate::SenderGate(Log& log, Clock& clock, ProcessInspector& processes, std::string program)
    : processes_(processes), program_(std::move(program)), refusals_(log, clock, "Notifications: refused senders") {}

bool SenderGate::Accepts(const std::string& sender, const CredentialsLookup& lookup) {
  for (const Verdict& verdict : verdicts_)
    if (verdict.sender == sender) return verdict.accepted;
  const bool accepted = Judge(sender, lookup);
  if (verdicts_.size() >= kMaxRemembered) verdicts_.pop_front();
  verdicts_.push_back({sender, accepted});
  return accepted;
}

bool SenderGate::Judge(const std::string& sender, const CredentialsLookup& lookup) {
  std::string why;
  const std::optional<Credentials> credentials = sender.empty() ? std::nullopt : lookup();
  std::string exe;
  if (!credentials) {
    why = "the bus does not tell who it is";
  } else {
    exe = processes_.ExecutableOf(credentials->pid);
    if (credentials->uid != processes_.OwnUserId())
      why = "it runs as user " + std::to_string(credentials->uid);
    else if (program_.empty() || exe != program_)
      why = "its program is " + (exe.empty() ? std::string("unknown") : Shown(exe));
    else
      return true;
  }
  refusals_.Write(Log::Sink::System, "Notifications: not heard from " + (sender.empty() ? "?" : sender) +
                                         (credentials ? " (process " + std::to_string(credentials->pid) + ")" : "") +
                                         ": " + why + "; only " + (program_.empty() ? "?" : program_) +
                                         " of this user is");
  return false;
}
