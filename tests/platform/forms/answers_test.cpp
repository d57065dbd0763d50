/*
 * Drives the answer script that answers message boxes, input boxes and popup menus. Each box takes
 * the next queued answer, or its default button when none is queued. Every request and answer is
 * kept in Answers().records(). A scripted answer that fits no button, or whose expected prompt
 * differs, raises AnswerScriptError; answers from ScriptList instead fall back to the default. The
 * last test covers Err and the OnErrorResumeNext guard.
 */
#include "forms_fixture.h"

namespace tessaly::testing {
namespace {

using AnswerScript = FormsTest;

constexpr const char* kPluginPrompt =
    "Are you sure that you want to clean all plugins which contains email contacts and emails?";

TEST_F(AnswerScript, UnscriptedBoxesTakeTheDefaultButtonAndAreRecorded) {
  // vbDefaultButton2 picks the second button, No; vbDefaultButton3 picks Ignore among Abort, Retry
  // and Ignore.
  EXPECT_EQ(MsgBox(kPluginPrompt, vbYesNo + vbDefaultButton2, ""), vbNo);
  EXPECT_EQ(MsgBox("Done"), vbOK);
  EXPECT_EQ(MsgBox("Retry?", vbAbortRetryIgnore + vbDefaultButton3, "Disk"), vbIgnore);
  // The raw call goes through the same records, and its null title is recorded as the app title.
  EXPECT_EQ(MessageBoxA(0, "Raw", nullptr, vbOKCancel + vbDefaultButton2), vbCancel);

  const auto& records = Answers().records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].request.prompt, kPluginPrompt);
  EXPECT_EQ(records[0].request.style, vbYesNo + vbDefaultButton2);
  EXPECT_EQ(records[0].request.title, "Tessaly");  // "" means App.Title
  EXPECT_EQ(records[0].answer.choice, "No");
  EXPECT_EQ(records[2].request.title, "Disk");
  EXPECT_EQ(records[3].request.title, "Tessaly");
  auto journal = platform::TheJournal().Of("MsgBox");
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0].args[0], kPluginPrompt);
  EXPECT_EQ(journal[0].args[3], "No");
}

TEST_F(AnswerScript, ScriptedAnswersAreUsedInOrderAndMayCheckThePrompt) {
  Answers().Script("Yes");
  // The fields are the choice, optional text and an optional expected prompt; choices match in any
  // case, so "no" answers No.
  Answers().Script({"no", std::nullopt, std::string(kPluginPrompt)});
  EXPECT_EQ(MsgBox("First?", vbYesNo), vbYes);
  EXPECT_EQ(MsgBox(kPluginPrompt, vbYesNo + vbDefaultButton2), vbNo);
  EXPECT_EQ(MsgBox("Third?", vbYesNo), vbYes);  // script empty: the default
  EXPECT_TRUE(Answers().records()[1].scripted);
  EXPECT_FALSE(Answers().records()[2].scripted);
}

TEST_F(AnswerScript, AnAnswerThatDoesNotFitFailsLoudly) {
  // Retry is not a button of a Yes/No box, so the box throws instead of taking its default.
  Answers().Script("Retry");
  EXPECT_THROW(MsgBox("Sure?", vbYesNo), AnswerScriptError);
  Answers().Script({"Yes", std::nullopt, std::string("Other prompt")});
  EXPECT_THROW(MsgBox("Sure?", vbYesNo), AnswerScriptError);
  // A statement guard does not swallow it.
  Answers().Script("Abort");
  // The guard catches runtime errors only, so a script error passes through it to the test.
  OnErrorResumeNext guard;
  EXPECT_THROW(guard([] { MsgBox("OK only"); }), AnswerScriptError);
}

TEST_F(AnswerScript, EnvironmentStyleListScriptsSeveralBoxes) {
  Answers().ScriptList("Yes, No,OK");
  EXPECT_EQ(Answers().pending(), 3u);
  EXPECT_EQ(MsgBox("a", vbYesNo), vbYes);
  EXPECT_EQ(MsgBox("b", vbYesNoCancel), vbNo);
  EXPECT_EQ(MsgBox("c"), vbOK);
}

