/*
 * Tests the Internet Explorer cleaning step, CleanIE, and the dialog that chooses which cookies to
 * keep. The fixture puts files into the cookies, cache and history folders and ticks the step
 * checkboxes. Each test then runs CleanIE and checks its return value (the bytes deleted), the log
 * text, and which files and registry keys remain. Cookies are spared through the keep file
 * TSYKeep.inf in the cookies folder: its lines are matched against the dialog's rows, which come
 * from index.dat records and unrecorded files, and matching rows are selected. Some tests hook the
 * message loop with AtYield so the dialog can be clicked while shredding yields mid-step.
 */
#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "cleaning/frmIECookieKeep.h"
#include "cleaning/ie_cookie_index.h"
#include "platform/files/file_seams.h"
#include "platform/registry/advapi32.h"
#include "platform/registry/registry_import.h"
#include "fixtures/registry_calls.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

// The heading CleanIE writes before any step. Every expected log starts with it, and with nothing
// ticked it is the whole log.
constexpr const char* kHeader =
    "TSY has cleaned IE files and registry entries, with the following results:\r\n\r\n\r\n";

// Holds the cookies, cache and history paths read from the shell folder settings at construction.
// A test that later removes a Shell Folders value therefore still knows where the files were put.
class IECleanerTest : public BrowserTest {
 public:
  IECleanerTest() : cookies(ShellFolder("Cookies")), cache(ShellFolder("Cache")), history(ShellFolder("History")) {}
  // Clears all seven IE boxes before ticking the listed ones, so no earlier state can add a step.
  // In these tests box 6 runs the cookie step and box 2 the index.dat step.
  static void Tick(std::initializer_list<int> boxes) {
    for (int i = 0; i < 7; ++i) Form1().iePage.chkIE(i).Value(0);
    for (int box : boxes) Form1().iePage.chkIE(box).Value(1);
  }
  // Three cookie files of two sites, one file no record names, one hidden.
  void PutCookies() {
    // Each file has a distinct size, so a byte total shows exactly which files went.
    Put(cookies + "\\user@news.com[1].txt", std::string(100, 'n'));
    Put(cookies + "\\user@news.com[2].txt", std::string(200, 'm'));
    Put(cookies + "\\user@ads.net[1].txt", std::string(300, 'a'));
    Put(cookies + "\\orphan.txt", std::string(40, 'o'));
    Put(cookies + "\\secret.txt", "hidden");
    SetFileAttributesA((cookies + "\\secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    // The LEAK record names the [2] file in capitals. The rows therefore follow record order
    // (news.com, ads.net, news.com), which shows that file matching ignores case. orphan.txt,
    // named by no record, becomes a fourth row under its own name, while secret.txt and index.dat
    // get no row.
    Put(cookies + "\\index.dat", IndexDat({{"URL ", CookieArea("user", "news.com/", "user@news.com[1].txt")},
                                           {"URL ", CookieArea("user", "ads.net/", "user@ads.net[1].txt")},
                                           {"LEAK", CookieArea("user", "news.com/", "USER@NEWS.COM[2].TXT")}}));
  }
  // A selected row is one the cookie step spares, so it is marked "[kept]" here.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    auto& list = frmIECookieKeep().lstDelete;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i) + (list.Selected(i) ? "[kept]" : ""));
    return rows;
  }

  std::string cookies, cache, history;
};

TEST_P(IECleanerTest, NothingTickedWritesTheHeaderOnlyAndLeavesTheDialogUncreated) {
  Tick({});
  // A nonzero starting count shows that CleanIE neither resets nor advances the IE progress when
  // no box is ticked.
  Form1().progress[CleanSection::IE].done = 3;
  EXPECT_EQ(frmClean().CleanIE(), 0);
  EXPECT_EQ(Log(), kHeader);
  EXPECT_EQ(Form1().progress[CleanSection::IE].done, 3);
  EXPECT_FALSE(platform::forms::IsLoaded<FrmIECookieKeepForm>());
}

TEST_P(IECleanerTest, EveryStepInItsOrderWithExactBytes) {
  PutCookies();
  // The keep line carries the trailing blank that site rows have, so it matches both news.com
  // rows.
  Put(cookies + "\\TSYKeep.inf", "http://news.com/ \r\n");
  Put(cache + "\\Content.IE5\\AB12CD34\\page[1].htm", std::string(1000, 'p'));
  Put(cache + "\\Content.IE5\\index.dat", std::string(500, 'i'));
  Put(history + "\\History.IE5\\index.dat", std::string(700, 'h'));
  Put(history + "\\History.IE5\\MSHist012004\\index.dat", std::string(50, 'x'));
  Put(g_WindowsDir + "\\Downloaded Program Files\\plugin.ocx", std::string(60, 'd'));
  // One key for each registry step: MSHist01 under Extensible Cache, TypedURLs, Download Directory
  // and AutoComplete. All four are expected to be gone after the run.
  platform::registry::ImportRegistryText(
      machine_.machine(),
      "REGEDIT4\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\Cache\\Extensible "
      "Cache]\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\Cache\\Extensible "
      "Cache\\MSHist01]\r\n"
      "\"CachePath\"=\"x\"\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n\"url1\"=\"http://news.com/\"\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Download Directory]\r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoComplete]\r\n"
      "\"Use FormSuggest\"=\"yes\"\r\n");
  Tick({0, 1, 2, 3, 4, 5, 6});
  Form1().progress[CleanSection::IE].done = 0;
  // Only ads.net (300) and orphan.txt (40) go. The keep line spares both news.com files, since
  // both rows carry that site, and the hidden secret.txt is neither deleted nor counted.
  const std::int32_t cookieBytes = 300 + 40;
  // The return is the sum of the deleted bytes: 340 from cookies, 1000 + 500 from the cache, 700 +
  // 50 from history and 60 from Downloaded Program Files, 2650 in all.
  EXPECT_EQ(frmClean().CleanIE(), cookieBytes + 1000 + 500 + 700 + 50 + 60);
  // One progress tick for each ticked box, so seven here.
  EXPECT_EQ(Form1().progress[CleanSection::IE].done, 7);
  const std::string& log = Log();
  ASSERT_EQ(log.rfind(kHeader, 0), 0u);
  std::size_t at = 0;
  // Each heading is searched for from where the previous one was found. The headings must appear
  // in this order, with other lines allowed between them.
  for (const char* line : {"\tCleaning Cookies\r\n", "\tDeleting Cache Entries\r\n", "\tDeleting History Entries\r\n",
                           "\tDeleting INDEX.DAT\r\n", "\tRemoving registry entries - AutoComplete\r\n",
                           "\tRemoving registry entries - Typed URLs\r\n"}) {
    std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after " << at << " in\n" << log;
    at = found;
  }
  EXPECT_EQ(CountOf(log, "\tDeleting file "), 7u);  // two cookies, five in the trees
  // Kept: both news.com cookies (one keep line, two rows); the hidden file.
  EXPECT_TRUE(Exists(cookies + "\\user@news.com[1].txt"));
  EXPECT_TRUE(Exists(cookies + "\\user@news.com[2].txt"));
  EXPECT_TRUE(Exists(cookies + "\\secret.txt"));
  EXPECT_FALSE(Exists(cookies + "\\user@ads.net[1].txt"));
  EXPECT_FALSE(Exists(cookies + "\\orphan.txt"));
  // The cookie step leaves index.dat in place. The cache and Downloaded Program Files folders
  // themselves stay, while their contents go.
  EXPECT_TRUE(Exists(cookies + "\\index.dat"));
  EXPECT_TRUE(Exists(cache));
  EXPECT_FALSE(Exists(cache + "\\Content.IE5"));
  EXPECT_FALSE(Exists(history + "\\History.IE5"));
  EXPECT_TRUE(Exists(g_WindowsDir + "\\Downloaded Program Files"));
  EXPECT_FALSE(Exists(g_WindowsDir + "\\Downloaded Program Files\\plugin.ocx"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Download Directory"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoComplete"));
  EXPECT_FALSE(KeyExists(
      HKEY_LOCAL_MACHINE,
      "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\Cache\\Extensible Cache\\MSHist01"));
  // The dialog lists the survivors afterwards, still kept.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"http://news.com/ [kept]", "http://news.com/ [kept]"}));
  // Cleaning fills the dialog's rows without ever showing it.
  EXPECT_FALSE(frmIECookieKeep().Visible());
}

TEST_P(IECleanerTest, IndexStepDeletesOnlyTheTwoIndexFiles) {
  Put(cache + "\\Content.IE5\\index.dat", std::string(500, 'i'));
  Put(cache + "\\Content.IE5\\page.htm", "p");
  Put(history + "\\History.IE5\\index.dat", std::string(700, 'h'));
  Tick({2});
  // Only the two index.dat files count: 500 from the cache plus 700 from history is 1200, and
  // page.htm is left alone.
  EXPECT_EQ(frmClean().CleanIE(), 1200);
  EXPECT_EQ(Log(), std::string(kHeader) +
                       "\tDeleting INDEX.DAT\r\n\tDeleting file index.dat\r\n\tDeleting file index.dat\r\n");
  EXPECT_TRUE(Exists(cache + "\\Content.IE5\\page.htm"));
}

TEST_P(IECleanerTest, RowsFromTheIndexRecords) {
  Put(cookies + "\\a@one.com[1].txt");
  Put(cookies + "\\a@two.com[1].txt");
  Put(cookies + "\\b@three.com[1].txt");
  Put(cookies + "\\lone.TXT");
  // A record whose text starts with a NUL still yields a site row, because the NUL becomes a
  // leading blank in the record text.
  std::string leadingNul = std::string(1, '\0') + "Cookie:a@two.com/" + std::string(1, '\0') + "a@two.com[1].txt";
  // The trailing "more" adds a further printable run after the file name.
  std::string extraRuns = CookieArea("b", "three.com/", "b@three.com[1].txt") + "more" + std::string(1, '\0');
  // A record off the 256-byte grid is not seen.
  std::string offGrid = std::string(10, '\0') + "URL ";
  std::string index = IndexDat({{"URL ", CookieArea("a", "one.com/", "A@ONE.COM[1].TXT")},
                                {"REDR", CookieArea("a", "gone.com/", "a@one.com[1].txt")},
                                {offGrid, CookieArea("a", "hidden.com/", "lone.TXT")},
                                {"URL ", leadingNul},
                                {"URL ", extraRuns}},
                               100);
  Put(cookies + "\\index.dat", index);
  frmIECookieKeep().LoadCookies();
  auto& dialog = frmIECookieKeep();
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < dialog.lstDelete.ListCount(); ++i)
    rows.emplace_back(dialog.lstDelete.List(i), dialog.lstFiles.List(i));
  ASSERT_EQ(rows.size(), 4u);
  // Both parts keep their trailing blank, as SplitCookieRecord returns them.
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"http://one.com/ ", "A@ONE.COM[1].TXT "}));
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"http://two.com/ ", "a@two.com[1].txt "}));
  EXPECT_EQ(rows[2].first, "b@three.com[1].txt");  // extra runs: listed under its own name
  EXPECT_EQ(rows[3].first, "lone.TXT");
  // g_strPath is the cookies folder with a trailing backslash.
  EXPECT_EQ(dialog.g_strPath, cookies + "\\");
  EXPECT_TRUE(dialog.loadComplete());
}

