#include "Main.h"

#include "Accessible.h"
#include "Conversions.h"
#include "Desktop.h"
#include "ErrorBox.h"
#include "FInfo.h"
#include "Placement.h"
#include "PostPlan.h"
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

// See FInfo.cpp: the template's class answers every message, this only makes the dialog manager
// send WM_INITDIALOG.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void SetText(HWND control, const std::string& text) {
  ::SetWindowTextW(control, Wide(text).c_str());
}

template <std::size_t N> void AddItems(HWND combo, const std::array<std::string_view, N>& items) {
  for (std::string_view item : items)
    ComboBox_AddString(combo, Wide(item).c_str());
}

// The controls whose role and name a screen reader takes from the program (Accessible.h): each
// named by the label before it or, where it has none, by a text of the string table. Windows'
// own rules name the others that take the focus: the push buttons by their captions, the result
// fields by the labels right before them in the tab order.
struct TNamedControl {
  int Id;
  LONG Role;
  int LabelId; // 0: named by the text
  UINT TextId; // 0: named by the label
};

constexpr TNamedControl NamedControls[] = {
    {IDC_CBGEWENSTERAR, ROLE_SYSTEM_COMBOBOX, IDC_LABEL1, 0},
    {IDC_CBFILESIZETYPE, ROLE_SYSTEM_COMBOBOX, 0, IDS_NAME_CBFILESIZETYPE},
    {IDC_CBYENCLINES, ROLE_SYSTEM_COMBOBOX, IDC_LABEL2, 0},
    {IDC_UDLINES, ROLE_SYSTEM_SPINBUTTON, IDC_LABEL2, 0},
    {IDC_BNCOPYRARFILESIZE, ROLE_SYSTEM_PUSHBUTTON, 0, IDS_NAME_BNCOPYRARFILESIZE},
    {IDC_BNCOPYPARBLOCKSIZE, ROLE_SYSTEM_PUSHBUTTON, 0, IDS_NAME_BNCOPYPARBLOCKSIZE},
};

// The copy glyph scaled to the screen's DPI (whole pixels, no blending, so the magenta stays
// pure) with magenta made transparent, as an icon for the two static "buttons".
HICON LoadCopyGlyph() {
  HDC screen = ::GetDC(nullptr);
  const int size = ::MulDiv(16, ::GetDeviceCaps(screen, LOGPIXELSX), 96);
  ::ReleaseDC(nullptr, screen);
  auto bitmap =
      static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_COPY),
                                        IMAGE_BITMAP, size, size, LR_CREATEDIBSECTION));
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 1, 0);
  ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
  HICON glyph = ImageList_GetIcon(list, 0, ILD_NORMAL);
  ImageList_Destroy(list);
  ::DeleteObject(bitmap);
  return glyph;
}

} // namespace

void TFmMain::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WndProc;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, L"MAINICON");
  windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        ::GetSystemMetrics(SM_CXSMICON),
                                                        ::GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"" KORVANTA_MAIN_CLASS;
  ::RegisterClassExW(&windowClass);
}

TFmMain::TFmMain() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  FAccelerators = ::LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_MAIN));
  FRedBrush = ::CreateSolidBrush(Red);
  ::CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, NoDialogProc,
                       reinterpret_cast<LPARAM>(this));
  if (FHandle == nullptr)
    throw Exception("Cannot create the main window");
}

TFmMain::~TFmMain() {
  if (FHandle != nullptr && ::IsWindow(FHandle))
    ::DestroyWindow(FHandle);
  ::DestroyIcon(FCopyGlyph);
  ::DeleteObject(FRedBrush);
}

LRESULT CALLBACK TFmMain::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object comes with WM_INITDIALOG; a template of this class made without one stays a
  // plain dialog.
  if (message == WM_INITDIALOG && lParam != 0) {
    auto* self = reinterpret_cast<TFmMain*>(lParam);
    self->FHandle = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
  }
  auto* self = reinterpret_cast<TFmMain*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr)
    return ::DefDlgProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->FHandle = nullptr;
    return ::DefDlgProcW(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  Guarded([&] { result = self->HandleMessage(message, wParam, lParam); });
  return result;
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
  default: return ::DefDlgProcW(hwnd, message, wParam, lParam);
  }
}

