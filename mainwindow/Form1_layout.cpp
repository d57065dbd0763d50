// Where the window's own controls sit, outside every page: the Clean button
// beside the movie's buttons and the red labels in the same strip. Each
// page places its own controls.
#include "mainwindow/Form1.h"

using namespace platform::forms;

namespace {

struct WindowCell {
  Control& (*control)(Form1Form&);
  float left, top, width, height;
};

template <auto member>
Control& At(Form1Form& form) {
  return form.*member;
}

const WindowCell kWindowCells[] = {
    {At<&Form1Form::CmdClean>, 5640, 1830, 1290, 450},
    {At<&Form1Form::SkinLabel18>, 120, 1830, 1650, 450},
    {At<&Form1Form::SkinLabel19>, 1890, 1830, 1650, 450},
    {At<&Form1Form::SkinLabel20>, 3660, 1830, 1650, 450},
};

}  // namespace

void Form1Form::PlaceWindowControls() {
  for (const auto& cell : kWindowCells) cell.control(*this).Move(cell.left, cell.top, cell.width, cell.height);
}
