#pragma once
// The platform's own dialogs (the format dialog, a task's property sheet)
// stand as Windows puts a dialog: a title and a close button in the bar,
// centred on the window they belong to and no wider than it; each field
// carries its label's words as its name for assistive technology.
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace tessaly::gui {

// Dialog flags: title and close button only.
void DressAsBox(QDialog& dialog);

// Greyed text kept readable (at least 4.5:1 on the dialog's grey).
void ReadableWhenGreyed(QWidget& dialog);

// Sizes `dialog` to its contents, at most as wide as `owner`, and centres
// it on `owner` (window frames included), now and again once shown.
void PlaceOnOwner(QDialog& dialog, QWidget* owner);

// A label for `field` ("&Start time:") with the field as its buddy; the
// field's name is the label's words ("Start time").
QLabel* LabelFor(const QString& caption, QWidget* field);
// Names a field and the text field inside it (a date, time or spin box's).
void GiveName(QWidget* field, const QString& name);
// The words of a caption: no access-key "&", no trailing ":".
QString CaptionWords(const QString& caption);

}  // namespace tessaly::gui
