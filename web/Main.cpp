// The page's main window over the core: the same presenter as the two desktop windows
// (core/MainPresenter.h), compiled to WebAssembly. The page's script (korvanta.js) is the view:
// it lends its form through Module.view, whose methods TPageView below calls, and forwards the
// form's events to the exported Korvanta* functions, which run the presenter's handlers of the
// same names. What a handler raises goes to the page's error box; nothing unwinds into the
// browser.
#include "CalcErrors.h"
#include "ErrorBoxText.h"
#include "Guarded.h"
#include "InfoTexts.h"
#include "MainPresenter.h"
#include "PostPresenter.h"
#include "SysStuff.h"
#include "Texts.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace korvanta {

namespace {

// clang-format off
// The boxes of the main window (dialog 0, Module.view) and of the post dialog (1,
// Module.view.post), which answer to the same names. A text for which the memory cannot grow
// comes back as null.
EM_JS(char*, ViewBoxText, (int dialog, int box), {
  const text = String((dialog ? Module.view.post : Module.view).boxText(box));
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  if (buffer)
    stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(void, ViewSetBoxText, (int dialog, int box, const char* text), {
  (dialog ? Module.view.post : Module.view).setBoxText(box, UTF8ToString(text));
});
EM_JS(void, ViewSetBoxListText, (int dialog, int box, const char* items), {
  (dialog ? Module.view.post : Module.view).setBoxList(box, UTF8ToString(items).split("\n"));
});
EM_JS(void, ViewPaintRed, (int dialog, int box, int red), {
  (dialog ? Module.view.post : Module.view).paintRed(box, !!red);
});
EM_JS(void, ViewFocusBack, (int dialog, int box), {
  (dialog ? Module.view.post : Module.view).focusBack(box);
});
EM_JS(void, ViewSetUpDownRange, (int min, int max, int increment), {
  Module.view.setUpDownRange(min, max, increment);
});
EM_JS(int, ViewUpDownPosition, (), { return Module.view.upDownPosition(); });
EM_JS(void, ViewSetUpDownPosition, (int position), { Module.view.setUpDownPosition(position); });
EM_JS(int, ViewFilesizeTypeIndex, (), { return Module.view.filesizeTypeIndex(); });
EM_JS(void, ViewSetFilesizeTypeIndex, (int index), { Module.view.setFilesizeTypeIndex(index); });
EM_JS(void, ViewBeep, (), { Module.view.beep(); });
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

// The rest of the post dialog (FmPost).
EM_JS(int, PostViewSizeTypeIndex, (), { return Module.view.post.sizeTypeIndex(); });
EM_JS(void, PostViewSetSizeTypeIndex, (int index), { Module.view.post.setSizeTypeIndex(index); });
EM_JS(void, PostViewSetUpDownRange, (int min, int max), { Module.view.post.setUpDownRange(min, max); });
EM_JS(void, PostViewShowResult, (int field, const char* text), {
  Module.view.post.showResult(field, UTF8ToString(text));
});
EM_JS(void, PostViewShowPar2Hint, (const char* hint, int red), {
  Module.view.post.showPar2Hint(UTF8ToString(hint), red !== 0);
});
EM_JS(void, PostViewShowReason, (int box, const char* reason), {
  Module.view.post.showReason(box, UTF8ToString(reason));
});
EM_JS(void, PostViewShowCommand, (int command, const char* text), {
  Module.view.post.showCommand(command, UTF8ToString(text));
});
EM_JS(void, PostViewSetToolList, (const char* items), {
  Module.view.post.setToolList(UTF8ToString(items).split("\n"));
});
EM_JS(int, PostViewToolIndex, (), { return Module.view.post.toolIndex(); });
EM_JS(void, PostViewSetToolIndex, (int index), { Module.view.post.setToolIndex(index); });
EM_JS(void, PostViewStartWalk, (int walk), { Module.view.post.startWalk(walk); });
EM_JS(void, PostViewStopWalk, (), { Module.view.post.stopWalk(); });
EM_JS(void, PostViewShowPickLine, (const char* text), {
  Module.view.post.showPickLine(UTF8ToString(text));
});
EM_JS(void, PostViewShowStop, (int shown), { Module.view.post.showStop(!!shown); });
EM_JS(void, PostViewShow, (), { Module.view.post.show(); });
EM_JS(void, PostViewClose, (), { Module.view.post.close(); });
EM_JS(void, PostViewHide, (), { Module.view.post.hide(); });
EM_JS(void, PostViewActivate, (), { Module.view.post.activate(); });
EM_JS(void, PostViewShowRecoveryToolLabel, (const char* label, const char* copyTip), {
  Module.view.post.showRecoveryToolLabel(UTF8ToString(label), UTF8ToString(copyTip));
});
EM_JS(void, PostViewShowAdvice, (const char* caption), {
  Module.view.post.showAdvice(UTF8ToString(caption));
});
// Whether the browser runs on Windows, whose users paste the commands into cmd.
EM_JS(int, PageOnWindows, (), { return /Windows/.test(navigator.userAgent) ? 1 : 0; });
// clang-format on

int BoxNumber(TMainBox box) { return static_cast<int>(box); }

constexpr int MainDialog = 0, PostDialog = 1;

std::string BoxText(int dialog, int box) {
  const std::unique_ptr<char, decltype(&std::free)> text(ViewBoxText(dialog, box), &std::free);
  if (!text)
    throw std::bad_alloc();
  return text.get();
}

void SetBoxList(int dialog, int box, std::span<const std::string_view> items) {
  std::string lines;
  for (std::string_view item : items) {
    if (!lines.empty())
      lines += '\n';
    lines += item;
  }
  ViewSetBoxListText(dialog, box, lines.c_str());
}

// The page's form as the presenter sees it. A page has no frame of its own on a screen: it has
// no place to show, and its store keeps none (PageStore).
class TPageView final : public TMainView {
public:
  std::string BoxText(TMainBox box) override {
    return korvanta::BoxText(MainDialog, BoxNumber(box));
  }
  void SetBoxText(TMainBox box, const std::string& text) override {
    ViewSetBoxText(MainDialog, BoxNumber(box), text.c_str());
  }
  void SetBoxList(TMainBox box, std::span<const std::string_view> items) override {
    korvanta::SetBoxList(MainDialog, BoxNumber(box), items);
  }
  void SetUpDownRange(int min, int max, int increment) override {
    ViewSetUpDownRange(min, max, increment);
  }
  int UpDownPosition() override { return ViewUpDownPosition(); }
  void SetUpDownPosition(int position) override { ViewSetUpDownPosition(position); }
  int FilesizeTypeIndex() override { return ViewFilesizeTypeIndex(); }
  void SetFilesizeTypeIndex(int index) override { ViewSetFilesizeTypeIndex(index); }
  void Beep() override { ViewBeep(); }
  void PaintRed(TMainBox box, bool red) override {
    ViewPaintRed(MainDialog, BoxNumber(box), red ? 1 : 0);
  }
  void FocusBack(TMainBox box) override { ViewFocusBack(MainDialog, BoxNumber(box)); }
  void ShowResult(TMainResult field, const std::string& text) override {
    ViewShowResult(static_cast<int>(field), text.c_str());
  }
  void ShowPar2LimitHint(const std::string& hint) override { ViewShowPar2LimitHint(hint.c_str()); }
  void SetClipboardText(const std::string& text) override { ViewSetClipboardText(text.c_str()); }
  void OpenAddress(const std::string& address) override { ViewOpenAddress(address.c_str()); }
  void ShowFormInfo() override { ViewShowFormInfo(); }
  void ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                    const std::vector<std::string>& dropped, TPostOwner& owner) override;
  void ActivateFormPost() override { PostViewActivate(); }
  void CloseFormPost() override;
  void Close() override { ViewClose(); }
  // A page has no frame, no monitors and no window of its own to place.
  TSize FrameSize() override { return {}; }
  TPoint FrameTopLeft() override { return {}; }
  TSize ScreenSize() override { return {}; }
  void MoveFrame(TPoint) override {}
  std::vector<TRect> WorkAreas() override { return {}; }
  bool CanPlaceFrame() override { return false; }
};

// The page's post dialog, open beside the form (below it where the page is too narrow for both)
// and not modal: the form goes on taking input, and each of its calculations reaches the dialog
// through the main presenter. Its close (KorvantaPostClose) takes the values back into the main
// presenter's, which outlive it. A pick is the browser's too: the page's script
// passes the names in (KorvantaPostPicked), which the presenter reads as a desktop pick's paths,
// and its walk is the script's sum of the sizes of the files that the browser handed it (nothing
// leaves the page), in slices between the page's other tasks (KorvantaPostWalk).
class TPagePostView final : public TPostView {
public:
  std::string BoxText(TPostBox box) override { return korvanta::BoxText(PostDialog, PostBox(box)); }
  void SetBoxText(TPostBox box, const std::string& text) override {
    ViewSetBoxText(PostDialog, PostBox(box), text.c_str());
  }
  void SetBoxList(TPostBox box, std::span<const std::string_view> items) override {
    korvanta::SetBoxList(PostDialog, PostBox(box), items);
  }
  int PostSizeTypeIndex() override { return PostViewSizeTypeIndex(); }
  void SetPostSizeTypeIndex(int index) override { PostViewSetSizeTypeIndex(index); }
  void SetUpDownRange(int min, int max) override { PostViewSetUpDownRange(min, max); }
  void SetToolList(std::span<const std::string_view> items) override {
    std::string lines;
    for (std::string_view item : items)
      lines += (lines.empty() ? "" : "\n") + std::string(item);
    PostViewSetToolList(lines.c_str());
  }
  int ToolIndex() override { return PostViewToolIndex(); }
  void SetToolIndex(int index) override { PostViewSetToolIndex(index); }
  void PaintRed(TPostBox box, bool red) override {
    ViewPaintRed(PostDialog, PostBox(box), red ? 1 : 0);
  }
  void ShowReason(TPostBox box, const std::string& reason) override {
    PostViewShowReason(PostBox(box), reason.c_str());
  }
  void ShowResult(TPostResult field, const std::string& text) override {
    PostViewShowResult(static_cast<int>(field), text.c_str());
  }
  void ShowPar2Hint(const std::string& hint, bool red) override {
    PostViewShowPar2Hint(hint.c_str(), red ? 1 : 0);
  }
  void ShowCommand(TPostCommand command, const std::string& text) override {
    PostViewShowCommand(static_cast<int>(command), text.c_str());
  }
  void ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) override {
    PostViewShowRecoveryToolLabel(label.c_str(), copyTip.c_str());
  }
  void ShowAdvice(const std::string& caption) override { PostViewShowAdvice(caption.c_str()); }
  void SetClipboardText(const std::string& text) override { ViewSetClipboardText(text.c_str()); }
  std::vector<std::string> ChooseFiles() override { return std::exchange(FPicked, {}); }
  std::optional<std::string> ChooseFolder() override {
    std::vector<std::string> picked = std::exchange(FPicked, {});
    if (picked.empty())
      return std::nullopt;
    return picked.front();
  }
  // The script walks what the pick or the drop handed it (KorvantaPostPicked, KorvantaDropped).
  void StartWalk(int walk, const std::vector<std::string>&) override {
    ++FWalksStarted;
    PostViewStartWalk(walk);
  }
  void StopWalk() override { PostViewStopWalk(); }
  void ShowPickLine(const std::string& text) override { PostViewShowPickLine(text.c_str()); }
  void ShowStop(bool shown) override { PostViewShowStop(shown ? 1 : 0); }
  void Close() override { PostViewClose(); }

  // The names the browser handed over, for the presenter's next pick.
  void Picked(std::vector<std::string> names) { FPicked = std::move(names); }
  int WalksStarted() const { return FWalksStarted; }

private:
  static int PostBox(TPostBox box) { return static_cast<int>(box); }

  std::vector<std::string> FPicked;
  int FWalksStarted = 0;
};

TPageView View;
TPagePostView PostView;
std::unique_ptr<TMainPresenter> Presenter;
// The post dialog's presenter, from its opening to the next; it takes events while PostOpen.
std::unique_ptr<TPostPresenter> PostPresenter;
bool PostOpen = false;

void TPageView::ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit,
                             TPostSettings& settings, const std::vector<std::string>& dropped,
                             TPostOwner& owner) {
  auto presenter = std::make_unique<TPostPresenter>(PostView, volume, unit, settings,
                                                    PageOnWindows() ? TShell::Cmd : TShell::Posix,
                                                    &std::chrono::steady_clock::now, &owner);
  presenter->FormCreate();
  PostPresenter = std::move(presenter);
  PostOpen = true;
  PostViewShow();
  PostPresenter->FormDrop(dropped);
}

