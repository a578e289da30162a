#pragma once

#include <fcntl.h>
#include <grp.h>
#include <linux/input.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TestFolder.h"
#include "UniqueFd.h"

// Helpers of the tests that run inside the real-kernel tier's guest (scripts/vm.sh).
namespace guest {

// The suite's virtual devices, by the names the programs give them.
constexpr const char* kPen = "Tablet suite pen";
constexpr const char* kMouse = "Tablet suite mouse";
constexpr const char* kKeys = "Tablet suite keys";
constexpr const char* kKeyboard = "Tablet suite keyboard";

// Tablets the kernel drives, on uhid from standard digitizer report descriptors, with made-up
// IDs the catalogue does not have. The pen (report 1): tip, barrel, second barrel, invert,
// eraser and in range as bits, then x (0-32000 over 200 mm), y (0-20000 over 125 mm),
// pressure (0-4095) and tilt in degrees.
constexpr const char* kStandardPen =
    "05 0D 09 02 A1 01 85 01 09 20 A1 00"
    " 09 42 09 44 09 5A 09 3C 09 45 09 32 15 00 25 01 75 01 95 06 81 02 95 02 81 03"
    " 05 01 09 30 65 11 55 0E 35 00 46 D0 07 15 00 26 00 7D 75 10 95 01 81 02"
    " 09 31 46 E2 04 26 20 4E 81 02 45 00 65 00 55 00"
    " 05 0D 09 30 26 FF 0F 75 10 95 01 81 02"
    " 09 3D 09 3E 15 C4 25 3C 35 C4 45 3C 65 14 75 08 95 02 81 02 15 00 35 00 45 00 65 00"
    " C0 C0";
// A pad (report 2): eight buttons and a ring (0-71). Its barrel switch and x and y are what
// udev takes a pad by, as the kernel's pads have them. The touch pad (report 3) only makes
// hid-multitouch take the device, which gives each application collection a node of its own.
constexpr const char* kPadAndTouch =
    " 05 01 09 06 A1 01 85 02"
    " 05 09 19 01 29 08 15 00 25 01 75 01 95 08 81 02"
    " 05 0D 09 44 95 01 81 02 95 07 81 03"
    " 05 01 09 38 25 47 75 08 95 01 81 02 09 30 09 31 25 01 95 02 81 02 C0"
    " 05 0D 09 05 A1 01 85 03 09 22 A1 02"
    " 09 42 25 01 75 01 95 01 81 02 95 07 81 03 09 51 25 0F 75 08 95 01 81 02"
    " 05 01 09 30 26 FF 0F 75 10 81 02 09 31 81 02 C0"
    " 05 0D 09 54 25 0F 75 08 95 01 81 02 C0";
constexpr uint16_t kMadeUpVendor = 0x5678;

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// TCG runs code several times slower than the host: waits are for conditions, with generous bounds.
constexpr auto kPatience = std::chrono::seconds(90);

// Polls a condition until it holds or the bound passes; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = kPatience) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// One input event as a test compares it.
struct Ev {
  uint16_t type = 0, code = 0;
  int32_t value = 0;
  bool operator==(const Ev&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Ev& e) {
  return out << "{" << e.type << "," << e.code << "," << e.value << "}";
}

// Who a child runs as: root, or a plain user in the given extra groups.
struct Account {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
};

// The plain user the programs run as, a member of the input group (the guest's /etc lies on
// its own overlay), and the shipped udev rule as an installation puts it. False, with the
// reason, when the guest cannot have them.
inline bool InstallUser(Account& user, std::string& error) {
  constexpr uid_t kUser = 4242;
  group* input = ::getgrnam("input");
  if (!input) {
    error = "no input group";
    return false;
  }
  user = Account{kUser, kUser, {input->gr_gid}};
  if (!::getpwuid(kUser)) {
    std::ofstream("/etc/passwd", std::ios::app) << "tabletuser:x:4242:4242::/tmp:/bin/sh\n";
    std::ofstream("/etc/group", std::ios::app) << "tabletuser:x:4242:\n";
  }
  std::error_code ec;
  std::filesystem::copy_file(SUITE_DATA_DIR "/udev/70-tablet-suite.rules", "/etc/udev/rules.d/70-tablet-suite.rules",
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot install the udev rule: " + ec.message();
    return false;
  }
  if (std::system("udevadm control --reload && udevadm trigger --action=change --subsystem-match=misc "
                  "--subsystem-match=hidraw && udevadm settle") != 0) {
    error = "udev did not take the rule";
    return false;
  }
  return true;
}

// A program run as a child process, its output into a file; killed with the object.
class Child {
 public:
  Child(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, const Account& account,
        const std::string& outputPath) {
    // The extra variables replace inherited ones of the same name.
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      const std::string name = entry.substr(0, entry.find('=') + 1);
      if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) { return x.rfind(name, 0) == 0; }))
        env.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      if (account.uid != 0) {
        if (::setgroups(account.groups.size(), account.groups.data()) != 0 ||
            ::setresgid(account.gid, account.gid, account.gid) != 0 ||
            ::setresuid(account.uid, account.uid, account.uid) != 0)
          ::_exit(126);
      }
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (Running()) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      status_ = status;
    }
    return !ended_;
  }
  // SIGTERM, then the end; false when it did not end within the bound.
  bool Terminate() {
    if (!Running()) return true;
    ::kill(pid_, SIGTERM);
    return WaitFor([this] { return !Running(); });
  }
  int Status() const { return status_; }
  pid_t Pid() const { return pid_; }

 private:
  void Wait() {
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
    ended_ = true;
  }
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// A session bus of its own at this socket path, for the programs of this user; none when it
// does not come up.
inline std::unique_ptr<Child> StartSessionBus(const std::string& socket, const std::vector<std::string>& env,
                                              const Account& user, const std::string& outputPath) {
  auto daemon = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/dbus-daemon", "--session", "--nofork",
                                                                 "--nopidfile", "--address=unix:path=" + socket},
                                        env, user, outputPath);
  if (!WaitFor([&] { return std::filesystem::exists(socket); })) return nullptr;
  return daemon;
}

