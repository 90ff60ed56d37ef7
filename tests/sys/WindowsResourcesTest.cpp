// The resources that app/korvanta.rc.in gives an executable, read back from this test program,
// which carries them: the version information as the platform's file properties show it, the
// icon group "MAINICON" and the visual-styles manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests read the resources linked into the running executable, which a null module handle
// stands for. Version data is checked along two paths: Resource and ReadBlock walk the raw bytes,
// which shows language, nesting and order, while OwnVersionInfo asks the Windows version functions
// for the fixed part and the translation. The icon test goes from the group's directory to each
// image it refers to, and the manifest test searches the text for required and unwanted parts.
constexpr WORD Dutch = MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH); // 1043

// Widens each char by itself without decoding, so it suits ASCII text only.
std::wstring Widen(const char* text) { return std::wstring(text, text + std::strlen(text)); }

// Gives the resource's bytes and size, or a null pointer and 0 if it is not found. The bytes lie
// in the loaded module itself: the caller must not free them, and they stay valid as long as the
// module is loaded.
std::pair<const BYTE*, DWORD> Resource(LPCWSTR type, LPCWSTR name, WORD language) {
  HRSRC found = FindResourceExW(nullptr, type, name, language);
  if (!found)
    return {nullptr, 0};
  return {static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found))),
          SizeofResource(nullptr, found)};
}

// One block of the version information: a length, a value length, a type (1 text, 0 binary),
// a key, the value and child blocks, each part starting on a 32-bit boundary.
struct VersionBlock {
  std::wstring Key;
  std::wstring Text; // the value, for text blocks
  // In the order in which they are stored, which the string table test relies on.
  std::vector<VersionBlock> Children;
};

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t(3); }

// Reads a block and, by recursion, the blocks inside it. The length handed back is the stored one,
// without the padding after the block, so the caller aligns before going to the next. Offsets
// count from the block's own start, which works because every child starts on a 32-bit boundary
// too. No bounds are checked, so start must point to a well-formed block.
VersionBlock ReadBlock(const BYTE* start, std::size_t& length) {
  WORD header[3];
  std::memcpy(header, start, sizeof header);
  length = header[0];
  VersionBlock block;
  block.Key = reinterpret_cast<const wchar_t*>(start + 6);
  // The key follows the six header bytes and ends in a null character. For "VS_VERSION_INFO" that
  // is 6 + 16 * 2 = 38, so the value starts at 40.
  std::size_t offset = Align4(6 + (block.Key.size() + 1) * 2);
  // The value length counts 16-bit characters in a text block but bytes in a binary one.
  const std::size_t valueBytes = header[2] == 1 ? header[1] * 2u : header[1];
  // With a value length of 0 there is no text to point at, so Text stays empty; the entries
  // expected as L"" compare equal that way.
  if (header[2] == 1 && header[1] > 0)
    block.Text = reinterpret_cast<const wchar_t*>(start + offset);
  offset = Align4(offset + valueBytes);
  // What is left after the value is children. Aligning may carry the offset past length after the
  // last child, hence the comparison with < and not !=.
  while (offset < length) {
    std::size_t childLength = 0;
    block.Children.push_back(ReadBlock(start + offset, childLength));
    offset = Align4(offset + childLength);
  }
  return block;
}

