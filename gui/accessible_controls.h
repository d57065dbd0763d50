#pragma once
// What assistive technology is told of two kinds of widget whose own Qt
// interfaces say it wrongly. A combo box is named by its label (Qt names it
// by its current value on this platform) and tells its value as its value;
// an editable one leaves the focus to its field, which has it. A dialog's
// button row reports the focus only when it holds it itself, not whenever
// one of its buttons does; a tab bar's current tab only while the bar holds
// the focus.
namespace tessaly::gui {

// Installs the interfaces for the whole application. Idempotent.
void InstallAccessibleControls();

}  // namespace tessaly::gui
