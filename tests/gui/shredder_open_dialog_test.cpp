// The shredder page's Open dialog in a real window: the user opens C:, the
// folder, takes its first file and Shift+End, then OK; every one of the
// 2,000 files chosen is a row of the list, none dropped on the way.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <string>

#include "gui/dialogs.h"
#include "gui_fixture.h"
#include "mainwindow/Form1.h"
#include "mainwindow/run/program_link.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

constexpr int kFiles = 2000;

// Pads the number to four digits so the names sort in numeric order: 1 gives "f0001.txt" and 2000
// gives "f2000.txt". Nine characters and the terminator fit the 16-byte buffer. The last checks of
// the test rely on this order: the list's first row is f0001 and its last row is f2000.
std::string FileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "f%04d.txt", i);
  return name;
}

// Returns the first child whose column-0 text equals `text`. It returns nullptr when there is
// none, which the caller's ASSERT_NE turns into a failure.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& text) {
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->child(i)->text(0) == text) return parent->child(i);
  return nullptr;
}

class ShredderOpenDialogTest : public ::testing::Test {
 protected:
  ShredderOpenDialogTest() {
    for (int i = 1; i <= kFiles; ++i) machine_.Put("zzz/" + FileName(i), "x");
    gui::InstallDialogs();
    form_.ShowThatFrame(form_.shredderPage.Frame_Shred);
    renderer_.Sync();
  }
  ~ShredderOpenDialogTest() override {
    gui::RemoveDialogs();
    ResetFormsRuntime();
    InstallCleaningEngine(nullptr);
  }

  QtReady qt_;
  TempMachine machine_{TestMachine()};
  // The comma expression resets the forms runtime and connects the program as a member
  // initializer. It runs after machine_ is built because members initialize in declaration order.
  // The bool itself is always true.
  bool connected_ = (ResetFormsRuntime(), ConnectProgram(), true);
  gui::Renderer renderer_;
  Form1Form& form_ = Form1();
};

TEST_F(ShredderOpenDialogTest, TwoThousandFilesChosenAreTwoThousandRows) {
  bool chosen = false;
  QTimer poll;
  // cmdShredFileAdd_Click blocks inside the modal dialog, so a 10 ms timer drives it. The lambda
  // acts only once a visible modal QDialog holding a tree is active.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* tree = dialog ? dialog->findChild<QTreeWidget*>() : nullptr;
    if (!tree || !dialog->isVisible() || chosen) return;
    // Set before the asserts: a failing ASSERT returns from the lambda, and the flag keeps later
    // ticks from trying again.
    chosen = true;
    QTreeWidgetItem* drive = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0) == "C:") drive = tree->topLevelItem(i);
    ASSERT_NE(drive, nullptr);
    tree->expandItem(drive);
    QTreeWidgetItem* folder = ChildNamed(drive, "zzz");
    ASSERT_NE(folder, nullptr);
    tree->expandItem(folder);
    ASSERT_EQ(folder->childCount(), kFiles);
    tree->setFocus();
    tree->setCurrentItem(folder->child(0));
    // From the first child, Shift+End extends the selection to the last child, which selects all
    // kFiles files.
    QTest::keyClick(tree, Qt::Key_End, Qt::ShiftModifier);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  poll.start(10);
  form_.shredderPage.cmdShredFileAdd_Click();
  // Proves the dialog was actually seen and answered before the click returned.
  ASSERT_TRUE(chosen);
  ASSERT_EQ(form_.shredderPage.lstShredFiles.ListCount(), kFiles);
  EXPECT_EQ(form_.shredderPage.lstShredFiles.List(0), "C:\\zzz\\" + FileName(1));
  EXPECT_EQ(form_.shredderPage.lstShredFiles.List(kFiles - 1), "C:\\zzz\\" + FileName(kFiles));
  EXPECT_TRUE(form_.shredderPage.cmdShredFiles.Enabled());
}

}  // namespace
}  // namespace tessaly::testing
