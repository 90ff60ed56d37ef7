// The desktop pieces the windows use, where their contract goes beyond one call: the shell is
// asked to open an address only from a thread in a single-threaded COM apartment, as shell
// handlers that use COM require.
#include "Desktop.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <thread>

using namespace korvanta;

namespace {

// The apartment of the calling thread as the shell would meet it: a multithreaded one cannot be
// entered from a single-threaded one.
const char* Apartment() {
  const HRESULT multi = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(multi)) {
    ::CoUninitialize();
    return multi == S_FALSE ? "multithreaded" : "none";
  }
  return multi == RPC_E_CHANGED_MODE ? "single-threaded" : "unknown";
}

TEST(Desktop, TheShellIsAskedFromASingleThreadedApartment) {
  const auto saved = UrlOpener;
  std::string apartment;
  UrlOpener = [&apartment](HWND, const std::string&, const std::wstring&) {
    apartment = Apartment();
  };
  // A thread of its own, which nothing else has put into COM.
  std::thread gui([] { OpenUrl(nullptr, "http://www.example.org/", std::wstring()); });
  gui.join();
  UrlOpener = saved;
  EXPECT_EQ(apartment, "single-threaded");
}

} // namespace
