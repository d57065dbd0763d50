#pragma once
// The numbers of the runtime errors the program raises and compares, with
// the names Visual Basic gives them. The numbers are what Err.Number shows
// and what stored logs and callers compare with: they never change.
#include <cstdint>

namespace platform {

inline constexpr std::int32_t kInvalidProcedureCall = 5;  // "Invalid procedure call or argument"
inline constexpr std::int32_t kOverflow = 6;
inline constexpr std::int32_t kOutOfMemory = 7;
inline constexpr std::int32_t kSubscriptOutOfRange = 9;
inline constexpr std::int32_t kDivisionByZero = 11;
inline constexpr std::int32_t kTypeMismatch = 13;
inline constexpr std::int32_t kOutOfStackSpace = 28;
inline constexpr std::int32_t kBadFileNameOrNumber = 52;
inline constexpr std::int32_t kFileNotFound = 53;
inline constexpr std::int32_t kBadFileMode = 54;
inline constexpr std::int32_t kFileAlreadyOpen = 55;
inline constexpr std::int32_t kDeviceIoError = 57;
inline constexpr std::int32_t kFileAlreadyExists = 58;
inline constexpr std::int32_t kBadRecordLength = 59;
inline constexpr std::int32_t kDiskFull = 61;
inline constexpr std::int32_t kInputPastEndOfFile = 62;
inline constexpr std::int32_t kBadRecordNumber = 63;
inline constexpr std::int32_t kTooManyFiles = 67;
inline constexpr std::int32_t kDeviceUnavailable = 68;
inline constexpr std::int32_t kPermissionDenied = 70;
inline constexpr std::int32_t kDiskNotReady = 71;
inline constexpr std::int32_t kPathFileAccessError = 75;
inline constexpr std::int32_t kPathNotFound = 76;
inline constexpr std::int32_t kObjectVariableNotSet = 91;  // "Object variable or With block variable not set"
inline constexpr std::int32_t kControlArrayElementDoesNotExist = 340;
inline constexpr std::int32_t kObjectNotAnArray = 343;
inline constexpr std::int32_t kObjectAlreadyLoaded = 360;
inline constexpr std::int32_t kInvalidPropertyValue = 380;
inline constexpr std::int32_t kPropertyIsReadOnly = 383;
inline constexpr std::int32_t kCantCreateObject = 429;            // "ActiveX component can't create object"
inline constexpr std::int32_t kObjectDoesNotSupportMember = 438;  // "... this property or method"
inline constexpr std::int32_t kWrongNumberOfArguments = 450;
inline constexpr std::int32_t kDllFunctionNotFound = 453;
inline constexpr std::int32_t kCantOpenClipboard = 521;
inline constexpr std::int32_t kFileNameBufferTooSmall = 20476;  // a common dialog's MaxFileSize passed
inline constexpr std::int32_t kCancelWasSelected = 32755;       // a common dialog's CancelError
inline constexpr std::int32_t kIndexOutOfBounds = 35600;
inline constexpr std::int32_t kElementNotFound = 35601;
inline constexpr std::int32_t kKeyNotUnique = 35602;
inline constexpr std::int32_t kInvalidKey = 35603;

}  // namespace platform
