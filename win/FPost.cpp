#include "FPost.h"

#include "Accessible.h"
#include "Desktop.h"
#include "Exception.h"
#include "Placement.h"
#include "Resource.h"
#include "Translation.h"
#include "Wide.h"

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <oleacc.h>
#include <shobjidl.h>
#include <utility>
#include <windowsx.h>

namespace korvanta {

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

// Named by the program (Accessible.h): the unit box and the copy buttons by texts of the
// catalogue, which are the copy buttons' tooltips too; the size box and the up-down by their
// labels.
const TNamedControl NamedControls[] = {
    {IDC_CBPOSTSIZE, ROLE_SYSTEM_COMBOBOX, IDC_POSTLABEL1, {}},
    {IDC_CBPOSTSIZETYPE, ROLE_SYSTEM_COMBOBOX, 0, TTextId::PostUnitName},
    {IDC_UDREDUNDANCY, ROLE_SYSTEM_SPINBUTTON, IDC_POSTLABEL3, {}},
    {IDC_BNCOPYRARCOMMAND, ROLE_SYSTEM_PUSHBUTTON, 0, TTextId::PostCopyRar},
    {IDC_BNCOPYPAR2COMMAND, ROLE_SYSTEM_PUSHBUTTON, 0, TTextId::PostCopyPar2},
    {IDC_CBRECOVERYTOOL, ROLE_SYSTEM_COMBOBOX, IDC_POSTLABEL10, {}},
    {IDC_BNCOPYNYUUCOMMAND, ROLE_SYSTEM_PUSHBUTTON, 0, TTextId::PostCopyNyuu},
};

// ole32 is loaded when a pick first needs it, as for the shell's handlers (Desktop.h).
template <class Function> Function Ole32(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(::GetProcAddress(::LoadLibraryW(L"ole32.dll"), name)));
}

template <class T> struct TReleased {
  T* Object = nullptr;
  ~TReleased() {
    if (Object != nullptr)
      Object->Release();
  }
};

} // namespace

void TFmPost::RegisterWindowClass(HINSTANCE instance) {
  RegisterDialogClass(instance, L"" KORVANTA_POST_CLASS, WndProc);
}

TFmPost::TFmPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                 TPostOwner* postOwner)
    : FPresenter(*this, volume, unit, settings, TShell::Cmd, &std::chrono::steady_clock::now,
                 postOwner),
      FRedBrush(::CreateSolidBrush(Red)) {}

TFmPost::~TFmPost() {
  ::DestroyIcon(FCopyGlyph);
  ::DeleteObject(FRedBrush);
}

HWND TFmPost::ShowFormPost(HWND owner, UINT dpi, const TVolumeSizes& volume, TFilesizeType unit,
                           TPostSettings& settings, const std::vector<std::string>& dropped,
                           TPostOwner* postOwner) {
  // Its window's: it goes with the window (WindowDestroyed).
  auto* dialog = new TFmPost(volume, unit, settings, postOwner);
  dialog->FOwnerDpi = dpi;
  dialog->FDropped = dropped;
  dialog->CreateFromTemplate(IDD_POST, owner);
  HWND window = dialog->FHandle;
  if (window == nullptr) {
    // Not made at all, so never given to a window.
    delete dialog;
    throw Exception("Cannot create the post dialog");
  }
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  return window;
}

bool TFmPost::PreTranslateMessage(HWND dialog, MSG& message) {
  if (dialog == nullptr || (message.hwnd != dialog && !::IsChild(dialog, message.hwnd)))
    return false;
  return ::IsDialogMessageW(dialog, &message) != FALSE;
}

