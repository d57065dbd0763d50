#pragma once
// The grid every page of the main window is laid on (twips). A page is
// 5685 x 4245 with 13 rows under the frame's caption; a row holds check
// boxes and one-line fields, taller controls span several rows. Check-box
// arrays flow down into columns; every other control has one line in its
// page's table of cells.
#include <initializer_list>

#include "platform/forms/forms.h"

namespace page_grid {

constexpr float kInset = 120;      // left and right margin inside a frame
constexpr float kFirstRow = 300;   // below the frame's caption
constexpr float kRowPitch = 300;   // 20 pixels
constexpr float kRowHeight = 285;  // a check box, a field, a button
constexpr float kPageWidth = 5685;
constexpr float kInnerWidth = kPageWidth - 2 * kInset;
constexpr float kFull = kInnerWidth;
constexpr float kColumnWidth = kInnerWidth / 2;
constexpr float kRightHalf = kInset + kColumnWidth;
constexpr float kButtonColumn = 4140;  // buttons beside a list
constexpr float kButtonWidth = kInset + kInnerWidth - kButtonColumn;
// The tool pages' Back buttons (and Unused, to the scan page) open the
// first row, under the page's caption.
constexpr float kBackWidth = 1065;
// A drive tree or drive list: wide enough for a drive's name and label.
constexpr float kDriveTree = 2400;

float RowTop(int row);
float RowsHeight(int rows);

// One control inside its container: a row, a left edge, a width, and how
// many rows it spans.
struct Cell {
  platform::forms::Control* control;
  int row;
  float left, width;
  int rows = 1;
};

// Moves every cell's control to its place.
void Place(std::initializer_list<Cell> cells);

// Flows a section's boxes down `columns` of the page's `pageColumns` equal
// columns, starting at `firstColumn`.
void Flow(platform::forms::ControlArray<platform::forms::CheckBox>& boxes, int firstColumn, int columns,
          int pageColumns);

}  // namespace page_grid
