// Linux and other ELF platforms: the version is the package metadata note of the file. Section
// headers are searched first; a file stripped of them still has its notes in PT_NOTE segments.
// The file is read by the layouts of <elf.h> alone, either class and either byte order: a library
// for it (elfutils' libelf) had every start of the window load it, for a dialog that may never
// be opened. Every offset and size is checked against the file, which may be anything.
#include "Exception.h"
#include "FileVersion.h"
#include "PackageNote.h"
#include "SysStuff.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

namespace {

// A block of notes larger than this is taken for a broken file rather than read.
constexpr std::uint64_t MaxNotesSize = 1 << 20;
constexpr std::uint64_t MaxHeaderCount = 1 << 16;

class TElfFile {
public:
  explicit TElfFile(const std::string& fileName)
      : FFd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat status {};
    if (FFd >= 0 && ::fstat(FFd, &status) == 0 && S_ISREG(status.st_mode))
      FSize = static_cast<std::uint64_t>(status.st_size);
  }
  ~TElfFile() {
    if (FFd >= 0)
      ::close(FFd);
  }
  TElfFile(const TElfFile&) = delete;
  TElfFile& operator=(const TElfFile&) = delete;

  // The bytes at offset, all of them or none.
  bool Read(std::uint64_t offset, std::uint64_t size, std::vector<unsigned char>& bytes) const {
    if (offset > FSize || size > FSize - offset)
      return false;
    bytes.resize(size);
    std::uint64_t done = 0;
    while (done < size) {
      const ssize_t got =
          ::pread(FFd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        return false;
      done += static_cast<std::uint64_t>(got);
    }
    return true;
  }

private:
  int FFd;
  std::uint64_t FSize = 0;
};

// Reads the file's numbers in its own byte order.
class TFields {
public:
  explicit TFields(bool littleEndian) : FLittleEndian(littleEndian) {}

  // The unsigned field of `size` bytes (2, 4 or 8) at `at`; the caller has checked the bounds.
  std::uint64_t Get(const unsigned char* at, std::size_t size) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value = (value << 8) | at[FLittleEndian ? size - 1 - i : i];
    return value;
  }

private:
  bool FLittleEndian;
};

#define KORVANTA_FIELD(type, field) offsetof(type, field), sizeof(type::field)

// Where a section or program header keeps its block's kind, place, size and alignment.
struct TEntryLayout {
  std::size_t Type, Offset, OffsetSize, Size, SizeSize, Align, AlignSize, EntrySize;
};

// Where the file header keeps the headers' table, and how the class lays out its entries.
struct TLayout {
  std::size_t HeaderSize;
  std::size_t PhOff, PhOffSize, PhNum, ShOff, ShOffSize, ShNum;
  TEntryLayout Section, Segment;
};

template <class Ehdr, class Shdr, class Phdr> constexpr TLayout LayoutOf() {
  return {sizeof(Ehdr),
          KORVANTA_FIELD(Ehdr, e_phoff),
          offsetof(Ehdr, e_phnum),
          KORVANTA_FIELD(Ehdr, e_shoff),
          offsetof(Ehdr, e_shnum),
          {offsetof(Shdr, sh_type), KORVANTA_FIELD(Shdr, sh_offset), KORVANTA_FIELD(Shdr, sh_size),
           KORVANTA_FIELD(Shdr, sh_addralign), sizeof(Shdr)},
          {offsetof(Phdr, p_type), KORVANTA_FIELD(Phdr, p_offset), KORVANTA_FIELD(Phdr, p_filesz),
           KORVANTA_FIELD(Phdr, p_align), sizeof(Phdr)}};
}

constexpr TLayout Layout32 = LayoutOf<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>();
constexpr TLayout Layout64 = LayoutOf<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>();

#undef KORVANTA_FIELD

std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

enum class TNoteSearch { NotFound, Found };

