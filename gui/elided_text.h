#pragma once
// A caption its control is too narrow for is drawn cut with an ellipsis, as
// Windows draws a cut text, never clipped mid-letter: push buttons, check
// boxes, option buttons and the closed drop-down's chosen item. The widget
// keeps its whole text (and so its accessible name); only the drawing is
// shortened.
#include <QString>
#include <optional>

class QWidget;

namespace tessaly::gui {

// Draws `widget`'s caption elided whenever it does not fit.
void DrawCaptionElided(QWidget* widget);

// The caption as drawn, and the one in full: equal when it fits.
struct CaptionFit {
  QString whole, shown;
  int needed = 0, available = 0;  // pixels
  bool cut() const { return needed > available; }
};
// Null when `widget` is not a kind with a caption drawn this way.
std::optional<CaptionFit> CaptionFitOf(const QWidget* widget);

}  // namespace tessaly::gui
