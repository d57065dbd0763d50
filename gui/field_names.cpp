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

#include "gui/label_buddies.h"

namespace tessaly::gui {
namespace {

// Set on a field whose accessible name this file gave it, so that a new
// label text or tool tip replaces it while a name the program set stays.
constexpr char kGivenName[] = "tessalyGivenName";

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

void NameField(QWidget* field) {
  // A combo box's or spin box's own line edit goes by the box's name.
  if (!IsNamedField(field) || qobject_cast<QComboBox*>(field->parentWidget()) ||
      qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
    return;
  bool given = field->property(kGivenName).toBool();
  if (!given && !field->accessibleName().isEmpty()) return;  // the program's own
  QString name = QtNamesItself(field) ? QString() : FieldName(field);
  if (field->accessibleName() != name) field->setAccessibleName(name);
  field->setProperty(kGivenName, true);
}

void NameFields(QWidget* root) {
  if (!root) return;
  for (QWidget* widget : root->findChildren<QWidget*>()) NameField(widget);
}

}  // namespace tessaly::gui
