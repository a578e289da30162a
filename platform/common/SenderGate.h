#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "Clock.h"
#include "Log.h"
#include "ProcessInspector.h"
#include "RateLimitedLog.h"

// Whether a bus peer is one program of the suite, run by this user: its credentials (process
// and user, as the bus daemon recorded them when it connected) must show that program file.
// A well-known name proves nothing, as any peer can take it while the program is away.
//
// The verdict is kept per unique connection name, which the bus never hands out twice, so a
// flood from one peer costs one look-up; only the latest kMaxRemembered peers are kept.
// A refusal is logged once per peer and all refusals together are rate-limited.
class SenderGate {
 public:
  struct Credentials {
    uint32_t pid = 0;
    uint32_t uid = 0;
  };
  // Asks the bus for the credentials of the peer being judged; nothing when it will not tell.
  using CredentialsLookup = std::function<std::optional<Credentials>()>;
  static constexpr size_t kMaxRemembered = 64;

  // program: the file of the one program heard (an absolute path); empty hears nobody.
  SenderGate(Log& log, Clock& clock, ProcessInspector& processes, std::string program);

  bool Accepts(const std::string& sender, const CredentialsLookup& lookup);
  const std::string& Program() const { return program_; }

 private:
  struct Verdict {
    std::string sender;
    bool accepted;
  };
  bool Judge(const std::string& sender, const CredentialsLookup& lookup);

  ProcessInspector& processes_;
  std::string program_;
  RateLimitedLog refusals_;
  std::deque<Verdict> verdicts_;  // newest last
};
