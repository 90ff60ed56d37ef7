/*
 * Builds registry values byte by byte, whatever the host's byte order, and prints them as type and
 * hex bytes.
 */
#include "StoreSandbox.h"

#include <iomanip>
#include <ostream>

namespace korvanta::test {

TStored TStored::Dword(std::uint32_t value) {
  TStored stored{4, {}};
  // Lowest byte first: 0x01020304 becomes 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8)
    stored.Data.push_back(static_cast<std::uint8_t>(value >> shift));
  return stored;
}

TStored TStored::String(std::string_view ascii) {
  TStored stored{1, {}};
  for (char c : ascii) {
    stored.Data.push_back(static_cast<std::uint8_t>(c));
    stored.Data.push_back(0);
  }
  stored.Data.insert(stored.Data.end(), {0, 0});
  return stored;
}

std::ostream& operator<<(std::ostream& out, const TStored& value) {
  out << "type " << value.Type << ':';
  // Without int() a byte would print as a character; setw holds for one output only.
  for (std::uint8_t byte : value.Data)
    out << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(byte) << std::dec;
  return out;
}

} // namespace korvanta::test