// TESSALY_ANSWERS: a box it did not foresee takes its default button, and
// the answer that did not fit is spent on it, as the list is in box order.
TEST_F(AnswerScript, AnUnattendedAnswerNotAmongTheButtonsGivesTheDefault) {
  // The OK-only box cannot take No, so it answers OK and records No as its unfit answer; that
  // answer is spent, so Yes goes to the second box, whose default is No.
  Answers().ScriptList("No,Yes");
  EXPECT_EQ(MsgBox("OK only"), vbOK);
  EXPECT_EQ(MsgBox("Sure?", vbYesNo + vbDefaultButton2), vbYes);
  const auto& records = Answers().records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].scripted);
  EXPECT_EQ(records[0].unfitScript, "No");
  EXPECT_TRUE(records[1].scripted);
  EXPECT_EQ(records[1].unfitScript, "");
  // A prompt check still fails loudly: only the list's answers are lenient.
  Answers().Script({"Yes", std::nullopt, std::string("Other prompt"), true});
  EXPECT_THROW(MsgBox("Sure?", vbYesNo), AnswerScriptError);
}

TEST_F(AnswerScript, InputBoxGivesTextDefaultOrEmptyOnCancel) {
  // Unscripted, or OK without text, returns the default text, while Cancel returns an empty string
  // whatever the default.
  EXPECT_EQ(InputBox("Name?", "", "guest"), "guest");
  Answers().Script("OK", std::string("alice"));
  EXPECT_EQ(InputBox("Name?", "", "guest"), "alice");
  Answers().Script("OK");
  EXPECT_EQ(InputBox("Name?", "", "guest"), "guest");
  Answers().Script("Cancel");
  EXPECT_EQ(InputBox("Name?", "", "guest"), "");
  EXPECT_EQ(Answers().records()[0].request.kind, AskKind::InputBox);
}

// The popup offers the first menu of the form's bar; the "-" separator is left out of the choices,
// which read Open, Exit.
TEST_F(AnswerScript, PopupMenuChoiceRunsTheItemsClickBeforeReturning) {
  TestForm& f = frmTest();
  f.mnuOpen.Caption("Open");
  f.mnuSep.Caption("-");
  f.mnuExit.Caption("Exit");
  bool exited = false;
  f.mnuExit.Click.Handle([&] { exited = true; });
  HMENU bar = GetMenu(f.hWnd());
  ASSERT_NE(bar, 0u);
  HMENU tray = GetSubMenu(bar, 0);
  ASSERT_NE(tray, 0u);
  EXPECT_EQ(TrackPopupMenu(tray, 0, 0, 0, 0, f.hWnd(), nullptr), TRUE);
  EXPECT_FALSE(exited);  // unscripted: nothing chosen
  Answers().Script("Exit");
  EXPECT_EQ(TrackPopupMenu(tray, 0, 0, 0, 0, f.hWnd(), nullptr), TRUE);
  EXPECT_TRUE(exited);
  EXPECT_EQ(Answers().records().back().request.choices, (std::vector<std::string>{"Open", "Exit"}));
}

TEST_F(AnswerScript, ErrObjectAndStatementGuard) {
  OnErrorResumeNext guard;
  std::vector<int> ran;
  // A runtime error ends the guarded statement at once, so 99 is never pushed, and it fills Err;
  // the next statement runs normally.
  guard([&] {
    ran.push_back(1);
    platform::RaiseRuntimeError(platform::kFileNotFound);
    ran.push_back(99);
  });
  EXPECT_EQ(Err.Number(), 53);
  EXPECT_EQ(Err.Description(), "File not found");
  EXPECT_EQ(Err.Source(), "tsy");
  guard([&] { ran.push_back(2); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // An exception that is not a runtime error passes through the guard.
  EXPECT_THROW(guard([] { throw std::logic_error("bug"); }), std::logic_error);
  guard([] { Err.Raise(340, std::string("frm"), std::string("custom")); });
  EXPECT_EQ(Err.Number(), 340);
  EXPECT_EQ(Err.Source(), "frm");
  EXPECT_EQ(Err.Description(), "custom");
  Err.Clear();
  EXPECT_EQ(Err.Number(), 0);
  EXPECT_EQ(Err.Description(), "");
}

}  // namespace
}  // namespace tessaly::testing
