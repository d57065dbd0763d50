// The skin's looks on the windows and labels it names, the splash for its
// time, and the tray icon feeding the callback messages of a real click.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "gui/skin_look.h"
#include "gui_fixture.h"
#include "platform/activex/activex.h"
#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "platform/shell/shell32.h"

namespace tessaly::testing {
namespace {

using platform::activex::SkinLabel;

// INI-style skin with CRLF line ends. [Form], [Button], [Check] and [Static] dress each kind of
// window. [MainMask] and [StaticRed] take effect only when named through ApplySkinObject.
const char* const kSkin =
    "[Skin]\r\nName=Test\r\n"
    "[Form]\r\nBackColor=#102030\r\nForeColor=#F0F0F0\r\nFontName=Tahoma\r\nFontSize=11\r\n"
    "[MainMask]\r\nShape=rounded\r\n"
    "[Button]\r\nBackColor=#405060\r\nForeColor=#FFFFFF\r\n"
    "[Check]\r\nForeColor=#EEEEEE\r\n"
    "[Static]\r\nForeColor=#FFFFFF\r\n"
    "[StaticRed]\r\nForeColor=#C0392B\r\nFontBold=1\r\n";

// A form with one control of each skinned kind. lblOff is inactive so the greyed look can be
// checked.
class Skinned : public Form {
 public:
  Skinned() : Form("frmSkinned") {
    Move(0, 0, 6000, 4500);
    cmdGo.Move(120, 120, 1500, 450);
    cmdGo.Caption("Go");
    chkOne.Move(120, 700, 2500, 300);
    chkOne.Caption("One");
    lblRed.Move(120, 1100, 2500, 300);
    lblRed.Caption("Red & bold");
    lblPlain.Move(120, 1500, 2500, 300);
    lblPlain.Caption("Plain");
    lblOff.Move(120, 1900, 2500, 300);
    lblOff.Caption("Off");
    lblOff.Active(false);
  }
  TSY_CONTROL(CommandButton, cmdGo);
  TSY_CONTROL(CheckBox, chkOne);
  SkinLabel lblRed{*this, "lblRed"};
  SkinLabel lblPlain{*this, "lblPlain"};
  SkinLabel lblOff{*this, "lblOff"};
  platform::activex::Skin skn{*this, "skn"};
};

// A second form that the skin is never applied to, used as the control for the test.
class Plain : public Form {
 public:
  Plain() : Form("frmPlain") { cmdGo.Caption("Go"); }
  TSY_CONTROL(CommandButton, cmdGo);
};

QColor Role(const QWidget* widget, QPalette::ColorRole role) { return widget->palette().color(role); }

TEST_F(GuiTest, TheSkinDressesTheWindowsAndLabelsItNames) {
  // WriteFileContent returns 0 on success.
  ASSERT_EQ(platform::files::WriteFileContent("C:\\test.skn", kSkin), 0u);
  Skinned form;
  Plain other;
  form.Load();
  other.Load();
  form.skn.LoadSkin("C:\\test.skn");
  form.skn.ApplySkin(form.hWnd());
  form.skn.ApplySkinObject(form.hWnd(), "MainMask");
  form.skn.ApplySkinObject(form.lblRed.hWnd(), "StaticRed");
  // An unknown object name on the other window; the checks further down expect it to leave that
  // window as it was.
  form.skn.ApplySkinObject(other.hWnd(), "NoSuchObject");
  form.Show();
  other.Show();
  renderer_.Sync();
  Screenshot(form, "skinned");

  QWidget* window = renderer_.WindowOf(form);
  // The central widget is the form's canvas, and its palette and font carry the [Form] section.
  auto* canvas = static_cast<QMainWindow*>(window)->centralWidget();
  EXPECT_EQ(Role(canvas, QPalette::Window), QColor("#102030"));
  EXPECT_TRUE(canvas->autoFillBackground());
  EXPECT_EQ(canvas->font().family(), "Tahoma");
  EXPECT_EQ(canvas->font().pointSize(), 11);
  // The rounded outline cuts the corners off the window.
  QRegion mask = window->mask();
  ASSERT_FALSE(mask.isEmpty());
  // The rounded shape leaves the corner pixel (0,0) outside the mask while the centre stays
  // inside.
  EXPECT_FALSE(mask.contains(QPoint(0, 0)));
  EXPECT_TRUE(mask.contains(window->rect().center()));
  // Each kind wears its object; the named label wears its own over it.
  EXPECT_EQ(Role(Widget(form.cmdGo), QPalette::Button), QColor("#405060"));
  EXPECT_EQ(Role(Widget(form.cmdGo), QPalette::ButtonText), QColor("#FFFFFF"));
  EXPECT_EQ(Role(Widget(form.chkOne), QPalette::WindowText), QColor("#EEEEEE"));
  // The red reads at 2.7:1 on the skin's navy: it is drawn lighter, at 4.5:1.
  QColor readableRed = Role(Widget(form.lblRed), QPalette::WindowText);
  // #C0392B on #102030 falls short of kReadableContrast, so the label shows the colour Readable
  // derives instead. The derived colour must still count as red: its red channel exceeds green by
  // more than 64.
  EXPECT_EQ(readableRed, gui::Readable(QColor("#C0392B"), QColor("#102030")));
  EXPECT_GE(gui::ContrastRatio(readableRed, QColor("#102030")), gui::kReadableContrast);
  EXPECT_GT(readableRed.red(), readableRed.green() + 64) << "still red";
  EXPECT_TRUE(Widget(form.lblRed)->font().bold());
  EXPECT_EQ(Role(Widget(form.lblPlain), QPalette::WindowText), QColor("#FFFFFF"));
  EXPECT_FALSE(Widget(form.lblPlain)->font().bold());
  // The skin label: its caption, no frame, greyed while inactive.
  auto* red = qobject_cast<QLabel*>(Widget(form.lblRed));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->text(), "Red & bold");
  EXPECT_EQ(red->frameShape(), QFrame::NoFrame);
  EXPECT_FALSE(Widget(form.lblOff)->isEnabled());
  ExpectDrawnAsModel(renderer_, form);

