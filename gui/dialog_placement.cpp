#include "gui/dialog_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <algorithm>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>

namespace tessaly::gui {
namespace {

// The form window the user had active last; a box asked while no window is
// active (the one that asked has just lost activation to another box) still
// stands over it.
QPointer<QWidget>& LastActiveWindow() {
  static QPointer<QWidget> window;
  return window;
}

bool IsDialog(const QWidget* window) { return qobject_cast<const QDialog*>(window) || window->isModal(); }

}  // namespace

void FollowActiveWindow() {
  static bool following = false;
  if (following || !qApp) return;
  following = true;
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    if (now && !IsDialog(now->window())) LastActiveWindow() = now->window();
  });
}

QWidget* OwnerWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* last = LastActiveWindow(); last && last->isVisible()) return last;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !IsDialog(window) && qobject_cast<QMainWindow*>(window)) return window;
  return nullptr;
}

namespace {

// Where a window of that outer size stands centred over `owner` (over the
// screen without one), kept on the screen.
QPoint CentredOver(const QSize& outer, const QWidget* owner, const QScreen* screen) {
  QRect area = screen ? screen->availableGeometry() : QRect();
  QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();
  QPoint at = centre - QPoint(outer.width() / 2, outer.height() / 2);
  if (area.isValid()) {
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  }
  return at;
}

class KeptCentred : public QObject {
 public:
  KeptCentred(QWidget* dialog, QWidget* owner) : QObject(dialog), dialog_(dialog), owner_(owner) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    QEvent::Type type = event->type();
    if (type == QEvent::Show) {
      // After the dialog's own handlers (a box sizes itself as it shows),
      // and again once the window manager has told its frame, which comes
      // with no event of its own.
      for (int after : {0, 100, 300}) QTimer::singleShot(after, this, [this] { Place(); });
    } else if ((type == QEvent::Resize || type == QEvent::Move) && dialog_->frameGeometry().size() != placed_.size()) {
      QTimer::singleShot(0, this, [this] { Place(); });
    }
    return false;
  }

 private:
  void Place() {
    if (!dialog_->isVisible()) return;
    QRect outer = dialog_->frameGeometry();
    // Moved by the user since: it stays where it was put.
    if (placed_.isValid() && outer.size() == placed_.size() && outer.topLeft() != placed_.topLeft()) return;
    QPoint at = CentredOver(outer.size(), owner_, dialog_->screen());
    placed_ = QRect(at, outer.size());
    // A window's position is its frame's.
    if (outer.topLeft() != at) dialog_->move(at);
  }

  QWidget* dialog_;
  QPointer<QWidget> owner_;
  QRect placed_;  // the frame where it was put last
};

}  // namespace

void KeepCentredOver(QWidget* dialog, QWidget* owner) { new KeptCentred(dialog, owner); }

void PlaceOver(QWidget* window, const QWidget* owner) {
  window->move(CentredOver(window->frameGeometry().size(), owner, window->screen()));
}

}  // namespace tessaly::gui
