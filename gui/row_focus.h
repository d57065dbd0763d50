#pragma once
// Assistive technology hears a list's, tree's or table's current row as
// focused whenever it is current, whether its view holds the keyboard
// focus or lies on a hidden page, in a closed pop-up or beside the button
// that does. A view keeps a current row only while it holds the focus (or
// is the list of an open pop-up); otherwise the row is parked, and comes
// back when the view takes the focus again, so the keys go on from it.
#include <QAbstractItemView>
#include <QModelIndex>
#include <QWidget>

namespace tessaly::gui {

// Parks and restores rows as views lose and take the focus, show and hide,
// in the whole application. Idempotent.
void KeepRowFocusWithTheViews();
// The view's current row is parked while it does not hold the focus.
void ParkRowsWhileUnfocused(QAbstractItemView* view);

// Parks the current rows of the views under `root` that do not hold the
// focus now (a row Qt or the program made current meanwhile).
void ParkIdleRows(QWidget* root);

// Makes `row` current where the view may have one now, else parks it.
void SetCurrentRow(QAbstractItemView* view, const QModelIndex& row);
// The view's current row, or the row parked for it.
QModelIndex CurrentRow(const QAbstractItemView* view);

}  // namespace tessaly::gui
