#pragma once
// The name assistive technology reads for a field (text box, list, tree,
// table, combo box, slider, spin box): the label that stands before it,
// else the caption of the frame it lies in, else its tool tip. Qt finds
// the first two by itself for most fields but not for item views, and
// never takes the tool tip: those get the name set on them. A combo box's
// or spin box's own field goes by the box's name.
#include <QString>
#include <QWidget>

namespace tessaly::gui {

// Whether assistive technology asks a name of this widget as a field's.
bool IsNamedField(const QWidget* widget);

// The name a sighted user would give the field (empty when nothing tells).
QString FieldName(const QWidget* field);

// Names every field under `root` that Qt would leave unnamed.
void NameFields(QWidget* root);
// The same for one field (after its label's text changed).
void NameField(QWidget* field);

// The arrows under `arrows` step the field of that object name beside
// them, and are named after it ("Size up", "Size down").
void MarkArrowsFor(QWidget* arrows, const QString& fieldName);

}  // namespace tessaly::gui