TEST(WindowsResources, VersionInformationIsDutchWithTheStringTableInOrder) {
  const auto [data, size] =
      Resource(MAKEINTRESOURCEW(16) /* RT_VERSION */, MAKEINTRESOURCEW(1), Dutch);
  ASSERT_NE(data, nullptr) << "no version resource 1 in language 1043";
  std::size_t length = 0;
  const VersionBlock root = ReadBlock(data, length);
  // The resource may be larger than its root block, but the block must not run past its end.
  EXPECT_LE(length, size);
  EXPECT_EQ(root.Key, L"VS_VERSION_INFO");
  ASSERT_EQ(root.Children.size(), 2u);
  const VersionBlock& strings = root.Children[0];
  EXPECT_EQ(strings.Key, L"StringFileInfo");
  ASSERT_EQ(strings.Children.size(), 1u);
  // The key is the language and the code page in hexadecimal: 0413 is 1043 and 04E4 is 1252.
  EXPECT_EQ(strings.Children[0].Key, L"041304E4");

  // A vector of pairs, not a map, so an entry out of order fails as well as a missing, extra or
  // changed one.
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"CompanyName", L"Huvelstam"},
      {L"FileDescription", L"Korvanta"},
      {L"FileVersion", L"1.0.0.0"},
      {L"InternalName", L""},
      {L"LegalCopyright", L"Copyright \u00a9 2026 Huvelstam"},
      {L"LegalTrademarks", L""},
      {L"OriginalFilename", L""},
      {L"ProductName", L"Korvanta"},
      {L"ProductVersion", L"1.0.0.0"},
      {L"Comments", L"http://" + Widen(KORVANTA_MAKER_HOST) + L" - " + Widen(KORVANTA_MAKER_EMAIL)},
  };
  std::vector<std::pair<std::wstring, std::wstring>> actual;
  for (const VersionBlock& entry : strings.Children[0].Children)
    actual.emplace_back(entry.Key, entry.Text);
  EXPECT_EQ(actual, expected);

  EXPECT_EQ(root.Children[1].Key, L"VarFileInfo");
}

class OwnVersionInfo : public testing::Test {
protected:
  // A failed assertion here makes GoogleTest skip the test body, so the tests can count on FInfo
  // being filled.
  void SetUp() override {
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD unused = 0;
    // The size is 0 if the file has no version information, which the check for an empty buffer
    // catches.
    FInfo.resize(GetFileVersionInfoSizeW(path, &unused));
    ASSERT_FALSE(FInfo.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(FInfo.size()), FInfo.data()));
  }
  // Returns a pointer into FInfo, not a copy, or nullptr if the block is missing. T is not checked
  // against the data, so callers compare length, in bytes for these binary blocks, before reading.
  template <class T> const T* Query(const wchar_t* block, UINT& length) {
    void* value = nullptr;
    return VerQueryValueW(FInfo.data(), block, &value, &length) ? static_cast<const T*>(value)
                                                                : nullptr;
  }
  std::vector<BYTE> FInfo;
};

