#include "Main.h"

#include "Accessible.h"
#include "AutoComplete.h"
#include "CaptionText.h"
#include "Conversions.h"
#include "Desktop.h"
#include "DialogUnits.h"
#include "ErrorBox.h"
#include "FInfo.h"
#include "FPost.h"
#include "Placement.h"
#include "Resource.h"
#include "Translation.h"
#include "Wide.h"

#include <commctrl.h>
#include <cwctype>
#include <oleacc.h>
#include <windowsx.h>

namespace korvanta {

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

// The controls whose role and name a screen reader takes from the program (Accessible.h).
// Windows' own rules name the others that take the focus: the push buttons by their captions,
// the result fields by the labels right before them in the tab order.
const TNamedControl NamedControls[] = {
    {IDC_CBGEWENSTERAR, ROLE_SYSTEM_COMBOBOX, IDC_LABEL1, {}},
    {IDC_CBFILESIZETYPE, ROLE_SYSTEM_COMBOBOX, 0, TTextId::MainUnitName},
    {IDC_CBYENCLINES, ROLE_SYSTEM_COMBOBOX, IDC_LABEL2, {}},
    {IDC_UDLINES, ROLE_SYSTEM_SPINBUTTON, IDC_LABEL2, {}},
    {IDC_BNCOPYRARFILESIZE, ROLE_SYSTEM_PUSHBUTTON, 0, TTextId::MainCopyRarSize},
    {IDC_BNCOPYPARBLOCKSIZE, ROLE_SYSTEM_PUSHBUTTON, 0, TTextId::MainCopyBlockSize},
};

// The tooltips' font at a DPI: the system's status font, which it gives for the system's DPI,
// in proportion.
HFONT CreateTipFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = ::GetDC(nullptr);
  const int systemDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  LOGFONTW font = metrics.lfStatusFont;
  font.lfHeight = MulDivRound(font.lfHeight, static_cast<std::int32_t>(dpi), systemDpi);
  return ::CreateFontIndirectW(&font);
}

} // namespace

void TFmMain::RegisterWindowClass(HINSTANCE instance) {
  RegisterDialogClass(instance, L"" KORVANTA_MAIN_CLASS, WndProc,
                      ::LoadIconW(instance, L"MAINICON"),
                      static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                      ::GetSystemMetrics(SM_CXSMICON),
                                                      ::GetSystemMetrics(SM_CYSMICON), 0)));
}

TFmMain::TFmMain() {
  FAccelerators = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDA_MAIN));
  FRedBrush = ::CreateSolidBrush(Red);
  CreateFromTemplate(IDD_MAIN);
  if (FHandle == nullptr)
    throw Exception("Cannot create the main window");
}

TFmMain::~TFmMain() {
  if (FHandle != nullptr && ::IsWindow(FHandle))
    ::DestroyWindow(FHandle);
  ::DestroyIcon(FCopyGlyph);
  ::DeleteObject(FTipFont);
  ::DeleteObject(FRedBrush);
}

LRESULT TFmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = FHandle;
  switch (message) {
    HANDLE_MSG(hwnd, WM_INITDIALOG, [this](auto... args) { return OnInitDialog(args...); });
    HANDLE_MSG(hwnd, WM_COMMAND, [this](auto... args) { OnCommand(args...); });
    HANDLE_MSG(hwnd, WM_NOTIFY, [this](auto... args) { return OnNotify(args...); });
    HANDLE_MSG(hwnd, WM_CTLCOLOREDIT, [this](auto... args) { return OnCtlColorEdit(args...); });
    HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, [this](auto... args) { return OnCtlColorStatic(args...); });
    HANDLE_MSG(hwnd, WM_CLOSE, [this](auto... args) { OnClose(args...); });
    HANDLE_MSG(hwnd, WM_DESTROY, [this](auto... args) { OnDestroy(args...); });
    HANDLE_MSG(hwnd, WM_QUERYENDSESSION,
               [this](auto... args) { return OnQueryEndSession(args...); });
    HANDLE_MSG(hwnd, WM_ENDSESSION, [this](auto... args) { OnEndSession(args...); });
    HANDLE_MSG(hwnd, WM_WINDOWPOSCHANGED, [this](auto... args) { OnWindowPosChanged(args...); });
  case WM_EXITCHECK: OnExitCheck(static_cast<int>(wParam)); return 0;
  case WM_POSTCLOSED:
    if (reinterpret_cast<HWND>(wParam) == FPostDialog)
      FPostDialog = nullptr;
    return 0;
  case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
  case WM_TIMER:
    if (wParam != AddTipsTimer)
      return ::DefDlgProcW(hwnd, message, wParam, lParam);
    ::KillTimer(hwnd, AddTipsTimer);
    AddTips();
    return 0;
  default: return ::DefDlgProcW(hwnd, message, wParam, lParam);
  }
}