// In root, a copy of the shipped installation, with everything in root handed to the user;
// the environment of that user's session there, whose bus is to be at root's "bus" and whose
// runtime folder is runtime. Empty when the folder cannot be handed to the user.
inline std::vector<std::string> UserSession(TestFolder& root, const Account& user, const std::string& runtime) {
  root.CopyShippedData();
  const std::string owner = std::to_string(user.uid) + ":" + std::to_string(user.gid);
  if (std::system(("chown -R " + owner + " " + root.Path()).c_str()) != 0) return {};
  return {"HOME=" + root.File("home"), "XDG_CONFIG_HOME=", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + root.File("bus"),
          "XDG_RUNTIME_DIR=" + runtime};
}

// The user's session in root (root is its runtime folder too), with one offscreen screen of
// 1920 x 1080.
inline std::vector<std::string> OffscreenSession(TestFolder& root, const Account& user) {
  root.Write("screens.json",
             R"({"screens": [{"name": "Main", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96,)"
             R"( "logicalBaseDpi": 96, "dpr": 1}]})");
  std::vector<std::string> env = UserSession(root, user, root.Path());
  if (!env.empty()) env.push_back("QT_QPA_PLATFORM=offscreen:configfile=" + root.File("screens.json"));
  return env;
}

// Waits until the program's main thread sleeps in a poll: whatever woke it has been handled.
// The kernel marks a thread runnable before the write that wakes it returns, so a sleeping
// thread seen after that write has taken what the write brought.
inline bool WaitIdle(pid_t pid) {
  const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
  return WaitFor(
      [&] {
        std::ifstream stat(task + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 2 >= text.size()) return true;  // gone
        if (text[close + 2] != 'S') return false;
        std::ifstream wchan(task + "/wchan");
        std::string where;
        wchan >> where;
        return where.empty() || where == "0" || where.find("poll") != std::string::npos;
      },
      std::chrono::seconds(10));
}

inline std::string InputName(int fd) {
  char name[256] = {};
  if (::ioctl(fd, EVIOCGNAME(sizeof name - 1), name) < 0) return {};
  return name;
}

// Every evdev node whose device has this name, in node order.
inline std::vector<std::string> NodesNamed(const std::string& name) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/input", ec)) {
    const std::string path = entry.path().string();
    if (entry.path().filename().string().rfind("event", 0) != 0) continue;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd && InputName(fd.Get()) == name) found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Every evdev node of a device on this bus with this vendor and product.
inline std::vector<std::string> NodesOf(uint16_t vendor, uint16_t product) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/input", ec)) {
    const std::string path = entry.path().string();
    if (entry.path().filename().string().rfind("event", 0) != 0) continue;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    input_id id{};
    if (fd && ::ioctl(fd.Get(), EVIOCGID, &id) == 0 && id.vendor == vendor && id.product == product)
      found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// One reader of an evdev node: what it has been given so far, without the sync events.
class Reader {
 public:
  explicit Reader(const std::string& path)
      : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  bool Open() const { return static_cast<bool>(fd_); }
  const std::string& Path() const { return path_; }
  // Takes everything waiting; answers how many events came.
  size_t Drain() {
    size_t n = 0;
    input_event e[64];
    for (ssize_t got; (got = ::read(fd_.Get(), e, sizeof e)) > 0;) {
      for (size_t i = 0; i < static_cast<size_t>(got) / sizeof(input_event); ++i, ++n)
        if (e[i].type != EV_SYN && e[i].type != EV_MSC) events_.push_back(e[i]);
    }
    return n;
  }
  const std::vector<input_event>& Events() const { return events_; }
  void Forget() { events_.clear(); }
  // Whether a key or button is held now, as the kernel sees it.
  bool KeyHeld(unsigned code) const {
    uint8_t bits[KEY_MAX / 8 + 1] = {};
    if (::ioctl(fd_.Get(), EVIOCGKEY(sizeof bits), bits) < 0) return false;
    return bits[code / 8] & (1u << (code % 8));
  }
  bool Abs(unsigned code, input_absinfo& info) const { return ::ioctl(fd_.Get(), EVIOCGABS(code), &info) == 0; }
  bool AnyKeyHeld() const {
    uint8_t bits[KEY_MAX / 8 + 1] = {};
    if (::ioctl(fd_.Get(), EVIOCGKEY(sizeof bits), bits) < 0) return false;
    for (uint8_t b : bits)
      if (b) return true;
    return false;
  }

 private:
  std::string path_;
  UniqueFd fd_;
  std::vector<input_event> events_;
};

}  // namespace guest
