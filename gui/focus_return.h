#pragma once
// The keyboard focus goes back to the control the user left it on. Qt moves
// the focus on to the next control when the focused one is hidden or
// disabled (a page replaced by another, a window greyed during a long
// operation or a question), which may be START: the next Enter would start
// a run. The control is remembered, and gets the focus back once it can take
// it again, unless the user has moved the focus meanwhile; a control whose
// page gave way to another page hands the focus to that page: to the control
// of the same caption in the same place, else to its first control.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace tessaly::gui {

class FocusReturn : public QObject {
 public:
  FocusReturn();
  ~FocusReturn() override;
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

  // Gives the focus back where it is due now (after the renderer showed,
  // hid or enabled controls).
  void Follow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Left(QWidget* control, QWidget* window);
  void FollowSoon();

  QPointer<QWidget> focused_;  // the focus as last seen
  QPointer<QWidget> left_;     // the control the focus was taken from
  QPointer<QWidget> window_;   // its window
  QRect leftAt_;               // where it stood in its window
  QString leftCaption_;
  // Each window's focused control when the window lost the activation.
  std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> onLeaving_;
  bool following_ = false;
};

}  // namespace tessaly::gui
