#pragma once
// Tab follows the reading order of a window, as a sighted user reads it:
// first the navigation (the movie's buttons, or a column of buttons beside
// the page), then the page's controls row by row, top to bottom and left
// to right, each frame's controls where the frame stands, and last the
// window's own command buttons (START, OK, Cancel). Windows moved into
// another window's frame take part where the frame stands.
#include <QRect>
#include <QWidget>
#include <cstddef>
#include <vector>

namespace tessaly::gui {

// The order in which rectangles are read: rows top to bottom (a rectangle
// whose top lies within the first half of a row's shortest member joins
// that row), each row left to right. Returns indexes into `places`.
std::vector<std::size_t> ReadingOrder(const std::vector<QRect>& places);

// The controls of `window` that take the focus by Tab, in reading order.
std::vector<QWidget*> TabSequence(QWidget* window);

// Chains the window's controls in that order.
void OrderTabs(QWidget* window);

// Marks a widget whose children are the window's navigation.
void MarkAsNavigation(QWidget* widget);

}  // namespace tessaly::gui
