#include "gui/control_view.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/conversions.h"
#include "gui/elided_text.h"
#include "gui/label_buddies.h"
#include "gui/mouse_input.h"
#include "gui/skin_look.h"
#include "platform/forms/user32.h"

namespace tessaly::gui {

namespace {

double RelativeLuminance(const QColor& color) {
  auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  auto mix = [share](float a, float b) { return static_cast<float>(a + (b - a) * share); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Greyed(const QColor& text, const QColor& background) {
  // Halfway into the background, or less far where that would be hard to read.
  for (double share = 0.5; share > 0.01; share -= 0.05)
    if (QColor mixed = Mix(text, background, share); ContrastRatio(mixed, background) >= kReadableContrast)
      return mixed;
  // Text too faint on its background to fade and stay readable loses its
  // colour instead: a grey as light as it is.
  double luminance = RelativeLuminance(text);
  double grey = luminance <= 0.0031308 ? 12.92 * luminance : 1.055 * std::pow(luminance, 1 / 2.4) - 0.055;
  return QColor::fromRgbF(static_cast<float>(grey), static_cast<float>(grey), static_cast<float>(grey));
}

QColor Readable(const QColor& text, const QColor& background) {
  if (ContrastRatio(text, background) >= kReadableContrast) return text;
  // Towards white or black, whichever lies farther from the background.
  QColor far = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                            : QColor(Qt::black);
  for (double share = 0.05; share < 1; share += 0.05)
    if (QColor mixed = Mix(text, far, share); ContrastRatio(mixed, background) >= kReadableContrast) return mixed;
  return far;
}

QColor SeenOver(const QColor& color, const QColor& under) {
  return Mix(under, QColor(color.red(), color.green(), color.blue()), color.alphaF());
}

QColor HalfSeen(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

void DressWidget(QWidget* widget, const SkinLook& look) {
  QPalette palette = widget->palette();
  if (look.back) {
    palette.setColor(QPalette::Window, *look.back);
    palette.setColor(QPalette::Button, *look.back);
  }
  if (look.fore) {
    // Greyed text fades halfway into what it is drawn on, whether the skin
    // writes light on dark or dark on light.
    for (auto [role, under] :
         {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::ButtonText, QPalette::Button}}) {
      palette.setColor(role, *look.fore);
      palette.setColor(QPalette::Disabled, role, Greyed(*look.fore, palette.color(QPalette::Active, under)));
    }
    // A caption drawn straight on its container (a check box's, an option
    // button's) cannot know that colour yet: it is half seen through.
    if (!look.back) palette.setColor(QPalette::Disabled, QPalette::WindowText, HalfSeen(*look.fore));
  }
  // A greyed check box or option button: its box fades as its caption does.
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     HalfSeen(palette.color(QPalette::Active, QPalette::Base), 0.3));
    palette.setColor(QPalette::Disabled, QPalette::Text, HalfSeen(palette.color(QPalette::Active, QPalette::Text)));
  } else {
    // Fields and lists (the platform's own colours) stay readable greyed too.
    palette.setColor(
        QPalette::Disabled, QPalette::Text,
        Greyed(palette.color(QPalette::Active, QPalette::Text), palette.color(QPalette::Disabled, QPalette::Base)));
  }
  if (!look.fore)
    for (auto [role, under] :
         {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::ButtonText, QPalette::Button}})
      palette.setColor(QPalette::Disabled, role,
                       Greyed(palette.color(QPalette::Active, role), palette.color(QPalette::Disabled, under)));
  widget->setPalette(palette);
  QFont font = widget->font();
  if (!look.fontName.isEmpty()) font.setFamily(look.fontName);
  if (look.fontSize > 0) font.setPointSize(look.fontSize);
  if (look.bold) font.setBold(true);
  widget->setFont(font);
}

namespace {

using platform::forms::LiveControl;

bool WantsMouse(const Control& control) {
  return control.AcceptsInput() &&
         (control.MouseDown.handled() || control.MouseUp.handled() || control.MouseMove.handled());
}

}  // namespace

QString WidgetName(const Control& control) {
  return ToQt(control.Name()) + (control.IndexIfArray() ? QString("(%1)").arg(*control.IndexIfArray()) : QString());
}

ControlView::ControlView(Control& control, QWidget* widget) : serial_(control.serial()), widget_(widget) {
  widget->setObjectName(WidgetName(control));
  // The mouse on a control reaches its window procedure (subclasses see it)
  // or, for a windowless kind, its events; only controls that handle them.
  std::uint64_t serial = serial_;
  auto* forwarder = new MouseForwarder(
      widget,
      [serial](const MouseMessage& mouse) {
        Control* live = LiveControl(serial);
        if (!live || !live->AcceptsInput()) return;
        if (live->window())
          SendMessageA(live->window(), mouse.message, mouse.keys, mouse.point);
        else
          live->OnMessage(mouse.message, mouse.keys, mouse.point);
      },
      [serial] {
        Control* live = LiveControl(serial);
        return live && WantsMouse(*live);
      });
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) forwarder->Watch(area->viewport());
  if (!control.window()) forwarder->KeepForwarded();
  if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)) DrawCaptionElided(widget);
}

