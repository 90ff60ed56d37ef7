// The sandbox outside Windows: a temporary XDG_CONFIG_HOME and the store's file in it, read and
// written here with plain file streams.
#include "StoreSandbox.h"

#include "RegFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvanta::test {

namespace {

std::string FullKey(std::string_view key) { return "HKEY_CURRENT_USER\\" + std::string(key); }

std::optional<TRegDocument> ReadDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return ParseRegFile(bytes.str());
}

} // namespace

TStoreSandbox::TStoreSandbox() {
  if (const char* old = std::getenv("XDG_CONFIG_HOME"))
    FSavedConfigHome = old;
  char pattern[] = "/tmp/korvanta-store-XXXXXX";
  if (!::mkdtemp(pattern))
    throw std::runtime_error("cannot make a temporary directory");
  FConfigHome = pattern;
  ::setenv("XDG_CONFIG_HOME", FConfigHome.c_str(), 1);
}

TStoreSandbox::~TStoreSandbox() {
  if (FSavedConfigHome)
    ::setenv("XDG_CONFIG_HOME", FSavedConfigHome->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  std::error_code ignored;
  std::filesystem::remove_all(FConfigHome, ignored);
}

void TStoreSandbox::Put(std::string_view key, std::string_view name, const TStored& value) {
  TRegDocument document = ReadDocument(FilePath()).value_or(TRegDocument{});
  TRegValue stored;
  stored.Name = name;
  stored.Type = value.Type;
  stored.Data = value.Data;
  if (value.Type == RegTypeDword && value.Data.size() == 4) {
    stored.Form = TRegValue::TForm::Dword;
  } else if (value.Type == RegTypeString) {
    stored.Form = TRegValue::TForm::String;
    stored.Data.clear();
    for (std::size_t i = 0; i + 3 < value.Data.size(); i += 2)
      stored.Text += static_cast<char>(value.Data[i]);
  } else {
    stored.Form = TRegValue::TForm::Hex;
  }
  document.FindOrAdd(FullKey(key)).Set(stored);
  std::filesystem::create_directories(FConfigHome + "/Huvelstam");
  std::ofstream(FilePath(), std::ios::binary) << FormatRegFile(document);
}

std::optional<TStored> TStoreSandbox::Get(std::string_view key, std::string_view name) const {
  std::optional<TRegDocument> document = ReadDocument(FilePath());
  const TRegSection* section = document ? document->Find(FullKey(key)) : nullptr;
  const TRegValue* value = section ? section->Find(name) : nullptr;
  if (!value || value->Form == TRegValue::TForm::Deleted)
    return std::nullopt;
  if (value->Form == TRegValue::TForm::String)
    return TStored::String(value->Text);
  return TStored{value->Type, value->Data};
}

bool TStoreSandbox::KeyExists(std::string_view key) const {
  std::optional<TRegDocument> document = ReadDocument(FilePath());
  return document && document->HasKey(FullKey(key));
}

std::string TStoreSandbox::Snapshot() const {
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in)
    return "<no file>";
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

} // namespace korvanta::test
