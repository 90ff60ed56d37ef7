#pragma once
// A window made from a dialog template whose class is the window's own: the template names the
// class, the class's window procedure is this one, and the object comes with WM_INITDIALOG and
// lives in the window's user data. Each message then goes to the object's HandleMessage inside
// the handler boundary (Guarded.h); what it does not handle goes to the dialog manager. The
// main window and the Info dialog are made this way.
#include "ErrorBox.h"

#include <string>
#include <windows.h>

namespace korvanta {

// The program's own window messages, one per purpose, each sent to one kind of window.
// To the main window: a combo box has lost the focus (wParam: its id); posted, so that the
// check runs once the focus has settled and can tell where it went.
inline constexpr UINT WM_EXITCHECK = WM_APP + 1;
// To a link label: open the address, as a click does (a screen reader's "activate").
inline constexpr UINT WM_OPENURL = WM_APP + 2;

// Sets a window's text, or a control's caption, from UTF-8.
void SetText(HWND window, const std::string& text);

// Registers a class for the dialog windows of a template: the dialog manager's extra bytes,
// the arrow cursor and the dialog's background.
void RegisterDialogClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         HICON icon = nullptr, HICON smallIcon = nullptr);

// The dialog manager sends WM_INITDIALOG only to dialogs created with a dialog procedure; the
// window procedure of the template's class answers everything, so this one answers nothing.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM);

// Derived: LRESULT HandleMessage(UINT, WPARAM, LPARAM), which passes what it does not handle to
// DefDlgProcW. FHandle is the window from WM_INITDIALOG until WM_NCDESTROY.
template <class Derived> class TDialogWindow {
protected:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A template of this class made without an object stays a plain dialog.
    if (message == WM_INITDIALOG && lParam != 0) {
      reinterpret_cast<Derived*>(lParam)->FHandle = window;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    }
    auto* self = reinterpret_cast<Derived*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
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

  // A modeless window from the template; FHandle is set once this returns.
  void CreateFromTemplate(int templateId) {
    ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), nullptr,
                         NoDialogProc, reinterpret_cast<LPARAM>(static_cast<Derived*>(this)));
  }

  // A modal dialog over owner; returns when it has closed and is destroyed.
  void RunModal(int templateId, HWND owner) {
    ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                      NoDialogProc, reinterpret_cast<LPARAM>(static_cast<Derived*>(this)));
  }

  HWND Item(int id) const { return ::GetDlgItem(FHandle, id); }

  HWND FHandle = nullptr;
};

} // namespace korvanta