LRESULT TFmPost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = FHandle;
  switch (message) {
    HANDLE_MSG(hwnd, WM_INITDIALOG, [this](auto... args) { return OnInitDialog(args...); });
    HANDLE_MSG(hwnd, WM_COMMAND, [this](auto... args) { OnCommand(args...); });
    HANDLE_MSG(hwnd, WM_CTLCOLOREDIT, [this](auto... args) { return OnCtlColorEdit(args...); });
    HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, [this](auto... args) { return OnCtlColorStatic(args...); });
  case WM_WALKREPORT:
    OnWalkReport();
    return 0;
    HANDLE_MSG(hwnd, WM_GETMINMAXINFO, [this](auto... args) { OnGetMinMaxInfo(args...); });
  case WM_NCHITTEST: return OnNcHitTest(wParam, lParam);
  case WM_SIZE:
    if (!FLayingOut)
      Widen();
    return ::DefDlgProcW(hwnd, message, wParam, lParam);
  case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
  case WM_DROPPEDONMAIN: FPresenter.FormDrop(std::exchange(FDropped, {})); return 0;
  // The close box and the main window's close close at once; Esc (IDCANCEL) asks the presenter,
  // which stops a walk first.
  case WM_CLOSE: EndWith(); return 0;
  case WM_DESTROY: OnDestroy(); return ::DefDlgProcW(hwnd, message, wParam, lParam);
  default: return ::DefDlgProcW(hwnd, message, wParam, lParam);
  }
}

BOOL TFmPost::OnInitDialog(HWND, HWND, LPARAM) {
  FReportTo = FHandle;
  TranslateDialog(FHandle);
  MeasureBands();
  ::SendMessageW(Item(IDC_UDREDUNDANCY), UDM_SETBUDDY,
                 reinterpret_cast<WPARAM>(Item(IDC_EREDUNDANCY)), 0);
  if (FOwnerDpi != 0 && FOwnerDpi != FDpi)
    Guarded([this] { ChangeDpi(FOwnerDpi, nullptr); });
  SetAccessibleNames();
  SetDpiImages();
  Guarded([this] { FPresenter.FormCreate(); });
  FAdvice.Fit();
  PlaceBesideOwner();
  FCreated = true;
  AcceptDroppedFiles(FHandle);
  // Once the dialog is up, so that an error box stands over it.
  if (!FDropped.empty())
    ::PostMessageW(FHandle, WM_DROPPEDONMAIN, 0, 0);
  ::SetFocus(Item(IDC_CBPOSTSIZE));
  return FALSE; // the focus is set
}

