/*
 * Builds the RuntimeError exception and two lookups behind it. One is a number-to-text table used
 * when an error is raised without its own description. The other turns failed Win32 file calls
 * into runtime error numbers. Both tables are searched linearly and the first match wins. A number
 * missing from a table falls back to an empty text, or to Path/File access error (75).
 */
#include "platform/base/runtime_error.h"

#include <utility>

namespace platform {

// The number is stored as given; nothing checks that it has a standard text.
RuntimeError::RuntimeError(std::int32_t number, std::string source, std::string description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {}

namespace {
struct ErrorText {
  std::int32_t number;
  const char* text;
};

// Numbers not listed here, such as kBadRecordLength, kIndexOutOfBounds or kWrongNumberOfArguments,
// get "" from StandardErrorText, so RaiseRuntimeError with only a number then throws with an empty
// description and what() returns "".
constexpr ErrorText kErrorTexts[] = {
    {kInvalidProcedureCall, "Invalid procedure call or argument"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kSubscriptOutOfRange, "Subscript out of range"},
    {kDivisionByZero, "Division by zero"},
    {kTypeMismatch, "Type mismatch"},
    {kOutOfStackSpace, "Out of stack space"},
    {kBadFileNameOrNumber, "Bad file name or number"},
    {kFileNotFound, "File not found"},
    {kBadFileMode, "Bad file mode"},
    {kFileAlreadyOpen, "File already open"},
    {kDeviceIoError, "Device I/O error"},
    {kFileAlreadyExists, "File already exists"},
    {kDiskFull, "Disk full"},
    {kInputPastEndOfFile, "Input past end of file"},
    {kTooManyFiles, "Too many files"},
    {kDeviceUnavailable, "Device unavailable"},
    {kPermissionDenied, "Permission denied"},
    {kDiskNotReady, "Disk not ready"},
    {kPathFileAccessError, "Path/File access error"},
    {kPathNotFound, "Path not found"},
    {kObjectVariableNotSet, "Object variable or With block variable not set"},
    {kControlArrayElementDoesNotExist, "Control array element 'n' doesn't exist"},
    {kObjectNotAnArray, "Object not an array"},
    {kInvalidPropertyValue, "Invalid property value"},
    {kPropertyIsReadOnly, "'Text' property is read-only"},
    {kCantCreateObject, "ActiveX component can't create object"},
    {kObjectDoesNotSupportMember, "Object doesn't support this property or method"},
    {kDllFunctionNotFound, "Specified DLL function not found"},
    {kCantOpenClipboard, "Can't open Clipboard"},
    {kFileNameBufferTooSmall, "The FileName buffer is too small to store the selected file name(s)."},
    {kCancelWasSelected, "Cancel was selected."},
    {kKeyNotUnique, "Key is not unique in collection"},
    {kInvalidKey, "Invalid key"},
};

struct Win32ToRuntime {
  DWORD win32;
  std::int32_t runtime;
};

// Several host codes share one runtime number: write protect, sharing and lock violations all
// become 70, and an over-long name becomes Path not found (76) like a missing folder.
constexpr Win32ToRuntime kWin32ToRuntime[] = {
    {ERROR_FILE_NOT_FOUND, kFileNotFound},        {ERROR_PATH_NOT_FOUND, kPathNotFound},
    {ERROR_ACCESS_DENIED, kPathFileAccessError},  {ERROR_INVALID_DRIVE, kDeviceUnavailable},
    {ERROR_WRITE_PROTECT, kPermissionDenied},     {ERROR_NOT_READY, kDiskNotReady},
    {ERROR_SHARING_VIOLATION, kPermissionDenied}, {ERROR_LOCK_VIOLATION, kPermissionDenied},
    {ERROR_FILE_EXISTS, kFileAlreadyExists},      {ERROR_DISK_FULL, kDiskFull},
    {ERROR_INVALID_NAME, kBadFileNameOrNumber},   {ERROR_FILENAME_EXCED_RANGE, kPathNotFound},
};
}  // namespace

std::string StandardErrorText(std::int32_t number) {
  for (const auto& entry : kErrorTexts)
    if (entry.number == number) return entry.text;
  return {};
}

void RaiseRuntimeError(std::int32_t number) {
  // Both overloads always carry kDefaultErrorSource; neither lets the caller name another source.
  throw RuntimeError(number, kDefaultErrorSource, StandardErrorText(number));
}

void RaiseRuntimeError(std::int32_t number, const std::string& description) {
  throw RuntimeError(number, kDefaultErrorSource, description);
}

std::int32_t RuntimeErrorForWin32(DWORD win32Code) {
  for (const auto& entry : kWin32ToRuntime)
    if (entry.win32 == win32Code) return entry.runtime;
  // Any code not in the table, 0 included, gives Path/File access error.
  return kPathFileAccessError;
}

}  // namespace platform