// Looks through one block of notes, padded to `alignment`, for the package note. A package note
// whose version is not of the expected form means the file has no version, so the search ends
// there as well.
TNoteSearch FindPackageNote(const std::vector<unsigned char>& notes, std::uint64_t alignment,
                            const TFields& fields, std::optional<TFileVersion>& version) {
  std::uint64_t offset = 0;
  const std::uint64_t size = notes.size();
  while (size - offset >= 12) {
    const unsigned char* header = notes.data() + offset;
    const std::uint64_t nameSize = fields.Get(header, 4);
    const std::uint64_t descSize = fields.Get(header + 4, 4);
    const std::uint64_t type = fields.Get(header + 8, 4);
    const std::uint64_t nameAt = offset + 12;
    if (nameSize > size - nameAt)
      return TNoteSearch::NotFound;
    const std::uint64_t descAt = AlignUp(nameAt + nameSize, alignment);
    if (descAt > size || descSize > size - descAt)
      return TNoteSearch::NotFound;
    const std::string_view name(reinterpret_cast<const char*>(notes.data() + nameAt), nameSize);
    if (type == PackageNoteType && name.substr(0, name.find('\0')) == PackageNoteOwner) {
      std::string_view json(reinterpret_cast<const char*>(notes.data() + descAt), descSize);
      json = json.substr(0, json.find('\0')); // the text is NUL-terminated and padded
      version = ParsePackageVersion(json);
      return TNoteSearch::Found;
    }
    offset = AlignUp(descAt + descSize, alignment);
    if (offset > size)
      return TNoteSearch::NotFound;
  }
  return TNoteSearch::NotFound;
}

// The notes of a section or segment: aligned to 8 where it is aligned so, else to 4.
TNoteSearch SearchBlock(const TElfFile& file, std::uint64_t offset, std::uint64_t size,
                        std::uint64_t alignment, const TFields& fields,
                        std::optional<TFileVersion>& version) {
  std::vector<unsigned char> notes;
  if (size == 0 || size > MaxNotesSize || !file.Read(offset, size, notes))
    return TNoteSearch::NotFound;
  return FindPackageNote(notes, alignment == 8 ? 8 : 4, fields, version);
}

// The blocks of the given kind that a table of count section or program headers names.
TNoteSearch SearchTable(const TElfFile& file, std::uint64_t offset, std::uint64_t count,
                        const TEntryLayout& entry, std::uint64_t kind, const TFields& fields,
                        std::optional<TFileVersion>& version) {
  std::vector<unsigned char> entries;
  if (count > MaxHeaderCount || !file.Read(offset, count * entry.EntrySize, entries))
    return TNoteSearch::NotFound;
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* at = &entries[i * entry.EntrySize];
    if (fields.Get(at + entry.Type, 4) == kind &&
        SearchBlock(file, fields.Get(at + entry.Offset, entry.OffsetSize),
                    fields.Get(at + entry.Size, entry.SizeSize),
                    fields.Get(at + entry.Align, entry.AlignSize), fields,
                    version) == TNoteSearch::Found)
      return TNoteSearch::Found;
  }
  return TNoteSearch::NotFound;
}

std::optional<TFileVersion> ReadElfVersion(const TElfFile& file) {
  std::vector<unsigned char> ident;
  if (!file.Read(0, EI_NIDENT, ident) || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0 ||
      (ident[EI_CLASS] != ELFCLASS32 && ident[EI_CLASS] != ELFCLASS64) ||
      (ident[EI_DATA] != ELFDATA2LSB && ident[EI_DATA] != ELFDATA2MSB))
    return std::nullopt;
  const TLayout& layout = ident[EI_CLASS] == ELFCLASS64 ? Layout64 : Layout32;
  const TFields fields(ident[EI_DATA] == ELFDATA2LSB);
  std::vector<unsigned char> header;
  if (!file.Read(0, layout.HeaderSize, header))
    return std::nullopt;

  std::optional<TFileVersion> version;
  std::vector<unsigned char> entries;
  const std::uint64_t shOff = fields.Get(&header[layout.ShOff], layout.ShOffSize);
  std::uint64_t shNum = fields.Get(&header[layout.ShNum], 2);
  // More sections than the field holds: the count is the first section's size.
  if (shOff != 0 && shNum == 0 && file.Read(shOff, layout.Section.EntrySize, entries))
    shNum = fields.Get(&entries[layout.Section.Size], layout.Section.SizeSize);
  if (shOff != 0 && SearchTable(file, shOff, shNum, layout.Section, SHT_NOTE, fields, version) ==
                        TNoteSearch::Found)
    return version;
  const std::uint64_t phOff = fields.Get(&header[layout.PhOff], layout.PhOffSize);
  const std::uint64_t phNum = fields.Get(&header[layout.PhNum], 2);
  if (phOff != 0 && SearchTable(file, phOff, phNum, layout.Segment, PT_NOTE, fields, version) ==
                        TNoteSearch::Found)
    return version;
  return std::nullopt;
}

} // namespace

std::optional<TFileVersion> ReadFileVersion(const std::string& fileName) {
  return ReadElfVersion(TElfFile(fileName));
}

std::string ExeName() {
  std::vector<char> buffer(256);
  while (true) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0)
      throw Exception(std::string("Cannot find the running executable: ") + std::strerror(errno));
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

} // namespace korvanta
