#pragma once
// Loading and saving the main window's inputs and position in the per-user store (Registry.h):
// key "Software\Huvelstam\Korvanta" of HKEY_CURRENT_USER, five REG_DWORD values. Either all
// five stored values take effect or all five defaults (15, 3000 lines, MB, centred on the
// primary screen). Plain C++, so that the same rules run against the Windows registry and the
// Linux file alike; each window reads its inputs into a TSettings and applies one.
#include "CalcRarParUnit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvanta {

// The five settings as the window holds them. The desired size is the text of its box: it is
// converted only when it is written, so that a text that is no number ends a save where the
// first write would be, and a store that cannot be opened is not written without a word.
// Top and Left are screen pixels of the window's outer frame.
struct TSettings {
  std::string GewensteRar;
  std::int32_t YEncLines = 0; // as stored; the up-down takes its low 16 bits
  TFilesizeType FilesizeType = TFilesizeType::fstMB;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  bool operator==(const TSettings&) const = default;
};

// The post dialog's inputs, kept beside the five: the post's size as typed, its unit (0 Bytes to
// 4 TB), the set's name and the redundancy in percent. They load each on its own and never take
// part in the five's all or none.
struct TPostSettings {
  std::string PostSize = "4";
  std::int32_t PostSizeType = 3; // GB
  std::string PostName = "post";
  std::int32_t Redundancy = 10;
  std::int32_t RecoveryTool = 0; // 0 par2, 1 ParPar, 2 par2j (TRecoveryTool)
  bool operator==(const TPostSettings&) const = default;
};

// Each stored post value, or its default where it is missing, of another type or out of range
// (an empty name, a unit beyond TB, a redundancy beyond 100, a recovery tool beyond par2j), and a
// text that the store could not write back (a control character in it). Never raises and never
// writes.
TPostSettings LoadPostSettings();

// Writes the five values in order: nothing without the key. A text that the store cannot hold
// is not written and raises nothing; the store keeps what it held. A value that cannot be
// written does not stop the ones after it; the first such failure is raised at the end.
void SavePostSettings(const TPostSettings& settings);

// The defaults, with the window of the given outer size centred on a screen of the given size:
// each half truncated toward zero on its own, so 1024 / 2 - 305 / 2 is 360, not 359.
TSettings DefaultSettings(std::int32_t screenWidth, std::int32_t screenHeight,
                          std::int32_t windowWidth, std::int32_t windowHeight);

// The five stored values, or nothing when the key or any value is missing or unreadable. Never
// raises and never writes.
std::optional<TSettings> LoadSettings();

// Writes the five values in order. When the key can be neither opened nor created, nothing is
// written and nothing raised. The first error (a size text that is no number, a unit outside
// the three, a value that cannot be written) ends the writing and is raised once the key is
// closed; the values before it stay written. A value that cannot be written is named in the
// language of the texts (Text()).
void SaveSettings(const TSettings& settings);

// The same for a window that has no place on a screen (the page): only the three inputs, size,
// line count and unit, are read and written. All three stored inputs take effect or none; Top
// and Left come back as 0, and what is stored as a position is neither needed, read nor
// written.
std::optional<TSettings> LoadInputSettings();
void SaveInputSettings(const TSettings& settings);

} // namespace korvanta
