// The page's main window over the core: the same rules as the two desktop windows, compiled to
// WebAssembly. The page's script (korvanta.js) is the view: it lends its form through
// Module.view, whose methods the functions below call, and forwards the form's events to the
// exported Korvanta* functions, named after the events they answer. What a handler raises goes
// to the page's error box; nothing unwinds into the browser.
//
// This is bound to the shared rules of core/MainRules.h (the calculation's sequence and
// display, the help page) with the rest of the window's rules kept here, in one place, until the
// main-window presenter lands in core/: then this file becomes a TMainView that forwards to
// Module.view, and the exports call the presenter's handlers of the same names.
#include "CalcRarParUnit.h"
#include "Conversions.h"
#include "ErrorBoxText.h"
#include "InfoTexts.h"
#include "MainRules.h"
#include "PostPlan.h"
#include "Settings.h"
#include "SysStuff.h"
#include "Texts.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace korvanta {

namespace {

// The form's boxes and result fields, as the page numbers them.
enum TBox : int { GewensteRar = 0, YEncLines = 1, FilesizeType = 2 };
enum TField : int { MeestEfficientRar = 0, MeestEfficientPar = 1, SegmentenPerBlock = 2 };

// clang-format off
EM_JS(char*, ViewBoxText, (int box), {
  const text = String(Module.view.boxText(box));
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(void, ViewSetBoxText, (int box, const char* text), {
  Module.view.setBoxText(box, UTF8ToString(text));
});
EM_JS(void, ViewSetBoxList, (int box, const char* items), {
  Module.view.setBoxList(box, UTF8ToString(items).split("\n"));
});
EM_JS(void, ViewSetUpDownRange, (int min, int max, int increment), {
  Module.view.setUpDownRange(min, max, increment);
});
EM_JS(int, ViewUpDownPosition, (), { return Module.view.upDownPosition(); });
EM_JS(void, ViewSetUpDownPosition, (int position), { Module.view.setUpDownPosition(position); });
EM_JS(int, ViewFilesizeTypeIndex, (), { return Module.view.filesizeTypeIndex(); });
EM_JS(void, ViewSetFilesizeTypeIndex, (int index), { Module.view.setFilesizeTypeIndex(index); });
EM_JS(void, ViewBeep, (), { Module.view.beep(); });
EM_JS(void, ViewPaintRed, (int box, int red), { Module.view.paintRed(box, !!red); });
EM_JS(void, ViewFocusBack, (int box), { Module.view.focusBack(box); });
EM_JS(void, ViewShowResult, (int field, const char* text), {
  Module.view.showResult(field, UTF8ToString(text));
});
EM_JS(void, ViewShowPar2LimitHint, (const char* hint), {
  Module.view.showPar2LimitHint(UTF8ToString(hint));
});
EM_JS(void, ViewSetClipboardText, (const char* text), {
  Module.view.setClipboardText(UTF8ToString(text));
});
EM_JS(void, ViewOpenAddress, (const char* address), {
  Module.view.openAddress(UTF8ToString(address));
});
EM_JS(void, ViewShowFormInfo, (), { Module.view.showFormInfo(); });
EM_JS(void, ViewClose, (), { Module.view.close(); });
EM_JS(void, ViewShowError, (const char* message), {
  Module.view.showError(UTF8ToString(message));
});
// clang-format on

std::string BoxText(TBox box) {
  const std::unique_ptr<char, decltype(&std::free)> text(ViewBoxText(box), &std::free);
  return text.get();
}

template <std::size_t N> std::string Lines(const std::array<std::string_view, N>& items) {
  std::string text;
  for (std::string_view item : items) {
    if (!text.empty())
      text += '\n';
    text += item;
  }
  return text;
}

template <class Handler> void Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ViewShowError(ErrorBoxText(error.what()).c_str());
  } catch (...) {
    ViewShowError("");
  }
}

// The window as the shared calculation sees it, read from and written to the page's form.
class TPageWindow final : public TCalcWindow {
public:
  std::int32_t GetYEncLines() override { return static_cast<std::int16_t>(ViewUpDownPosition()); }
  TFilesizeType GetFilesizeTypeIndex() override {
    return TCalcRarPar::IntToFilesizeType(ViewFilesizeTypeIndex());
  }
  std::int32_t GetGewensteRar() override { return StrToInt(BoxText(GewensteRar)); }
  void ShowMeestEfficientRar(const std::string& text) override {
    ViewShowResult(MeestEfficientRar, text.c_str());
  }
  void ShowMeestEfficientPar(const std::string& text) override {
    ViewShowResult(MeestEfficientPar, text.c_str());
  }
  void ShowSegmentenPerBlock(const std::string& text) override {
    ViewShowResult(SegmentenPerBlock, text.c_str());
  }
};

TPageWindow Window;
std::unique_ptr<TCalcRarPar> CalcRarPar;
TMainResults Results;
// The window's place as stored: a page has none of its own, so a stored place is kept as it was.
std::int32_t StoredTop = 0;
std::int32_t StoredLeft = 0;
bool Closed = false;

void CheckInteger(TBox box) {
  if (IsIntegerText(BoxText(box)))
    return;
  ViewBeep();
  ViewPaintRed(box, 1);
  ViewFocusBack(box);
}

std::string& Returned() {
  static std::string text;
  return text;
}

} // namespace

} // namespace korvanta

