/*
 * Passes the folder's handle to NtCreateFile as the root that the name is resolved against, and
 * turns a failing NTSTATUS into a Win32 last error.
 */
#include "OpenIn.h"

#include <winternl.h>

namespace korvanta {

HANDLE OpenIn(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG disposition,
              ULONG options) {
  UNICODE_STRING unicode;
  unicode.Buffer = const_cast<wchar_t*>(name.data());
  // Counted in bytes, so the name needs no terminating NUL: "abc" gives 6.
  unicode.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  unicode.MaximumLength = unicode.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &unicode, 0, folder, nullptr);
  IO_STATUS_BLOCK status;
  HANDLE handle = INVALID_HANDLE_VALUE;
  // FILE_SYNCHRONOUS_IO_NONALERT requires SYNCHRONIZE in the access, so it is added whatever the
  // caller asks for.
  const NTSTATUS result = ::NtCreateFile(
      &handle, access | SYNCHRONIZE, &attributes, &status, nullptr, 0,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, disposition,
      options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT, nullptr, 0);
  if (!NT_SUCCESS(result)) {
    ::SetLastError(::RtlNtStatusToDosError(result));
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

} // namespace korvanta
