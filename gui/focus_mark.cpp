#include "gui/focus_mark.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>

#include "gui/tab_order.h"

namespace tessaly::gui {
namespace {

constexpr int kOuter = 2;  // dark pixels
constexpr int kInner = 2;  // bright pixels
constexpr int kRing = kOuter + kInner;

class Ring : public QWidget {
 public:
  explicit Ring(QWidget* parent) : QWidget(parent) {
    setObjectName("focusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Dark shows on light backgrounds, bright on dark ones; the mask keeps
    // the inside the control's.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0));
    painter.fillRect(rect().adjusted(kOuter, kOuter, -kOuter, -kOuter), QColor(255, 200, 0));
  }
  void resizeEvent(QResizeEvent*) override {
    QRegion whole(rect());
    setMask(whole.subtracted(QRegion(rect().adjusted(kRing, kRing, -kRing, -kRing))));
  }
};

// The first control in the window's reading order that takes the focus now
// (given by the window, not moved there by the user).
void FocusFirst(QWidget* window) {
  for (QWidget* control : TabSequence(window))
    if (control->isVisible() && control->isEnabled()) return control->setFocus(Qt::OtherFocusReason);
}

}  // namespace

QWidget* MarkedControl(QWidget* focused) {
  if (!focused) return nullptr;
  QWidget* parent = focused->parentWidget();
  if (parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))) return parent;
  return focused;
}

FocusMark::FocusMark() {
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocus(now); });
  qApp->installEventFilter(this);
}

FocusMark::~FocusMark() {
  if (qApp) qApp->removeEventFilter(this);
  delete ring_.data();
}

void FocusMark::OnFocus(QWidget* now) {
  if (marked_) marked_->removeEventFilter(this);
  marked_ = MarkedControl(now);
  if (marked_ && !marked_->isWindow()) marked_->installEventFilter(this);
  Follow();
}

void FocusMark::Follow() {
  QWidget* parent = marked_ && !marked_->isWindow() ? marked_->parentWidget() : nullptr;
  if (!parent || !marked_->isVisible()) {
    if (ring_) ring_->hide();
    return;
  }
  // A parent drawn only where its buttons are (the movie) would cut the
  // ring away: it goes into the nearest parent drawn whole.
  while (!parent->mask().isEmpty() && parent->parentWidget() && !parent->isWindow()) parent = parent->parentWidget();
  if (!ring_)
    ring_ = new Ring(parent);
  else if (ring_->parentWidget() != parent)
    ring_->setParent(parent);
  // The ring lies just outside the control where there is room, over
  // its edge where there is not.
  QRect at(marked_->mapTo(parent, QPoint(0, 0)), marked_->size());
  QRect around = at.adjusted(-kOuter, -kOuter, kOuter, kOuter);
  ring_->setGeometry(around.intersected(parent->rect()));
  ring_->raise();
  ring_->show();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == marked_) Follow();
      break;
    case QEvent::WindowActivate:
      // A window the user comes to with nothing focused: its first control.
      if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow() && !window->focusWidget())
        FocusFirst(window);
      break;
    default: break;
  }
  return false;
}

}  // namespace tessaly::gui
