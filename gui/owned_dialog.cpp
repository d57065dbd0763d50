#include "gui/owned_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace tessaly::gui {
namespace {

constexpr const char* kNamedByLabel = "tessalyNamedByLabel";

// Qt names a combo box by its current value on this platform; a combo box
// of these dialogs is named by its label and tells its choice as its value.
class LabelledComboBox : public QAccessibleWidget {
 public:
  explicit LabelledComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
  QString text(QAccessible::Text kind) const override {
    auto* combo = static_cast<QComboBox*>(widget());
    if (kind == QAccessible::Name) return combo->accessibleName();
    if (kind == QAccessible::Value) return combo->currentText();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* LabelledComboBoxes(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox") || !object || !object->property(kNamedByLabel).toBool()) return nullptr;
  return new LabelledComboBox(static_cast<QComboBox*>(object));
}

void CentreOn(QWidget& dialog, const QWidget& owner) {
  QRect ownerFrame = owner.window()->frameGeometry();
  QRect frame = dialog.frameGeometry();
  dialog.move(ownerFrame.center().x() - frame.width() / 2, ownerFrame.center().y() - frame.height() / 2);
}

}  // namespace

void DressAsBox(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void ReadableWhenGreyed(QWidget& dialog) {
  // Qt's greyed text reads at about 1.7:1 on its own grey; this one keeps
  // 4.5:1 there and more on white fields.
  constexpr QRgb kGreyedText = 0x6d6d6d;
  QPalette palette = dialog.palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(kGreyedText));
  dialog.setPalette(palette);
}

void PlaceOnOwner(QDialog& dialog, QWidget* owner) {
  dialog.adjustSize();
  if (!owner) return;
  int widest = owner->window()->width();
  if (dialog.width() > widest) dialog.resize(widest, dialog.height());
  dialog.setMaximumWidth(widest);
  CentreOn(dialog, *owner);
  // The window manager frames the dialog once it is shown: centred again
  // with the frame known.
  QPointer<QWidget> kept(owner);
  QTimer::singleShot(0, &dialog, [&dialog, kept] {
    if (kept) CentreOn(dialog, *kept);
  });
}

QComboBox* LabelledCombo() {
  static bool installed = (QAccessible::installFactory(LabelledComboBoxes), true);
  (void)installed;
  auto* combo = new QComboBox;
  // Before anything is added: adding tells assistive technology, which
  // keeps the interface it made then.
  combo->setProperty(kNamedByLabel, true);
  return combo;
}

QString CaptionWords(const QString& caption) {
  QString words;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      words += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      words += '&';  // "&&" shows one "&"
      ++i;
    }
  }
  while (words.endsWith(':') || words.endsWith(' ')) words.chop(1);
  return words;
}

void GiveName(QWidget* field, const QString& name) {
  field->setAccessibleName(name);
  for (auto* edit : field->findChildren<QLineEdit*>()) edit->setAccessibleName(name);
}

QLabel* LabelFor(const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  GiveName(field, CaptionWords(caption));
  return label;
}

}  // namespace tessaly::gui
