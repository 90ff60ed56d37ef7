// The desktop windows' walk on its own thread: its end and failures come back as one report
// each, a stop ends it at once with nothing more to report, and a new walk drops the old one's.
#include "PostWalk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

using namespace korvanta;
namespace fs = std::filesystem;

namespace {

class PostWalkTest : public ::testing::Test {
protected:
  void SetUp() override {
    Root = fs::temp_directory_path() /
           ("korvanta-walk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    fs::create_directories(Root);
  }
  void TearDown() override { fs::remove_all(Root); }

  // A folder of files of 1 to count bytes, in folders of 100.
  void Fill(const fs::path& folder, int count) {
    for (int i = 0; i < count; ++i) {
      const fs::path sub = folder / std::to_string(i / 100);
      fs::create_directories(sub);
      std::ofstream(sub / std::to_string(i))
          << std::string(static_cast<std::size_t>(i % 7 + 1), 'x');
    }
  }

  // Waits for the walk's end, taking every report as the window's thread would.
  TWalkReport End() {
    for (;;) {
      std::unique_lock lock(Lock);
      Rung.wait_for(lock, std::chrono::milliseconds(50), [this] { return Rings > 0; });
      Rings = 0;
      lock.unlock();
      if (std::optional<TWalkReport> report = Walk.Take();
          report && report->Kind != TWalkReport::TKind::Progress)
        return *report;
    }
  }

  fs::path Root;
  std::mutex Lock;
  std::condition_variable Rung;
  int Rings = 0;
  std::atomic<int> AllRings = 0;
  TBackgroundWalk Walk{[this] {
    ++AllRings;
    const std::lock_guard lock(Lock);
    ++Rings;
    Rung.notify_one();
  }};
};

TEST_F(PostWalkTest, ReportsTheSumOnceAtItsEnd) {
  Fill(Root / "a", 250);
  std::ofstream(Root / "b") << "12345";
  Walk.Start(7, {(Root / "a").string(), (Root / "b").string()});
  const TWalkReport end = End();
  EXPECT_EQ(end.Walk, 7);
  EXPECT_EQ(end.Kind, TWalkReport::TKind::Done);
  EXPECT_EQ(end.Counted.Files, 251);
  std::int64_t bytes = 5;
  for (int i = 0; i < 250; ++i)
    bytes += i % 7 + 1;
  EXPECT_EQ(end.Counted.Bytes, bytes);
  EXPECT_FALSE(Walk.Take());
}

TEST_F(PostWalkTest, ReportsWhatTheWalkRaised) {
  Walk.Start(1, {(Root / "gone").string()});
  const TWalkReport end = End();
  EXPECT_EQ(end.Kind, TWalkReport::TKind::Failed);
  EXPECT_NE(end.Error.find("gone"), std::string::npos) << end.Error;
}

// Stopped in the middle of a walk of many files: Stop returns once the walk has ended, and the
// walk reports nothing more, not even its end.
TEST_F(PostWalkTest, AStopEndsTheWalkWithNothingMoreToReport) {
  Fill(Root, 20000);
  Walk.Start(1, {Root.string()});
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Walk.Stop();
  const int rings = AllRings;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(AllRings, rings);
  EXPECT_FALSE(Walk.Take());
  // A new walk after it, and one replacing it, report only their own.
  Walk.Start(2, {Root.string()});
  Walk.Start(3, {(Root / "0").string()});
  const TWalkReport end = End();
  EXPECT_EQ(end.Walk, 3);
  EXPECT_EQ(end.Counted.Files, 100);
}

} // namespace