// As Sluiten closes it, but at once and without a handler of its own between: the main window's
// close saves the values that this takes back, and what raises goes on to its handler.
void TPageView::CloseFormPost() {
  if (!PostOpen)
    return;
  PostOpen = false;
  PostViewHide();
  PostPresenter->FormClose();
}

// The names of a pick or a drop as the page's script hands them over, one a line.
std::vector<std::string> NamesOfLines(std::string_view names) {
  std::vector<std::string> lines;
  for (std::string_view rest = names; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return lines;
}

// The inputs and the post's values: a position means nothing in a page, so none is read or
// written.
TSettingsStore PageStore() {
  return {LoadInputSettings, SaveInputSettings, LoadPostSettings, SavePostSettings};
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

EMSCRIPTEN_KEEPALIVE void KorvantaShowPost() {
  Guarded([] { Presenter->AShowFormPostExecute(); });
}

// The post dialog's events: 0 the size, 1 its unit, 2 the name, 3 the redundancy (TPostBox).
EMSCRIPTEN_KEEPALIVE void KorvantaPostBoxChange(int box) {
  Guarded([box] {
    if (!PostOpen)
      return;
    switch (static_cast<TPostBox>(box)) {
    case TPostBox::PostSize: PostPresenter->CbPostSizeChange(); break;
    case TPostBox::PostSizeType: PostPresenter->CbPostSizeTypeChange(); break;
    case TPostBox::PostName: PostPresenter->EPostNameChange(); break;
    case TPostBox::Redundancy: PostPresenter->ERedundancyChange(); break;
    }
  });
}

// The browser's pick: folder 1 for a folder (names holds its name, or nothing for a folder of no
// file), 0 for files (their names, one a line). Its walk follows.
EMSCRIPTEN_KEEPALIVE void KorvantaPostPicked(int folder, const char* names) {
  Guarded([folder, names] {
    if (!PostOpen)
      return;
    std::vector<std::string> picked = NamesOfLines(names);
    if (folder && picked.empty())
      throw ECalcError(Text(TTextId::PostFolderEmpty));
    PostView.Picked(std::move(picked));
    if (folder)
      PostPresenter->BnChooseFolderClick();
    else
      PostPresenter->BnChooseFilesClick();
  });
}

// The walk's count so far (done 0) or at its end (done 1): its files, and their bytes as decimal
// digits, which a double would round beyond 2^53.
EMSCRIPTEN_KEEPALIVE void KorvantaPostWalk(int walk, double files, const char* bytes, int done) {
  Guarded([walk, files, bytes, done] {
    if (!PostOpen)
      return;
    const std::string_view digits = bytes;
    TPathsSize counted{0, static_cast<std::int64_t>(files)};
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), counted.Bytes);
    if (error != std::errc() || end != digits.data() + digits.size())
      PostPresenter->WalkFailed(walk, Substitute(Text(TTextId::CalcPathsTooLarge), {Quoted("")}));
    else if (done)
      PostPresenter->WalkDone(walk, counted);
    else
      PostPresenter->WalkProgress(walk, counted);
  });
}

