/*
 * Measures whether a push button's, check box's, option button's or closed drop-down's caption
 * fits the text room its style leaves, and paints it cut with an ellipsis when it does not.
 * CaptionFitOf builds the same style option the painting uses, derives the room from it, and
 * measures the caption without its access-key marks. DrawCaptionElided attaches a filter that
 * recomputes the fit on every paint event. The filter draws the control itself only when the
 * caption is cut; otherwise the widget paints as usual.
 */
#include "gui/elided_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tessaly::gui {
namespace {

// The room a button's style leaves its caption: its width less what the
// style adds around any text (margins, frame, the box or the round mark).
int ButtonTextRoom(const QAbstractButton* button, const QStyleOptionButton& option) {
  // The style sizes a probe text 1000 pixels wide. If it answers 1022, the text has 22 pixels
  // around it, and a 100-pixel button leaves 78. An icon takes its width plus 4 more.
  constexpr int kProbe = 1000;
  // Any other button is measured as a check box.
  QStyle::ContentsType type = qobject_cast<const QPushButton*>(button)    ? QStyle::CT_PushButton
                              : qobject_cast<const QRadioButton*>(button) ? QStyle::CT_RadioButton
                                                                          : QStyle::CT_CheckBox;
  QSize probe(kProbe, button->fontMetrics().height());
  int around = button->style()->sizeFromContents(type, &option, probe, button).width() - kProbe;
  if (!option.icon.isNull()) around += option.iconSize.width() + 4;
  return button->width() - around;
}

QStyleOptionButton ButtonOption(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  if (button->isDown()) option.state |= QStyle::State_Sunken;
  if (button->isCheckable() || qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
    auto* box = qobject_cast<const QCheckBox*>(button);
    // Only a QCheckBox can be partly checked; other checkable buttons are either on or off.
    Qt::CheckState state = box ? box->checkState() : (button->isChecked() ? Qt::Checked : Qt::Unchecked);
    option.state |= state == Qt::Checked            ? QStyle::State_On
                    : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                    : QStyle::State_Off;
  } else {
    option.state |= QStyle::State_Raised;
  }
  if (auto* push = qobject_cast<const QPushButton*>(button)) {
    // These features go into both the measuring and the painting, so each sees the same button.
    if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
  }
  return option;
}

QStyleOptionComboBox ComboOption(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.currentText = combo->currentText();
  option.frame = combo->hasFrame();
  // All sub-controls are included, so the edit field's rectangle leaves out the arrow.
  option.subControls = QStyle::SC_All;
  return option;
}

int ComboTextRoom(const QComboBox* combo, const QStyleOptionComboBox& option) {
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
}

QString Fitted(const QFontMetrics& metrics, const QString& text, int room) {
  // A caption that fits comes back unchanged; otherwise it is cut on the right to fit within
  // `room` pixels.
  return metrics.horizontalAdvance(text) <= room ? text : metrics.elidedText(text, Qt::ElideRight, room);
}

class ElidingPainter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false leaves every other event, and any fitting caption, to the widget's own
    // handling.
    if (event->type() != QEvent::Paint) return false;
    auto* widget = static_cast<QWidget*>(watched);
    std::optional<CaptionFit> fit = CaptionFitOf(widget);
    // The fit is worked out again on each paint, so a resize or a new text takes effect at the
    // next repaint.
    if (!fit || !fit->cut()) return false;
    QStylePainter painter(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QStyleOptionButton option = ButtonOption(button);
      if (button->hasFocus()) option.state |= QStyle::State_HasFocus;
      option.text = fit->shown;
      bool push = qobject_cast<QPushButton*>(button) != nullptr;
      painter.drawControl(push                                  ? QStyle::CE_PushButton
                          : qobject_cast<QRadioButton*>(button) ? QStyle::CE_RadioButton
                                                                : QStyle::CE_CheckBox,
                          option);
      return true;
    }
    // Only a non-editable combo box gets this far, because CaptionFitOf rejects every other kind.
    auto* combo = qobject_cast<QComboBox*>(widget);
    QStyleOptionComboBox option = ComboOption(combo);
    if (combo->hasFocus()) option.state |= QStyle::State_HasFocus;
    // The frame and arrow are drawn from the option with the full text; only the label is drawn
    // with the shortened one.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = fit->shown;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    return true;
  }
};

}  // namespace

// The filter is a child of the widget, so it is deleted along with it.
void DrawCaptionElided(QWidget* widget) { widget->installEventFilter(new ElidingPainter(widget)); }

std::optional<CaptionFit> CaptionFitOf(const QWidget* widget) {
  CaptionFit fit;
  QFontMetrics metrics = widget->fontMetrics();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    fit.whole = button->text();
    fit.available = ButtonTextRoom(button, ButtonOption(button));
  } else if (auto* combo = qobject_cast<const QComboBox*>(widget); combo && !combo->isEditable()) {
    fit.whole = combo->currentText();
    fit.available = ComboTextRoom(combo, ComboOption(combo));
  } else {
    return std::nullopt;
  }
  // An access-key mark takes no room.
  QString plain = QString(fit.whole).replace("&&", "\x01").remove('&').replace('\x01', '&');
  fit.needed = metrics.horizontalAdvance(plain);
  // Whole keeps its access-key marks when nothing is cut; a cut caption is shown without them.
  fit.shown = fit.cut() ? Fitted(metrics, plain, fit.available) : fit.whole;
  return fit;
}

}  // namespace tessaly::gui