using namespace korvanta;

extern "C" {

// Chooses the texts' language from the browser's and fills the form's lists, range and start
// texts. Answers 1 for English, 0 for Dutch, so that the page shows its own texts in it too.
EMSCRIPTEN_KEEPALIVE int KorvantaFormCreate() {
  SetTextLanguage(UserLanguage());
  ViewSetBoxList(GewensteRar, Lines(GewensteRarPresets).c_str());
  ViewSetBoxList(YEncLines, Lines(YEncLinesPresets).c_str());
  ViewSetBoxList(FilesizeType, Lines(FilesizeTypeNames).c_str());
  ViewSetUpDownRange(YEncLinesMin, YEncLinesMax, YEncLinesIncrement);
  return TextLanguage() == TLanguage::English ? 1 : 0;
}

// The calculator, then the stored inputs or, when any of them is missing, all the defaults.
EMSCRIPTEN_KEEPALIVE void KorvantaFormShow() {
  Guarded([] {
    CalcRarPar = std::make_unique<TCalcRarPar>();
    const TSettings settings = LoadSettings().value_or(DefaultSettings(0, 0, 0, 0));
    StoredTop = settings.Top;
    StoredLeft = settings.Left;
    ViewSetBoxText(GewensteRar, settings.GewensteRar.c_str());
    ViewSetUpDownPosition(YEncLinesPosition(settings.YEncLines));
    ViewSetFilesizeTypeIndex(TCalcRarPar::FilesizeTypeToInt(settings.FilesizeType));
  });
}

// Saves the inputs. Answers 1 when the window may close; 0 when saving raised (the error box
// shows why, and the window stays with its calculator).
EMSCRIPTEN_KEEPALIVE int KorvantaFormClose() {
  if (Closed)
    return 1;
  int mayClose = 0;
  Guarded([&mayClose] {
    SaveSettings({BoxText(GewensteRar), Window.GetYEncLines(), Window.GetFilesizeTypeIndex(),
                  StoredTop, StoredLeft});
    CalcRarPar.reset();
    Closed = true;
    mayClose = 1;
  });
  return mayClose;
}

EMSCRIPTEN_KEEPALIVE void KorvantaStartCalc() {
  if (Closed)
    return;
  Guarded([] {
    Results.StartCalc(*CalcRarPar, Window);
    ViewShowPar2LimitHint(
        Par2LimitHint(Results.SegmentenPerBlock(), CalcRarPar->RarFilesizeBytes()).c_str());
  });
}

// The focus left a box for another control of the page.
EMSCRIPTEN_KEEPALIVE void KorvantaBoxExit(int box) {
  if (!Closed && (box == GewensteRar || box == YEncLines))
    Guarded([box] { CheckInteger(static_cast<TBox>(box)); });
}

// The user changed a box's text, or stepped the up-down (which changes the line count's box).
EMSCRIPTEN_KEEPALIVE void KorvantaBoxChange(int box) {
  if (box == GewensteRar || box == YEncLines)
    ViewPaintRed(box, 0);
}

EMSCRIPTEN_KEEPALIVE void KorvantaCopy(int field) {
  if (Closed)
    return;
  Guarded([field] {
    const std::int32_t value =
        field == MeestEfficientRar ? Results.MeestEfficientRar() : Results.MeestEfficientPar();
    ViewSetClipboardText(IntToStr(value).c_str());
  });
}

EMSCRIPTEN_KEEPALIVE void KorvantaShowHelp() {
  Guarded([] { ViewOpenAddress(HelpPageAddress().c_str()); });
}

EMSCRIPTEN_KEEPALIVE void KorvantaShowInfo() {
  Guarded([] { ViewShowFormInfo(); });
}

EMSCRIPTEN_KEEPALIVE void KorvantaClose() {
  if (!Closed)
    ViewClose();
}

// The Info dialog's computed texts: 0 the title, 1 the version line, 2 and 3 the e-mail link's
// address and caption, 4 and 5 the web site's; design texts are the page's, passed in.
EMSCRIPTEN_KEEPALIVE const char* KorvantaInfoText(int item, const char* designText) {
  switch (item) {
  case 0: Returned() = InfoTitle(designText, ExeName()); break;
  case 1: Returned() = InfoVersionLine(designText, ExeName()); break;
  case 2: Returned() = MakerEmailLink().URL; break;
  case 3: Returned() = MakerEmailLink().Caption; break;
  case 4: Returned() = MakerWebLink().URL; break;
  default: Returned() = MakerWebLink().Caption; break;
  }
  return Returned().c_str();
}

// The error box's text for a failure the page meets itself (a clipboard the browser refuses).
EMSCRIPTEN_KEEPALIVE const char* KorvantaErrorBoxText(const char* message) {
  Returned() = ErrorBoxText(message);
  return Returned().c_str();
}

} // extern "C"
