// Linux and other ELF platforms: the version is the package metadata note of the file, read
// with elfutils' libelf. Section headers are searched first; a file stripped of them still has
// its notes in PT_NOTE segments.
#include "Exception.h"
#include "FileVersion.h"
#include "PackageNote.h"
#include "SysStuff.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace korvanta {

namespace {

struct FileCloser {
  int Fd;
  ~FileCloser() { ::close(Fd); }
};

struct ElfEnder {
  void operator()(Elf* elf) const { elf_end(elf); }
};

enum class TNoteSearch { NotFound, Found };

// Looks through one block of notes for the package note. A package note whose version is not
// of the expected form means the file has no version, so the search ends there as well.
TNoteSearch FindPackageNote(Elf_Data* data, std::optional<TFileVersion>& version) {
  GElf_Nhdr header;
  std::size_t nameOffset = 0;
  std::size_t descOffset = 0;
  std::size_t offset = 0;
  while (true) {
    const std::size_t next = gelf_getnote(data, offset, &header, &nameOffset, &descOffset);
    if (next == 0)
      return TNoteSearch::NotFound;
    const char* bytes = static_cast<const char*>(data->d_buf);
    const std::string_view name(bytes + nameOffset, header.n_namesz);
    if (header.n_type == PackageNoteType && name.substr(0, name.find('\0')) == PackageNoteOwner) {
      std::string_view json(bytes + descOffset, header.n_descsz);
      json = json.substr(0, json.find('\0')); // the text is NUL-terminated and padded
      version = ParsePackageVersion(json);
      return TNoteSearch::Found;
    }
    offset = next;
  }
}

std::optional<TFileVersion> ReadElfVersion(Elf* elf) {
  std::optional<TFileVersion> version;
  for (Elf_Scn* section = elf_nextscn(elf, nullptr); section; section = elf_nextscn(elf, section)) {
    GElf_Shdr header;
    if (!gelf_getshdr(section, &header) || header.sh_type != SHT_NOTE)
      continue;
    for (Elf_Data* data = elf_getdata(section, nullptr); data; data = elf_getdata(section, data))
      if (FindPackageNote(data, version) == TNoteSearch::Found)
        return version;
  }
  std::size_t segments = 0;
  if (elf_getphdrnum(elf, &segments) != 0)
    return std::nullopt;
  for (std::size_t i = 0; i < segments; ++i) {
    GElf_Phdr header;
    if (!gelf_getphdr(elf, static_cast<int>(i), &header) || header.p_type != PT_NOTE)
      continue;
    Elf_Data* data =
        elf_getdata_rawchunk(elf, static_cast<int64_t>(header.p_offset), header.p_filesz,
                             header.p_align == 8 ? ELF_T_NHDR8 : ELF_T_NHDR);
    if (data && FindPackageNote(data, version) == TNoteSearch::Found)
      return version;
  }
  return std::nullopt;
}

} // namespace

std::optional<TFileVersion> ReadFileVersion(const std::string& fileName) {
  static const bool libelfReady = elf_version(EV_CURRENT) != EV_NONE;
  if (!libelfReady)
    return std::nullopt;
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  const FileCloser closer{fd};
  const std::unique_ptr<Elf, ElfEnder> elf(elf_begin(fd, ELF_C_READ_MMAP, nullptr));
  if (!elf || elf_kind(elf.get()) != ELF_K_ELF)
    return std::nullopt;
  return ReadElfVersion(elf.get());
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
