#pragma once
// Where a window opens: a dialog stands centred over the window it belongs
// to, its window manager's frame included. The frame is known only once the
// dialog is on the screen, so the dialog is placed again whenever its outer
// size changes (never when the user merely moves it).
#include <QWidget>

namespace tessaly::gui {

// Keeps track of the window the user had active last (idempotent).
void FollowActiveWindow();
// The window a dialog belongs to: the active one, else the form window last
// active, else the first form window shown.
QWidget* OwnerWindow();

// Moves `window` (not yet shown) to stand centred over `owner`.
void PlaceOver(QWidget* window, const QWidget* owner);

// Keeps `dialog` centred over `owner` (over the screen without an owner)
// for as long as it lives, within the screen.
void KeepCentredOver(QWidget* dialog, QWidget* owner);

}  // namespace tessaly::gui
