#include "gui/frame_caption.h"

#include <QPainter>
#include <algorithm>

namespace tessaly::gui {
namespace {

constexpr int kCaptionIndent = 8, kCaptionPadding = 2;

}  // namespace

QRect CaptionedFrame::CaptionArea() const {
  if (title().isEmpty()) return {};
  QFontMetrics metrics = fontMetrics();
  QString shown = metrics.elidedText(title(), Qt::ElideRight, std::max(0, width() - 2 * kCaptionIndent));
  return {kCaptionIndent, 0, metrics.horizontalAdvance(shown) + 2 * kCaptionPadding, metrics.height()};
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  QRect caption = CaptionArea();
  int lineTop = caption.isEmpty() ? 0 : caption.height() / 2;
  // The strip above the line is the frame's own: what lies behind the frame
  // does not show through it.
  if (lineTop > 0) painter.fillRect(0, 0, width(), lineTop, palette().color(group, QPalette::Window));
  painter.setPen(palette().color(group, QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, lineTop, -1, -1));
  if (caption.isEmpty()) return;
  // The caption breaks the line it sits on.
  painter.fillRect(caption, palette().color(group, QPalette::Window));
  QString shown = fontMetrics().elidedText(title(), Qt::ElideRight, caption.width() - 2 * kCaptionPadding + 1);
  painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, shown);
}

}  // namespace tessaly::gui
