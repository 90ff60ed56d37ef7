// The version note found in ELF files of either class and byte order, through a section header
// or, without section headers, through a segment; and broken files, whose sizes and offsets point
// beyond their end, giving no version rather than a crash. The files are made here, byte by byte.
#include "RowName.h"
#include "SysStuff.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <elf.h>
#include <fstream>
#include <string>

namespace korvanta {

namespace {

struct TElfCase {
  const char* name;
  bool is64;
  bool littleEndian;
  bool throughSegment;    // else through a section
  std::size_t cutTo;      // 0: the whole file, else its first bytes
  std::uint32_t descSize; // 0: the note's own
  const char* version;    // "": none
};

void PrintTo(const TElfCase& c, std::ostream* os) { *os << c.name; }

// The number `value` in `size` bytes at `at`.
void Put(std::string& bytes, std::size_t at, std::size_t size, std::uint64_t value, bool little) {
  if (bytes.size() < at + size)
    bytes.resize(at + size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[at + (little ? i : size - 1 - i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

#define FIELD(type, field) offsetof(type, field), sizeof(type::field)

// A file with one package note whose version is 2.5.3.17.
template <class Ehdr, class Shdr, class Phdr> std::string MakeElf(const TElfCase& c) {
  const bool le = c.littleEndian;
  std::string bytes(sizeof(Ehdr), '\0');
  bytes.replace(0, 4, ELFMAG);
  bytes[EI_CLASS] = static_cast<char>(c.is64 ? ELFCLASS64 : ELFCLASS32);
  bytes[EI_DATA] = static_cast<char>(le ? ELFDATA2LSB : ELFDATA2MSB);
  bytes[EI_VERSION] = EV_CURRENT;
  // The note at 0x100: owner "FDO", the JSON text NUL-terminated and padded to 4.
  const std::string json = R"({"type":"deb","name":"korvanta","version":"2.5.3.17"})";
  const std::size_t note = 0x100, descSize = (json.size() + 1 + 3) / 4 * 4;
  Put(bytes, note, 4, 4, le);
  Put(bytes, note + 4, 4, c.descSize != 0 ? c.descSize : descSize, le);
  Put(bytes, note + 8, 4, 0xcafe1a7e, le);
  bytes.replace(note + 12, 4, std::string("FDO\0", 4));
  bytes.resize(note + 16 + descSize, '\0');
  bytes.replace(note + 16, json.size(), json);
  const std::size_t noteSize = 16 + descSize;
  const std::size_t headers = 0x200;
  if (c.throughSegment) {
    Put(bytes, FIELD(Ehdr, e_phoff), headers, le);
    Put(bytes, FIELD(Ehdr, e_phentsize), sizeof(Phdr), le);
    Put(bytes, FIELD(Ehdr, e_phnum), 1, le);
    Put(bytes, headers + offsetof(Phdr, p_type), sizeof(Phdr::p_type), PT_NOTE, le);
    Put(bytes, headers + offsetof(Phdr, p_offset), sizeof(Phdr::p_offset), note, le);
    Put(bytes, headers + offsetof(Phdr, p_filesz), sizeof(Phdr::p_filesz), noteSize, le);
    Put(bytes, headers + offsetof(Phdr, p_align), sizeof(Phdr::p_align), 4, le);
    bytes.resize(headers + sizeof(Phdr), '\0');
  } else {
    // The empty first section, then the note's.
    Put(bytes, FIELD(Ehdr, e_shoff), headers, le);
    Put(bytes, FIELD(Ehdr, e_shentsize), sizeof(Shdr), le);
    Put(bytes, FIELD(Ehdr, e_shnum), 2, le);
    const std::size_t section = headers + sizeof(Shdr);
    Put(bytes, section + offsetof(Shdr, sh_type), sizeof(Shdr::sh_type), SHT_NOTE, le);
    Put(bytes, section + offsetof(Shdr, sh_offset), sizeof(Shdr::sh_offset), note, le);
    Put(bytes, section + offsetof(Shdr, sh_size), sizeof(Shdr::sh_size), noteSize, le);
    Put(bytes, section + offsetof(Shdr, sh_addralign), sizeof(Shdr::sh_addralign), 4, le);
    bytes.resize(headers + 2 * sizeof(Shdr), '\0');
  }
  if (c.cutTo != 0)
    bytes.resize(c.cutTo);
  return bytes;
}

#undef FIELD

class ElfNote : public testing::TestWithParam<TElfCase> {};

TEST_P(ElfNote, GivesTheVersionOrNone) {
  const TElfCase& c = GetParam();
  const std::string bytes = c.is64 ? MakeElf<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(c)
                                   : MakeElf<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(c);
  const std::string exe = ExeName();
  const std::string path = exe.substr(0, exe.find_last_of('/') + 1) + "elf-note-" + c.name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(GetFileVersionStr(path, 3), c.version);
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    SysStuff, ElfNote,
    testing::Values(
        TElfCase{"Class64LittleEndianSection", true, true, false, 0, 0, "2.5.3.17"},
        TElfCase{"Class64BigEndianSection", true, false, false, 0, 0, "2.5.3.17"},
        TElfCase{"Class32LittleEndianSection", false, true, false, 0, 0, "2.5.3.17"},
        TElfCase{"Class32BigEndianSection", false, false, false, 0, 0, "2.5.3.17"},
        TElfCase{"Class64LittleEndianSegment", true, true, true, 0, 0, "2.5.3.17"},
        TElfCase{"Class32BigEndianSegment", false, false, true, 0, 0, "2.5.3.17"},
        // Broken files: the headers or the note beyond the end, a note larger than its block.
        TElfCase{"SectionHeadersCutOff", true, true, false, 0x210, 0, ""},
        TElfCase{"SegmentHeaderCutOff", true, true, true, 0x204, 0, ""},
        TElfCase{"NoteLargerThanItsSection", true, true, false, 0, 0x7ffffff0, ""},
        TElfCase{"NoteLargerThanItsSegment", false, false, true, 0, 0xfffffff0, ""},
        TElfCase{"HeaderOnly", true, true, false, 0x30, 0, ""}),
    RowName());

} // namespace

} // namespace korvanta
