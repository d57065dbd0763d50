/*
 * Picks a control's view by offering the control to each family's factory in turn.
 */
#include "gui/views/views.h"

namespace tessaly::gui {

std::unique_ptr<ControlView> MakeControlView(Control& control, QWidget* parent) {
  using Factory = std::unique_ptr<ControlView> (*)(Control&, QWidget*);
  static constexpr Factory kFamilies[] = {
      MakeButtonView,   MakeTextView,  MakeContainerView, MakeListView,
      MakeItemTreeView, MakeRangeView, MakeStandInView,   MakeFallbackView,
  };
  // Order matters: the first factory that returns a non-null view wins.
  for (Factory make : kFamilies)
    if (auto view = make(control, parent)) return view;
  return nullptr;
}

}  // namespace tessaly::gui
