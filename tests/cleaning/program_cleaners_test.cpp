/*
 * Tests the per-program cleaners of frmClean for MSN, AOL, ICQ, Opera, Yahoo and Office on Win98
 * and WinXP. One set of files is laid out, then each cleaner runs in turn, and a table checks the
 * bytes it returns, the files it removes, its count of Deleting file lines and any extra log text.
 * The Office tests check the MRU cleaners' logs and registry edits, and that an empty AppData
 * deletes nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "browser_fixture.h"
#include "platform/registry/advapi32.h"
#include "fixtures/registry_calls.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

class ProgramCleanersTest : public BrowserTest {};

TEST_P(ProgramCleanersTest, EachCleanerDeletesItsTargetOnly) {
  const bool nt = GetParam() == OsKind::WinXP;
  // On WinXP the MSN received folder is under the user profile's My Documents, on Win98 under
  // C:\My Documents.
  const std::string received =
      nt ? g_UserProfileDir + "\\My Documents\\My Received Files" : "C:\\My Documents\\My Received Files";
  HKEY key = CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\Mirabilis\\ICQ\\Install\\General");
  SetString(key, "InstalledDir", "   ");  // only blanks: the default folder
  RegCloseKey(key);
  // The Opera cleaners take their folder from the Path value of Opera.exe's App Paths key, here
  // C:\Opera7.
  key = CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Opera.exe");
  SetString(key, "Path", "C:\\Opera7");
  RegCloseKey(key);
  Put(received + "\\photo.jpg", std::string(70, 'p'));
  Put(received + "\\Sub\\inner.jpg", "stays");
  Put("C:\\America Online 5.0\\AOLTEMP\\a.tmp", std::string(300, 'a'));
  Put("C:\\America Online 6.0\\AOLTEMP\\b.tmp", std::string(200, 'b'));
  Put("C:\\America Online 5.0\\download\\c.exe", std::string(9, 'c'));
  Put("C:\\Program Files\\ICQ\\Bookmark\\bm.txt", std::string(3, 'i'));
  Put("C:\\Program Files\\ICQ\\Received Files\\r.zip", std::string(4, 'i'));
  Put("C:\\Program Files\\ICQ\\Chats\\c.txt", std::string(5, 'i'));
  Put("C:\\Program Files\\ICQ\\AteBrowser\\x.htm", std::string(6, 'i'));
  Put("C:\\Opera7\\vlink4.dat", std::string(11, 'o'));
  Put("C:\\Opera7\\cookies4.dat", std::string(12, 'o'));
  Put("C:\\Opera7\\Cache4\\opr0001.tmp", std::string(13, 'o'));
  Put("C:\\Program Files\\Yahoo\\messenger\\YPager.log", std::string(14, 'y'));
  Put("C:\\Program Files\\Yahoo\\messenger\\profiles\\me.ini", std::string(15, 'y'));
  // Each case gives a cleaner, the bytes it must return, the files it must remove and a text its
  // log must contain; AOL temp adds 300 + 200 from both AOL versions, and AOL downloads also logs
  // Path not found for a missing folder.
  struct Case {
    const char* name;
    std::function<std::int32_t()> clean;
    std::int32_t bytes;
    std::vector<std::string> gone;
    std::string extraLog;  // besides the Delete lines
  } cases[] = {
      {"MSN files", [] { return frmClean().CleanMSNRecivedFolder(); }, 70, {received + "\\photo.jpg"}, ""},
      {"MSN account", [] { return frmClean().CleanMSNAccountSettings(); }, 0, {}, ""},
      {"AOL temp",
       [] { return frmClean().CleanAOLTemp(); },
       500,
       {"C:\\America Online 5.0\\AOLTEMP\\a.tmp", "C:\\America Online 6.0\\AOLTEMP\\b.tmp"},
       ""},
      {"AOL downloads",
       [] { return frmClean().CleanAOLDownloads(); },
       9,
       {"C:\\America Online 5.0\\download\\c.exe"},
       "Path not found\r\n"},
      {"ICQ bookmarks",
       [] { return frmClean().CleanICQBookmarks(); },
       3,
       {"C:\\Program Files\\ICQ\\Bookmark\\bm.txt"},
       ""},
      {"ICQ received",
       [] { return frmClean().CleanICQReceivedFiles(); },
       4,
       {"C:\\Program Files\\ICQ\\Received Files\\r.zip"},
       ""},
      {"ICQ chats", [] { return frmClean().CleanICQChats(); }, 5, {"C:\\Program Files\\ICQ\\Chats\\c.txt"}, ""},
      {"ICQ cache",
       [] { return frmClean().CleanICQBrowserCache(); },
       6,
       {"C:\\Program Files\\ICQ\\AteBrowser\\x.htm"},
       ""},
      {"Opera history", [] { return frmClean().CleanOperaHistory(); }, 11, {"C:\\Opera7\\vlink4.dat"}, ""},
      {"Opera cookies", [] { return frmClean().CleanOperaCookie(); }, 12, {"C:\\Opera7\\cookies4.dat"}, ""},
      {"Opera cookies again", [] { return frmClean().CleanOperaCookie(); }, 0, {}, ""},
      {"Opera cache", [] { return frmClean().CleanOperaCache(); }, 13, {"C:\\Opera7\\Cache4\\opr0001.tmp"}, ""},
      {"Yahoo pager",
       [] { return frmClean().CleanYahooPager(); },
       14,
       {"C:\\Program Files\\Yahoo\\messenger\\YPager.log"},
       ""},
      {"Yahoo profiles",
       [] { return frmClean().CleanYahooProfiles(); },
       15,
       {"C:\\Program Files\\Yahoo\\messenger\\profiles\\me.ini"},
       ""},
  };
  // Cases run in order over the same files, so a repeated cleaner finds nothing, as the second
  // Opera cookies case shows with 0 bytes.
  for (const auto& c : cases) {
    Form1().resultPage.txtResult.Text("");
    EXPECT_EQ(c.clean(), c.bytes) << c.name;
    for (const auto& path : c.gone) EXPECT_FALSE(Exists(path)) << c.name << ": " << path;
    // A cleaner that deletes nothing must log no Deleting file line.
    EXPECT_EQ(CountOf(Log(), "\tDeleting file "), c.gone.size()) << c.name;
    if (!c.extraLog.empty()) {
      EXPECT_NE(Log().find(c.extraLog), std::string::npos) << c.name << Log();
    }
  }
  // Files in subfolders and the cleaned folders themselves stay.
  EXPECT_TRUE(Exists(received + "\\Sub\\inner.jpg"));
  EXPECT_TRUE(Exists("C:\\America Online 5.0\\AOLTEMP"));
}

TEST_P(ProgramCleanersTest, OfficeRecentListsAndRecentFolder) {
  const std::string recent = ShellFolder("AppData") + "\\Microsoft\\Office\\Recent";
  Put(recent + "\\doc.lnk", std::string(40, 'l'));
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\9.0\\Word\\Data");
  // Only the Settings value of Word's Data key is removed; the Word MRU cleaner returns an empty
  // Property and logs no file lines.
  SetValue(key, "Settings", REG_BINARY, "mru");
  SetValue(key, "Other", REG_BINARY, "keep");
  RegCloseKey(key);
  platform::forms::Property result = frmClean().CleanOfficeWordMRU();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
  EXPECT_EQ(Log(),
            "TSY has cleaned the Office Word MRU, with the following results:\r\n\r\n"
            "\tRemoved Files - Recent File History\r\n");
  EXPECT_FALSE(QueryValue(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\9.0\\Word\\Data", "Settings").has_value());
  EXPECT_TRUE(QueryValue(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\9.0\\Word\\Data", "Other").has_value());
  Form1().resultPage.txtResult.Text("");
  // The PhotoEditor MRU cleaner also empties the Office Recent folder, logging each deleted file,
  // but keeps the folder.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(frmClean().CleanOfficePhotoEditorMRU()));
  EXPECT_EQ(Log(),
            "TSY has cleaned the Office PhotoEditor MRU, with the following results:\r\n\r\n"
            "\tRemoved Files - Recent File History\r\n\tDeleting file doc.lnk\r\n"
            "\tRemoved registry entries - Recent File List\r\n");
  EXPECT_TRUE(Exists(recent));
  EXPECT_FALSE(Exists(recent + "\\doc.lnk"));
  Put(recent + "\\again.lnk", std::string(25, 'l'));
  Form1().resultPage.txtResult.Text("");
  // CleanOfficeRecent returns the 25 bytes of the one file left.
  EXPECT_EQ(frmClean().CleanOfficeRecent(), 25);
  EXPECT_EQ(Log(),
            "TSY has cleaned the Office recent files, with the following results:\r\n\r\n"
            "\tRemoved Files - Recent File Folder\r\n\tDeleting file again.lnk\r\n");
}

TEST_P(ProgramCleanersTest, EmptyAppDataKeepsTheLogButDeletesNothing) {
  // A path built on a missing AppData would point at C:\microsoft\office\recent; the file there
  // must stay, while the three Removed lines are still logged, one from CleanOfficeRecent and two
  // from the PhotoEditor cleaner.
  Put("C:\\microsoft\\office\\recent\\root.lnk", "must stay");
  HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
  RegDeleteValueA(key, "AppData");
  RegCloseKey(key);
  EXPECT_EQ(frmClean().CleanOfficeRecent(), 0);
  frmClean().CleanOfficePhotoEditorMRU();
  EXPECT_TRUE(Exists("C:\\microsoft\\office\\recent\\root.lnk"));
  EXPECT_EQ(CountOf(Log(), "Removed"), 3u);
}

// Every test here runs once under Win98 and once under WinXP.
INSTANTIATE_TEST_SUITE_P(Families, ProgramCleanersTest, ::testing::Values(OsKind::Win98, OsKind::WinXP), OsLabel);

}  // namespace
}  // namespace tessaly::testing
