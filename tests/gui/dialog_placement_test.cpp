// Where dialogs stand: centred over the window they belong to, again when
// their outer size changes (the window manager's frame comes late), never
// against the user's own move; and no wider than that window, the text
// wrapped instead.
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "gui/dialog_placement.h"
#include "gui/dialogs.h"
#include "gui_fixture.h"

namespace tessaly::testing {
namespace {

class DialogPlacementTest : public GuiTest {
 protected:
  DialogPlacementTest() {
    owner_.setWindowTitle("Owner");
    owner_.setGeometry(300, 200, 320, 240);
    owner_.show();
    owner_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner_));
  }
  int OffCentre(const QWidget& dialog) const {
    return (dialog.frameGeometry().center() - owner_.frameGeometry().center()).manhattanLength();
  }

  QMainWindow owner_;
};

TEST_F(DialogPlacementTest, ADialogStaysCentredAsItsSizeChangesButNotAgainstTheUsersMove) {
  QDialog dialog(&owner_);
  dialog.resize(200, 100);
  gui::KeepCentredOver(&dialog, &owner_);
  dialog.show();
  QTest::qWait(350);
  EXPECT_LE(OffCentre(dialog), 4);
  // The outer size changes after the dialog is shown.
  dialog.resize(260, 180);
  QTest::qWait(50);
  EXPECT_LE(OffCentre(dialog), 4);
  // The user puts it elsewhere: it stays there.
  dialog.move(10, 10);
  QTest::qWait(50);
  EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(10, 10));
}

TEST_F(DialogPlacementTest, AMessageBoxIsNoWiderThanTheWindowItBelongsToAndShowsItsWholeText) {
  gui::InstallDialogs();
  AskRequest message;
  message.prompt =
      "The drive E: holds files that are in use by another program and cannot be shredded now. Close the other "
      "programs and try again, or choose another drive.";
  message.title = "Tessaly";
  message.choices = {"OK"};
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || seen) return;
    QTest::qWait(50);
    seen = true;
    EXPECT_LE(box->frameGeometry().width(), owner_.frameGeometry().width());
    auto* text = box->findChild<QLabel*>("qt_msgbox_label");
    EXPECT_TRUE(text && text->heightForWidth(text->width()) <= text->height()) << "the text is cut";
    EXPECT_LE(OffCentre(*box), 4);
    box->done(0);
  });
  poll.start(10);
  gui::AskWithDialog(message);
  gui::RemoveDialogs();
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tessaly::testing
