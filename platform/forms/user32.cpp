/*
 * Implements the user32 window, message, menu and cursor calls the program uses against the
 * runtime's window table. LiveWindow validates handles, and an unknown one sets
 * ERROR_INVALID_HANDLE. SendMessageA calls the procedure id stored with the window, which
 * SetWindowLongA can replace. PostMessageA defers the send to a queued loop event. Menus are the
 * forms' Menu controls, addressed through encoded handles, and TrackPopupMenu lets the answer
 * provider pick an item and raises its Click.
 */
#include "platform/forms/user32.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/base/journal.h"
#include "platform/base/last_error.h"
#include "platform/forms/answers.h"
#include "platform/forms/controls/menu.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime_state.h"
#include "platform/forms/window_messages.h"
#include "platform/forms/window_table.h"
#include "platform/machine/machine.h"

using platform::forms::HexText;
using platform::forms::WindowRecord;
using platform::forms::Windows;

namespace {

// The cursor position is process-wide and starts at 0,0. Only SetCursorPosition changes it, and
// GetCursorPos reads it.
POINT& Cursor() {
  static POINT cursor{0, 0};
  return cursor;
}

// Callers return 0 or FALSE when this gives null; the last error is already set.
WindowRecord* LiveWindow(HWND window) {
  WindowRecord* record = Windows().Find(window);
  if (!record) SetLastError(ERROR_INVALID_HANDLE);
  return record;
}

// Menu handles: a form's bar is its window handle + 1 (window handles are
// multiples of 4); a sub-menu is its menu control's serial * 4 + 2.
constexpr HMENU kBarTag = 1, kSubMenuTag = 2;

// For example, a menu control with serial 5 gets the handle 5 * 4 + 2 = 22.
HMENU SubMenuHandle(const platform::forms::Menu& menu) { return static_cast<HMENU>(menu.serial() * 4 + kSubMenuTag); }

// The visible items of a bar or sub-menu, in design order.
std::vector<platform::forms::Menu*> MenuItems(HMENU menu) {
  using namespace platform::forms;
  std::vector<Menu*> items;
  Form* form = nullptr;
  Control* parent = nullptr;
  // The low two bits pick the kind of handle. Bar 9 finds the loaded form whose window is 8, and
  // its parent stays null, so only top-level menus match. Sub-menu 22 looks up control 22 / 4 = 5.
  // Tags 0 and 3 leave form null and give no items.
  if ((menu & 3) == kBarTag) {
    for (Form* loaded : LoadedForms())
      if (loaded->hWnd() == menu - kBarTag) form = loaded;
  } else if ((menu & 3) == kSubMenuTag) {
    parent = LiveControl(menu / 4);
    if (parent && parent->IsKind(ControlKind::Menu))
      form = &parent->Parent();
    else
      return items;
  }
  if (!form) return items;
  for (Control* control : form->Controls())
    if (control->IsKind(ControlKind::Menu) && control->Container() == parent && control->Visible())
      items.push_back(static_cast<Menu*>(control));
  return items;
}

}  // namespace

// Searches only top-level windows, in the table's order. A null filter matches any window; the
// class ignores case, while the text must match exactly.
HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  for (HWND window : Windows().Children(0)) {
    WindowRecord* record = Windows().Find(window);
    if (className && !platform::EqualsNoCase(record->target->WindowClass(), className)) continue;
    if (windowName && record->target->WindowText() != windowName) continue;
    return window;
  }
  return 0;
}

HWND GetWindow(HWND window, UINT command) {
  WindowRecord* record = LiveWindow(window);
  if (!record) return 0;
  // GW_CHILD and GW_OWNER are answered without looking at siblings. Every other command walks the
  // list of children of the window's parent.
  if (command == GW_CHILD) return record->children.empty() ? 0 : record->children.front();
  if (command == GW_OWNER) return 0;
  const std::vector<HWND>& siblings = Windows().Children(record->parent);
  auto at = std::find(siblings.begin(), siblings.end(), window);
  switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at + 1 < siblings.end() ? *(at + 1) : 0;
    case GW_HWNDPREV: return at != siblings.begin() ? *(at - 1) : 0;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}

