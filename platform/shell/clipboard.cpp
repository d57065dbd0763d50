/*
 * Keeps one clipboard of text per machine, saved to a host file, and serves it both to the Win32
 * OpenClipboard, EmptyClipboard and CloseClipboard calls and to the runtime's Clipboard object.
 * HoldClipboard marks the area as held; a held clipboard makes OpenClipboard fail with access
 * denied and makes the runtime members raise kCantOpenClipboard. EmptyClipboard and CloseClipboard
 * need a successful OpenClipboard first and otherwise set last error 1418; the runtime members
 * check only the held flag, not the open state.
 */
#include "platform/shell/clipboard.h"

#include "platform/base/host_file.h"
#include "platform/base/last_error.h"
#include "platform/base/runtime_error.h"

namespace platform::shell {
namespace {

constexpr DWORD kClipboardNotOpen = 1418;

ClipboardArea* Current() {
  Machine* machine = CurrentMachine();
  // Null when no machine is current; every caller treats that the same way as a held clipboard.
  return machine ? &machine->area<ClipboardArea>() : nullptr;
}

// The runtime members need the clipboard free (else 521).
ClipboardArea& Usable() {
  ClipboardArea* clipboard = Current();
  if (!clipboard || clipboard->held()) RaiseRuntimeError(kCantOpenClipboard);
  return *clipboard;
}

}  // namespace

ClipboardArea::ClipboardArea(Machine& machine) : machine_(machine) {
  // Text that cannot be read from the host file starts out empty.
  text_ = ReadHostFile(file()).value_or(std::string());
}

void ClipboardArea::SetText(std::string text) {
  text_ = std::move(text);
  // Each change is written through to the host file, so an area constructed later for the same
  // file reads the same text.
  WriteHostFileAtomically(file(), text_);
}

void HoldClipboard(bool held) {
  if (ClipboardArea* clipboard = Current()) clipboard->Hold(held);
}

}  // namespace platform::shell

BOOL OpenClipboard(HWND owner) {
  auto* clipboard = platform::shell::Current();
  if (!clipboard || clipboard->held()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  clipboard->SetOpen(true);
  return TRUE;
}

BOOL EmptyClipboard() {
  auto* clipboard = platform::shell::Current();
  if (!clipboard || !clipboard->open()) {
    SetLastError(platform::shell::kClipboardNotOpen);
    return FALSE;
  }
  // This clears both the text in memory and the host file.
  clipboard->SetText("");
  return TRUE;
}

BOOL CloseClipboard() {
  auto* clipboard = platform::shell::Current();
  if (!clipboard || !clipboard->open()) {
    SetLastError(platform::shell::kClipboardNotOpen);
    return FALSE;
  }
  clipboard->SetOpen(false);
  return TRUE;
}

namespace platform::forms {

ClipboardObject Clipboard;

void ClipboardObject::Clear() { shell::Usable().SetText(""); }
void ClipboardObject::SetText(const std::string& text) { shell::Usable().SetText(text); }
// Reading also needs a clipboard that is not held.
std::string ClipboardObject::GetText() const { return shell::Usable().text(); }

}  // namespace platform::forms