TEST_F(OwnVersionInfo, FixedPartIsVersion1000OfAWindowsApplication) {
  UINT length = 0;
  const auto* fixed = Query<VS_FIXEDFILEINFO>(L"\\", length);
  ASSERT_NE(fixed, nullptr);
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
  // Each number takes 16 bits, two to a DWORD: 0x00010000 is 1 and 0, and the zero in the LS half
  // supplies the last two of 1.0.0.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, 0x00000004u);
  EXPECT_EQ(fixed->dwFileType, 0x00000001u);
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

TEST_F(OwnVersionInfo, TranslationIsDutchInCodePage1252) {
  UINT length = 0;
  const auto* translation = Query<WORD>(L"\\VarFileInfo\\Translation", length);
  ASSERT_NE(translation, nullptr);
  // Four bytes are exactly one pair of WORDs, language then code page, so no second translation is
  // listed. The pair must agree with the string table's key 041304E4.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0413);
  EXPECT_EQ(translation[1], 0x04E4);
}

// The LONG_PTR carries the address of the caller's counter; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Gives 0 if the executable has no resource of this type, as the callback is then not called.
int CountResources(LPCWSTR type) {
  int count = 0;
  EnumResourceNamesW(nullptr, type, CountName, reinterpret_cast<LONG_PTR>(&count));
  return count;
}

#pragma pack(push, 2)
// An icon directory entry as stored in the resource, 14 bytes long. With default packing the DWORD
// would round the struct up to 16 bytes, and every entry after the first would be read from the
// wrong place.
struct GroupIconEntry {
  BYTE Width, Height, ColorCount, Reserved;
  WORD Planes, BitCount;
  DWORD BytesInRes;
  WORD Id;
};
#pragma pack(pop)

TEST(WindowsResources, MainIconHoldsSixUncompressedImages) {
  EXPECT_EQ(CountResources(MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), 1);
  const auto [group, size] = Resource(MAKEINTRESOURCEW(14), L"MAINICON", Dutch);
  ASSERT_NE(group, nullptr) << "no icon group MAINICON in language 1043";
  WORD header[3];
  std::memcpy(header, group, sizeof header);
  ASSERT_EQ(header[2], 6);
  // A six-byte header and six entries of 14 bytes make 90 bytes, checked before the loop reads
  // them.
  ASSERT_GE(size, 6 + 6 * sizeof(GroupIconEntry));

  struct Image {
    int size, colours, bits;
    bool operator==(const Image&) const = default;
  };
  // Indexed by resource id, 1 to 6, so slot 0 stays zeroed and matches the {} in expected. An id
  // used twice would leave another slot zeroed and fail the comparison.
  std::vector<Image> images(7);
  for (std::size_t i = 0; i < 6; ++i) {
    GroupIconEntry entry;
    // Copied rather than cast, because entries start at 6 + 14 * i, which need not be a multiple
    // of four.
    std::memcpy(&entry, group + 6 + i * sizeof entry, sizeof entry);
    ASSERT_GE(entry.Id, 1);
    ASSERT_LE(entry.Id, 6);
    const auto [image, imageSize] =
        Resource(MAKEINTRESOURCEW(3) /* RT_ICON */, MAKEINTRESOURCEW(entry.Id), Dutch);
    ASSERT_NE(image, nullptr) << "icon image " << entry.Id;
    BITMAPINFOHEADER bitmap;
    ASSERT_GE(imageSize, sizeof bitmap);
    std::memcpy(&bitmap, image, sizeof bitmap);
    // An image stored as PNG starts with that format's signature instead of a 40-byte header size,
    // so it fails here.
    EXPECT_EQ(bitmap.biSize, 40u) << "image " << entry.Id << " is not a plain bitmap";
    EXPECT_EQ(bitmap.biCompression, static_cast<DWORD>(BI_RGB));
    // An icon's header counts both parts in its height: a 16-pixel image says 32.
    EXPECT_EQ(bitmap.biHeight, 2 * bitmap.biWidth) << "colour bitmap and mask";
    EXPECT_EQ(bitmap.biBitCount, entry.BitCount);
    // The directory has one byte for the number of colours, too small for 256, which is stored as
    // 0.
    images[entry.Id] = {int(bitmap.biWidth), entry.ColorCount == 0 ? 256 : entry.ColorCount,
                        bitmap.biBitCount};
  }
  const std::vector<Image> expected = {{},           {16, 16, 4}, {16, 256, 8}, {32, 16, 4},
                                       {32, 256, 8}, {48, 16, 4}, {48, 256, 8}};
  EXPECT_TRUE(images == expected);
}

TEST(WindowsResources, ManifestAsksForCommonControls6AndEachMonitorsDpi) {
  EXPECT_EQ(CountResources(MAKEINTRESOURCEW(24) /* RT_MANIFEST */), 1);
  const auto [data, size] = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1),
                                     MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  ASSERT_NE(data, nullptr) << "no language-neutral manifest 1";
  // Built with the size because resource data need not end in a null character.
  const std::string manifest(reinterpret_cast<const char*>(data), size);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(manifest.rfind(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", 0), 0u);
  EXPECT_NE(manifest.find(R"(xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0")"),
            std::string::npos);
  EXPECT_NE(manifest.find(R"(version="1.0.0.0" processorArchitecture="*")"), std::string::npos);
  EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
            std::string::npos);
  EXPECT_NE(manifest.find(R"(publicKeyToken="6595b64144ccf1df" language="*")"), std::string::npos);
  // Per monitor (v2) where Windows knows it, per monitor on Windows 8.1, the system's DPI
  // before: each element in the namespace Windows reads it from, inside windowsSettings.
  const std::size_t settings = manifest.find("<windowsSettings>");
  const std::size_t settingsEnd = manifest.find("</windowsSettings>");
  ASSERT_NE(settings, std::string::npos);
  ASSERT_NE(settingsEnd, std::string::npos);
  for (
      const char* setting :
      {R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>)",
       R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>)"}) {
    const std::size_t at = manifest.find(setting);
    EXPECT_TRUE(at != std::string::npos && at > settings && at < settingsEnd) << setting;
  }
  // The manifest must not request an execution level or declare compatibility with particular
  // Windows versions.
  for (const char* absent : {"trustInfo", "requestedExecutionLevel", "compatibility"})
    EXPECT_EQ(manifest.find(absent), std::string::npos) << absent;
}

} // namespace
