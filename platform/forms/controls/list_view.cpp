/*
 * Holds list view rows as owned pointers in display order. A map of upper-cased keys points at the
 * same rows, and each row caches its 1-based index. Adding while Sorted only marks a sort as due.
 * The stable sort runs lazily on the next read of positions (Item by number, Index, HitTest,
 * Items, user clicks), so many adds cost one sort. Reindex rewrites cached indices from the first
 * changed position. Columns are 1-based, and each row holds a pointer to the column vector to
 * bound its sub-item numbers.
 */
#include "platform/forms/controls/list_view.h"

#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/forms/controls/collection_keys.h"

namespace platform::forms {

std::string ListItem::SubItems(int i) const {
  if (i < 1 || !columns_ || i >= static_cast<int>(columns_->size())) RaiseRuntimeError(kInvalidPropertyValue);
  // Valid sub-items are 1..ColumnCount-1, since column 1 shows the item's own text. A sub-item
  // never written reads empty because the storage grows only on write.
  return static_cast<std::size_t>(i) <= subItems_.size() ? subItems_[i - 1].Text : std::string();
}

void ListItem::SubItems(int i, std::string text) { ListSubItems(i).Text = std::move(text); }

ListSubItem& ListItem::ListSubItems(int i) {
  if (i < 1 || !columns_ || i >= static_cast<int>(columns_->size())) RaiseRuntimeError(kInvalidPropertyValue);
  // Grows lazily. For example, writing sub-item 3 on a row with none resizes to 3, leaving 1 and 2
  // empty.
  if (subItems_.size() < static_cast<std::size_t>(i)) subItems_.resize(i);
  return subItems_[i - 1];
}

ColumnHeader& ListView::AddColumn(std::optional<int> index, std::string key, std::string text, float width) {
  // The index is 1-based, so index ColumnCount+1 appends.
  int at = index ? *index - 1 : ColumnCount();
  if (at < 0 || at > ColumnCount()) RaiseIndexOutOfBounds();
  columns_.insert(columns_.begin() + at, ColumnHeader{std::move(text), "", std::move(key), width, 0});
  // Every column after the insertion point moves, so all are renumbered.
  for (int i = 0; i < ColumnCount(); ++i) columns_[i].Index = i + 1;
  return columns_[at];
}

ColumnHeader& ListView::Column(int index) {
  if (index < 1 || index > ColumnCount()) RaiseIndexOutOfBounds();
  return columns_[index - 1];
}

ListItem& ListView::Add(std::optional<int> index, std::string key, std::string text) {
  // A place among sorted rows counts among them as they now stand.
  if (index) SortIfDue();
  int at = index ? *index - 1 : Count();
  if (at < 0 || at > Count()) RaiseIndexOutOfBounds();
  std::string upperKey = ToUpper(key);
  // Duplicate keys are refused before anything is inserted. Empty keys never clash and never enter
  // the map.
  CheckNewKey(key, !key.empty() && byKey_.count(upperKey) != 0);
  auto item = std::make_unique<ListItem>();
  item->Text = std::move(text);
  item->key_ = std::move(key);
  item->view_ = this;
  item->columns_ = &columns_;
  ListItem& ref = *item;
  items_.insert(items_.begin() + at, std::move(item));
  if (!ref.key_.empty()) byKey_.emplace(std::move(upperKey), &ref);
  Reindex(static_cast<std::size_t>(at));
  // The row keeps the place given until the due sort moves it.
  if (sorted_) sortDue_ = true;
  return ref;
}

ListItem& ListView::Item(const ItemRef& ref) {
  // Lookup by number sorts first, so a number means the current sorted position. Lookup by key
  // needs no order.
  if (auto* index = std::get_if<int>(&ref)) {
    if (*index < 1 || *index > Count()) RaiseIndexOutOfBounds();
    SortIfDue();
    return *items_[*index - 1];
  }
  const std::string& key = std::get<std::string>(ref);
  auto found = byKey_.find(ToUpper(key));
  if (key.empty() || found == byKey_.end()) RaiseElementNotFound();
  return *found->second;
}

void ListView::Remove(const ItemRef& ref) {
  ListItem* doomed = &Item(ref);
  if (selected_ == doomed) selected_ = nullptr;
  if (!doomed->key_.empty()) byKey_.erase(ToUpper(doomed->key_));
  // Sorting before locating the row means Reindex from the erase point works on the final order.
  SortIfDue();
  auto at = std::find_if(items_.begin(), items_.end(), [doomed](const auto& item) { return item.get() == doomed; });
  std::size_t from = static_cast<std::size_t>(at - items_.begin());
  items_.erase(at);
  Reindex(from);
}

void ListView::Clear() {
  items_.clear();
  byKey_.clear();
  selected_ = nullptr;
  sortDue_ = false;
}

ListItem& ListView::SelectedItem() const {
  if (!selected_) RaiseRuntimeError(kObjectVariableNotSet);
  return *selected_;
}

void ListView::Select(ListItem* item) {
  // Clears the old row's flag, so at most one row is marked selected.
  if (selected_) selected_->selected_ = false;
  selected_ = item;
  if (item) item->selected_ = true;
}

// Rows added while sorted keep the places that order gave them.
void ListView::Sorted(bool value) {
  // Turning Sorted off keeps the current order. Turning it on sorts at once.
  SortIfDue();
  sorted_ = value;
  if (sorted_) SortNow();
}

void ListView::SortKey(int value) {
  if (value < 0) RaiseRuntimeError(kInvalidPropertyValue);
  SortIfDue();
  sortKey_ = value;
  if (sorted_) SortNow();
}

void ListView::SortOrder(int value) {
  if (value < 0 || value > 1) RaiseRuntimeError(kInvalidPropertyValue);
  SortIfDue();
  sortOrder_ = value;
  if (sorted_) SortNow();
}

// Sort key 0 uses the item text, and n uses sub-item n; a missing sub-item sorts as empty. The
// stable sort keeps rows with equal text in their current order. SortOrder 1 flips the comparison
// to descending.
void ListView::SortNow() {
  auto textOf = [this](const ListItem& item) -> std::string {
    if (sortKey_ == 0) return item.Text;
    return static_cast<std::size_t>(sortKey_) <= item.subItems_.size() ? item.subItems_[sortKey_ - 1].Text : "";
  };
  std::stable_sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) {
    int order = CompareNoCase(textOf(*a), textOf(*b));
    return sortOrder_ == 0 ? order < 0 : order > 0;
  });
  sortDue_ = false;
  Reindex();
}

