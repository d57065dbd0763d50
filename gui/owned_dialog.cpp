/*
 * Helpers that set a dialog's title-bar flags, keep its greyed text readable, size and centre it
 * over its owner, and give each field an accessible name taken from its label's caption.
 */
#include "gui/owned_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "gui/dialog_placement.h"

namespace tessaly::gui {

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
  // Sizing comes first. A dialog wider than the owner's window is narrowed to that width and
  // capped there before centring; with no owner, only the size is set.
  dialog.adjustSize();
  if (!owner) return;
  int widest = owner->window()->width();
  if (dialog.width() > widest) dialog.resize(widest, dialog.height());
  dialog.setMaximumWidth(widest);
  KeepCentredOver(&dialog, owner->window());
}

// A lone "&" is dropped and "&&" keeps one; trailing colons and spaces go. "&Start time:" gives
// "Start time", "Fish && chips" gives "Fish & chips".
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
  // Any QLineEdit children of the field get the same name.
  for (auto* edit : field->findChildren<QLineEdit*>()) edit->setAccessibleName(name);
}

QLabel* LabelFor(const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  GiveName(field, CaptionWords(caption));
  return label;
}

}  // namespace tessaly::gui