ControlView::~ControlView() { delete widget_.data(); }

void ControlView::Sync(Control& control) {
  if (!widget_) return;
  QSignalBlocker blocker(widget_);
  if (bool visible = control.Visible() && Drawn(control); visible_.Changed(visible)) widget_->setVisible(visible);
  if (enabled_.Changed(control.Enabled())) widget_->setEnabled(control.Enabled());
  if (toolTip_.Changed(control.ToolTipText())) {
    ownTip_ = ToQt(control.ToolTipText());
    widget_->setToolTip(ownTip_);
  }
  // Moves without a button held come only to a control that handles them.
  if (bool tracking = control.MouseMove.handled(); tracking_.Changed(tracking)) {
    widget_->setMouseTracking(tracking);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data())) area->viewport()->setMouseTracking(tracking);
  }
  SyncKind(control);
}

namespace {

// The colour a widget drawn on `container` stands on: the nearest container
// that fills its background (a frame draws none; its page or window does).
QColor DrawnBehind(const QWidget* container) {
  for (const QWidget* at = container; at; at = at->parentWidget())
    if (at->autoFillBackground() || at->isWindow()) return at->palette().color(QPalette::Active, QPalette::Window);
  return container->palette().color(QPalette::Active, QPalette::Window);
}

}  // namespace

// The colours were chosen when the widget was dressed; the colours it
// inherits may have changed since (a container dressed after it, a caption
// half seen through). On what it is drawn on now, its text reads at 4.5:1
// at least: a skin colour too faint there (a red hint on navy) is made
// lighter or darker, and greyed text stays readable too.
void ControlView::KeepTextReadable() {
  QWidget* parent = widget_->parentWidget();
  if (!parent) return;
  QColor behind = DrawnBehind(parent);
  QPalette palette = widget_->palette();
  if (!readable_.Changed({widget_->isEnabled(), palette.cacheKey(), behind.rgba()})) return;
  bool changed = false;
  // A check box's mark fades through its own colours, not to be read.
  bool mark = qobject_cast<QCheckBox*>(widget_.data()) || qobject_cast<QRadioButton*>(widget_.data());
  for (auto [text, under] :
       {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::ButtonText, QPalette::Button},
        std::pair{QPalette::Text, QPalette::Base}}) {
    if (mark && text == QPalette::Text) continue;
    // A caption without a background of its own lies on what its
    // containers draw.
    bool onContainer = text == QPalette::WindowText && !widget_->autoFillBackground();
    QColor background = onContainer ? behind : palette.color(QPalette::Active, under);
    // From the colour the widget was given, not one made readable on an
    // earlier background.
    QColor fore = palette.color(QPalette::Active, text);
    if (auto own = madeReadable_.find(text); own != madeReadable_.end() && own->second.second == fore)
      fore = own->second.first;
    QColor readable = Readable(fore, background);
    if (readable != fore)
      madeReadable_[text] = {fore, readable};
    else
      madeReadable_.erase(text);
    if (readable != palette.color(QPalette::Active, text)) {
      for (auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, text, readable);
      changed = true;
    }
    fore = readable;
    // Only a greyed widget draws its greyed colours.
    if (widget_->isEnabled()) continue;
    if (!onContainer) background = palette.color(QPalette::Disabled, under);
    QColor seen = SeenOver(palette.color(QPalette::Disabled, text), background);
    double wanted = std::min(kReadableContrast, ContrastRatio(fore, background));
    if (ContrastRatio(seen, background) + 0.05 >= wanted) continue;
    palette.setColor(QPalette::Disabled, text, Greyed(fore, background));
    changed = true;
  }
  if (changed) widget_->setPalette(palette);
}

QSize ControlView::NaturalSize() const { return widget_ ? widget_->sizeHint() : QSize(); }

void ControlView::Place(const QRect& pixels) {
  if (widget_ && place_.Changed(pixels)) widget_->setGeometry(pixels);
  TipWholeTextWhenCut();
}

// A caption cut by its control's size can still be read: the whole text
// becomes the tool tip, unless the program gave the control one of its own.
void ControlView::TipWholeTextWhenCut() {
  if (!widget_ || !ownTip_.isEmpty()) return;
  QString text;
  bool cut = false;
  auto* label = qobject_cast<QLabel*>(widget_.data());
  std::optional<CaptionFit> fit = CaptionFitOf(widget_);
  if (fit)
    text = fit->whole;
  else if (label)
    text = ShownLabelText(label);
  else
    return;
  if (!cutChecked_.Changed({widget_->geometry(), text})) return;
  if (fit) {
    cut = fit->cut();
  } else {
    cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                            : label->sizeHint().width() > label->width();
  }
  QString tip = cut ? text : QString();
  if (widget_->toolTip() != tip) widget_->setToolTip(tip);
}

void ControlView::Dress(const SkinLook& look) {
  if (!widget_ || !look_.Changed(look.Signature())) return;
  DressWidget(widget_, look);
}

void ControlView::Queue(std::function<void(Control&)> action) const {
  std::uint64_t serial = serial_;
  platform::forms::QueueEvent([serial, action] {
    if (Control* live = platform::forms::LiveControl(serial)) action(*live);
  });
}

}  // namespace tessaly::gui
