#include "PolkitAuthorization.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ChildProcess.h"

Authorization::Result PolkitAuthorization::CopyRights(const std::string& right) {
  if (geteuid() == 0) return Result::Granted;
  return FromPkcheckStatus(ChildProcess::Run(
      "pkcheck", {"--action-id", right, "--process", ProcessSubject(), "--allow-user-interaction"}));
}

Authorization::Result PolkitAuthorization::FromPkcheckStatus(int status) {
  if (status == 0) return Result::Granted;
  return status == 2 ? Result::Canceled : Result::Refused;
}

std::string PolkitAuthorization::ProcessSubject() {
  // The start time is field 22 of /proc/self/stat, counted after the command's ")".
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::string startTime = "0";
  auto close = stat.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
      if (i == 22) startTime = field;
  }
  return std::to_string(getpid()) + "," + startTime + "," + std::to_string(getuid());
}
