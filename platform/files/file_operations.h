#pragma once
// The file operations every front end shares (kernel32 calls, whole-file
// helpers, restart, runtime statements). Each returns 0 or the Win32 error
// and changes nothing when it fails.
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace platform::files {

// What a host call that writes (data, a new entry, a new size, a flush)
// failed with, as Windows says it: a full host file system is a full disk
// (112) whatever capacity the drive table gives, a read-only one a
// write-protected disk (19); anything else 5.
DWORD HostWriteError(int error);

// 32 system-locked, 19 read-only drive, 5 no rights or read-only file,
// 32 held by another process, in use or open here without the share.
DWORD CheckFileWritable(FileSystem& fs, const Resolved& r);
// 5 no rights, 32 system-locked or held deny-all.
DWORD CheckFileReadable(FileSystem& fs, const Resolved& r);

// What stands in the way of deleting an existing file: 32 system-locked,
// held by another process or open here without FILE_SHARE_DELETE; 19
// read-only drive; 5 no rights, read-only or a running image.
DWORD CheckFileDeletable(FileSystem& fs, const Resolved& r);
DWORD DeleteFileAt(FileSystem& fs, std::string_view path);
// DeleteFileAt on an entry already resolved: removed relative to its held
// folder (3 when the folder is no longer where it was found).
DWORD DeleteResolved(FileSystem& fs, const Resolved& r);
// Opens the resolved entry relative to its held folder, never through a
// link (3 when the folder moved; a host refusal as HostWriteError gives it
// when the open creates or writes, else 5); no checks.
DWORD OpenResolved(FileSystem& fs, const Resolved& r, int flags, UniqueFd& fd);
DWORD CreateDirectoryAt(FileSystem& fs, std::string_view path);
DWORD RemoveDirectoryAt(FileSystem& fs, std::string_view path);
DWORD SetAttributesAt(FileSystem& fs, std::string_view path, DWORD attributes);
DWORD SetAttributesOf(FileSystem& fs, const Resolved& r, DWORD attributes);
// What CreateFileA checks before it opens an existing or new entry.
DWORD CheckOpen(FileSystem& fs, const Resolved& r, DWORD access, DWORD share, DWORD disposition);
// The short (8.3) form of a resolved path, as GetShortPathNameA gives it.
DWORD ShortFormOf(FileSystem& fs, const Resolved& r, std::string& out);
// Rename or move a file or folder (folders within one drive).
DWORD MoveEntry(FileSystem& fs, std::string_view source, std::string_view destination, bool replaceExisting);
DWORD CopyFileAt(FileSystem& fs, std::string_view source, std::string_view destination, bool failIfExists);

DWORD ReadContent(FileSystem& fs, std::string_view path, std::string& bytes);
// Replaces the whole content atomically (the old content stays on failure).
DWORD WriteContent(FileSystem& fs, std::string_view path, std::string_view bytes);

// Removes the file of a handle opened to be deleted on close, once its last
// handle closed: whatever the drive's state now (the right to delete it was
// checked at the open), and only while the name still leads to that file.
void DeleteClosedFile(FileSystem& fs, const DeleteOnClose& file);

// Sets a host file's modification time to the machine clock's now.
void StampWriteTime(FileSystem& fs, int fd);

}  // namespace platform::files