BOOL TFmMain::OnInitDialog(HWND, HWND, LPARAM) {
  TranslateDialog(FHandle, IDD_MAIN);
  // The lists, and the design texts that the settings always replace.
  HWND rar = Item(IDC_CBGEWENSTERAR);
  AddItems(rar, GewensteRarPresets);
  ComboBox_SetMinVisible(rar, 12);
  SetText(rar, "50");
  HWND lines = Item(IDC_CBYENCLINES);
  AddItems(lines, YEncLinesPresets);
  ComboBox_SetMinVisible(lines, 8);
  AddItems(Item(IDC_CBFILESIZETYPE), FilesizeTypeNames);

  HWND upDown = Item(IDC_UDLINES);
  ::SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(lines), 0);
  ::SendMessageW(upDown, UDM_SETRANGE32, YEncLinesMin, YEncLinesMax);
  UDACCEL step{0, YEncLinesIncrement};
  ::SendMessageW(upDown, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
  ::SendMessageW(upDown, UDM_SETPOS32, 0, 3000);

  // The tooltip on the block count, in the window's part of the label's rectangle: the static
  // lets the mouse through to the window. Wide enough for the hint's longest line; the line
  // break in the hint starts a second line.
  FBlocksTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = FHandle;
  tool.uId = IDC_LSEGMENTENPERBLOCK;
  ::GetWindowRect(Item(IDC_LSEGMENTENPERBLOCK), &tool.rect);
  ::MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&tool.rect), 2);
  tool.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(FBlocksTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(FBlocksTip, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
  ::SendMessageW(FBlocksTip, TTM_ACTIVATE, FALSE, 0);

  FCopyGlyph = LoadCopyGlyph();
  for (int id : {IDC_BNCOPYRARFILESIZE, IDC_BNCOPYPARBLOCKSIZE})
    Static_SetIcon(Item(id), FCopyGlyph);
  SetAccessibleNames();

  // The window's show: the calculator and the settings come before the window is first on the
  // screen, whatever the starter asked for.
  Guarded([this] { FormShow(); });
  return TRUE;
}

// The names in the window's language; the copy buttons' names are their tooltips too, so that a
// sighted user need not guess what each copies.
void TFmMain::SetAccessibleNames() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  FCopyTips =
      ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr, instance, nullptr);
  for (const TNamedControl& named : NamedControls) {
    std::wstring name =
        named.LabelId != 0 ? LabelName(Item(named.LabelId)) : LoadText(instance, named.TextId);
    TAccessibleInfo info{named.Role, name, {}, {}, {}};
    if (named.Role == ROLE_SYSTEM_PUSHBUTTON) {
      // A screen reader presses a copy button as a click does, after it has had its answer.
      info.DefaultAction = LoadText(instance, IDS_ACTION_PRESS);
      info.DoDefaultAction = [window = FHandle, id = named.Id, control = Item(named.Id)] {
        FORWARD_WM_COMMAND(window, id, control, STN_CLICKED, ::PostMessageW);
      };
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = FHandle;
      tool.uId = reinterpret_cast<UINT_PTR>(Item(named.Id));
      tool.lpszText = name.data();
      ::SendMessageW(FCopyTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The text box inside an editable combo box is what has the focus while the box has it,
    // and so what a screen reader announces: it is read by the box's name.
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (named.Role == ROLE_SYSTEM_COMBOBOX && ::GetComboBoxInfo(Item(named.Id), &combo) &&
        combo.hwndItem != nullptr && combo.hwndItem != combo.hwndCombo)
      SetAccessibleInfo(combo.hwndItem, {ROLE_SYSTEM_TEXT, name, {}, {}, {}});
    SetAccessibleInfo(Item(named.Id), std::move(info));
  }
}

void TFmMain::OnCommand(HWND, int id, HWND, UINT code) {
  switch (id) {
  case ID_ASHOWFORMINFO: AShowFormInfoExecute(); break;
  case ID_ACLOSEFORMMAIN: ACloseFormMainExecute(); break;
  case ID_ASTARTCALC: AStartCalcExecute(); break;
  case ID_ASHOWHELP: AShowHelpExecute(); break;
  case IDC_BNCOPYRARFILESIZE:
    if (code == STN_CLICKED || code == STN_DBLCLK)
      BnCopyRarFilesizeClick();
    break;
  case IDC_BNCOPYPARBLOCKSIZE:
    if (code == STN_CLICKED || code == STN_DBLCLK)
      BnCopyParBlocksizeClick();
    break;
  case IDC_CBGEWENSTERAR:
  case IDC_CBYENCLINES:
    if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)
      id == IDC_CBGEWENSTERAR ? CbGewensteRarChange() : CbyEncLinesChange();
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
    UdLinesChanging(allowChange);
    return allowChange ? FALSE : TRUE;
  }
  return 0;
}

