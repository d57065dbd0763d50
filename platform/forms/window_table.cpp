/*
 * Keeps each window the runtime creates as a record holding its target, parent and procedure id.
 * For each parent it keeps an ordered child list with the top of the z-order first, and parentless
 * windows go in one top-level list. Create, Reparent, BringToTop and SendToBack move a window
 * between these lists through Unlink and SiblingsOf. A separate table maps window procedures to
 * numbers and back, and RuntimeWindowProc forwards a message to its record's target.
 */
#include "platform/forms/window_table.h"

#include <algorithm>

namespace platform::forms {

// Handles step by 4 from the counter. A zero or unknown parent makes the window top-level, and the
// new window goes to the front of its siblings, the top of the z-order.
HWND WindowTable::Create(WindowTarget& target, HWND parent) {
  HWND handle = next_;
  next_ += 4;
  WindowRecord record;
  record.target = &target;
  record.parent = Find(parent) ? parent : 0;
  record.procedure = ProcedureId(&RuntimeWindowProc);
  records_.emplace_back(handle, std::move(record));
  auto& siblings = SiblingsOf(records_.back().second.parent);
  siblings.insert(siblings.begin(), handle);
  return handle;
}

WindowRecord* WindowTable::Find(HWND window) {
  // Zero never names a window. Otherwise the lookup is a linear scan of the records.
  if (window == 0) return nullptr;
  for (auto& [handle, record] : records_)
    if (handle == window) return &record;
  return nullptr;
}

// A zero or unknown parent resolves to the top-level list, so callers always get some list.
std::vector<HWND>& WindowTable::SiblingsOf(HWND parent) {
  if (WindowRecord* record = Find(parent)) return record->children;
  return topLevel_;
}

const std::vector<HWND>& WindowTable::Children(HWND parent) { return SiblingsOf(parent); }

void WindowTable::Unlink(HWND window) {
  WindowRecord* record = Find(window);
  if (!record) return;
  auto& siblings = SiblingsOf(record->parent);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
}

void WindowTable::Destroy(HWND window) {
  WindowRecord* record = Find(window);
  if (!record) return;
  Unlink(window);
  // Orphans become top-level, each inserted at the front, so their order reverses: children [a, b]
  // end up as [b, a, …] at the head of the top-level list.
  std::vector<HWND> orphans = record->children;
  for (HWND child : orphans) {
    if (WindowRecord* childRecord = Find(child)) childRecord->parent = 0;
    topLevel_.insert(topLevel_.begin(), child);
  }
  records_.erase(
      std::find_if(records_.begin(), records_.end(), [window](const auto& entry) { return entry.first == window; }));
}

// Returns the previous parent, or 0 if the window had none or is unknown. An unknown new parent
// makes the window top-level.
HWND WindowTable::Reparent(HWND window, HWND parent) {
  WindowRecord* record = Find(window);
  if (!record) return 0;
  HWND old = record->parent;
  Unlink(window);
  record = Find(window);
  record->parent = Find(parent) ? parent : 0;
  auto& siblings = SiblingsOf(record->parent);
  siblings.insert(siblings.begin(), window);
  return old;
}

void WindowTable::BringToTop(HWND window) {
  WindowRecord* record = Find(window);
  if (!record) return;
  Unlink(window);
  auto& siblings = SiblingsOf(record->parent);
  siblings.insert(siblings.begin(), window);
}

void WindowTable::SendToBack(HWND window) {
  WindowRecord* record = Find(window);
  if (!record) return;
  Unlink(window);
  // The back of a sibling list is the bottom of the z-order.
  SiblingsOf(record->parent).push_back(window);
}

// Only windows and counters restart. Procedure ids keep their numbers because their table lives
// outside the window table.
void WindowTable::Reset() {
  records_.clear();
  topLevel_.clear();
  next_ = kFirstHandle;
  nextIcon_ = kFirstIcon;
}

WindowTable& Windows() {
  static WindowTable* table = new WindowTable;  // outlives every form
  return *table;
}

namespace {
std::vector<WNDPROC>& ProcedureTable() {
  static std::vector<WNDPROC> table;
  return table;
}
constexpr LONG kFirstProcedureId = 0x00401000;
constexpr LONG kProcedureIdStep = 0x10;
}  // namespace

// Each distinct procedure takes the next slot once and keeps it: the first one registered maps to
// kFirstProcedureId, and the second to kFirstProcedureId + 0x10. A null procedure maps to 0.
LONG ProcedureId(WNDPROC procedure) {
  if (!procedure) return 0;
  auto& table = ProcedureTable();
  auto it = std::find(table.begin(), table.end(), procedure);
  if (it == table.end()) it = table.insert(table.end(), procedure);
  return kFirstProcedureId + static_cast<LONG>(it - table.begin()) * kProcedureIdStep;
}

WNDPROC ProcedureFromId(LONG id) {
  auto& table = ProcedureTable();
  // Ids below the first, off the 0x10 grid or past the registered slots give nullptr.
  if (id < kFirstProcedureId || (id - kFirstProcedureId) % kProcedureIdStep != 0) return nullptr;
  std::size_t slot = static_cast<std::size_t>((id - kFirstProcedureId) / kProcedureIdStep);
  return slot < table.size() ? table[slot] : nullptr;
}

LRESULT RuntimeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = Windows().Find(window);
  // Unknown windows and records without a target answer 0.
  if (!record || !record->target) return 0;
  return record->target->OnMessage(message, wParam, lParam);
}

}  // namespace platform::forms
