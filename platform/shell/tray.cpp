/*
 * Keeps the notification-area icons of the bound machine in a TrayArea, stored as one text line
 * per icon in tray.txt in the machine's state folder. Load reads the file when the area is built,
 * and each Add, Modify, Delete and OnRestart rewrites it whole. Shell_NotifyIconA sends NIM_ADD,
 * NIM_MODIFY and NIM_DELETE to the area, where icons are keyed by their window and id, and
 * journals each call with its outcome. ClickTrayIcon and DoubleClickTrayIcon let a test post an
 * icon's callback message to its window, as the shell does for mouse actions.
 */
#include "platform/shell/tray.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/base/host_file.h"
#include "platform/base/journal.h"
#include "platform/base/last_error.h"
#include "platform/forms/user32.h"
#include "platform/forms/window_messages.h"
#include "platform/shell/shell32.h"

namespace platform::shell {
namespace {

// One icon per line: window, id, flags, callback message, icon, tip (the
// tip last, as it may hold anything but a line end; a line end in a tip is
// stored as a blank so the file always reads back).
std::string FormatIcon(const TrayIcon& icon) {
  // Window 16, id 1, flags 7, message 1025, icon 5 and tip "Hi" give the line "16 1 7 1025 5 Hi".
  std::ostringstream line;
  std::string tip = icon.tip;
  std::replace_if(
      tip.begin(), tip.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  line << icon.window << ' ' << icon.id << ' ' << icon.flags << ' ' << icon.callbackMessage << ' ' << icon.icon << ' '
       << tip;
  return line.str();
}

// The numbers of one line, each a plain decimal that fits 32 bits, then the
// tip after one blank (the tip may be empty or missing).
bool ParseIcon(std::string_view line, TrayIcon& icon) {
  // Must follow the order FormatIcon writes.
  std::uint32_t* fields[] = {&icon.window, &icon.id, &icon.flags, &icon.callbackMessage, &icon.icon};
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    // Exactly one blank separates the numbers; two blanks or a tab make the line invalid.
    if (i > 0 && (at == end || *at++ != ' ')) return false;
    // from_chars into an unsigned type rejects a sign and sets an error on overflow, so "-1" and
    // "4294967296" fail.
    auto [next, error] = std::from_chars(at, end, *fields[i]);
    if (error != std::errc() || next == at) return false;
    at = next;
  }
  // "16 1 7 1025 5" has an empty tip. After the single blank, everything, further blanks included,
  // is the tip.
  if (at != end && *at++ != ' ') return false;
  icon.tip.assign(at, end);
  return true;
}

std::string TipOf(const NOTIFYICONDATAA& data) {
  // szTip may fill its array without a terminating NUL; strnlen stops at the array's end.
  return std::string(data.szTip, strnlen(data.szTip, sizeof data.szTip));
}

void Take(TrayIcon& icon, const NOTIFYICONDATAA& data) {
  // Flag bits only accumulate, so a bit set by Add survives a Modify that omits it. A field whose
  // bit is absent keeps its earlier value.
  icon.flags |= data.uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
  if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
  if (data.uFlags & NIF_TIP) icon.tip = TipOf(data);
}

}  // namespace

// Loading at construction brings back the icons stored by an earlier session.
TrayArea::TrayArea(Machine& machine) : machine_(machine) { Load(); }

std::filesystem::path TrayArea::file() const { return machine_.stateFolder() / "tray.txt"; }

// A line that does not parse stops the machine from opening, so the file
// is never written over with what could be read of it.
void TrayArea::Load() {
  // With no file, the tray starts empty.
  std::optional<std::string> text = ReadHostFile(file());
  if (!text) return;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text->size();) {
    // A last line without '\n' makes find return npos, which min clamps to the text's end.
    std::size_t end = std::min(text->find('\n', start), text->size());
    std::string_view line(text->data() + start, end - start);
    start = end + 1;
    ++number;
    // Lines ending in CR LF read the same as lines ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos)
      throw MachineError(file().string() + " line " + std::to_string(number) + ": NUL byte in a name or value");
    TrayIcon icon;
    if (!ParseIcon(line, icon))
      throw MachineError(file().string() + " line " + std::to_string(number) +
                         ": expected the window, id, flags, callback message and icon as numbers, then the tip");
    icons_.push_back(icon);
  }
}

