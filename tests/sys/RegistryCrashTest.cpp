// A process killed at random moments while it saves: after every kill the file must read, keep
// what the program does not own, and hold for each value either what it had before the save or
// what the save wrote, in the order of the writes. The moments come from a seeded generator, as
// fractions of the time one save takes; the test prints its seed, and KORVANTA_CRASH_SEED=<seed>
// draws the same moments again (where the saving process then is still depends on the disk).
#include "Registry.h"

#include "RegFile.h"
#include "StoreSandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvanta;
using namespace korvanta::test;

namespace {

const char* const Names[] = {"RarFilesize", "yEncLines", "RarFilesizeType", "MainWindowPosTop",
                             "MainWindowPosLeft"};

// Save number g writes g * 10 + i into value i.
void Save(std::int32_t generation) {
  TRegistry registry;
  if (!registry.OpenKey(ProgramKey, true))
    ::_exit(2);
  for (std::int32_t i = 0; i < 5; ++i)
    registry.WriteInteger(Names[i], generation * 10 + i);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(RegistryCrash, AKilledSaveLeavesEveryValueOldOrNew) {
  TStoreSandbox store;
  store.Put("Software\\Huvelstam\\Other", "Kept", TStored::String("yes"));
  // The kills fall within twice the time a whole save takes on this disk, so that most cut a
  // save short and some let one finish.
  const auto start = std::chrono::steady_clock::now();
  Save(1);
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  const char* given = std::getenv("KORVANTA_CRASH_SEED");
  const std::uint32_t seed =
      given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "seed " << seed << " (KORVANTA_CRASH_SEED=" << seed << " repeats this run)\n";
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delayMicroseconds(0, 2 * saveTime.count() + 1000);
  std::int32_t generation = 1;
  int killedMidSave = 0;
  constexpr int Kills = 60;
  for (int kill = 0; kill < Kills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Starting with the last save that began, so that one cut short is completed first.
      for (std::int32_t g = generation;; ++g)
        Save(g);
    }
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving process failed, status " << status;

    ASSERT_TRUE(ParseRegFile(ReadFile(store.FilePath())))
        << "after kill " << kill << ", seed " << seed;
    ASSERT_EQ(store.Get("Software\\Huvelstam\\Other", "Kept"), TStored::String("yes"));
    TRegistry reading;
    ASSERT_TRUE(reading.OpenKey(ProgramKey, false));
    std::int32_t generations[5];
    for (int i = 0; i < 5; ++i) {
      const std::int32_t number = reading.ReadInteger(Names[i]);
      ASSERT_EQ(number % 10, i);
      generations[i] = number / 10;
    }
    reading.CloseKey();
    // The writes go in order, so a save cut short leaves new values first and old ones after.
    for (int i = 1; i < 5; ++i)
      ASSERT_TRUE(generations[i] == generations[0] || generations[i] == generations[0] - 1)
          << "after kill " << kill << ", seed " << seed << ": " << Names[i] << " from save "
          << generations[i] << ", " << Names[0] << " from save " << generations[0];
    for (int i = 1; i < 5; ++i)
      ASSERT_LE(generations[i], generations[i - 1]);
    killedMidSave += generations[4] != generations[0];
    generation = generations[0];
  }
  Save(generation + 1); // also clears what the killed processes left behind
  for (const auto& entry : std::filesystem::directory_iterator(store.ConfigHome() + "/Huvelstam"))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
  std::cout << "killed " << Kills << " times, " << killedMidSave
            << " of them between two writes of one save, after " << generation - 1 << " saves of "
            << saveTime.count() << " us each\n";
}

} // namespace
