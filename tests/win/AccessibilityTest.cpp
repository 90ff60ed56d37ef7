// The Win32 windows as a screen reader reads them: each control's role, name and value asked
// through Microsoft Active Accessibility as a screen reader asks (AccessibleObjectFromWindow),
// in Dutch and in English; every control that takes the focus has a name of its own; the copy
// buttons show their name as a tooltip under the mouse and copy when a screen reader activates
// them; the Info dialog's links are links with their address as value, opened when activated.
//
// Under Wine the push buttons are read through Wine's standard object, which gives every control
// other than an edit the role "client" (Windows says "push button"); the rows say both. What
// Wine's oleacc cannot show stays untested here: the children of a combo box and of an up-down,
// the states, and Windows' own naming of a combo box by the label before it.
#include "Accessible.h"
#include "Application.h"
#include "Desktop.h"
#include "FInfo.h"
#include "Main.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "Texts.h"
#include "WideText.h"
#include "WindowDriver.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace korvanta;
using namespace korvanta::test;

namespace {

bool UnderWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A role as oleacc words it in the user's language, with its number.
std::string RoleText(LONG role) {
  wchar_t text[64] = L"";
  ::GetRoleTextW(static_cast<DWORD>(role), text, 64);
  return Utf8(text) + " (" + std::to_string(role) + ")";
}

// What a screen reader hears of a control, and what came of activating it when it did.
struct TRead {
  LONG Role = 0;
  std::wstring Name;
  std::wstring Value;
  std::wstring DefaultAction;
  HRESULT Activated = E_NOTIMPL;
};

TRead ReadAccessible(HWND control, bool activate = false) {
  TRead read;
  IAccessible* object = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    ADD_FAILURE() << "no accessible object for control " << ::GetDlgCtrlID(control);
    return read;
  }
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  ::VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
    read.Role = role.lVal;
  BSTR text = nullptr;
  if (object->get_accName(self, &text) == S_OK && text != nullptr)
    read.Name = text;
  ::SysFreeString(text);
  text = nullptr;
  if (object->get_accValue(self, &text) == S_OK && text != nullptr)
    read.Value = text;
  ::SysFreeString(text);
  text = nullptr;
  if (object->get_accDefaultAction(self, &text) == S_OK && text != nullptr)
    read.DefaultAction = text;
  ::SysFreeString(text);
  if (activate)
    read.Activated = object->accDoDefaultAction(self);
  object->Release();
  return read;
}

// The role Windows gives and, where it differs, the one Wine's standard object gives.
LONG ExpectedRole(LONG windows, LONG wine) { return UnderWine() && wine != 0 ? wine : windows; }

struct TAccessibleRow {
  const char* control;
  int id;
  LONG role;
  LONG wineRole; // 0: as on Windows
  const wchar_t* dutch;
  const wchar_t* english;
  const wchar_t* value; // after the first start's defaults; nullptr: not looked at
};

const TAccessibleRow MainRows[] = {
    {"CbGewensteRar", IDC_CBGEWENSTERAR, ROLE_SYSTEM_COMBOBOX, 0,
     L"Gewenste grootte RAR bestanden:", L"Desired size of the RAR files:", L"15"},
    {"CbFilesizeType", IDC_CBFILESIZETYPE, ROLE_SYSTEM_COMBOBOX, 0,
     L"Eenheid van de gewenste grootte", L"Unit of the desired size", L"MB"},
    {"CbyEncLines", IDC_CBYENCLINES, ROLE_SYSTEM_COMBOBOX, 0, L"Aantal yEnc lines:",
     L"Number of yEnc lines:", L"3000"},
    {"UdLines", IDC_UDLINES, ROLE_SYSTEM_SPINBUTTON, 0, L"Aantal yEnc lines:",
     L"Number of yEnc lines:", nullptr},
    {"BnCalcRarPar", ID_ASTARTCALC, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT,
     L"Bereken meest effici\u00EBnte instellingen", L"Calculate most efficient settings", nullptr},
    {"EMeestEfficientRAR", IDC_EMEESTEFFICIENTRAR, ROLE_SYSTEM_TEXT, 0,
     L"RAR bestandsgrootte (bytes):", L"RAR file size (bytes):", L""},
    {"BnCopyRarFilesize", IDC_BNCOPYRARFILESIZE, ROLE_SYSTEM_PUSHBUTTON, 0,
     L"Kopieer de RAR bestandsgrootte", L"Copy the RAR file size", nullptr},
    {"EMeestEfficientPAR", IDC_EMEESTEFFICIENTPAR, ROLE_SYSTEM_TEXT, 0, L"PAR2 block size:",
     L"PAR2 block size:", L""},
    {"BnCopyParBlocksize", IDC_BNCOPYPARBLOCKSIZE, ROLE_SYSTEM_PUSHBUTTON, 0,
     L"Kopieer de PAR2 block size", L"Copy the PAR2 block size", nullptr},
    {"Button3", ID_ASHOWFORMINFO, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT, L"Info", L"Info",
     nullptr},
    {"Button4", ID_ASHOWHELP, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT, L"Help", L"Help",
     nullptr},
    {"Button5", ID_ASHOWFORMPOST, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT, L"Post...",
     L"Post...", nullptr},
    {"Button2", ID_ACLOSEFORMMAIN, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT, L"Sluiten", L"Close",
     nullptr},
};