BOOL TFmMain::OnInitDialog(HWND, HWND, LPARAM) {
  FChildren = ChildWindows(FHandle);
  // Asked for as each control is painted: under Wine every GetDlgItem is a round trip to the
  // server, and the window's first paint waits for them all.
  FGewensteRarBox = Item(IDC_CBGEWENSTERAR);
  FYEncLinesBox = Item(IDC_CBYENCLINES);
  FFilesizeTypeBox = Item(IDC_CBFILESIZETYPE);
  FBlockCountLabel = Item(IDC_LSEGMENTENPERBLOCK);
  FUpDown = Item(IDC_UDLINES);
  TranslateDialog(FHandle, FChildren);
  ComboBox_SetMinVisible(FGewensteRarBox, 12);
  ComboBox_SetMinVisible(FYEncLinesBox, 8);
  FPresenter.FormCreate();
  EnableAutoComplete(FGewensteRarBox, GewensteRarPresets);
  EnableAutoComplete(FYEncLinesBox, YEncLinesPresets);
  SetAccessibleNames();
  SetDpiImages();
  AcceptDroppedFiles(FHandle);
  // The tooltips show only under a resting pointer, and making their control took a tenth of
  // the start-up under Wine: it is made once the window is drawn (AddTipsTimer). A pointer
  // moved before then is seen by the tooltips from its next move.
  ::SetTimer(FHandle, AddTipsTimer, USER_TIMER_MINIMUM, nullptr);

  // The window's show: the calculator and the settings come before the window is first on the
  // screen, whatever the starter asked for.
  // The screen and the work areas it asks for come from one look at the monitors.
  FShowMonitors = Monitors();
  Guarded([this] { FPresenter.FormShow(); });
  FShowMonitors.reset();
  AttachUpDownBuddy();
  return TRUE;
}

// The up-down's buddy is subclassed by comctl32, whose subclass reads a window property through
// the server on every message to the box: it is attached once the box is filled and shown what
// the position says, which is then written into it as the buddy's number.
void TFmMain::AttachUpDownBuddy() {
  const LRESULT position = ::SendMessageW(FUpDown, UDM_GETPOS32, 0, 0);
  ::SendMessageW(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FYEncLinesBox), 0);
  ::SendMessageW(FUpDown, UDM_SETPOS32, 0, position);
}

// What the window makes for its DPI itself: the copy glyph and, once the tooltips are there
// (AddTips), theirs. The glyph of before goes once the controls have the new one.
void TFmMain::SetDpiImages() {
  HICON previousGlyph = FCopyGlyph;
  FCopyGlyph = LoadCopyGlyph(FDpi);
  for (int id : {IDC_BNCOPYRARFILESIZE, IDC_BNCOPYPARBLOCKSIZE})
    Static_SetIcon(Item(id), FCopyGlyph);
  ::DestroyIcon(previousGlyph);
  if (FTips != nullptr)
    SetTipsForDpi();
}