// Beside the window it is opened from, the main window's frame and the dialog's as Windows has
// them, within the monitors' work areas: narrower, down to the template's width, where the long
// commands made it too wide to stand clear of the window. A dialog of its own stays where it was
// made.
void TFmPost::PlaceBesideOwner() {
  HWND owner = ::GetWindow(FHandle, GW_OWNER);
  if (owner == nullptr)
    return;
  RECT over{}, frame{};
  ::GetWindowRect(owner, &over);
  ::GetWindowRect(FHandle, &frame);
  const TRect beside{over.left, over.top, over.right, over.bottom};
  const std::vector<TRect> workAreas = Monitors().WorkAreas;
  const int width = WidthBeside(beside, FMinFrameWidth, frame.right - frame.left,
                                frame.bottom - frame.top, workAreas);
  // Narrower, the texts may wrap into more lines, and the dialog be higher.
  if (width != frame.right - frame.left) {
    ::SetWindowPos(FHandle, nullptr, 0, 0, width, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::GetWindowRect(FHandle, &frame);
  }
  const TPoint at = PlaceBeside(beside, width, frame.bottom - frame.top, workAreas);
  ::SetWindowPos(FHandle, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The main window forgets it; the walk reports to nobody.
void TFmPost::OnDestroy() {
  FReportTo = nullptr;
  if (HWND owner = ::GetWindow(FHandle, GW_OWNER))
    ::SendMessageW(owner, WM_POSTCLOSED, reinterpret_cast<WPARAM>(FHandle), 0);
}

void TFmPost::WindowDestroyed() { delete this; }

void TFmPost::SetAccessibleNames() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  FTips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr, instance, nullptr);
  ::SendMessageW(FTips, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
  for (const TNamedControl& named : NamedControls) {
    std::wstring name =
        named.LabelId != 0 ? LabelName(Item(named.LabelId)) : Wide(Text(*named.Text));
    if (named.Role == ROLE_SYSTEM_PUSHBUTTON) {
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = FHandle;
      tool.uId = reinterpret_cast<UINT_PTR>(Item(named.Id));
      tool.lpszText = name.data();
      ::SendMessageW(FTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The size box's reason is its description, and its text box's, which has the focus.
    std::function<std::wstring()> description;
    if (named.Id == IDC_CBPOSTSIZE)
      description = [this] { return FReasons[TPostBox::PostSize]; };
    if (named.Role == ROLE_SYSTEM_COMBOBOX)
      NameComboBoxEdit(Item(named.Id), name, description);
    TAccessibleInfo* info =
        SetAccessibleInfo(Item(named.Id), {named.Role, std::move(name), {}, {}, {}, description});
    // Named after the recovery tool chosen (ShowRecoveryToolLabel).
    if (named.Id == IDC_BNCOPYPAR2COMMAND)
      FCopyToolName = info;
  }
  // The edits keep Windows' own role and name, from the label before each.
  for (const TPostBox box : {TPostBox::PostName, TPostBox::Redundancy})
    SetAccessibleInfo(Box(box), {0, {}, {}, {}, {}, [this, box] { return FReasons[box]; }});
  // The block count's tooltip: the hint, while there is one.
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = FHandle;
  tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_LPOSTPAR2BLOCKS));
  tool.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(FTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TFmPost::SetDpiImages() {
  HICON previous = FCopyGlyph;
  FCopyGlyph = LoadCopyGlyph(FDpi);
  for (int id : {IDC_BNCOPYRARCOMMAND, IDC_BNCOPYPAR2COMMAND, IDC_BNCOPYNYUUCOMMAND})
    ::SendMessageW(Item(id), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(FCopyGlyph));
  ::DestroyIcon(previous);
}

void TFmPost::DpiChanged() {
  SetDpiImages();
  // The controls stand where the template puts them at the new DPI.
  FWidened = 0;
  MeasureBands();
  FAdvice.Fit();
  FitAdviceButton();
  for (TTextBand& band : FResults)
    band.Fit();
  for (TTextBand& band : FReasonBands)
    band.Fit();
  Widen();
}

void TFmPost::MeasureBands() {
  FAdvice.Measure(Item(IDC_LPOSTPAR2ADVICE));
  HWND adviceButton = Item(IDC_BNUSEADVICE);
  FAdviceButtonBand.Measure(adviceButton);
  const RECT button = RectInParent(adviceButton);
  FAdviceButtonHeight = button.bottom - button.top;
  FAdviceButtonWidth = button.right - button.left;
  for (const TPostResult field :
       {TPostResult::Volume, TPostResult::RarFiles, TPostResult::Recovery, TPostResult::Upload})
    FResults[*ResultBand(field)].Measure(Item(ResultId(field)));
  // Each reason stands between its box's row and the next, which stand together without one.
  for (const TPostBox box : PostBoxesWithReasons)
    Band(box).Measure(Item(ReasonId(box)), ::MulDiv(3, static_cast<int>(FDpi), 96));
  // The template's width: its margins are those of the post group at its left.
  RECT group{};
  ::GetWindowRect(Item(IDC_GBPOST), &group);
  ::MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&group), 2);
  FTemplateWidth = group.right + group.left;
  RECT frame{0, 0, FTemplateWidth, 100};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(FHandle, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongW(FHandle, GWL_EXSTYLE)));
  FMinFrameWidth = frame.right - frame.left;
}

TTextBand& TFmPost::Band(TPostBox box) { return FReasonBands[PostReasonIndex(box)]; }

void TFmPost::Widen() {
  if (FTemplateWidth == 0)
    return;
  RECT client{};
  ::GetClientRect(FHandle, &client);
  const int wider = std::max(0, static_cast<int>(client.right) - FTemplateWidth) - FWidened;
  if (wider == 0)
    return;
  FWidened += wider;
  constexpr std::array spanning{IDC_LPOSTVOLUME,
                                IDC_GBPOST,
                                IDC_GBPLAN,
                                IDC_LPOSTPAR2ADVICE,
                                IDC_ERARCOMMAND,
                                IDC_EPAR2COMMAND,
                                IDC_ENYUUCOMMAND,
                                IDC_LPOSTPICK,
                                IDC_LPOSTSIZEREASON,
                                IDC_LPOSTNAMEREASON,
                                IDC_LREDUNDANCYREASON,
                                IDC_LPOSTRARFILES,
                                IDC_LPOSTPAR2BLOCKS,
                                IDC_LPOSTRECOVERY,
                                IDC_LPOSTUPLOAD};
  constexpr std::array onTheRight{IDC_BNCOPYRARCOMMAND, IDC_BNCOPYPAR2COMMAND,
                                  IDC_BNCOPYNYUUCOMMAND, IDC_BNCLOSE};
  for (const int id : spanning) {
    RECT place{};
    ::GetWindowRect(Item(id), &place);
    ::SetWindowPos(Item(id), nullptr, 0, 0, place.right - place.left + wider,
                   place.bottom - place.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (const int id : onTheRight) {
    RECT place{};
    ::GetWindowRect(Item(id), &place);
    ::MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(Item(id), nullptr, place.left + wider, place.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  FAdvice.Fit();
  for (TTextBand& band : FResults)
    band.Fit();
  for (TTextBand& band : FReasonBands)
    band.Fit();
  ::InvalidateRect(FHandle, nullptr, TRUE);
}

// Wider than the template at will; its height is the form's (the bands'), so its frame is sized
// sideways only.
void TFmPost::OnGetMinMaxInfo(HWND, LPMINMAXINFO info) {
  if (FMinFrameWidth != 0)
    info->ptMinTrackSize.x = FMinFrameWidth;
}

LRESULT TFmPost::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = ::DefDlgProcW(FHandle, WM_NCHITTEST, wParam, lParam);
  switch (hit) {
  case HTTOP:
  case HTBOTTOM: return HTBORDER;
  case HTTOPLEFT:
  case HTBOTTOMLEFT: return HTLEFT;
  case HTTOPRIGHT:
  case HTBOTTOMRIGHT: return HTRIGHT;
  default: return hit;
  }
}

void TFmPost::OnCommand(HWND, int id, HWND, UINT code) {
  switch (id) {
  case IDC_CBPOSTSIZE:
    if (code == CBN_EDITCHANGE && FCreated)
      FPresenter.CbPostSizeChange();
    break;
  case IDC_CBPOSTSIZETYPE:
    if (code == CBN_SELCHANGE && FCreated)
      FPresenter.CbPostSizeTypeChange();
    break;
  case IDC_EPOSTNAME:
    if (code == EN_CHANGE && FCreated)
      FPresenter.EPostNameChange();
    break;
  case IDC_EREDUNDANCY:
    if (code == EN_CHANGE && FCreated)
      FPresenter.ERedundancyChange();
    break;
  case IDC_BNCHOOSEFILES: FPresenter.BnChooseFilesClick(); break;
  case IDC_BNCHOOSEFOLDER: FPresenter.BnChooseFolderClick(); break;
  case IDC_BNCOPYRARCOMMAND: FPresenter.BnCopyRarCommandClick(); break;
  case IDC_BNCOPYPAR2COMMAND: FPresenter.BnCopyPar2CommandClick(); break;
  case IDC_BNCOPYNYUUCOMMAND: FPresenter.BnCopyNyuuCommandClick(); break;
  case IDC_CBRECOVERYTOOL:
    if (code == CBN_SELCHANGE && FCreated)
      FPresenter.CbRecoveryToolChange();
    break;
  case IDC_BNUSEADVICE: FPresenter.BnUseAdviceClick(); break;
  case IDC_BNCOPYPLAN: FPresenter.BnCopyPlanClick(); break;
  case IDC_BNCLOSE: FPresenter.BnCloseClick(); break;
  case IDC_BNSTOP: FPresenter.BnStopClick(); break;
  case IDCANCEL: FPresenter.KeyEscape(); break;
  default: break;
  }
}

void TFmPost::OnWalkReport() {
  const std::optional<TWalkReport> report = FWalk.Take();
  if (!report)
    return;
  switch (report->Kind) {
  case TWalkReport::TKind::Progress: FPresenter.WalkProgress(report->Walk, report->Counted); break;
  case TWalkReport::TKind::Done: FPresenter.WalkDone(report->Walk, report->Counted); break;
  case TWalkReport::TKind::Failed: FPresenter.WalkFailed(report->Walk, report->Error); break;
  }
}

void TFmPost::OnDropFiles(HDROP drop) { FPresenter.FormDrop(DroppedFiles(drop)); }

// Every way out takes the values back first; the dialog goes with its window.
void TFmPost::EndWith() {
  FPresenter.FormClose();
  ::DestroyWindow(FHandle);
}

HBRUSH TFmPost::OnCtlColorEdit(HWND, HDC dc, HWND control, int) {
  // The edit inside the size box asks through the combo box.
  const bool red =
      (::GetParent(control) == Item(IDC_CBPOSTSIZE) && FPresenter.IsRed(TPostBox::PostSize)) ||
      (control == Item(IDC_EPOSTNAME) && FPresenter.IsRed(TPostBox::PostName)) ||
      (control == Item(IDC_EREDUNDANCY) && FPresenter.IsRed(TPostBox::Redundancy));
  if (!red)
    return FORWARD_WM_CTLCOLOREDIT(FHandle, dc, control, ::DefDlgProcW);
  ::SetBkColor(dc, Red);
  return FRedBrush;
}

HBRUSH TFmPost::OnCtlColorStatic(HWND, HDC dc, HWND control, int) {
  HBRUSH brush = FORWARD_WM_CTLCOLORSTATIC(FHandle, dc, control, ::DefDlgProcW);
  const int id = ::GetDlgCtrlID(control);
  if ((id == IDC_LPOSTPAR2BLOCKS && FPar2Red) || id == IDC_LPOSTSIZEREASON ||
      id == IDC_LPOSTNAMEREASON || id == IDC_LREDUNDANCYREASON)
    ::SetTextColor(dc, Red);
  return brush;
}

HWND TFmPost::Box(TPostBox box) const {
  switch (box) {
  case TPostBox::PostSize: return Item(IDC_CBPOSTSIZE);
  case TPostBox::PostSizeType: return Item(IDC_CBPOSTSIZETYPE);
  case TPostBox::PostName: return Item(IDC_EPOSTNAME);
  case TPostBox::Redundancy: break;
  }
  return Item(IDC_EREDUNDANCY);
}

int TFmPost::ReasonId(TPostBox box) {
  switch (box) {
  case TPostBox::PostSize: return IDC_LPOSTSIZEREASON;
  case TPostBox::PostName: return IDC_LPOSTNAMEREASON;
  case TPostBox::Redundancy:
  case TPostBox::PostSizeType: break;
  }
  return IDC_LREDUNDANCYREASON;
}

std::string TFmPost::BoxText(TPostBox box) { return Utf8(WindowText(Box(box))); }

void TFmPost::SetBoxText(TPostBox box, const std::string& text) { SetText(Box(box), text); }

void TFmPost::SetBoxList(TPostBox box, std::span<const std::string_view> items) {
  HWND combo = Box(box);
  ComboBox_ResetContent(combo);
  for (std::string_view item : items)
    ComboBox_AddString(combo, Wide(item).c_str());
}

int TFmPost::PostSizeTypeIndex() { return ComboBox_GetCurSel(Item(IDC_CBPOSTSIZETYPE)); }

void TFmPost::SetPostSizeTypeIndex(int index) {
  ComboBox_SetCurSel(Item(IDC_CBPOSTSIZETYPE), index);
}

void TFmPost::SetUpDownRange(int min, int max) {
  ::SendMessageW(Item(IDC_UDREDUNDANCY), UDM_SETRANGE32, static_cast<WPARAM>(min), max);
}

void TFmPost::PaintRed(TPostBox box, bool) {
  ::RedrawWindow(Box(box), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Beneath the box, and its description for a screen reader (SetAccessibleNames).
void TFmPost::ShowReason(TPostBox box, const std::string& reason) {
  FReasons[box] = Wide(reason);
  SetText(Item(ReasonId(box)), reason);
  Band(box).Fit();
  // What the band moved is drawn again where it stands now.
  ::RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Box(box), OBJID_CLIENT, CHILDID_SELF);
}

int TFmPost::ResultId(TPostResult field) {
  switch (field) {
  case TPostResult::Volume: return IDC_LPOSTVOLUME;
  case TPostResult::RarFiles: return IDC_LPOSTRARFILES;
  case TPostResult::Par2Blocks: return IDC_LPOSTPAR2BLOCKS;
  case TPostResult::Recovery: return IDC_LPOSTRECOVERY;
  case TPostResult::Upload: break;
  }
  return IDC_LPOSTUPLOAD;
}

void TFmPost::ShowResult(TPostResult field, const std::string& text) {
  SetText(Item(ResultId(field)), text);
  if (const std::optional<std::size_t> band = ResultBand(field))
    FResults[*band].Fit();
}

void TFmPost::ShowPar2Hint(const std::string& hint, bool red) {
  FPar2Hint = Wide(hint);
  FPar2Red = red;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = FHandle;
  tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_LPOSTPAR2BLOCKS));
  tool.uFlags = TTF_IDISHWND;
  tool.lpszText = FPar2Hint.data();
  ::SendMessageW(FTips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SetText(Item(IDC_LPOSTPAR2ADVICE), hint);
  FAdvice.Fit();
  ::InvalidateRect(Item(IDC_LPOSTPAR2BLOCKS), nullptr, TRUE);
}

// The whole command: a longer one widens the dialog as far as the screen allows; once it stands
// beside the main window (PlaceBesideOwner), no further than the screen's edge on its right or
// than the window, so that it never covers the window it was placed beside. It does not narrow
// again by itself.
void TFmPost::ShowCommand(TPostCommand command, const std::string& text) {
  const int id = command == TPostCommand::Rar    ? IDC_ERARCOMMAND
                 : command == TPostCommand::Par2 ? IDC_EPAR2COMMAND
                                                 : IDC_ENYUUCOMMAND;
  HWND box = Item(id);
  SetText(box, text);
  if (FTemplateWidth == 0)
    return;
  HDC dc = ::GetDC(box);
  const HGDIOBJ old = ::SelectObject(dc, DialogFont());
  const std::wstring shown = Wide(text);
  SIZE needed{};
  ::GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &needed);
  ::SelectObject(dc, old);
  ::ReleaseDC(box, dc);
  RECT client{};
  ::GetClientRect(box, &client);
  // The edit's own margins and caret beside the text.
  const auto margins = static_cast<DWORD>(::SendMessageW(box, EM_GETMARGINS, 0, 0));
  const int wanted = needed.cx + LOWORD(margins) + HIWORD(margins) +
                     ::MulDiv(4, static_cast<int>(FDpi), 96) - client.right;
  if (wanted <= 0)
    return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST), &monitor);
  int room = (monitor.rcWork.right - monitor.rcWork.left) * 9 / 10;
  RECT frame{};
  ::GetWindowRect(FHandle, &frame);
  if (HWND owner = ::GetWindow(FHandle, GW_OWNER); owner != nullptr && FCreated) {
    RECT over{};
    ::GetWindowRect(owner, &over);
    // It grows to the right: up to the window where that stands to its right, else the edge.
    const LONG edge = over.left >= frame.right ? over.left : monitor.rcWork.right;
    room = std::min<int>(room, edge - frame.left);
  }
  const int width = frame.right - frame.left;
  const int widened = std::min(width + wanted, std::max(room, width));
  if (widened > width)
    ::SetWindowPos(FHandle, nullptr, 0, 0, widened, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The label before the command, and the copy button's tooltip and name for a screen reader.
void TFmPost::ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) {
  SetText(Item(IDC_POSTLABEL9), label);
  HWND copy = Item(IDC_BNCOPYPAR2COMMAND);
  FCopyToolTip = Wide(copyTip);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = FHandle;
  tool.uId = reinterpret_cast<UINT_PTR>(copy);
  tool.uFlags = TTF_IDISHWND;
  tool.lpszText = FCopyToolTip.data();
  ::SendMessageW(FTips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  if (FCopyToolName != nullptr) {
    FCopyToolName->Name = FCopyToolTip;
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, copy, OBJID_CLIENT, CHILDID_SELF);
  }
}

// Shown with its caption, or hidden; the rows below it make room for it only while it shows.
void TFmPost::ShowAdvice(const std::string& caption) {
  HWND button = Item(IDC_BNUSEADVICE);
  FAdviceCaption = Wide(caption);
  ::SetWindowTextW(button, FAdviceCaption.c_str());
  const bool shown = !FAdviceCaption.empty();
  // The focus leaves a button that goes, to the next control.
  if (!shown && ::GetFocus() == button)
    ::SendMessageW(FHandle, WM_NEXTDLGCTL, 0, FALSE);
  FitAdviceButton();
  ::ShowWindow(button, shown ? SW_SHOWNA : SW_HIDE);
  // What the band moved is drawn again where it stands now.
  ::RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The caption and a button's margins, within the advice's width.
void TFmPost::FitAdviceButton() {
  const bool shown = !FAdviceCaption.empty();
  FAdviceButtonBand.Fit(shown ? FAdviceButtonHeight : 0);
  if (!shown)
    return;
  HWND button = Item(IDC_BNUSEADVICE);
  HDC dc = ::GetDC(button);
  const HGDIOBJ old = ::SelectObject(dc, DialogFont());
  SIZE caption{};
  ::GetTextExtentPoint32W(dc, FAdviceCaption.c_str(), static_cast<int>(FAdviceCaption.size()),
                          &caption);
  ::SelectObject(dc, old);
  ::ReleaseDC(button, dc);
  const RECT advice = RectInParent(Item(IDC_LPOSTPAR2ADVICE));
  const int margins = ::MulDiv(16, static_cast<int>(FDpi), 96);
  const int width = std::min(std::max(FAdviceButtonWidth, static_cast<int>(caption.cx) + margins),
                             static_cast<int>(advice.right - advice.left));
  ::SetWindowPos(button, nullptr, 0, 0, width, FAdviceButtonHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFmPost::SetToolList(std::span<const std::string_view> items) {
  HWND combo = Item(IDC_CBRECOVERYTOOL);
  ComboBox_ResetContent(combo);
  for (std::string_view item : items)
    ComboBox_AddString(combo, Wide(item).c_str());
}

int TFmPost::ToolIndex() { return ComboBox_GetCurSel(Item(IDC_CBRECOVERYTOOL)); }

void TFmPost::SetToolIndex(int index) { ComboBox_SetCurSel(Item(IDC_CBRECOVERYTOOL), index); }

// The plan's lines end as Windows' texts do.
void TFmPost::SetClipboardText(const std::string& text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n')
      lines += '\r';
    lines += c;
  }
  korvanta::SetClipboardText(FHandle, lines);
}

// The common item dialog: several files, or one folder; the file system's paths in UTF-8.
std::vector<std::string> TFmPost::Pick(bool folder) {
  std::vector<std::string> paths;
  if (!EnterComApartment())
    return paths;
  static const auto coCreateInstance = Ole32<decltype(&::CoCreateInstance)>("CoCreateInstance");
  static const auto coTaskMemFree = Ole32<decltype(&::CoTaskMemFree)>("CoTaskMemFree");
  TReleased<IFileOpenDialog> dialog;
  if (coCreateInstance == nullptr ||
      FAILED(coCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog.Object))))
    return paths;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog.Object->GetOptions(&options);
  dialog.Object->SetOptions(options | FOS_FORCEFILESYSTEM |
                            (folder ? FOS_PICKFOLDERS : FOS_ALLOWMULTISELECT));
  if (dialog.Object->Show(FHandle) != S_OK)
    return paths;
  TReleased<IShellItemArray> items;
  DWORD count = 0;
  if (FAILED(dialog.Object->GetResults(&items.Object)) || FAILED(items.Object->GetCount(&count)))
    return paths;
  for (DWORD i = 0; i < count; ++i) {
    TReleased<IShellItem> item;
    PWSTR path = nullptr;
    if (SUCCEEDED(items.Object->GetItemAt(i, &item.Object)) &&
        SUCCEEDED(item.Object->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      paths.push_back(Utf8(path));
      coTaskMemFree(path);
    }
  }
  return paths;
}

std::vector<std::string> TFmPost::ChooseFiles() { return Pick(false); }

std::optional<std::string> TFmPost::ChooseFolder() {
  std::vector<std::string> folder = Pick(true);
  if (folder.empty())
    return std::nullopt;
  return folder.front();
}

void TFmPost::StartWalk(int walk, const std::vector<std::string>& paths) {
  FWalk.Start(walk, paths);
}

void TFmPost::StopWalk() { FWalk.Stop(); }

void TFmPost::ShowPickLine(const std::string& text) { SetText(Item(IDC_LPOSTPICK), text); }

void TFmPost::ShowStop(bool shown) {
  HWND stop = Item(IDC_BNSTOP);
  // The focus leaves a button that goes, to the next control.
  if (!shown && ::GetFocus() == stop)
    ::SendMessageW(FHandle, WM_NEXTDLGCTL, 0, FALSE);
  ::ShowWindow(stop, shown ? SW_SHOWNA : SW_HIDE);
}

// Once the handler that asks has returned, which then still has its dialog.
void TFmPost::Close() { ::PostMessageW(FHandle, WM_CLOSE, 0, 0); }

} // namespace korvanta
