#include "gui/field_names.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

#include "gui/label_buddies.h"

namespace tessaly::gui {
namespace {

// Set on a field whose accessible name this file gave it, so that a new
// label text or tool tip replaces it while a name the program set stays.
constexpr char kGivenName[] = "tessalyGivenName";
constexpr char kArrowsFor[] = "tessalyArrowsFor";

QString WithoutAccessKeys(QString text) {
  text.replace("&&", QString(QChar(0xE000)));
  text.remove('&');
  text.replace(QChar(0xE000), '&');
  return text.simplified();
}

const QLabel* NamingLabel(const QWidget* field) {
  const QWidget* parent = field->parentWidget();
  if (!parent) return nullptr;
  for (const QObject* sibling : parent->children())
    if (auto* label = qobject_cast<const QLabel*>(sibling); label && label->buddy() == field && !label->isHidden())
      return label;
  return nullptr;
}

// Qt's own name for widgets other than item views: the buddy label, or
// the title of the group box the widget lies in.
bool QtNamesItself(const QWidget* field) {
  if (qobject_cast<const QAbstractItemView*>(field)) return false;
  if (NamingLabel(field)) return true;
  auto* group = qobject_cast<const QGroupBox*>(field->parentWidget());
  return group && !WithoutAccessKeys(group->title()).isEmpty();
}

}  // namespace

bool IsNamedField(const QWidget* widget) {
  if (qobject_cast<const QScrollBar*>(widget)) return false;  // a part of its view
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

QString FieldName(const QWidget* field) {
  if (const QLabel* label = NamingLabel(field)) {
    QString text = WithoutAccessKeys(ShownLabelText(label));
    if (!text.isEmpty()) return text;
  }
  if (auto* group = qobject_cast<const QGroupBox*>(field->parentWidget())) {
    QString title = WithoutAccessKeys(group->title());
    if (!title.isEmpty()) return title;
  }
  return field->toolTip().simplified();
}

namespace {

// The name a field is heard by: the one given to it, else its own.
QString HeardName(const QWidget* field) {
  return field->accessibleName().isEmpty() ? FieldName(field) : field->accessibleName();
}

void GiveName(QWidget* widget, const QString& name) {
  bool given = widget->property(kGivenName).toBool();
  if (!given && !widget->accessibleName().isEmpty()) return;  // the program's own
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
  widget->setProperty(kGivenName, true);
}

// An up-down control's arrows go by the field they step.
void NameArrow(QToolButton* arrow) {
  QWidget* arrows = arrow->parentWidget();
  QWidget* area = arrows ? arrows->parentWidget() : nullptr;
  QString fieldName = arrows ? arrows->property(kArrowsFor).toString() : QString();
  if (!area || fieldName.isEmpty()) return;
  auto* field = area->findChild<QWidget*>(fieldName, Qt::FindDirectChildrenOnly);
  QString name = field ? HeardName(field) : QString();
  if (name.isEmpty()) return;
  GiveName(arrow, name + (arrow->arrowType() == Qt::UpArrow ? " up" : " down"));
}

}  // namespace

void MarkArrowsFor(QWidget* arrows, const QString& fieldName) {
  if (arrows->property(kArrowsFor).toString() == fieldName) return;
  arrows->setProperty(kArrowsFor, fieldName);
  for (auto* arrow : arrows->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) NameArrow(arrow);
}

void NameField(QWidget* field) {
  if (auto* arrow = qobject_cast<QToolButton*>(field)) return NameArrow(arrow);
  if (!IsNamedField(field)) return;
  // A combo box's or spin box's own line edit goes by the box's name.
  QWidget* box = field->parentWidget();
  if (qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box)) return GiveName(field, HeardName(box));
  GiveName(field, QtNamesItself(field) ? QString() : FieldName(field));
}

void NameFields(QWidget* root) {
  if (!root) return;
  for (QWidget* widget : root->findChildren<QWidget*>()) NameField(widget);
}

}  // namespace tessaly::gui
