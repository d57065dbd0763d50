#include "gui/focus_return.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

#include "gui/tab_order.h"
#include "platform/base/save_and_restore.h"

namespace tessaly::gui {
namespace {

bool TakesFocusNow(const QWidget* control) {
  return control->isVisible() && control->isEnabled() && control->window()->isActiveWindow();
}

// A move the user made: a click, Tab, a key. A move the program or the
// window system made (giving the window back its focus) is not.
bool ByUser(Qt::FocusReason reason) {
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason || reason == Qt::MenuBarFocusReason;
}

QString CaptionOf(const QWidget* control) {
  auto* button = qobject_cast<const QAbstractButton*>(control);
  return button ? button->text() : QString();
}

QRect PlaceInWindow(const QWidget* control) {
  return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// Whether `other` covers most of `place` (a page shown in its stead, not a
// neighbour that touches its edge).
bool StandsIn(const QRect& other, const QRect& place) {
  QRect common = other.intersected(place);
  return 2LL * common.width() * common.height() >= 1LL * place.width() * place.height();
}

// The shown sibling that stands where the control's hidden page stood (the
// page another replaced), topmost first.
QWidget* PageInPlaceOf(QWidget* control) {
  QWidget* page = control;
  while (page->parentWidget() && !page->parentWidget()->isVisible() && !page->parentWidget()->isWindow())
    page = page->parentWidget();
  QWidget* parent = page->parentWidget();
  if (!parent || !parent->isVisible()) return nullptr;
  const QObjectList& siblings = parent->children();
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    auto* other = qobject_cast<QWidget*>(*it);
    if (other && other != page && !other->isWindow() && other->isVisible() &&
        StandsIn(other->geometry(), page->geometry()))
      for (QWidget* candidate : TabSequence(control->window()))
        if (other->isAncestorOf(candidate)) return other;
  }
  return nullptr;
}

}  // namespace

FocusReturn::FocusReturn() { qApp->installEventFilter(this); }

FocusReturn::~FocusReturn() {
  if (qApp) qApp->removeEventFilter(this);
}

void FocusReturn::Left(QWidget* control, QWidget* window) {
  left_ = control;
  window_ = window;
  leftAt_ = PlaceInWindow(control);
  leftCaption_ = CaptionOf(control);
}

void FocusReturn::FollowSoon() {
  QTimer::singleShot(0, this, [this] { Follow(); });
}

void FocusReturn::Follow() {
  if (!left_ || !window_ || !window_->isActiveWindow()) return;
  QWidget* target = nullptr;
  if (TakesFocusNow(left_)) {
    target = left_;
  } else if (!left_->isVisible()) {
    QWidget* page = PageInPlaceOf(left_);
    if (!page) return;  // its own page may come back yet
    for (QWidget* candidate : TabSequence(window_)) {
      if (!page->isAncestorOf(candidate) || !TakesFocusNow(candidate)) continue;
      if (!target) target = candidate;
      if (!leftCaption_.isEmpty() && CaptionOf(candidate) == leftCaption_ && PlaceInWindow(candidate) == leftAt_) {
        target = candidate;
        break;
      }
    }
  }
  if (!target) return;  // greyed for now: it comes back when enabled
  left_ = nullptr;
  platform::SaveAndRestore following(following_, true);
  target->setFocus(Qt::OtherFocusReason);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      auto* now = qobject_cast<QWidget*>(watched);
      if (!now) break;
      QWidget* before = focused_;
      focused_ = now;
      if (following_) break;
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (before && before != now && before->window() == now->window() && now->window()->isVisible() &&
          (!before->isVisible() || !before->isEnabled())) {
        // Qt moved the focus on from a control that was hidden or greyed.
        Left(before, now->window());
        FollowSoon();
      } else if (reason == Qt::ActiveWindowFocusReason) {
        // The window is back: its control may have been greyed or hidden
        // while another window (a question) was active, or have waited for
        // the window.
        if (left_ && now->window() == window_) FollowSoon();
        for (const auto& [window, control] : onLeaving_)
          if (window == now->window() && control && control != now) {
            Left(control, window);
            FollowSoon();
          }
      } else if (ByUser(reason) && now->window() == window_) {
        // The user went on elsewhere in that window (a box's own moves do
        // not count).
        left_ = nullptr;
      }
      break;
    }
    case QEvent::FocusOut: {
      auto* control = qobject_cast<QWidget*>(watched);
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (!control || following_) break;
      if (control->window()->isVisible() && (!control->isVisible() || !control->isEnabled())) {
        // Taken from a control hidden or greyed, maybe to no control at all
        // (a window that closes takes its focus with it).
        Left(control, control->window());
        FollowSoon();
        break;
      }
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) break;
      std::erase_if(onLeaving_, [&](const auto& entry) { return !entry.first || entry.first == control->window(); });
      onLeaving_.emplace_back(control->window(), control);
      break;
    }
    case QEvent::EnabledChange:
    case QEvent::Show:
      if (left_ && watched == left_) FollowSoon();
      break;
    default: break;
  }
  return false;
}

}  // namespace tessaly::gui