// Esc in the dialog: a walk running stops, else the dialog closes.
EMSCRIPTEN_KEEPALIVE void KorvantaPostEscape() {
  Guarded([] {
    if (PostOpen)
      PostPresenter->KeyEscape();
  });
}

// Another recovery tool picked.
EMSCRIPTEN_KEEPALIVE void KorvantaPostToolChange() {
  Guarded([] {
    if (PostOpen)
      PostPresenter->CbRecoveryToolChange();
  });
}

// Files and folders dropped on the post dialog (onPost 1) or on the form (0): their names, one a
// line, folder 1 for one folder. They are picked as Bestanden... and Map... pick, and walked as
// they are: the page's script reads the drop's entries in the walk. A drop on the form goes to
// the dialog as the main window hands it on (opened, or the open one brought forward, unless the
// form's own figures are wrong).
EMSCRIPTEN_KEEPALIVE void KorvantaDropped(int onPost, const char* names, int folder) {
  Guarded([onPost, names, folder] {
    if (onPost && !PostOpen)
      return;
    std::vector<std::string> dropped = NamesOfLines(names);
    if (!onPost) {
      const int started = PostView.WalksStarted();
      Presenter->FormDrop(dropped);
      if (!folder || PostView.WalksStarted() == started)
        return;
    }
    // The page cannot look at a drop's paths, as the core would: one folder is picked as Map...
    // picks it, in place of the walk as of files that the main window's drop started.
    PostView.Picked(std::move(dropped));
    if (folder)
      PostPresenter->BnChooseFolderClick();
    else
      PostPresenter->BnChooseFilesClick();
  });
}