TEST(IECookieIndex, RecordTextAndParts) {
  using cleaning::CookieRecordText;
  using cleaning::SplitCookieRecord;
  // Each run of NULs becomes one blank and every other non-printable byte is dropped. Traced: "\0"
  // gives a blank, then "ab", the two NULs give one blank, then "c"; \x01\x7f\xff give nothing,
  // then "d" and a final blank.
  EXPECT_EQ(CookieRecordText(std::string("\0ab\0\0c\x01\x7f\xff"
                                         "d\0",
                                         11)),
            " ab cd ");
  EXPECT_EQ(CookieRecordText(std::string("x y\0", 4)), "xy ");  // a blank is not printable here
  auto parts = SplitCookieRecord("Cookie:u@site.com/ u@site[1].txt ");
  EXPECT_EQ(parts.siteRow, "http://site.com/ ");
  EXPECT_EQ(parts.filePart, "u@site[1].txt ");
  parts = SplitCookieRecord("noat");
  EXPECT_EQ(parts.siteRow, "");
  EXPECT_EQ(parts.filePart, "http://noat");
}

TEST_P(IECleanerTest, ShortOrMissingIndexListsFilesUnderTheirNames) {
  Put(cookies + "\\u@x.com[1].txt");
  // An index of only NULs holds no record, so the lone file gets a row under its own name, just as
  // when the index is missing.
  Put(cookies + "\\index.dat", std::string(20000, '\0'));
  frmIECookieKeep().LoadCookies();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"u@x.com[1].txt"}));
  DeleteFileA((cookies + "\\index.dat").c_str());
  frmIECookieKeep().LoadCookies();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"u@x.com[1].txt"}));
  EXPECT_FALSE(Exists(cookies + "\\index.dat"));  // never created by the read
}

