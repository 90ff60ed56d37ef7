#pragma once
// The per-user store seen from outside TRegistry: a test arranges stored data and inspects it
// through the store's own medium (the registry API on Windows, the file elsewhere), not through
// the code under test. Each sandbox starts from an empty store: on Windows it deletes the key
// "Software\Huvelstam" of the test prefix's HKEY_CURRENT_USER (and again at the end); elsewhere
// it points XDG_CONFIG_HOME at a new temporary directory and removes that at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta::test {

inline constexpr std::string_view ProgramKey = "Software\\Huvelstam\\Korvanta";

// A value as the registry holds it: its type and raw data.
struct TStored {
  std::uint32_t Type = 0;
  std::vector<std::uint8_t> Data;

  static TStored Dword(std::uint32_t value);
  static TStored String(std::string_view ascii); // REG_SZ: UTF-16LE with its terminating zero
  bool operator==(const TStored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TStored& value);

class TStoreSandbox {
public:
  TStoreSandbox();
  ~TStoreSandbox();
  TStoreSandbox(const TStoreSandbox&) = delete;
  TStoreSandbox& operator=(const TStoreSandbox&) = delete;

  void Put(std::string_view key, std::string_view name, const TStored& value);
  std::optional<TStored> Get(std::string_view key, std::string_view name) const;
  bool KeyExists(std::string_view key) const;
  // Everything stored, as text, to tell whether an operation changed anything.
  std::string Snapshot() const;

  // Outside Windows: the sandbox's configuration directory and the store's file in it.
  std::string ConfigHome() const { return FConfigHome; }
  std::string FilePath() const { return FConfigHome + "/Huvelstam/Korvanta.reg"; }

private:
  std::string FConfigHome;
  std::optional<std::string> FSavedConfigHome;
};

} // namespace korvanta::test
