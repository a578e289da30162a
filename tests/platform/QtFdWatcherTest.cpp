#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <memory>

#include "QtFdWatcher.h"
#include "UniqueFd.h"

namespace {

// Runs the loop until the pipe's byte has been seen (or a bounded number of turns).
template <typename Done>
void Pump(Done done) {
  for (int i = 0; i < 100 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEST(QtFdWatcher, CallsBackWhenReadableAndStopsWhenUnwatchedFromItsOwnCallback) {
  std::unique_ptr<QCoreApplication> app;
  int argc = 1;
  char name[] = "platform_tests";
  char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
  QtFdWatcher watcher;
  EXPECT_FALSE(watcher.Watch(-1, [] {}));
  int calls = 0;
  ASSERT_TRUE(watcher.Watch(readEnd.Get(), [&] {
    ++calls;
    char byte;
    EXPECT_EQ(::read(readEnd.Get(), &byte, 1), 1);
    watcher.Unwatch(readEnd.Get());
  }));
  ASSERT_EQ(::write(writeEnd.Get(), "x", 1), 1);
  Pump([&] { return calls > 0; });
  EXPECT_EQ(calls, 1);

  // Unwatched: a second byte is left alone.
  ASSERT_EQ(::write(writeEnd.Get(), "y", 1), 1);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(calls, 1);

  // A watcher that goes while still watching leaves nothing behind to fire.
  {
    QtFdWatcher shortLived;
    ASSERT_TRUE(shortLived.Watch(readEnd.Get(), [&] { ++calls; }));
  }
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(calls, 1);
}

}  // namespace
