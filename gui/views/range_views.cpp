// Sliders and up-down arrows.
#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/field_names.h"
#include "gui/views/views.h"
#include "platform/forms/controls/range_controls.h"
#include "platform/forms/controls/text_box.h"

namespace tessaly::gui {
namespace {

using namespace platform::forms;

// The slider's model values are compared as one; the defaulted equality checks all six fields, so
// any single change re-applies them all.
struct SliderState {
  std::int32_t min = 0, max = 0, value = 0, small = 0, large = 0, ticks = 0;
  bool operator==(const SliderState&) const = default;
};

class SliderView : public TypedView<Slider> {
 public:
  // The QSlider is created here and handed to TypedView; slider_ is that same widget cast back to
  // QSlider.
  SliderView(Slider& control, QWidget* parent)
      : TypedView(control, new QSlider(Qt::Horizontal, parent)), slider_(static_cast<QSlider*>(widget())) {
    slider_->setTickPosition(QSlider::TicksBelow);
    // Signals are blocked while the model is applied: a change here is the user's.
    QObject::connect(slider_, &QSlider::valueChanged,
                     [this](int value) { QueueOn([value](Slider& s) { s.UserScroll(value); }); });
  }

 protected:
  void SyncTyped(Slider& control) override {
    SliderState state{control.Min(),         control.Max(),         control.Value(),
                      control.SmallChange(), control.LargeChange(), control.TickFrequency()};
    // Nothing is touched while the six values match those applied last, so an unchanged look costs
    // no widget calls.
    if (!state_.Changed(state)) return;
    // The range goes first because QSlider clamps the value to its current range: with an old
    // range 0..10 and a new 0..100, setting 50 first would leave 10.
    slider_->setRange(state.min, state.max);
    slider_->setValue(state.value);
    slider_->setSingleStep(state.small);
    slider_->setPageStep(state.large);
    slider_->setTickInterval(state.ticks);
  }

 private:
  QSlider* slider_;
  Applied<SliderState> state_;
};

// The arrows only; the number shows in the buddy text box.
class UpDownView : public TypedView<UpDown> {
 public:
  UpDownView(UpDown& control, QWidget* parent) : TypedView(control, new QWidget(parent)) {
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // +1 makes the up arrow and -1 the down one; each click passes its direction to UserStep.
    for (int direction : {+1, -1}) {
      auto* arrow = new QToolButton(widget());
      arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
      arrow->setObjectName(direction > 0 ? "up" : "down");
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      layout->addWidget(arrow);
      QObject::connect(arrow, &QToolButton::clicked,
                       [this, direction] { QueueOn([direction](UpDown& u) { u.UserStep(direction); }); });
    }
  }
  QSize NaturalSize() const override { return {17, 24}; }

 protected:
  void SyncTyped(UpDown& control) override {
    TextBox* buddy = control.BuddyControl();
    // Without a buddy, the arrows are marked with an empty name.
    MarkArrowsFor(widget(), buddy ? WidgetName(*buddy) : QString());
  }
};

}  // namespace

std::unique_ptr<ControlView> MakeRangeView(Control& control, QWidget* parent) {
  // Any other kind returns null, so MakeControlView tries the next family.
  switch (control.kind()) {
    // The casts rely on kind() matching the control's class.
    case ControlKind::Slider: return std::make_unique<SliderView>(static_cast<Slider&>(control), parent);
    case ControlKind::UpDown: return std::make_unique<UpDownView>(static_cast<UpDown&>(control), parent);
    default: return nullptr;
  }
}

}  // namespace tessaly::gui
