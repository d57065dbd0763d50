#pragma once
// A dialog stands centred over the window it belongs to, its window
// manager's frame included: the frame is known only once the dialog is on
// the screen, so the dialog is placed again whenever its outer size
// changes (never when the user merely moves it).
#include <QWidget>

namespace tessaly::gui {

// Keeps `dialog` centred over `owner` (over the screen without an owner)
// for as long as it lives, within the screen.
void KeepCentredOver(QWidget* dialog, QWidget* owner);

}  // namespace tessaly::gui