TEST_P(IECleanerTest, KeepListRoundTripsThroughOK) {
  PutCookies();
  auto& dialog = frmIECookieKeep();
  dialog.Show();
  // Show fills the rows from the three index records in file order, then adds orphan.txt.
  ASSERT_EQ(Rows(),
            (std::vector<std::string>{"http://news.com/ ", "http://ads.net/ ", "http://news.com/ ", "orphan.txt"}));
  dialog.lstDelete.Selected(1, true);
  dialog.lstDelete.Selected(3, true);
  // OK writes each selected row's text as it stands, one CRLF line each, then hides the dialog
  // without unloading it.
  dialog.cmdOK_Click();
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://ads.net/ \r\norphan.txt\r\n");
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(dialog.loaded());
  // Case and surrounding blanks do not matter; a LF-only file is one line.
  Put(cookies + "\\TSYKeep.inf", "  HTTP://NEWS.COM/\r\nads.net\nORPHAN.TXT\r\n");
  dialog.cmdRefresh_Click();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"http://news.com/ [kept]", "http://ads.net/ ", "http://news.com/ [kept]",
                                              "orphan.txt"}));
  // Select All, then an unsaved change is lost at the next fill.
  dialog.chkSelectAll.Value(1);
  // Select All changes only the list, not the keep file.
  EXPECT_EQ(dialog.lstDelete.SelCount(), 4);
  dialog.chkSelectAll.Value(0);
  EXPECT_EQ(dialog.lstDelete.SelCount(), 0);
  // The cookie step refills the rows from the file, so the unsaved empty selection is dropped:
  // both news.com files stay, and orphan.txt and ads.net go.
  Tick({6});
  frmClean().CleanIE();
  EXPECT_TRUE(Exists(cookies + "\\user@news.com[2].txt"));
  EXPECT_FALSE(Exists(cookies + "\\orphan.txt"));  // "ORPHAN.TXT\r\n" followed a LF-joined line
  EXPECT_FALSE(Exists(cookies + "\\user@ads.net[1].txt"));
}