int GetClassNameA(HWND window, LPSTR buffer, int bufferSize) {
  WindowRecord* record = LiveWindow(window);
  if (!record) return 0;
  if (!buffer || bufferSize <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name = record->target->WindowClass();
  // The name is cut to bufferSize - 1 bytes and always terminated. For example, "Form" into 3
  // bytes gives "Fo" and returns 2.
  std::size_t copied = std::min(name.size(), static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(buffer, name.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}

HWND GetParent(HWND window) {
  WindowRecord* record = LiveWindow(window);
  return record ? record->parent : 0;
}

BOOL IsWindow(HWND window) { return Windows().Find(window) ? TRUE : FALSE; }

HWND SetParent(HWND child, HWND parent) {
  // A parent of 0 is allowed and makes the child top-level. Each successful call is journaled
  // along with the previous parent.
  if (!LiveWindow(child) || (parent != 0 && !LiveWindow(parent))) return 0;
  HWND old = Windows().Reparent(child, parent);
  platform::TheJournal().Record("SetParent", {HexText(child), HexText(parent), HexText(old)});
  return old;
}

LONG SetWindowLongA(HWND window, int index, LONG newLong) {
  WindowRecord* record = LiveWindow(window);
  if (!record) return 0;
  // Only GWL_WNDPROC is supported. Clearing the last error on success lets a caller tell a
  // previous value of 0 apart from a failure.
  if (index != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  LONG previous = record->procedure;
  record->procedure = newLong;
  SetLastError(ERROR_SUCCESS);
  return previous;
}

LONG GetWindowLongA(HWND window, int index) {
  WindowRecord* record = LiveWindow(window);
  if (!record) return 0;
  if (index != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return record->procedure;
}

LRESULT CallWindowProcA(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure gives 0.
  return previous ? previous(window, message, wParam, lParam) : 0;
}

LRESULT CallWindowProcA(LONG previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The id comes from AddressOf, and ProcedureFromId turns it back into a procedure.
  return CallWindowProcA(platform::forms::ProcedureFromId(previous), window, message, wParam, lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = LiveWindow(window);
  if (!record) return 0;
  // Runs synchronously through the window's current procedure, so a procedure installed by
  // SetWindowLongA sees the message first.
  return CallWindowProcA(record->procedure, window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The handle is checked now and again when the event runs, because the window may be destroyed
  // in between. The arguments are captured by value.
  if (!LiveWindow(window)) return FALSE;
  platform::forms::QueueEvent([=] {
    if (IsWindow(window)) SendMessageA(window, message, wParam, lParam);
  });
  return TRUE;
}

BOOL ReleaseCapture() {
  // Only journaled; no capture is tracked.
  platform::TheJournal().Record("ReleaseCapture");
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *point = Cursor();
  return TRUE;
}

HMENU GetMenu(HWND window) {
  if (!LiveWindow(window)) return 0;
  // The bar handle is returned only when the form has at least one visible top-level menu.
  HMENU bar = window + kBarTag;
  return MenuItems(bar).empty() ? 0 : bar;
}

HMENU GetSubMenu(HMENU menu, int position) {
  auto items = MenuItems(menu);
  // position counts visible items only. A sub-menu handle is returned only when that item has
  // visible children.
  if (position < 0 || position >= static_cast<int>(items.size())) return 0;
  HMENU sub = SubMenuHandle(*items[position]);
  return MenuItems(sub).empty() ? 0 : sub;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND window, const void* rect) {
  using namespace platform::forms;
  auto items = MenuItems(menu);
  if (items.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  AskRequest request;
  request.kind = AskKind::PopupMenu;
  request.allowNone = true;
  std::vector<Menu*> choosable;
  // Separators and disabled items are left out, so the choices and choosable stay index-aligned.
  for (Menu* item : items)
    if (!item->IsSeparator() && item->Enabled()) {
      request.choices.push_back(item->Caption());
      choosable.push_back(item);
    }
  AskAnswer answer = Answers().Ask(request);
  for (std::size_t i = 0; i < choosable.size(); ++i) {
    // The answer is matched by caption, so with repeated captions the first one wins. Its Click
    // runs before the call returns.
    if (request.choices[i] != answer.choice) continue;
    choosable[i]->Click.Raise();
    return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(choosable[i]->serial()) : TRUE;
  }
  // When nothing is picked, TPM_RETURNCMD gives 0; otherwise the result is TRUE. The position,
  // window and rect are not used.
  return (flags & TPM_RETURNCMD) ? 0 : TRUE;
}

int GetSystemMetrics(int index) {
  platform::Machine* machine = platform::CurrentMachine();
  // The bound machine's screen size is used when there is one; otherwise it is 1024 × 768.
  int width = machine ? machine->description().screenWidth : 1024;
  int height = machine ? machine->description().screenHeight : 768;
  switch (index) {
    case SM_CXSCREEN: return width;
    case SM_CYSCREEN: return height;
    case SM_CXVSCROLL: return 16;
    default: return 0;
  }
}

namespace platform::forms {
// Sets the position that GetCursorPos reports.
void SetCursorPosition(LONG x, LONG y) { Cursor() = {x, y}; }
// Gives the id that SetWindowLongA stores as a window procedure and that CallWindowProcA resolves.
LONG AddressOf(WNDPROC procedure) { return ProcedureId(procedure); }
}  // namespace platform::forms
