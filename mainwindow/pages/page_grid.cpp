/*
 * Converts grid rows to twips and moves controls onto them. Place puts each listed cell's control
 * at its row, left edge, width and row span. Flow spreads a check-box array down equal columns of
 * the page's inner width.
 */
#include "mainwindow/pages/page_grid.h"

namespace page_grid {

float RowTop(int row) { return kFirstRow + row * kRowPitch; }
// A span's height is the pitch between its first and last rows plus one row's height: RowTop(2) =
// 300 + 600 = 900, and RowsHeight(3) = 600 + 285 = 885.
float RowsHeight(int rows) { return (rows - 1) * kRowPitch + kRowHeight; }

void Place(std::initializer_list<Cell> cells) {
  for (const Cell& cell : cells) cell.control->Move(cell.left, RowTop(cell.row), cell.width, RowsHeight(cell.rows));
}

void Flow(platform::forms::ControlArray<platform::forms::CheckBox>& boxes, int firstColumn, int columns,
          int pageColumns) {
  const platform::forms::Control& page = *boxes(0).Container();
  float columnWidth = (page.Width() - 2 * kInset) / pageColumns;
  // This rounds up, so earlier columns fill first. For example, 13 boxes in 2 columns gives 7 per
  // column, and box 7 starts the second column at row 0.
  int perColumn = (boxes.Count() + columns - 1) / columns;
  for (int i = 0; i < boxes.Count(); ++i) {
    int column = firstColumn + i / perColumn;
    boxes(i).Move(kInset + column * columnWidth, RowTop(i % perColumn), columnWidth, kRowHeight);
  }
}

}  // namespace page_grid
