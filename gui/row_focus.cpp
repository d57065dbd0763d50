#include "gui/row_focus.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include "gui/views/rows_shown.h"

namespace tessaly::gui {
namespace {

constexpr char kParkedRow[] = "tessalyParkedRow";
constexpr char kParksRows[] = "tessalyParksRows";

// A view that parks its rows (a header shares its view's selection model,
// current row included, and never takes part).
QAbstractItemView* RowView(QObject* object) {
  auto* view = qobject_cast<QAbstractItemView*>(object);
  return view && !qobject_cast<QHeaderView*>(view) && view->property(kParksRows).toBool() ? view : nullptr;
}

// The list of an open pop-up (a combo box's) answers the keys while the
// focus stays with the pop-up's owner.
bool InOpenPopup(const QAbstractItemView* view) {
  const QWidget* window = view->window();
  return window->windowType() == Qt::Popup && window->isVisible();
}

bool MayHaveCurrentRow(const QAbstractItemView* view) {
  return view->isVisible() && (view->hasFocus() || InOpenPopup(view));
}

QPersistentModelIndex Parked(const QAbstractItemView* view) {
  return view->property(kParkedRow).value<QPersistentModelIndex>();
}

void Park(QAbstractItemView* view) {
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection || !selection->currentIndex().isValid()) return;
  view->setProperty(kParkedRow, QVariant::fromValue(QPersistentModelIndex(selection->currentIndex())));
  selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void Restore(QAbstractItemView* view) {
  QPersistentModelIndex parked = Parked(view);
  view->setProperty(kParkedRow, QVariant());
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection || selection->currentIndex().isValid() || !parked.isValid()) return;
  selection->setCurrentIndex(parked, QItemSelectionModel::NoUpdate);
}

class RowFocusKeeper : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QEvent::Type type = event->type();
    // Every combo box's drop-down list, the dialogs' too.
    if (type == QEvent::Polish)
      if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !RowView(combo->view()))
        ListItemsOnlyWhileOpen(combo);
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Show && type != QEvent::Hide)
      return false;
    QAbstractItemView* view = RowView(watched);
    if (!view) return false;
    // A view takes the focus (or its pop-up opens) before it handles the
    // key or the click that brought it: the row is back by then.
    if (type == QEvent::FocusIn || (type == QEvent::Show && InOpenPopup(view))) {
      Restore(view);
    } else if (!MayHaveCurrentRow(view)) {
      // Once whoever hid it is done: a closing pop-up still hands its
      // current row to its combo box.
      QTimer::singleShot(0, view, [view] {
        if (!MayHaveCurrentRow(view)) Park(view);
      });
    }
    return false;
  }
};

}  // namespace

void KeepRowFocusWithTheViews() {
  static QPointer<RowFocusKeeper> keeper;
  if (keeper || !qApp) return;
  keeper = new RowFocusKeeper;
  keeper->setParent(qApp);
  qApp->installEventFilter(keeper);
}

void ParkRowsWhileUnfocused(QAbstractItemView* view) { view->setProperty(kParksRows, true); }

void ParkIdleRows(QWidget* root) {
  if (!root) return;
  for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>())
    if (RowView(view) && !MayHaveCurrentRow(view)) Park(view);
}

void SetCurrentRow(QAbstractItemView* view, const QModelIndex& row) {
  if (RowView(view) && !MayHaveCurrentRow(view)) {
    view->setProperty(kParkedRow, QVariant::fromValue(QPersistentModelIndex(row)));
    if (view->selectionModel()->currentIndex().isValid())
      view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  view->setProperty(kParkedRow, QVariant());
  view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

QModelIndex CurrentRow(const QAbstractItemView* view) {
  if (view->currentIndex().isValid()) return view->currentIndex();
  return Parked(view);
}

}  // namespace tessaly::gui
