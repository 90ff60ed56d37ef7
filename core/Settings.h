#pragma once
// Loading and saving the main window's inputs and position in the per-user store (Registry.h):
// key "Software\Huvelstam\Korvanta" of HKEY_CURRENT_USER, five REG_DWORD values. Either all
// five stored values take effect or all five defaults (15, 3000 lines, MB, centred on the
// primary screen). Plain C++, so that the same rules run against the Windows registry and the
// Linux file alike; the window supplies its accessors through TSettingsWindow.
#include "CalcRarParUnit.h"

#include <cstdint>

namespace korvanta {

// The parts of the main window that the store reads and sets. Positions and sizes are screen
// pixels of the window's outer frame.
class TSettingsWindow {
public:
  virtual void SetGewensteRar(std::int32_t value) = 0;
  virtual std::int32_t GetGewensteRar() = 0; // may raise EConvertError
  virtual void SetYEncLines(std::int32_t value) = 0;
  virtual std::int32_t GetYEncLines() = 0;
  virtual void SetFilesizeTypeIndex(TFilesizeType value) = 0;
  virtual TFilesizeType GetFilesizeTypeIndex() = 0;
  virtual std::int32_t Top() = 0;
  virtual void SetTop(std::int32_t value) = 0;
  virtual std::int32_t Left() = 0;
  virtual void SetLeft(std::int32_t value) = 0;
  virtual std::int32_t Width() = 0;
  virtual std::int32_t Height() = 0;
  virtual std::int32_t ScreenWidth() = 0; // of the primary display
  virtual std::int32_t ScreenHeight() = 0;

protected:
  ~TSettingsWindow() = default;
};

// Fills the inputs and the position from the store, or all of them with the defaults when the
// key or any value is missing or unreadable, or when applying a value fails. Never raises and
// never writes.
void LoadSettings(TSettingsWindow& window);

// Writes the five values in order, each read from the window just before it is written. When
// the key can be neither opened nor created, nothing is written and nothing raised. The first
// error (an input that cannot be read, a value that cannot be written) ends the writing and is
// raised once the key is closed; the values before it stay written.
void SaveSettings(TSettingsWindow& window);

} // namespace korvanta