TEST_P(IECleanerTest, ViewerShowsCompleteLinesOnly) {
  // The lines here are "name", "value\r", an empty line, "site/" and an unterminated "last".
  Put(cookies + "\\a.txt", "name\nvalue\r\n\nsite/\nlast");
  auto& dialog = frmIECookieKeep();
  dialog.txtKeep.Text("before");
  dialog.lstDelete_Click();  // no current row: emptied all the same
  EXPECT_EQ(dialog.txtKeep.Text(), "");
  // a.txt is the only file and there is no index, so row 0 is a.txt.
  dialog.lstDelete.ListIndex(0);
  dialog.lstDelete_Click();
  // Each LF-ended line is shown with CRLF added, so "value\r" becomes "value\r\r\n". The empty
  // line and the unterminated "last" are left out.
  EXPECT_EQ(dialog.txtKeep.Text(), "name\r\nvalue\r\r\nsite/\r\n");
  // A row whose file has gone shows nothing, not the previous file.
  DeleteFileA((cookies + "\\a.txt").c_str());
  dialog.lstDelete_Click();
  EXPECT_EQ(dialog.txtKeep.Text(), "");
}

TEST_P(IECleanerTest, NoCookiesFolderValueDeletesAndWritesNothing) {
  PutCookies();
  Put("C:\\root.txt", "must stay");
  // With the Cookies value gone the cleaner has no cookies path. The step logs its heading but
  // deletes nothing, not even from the drive root.
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
  RegDeleteValueA(key, "Cookies");
  RegCloseKey(key);
  Tick({6});
  EXPECT_EQ(frmClean().CleanIE(), 0);
  EXPECT_EQ(Log(), std::string(kHeader) + "\tCleaning Cookies\r\n");
  EXPECT_TRUE(Exists("C:\\root.txt"));
  EXPECT_TRUE(Exists(cookies + "\\orphan.txt"));
  auto& dialog = frmIECookieKeep();
  EXPECT_EQ(dialog.g_strPath, "");
  EXPECT_EQ(dialog.lstDelete.ListCount(), 0);
  // With no path, OK writes no keep file anywhere.
  dialog.cmdOK_Click();
  EXPECT_FALSE(Exists("C:\\TSYKeep.inf"));
}

