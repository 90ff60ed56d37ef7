#pragma once
// Opening or making an entry of a folder by its name there, relative to the folder's handle, as
// openat does: Win32 opens only by whole paths, which MAX_PATH (and under Wine, Linux's
// PATH_MAX) may cut off; NT opens relative to a handle. Windows only.
#include <windows.h>

#include <string_view>

namespace korvanta {

// The entry name (or a path of names below the folder, joined by backslashes) with the access
// and NtCreateFile's disposition and options (synchronous, with backup intent, so that folders
// open); INVALID_HANDLE_VALUE, the system's error left as the last error, where it fails. Links
// are followed, as CreateFileW follows them.
HANDLE OpenIn(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG disposition,
              ULONG options);

} // namespace korvanta