HBRUSH TFmMain::OnCtlColorEdit(HWND, HDC dc, HWND control, int) {
  // The edit inside a combo box asks through the combo box.
  if (!IsRed(::GetParent(control)))
    return FORWARD_WM_CTLCOLOREDIT(FHandle, dc, control, ::DefDlgProcW);
  ::SetBkColor(dc, Red);
  return FRedBrush;
}

// A block count beyond par2's limit shows in the error colour; its text and place stay.
HBRUSH TFmMain::OnCtlColorStatic(HWND, HDC dc, HWND control, int) {
  HBRUSH brush = FORWARD_WM_CTLCOLORSTATIC(FHandle, dc, control, ::DefDlgProcW);
  if (control == Item(IDC_LSEGMENTENPERBLOCK) && !FPar2LimitHint.empty())
    ::SetTextColor(dc, Red);
  return brush;
}

void TFmMain::OnClose(HWND) {
  // A failing save raises here: the window is not destroyed and the error box says why.
  FormClose();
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
    CbGewensteRarExit();
  else
    CbyEncLinesExit();
}

bool TFmMain::PreTranslateMessage(MSG& message) {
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
  for (int id : {ID_ASTARTCALC, ID_ASHOWFORMINFO, ID_ASHOWHELP, ID_ACLOSEFORMMAIN}) {
    const std::wstring caption = WindowText(Item(id));
    const std::size_t marker = caption.find(L'&');
    if (marker + 1 < caption.size() &&
        std::towupper(static_cast<wint_t>(caption[marker + 1])) == key) {
      FORWARD_WM_COMMAND(FHandle, id, Item(id), BN_CLICKED, ::PostMessageW);
      return true;
    }
  }
  return false;
}

void TFmMain::FormShow() {
  CalcRarPar = std::make_unique<TCalcRarPar>();
  LoadSettings();
}

void TFmMain::FormClose() {
  SaveSettings();
  CalcRarPar.reset();
}

void TFmMain::BnCopyRarFilesizeClick() {
  SetClipboardText(FHandle, IntToStr(FResults.MeestEfficientRar()));
}

void TFmMain::BnCopyParBlocksizeClick() {
  SetClipboardText(FHandle, IntToStr(FResults.MeestEfficientPar()));
}

void TFmMain::AShowFormInfoExecute() { TFmInfo::ShowFormInfo(FHandle); }

void TFmMain::ACloseFormMainExecute() { FORWARD_WM_CLOSE(FHandle, ::SendMessageW); }

void TFmMain::AStartCalcExecute() {
  FResults.StartCalc(*CalcRarPar, *this);
  ShowPar2LimitHint();
}

