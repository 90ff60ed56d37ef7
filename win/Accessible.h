#pragma once
// What a screen reader is told about a control (Microsoft Active Accessibility), where Windows'
// own rules say too little. Windows names a push button by its caption and an edit by the static
// label right before it in the tab order; a combo box, an up-down, an icon that acts as a button
// and a link label need their role and name from the program. The control then answers
// WM_GETOBJECT with Windows' standard object for it, whose role and name (and, for a link, value
// and default action) are these; everything else (state, place, children) stays Windows' own.
#include "Texts.h"

#include <functional>
#include <optional>
#include <oleacc.h>
#include <string>
#include <windows.h>

namespace korvanta {

struct TAccessibleInfo {
  LONG Role;         // ROLE_SYSTEM_... of oleacc.h; 0: the standard object's
  std::wstring Name; // empty: the standard object's
  // The value, when the control's own is not it (a link's address); otherwise empty, and the
  // value is the standard object's or, where that has none, the control's text.
  std::wstring Value;
  // What a screen reader's "activate" does, a click's work, and its name; the standard
  // object's when there is none. It must not wait for the user: a client waits for it.
  std::wstring DefaultAction;
  std::function<void()> DoDefaultAction;
  // The description as it is when asked (why a box is red); none: the standard object's.
  std::function<std::wstring()> Description;
};

// Attaches the info to the control for as long as it lives; what it attached, for a name that
// changes later (the next screen reader's question reads it), or nullptr where the control
// cannot take it.
TAccessibleInfo* SetAccessibleInfo(HWND control, TAccessibleInfo info);

// What hands the object to a screen reader; nullptr: oleacc's LresultFromObject. Tests put a
// failing one in its place.
extern decltype(&::LresultFromObject) LresultFromObjectCall;

// A control that a window names for a screen reader: its id and role, and the label that names
// it or, where it has none, a text of the catalogue.
struct TNamedControl {
  int Id;
  LONG Role;                   // ROLE_SYSTEM_...
  int LabelId;                 // 0: named by the text
  std::optional<TTextId> Text; // none: named by the label
};

// The text box inside an editable combo box is what has the focus while the box has it, and so
// what a screen reader announces: it is read by the box's name.
void NameComboBoxEdit(HWND combo, const std::wstring& name,
                      std::function<std::wstring()> description = {});

// The name a label gives the control after it: its text without the "&" of its mnemonic.
std::wstring LabelName(HWND label);

} // namespace korvanta
