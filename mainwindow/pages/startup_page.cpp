/*
 * Lays out the start-up manager page and passes every action to the window's system tools, which
 * load, toggle and clear the entries in LSTPR. Failures come back as a non-empty string, which the
 * page shows in a message box. After a click or a toggle, the page asks the tools for the caption
 * that fits the row and writes it to cmdEnaDisProgram.
 */
#include "mainwindow/pages/startup_page.h"

#include "mainwindow/Form1.h"
#include "mainwindow/pages/page_grid.h"

using namespace platform::forms;

namespace {

struct Column {
  const char* header;
  float width;  // twips
};

// Widths are in twips, and the four columns add up to 1500 + 900 + 2100 + 2400 = 6900.
const Column kColumns[] = {{"Application", 1500}, {"Status", 900}, {"Path", 2100}, {"Reg Key", 2400}};

}  // namespace

void StartUpPage::Design() {
  using namespace page_grid;
  // The toggle's left edge is kButtonColumn minus one button width minus 60, so it ends 60 units
  // short of Clear, which starts at kButtonColumn.
  Place({
      // The Back button, the toggle and Clear beside it, the list under them.
      {&cmdStartUpBack, 0, kInset, kBackWidth},
      {&cmdEnaDisProgram, 0, kButtonColumn - kButtonWidth - 60, kButtonWidth},
      {&cmdClearProgram, 0, kButtonColumn, kButtonWidth},
      {&LSTPR, 1, kInset, kFull, 12},
  });

  Frame_StartUp.Caption("StartUp Manager");
  LSTPR.View(3);
  LSTPR.FullRowSelect(true);
  for (const auto& column : kColumns) LSTPR.AddColumn(std::nullopt, "", column.header, column.width);
  // This is only the caption before any row is clicked; the row handlers below replace it with the
  // tools' caption for the clicked row.
  cmdEnaDisProgram.Caption("Disable");
  cmdClearProgram.Caption("Clear");
  TSY_ON(cmdEnaDisProgram, Click, cmdEnaDisProgram_Click);
  TSY_ON(cmdClearProgram, Click, cmdClearProgram_Click);
  LSTPR.ItemClick.Handle([this](ListItem& item) { LSTPR_ItemClick(item); });
  LSTPR.MouseDown.Handle([this](int button, int shift, float x, float y) { LSTPR_MouseDown(button, shift, x, y); });
}

void StartUpPage::LoadStartUpPrograms() { window().tools().LoadStartUpPrograms(LSTPR); }

// With no row selected, nothing is toggled and the caption stays as it is.
void StartUpPage::cmdEnaDisProgram_Click() {
  if (!LSTPR.SelectedItemOrNull()) return;
  SystemTools& tools = window().tools();
  std::string refusal = tools.ToggleStartUpProgram(LSTPR);
  // An empty string means the toggle went through; anything else is the reason it was refused.
  if (!refusal.empty()) MsgBox(refusal, vbOKOnly | vbExclamation);
  // The selection is read again after the toggle, and the caption is set only if a row is still
  // selected.
  if (ListItem* row = LSTPR.SelectedItemOrNull()) cmdEnaDisProgram.Caption(tools.ToggleCaption(*row));
}

// Unlike the toggle, this handler passes the list on without checking for a selection.
void StartUpPage::cmdClearProgram_Click() {
  std::string problem = window().tools().ClearStartUpPrograms(LSTPR);
  if (!problem.empty()) MsgBox(problem, vbOKOnly | vbExclamation);
}

void StartUpPage::LSTPR_ItemClick(ListItem& item) {
  cmdEnaDisProgram.Caption(window().tools().ToggleCaption(item));
  cmdEnaDisProgram.Refresh();
}

// A press where there is no row changes nothing.
void StartUpPage::LSTPR_MouseDown(int, int, float x, float y) {
  if (ListItem* row = LSTPR.HitTest(x, y)) cmdEnaDisProgram.Caption(window().tools().ToggleCaption(*row));
}
