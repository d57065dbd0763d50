#include "gui/launch_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "gui/conversions.h"

namespace tessaly::gui {
namespace {

constexpr int kMarginPixels = 12;
constexpr int kWidthPixels = 420;

// The notice's window: any press of a mouse button on it closes it.
class NoticeWindow : public QFrame {
 public:
  explicit NoticeWindow(const QString& text)
      : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("LaunchNotice");
    setWindowTitle("Not performed");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);  // the user's window keeps the keyboard
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setPalette(QPalette(QColor("#FFFFE1")));  // the colour of a Windows info tip
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(label);
    setAccessibleName(windowTitle());
    setAccessibleDescription(text);
    setFixedWidth(kWidthPixels);
    adjustSize();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    close();
  }
};

// A screen reader hears the notice as an alert, as it would a Windows
// balloon tip, not as one more window.
QAccessibleInterface* NoticeInterface(const QString&, QObject* object) {
  if (auto* notice = dynamic_cast<NoticeWindow*>(object))
    return new QAccessibleWidget(notice, QAccessible::AlertMessage);
  return nullptr;
}

// The lower right corner of the screen, clear of its edge.
void PlaceInTheCorner(QWidget& window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  window.move(area.right() - window.width() - kMarginPixels, area.bottom() - window.height() - kMarginPixels);
}

}  // namespace

std::string LaunchNoticeText(const platform::shell::UnperformedLaunch& launch) {
  if (!launch.found) return "Windows would not find " + launch.target + "; nothing was opened";
  return "Windows would open " + launch.target + "; this machine runs no programs";
}

LaunchNotices::LaunchNotices() {
  static const bool installed = (QAccessible::installFactory(NoticeInterface), true);
  (void)installed;
  platform::shell::SetLaunchObserver([this](const platform::shell::UnperformedLaunch& launch) { Show(launch); });
}

LaunchNotices::~LaunchNotices() {
  platform::shell::SetLaunchObserver(nullptr);
  delete shown_.data();
}

void LaunchNotices::Show(const platform::shell::UnperformedLaunch& launch) {
  delete shown_.data();
  auto* window = new NoticeWindow(ToQt(LaunchNoticeText(launch)));
  PlaceInTheCorner(*window);
  window->show();
  QAccessibleEvent alert(window, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  QTimer::singleShot(kLaunchNoticeMs, window, &QWidget::close);
  shown_ = window;
}

}  // namespace tessaly::gui
