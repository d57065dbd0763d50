/*
 * Builds the list box on the shared list entries. In single-selection mode (Style 0 with
 * MultiSelect 0) the selection is just the list index. Otherwise each entry carries its own
 * selected flag. Selected, SelCount and user clicks all branch on that mode. In the check-box
 * style, ticking is the selected flag, and ItemCheck is raised before Click.
 */
#include "platform/forms/controls/list_box.h"

#include <algorithm>

#include "platform/base/journal.h"
#include "platform/base/runtime_error.h"
#include "platform/forms/window_messages.h"

namespace platform::forms {

bool ListBox::Selected(int index) const {
  if (index < 0 || index >= ListCount()) RaiseRuntimeError(kInvalidPropertyValue);
  // In single-selection mode the per-entry flags are ignored, and only the list index counts.
  return singleSelection() ? index == ListIndex() : entries()[index].selected;
}

void ListBox::Selected(int index, bool selected) {
  if (index < 0 || index >= ListCount()) RaiseRuntimeError(kInvalidPropertyValue);
  // Setting true moves the list index. Clearing matters only for the indexed entry, which leaves
  // no selection (-1). ListIndex raises Click itself.
  if (singleSelection()) {
    if (selected)
      ListIndex(index);
    else if (index == ListIndex())
      ListIndex(-1);
    return;
  }
  // Raises nothing when the flag already has this value.
  if (entries()[index].selected == selected) return;
  entries()[index].selected = selected;
  if (style_ == 1) ItemCheck.Raise(index);
  Click.Raise();
}

std::vector<std::string> ListBox::ShownItems() const {
  std::vector<std::string> items = Items();
  if (shown_)
    for (std::string& item : items) item = shown_(item);
  return items;
}

int ListBox::SelCount() const {
  if (singleSelection()) return ListIndex() >= 0 ? 1 : 0;
  return static_cast<int>(
      std::count_if(entries().begin(), entries().end(), [](const ListEntry& entry) { return entry.selected; }));
}

void ListBox::Style(int style) {
  if (style < 0 || style > 1) RaiseRuntimeError(kInvalidPropertyValue);
  style_ = style;
}

void ListBox::MultiSelect(int mode) {
  if (mode < 0 || mode > 2) RaiseRuntimeError(kInvalidPropertyValue);
  multiSelect_ = mode;
}

void ListBox::OnUserClick(int item) {
  if (item < 0 || item >= ListCount()) return;
  // Moving the index quietly means one user click raises Click once. In Style 1, Selected toggles
  // the flag and raises ItemCheck and then Click.
  SetListIndexQuietly(item);
  if (style_ == 1) {
    Selected(item, !entries()[item].selected);
    return;
  }
  // In a standard multi-select list the click toggles the entry. In single mode the quiet index
  // move already is the selection.
  if (!singleSelection()) entries()[item].selected = !entries()[item].selected;
  Click.Raise();
}

LRESULT ListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LB_SETHORIZONTALEXTENT) {
    // The extent is kept and journaled here and is not passed on to the base control.
    horizontalExtent_ = static_cast<std::int32_t>(wParam);
    TheJournal().Record("WindowMessage",
                        {HexText(window()), HexText(message), std::to_string(wParam), std::to_string(lParam)});
    return 0;
  }
  return Control::OnMessage(message, wParam, lParam);
}

const ControlMembers& ListBox::Members() const {
  static const ControlMembers members =
      ControlMembers::Extend<ListBox>(ListControl::Members()).Property("Text", &ListBox::Text);
  return members;
}

}  // namespace platform::forms
