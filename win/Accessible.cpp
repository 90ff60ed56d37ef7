#include "Accessible.h"

#include "CaptionText.h"
#include "Desktop.h"
#include "ErrorBox.h"
#include "Subclass.h"
#include "Wide.h"

#include <commctrl.h>
#include <oleacc.h>

namespace korvanta {

namespace {

// Active Accessibility and COM are loaded when a screen reader first asks, not at start-up:
// most runs never need them.
struct TOleacc {
  decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
  decltype(&::LresultFromObject) LresultFromObject = nullptr;
  decltype(&::SysAllocString) SysAllocString = nullptr;
};

template <class Function> void Load(Function& function, const wchar_t* library, const char* name) {
  function = reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(::GetProcAddress(::LoadLibraryW(library), name)));
}

const TOleacc* Oleacc() {
  static const TOleacc oleacc = [] {
    TOleacc loaded;
    Load(loaded.CreateStdAccessibleObject, L"oleacc.dll", "CreateStdAccessibleObject");
    Load(loaded.LresultFromObject, L"oleacc.dll", "LresultFromObject");
    Load(loaded.SysAllocString, L"oleaut32.dll", "SysAllocString");
    return loaded;
  }();
  const bool complete =
      oleacc.CreateStdAccessibleObject && oleacc.LresultFromObject && oleacc.SysAllocString;
  return complete ? &oleacc : nullptr;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Windows' standard object of the control with the role, name and value of the info: each call
// about the control itself that the info answers is answered here, every other goes to the
// standard object. Every interface handed out is this object's own, so that a client that asks
// one of them for another gets this object again (COM's identity rule), never the standard one.
class TAccessible final : public IAccessible, public IEnumVARIANT, public IOleWindow {
public:
  TAccessible(const TOleacc& oleacc, IAccessible* standard, HWND control, TAccessibleInfo info)
      : FOleacc(oleacc), FStandard(standard), FControl(control), FInfo(std::move(info)) {}
  TAccessible(const TAccessible&) = delete;
  TAccessible& operator=(const TAccessible&) = delete;

  // IUnknown. The children are enumerated by the standard object's enumerator where it has one;
  // the service that tells a client it is Windows' own proxy is not handed out, lest the client
  // read the control without us.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr)
      return E_POINTER;
    *object = nullptr;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
      *object = static_cast<IAccessible*>(this);
    else if (iid == __uuidof(IOleWindow))
      *object = static_cast<IOleWindow*>(this);
    else if (iid == __uuidof(IEnumVARIANT) && StandardChildren() != nullptr)
      *object = static_cast<IEnumVARIANT*>(this);
    if (*object == nullptr)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(::InterlockedIncrement(&FReferences));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&FReferences);
    if (left == 0) {
      if (FStandardChildren != nullptr)
        FStandardChildren->Release();
      FStandard->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return FStandard->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return FStandard->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return FStandard->GetIDsOfNames(iid, names, count, locale, ids);
  }
  // A client that reads late-bound gets what the early-bound calls give: the properties this
  // object answers for the control itself are answered here, the rest by the standard object.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    const bool get = (flags & DISPATCH_PROPERTYGET) != 0;
    const bool own =
        parameters != nullptr && parameters->cNamedArgs == 0 && parameters->cArgs <= 1 &&
        (parameters->cArgs == 0 || IsSelfArgument(parameters->rgvarg[0])) &&
        ((get && (id == DISPID_ACC_NAME || id == DISPID_ACC_ROLE || id == DISPID_ACC_VALUE ||
                  id == DISPID_ACC_DEFAULTACTION || id == DISPID_ACC_DESCRIPTION)) ||
         ((flags & DISPATCH_METHOD) != 0 && id == DISPID_ACC_DODEFAULTACTION));
    if (!own)
      return FStandard->Invoke(id, iid, locale, flags, parameters, result, exception,
                               argumentError);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    if (id == DISPID_ACC_DODEFAULTACTION)
      return accDoDefaultAction(self);
    if (result == nullptr)
      return E_POINTER;
    if (id == DISPID_ACC_ROLE)
      return get_accRole(self, result);
    BSTR text = nullptr;
    const HRESULT answer = id == DISPID_ACC_NAME          ? get_accName(self, &text)
                           : id == DISPID_ACC_VALUE       ? get_accValue(self, &text)
                           : id == DISPID_ACC_DESCRIPTION ? get_accDescription(self, &text)
                                                          : get_accDefaultAction(self, &text);
    if (answer == S_OK) {
      result->vt = VT_BSTR;
      result->bstrVal = text;
    }
    return answer;
  }