TEST_P(IECleanerTest, UnreadableKeepListDeletesNothing) {
  PutCookies();
  Put(cookies + "\\TSYKeep.inf", "http://ads.net/ \r\n");
  // Holding the keep file deny-all makes it unreadable, and the cookie step then deletes nothing
  // instead of treating the list as empty.
  ASSERT_EQ(platform::files::HoldFileByOtherProcess(cookies + "\\TSYKeep.inf", platform::files::HoldMode::DenyAll), 0u);
  Tick({6});
  EXPECT_EQ(frmClean().CleanIE(), 0);
  EXPECT_TRUE(Exists(cookies + "\\user@news.com[1].txt"));
  EXPECT_TRUE(Exists(cookies + "\\orphan.txt"));
  // Nor may OK replace the list it could not read.
  frmIECookieKeep().cmdOK_Click();
  platform::files::ReleaseHeldFile(cookies + "\\TSYKeep.inf");
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://ads.net/ \r\n");
}

TEST_P(IECleanerTest, ClicksWhileDeletingDoNotChangeWhatGoes) {
  PutCookies();
  Put(cookies + "\\TSYKeep.inf", "http://news.com/ \r\n");
  Tick({6});
  frmIECookieKeep();
  // Shredding yields to the message loop while it overwrites.
  Form1().optionsPage.chkBleach.Value(1);
  bool clicked = false;
  // The hook runs at the next yield, in the middle of the shredding, and changes the selection and
  // the rows. The run still deletes by the list it read beforehand.
  platform::forms::AtYield(platform::forms::YieldCount() + 1, [&clicked] {
    clicked = true;
    auto& dialog = frmIECookieKeep();
    dialog.chkSelectAll.Value(1);
    dialog.cmdOK_Click();  // ignored while the run deletes
    dialog.lstDelete.Clear();
    dialog.cmdRefresh_Click();
  });
  // The total is still 340, from ads.net and orphan.txt, as the saved keep line decided.
  EXPECT_EQ(frmClean().CleanIE(), 340);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://news.com/ \r\n");
  EXPECT_TRUE(Exists(cookies + "\\user@news.com[1].txt"));
  EXPECT_FALSE(Exists(cookies + "\\orphan.txt"));
  EXPECT_TRUE(Exists(cookies));
}