// What the walk of a drop could not read: the entry's path and the browser's reason.
EMSCRIPTEN_KEEPALIVE void KorvantaPostWalkFailed(int walk, const char* path, const char* reason) {
  Guarded([walk, path, reason] {
    if (PostOpen)
      PostPresenter->WalkFailed(
          walk, Substitute(Text(TTextId::PageDropUnreadable), {Quoted(path), reason}));
  });
}

// 0 the rar command's copy button, 1 the par2 command's, 2 Sluiten, 3 Stop, 4 the nyuu command's
// copy button, 5 Copy plan, 6 the advice's button.
EMSCRIPTEN_KEEPALIVE void KorvantaPostButton(int button) {
  Guarded([button] {
    if (!PostOpen)
      return;
    if (button == 0)
      PostPresenter->BnCopyRarCommandClick();
    else if (button == 1)
      PostPresenter->BnCopyPar2CommandClick();
    else if (button == 3)
      PostPresenter->BnStopClick();
    else if (button == 4)
      PostPresenter->BnCopyNyuuCommandClick();
    else if (button == 5)
      PostPresenter->BnCopyPlanClick();
    else if (button == 6)
      PostPresenter->BnUseAdviceClick();
    else
      PostPresenter->BnCloseClick();
  });
}

// The dialog closed, by Sluiten or Esc: the values go back to the main window's (the form's close
// closes it itself, CloseFormPost).
// The presenter stays until the next opening, as Sluiten closes from within its handler.
EMSCRIPTEN_KEEPALIVE void KorvantaPostClose() {
  Guarded([] {
    if (!PostOpen)
      return;
    PostOpen = false;
    PostPresenter->FormClose();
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
