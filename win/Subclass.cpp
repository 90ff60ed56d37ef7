#include "Subclass.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace korvanta {

namespace {

struct TProc {
  TSubclassProc Proc;
  void* Data;
};

struct TSubclassed {
  WNDPROC Original = nullptr;
  std::vector<TProc> Procs; // the first is called first
  std::size_t Next = 0;     // while a procedure runs: the one after it
};

// The windows of the program's one GUI thread; an element stays where it is while others come
// and go, so a reference to it outlives the calls it makes.
std::unordered_map<HWND, TSubclassed>& Subclassed() {
  static std::unordered_map<HWND, TSubclassed> windows;
  return windows;
}

LRESULT CallFrom(HWND window, TSubclassed& subclassed, std::size_t index, UINT message,
                 WPARAM wParam, LPARAM lParam) {
  if (index >= subclassed.Procs.size())
    return ::CallWindowProcW(subclassed.Original, window, message, wParam, lParam);
  const TProc proc = subclassed.Procs[index];
  const std::size_t outer = subclassed.Next;
  subclassed.Next = index + 1;
  const LRESULT result = proc.Proc(window, message, wParam, lParam, proc.Data);
  subclassed.Next = outer;
  return result;
}

LRESULT CALLBACK SubclassedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Subclassed().find(window);
  if (found == Subclassed().end())
    return ::DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = CallFrom(window, found->second, 0, message, wParam, lParam);
  if (message == WM_NCDESTROY)
    Subclassed().erase(window);
  return result;
}

} // namespace

bool Subclass(HWND window, TSubclassProc proc, void* data) {
  auto [found, made] = Subclassed().try_emplace(window);
  if (made) {
    const auto original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassedProc)));
    if (original == nullptr) {
      Subclassed().erase(found);
      return false;
    }
    found->second.Original = original;
  }
  auto& procs = found->second.Procs;
  procs.insert(procs.begin(), TProc{proc, data});
  // A procedure put in front while others run: they go on with the ones after them.
  if (found->second.Next != 0)
    ++found->second.Next;
  return true;
}

LRESULT CallNextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Subclassed().find(window);
  if (found == Subclassed().end())
    return ::DefWindowProcW(window, message, wParam, lParam);
  return CallFrom(window, found->second, found->second.Next, message, wParam, lParam);
}

} // namespace korvanta
