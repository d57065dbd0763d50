#pragma once
// The mark that shows which control has the keyboard focus, the same on
// every background and every kind of control: a ring, dark outside and
// bright inside, drawn over the control's edge in its own parent widget.
// It follows the focus, and the control's moves and resizes; a window that
// becomes active with no control focused gives the focus to the first
// control of its tab order, so there is always a mark to see.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tessaly::gui {

class FocusMark : public QObject {
 public:
  FocusMark();
  ~FocusMark() override;
  FocusMark(const FocusMark&) = delete;
  FocusMark& operator=(const FocusMark&) = delete;

  // The widget that draws the ring (null while no control has the focus).
  QWidget* ring() const { return ring_; }
  // The control the ring stands around.
  QWidget* marked() const { return marked_; }
  // Puts the ring back over its control (after the renderer restacked
  // the control's siblings).
  void Follow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnFocus(QWidget* now);

  QPointer<QWidget> marked_;
  QPointer<QWidget> ring_;
};

// The widget that stands for `focused` on the screen: an editable combo
// box's or a spin box's own line edit stands for the box.
QWidget* MarkedControl(QWidget* focused);

}  // namespace tessaly::gui