  // A window the skin was not applied to (or only an unknown object) keeps its look.
  QWidget* plainCanvas = static_cast<QMainWindow*>(renderer_.WindowOf(other))->centralWidget();
  EXPECT_FALSE(plainCanvas->autoFillBackground());
  EXPECT_TRUE(renderer_.WindowOf(other)->mask().isEmpty());
  EXPECT_NE(Role(Widget(other.cmdGo), QPalette::Button), QColor("#405060"));

  // A later application is drawn at the next sync.
  form.skn.ApplySkinObject(form.lblPlain.hWnd(), "StaticRed");
  renderer_.Sync();
  // lblPlain now wears StaticRed on the same navy, so it gets the same derived colour as lblRed.
  EXPECT_EQ(Role(Widget(form.lblPlain), QPalette::WindowText), readableRed);
}

// LoadSkin of a missing file leaves nothing loaded, so the following Apply calls dress neither the
// mask nor the buttons.
TEST_F(GuiTest, WithoutASkinLoadedNothingIsDressed) {
  Skinned form;
  form.Load();
  form.skn.LoadSkin("C:\\missing.skn");
  form.skn.ApplySkin(form.hWnd());
  form.skn.ApplySkinObject(form.hWnd(), "MainMask");
  form.Show();
  renderer_.Sync();
  EXPECT_TRUE(renderer_.WindowOf(form)->mask().isEmpty());
  EXPECT_NE(Role(Widget(form.cmdGo), QPalette::Button), QColor("#405060"));
}

class WithSplash : public Form {
 public:
  WithSplash() : Form("frmSplashing") {}
  platform::activex::Splash Splash1{*this, "Splash1"};
};

// Only visible top-level widgets count, so a splash that has been hidden reads as gone.
QWidget* TopLevelNamed(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

TEST_F(GuiTest, TheSplashShowsItsDescriptionForItsTime) {
  ASSERT_EQ(platform::files::WriteFileContent("C:\\TSY.spl",
                                              "[Splash]\r\nCaption=Tessaly\r\nText=Starting\r\n"
                                              "BackColor=#1E2A38\r\nForeColor=#FFFFFF\r\nTime=150\r\n"),
            0u);
  WithSplash form;
  form.Load();
  form.Splash1.Path("C:\\TSY.spl");
  renderer_.Sync();
  // Setting Path alone loads the description but shows no window.
  EXPECT_EQ(TopLevelNamed("Splash1"), nullptr);  // not shown yet

  form.Splash1.Show();
  renderer_.Sync();
  QWidget* splash = TopLevelNamed("Splash1");
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->windowFlags() & Qt::SplashScreen);
  QStringList texts;
  for (QLabel* label : splash->findChildren<QLabel*>()) texts << label->text();
  EXPECT_EQ(texts, QStringList({"Tessaly", "Starting"}));
  EXPECT_EQ(splash->palette().color(QPalette::Window), QColor("#1E2A38"));
  splash->grab().save(QString(TESSALY_SCREENSHOT_DIR) + "/splash.png");

  // A second sync must not create a second splash widget for the same Show.
  renderer_.Sync();  // shown once per Show
  EXPECT_EQ(QApplication::topLevelWidgets().count(splash), 1);
  // Time=150 in the description is short, so the splash closes well within the 3000 ms wait.
  EXPECT_TRUE(QTest::qWaitFor([] { return TopLevelNamed("Splash1") == nullptr; }, 3000));
}

// Shown during the start-up, the splash goes as soon as the program waits
// for the user, however long its own time.
TEST_F(GuiTest, TheSplashGoesWhenTheWindowIsUsable) {
  // Time=60000 is far longer than the test, so only the program's wait for the user can close the
  // splash here.
  ASSERT_EQ(platform::files::WriteFileContent("C:\\TSY.spl", "[Splash]\r\nCaption=Tessaly\r\nTime=60000\r\n"), 0u);
  WithSplash form;
  form.Load();
  form.Show();
  form.Splash1.Path("C:\\TSY.spl");
  form.Splash1.Show();
  renderer_.Sync();  // a look during the start-up
  ASSERT_NE(TopLevelNamed("Splash1"), nullptr);
  bool openWhileWaiting = true;
  // singleShot(0) fires once renderer_.Run has entered its loop, which is the program waiting for
  // the user. processEvents delivers any pending hide, the splash is checked, and then the form is
  // unloaded.
  QTimer::singleShot(0, [&] {
    QCoreApplication::processEvents();
    openWhileWaiting = TopLevelNamed("Splash1") != nullptr;
    Unload(form);
  });
  renderer_.Run();
  EXPECT_FALSE(openWhileWaiting);
}

// With the description file missing, Show produces no window at all.
TEST_F(GuiTest, ASplashWithoutItsDescriptionShowsNothing) {
  WithSplash form;
  form.Load();
  form.Splash1.Path("C:\\missing.spl");
  form.Splash1.Show();
  renderer_.Sync();
  EXPECT_EQ(TopLevelNamed("Splash1"), nullptr);
}

// The tray's window: its mouse-move handler gets the tray message as X.
class TrayOwner : public Form {
 public:
  // With uCallbackMessage set to WM_MOUSEMOVE, the tray message number arrives as X in twips.
  // Dividing by 15 recovers the number, so 0x202 arrives as 7710.
  TrayOwner() : Form("frmIcon") {
    MouseMove.Handle([this](int, int, float x, float) { messages.push_back(static_cast<int>(x / 15)); });
  }
  std::vector<int> messages;
};

TEST_F(GuiTest, TheTrayIconIsARealTrayIconFeedingTheCallbackMessages) {
  TrayOwner owner;
  owner.Load();
  // Zero-initialised so unset fields stay empty. uID 0 is the id TrayIconOf looks up below.
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner.hWnd();
  data.uID = 0;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = WM_MOUSEMOVE;
  std::strcpy(data.szTip, "Tessaly");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
  renderer_.Sync();

  QSystemTrayIcon* icon = renderer_.TrayIconOf(owner.hWnd(), 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->toolTip(), "Tessaly");
  EXPECT_FALSE(icon->icon().isNull());

  struct Case {
    QSystemTrayIcon::ActivationReason reason;
    std::vector<int> messages;
  };
  // Each activation reason maps to the message numbers it must produce, in order. A middle click
  // produces none.
  const Case cases[] = {
      {QSystemTrayIcon::Trigger, {0x201, 0x202}},
      {QSystemTrayIcon::DoubleClick, {0x203, 0x202}},
      {QSystemTrayIcon::Context, {0x204, 0x205}},
      {QSystemTrayIcon::MiddleClick, {}},
  };
  for (const auto& c : cases) {
    owner.messages.clear();
    emit icon->activated(c.reason);
    // Emitting activated only queues the messages; the handler runs at the next Turn.
    EXPECT_TRUE(owner.messages.empty());  // queued for the next turn
    Turn();
    EXPECT_EQ(owner.messages, c.messages) << c.reason;
  }

  // NIM_MODIFY with the same hWnd and uID updates the existing icon's tooltip instead of adding a
  // second icon.
  std::strcpy(data.szTip, "Cleaning");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &data));
  renderer_.Sync();
  EXPECT_EQ(icon->toolTip(), "Cleaning");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
  renderer_.Sync();
  EXPECT_EQ(renderer_.TrayIconOf(owner.hWnd(), 0), nullptr);
}

// This icon is added without NIF_ICON, and its owner is unloaded before any sync, so nothing is
// ever drawn for it.
TEST_F(GuiTest, IconsLeftBehindByAnEndedProgramAreNotDrawn) {
  TrayOwner owner;
  owner.Load();
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner.hWnd();
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_MOUSEMOVE;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
  // The handle is kept before Unload so the renderer can still be asked about that window
  // afterwards.
  HWND window = owner.hWnd();
  Unload(owner);
  renderer_.Sync();
  EXPECT_EQ(renderer_.TrayIconOf(window, 0), nullptr);
}

}  // namespace
}  // namespace tessaly::testing