// OK during the cookie step cannot save: it says so, the dialog stays, and
// the selection outlives the refill after the step, for the next OK.
TEST_P(IECleanerTest, OkDuringTheCookieStepSaysSoAndKeepsTheSelection) {
  PutCookies();
  Put(cookies + "\\TSYKeep.inf", "http://news.com/ \r\n");
  Tick({6});
  auto& dialog = frmIECookieKeep();
  dialog.Show();
  Form1().optionsPage.chkBleach.Value(1);
  // At the first yield only orphan.txt is selected and OK is pressed, which is refused with a
  // message box.
  platform::forms::AtYield(platform::forms::YieldCount() + 1, [] {
    auto& shown = frmIECookieKeep();
    for (int row = 0; row < shown.lstDelete.ListCount(); ++row)
      shown.lstDelete.Selected(row, shown.lstDelete.List(row) == "orphan.txt");
    shown.cmdOK_Click();
  });
  frmClean().CleanIE();
  EXPECT_EQ(LastBox(),
            "Cookies are being cleaned now, so your selection cannot be saved yet. It is kept: press OK "
            "again when the cleaning has finished.");
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://news.com/ \r\n");
  EXPECT_FALSE(Exists(cookies + "\\orphan.txt"));  // the run decided by the saved list
  // Neither news.com row is kept after the refill, even though the keep file names the site: the
  // refused selection, not the file, sets the rows.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"http://news.com/ ", "http://news.com/ "}));
  // The refused selection is on the new rows: orphan.txt is gone, so none.
  Put(cookies + "\\orphan.txt", "back");
  // This time Select All is refused mid-step, so after the refill both rows are selected.
  platform::forms::AtYield(platform::forms::YieldCount() + 1, [] {
    auto& shown = frmIECookieKeep();
    shown.chkSelectAll.Value(1);
    shown.cmdOK_Click();
  });
  frmClean().CleanIE();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"http://news.com/ [kept]", "http://news.com/ [kept]"}));
  dialog.cmdOK_Click();
  EXPECT_FALSE(dialog.Visible());
  // OK writes one line per selected row, so the shared site is written twice.
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://news.com/ \r\nhttp://news.com/ \r\n");
}

TEST_P(IECleanerTest, OkAfterAnIncompleteLoadOrAFailedWriteSaysSo) {
  PutCookies();
  Put(cookies + "\\TSYKeep.inf", "http://ads.net/ \r\n");
  ASSERT_EQ(platform::files::HoldFileByOtherProcess(cookies + "\\TSYKeep.inf", platform::files::HoldMode::DenyAll), 0u);
  auto& dialog = frmIECookieKeep();
  dialog.Show();
  ExpectOkRefusedAfterAnIncompleteLoad(dialog);
  platform::files::ReleaseHeldFile(cookies + "\\TSYKeep.inf");
  // The file is unchanged, so the refused OK wrote nothing.
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://ads.net/ \r\n");
  // Read whole, but the file cannot be written.
  dialog.cmdRefresh_Click();
  // Refresh read the file in full; holding it again now makes only the write fail.
  ASSERT_EQ(platform::files::HoldFileByOtherProcess(cookies + "\\TSYKeep.inf", platform::files::HoldMode::DenyAll), 0u);
  dialog.lstDelete.Selected(3, true);
  dialog.cmdOK_Click();
  // A failed write shows a message starting with this text, and the dialog stays shown with its
  // selection.
  EXPECT_EQ(LastBox().rfind("The list of kept cookies could not be saved (", 0), 0u) << LastBox();
  EXPECT_TRUE(dialog.Visible());
  EXPECT_TRUE(dialog.lstDelete.Selected(3));
  platform::files::ReleaseHeldFile(cookies + "\\TSYKeep.inf");
  dialog.cmdOK_Click();
  EXPECT_FALSE(dialog.Visible());
  // ads.net comes selected from the file and orphan.txt from the user's row 3.
  EXPECT_EQ(Content(cookies + "\\TSYKeep.inf"), "http://ads.net/ \r\norphan.txt\r\n");
}

// Every TEST_P runs once for each OS family, Win98 and WinXP, and is named by OsLabel.
INSTANTIATE_TEST_SUITE_P(Families, IECleanerTest, ::testing::Values(OsKind::Win98, OsKind::WinXP), OsLabel);

}  // namespace
}  // namespace tessaly::testing
