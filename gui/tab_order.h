#pragma once
// Tab follows the reading order of a window, as a sighted user reads it:
// first the navigation (the movie's buttons, or a column of buttons beside
// the page), then the page's controls row by row, top to bottom and left
// to right (columns of like controls column by column), each frame's
// controls where the frame stands, and last the window's own command
// buttons (START, OK, Cancel). Windows moved into another window's frame
// take part where the frame stands.
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

namespace tessaly::gui {

// The order in which rectangles are read: rows top to bottom (a rectangle
// whose top lies within the first half of a row's shortest member joins
// that row), each row left to right. Returns indexes into `places`.
std::vector<std::size_t> ReadingOrder(const std::vector<QRect>& places);

// Controls set out in columns, each of one kind (two columns of check
// boxes, a column of boxes beside a column of buttons), are read column by
// column: the order, or none when they are not so set out.
std::optional<std::vector<std::size_t>> ColumnOrder(const std::vector<QRect>& places,
                                                    const std::vector<QString>& kinds);

// The controls of `window` that take the focus by Tab, in reading order.
std::vector<QWidget*> TabSequence(QWidget* window);

// Chains the window's controls in that order.
void OrderTabs(QWidget* window);

// Marks a widget whose children are the window's navigation.
void MarkAsNavigation(QWidget* widget);

}  // namespace tessaly::gui