// Every change rewrites all icons, replacing the file as a whole.
void TrayArea::Save() const {
  std::string text;
  for (const auto& icon : icons_) text += FormatIcon(icon) + "\n";
  WriteHostFileAtomically(file(), text);
}

// Icons do not survive a machine restart; the emptied list is written out at once.
void TrayArea::OnRestart() {
  icons_.clear();
  Save();
}

// The pointer points into icons_, so a later Add or Delete can invalidate it.
TrayIcon* TrayArea::Find(HWND window, UINT id) {
  for (auto& icon : icons_)
    if (icon.window == window && icon.id == id) return &icon;
  return nullptr;
}

bool TrayArea::Add(const NOTIFYICONDATAA& data) {
  // A second icon with the same window and id is refused, and nothing is written.
  if (Find(data.hWnd, data.uID)) return false;
  TrayIcon icon;
  icon.window = data.hWnd;
  icon.id = data.uID;
  Take(icon, data);
  icons_.push_back(icon);
  Save();
  return true;
}

bool TrayArea::Modify(const NOTIFYICONDATAA& data) {
  TrayIcon* icon = Find(data.hWnd, data.uID);
  if (!icon) return false;
  Take(*icon, data);
  Save();
  return true;
}

bool TrayArea::Delete(HWND window, UINT id) {
  for (auto it = icons_.begin(); it != icons_.end(); ++it) {
    if (it->window != window || it->id != id) continue;
    icons_.erase(it);
    Save();
    return true;
  }
  return false;
}

std::vector<TrayIcon> TrayIcons() {
  Machine* machine = CurrentMachine();
  // Returns a copy, or an empty list when no machine is bound.
  return machine ? machine->area<TrayArea>().icons() : std::vector<TrayIcon>{};
}

bool ClickTrayIcon(HWND window, UINT id, UINT mouseMessage) {
  Machine* machine = CurrentMachine();
  if (!machine) return false;
  TrayIcon* icon = machine->area<TrayArea>().Find(window, id);
  // An unknown icon posts nothing and is not journaled.
  if (!icon) return false;
  UINT message = icon->callbackMessage;
  TheJournal().Record("TrayClick", {forms::HexText(window), std::to_string(id), forms::HexText(mouseMessage)});
  // Posted as the shell does: wParam is the icon id and lParam is the mouse message.
  PostMessageA(window, message, id, static_cast<LPARAM>(mouseMessage));
  return true;
}

bool DoubleClickTrayIcon(HWND window, UINT id) {
  // Follows the message order of a real double-click and stops at the first click that fails.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    if (!ClickTrayIcon(window, id, message)) return false;
  return true;
}

}  // namespace platform::shell

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
  platform::Machine* machine = platform::CurrentMachine();
  // A structure smaller than this NOTIFYICONDATAA is refused.
  if (!data || !machine || data->cbSize < sizeof(NOTIFYICONDATAA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& tray = machine->area<platform::shell::TrayArea>();
  bool done = false;
  switch (message) {
    case NIM_ADD: done = tray.Add(*data); break;
    case NIM_MODIFY: done = tray.Modify(*data); break;
    case NIM_DELETE: done = tray.Delete(data->hWnd, data->uID); break;
    // Any other message changes nothing and returns FALSE, but is still journaled.
    default: break;
  }
  platform::TheJournal().Record(
      "Shell_NotifyIcon", {std::to_string(message), platform::forms::HexText(data->hWnd), std::to_string(data->uID),
                           std::to_string(data->uFlags), platform::shell::TipOf(*data), done ? "TRUE" : "FALSE"});
  return done ? TRUE : FALSE;
}
