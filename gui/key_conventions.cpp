/*
 * KeyConventions filters every event of the application from construction to destruction. A plain
 * Enter pressed on a focused, enabled push button outside a dialog clicks that button. The press
 * is then consumed, so no other widget sees it.
 */
#include "gui/key_conventions.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace tessaly::gui {
namespace {

bool IsEnter(const QKeyEvent& key) {
  bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Auto-repeats do not click again. The keypad modifier is ignored so keypad Enter counts, but
  // Enter with Shift, Ctrl or Alt passes through.
  return enter && !key.isAutoRepeat() && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool InDialog(const QWidget* widget) { return qobject_cast<const QDialog*>(widget->window()) != nullptr; }

}  // namespace

KeyConventions::KeyConventions() { qApp->installEventFilter(this); }

KeyConventions::~KeyConventions() {
  // The application may already be gone when this object is destroyed.
  if (qApp) qApp->removeEventFilter(this);
}

bool KeyConventions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* button = qobject_cast<QPushButton*>(watched);
  // A dialog's buttons already take Enter as its default button does.
  if (!button || !button->hasFocus() || !button->isEnabled() || InDialog(button)) return false;
  if (!IsEnter(static_cast<QKeyEvent&>(*event))) return false;
  button->click();
  return true;
}

}  // namespace tessaly::gui
