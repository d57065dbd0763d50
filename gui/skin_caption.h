#pragma once
// The title strip a skin draws on a skinned window that has no navigation
// movie of its own to carry one: the window's caption, where a press drags
// the window (a caption press, as Windows sends it), and the minimise and
// close buttons. The window manager draws no frame around such a window.
#include <QLabel>
#include <QWidget>

#include "platform/forms/window_types.h"

namespace tessaly::gui {

class SkinCaption : public QWidget {
 public:
  SkinCaption(HWND window, QWidget* parent);

  void SetText(const QString& text);
  static constexpr int kHeight = 24;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  HWND window_;
  QLabel* text_;
};

}  // namespace tessaly::gui
