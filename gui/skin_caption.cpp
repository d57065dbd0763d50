#include "gui/skin_caption.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/forms/user32.h"
#include "platform/forms/window_messages.h"

namespace tessaly::gui {
namespace {

using namespace platform::forms;

// Title-bar buttons are not in the tab order on Windows either; the keys
// Alt+F4 and the window menu stand for them there, the names here.
QPushButton* StripButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(name);
  button->setToolTip(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(SkinCaption::kHeight + 4, SkinCaption::kHeight - 4);
  return button;
}

}  // namespace

SkinCaption::SkinCaption(HWND window, QWidget* parent) : QWidget(parent), window_(window), text_(new QLabel(this)) {
  setObjectName("skinCaption");
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 2, 4, 2);
  layout->setSpacing(4);
  text_->setTextFormat(Qt::PlainText);
  QFont bold = text_->font();
  bold.setBold(true);
  text_->setFont(bold);
  layout->addWidget(text_, 1);
  QPushButton* minimise = StripButton("_", "Minimize", this);
  QPushButton* close = StripButton("X", "Close", this);
  layout->addWidget(minimise);
  layout->addWidget(close);
  QObject::connect(minimise, &QPushButton::clicked, [this] { this->window()->showMinimized(); });
  // As the frame's close box: WM_CLOSE, posted to the form.
  QObject::connect(close, &QPushButton::clicked, [window] { PostMessageA(window, WM_CLOSE, 0, 0); });
  setFixedHeight(kHeight);
}

void SkinCaption::SetText(const QString& text) { text_->setText(text); }

void SkinCaption::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IsWindow(window_)) SendMessageA(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  QWidget::mousePressEvent(event);
}

}  // namespace tessaly::gui
