// A launch the machine does not perform, told in the real window: a notice
// naming what Windows would have opened, gone on a click or after its time.
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "gui/launch_notice.h"
#include "gui_fixture.h"
#include "platform/base/journal.h"
#include "platform/shell/launch.h"
#include "platform/shell/shell32.h"

namespace tessaly::testing {
namespace {

// This is the text of the notice's first QLabel child. It is empty when there is no notice or it
// has no label.
QString NoticeText(const QWidget* notice) {
  const auto* label = notice ? notice->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

// Each visible top-level widget named LaunchNotice adds its bool, 0 or 1, to the count.
int NoticesOnScreen() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    count += widget->objectName() == "LaunchNotice" && widget->isVisible();
  return count;
}

class LaunchNoticeTest : public GuiTest {
 protected:
  // Only these two files exist on the machine. Update.exe is never put there, which is what makes
  // the "missing file" case fail to find it.
  LaunchNoticeTest() {
    machine_.Put("Program Files/Tessaly/tsy.chm", "help");
    machine_.Put("Program Files/Tessaly/unins000.exe", "MZ-STANDIN\r\n");
  }
};

TEST_F(LaunchNoticeTest, EachKindOfLaunchShowsANoticeNamingWhatWindowsWouldOpen) {
  struct Case {
    const char* what;
    std::function<void()> launch;
    const char* text;
  };
  // A program launched with parameters is named with them after a space. Shell passes its whole
  // command line, so that line is named as given.
  const Case cases[] = {
      {"help file", [] { ShellExecuteA(0, "Open", "C:\\Program Files\\Tessaly\\tsy.chm", nullptr, nullptr, 3); },
       "Windows would open C:\\Program Files\\Tessaly\\tsy.chm; this machine runs no programs"},
      {"web page", [] { ShellExecuteA(0, "open", "http://www.example.test/", "", "", 1); },
       "Windows would open http://www.example.test/; this machine runs no programs"},
      {"program with parameters",
       [] { ShellExecuteA(0, "open", "C:\\Program Files\\Tessaly\\unins000.exe", "/SILENT", "", 1); },
       "Windows would open C:\\Program Files\\Tessaly\\unins000.exe /SILENT; this machine runs no programs"},
      {"Control Panel applet", [] { platform::forms::Shell("rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl", 1); },
       "Windows would open rundll32.exe shell32.dll,Control_RunDLL ncpa.cpl; this machine runs no programs"},
      {"missing file",
       [] { ShellExecuteA(0, "Open", "C:\\Program Files\\Tessaly\\Update\\Update.exe", nullptr, nullptr, 1); },
       "Windows would not find C:\\Program Files\\Tessaly\\Update\\Update.exe; nothing was opened"},
  };
  for (const Case& c : cases) {
    // The journal is cleared before every launch, so an entry count of 1 shows that this launch
    // was recorded exactly once.
    platform::TheJournal().Clear();
    c.launch();
    QWidget* notice = renderer_.LaunchNotice();
    ASSERT_NE(notice, nullptr) << c.what;
    // A zero wait lets pending events run, so the notice has been shown before it is checked.
    QTest::qWait(0);
    EXPECT_TRUE(notice->isVisible()) << c.what;
    EXPECT_EQ(NoticeText(notice).toStdString(), c.text) << c.what;
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(told, nullptr) << c.what;
    EXPECT_EQ(told->role(), QAccessible::AlertMessage) << c.what;
    EXPECT_EQ(told->text(QAccessible::Description).toStdString(), c.text) << c.what;
    // Earlier cases have already shown notices, so a count of 1 means each new one took the place
    // of the last.
    EXPECT_EQ(NoticesOnScreen(), 1) << c.what << ": a newer launch takes the older one's place";
    // Seen, and still recorded as a headless run records it.
    EXPECT_EQ(platform::TheJournal().entries().size(), 1u) << c.what;
    // primaryScreen can return null, and then the placement check is skipped.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      EXPECT_TRUE(screen->availableGeometry().contains(notice->frameGeometry())) << c.what;
    }
  }
}

// A QPointer turns null only once the widget is destroyed. Hiding right after the click is checked
// first, then the deletion within a second.
TEST_F(LaunchNoticeTest, ANoticeGoesOnAClickOrAfterItsTime) {
  ShellExecuteA(0, "Open", "C:\\Program Files\\Tessaly\\tsy.chm", nullptr, nullptr, 3);
  QPointer<QWidget> clicked = renderer_.LaunchNotice();
  ASSERT_TRUE(clicked && clicked->isVisible());
  QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
  EXPECT_TRUE(!clicked || !clicked->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.isNull(); }, 1000));
  EXPECT_EQ(renderer_.LaunchNotice(), nullptr);

  ShellExecuteA(0, "open", "http://www.example.test/", "", "", 1);
  QPointer<QWidget> waited = renderer_.LaunchNotice();
  ASSERT_TRUE(waited && waited->isVisible());
  // Up to four times the notice's time is allowed for the timer to remove it, which leaves room
  // for a slow loop.
  EXPECT_TRUE(QTest::qWaitFor([&] { return waited.isNull(); }, 4 * gui::kLaunchNoticeMs));
}

}  // namespace
}  // namespace tessaly::testing