  // IAccessible: what the info says.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child) || FInfo.Name.empty())
      return FStandard->get_accName(child, name);
    return String(FInfo.Name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || FInfo.Role == 0)
      return FStandard->get_accRole(child, role);
    if (role == nullptr)
      return E_POINTER;
    role->vt = VT_I4;
    role->lVal = FInfo.Role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child))
      return FStandard->get_accValue(child, value);
    if (!FInfo.Value.empty())
      return String(FInfo.Value, value);
    const HRESULT standard = FStandard->get_accValue(child, value);
    if (standard == S_OK)
      return standard;
    // Wine's standard object of a combo box has no value; Windows' gives its text.
    const std::wstring text = WindowText(FControl);
    return text.empty() ? standard : String(text, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child) || !FInfo.DoDefaultAction)
      return FStandard->get_accDefaultAction(child, action);
    return String(FInfo.DefaultAction, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child) || !FInfo.DoDefaultAction)
      return FStandard->accDoDefaultAction(child);
    if (!::IsWindow(FControl))
      return E_FAIL;
    Guarded(FInfo.DoDefaultAction);
    return S_OK;
  }

  // IAccessible: the standard object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return FStandard->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return FStandard->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return FStandard->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child) || !FInfo.Description)
      return FStandard->get_accDescription(child, description);
    const std::wstring text = FInfo.Description();
    if (text.empty()) {
      if (description != nullptr)
        *description = nullptr;
      return description != nullptr ? S_FALSE : E_POINTER;
    }
    return String(text, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return FStandard->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return FStandard->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return FStandard->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return FStandard->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return FStandard->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return FStandard->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return FStandard->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return FStandard->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return FStandard->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return FStandard->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return FStandard->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return FStandard->put_accValue(child, value);
  }

  // IEnumVARIANT: the standard object's children.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* children, ULONG* fetched) override {
    return StandardChildren()->Next(count, children, fetched);
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return StandardChildren()->Skip(count); }
  HRESULT STDMETHODCALLTYPE Reset() override { return StandardChildren()->Reset(); }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
    return StandardChildren()->Clone(copy);
  }

  // IOleWindow: the control.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr)
      return E_POINTER;
    *window = FControl;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
  ~TAccessible() = default;

  // The standard object's enumerator of the children, asked for once; nullptr without one.
  IEnumVARIANT* StandardChildren() {
    if (FStandardChildren == nullptr &&
        FAILED(FStandard->QueryInterface(__uuidof(IEnumVARIANT),
                                         reinterpret_cast<void**>(&FStandardChildren))))
      FStandardChildren = nullptr;
    return FStandardChildren;
  }

  // The optional child argument of a late-bound call: the control itself, or left out.
  static bool IsSelfArgument(const VARIANT& child) {
    return IsSelf(child) || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND);
  }

  HRESULT String(const std::wstring& text, BSTR* out) const {
    if (out == nullptr)
      return E_POINTER;
    *out = FOleacc.SysAllocString(text.c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  const TOleacc& FOleacc;
  IAccessible* FStandard;
  IEnumVARIANT* FStandardChildren = nullptr;
  HWND FControl;
  TAccessibleInfo FInfo; // a copy: a client may hold the object after the control has gone
  LONG FReferences = 1;
};

// The object handed to a client through COM, which needs the windows' thread (the program's one
// GUI thread) in an apartment; the thread stays in it for the rest of its life.
LRESULT ClientObject(HWND control, WPARAM wParam, const TAccessibleInfo& info) {
  const TOleacc* oleacc = Oleacc();
  if (oleacc == nullptr)
    return 0;
  EnterComApartment();
  IAccessible* standard = nullptr;
  if (FAILED(oleacc->CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&standard))) ||
      standard == nullptr)
    return 0;
  auto* object = new TAccessible(*oleacc, standard, control, info);
  const LRESULT result =
      (LresultFromObjectCall != nullptr ? LresultFromObjectCall : oleacc->LresultFromObject)(
          __uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
  object->Release();
  // A failure comes back as a COM error code: the control's own answer is given instead.
  return result > 0 ? result : 0;
}

LRESULT AccessibleProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
  auto* info = static_cast<TAccessibleInfo*>(data);
  if (message == WM_NCDESTROY) {
    delete info;
  } else if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    LRESULT result = 0;
    Guarded([&] { result = ClientObject(control, wParam, *info); });
    if (result != 0)
      return result;
  }
  return CallNextProc(control, message, wParam, lParam);
}

} // namespace

decltype(&::LresultFromObject) LresultFromObjectCall = nullptr;

TAccessibleInfo* SetAccessibleInfo(HWND control, TAccessibleInfo info) {
  auto* attached = new TAccessibleInfo(std::move(info));
  if (Subclass(control, AccessibleProc, attached))
    return attached;
  delete attached;
  return nullptr;
}

std::wstring LabelName(HWND label) { return Wide(CaptionAsDrawn(Utf8(WindowText(label)))); }

void NameComboBoxEdit(HWND combo, const std::wstring& name,
                      std::function<std::wstring()> description) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (::GetComboBoxInfo(combo, &info) && info.hwndItem != nullptr &&
      info.hwndItem != info.hwndCombo)
    SetAccessibleInfo(info.hwndItem, {ROLE_SYSTEM_TEXT, name, {}, {}, {}, std::move(description)});
}

} // namespace korvanta
