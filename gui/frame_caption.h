#pragma once
// A frame is drawn as Windows draws one: a line around it, the caption
// sitting on its top line (breaking it) with the controls below.
#include <QGroupBox>
#include <QRect>

namespace tessaly::gui {

class CaptionedFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // Where the caption is drawn; empty without one.
  QRect CaptionArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaly::gui