// The tooltips' font and the block count's tool over the label where it now stands; the font of
// before goes once the tooltips have the new one.
void TFmMain::SetTipsForDpi() {
  HFONT previousFont = FTipFont;
  FTipFont = CreateTipFont(FDpi);
  SetWindowFont(FTips, FTipFont, FALSE);
  ::DeleteObject(previousFont);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = FHandle;
  tool.uId = IDC_LSEGMENTENPERBLOCK;
  tool.rect = BlocksTipRect();
  ::SendMessageW(FTips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TFmMain::DpiChanged() { SetDpiImages(); }

RECT TFmMain::BlocksTipRect() const {
  RECT rect;
  ::GetWindowRect(FBlockCountLabel, &rect);
  ::MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The window's tooltips, one control for them all (each one made costs a few milliseconds under
// Wine). The block count's, in the window's part of the label's rectangle, as the static lets
// the mouse through to the window: wide enough for the hint's longest line, the line break in
// the hint starting a second line; without a hint its text is empty, and a tool without text
// shows no tooltip. Then the copy buttons', their names.
void TFmMain::AddTips() {
  FTips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr,
                            ::GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = FHandle;
  tool.uId = IDC_LSEGMENTENPERBLOCK;
  tool.rect = BlocksTipRect();
  tool.lpszText = FPar2LimitHint.data();
  ::SendMessageW(FTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(FTips, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
  for (const TNamedControl& named : NamedControls) {
    if (named.Role != ROLE_SYSTEM_PUSHBUTTON)
      continue;
    std::wstring name =
        named.LabelId != 0 ? LabelName(Item(named.LabelId)) : Wide(Text(*named.Text));
    TTTOOLINFOW copy{};
    copy.cbSize = sizeof copy;
    copy.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    copy.hwnd = FHandle;
    copy.uId = reinterpret_cast<UINT_PTR>(Item(named.Id));
    copy.lpszText = name.data();
    ::SendMessageW(FTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&copy));
  }
  SetTipsForDpi();
}

// The names in the window's language; the copy buttons' names are their tooltips too (in the
// window's tooltip control, AddTips), so that a sighted user need not guess what each copies.
void TFmMain::SetAccessibleNames() {
  for (const TNamedControl& named : NamedControls) {
    std::wstring name =
        named.LabelId != 0 ? LabelName(Item(named.LabelId)) : Wide(Text(*named.Text));
    TAccessibleInfo info{named.Role, name, {}, {}, {}, {}};
    if (named.Role == ROLE_SYSTEM_PUSHBUTTON) {
      // A screen reader presses a copy button as a click does, after it has had its answer.
      info.DefaultAction = Wide(Text(TTextId::ActionPress));
      info.DoDefaultAction = [window = FHandle, id = named.Id, control = Item(named.Id)] {
        FORWARD_WM_COMMAND(window, id, control, STN_CLICKED, ::PostMessageW);
      };
    }
    if (named.Role == ROLE_SYSTEM_COMBOBOX)
      NameComboBoxEdit(Item(named.Id), name);
    SetAccessibleInfo(Item(named.Id), std::move(info));
  }
}

void TFmMain::OnCommand(HWND, int id, HWND, UINT code) {
  switch (id) {
  case ID_ASHOWFORMINFO: FPresenter.AShowFormInfoExecute(); break;
  case ID_ACLOSEFORMMAIN: FPresenter.ACloseFormMainExecute(); break;
  case ID_ASTARTCALC: FPresenter.AStartCalcExecute(); break;
  case ID_ASHOWHELP: FPresenter.AShowHelpExecute(); break;
  case ID_ASHOWFORMPOST: FPresenter.AShowFormPostExecute(); break;
  case IDC_BNCOPYRARFILESIZE:
    if (code == STN_CLICKED || code == STN_DBLCLK)
      FPresenter.BnCopyRarFilesizeClick();
    break;
  case IDC_BNCOPYPARBLOCKSIZE:
    if (code == STN_CLICKED || code == STN_DBLCLK)
      FPresenter.BnCopyParBlocksizeClick();
    break;
  case IDC_CBGEWENSTERAR:
  case IDC_CBYENCLINES:
    if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)
      id == IDC_CBGEWENSTERAR ? FPresenter.CbGewensteRarChange() : FPresenter.CbyEncLinesChange();
    else if (code == CBN_KILLFOCUS)
      // Checked once the focus has settled, so that it can tell where the focus went.
      ::PostMessageW(FHandle, WM_EXITCHECK, static_cast<WPARAM>(id), 0);
    break;
  default:
    // IDOK and IDCANCEL from Enter and Esc: the main window stays.
    break;
  }
}

LRESULT TFmMain::OnNotify(HWND, int id, NMHDR* header) {
  if (id == IDC_UDLINES && header->code == UDN_DELTAPOS) {
    bool allowChange = true;
    FPresenter.UdLinesChanging(allowChange);
    return allowChange ? FALSE : TRUE;
  }
  return 0;
}

HBRUSH TFmMain::OnCtlColorEdit(HWND, HDC dc, HWND control, int) {
  // The edit inside a combo box asks through the combo box.
  HWND combo = ::GetParent(control);
  if (!((combo == Box(TMainBox::GewensteRar) && FPresenter.IsRed(TMainBox::GewensteRar)) ||
        (combo == Box(TMainBox::YEncLines) && FPresenter.IsRed(TMainBox::YEncLines))))
    return FORWARD_WM_CTLCOLOREDIT(FHandle, dc, control, ::DefDlgProcW);
  ::SetBkColor(dc, Red);
  return FRedBrush;
}

// A block count beyond par2's limit shows in the error colour; its text and place stay.
HBRUSH TFmMain::OnCtlColorStatic(HWND, HDC dc, HWND control, int) {
  HBRUSH brush = FORWARD_WM_CTLCOLORSTATIC(FHandle, dc, control, ::DefDlgProcW);
  if (control == FBlockCountLabel && !FPar2LimitHint.empty())
    ::SetTextColor(dc, Red);
  return brush;
}

void TFmMain::OnClose(HWND) {
  // A failing save raises here: the window is not destroyed and the error box says why.
  FPresenter.FormClose();
  ::DestroyWindow(FHandle);
}

void TFmMain::OnDestroy(HWND) { ::PostQuitMessage(0); }

// The frame is remembered while the window is neither minimised nor maximised, for a close
// that comes while it is.
void TFmMain::OnWindowPosChanged(HWND, WINDOWPOS* position) {
  if (const std::optional<RECT> frame = NormalFrameRect(FHandle))
    FNormalFrame = *frame;
  FORWARD_WM_WINDOWPOSCHANGED(FHandle, position, ::DefDlgProcW);
}

// The exit check runs only when the focus went from the combo box to another control of this
// window: not when another window or program took it (the focus is then outside this window or
// nowhere in this thread), nor for a shortcut or a push button's mnemonic, which leave it where
// it is.
void TFmMain::OnExitCheck(int id) {
  HWND combo = Item(id);
  HWND focus = ::GetFocus();
  if (focus == nullptr || focus == combo || ::IsChild(combo, focus) || !::IsChild(FHandle, focus))
    return;
  if (id == IDC_CBGEWENSTERAR)
    FPresenter.CbGewensteRarExit();
  else
    FPresenter.CbyEncLinesExit();
}

bool TFmMain::PreTranslateMessage(MSG& message) {
  if (TFmPost::PreTranslateMessage(FPostDialog, message))
    return true;
  if (FHandle == nullptr || (message.hwnd != FHandle && !::IsChild(FHandle, message.hwnd)))
    return false;
  if (::TranslateAcceleratorW(FHandle, FAccelerators, &message))
    return true;
  if (RunButtonMnemonic(message))
    return true;
  return ::IsDialogMessageW(FHandle, &message) != FALSE;
}

// Alt and a button's underlined letter run the button's command without moving the focus, so
// that no exit check runs; the dialog manager would click the button and so focus it.
bool TFmMain::RunButtonMnemonic(const MSG& message) {
  if (message.message != WM_SYSCHAR)
    return false;
  const auto key = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(message.wParam)));
  for (int id :
       {ID_ASTARTCALC, ID_ASHOWFORMINFO, ID_ASHOWHELP, ID_ASHOWFORMPOST, ID_ACLOSEFORMMAIN}) {
    const std::wstring mnemonic = Wide(CaptionMnemonic(Utf8(WindowText(Item(id)))));
    if (!mnemonic.empty() && std::towupper(static_cast<wint_t>(mnemonic.front())) == key) {
      FORWARD_WM_COMMAND(FHandle, id, Item(id), BN_CLICKED, ::PostMessageW);
      return true;
    }
  }
  return false;
}

HWND TFmMain::Box(TMainBox box) const {
  switch (box) {
  case TMainBox::GewensteRar: return FGewensteRarBox;
  case TMainBox::YEncLines: return FYEncLinesBox;
  case TMainBox::FilesizeType: break;
  }
  return FFilesizeTypeBox;
}

std::string TFmMain::BoxText(TMainBox box) { return Utf8(WindowText(Box(box))); }

void TFmMain::SetBoxText(TMainBox box, const std::string& text) { SetText(Box(box), text); }

void TFmMain::SetBoxList(TMainBox box, std::span<const std::string_view> items) {
  HWND combo = Box(box);
  ComboBox_ResetContent(combo);
  for (std::string_view item : items)
    ComboBox_AddString(combo, Wide(item).c_str());
}

void TFmMain::SetUpDownRange(int min, int max, int increment) {
  HWND upDown = FUpDown;
  ::SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(min), max);
  UDACCEL step{0, static_cast<UINT>(increment)};
  ::SendMessageW(upDown, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
}

// The low word is the position; the high word, an error flag when the buddy's text is no number
// within the range, is ignored: the up-down then keeps its last position.
int TFmMain::UpDownPosition() {
  return LOWORD(static_cast<DWORD>(::SendMessageW(FUpDown, UDM_GETPOS, 0, 0)));
}

// Setting the position sends no notification, so the presenter hears of the change here.
void TFmMain::SetUpDownPosition(int position) {
  HWND upDown = FUpDown;
  bool allowChange = true;
  if (position != static_cast<int>(::SendMessageW(upDown, UDM_GETPOS32, 0, 0)))
    FPresenter.UdLinesChanging(allowChange);
  if (allowChange)
    ::SendMessageW(upDown, UDM_SETPOS32, 0, position);
}

int TFmMain::FilesizeTypeIndex() { return ComboBox_GetCurSel(FFilesizeTypeBox); }

void TFmMain::SetFilesizeTypeIndex(int index) { ComboBox_SetCurSel(FFilesizeTypeBox, index); }

void TFmMain::Beep() { korvanta::Beep(); }

void TFmMain::PaintRed(TMainBox box, bool) {
  ::RedrawWindow(Box(box), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TFmMain::FocusBack(TMainBox box) { ::SetFocus(Box(box)); }

void TFmMain::ShowResult(TMainResult field, const std::string& text) {
  const int id = field == TMainResult::MeestEfficientRar   ? IDC_EMEESTEFFICIENTRAR
                 : field == TMainResult::MeestEfficientPar ? IDC_EMEESTEFFICIENTPAR
                                                           : IDC_LSEGMENTENPERBLOCK;
  SetText(Item(id), text);
}

void TFmMain::ShowPar2LimitHint(const std::string& hint) {
  FPar2LimitHint = Wide(hint);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = FHandle;
  tool.uId = IDC_LSEGMENTENPERBLOCK;
  tool.lpszText = FPar2LimitHint.data();
  ::SendMessageW(FTips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::InvalidateRect(FBlockCountLabel, nullptr, TRUE);
}

void TFmMain::SetClipboardText(const std::string& text) {
  korvanta::SetClipboardText(FHandle, text);
}

void TFmMain::OpenAddress(const std::string& address) { OpenUrl(FHandle, address, L""); }

void TFmMain::ShowFormInfo() { TFmInfo::ShowFormInfo(FHandle, FDpi); }

void TFmMain::ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                           const std::vector<std::string>& dropped, TPostOwner& owner) {
  FPostDialog = TFmPost::ShowFormPost(FHandle, FDpi, volume, unit, settings, dropped, &owner);
}

// Its focus comes back with it (the dialog manager keeps it).
void TFmMain::ActivateFormPost() {
  if (FPostDialog == nullptr)
    return;
  if (::IsIconic(FPostDialog))
    ::ShowWindow(FPostDialog, SW_RESTORE);
  ::SetForegroundWindow(FPostDialog);
  ::SetActiveWindow(FPostDialog);
}

// Sent, so that the dialog has taken its values back and gone when this returns.
void TFmMain::CloseFormPost() {
  if (FPostDialog != nullptr)
    FORWARD_WM_CLOSE(FPostDialog, ::SendMessageW);
}

// Not while a modal dialog (Info, an error box) disables the window: a drop is for the window the
// user sees. With the post dialog open the presenter hands it on to that.
void TFmMain::OnDropFiles(HDROP drop) {
  const std::vector<std::string> paths = DroppedFiles(drop);
  if (::IsWindowEnabled(FHandle))
    FPresenter.FormDrop(paths);
}

void TFmMain::Close() { FORWARD_WM_CLOSE(FHandle, ::SendMessageW); }

// The position of the frame as the user left it, also while the window is minimised or
// maximised.
RECT TFmMain::FrameRect() const { return NormalFrameRect(FHandle).value_or(FNormalFrame); }

TSize TFmMain::FrameSize() {
  const RECT frame = FrameRect();
  return {frame.right - frame.left, frame.bottom - frame.top};
}

TPoint TFmMain::FrameTopLeft() {
  const RECT frame = FrameRect();
  return {frame.left, frame.top};
}

TSize TFmMain::ScreenSize() {
  if (FShowMonitors && FShowMonitors->Primary) {
    const TRect& primary = *FShowMonitors->Primary;
    return {primary.Right - primary.Left, primary.Bottom - primary.Top};
  }
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// A top-level window's move costs the X11 driver's questions about the monitors under Wine.
void TFmMain::MoveFrame(TPoint topLeft) {
  RECT frame;
  if (::GetWindowRect(FHandle, &frame) && frame.left == topLeft.X && frame.top == topLeft.Y)
    return;
  ::SetWindowPos(FHandle, nullptr, topLeft.X, topLeft.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<TRect> TFmMain::WorkAreas() {
  return FShowMonitors ? FShowMonitors->WorkAreas : Monitors().WorkAreas;
}

bool TFmMain::CanPlaceFrame() { return true; }

} // namespace korvanta