// The hint for the results just shown.
void TFmMain::ShowPar2LimitHint() {
  FPar2LimitHint =
      Wide(Par2LimitHint(FResults.SegmentenPerBlock(), CalcRarPar->RarFilesizeBytes()));
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = FHandle;
  tool.uId = IDC_LSEGMENTENPERBLOCK;
  tool.lpszText = FPar2LimitHint.data();
  ::SendMessageW(FBlocksTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(FBlocksTip, TTM_ACTIVATE, FPar2LimitHint.empty() ? FALSE : TRUE, 0);
  ::InvalidateRect(Item(IDC_LSEGMENTENPERBLOCK), nullptr, TRUE);
}

void TFmMain::CbGewensteRarExit() { CheckInteger(IDC_CBGEWENSTERAR); }

void TFmMain::AShowHelpExecute() { OpenUrl(FHandle, HelpPageAddress(), L""); }

void TFmMain::CbyEncLinesExit() { CheckInteger(IDC_CBYENCLINES); }

void TFmMain::CbyEncLinesChange() { SetRed(IDC_CBYENCLINES, false); }

void TFmMain::CbGewensteRarChange() { SetRed(IDC_CBGEWENSTERAR, false); }

void TFmMain::UdLinesChanging(bool& AllowChange) {
  SetRed(IDC_CBYENCLINES, false);
  AllowChange = true;
}

void TFmMain::CheckInteger(int comboId) {
  HWND combo = Item(comboId);
  if (IsIntegerText(Utf8(WindowText(combo))))
    return;
  Beep();
  SetRed(comboId, true);
  ::SetFocus(combo);
}

void TFmMain::SetRed(int comboId, bool red) {
  bool& flag = comboId == IDC_CBGEWENSTERAR ? FGewensteRarRed : FYEncLinesRed;
  if (flag == red)
    return;
  flag = red;
  ::RedrawWindow(Item(comboId), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

bool TFmMain::IsRed(HWND combo) const {
  return (combo == Item(IDC_CBGEWENSTERAR) && FGewensteRarRed) ||
         (combo == Item(IDC_CBYENCLINES) && FYEncLinesRed);
}

void TFmMain::SetGewensteRar(std::int32_t Value) {
  SetText(Item(IDC_CBGEWENSTERAR), IntToStr(Value));
}

std::int32_t TFmMain::GetGewensteRar() {
  return StrToInt(Utf8(WindowText(Item(IDC_CBGEWENSTERAR))));
}

void TFmMain::SetYEncLines(std::int32_t Value) {
  HWND upDown = Item(IDC_UDLINES);
  int position = YEncLinesPosition(Value);
  position = position < YEncLinesMin   ? YEncLinesMin
             : position > YEncLinesMax ? YEncLinesMax
                                       : position;
  bool allowChange = true;
  if (position != static_cast<int>(::SendMessageW(upDown, UDM_GETPOS32, 0, 0)))
    UdLinesChanging(allowChange);
  if (allowChange)
    ::SendMessageW(upDown, UDM_SETPOS32, 0, position);
}

std::int32_t TFmMain::GetYEncLines() {
  // The low word is the position; the high word, an error flag when the buddy's text is no
  // number within the range, is ignored: the up-down then keeps its last position.
  const auto answer = static_cast<DWORD>(::SendMessageW(Item(IDC_UDLINES), UDM_GETPOS, 0, 0));
  return static_cast<std::int16_t>(LOWORD(answer));
}

void TFmMain::SetFilesizeTypeIndex(TFilesizeType Value) {
  ComboBox_SetCurSel(Item(IDC_CBFILESIZETYPE), TCalcRarPar::FilesizeTypeToInt(Value));
}

TFilesizeType TFmMain::GetFilesizeTypeIndex() {
  return TCalcRarPar::IntToFilesizeType(ComboBox_GetCurSel(Item(IDC_CBFILESIZETYPE)));
}

void TFmMain::ShowMeestEfficientRar(const std::string& text) {
  SetText(Item(IDC_EMEESTEFFICIENTRAR), text);
}

void TFmMain::ShowMeestEfficientPar(const std::string& text) {
  SetText(Item(IDC_EMEESTEFFICIENTPAR), text);
}

void TFmMain::ShowSegmentenPerBlock(const std::string& text) {
  SetText(Item(IDC_LSEGMENTENPERBLOCK), text);
}

// The position of the frame as the user left it, also while the window is minimised or
// maximised.
RECT TFmMain::FrameRect() const { return NormalFrameRect(FHandle).value_or(FNormalFrame); }

void TFmMain::LoadSettings() {
  const RECT frame = FrameRect();
  const TSettings settings = korvanta::LoadSettings().value_or(
      DefaultSettings(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                      frame.right - frame.left, frame.bottom - frame.top));
  SetText(Item(IDC_CBGEWENSTERAR), settings.GewensteRar);
  SetYEncLines(settings.YEncLines);
  SetFilesizeTypeIndex(settings.FilesizeType);
  // A stored frame that no monitor's work area holds wholly is moved into the nearest one.
  const TPoint position = FitIntoWorkAreas({settings.Left, settings.Top}, frame.right - frame.left,
                                           frame.bottom - frame.top, MonitorWorkAreas());
  ::SetWindowPos(FHandle, nullptr, position.X, position.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFmMain::SaveSettings() {
  const RECT frame = FrameRect();
  korvanta::SaveSettings({Utf8(WindowText(Item(IDC_CBGEWENSTERAR))), GetYEncLines(),
                          GetFilesizeTypeIndex(), frame.top, frame.left});
}

} // namespace korvanta