struct TLanguageCase {
  const char* name;
  TLanguage language;
};

class AccessibilityTest : public ::testing::TestWithParam<TLanguageCase> {
protected:
  static void SetUpTestSuite() {
    // A screen reader's thread is in a COM apartment, as AccessibleObjectFromWindow needs.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    InitApplication(::GetModuleHandleW(nullptr));
  }

  void SetUp() override {
    SetTextLanguage(GetParam().language);
    FWindow = std::make_unique<TFmMain>();
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::SetForegroundWindow(Handle());
    Loop(200);
  }

  void TearDown() override {
    FWindow.reset();
    SetTextLanguage(Dutch);
    // A closed main window posts WM_QUIT, which would end the next modal loop at once.
    Pump([](MSG&) { return false; }, 50);
  }

  bool English() const { return GetParam().language == Language("en"); }
  HWND Handle() const { return FWindow->Handle(); }
  HWND Item(int id) const { return ::GetDlgItem(Handle(), id); }

  void Loop(DWORD milliseconds = 100) {
    Pump([this](
             MSG& message) { return FWindow != nullptr && FWindow->PreTranslateMessage(message); },
         milliseconds);
  }

  // The pointer comes to rest in the middle of the control, as a user's hand does.
  void Hover(int id) {
    RECT rect;
    ::GetWindowRect(Item(id), &rect);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv((rect.left + rect.right) / 2, 65536, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = ::MulDiv((rect.top + rect.bottom) / 2, 65536, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
  }

  // The text of the window's tooltip that shows: the expected one as soon as it shows within the
  // time, else the last one seen (a tooltip moving from one button to the other changes its
  // text while it stays shown).
  std::wstring TipShownWithin(DWORD milliseconds, const std::wstring& expected) {
    std::wstring seen = L"<no tooltip>";
    for (DWORD waited = 0; waited < milliseconds && seen != expected; waited += 100) {
      Loop(100);
      HWND tip = nullptr;
      while ((tip = ::FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr)
        if (::GetWindow(tip, GW_OWNER) == Handle() && ::IsWindowVisible(tip))
          seen = Text(tip);
    }
    return seen;
  }

  TStoreSandbox FStore; // a first start: the defaults
  std::unique_ptr<TFmMain> FWindow;
};

TEST_P(AccessibilityTest, MainWindowControlsHaveTheirRoleNameAndValue) {
  for (const TAccessibleRow& row : MainRows) {
    SCOPED_TRACE(row.control);
    const TRead read = ReadAccessible(Item(row.id));
    EXPECT_EQ(RoleText(read.Role), RoleText(ExpectedRole(row.role, row.wineRole)));
    EXPECT_EQ(read.Name, English() ? row.english : row.dutch);
    if (row.value != nullptr) {
      EXPECT_EQ(read.Value, row.value);
    }
  }
}

// Tab by Tab through the window, what a screen reader announces is what has the focus (inside
// an editable combo box: its text box): each named for what it is, not by the value it holds,
// and no two alike, so that a user tells each control by its name alone.
TEST_P(AccessibilityTest, EachTabStopIsAnnouncedByANameOfItsOwn) {
  ::SetWindowTextW(Item(IDC_EMEESTEFFICIENTRAR), L"15744000");
  ::SetFocus(Item(IDC_CBGEWENSTERAR));
  Loop();
  const HWND start = ::GetFocus();
  ASSERT_NE(start, nullptr);
  std::set<std::wstring> names;
  // Round the window and back at the start; a focus that never comes back ends the walk too.
  for (std::size_t stop = 0; stop < 2 * std::size(MainRows); ++stop) {
    HWND focus = ::GetFocus();
    ASSERT_NE(focus, nullptr);
    SCOPED_TRACE("focus on " + std::to_string(::GetDlgCtrlID(focus)) + " in " +
                 std::to_string(::GetDlgCtrlID(::GetParent(focus))));
    const TRead read = ReadAccessible(focus);
    EXPECT_FALSE(read.Name.empty()) << "no name";
    EXPECT_TRUE(names.insert(read.Name).second) << "the name twice: " << Utf8(read.Name);
    wchar_t kind[16] = L"";
    ::GetClassNameW(focus, kind, 16);
    if (std::wstring(kind) != L"Button") {
      EXPECT_NE(read.Name, Text(focus)) << "named by its value";
    }
    PressKey(VK_TAB);
    Loop(80);
    if (::GetFocus() == start)
      break;
  }
  EXPECT_EQ(::GetFocus(), start) << "the Tab did not come round";
}

// What a client reaches from the object, by any interface and by late binding, is this object
// with its name and role: never Windows' standard object behind it.
TEST_P(AccessibilityTest, EveryInterfaceAndLateBindingLeadBackToTheObject) {
  const std::wstring name =
      English() ? L"Desired size of the RAR files:" : L"Gewenste grootte RAR bestanden:";
  IAccessible* object = nullptr;
  ASSERT_EQ(::AccessibleObjectFromWindow(Item(IDC_CBGEWENSTERAR), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
            S_OK);
  IUnknown* identity = nullptr;
  ASSERT_EQ(object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&identity)), S_OK);
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const struct {
    const char* name;
    IID iid;
  } others[] = {{"IOleWindow", __uuidof(IOleWindow)}, {"IEnumVARIANT", __uuidof(IEnumVARIANT)}};
  for (const auto& other : others) {
    SCOPED_TRACE(other.name);
    IUnknown* asked = nullptr;
    if (object->QueryInterface(other.iid, reinterpret_cast<void**>(&asked)) != S_OK)
      continue; // not handed out at all keeps the identity too
    IUnknown* back = nullptr;
    EXPECT_EQ(asked->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(back, identity);
    IAccessible* again = nullptr;
    ASSERT_EQ(asked->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&again)), S_OK);
    BSTR text = nullptr;
    EXPECT_EQ(again->get_accName(self, &text), S_OK);
    EXPECT_EQ(std::wstring(text != nullptr ? text : L""), name);
    ::SysFreeString(text);
    again->Release();
    back->Release();
    asked->Release();
  }
  // Late-bound, with the child given and left out.
  for (UINT arguments : {1u, 0u}) {
    SCOPED_TRACE(std::to_string(arguments) + " arguments");
    DISPPARAMS parameters{&self, nullptr, arguments, 0};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(object->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                             &parameters, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(result.vt == VT_BSTR && result.bstrVal ? result.bstrVal : L""), name);
    ::VariantClear(&result);
    EXPECT_EQ(object->Invoke(DISPID_ACC_ROLE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                             &parameters, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, ROLE_SYSTEM_COMBOBOX);
  }
  identity->Release();
  object->Release();
}

// When the object cannot be handed over, the control answers as it would without one, and a
// client still gets Windows' standard object rather than an error.
TEST_P(AccessibilityTest, AFailedHandOverFallsBackToTheControlsOwnAnswer) {
  LresultFromObjectCall = [](REFIID, WPARAM, LPUNKNOWN) -> LRESULT { return E_OUTOFMEMORY; };
  const LRESULT answer =
      ::SendMessageW(Item(IDC_CBGEWENSTERAR), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  IAccessible* object = nullptr;
  const HRESULT got =
      ::AccessibleObjectFromWindow(Item(IDC_CBGEWENSTERAR), static_cast<DWORD>(OBJID_CLIENT),
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  LresultFromObjectCall = nullptr;
  EXPECT_GE(answer, 0);
  EXPECT_EQ(got, S_OK);
  if (object != nullptr)
    object->Release();
}

TEST_P(AccessibilityTest, CopyButtonsShowTheirNameAsTooltip) {
  for (const TAccessibleRow& row : MainRows) {
    if (row.id != IDC_BNCOPYRARFILESIZE && row.id != IDC_BNCOPYPARBLOCKSIZE)
      continue;
    SCOPED_TRACE(row.control);
    const std::wstring name = English() ? row.english : row.dutch;
    Hover(row.id);
    EXPECT_EQ(TipShownWithin(5000, name), name);
  }
}

std::wstring ClipboardText() {
  std::wstring text = L"<cannot open>";
  if (::OpenClipboard(nullptr)) {
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    text = data != nullptr ? static_cast<const wchar_t*>(::GlobalLock(data)) : L"<empty>";
    if (data != nullptr)
      ::GlobalUnlock(data);
    ::CloseClipboard();
  }
  return text;
}

// A screen reader activates a copy button as a click does: the last result on the clipboard.
TEST_P(AccessibilityTest, ScreenReaderPressesTheCopyButtons) {
  PressKey(English() ? 'C' : 'B', {VK_MENU}); // Bereken: 15 MB with 3000 lines
  Loop(300);
  const struct {
    int id;
    const wchar_t* copied;
  } copies[] = {{IDC_BNCOPYRARFILESIZE, L"15744000"}, {IDC_BNCOPYPARBLOCKSIZE, L"384000"}};
  for (const auto& copy : copies) {
    SCOPED_TRACE("control " + std::to_string(copy.id));
    SetClipboardText(Handle(), "marker");
    const TRead read = ReadAccessible(Item(copy.id), true);
    EXPECT_EQ(read.DefaultAction, English() ? L"Press" : L"Indrukken");
    EXPECT_EQ(read.Activated, S_OK);
    Loop();
    EXPECT_EQ(ClipboardText(), copy.copied);
  }
}

INSTANTIATE_TEST_SUITE_P(Language, AccessibilityTest,
                         ::testing::Values(TLanguageCase{"Dutch", Dutch},
                                           TLanguageCase{"English", Language("en")}),
                         RowName());

std::wstring Ascii(const char* text) {
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

// The links are links with their address as value, and a screen reader opens one as a click does.
TEST(InfoDialogAccessibility, LinksAreLinksWithTheirAddress) {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  InitApplication(::GetModuleHandleW(nullptr));
  struct TLinkRow {
    const char* control;
    int id;
    LONG role;
    LONG wineRole;
    std::wstring name;
    std::wstring value;
    bool activate;
  };
  const TLinkRow rows[] = {
      {"UrlLabel2", IDC_URLLABEL2, ROLE_SYSTEM_LINK, 0, Ascii(KORVANTA_MAKER_EMAIL),
       L"mailto:" + Ascii(KORVANTA_MAKER_EMAIL), true},
      {"UrlLabel1", IDC_URLLABEL1, ROLE_SYSTEM_LINK, 0, Ascii(KORVANTA_MAKER_HOST),
       L"http://" + Ascii(KORVANTA_MAKER_HOST), true},
      {"OKButton", IDOK, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT, L"OK", L"", false},
  };
  std::vector<std::string> opened;
  const auto saved = UrlOpener;
  UrlOpener = [&opened](HWND, const std::string& address, const std::wstring&) {
    opened.push_back(address);
  };
  std::vector<TRead> reads;
  TModalWatcher watcher(L"KorvantaInfo", L"Info", VK_ESCAPE, [&](HWND dialog) {
    // The watcher's thread reads as a screen reader in another apartment would.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (const TLinkRow& row : rows)
      reads.push_back(ReadAccessible(::GetDlgItem(dialog, row.id), row.activate));
    ::CoUninitialize();
    ::Sleep(300); // until the dialog has opened what it was asked to
  });
  TFmInfo::ShowFormInfo(nullptr);
  UrlOpener = saved;
  ASSERT_EQ(watcher.Found().size(), 1u);
  ASSERT_EQ(reads.size(), std::size(rows));
  for (std::size_t i = 0; i < reads.size(); ++i) {
    SCOPED_TRACE(rows[i].control);
    EXPECT_EQ(RoleText(reads[i].Role), RoleText(ExpectedRole(rows[i].role, rows[i].wineRole)));
    EXPECT_EQ(reads[i].Name, rows[i].name);
    EXPECT_EQ(reads[i].Value, rows[i].value);
    if (rows[i].activate) {
      EXPECT_EQ(reads[i].DefaultAction, L"Openen");
      EXPECT_EQ(reads[i].Activated, S_OK);
    }
  }
  EXPECT_EQ(opened, (std::vector<std::string>{std::string("mailto:") + KORVANTA_MAKER_EMAIL,
                                              std::string("http://") + KORVANTA_MAKER_HOST}));
}

} // namespace
