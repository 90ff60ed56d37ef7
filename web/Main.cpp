// The page's main window over the core: the same presenter as the two desktop windows
// (core/MainPresenter.h), compiled to WebAssembly. The page's script (korvanta.js) is the view:
// it lends its form through Module.view, whose methods TPageView below calls, and forwards the
// form's events to the exported Korvanta* functions, which run the presenter's handlers of the
// same names. What a handler raises goes to the page's error box; nothing unwinds into the
// browser.
#include "ErrorBoxText.h"
#include "Guarded.h"
#include "InfoTexts.h"
#include "MainPresenter.h"
#include "SysStuff.h"
#include "Texts.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>

namespace korvanta {

namespace {

// clang-format off
// A text for which the memory cannot grow comes back as null.
EM_JS(char*, ViewBoxText, (int box), {
  const text = String(Module.view.boxText(box));
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  if (buffer)
    stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(void, ViewSetBoxText, (int box, const char* text), {
  Module.view.setBoxText(box, UTF8ToString(text));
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
EM_JS(void, ViewSetBoxListText, (int box, const char* items), {
  Module.view.setBoxList(box, UTF8ToString(items).split("\n"));
});
// clang-format on

int BoxNumber(TMainBox box) { return static_cast<int>(box); }

// The page's form as the presenter sees it. A page has no frame of its own on a screen: it has
// no place to show, and its store keeps none (PageStore).
class TPageView final : public TMainView {
public:
  std::string BoxText(TMainBox box) override {
    const std::unique_ptr<char, decltype(&std::free)> text(ViewBoxText(BoxNumber(box)), &std::free);
    if (!text)
      throw std::bad_alloc();
    return text.get();
  }
  void SetBoxText(TMainBox box, const std::string& text) override {
    ViewSetBoxText(BoxNumber(box), text.c_str());
  }
  void SetBoxList(TMainBox box, std::span<const std::string_view> items) override {
    std::string lines;
    for (std::string_view item : items) {
      if (!lines.empty())
        lines += '\n';
      lines += item;
    }
    ViewSetBoxListText(BoxNumber(box), lines.c_str());
  }
  void SetUpDownRange(int min, int max, int increment) override {
    ViewSetUpDownRange(min, max, increment);
  }
  int UpDownPosition() override { return ViewUpDownPosition(); }
  void SetUpDownPosition(int position) override { ViewSetUpDownPosition(position); }
  int FilesizeTypeIndex() override { return ViewFilesizeTypeIndex(); }
  void SetFilesizeTypeIndex(int index) override { ViewSetFilesizeTypeIndex(index); }
  void Beep() override { ViewBeep(); }
  void PaintRed(TMainBox box, bool red) override { ViewPaintRed(BoxNumber(box), red ? 1 : 0); }
  void FocusBack(TMainBox box) override { ViewFocusBack(BoxNumber(box)); }
  void ShowResult(TMainResult field, const std::string& text) override {
    ViewShowResult(static_cast<int>(field), text.c_str());
  }
  void ShowPar2LimitHint(const std::string& hint) override { ViewShowPar2LimitHint(hint.c_str()); }
  void SetClipboardText(const std::string& text) override { ViewSetClipboardText(text.c_str()); }
  void OpenAddress(const std::string& address) override { ViewOpenAddress(address.c_str()); }
  void ShowFormInfo() override { ViewShowFormInfo(); }
  // The post dialog is not yet on the page: no control of the page runs its command.
  void ShowFormPost(const TVolumeSizes&, TFilesizeType, TPostSettings&) override {}
  void Close() override { ViewClose(); }
  // A page has no frame, no monitors and no window of its own to place.
  TSize FrameSize() override { return {}; }
  TPoint FrameTopLeft() override { return {}; }
  TSize ScreenSize() override { return {}; }
  void MoveFrame(TPoint) override {}
  std::vector<TRect> WorkAreas() override { return {}; }
  bool CanPlaceFrame() override { return false; }
};

TPageView View;
std::unique_ptr<TMainPresenter> Presenter;

// The inputs alone: a position means nothing in a page, so none is read or written, and the
// page has no post dialog yet, so its values are neither.
TSettingsStore PageStore() {
  return {LoadInputSettings, SaveInputSettings, [] { return TPostSettings{}; },
          [](const TPostSettings&) {}};
}

std::string& Returned() {
  static std::string text;
  return text;
}

} // namespace

void ShowErrorBox(const std::string& message) { ViewShowError(ErrorBoxText(message).c_str()); }

void ShowException(const std::exception& error) { ShowErrorBox(error.what()); }

} // namespace korvanta

using namespace korvanta;

extern "C" {

// Chooses the texts' language from the browser's and fills the form's lists, range and start
// texts.
EMSCRIPTEN_KEEPALIVE void KorvantaFormCreate() {
  SetTextLanguage(UserLanguage());
  Presenter = std::make_unique<TMainPresenter>(View, PageStore());
  Guarded([] { Presenter->FormCreate(); });
}

// The code of the texts' language ("nl", "de"), for the page's lang.
EMSCRIPTEN_KEEPALIVE const char* KorvantaLanguage() {
  Returned() = LanguageCode(TextLanguage());
  return Returned().c_str();
}

// The page's text of this id (index.html's data-text and data-name) in the texts' language;
// empty for a name that is no id.
EMSCRIPTEN_KEEPALIVE const char* KorvantaText(const char* id) {
  const std::optional<TTextId> found = TextIdNamed(id);
  Returned() = found ? Text(*found) : std::string();
  return Returned().c_str();
}

EMSCRIPTEN_KEEPALIVE void KorvantaFormShow() {
  Guarded([] { Presenter->FormShow(); });
}

// The window opened again over the same form after a close that went through (Sluiten, or the
// page leaving into the browser's back/forward cache and coming back): a new presenter, started
// as at the page's start, which shows the stored inputs.
EMSCRIPTEN_KEEPALIVE void KorvantaFormReopen() {
  Presenter = std::make_unique<TMainPresenter>(View, PageStore());
  Guarded([] {
    Presenter->FormCreate();
    Presenter->FormShow();
  });
}

// Answers 1 when the window may close; 0 when saving raised (the error box shows why, and the
// window stays with its calculator).
EMSCRIPTEN_KEEPALIVE int KorvantaFormClose() {
  int mayClose = 0;
  Guarded([&mayClose] {
    Presenter->FormClose();
    mayClose = 1;
  });
  return mayClose;
}

EMSCRIPTEN_KEEPALIVE void KorvantaStartCalc() {
  Guarded([] { Presenter->AStartCalcExecute(); });
}

// The focus left a box for another control of the page: 0 the size, 1 the line count.
EMSCRIPTEN_KEEPALIVE void KorvantaBoxExit(int box) {
  Guarded([box] {
    if (box == BoxNumber(TMainBox::GewensteRar))
      Presenter->CbGewensteRarExit();
    else if (box == BoxNumber(TMainBox::YEncLines))
      Presenter->CbyEncLinesExit();
  });
}

// The user changed a box's text.
EMSCRIPTEN_KEEPALIVE void KorvantaBoxChange(int box) {
  Guarded([box] {
    if (box == BoxNumber(TMainBox::GewensteRar))
      Presenter->CbGewensteRarChange();
    else if (box == BoxNumber(TMainBox::YEncLines))
      Presenter->CbyEncLinesChange();
  });
}

// The up-down is about to change its position; answers whether it may.
EMSCRIPTEN_KEEPALIVE int KorvantaUdLinesChanging() {
  bool allowChange = true;
  Guarded([&allowChange] { Presenter->UdLinesChanging(allowChange); });
  return allowChange ? 1 : 0;
}

// 0 the RAR size's copy button, 1 the block size's.
EMSCRIPTEN_KEEPALIVE void KorvantaCopy(int field) {
  Guarded([field] {
    if (field == 0)
      Presenter->BnCopyRarFilesizeClick();
    else
      Presenter->BnCopyParBlocksizeClick();
  });
}

EMSCRIPTEN_KEEPALIVE void KorvantaShowHelp() {
  Guarded([] { Presenter->AShowHelpExecute(); });
}

EMSCRIPTEN_KEEPALIVE void KorvantaShowInfo() {
  Guarded([] { Presenter->AShowFormInfoExecute(); });
}

EMSCRIPTEN_KEEPALIVE void KorvantaClose() {
  Guarded([] { Presenter->ACloseFormMainExecute(); });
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