void ListView::SortIfDue() const {
  // Sorting moves rows but changes no row: the view stays the same view.
  if (sortDue_) const_cast<ListView*>(this)->SortNow();
}

// A pending sort runs first so the cached index matches the row's current place.
int ListItem::Index() const {
  if (view_) view_->SortIfDue();
  return index_;
}

void ListView::Reindex(std::size_t from) {
  for (std::size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i) + 1;
}

ListItem* ListView::HitTest(float x, float y) const {
  if (x < 0 || y < kRowHeight) return nullptr;
  SortIfDue();
  // The first kRowHeight is the header. For example, y = 2.5 × kRowHeight gives row 1, the second
  // item.
  int row = static_cast<int>((y - kRowHeight) / kRowHeight);
  return row < Count() ? items_[row].get() : nullptr;
}

void ListView::UserClickColumn(int column) {
  if (AcceptsInput() && column >= 1 && column <= ColumnCount()) ColumnClick.Raise(columns_[column - 1]);
}

void ListView::UserClickItem(int index) {
  if (!AcceptsInput() || index < 1 || index > Count()) return;
  SortIfDue();
  Select(items_[index - 1].get());
  ItemClick.Raise(*items_[index - 1]);
}

void ListView::UserCheckItem(int index, bool checked) {
  if (!AcceptsInput() || !checkboxes_ || index < 1 || index > Count()) return;
  SortIfDue();
  ListItem& item = *items_[index - 1];
  // Raises no ItemCheck when the state is unchanged.
  if (item.Checked == checked) return;
  item.Checked = checked;
  ItemCheck.Raise(item);
}

std::vector<std::string> ListView::Items() const {
  SortIfDue();
  std::vector<std::string> texts;
  for (const auto& item : items_) texts.push_back(item->Text);
  return texts;
}

}  // namespace platform::forms
