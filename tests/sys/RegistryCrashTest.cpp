// A process killed at random moments while it saves: after every kill the file must read, keep
// what the program does not own, and hold for each value either what it had before the save or
// what the save wrote, in the order of the writes.
#include "Registry.h"

#include "RegFile.h"
#include "StoreSandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvanta;
using namespace korvanta::test;

namespace {

const char* const Names[] = {"RarFilesize", "yEncLines", "RarFilesizeType", "MainWindowPosTop", "MainWindowPosLeft"};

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
  Save(1);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 20'000);
  std::int32_t generation = 1;
  int killedMidSave = 0;
  constexpr int Kills = 200;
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
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving process failed, status " << status;

    std::optional<TRegDocument> document = ParseRegFile(ReadFile(store.FilePath()));
    ASSERT_TRUE(document) << "after kill " << kill;
    ASSERT_EQ(store.Get("Software\\Huvelstam\\Other", "Kept"), TStored::String("yes"));
    const TRegSection* section = document->Find("HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta");
    ASSERT_TRUE(section);
    std::int32_t generations[5];
    for (int i = 0; i < 5; ++i) {
      const TRegValue* value = section->Find(Names[i]);
      ASSERT_TRUE(value && value->Form == TRegValue::TForm::Dword) << Names[i];
      std::int32_t number = value->Data[0] | value->Data[1] << 8 | value->Data[2] << 16 | value->Data[3] << 24;
      ASSERT_EQ(number % 10, i);
      generations[i] = number / 10;
    }
    // The writes go in order, so a save cut short leaves new values first and old ones after.
    for (int i = 1; i < 5; ++i)
      ASSERT_TRUE(generations[i] == generations[0] || generations[i] == generations[0] - 1)
          << "after kill " << kill << ": " << Names[i] << " from save " << generations[i] << ", "
          << Names[0] << " from save " << generations[0];
    for (int i = 1; i < 5; ++i)
      ASSERT_LE(generations[i], generations[i - 1]);
    killedMidSave += generations[4] != generations[0];
    generation = generations[0];
  }
  Save(generation + 1); // also clears what the killed processes left behind
  for (const auto& entry : std::filesystem::directory_iterator(store.ConfigHome() + "/Huvelstam"))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
  std::cout << "killed " << Kills << " times, " << killedMidSave << " of them between two writes of one save, after "
            << generation - 1 << " saves\n";
}

} // namespace
