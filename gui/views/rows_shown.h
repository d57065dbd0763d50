#pragma once
// Item views whose rows have a place on the screen only while the view is
// there. Rows of a view that is not on the screen (a hidden page's, a closed
// window's or pop-up's) are then heard by assistive technology, which asks a
// row where it is to tell whether it shows, as not showing; a scroll asked
// for meanwhile waits for the view to show.
#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QPersistentModelIndex>
#include <QShowEvent>
#include <utility>

#include "gui/row_focus.h"

namespace tessaly::gui {

template <class Base>
class RowsShownWithTheView : public Base {
 public:
  // A view off the screen holds no current row either.
  template <class... Args>
  explicit RowsShownWithTheView(Args&&... args) : Base(std::forward<Args>(args)...) {
    ParkRowsWhileUnfocused(this);
  }

  QRect visualRect(const QModelIndex& index) const override {
    return this->isVisible() ? Base::visualRect(index) : QRect();
  }
  void scrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint) override {
    if (this->isVisible()) return Base::scrollTo(index, hint);
    scrollWaiting_ = index;
    scrollHint_ = hint;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (!scrollWaiting_.isValid()) return;
    // Once the view has its place and size (placed after it shows).
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (scrollWaiting_.isValid() && this->isVisible()) Base::scrollTo(scrollWaiting_, scrollHint_);
          scrollWaiting_ = QPersistentModelIndex();
        },
        Qt::QueuedConnection);
  }

 private:
  QPersistentModelIndex scrollWaiting_;
  QAbstractItemView::ScrollHint scrollHint_ = QAbstractItemView::EnsureVisible;
};

// A combo box whose drop-down list's items show only while it is open.
inline void ListItemsOnlyWhileOpen(QComboBox* combo) { combo->setView(new RowsShownWithTheView<QListView>); }

}  // namespace tessaly::gui
