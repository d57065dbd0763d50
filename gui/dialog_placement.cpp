#include "gui/dialog_placement.h"

#include <QEvent>
#include <algorithm>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>

namespace tessaly::gui {
namespace {

class CentredOver : public QObject {
 public:
  CentredOver(QWidget* dialog, QWidget* owner) : QObject(dialog), dialog_(dialog), owner_(owner) {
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
    QScreen* screen = dialog_->screen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    QPoint centre = owner_ && owner_->isVisible() ? owner_->frameGeometry().center() : area.center();
    QPoint at = centre - QPoint(outer.width() / 2, outer.height() / 2);
    if (area.isValid()) {
      at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
      at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    }
    placed_ = QRect(at, outer.size());
    // A window's position is its frame's.
    if (outer.topLeft() != at) dialog_->move(at);
  }

  QWidget* dialog_;
  QPointer<QWidget> owner_;
  QRect placed_;  // the frame where it was put last
};

}  // namespace

void KeepCentredOver(QWidget* dialog, QWidget* owner) { new CentredOver(dialog, owner); }

}  // namespace tessaly::gui
