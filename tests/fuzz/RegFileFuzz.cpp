// Feeds arbitrary bytes to the reader of the registry editor's format. Besides crashes, hangs
// and sanitizer reports it catches a writer that does not read back: whatever is read must be
// written so that reading it again gives the same document, and writing that the same text.
#include "RegFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvanta;
  std::optional<TRegDocument> document =
      ParseRegFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document)
    return 0;
  const std::string written = FormatRegFile(*document);
  std::optional<TRegDocument> again = ParseRegFile(written);
  if (!again || *again != *document || FormatRegFile(*again) != written)
    __builtin_trap();
  return 0;
}
