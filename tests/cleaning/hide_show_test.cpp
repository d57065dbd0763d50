/*
 * Tests hiding and showing three kinds of browser data. Hide copies Internet Explorer's saved
 * passwords or typed URLs into backup keys under HKEY_LOCAL_MACHINE\SOFTWARE\TESSALY, or writes
 * the favourites into one record text there. It then removes the originals and sets that key's
 * "Hide" value to "True"; show writes them back and sets it to "False". The parameterised suite
 * runs each case on the Win98 and WinXP families, and two extra fixtures check that a failed
 * backup write removes nothing. Two plain tests pin down the favourite path check and the record
 * format of the backup text.
 */
#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "cleaning/favorites_backup.h"
#include "platform/registry/advapi32.h"
#include "platform/registry/registry_import.h"
#include "support/CRegister.h"
#include <tuple>
#include "fixtures/registry_calls.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

constexpr const char* kSPW = "Software\\Microsoft\\Internet Explorer\\Intelliforms\\SPW";
constexpr const char* kTyped = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr const char* kAutoComplete = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoComplete";

// Reads the "Hide" switch; the "(none)" default tells a switch that was never written apart from
// "False".
std::string Hide(const char* key) {
  return CRegister().REGGetSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), key, "Hide", "(none)");
}

// Prompts of every box the forms runtime recorded, oldest first, so a test can check the whole
// sequence or only the last one.
std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (const auto& record : platform::forms::Answers().records()) texts.push_back(record.request.prompt);
  return texts;
}

class HideShowTest : public BrowserTest {
 public:
  // Resolves the Favorites shell folder once, before any test body puts files there.
  HideShowTest() : favorites(ShellFolder("Favorites")) {}
  // Password data as Internet Explorer stores it: binary with NULs, beside
  // text with quotes and a value longer than the old 250-character buffers.
  static void PutPasswords() {
    // Four values in all, as the first test asserts: binary data, a quoted name, a 252-character
    // name with 600 characters of data, and the key's default value under the empty name.
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, kSPW);
    SetValue(key, "{A1B2}", REG_BINARY, Bytes("\x01\x00\x00\x00\"pw\"\x00\xff\x00"));
    SetString(key, "site \"quoted\"", "say \"hi\"");
    SetString(key, std::string(252, 'n').c_str(), std::string(600, 'd'));
    SetValue(key, "", REG_SZ, Bytes("default\0"));
    RegCloseKey(key);
  }
  static void PutTypedURLs() {
    // Two typed URLs under HKEY_CURRENT_USER, the second with quotes in its data.
    HKEY key = CreateKey(HKEY_CURRENT_USER, kTyped);
    SetString(key, "url1", "http://www.example.com/");
    SetString(key, "url2", "http://a.b/?q=\"x\"");
    RegCloseKey(key);
  }
  void PutFavorites() {
    // Favourites at three depths, one with a NUL in its text, and a .txt file that hide leaves in
    // place, as the tree expected after hiding shows.
    Put(favorites + "\\Example.url", "[InternetShortcut]\r\nURL=http://www.example.com/\r\n");
    Put(favorites + "\\Links\\Free Hotmail.url", "[DEFAULT]\r\nBASEURL=\"http://www.hotmail.com/\"\r\n");
    Put(favorites + "\\Links\\Deep\\zero.url", Bytes("[InternetShortcut]\r\nURL=a\0b\r\n"));
    Put(favorites + "\\readme.txt", "not a favourite");
  }

  std::string favorites;
};

TEST_P(HideShowTest, PasswordsHideAndShowRestoreEveryValueExactly) {
  PutPasswords();
  auto before = KeyExport(HKEY_LOCAL_MACHINE, kSPW);
  ASSERT_EQ(before.size(), 4u);
  frmClean().HidePassword();
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kSPW));
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempP"), "True");
  auto backup = KeyExport(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempP");
  // The backup holds the four values plus the Hide switch; the comparison drops the last exported
  // entry, which is the switch.
  ASSERT_EQ(backup.size(), 5u);
  EXPECT_EQ(std::vector<cleaning::StoredValue>(backup.begin(), backup.end() - 1), before);
  // The Show and Hide buttons swap their enabled state on each step.
  EXPECT_TRUE(Form1().iePage.cmdPasswordsShow.Enabled());
  EXPECT_FALSE(Form1().iePage.cmdPasswordsHide.Enabled());
  frmClean().ShowPassword();
  EXPECT_EQ(KeyExport(HKEY_LOCAL_MACHINE, kSPW), before);
  // After show, the backup key keeps only its switch, now "False".
  auto after = KeyExport(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempP");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].name, "Hide");
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempP"), "False");
  EXPECT_FALSE(Form1().iePage.cmdPasswordsShow.Enabled());
  EXPECT_TRUE(Form1().iePage.cmdPasswordsHide.Enabled());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Hide Passwords is successfully finished!",
                                                  "Show Passwords is successfully finished!"}));
  // Both boxes carry the application's title.
  EXPECT_EQ(BoxTitles(), (std::vector<std::string>{platform::forms::App.Title(), platform::forms::App.Title()}));
}

TEST_P(HideShowTest, TypedURLsWarnFirstAndSwitchAutoSuggest) {
  PutTypedURLs();
  auto before = KeyExport(HKEY_CURRENT_USER, kTyped);
  frmClean().HideTypedURL();
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kTyped));
  // Hide turns AutoSuggest to "no" and show turns it back to "yes"; both are stored with their
  // terminating NUL.
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kAutoComplete, "AutoSuggest")->data, Bytes("no\0"));
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempU"), "True");
  frmClean().ShowTypedURL();
  EXPECT_EQ(KeyExport(HKEY_CURRENT_USER, kTyped), before);
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kAutoComplete, "AutoSuggest")->data, Bytes("yes\0"));
  // Unlike the password steps, hiding typed URLs first asks that Internet Explorer be closed; that
  // box comes before the hide's result.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Be sure that Internt Explorer is not running! and then click OK",
                                                  "Hide Typed URLs is successfully finished!",
                                                  "Show Typed URLs is successfully finished!"}));
}

// A typed URL another tool stored without its NUL. The NT family stores the
// backup copy with the NUL its ANSI call adds: the value is back all the
// same, so hide and show both finish, and the 9x family keeps the bytes.
TEST_P(HideShowTest, AStringWithoutItsNulHidesAndShowsOnBothFamilies) {
  // url1 is imported as a four-byte REG_SZ with no terminating NUL, url2 as an ordinary string.
  platform::registry::ImportRegistryText(machine_.machine(),
                                         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\"
                                         "TypedURLs]\n\"url1\"=hex(1):68,74,74,70\n\"url2\"=\"http://a.b/\"\n");
  // On WinXP the backup copy and the restored value gain a NUL and have five bytes; on Win98 both
  // stay at four bytes.
  const std::string kept = GetParam() == OsKind::WinXP ? Bytes("http\0") : "http";
  frmClean().HideTypedURL();
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kTyped));
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempU", "url1"), (TypedData{REG_SZ, kept}));
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempU"), "True");
  frmClean().ShowTypedURL();
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kTyped, "url1"), (TypedData{REG_SZ, kept}));
  // url2 comes back with its NUL on both families.
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, kTyped, "url2"), (TypedData{REG_SZ, Bytes("http://a.b/\0")}));
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempU"), "False");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Be sure that Internt Explorer is not running! and then click OK",
                                                  "Hide Typed URLs is successfully finished!",
                                                  "Show Typed URLs is successfully finished!"}));
}

TEST_P(HideShowTest, HidingTwiceKeepsTheFirstBackup) {
  PutTypedURLs();
  frmClean().HideTypedURL();
  auto backup = KeyExport(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempU");
  // Typed URLs appear again after the first hide; the second hide must not overwrite the backup
  // with them.
  HKEY key = CreateKey(HKEY_CURRENT_USER, kTyped);
  SetString(key, "url1", "http://typed.later/");
  RegCloseKey(key);
  frmClean().HideTypedURL();
  EXPECT_EQ(KeyExport(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempU"), backup);
  // The new typed key stays, since the second hide moves nothing.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kTyped));
  EXPECT_EQ(Messages().back(), "Typed URLs are already hidden; nothing was changed.");
  // A show while nothing is hidden changes nothing either.
  frmClean().ShowPassword();
  EXPECT_EQ(Messages().back(), "Passwords are not hidden; nothing was changed.");
  // Passwords were never hidden here, so show neither writes nor creates TempP.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\TESSALY\\TempP"));
}

TEST_P(HideShowTest, FavoritesHideAndShowRestoreTheFolder) {
  PutFavorites();
  auto before = FolderTree(favorites);
  frmClean().HideFavorites();
  // Hide leaves the folders, now empty, and the .txt file in place.
  EXPECT_EQ(FolderTree(favorites), (std::map<std::string, std::string>{
                                       {"Links\\", ""}, {"Links\\Deep\\", ""}, {"readme.txt", "not a favourite"}}));
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "True");
  // The whole favourites backup is one text in the Name value of TempFP.
  const std::string text =
      CRegister().REGGetSetting(static_cast<std::int32_t>(HKEY_LOCAL_MACHINE), "SOFTWARE\\TESSALY\\TempFP", "Name", "");
  const std::string first = favorites + "\\Example.url";
  // The text opens with a counted record for Example.url: "[PATH:n]", with n the path's length,
  // then "[DATA:49]". The 49 is the byte count of its text: 18 for the section line, 27 for the
  // URL line and 2 for each line break.
  EXPECT_EQ(text.rfind("[PATH:" + std::to_string(first.size()) + "]" + first + "[DATA:49][InternetShortcut]", 0), 0u)
      << text;
  EXPECT_TRUE(Form1().iePage.cmdFavoritesShow.Enabled());
  frmClean().ShowFavorites();
  EXPECT_EQ(FolderTree(favorites), before);
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "False");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Hide Favorites is successfully finished!",
                                                  "Show Favorites is successfully finished!"}));
}

TEST_P(HideShowTest, ReadOnlyFavoriteStaysAndShowStillSucceeds) {
  PutFavorites();
  // The read-only favourite cannot be removed, so it stays visible while the others go.
  SetFileAttributesA((favorites + "\\Example.url").c_str(), FILE_ATTRIBUTE_READONLY);
  auto before = FolderTree(favorites);
  frmClean().HideFavorites();
  EXPECT_TRUE(Exists(favorites + "\\Example.url"));
  EXPECT_FALSE(Exists(favorites + "\\Links\\Free Hotmail.url"));
  // The box counts the favourites that stayed: one.
  EXPECT_EQ(Messages().back(), "Hide Favorites is finished, but 1 favourites could not be removed and stay visible.");
  frmClean().ShowFavorites();
  // Show restores the removed favourites and reports success, although the read-only one never
  // left.
  EXPECT_EQ(FolderTree(favorites), before);
  EXPECT_EQ(Messages().back(), "Show Favorites is successfully finished!");
}

// A backup in the older "[PATH]"/"[DATA]" form with records the show must
// not place: they are refused, the rest is written, and the switch ends
// "shown" since retrying could never place them.
TEST_P(HideShowTest, ShowWritesOnlyFavoritesInsideTheFolder) {
  // A file outside the favourites folder that the backup tries to overwrite.
  Put("C:\\outside.url", "original");
  CRegister registry;
  const auto hklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
  registry.REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\TempF", "Hide", "True");
  // An older-form backup. Text before the first [PATH] is skipped and nodata.url has no [DATA].
  // outside.url, ..\escape.url and the ads.url:stream name all lie outside the folder or name a
  // stream, so with nodata.url they are the four refused records. note.txt and made.url lie
  // inside, so both are written, and made.url gets its New\Sub folders created.
  registry.REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\TempFP", "Name",
                          "junk[PATH]" + favorites + "\\nodata.url" +                    //
                              "[PATH]" + favorites + "\\ok.url[DATA]good" +              //
                              "[PATH]C:\\outside.url[DATA]evil" +                        //
                              "[PATH]" + favorites + "\\..\\escape.url[DATA]evil" +      //
                              "[PATH]" + favorites + "\\note.txt[DATA]note" +            //
                              "[PATH]" + favorites + "\\New\\Sub\\made.url[DATA]made" +  //
                              "[PATH]" + favorites + "\\ads.url:stream[DATA]evil");
  frmClean().ShowFavorites();
  EXPECT_EQ(Content(favorites + "\\ok.url"), "good");
  EXPECT_EQ(Content(favorites + "\\New\\Sub\\made.url"), "made");
  EXPECT_EQ(Content(favorites + "\\note.txt"), "note");
  EXPECT_EQ(Content("C:\\outside.url"), "original");
  EXPECT_FALSE(Exists(favorites.substr(0, favorites.find_last_of('\\')) + "\\escape.url"));
  EXPECT_FALSE(Exists(favorites + "\\nodata.url"));
  EXPECT_FALSE(Exists(favorites + "\\ads.url"));
  // Refused records do not keep the switch at "True".
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "False");
  EXPECT_EQ(Messages().back(),
            "Show Favorites is finished, but 4 records of the backup name no file in the favourites folder and were "
            "not written.");
  EXPECT_TRUE(Form1().iePage.cmdFavoritesHide.Enabled());
}

// A favourite that cannot be written back keeps the switch "hidden", and a
// later show, once the file can be written, finishes it.
TEST_P(HideShowTest, FailedRestoreKeepsTheSwitchUntilAShowSucceeds) {
  Put(favorites + "\\Held.url", "[InternetShortcut]\r\nURL=http://held/\r\n");
  Put(favorites + "\\Free.url", "[InternetShortcut]\r\nURL=http://free/\r\n");
  auto before = FolderTree(favorites);
  frmClean().HideFavorites();
  ASSERT_EQ(FolderTree(favorites).size(), 0u);
  // Puts a read-only file in Held.url's place, so show cannot write it back.
  Put(favorites + "\\Held.url", "in the way");
  SetFileAttributesA((favorites + "\\Held.url").c_str(), FILE_ATTRIBUTE_READONLY);
  frmClean().ShowFavorites();
  // Free.url is restored in the same show that fails on Held.url.
  EXPECT_EQ(Content(favorites + "\\Free.url"), before.at("Free.url"));
  // A failed write keeps the switch at "True" and keeps the backup, so a later show can finish.
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "True");
  EXPECT_EQ(Messages().back(), "Show Favorites could not be finished; the hidden data is kept.");
  SetFileAttributesA((favorites + "\\Held.url").c_str(), FILE_ATTRIBUTE_NORMAL);
  // With the file writable again, this show replaces "in the way" with the saved text.
  frmClean().ShowFavorites();
  EXPECT_EQ(FolderTree(favorites), before);
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "False");
  EXPECT_EQ(Messages().back(), "Show Favorites is successfully finished!");
}

// Every name the "*.url" search finds (by its long or its 8.3 name) and any
// text come back byte for byte, and the switch ends "shown".
TEST_P(HideShowTest, HideShowRoundTripOverNamesAndTexts) {
  // Texts that hold the record markers themselves, plus an empty one, check that counted records
  // keep any content intact.
  const std::pair<const char*, std::string> texts[] = {
      {"plain", "[InternetShortcut]\r\nURL=http://www.example.com/\r\n"},
      {"path", "[InternetShortcut]\r\nURL=http://a/[PATH]C:\\x.url[DATA]y\r\n[PATH]"},
      {"data", "[InternetShortcut]\r\nURL=http://b/?q=[DATA]\r\n[DATA][PATH:3]abc"},
      {"empty", ""},
  };
  // Names that differ in case, one with a longer extension (Fav.urlx) and one with blanks. Each
  // round puts the name in every text's subfolder and at the top.
  for (const char* name : {"A.url", "a.URL", "Fav.urlx", "My favourite site with blanks.url"}) {
    SCOPED_TRACE(name);
    for (const auto& [folder, text] : texts) Put(favorites + "\\" + folder + "\\" + name, text);
    Put(favorites + "\\" + name, texts[0].second);
    auto before = FolderTree(favorites);
    frmClean().HideFavorites();
    // After hide, only folders remain, each listed with a trailing backslash.
    for (const auto& [path, content] : FolderTree(favorites)) EXPECT_EQ(path.back(), '\\') << path;
    frmClean().ShowFavorites();
    EXPECT_EQ(FolderTree(favorites), before);
    EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "False");
    EXPECT_EQ(Messages().back(), "Show Favorites is successfully finished!");
    EXPECT_TRUE(Form1().iePage.cmdFavoritesHide.Enabled());
    EXPECT_FALSE(Form1().iePage.cmdFavoritesShow.Enabled());
    // The folder is deleted and recreated, so the next name starts from an empty favourites
    // folder.
    EXPECT_TRUE(cleaning::FsoDeleteFolder(favorites, true) == 0);
    CreateDirectoryA(favorites.c_str(), nullptr);
  }
}

// A backup the older version wrote, with "[PATH]" and "[DATA]" inside the
// favourites' texts, shows every favourite whole.
TEST_P(HideShowTest, OlderBackupFormatStillShows) {
  CRegister registry;
  const auto hklm = static_cast<std::int32_t>(HKEY_LOCAL_MACHINE);
  registry.REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\TempF", "Hide", "True");
  // Older-form text in which Marks.url's content holds [DATA] and a [PATH] that opens no record,
  // plus an Empty.url with no content. The expected tree shows both stay in the content and that
  // Links is created.
  registry.REGSaveSetting(hklm, "SOFTWARE\\TESSALY\\TempFP", "Name",
                          "[PATH]" + favorites + "\\Plain.url[DATA][InternetShortcut]\r\nURL=http://p/\r\n" + "[PATH]" +
                              favorites + "\\Links\\Marks.url[DATA]URL=http://m/[DATA]x[PATH]not a path\r\n" +
                              "[PATH]" + favorites + "\\Empty.url[DATA]");
  frmClean().ShowFavorites();
  EXPECT_EQ(FolderTree(favorites), (std::map<std::string, std::string>{
                                       {"Empty.url", ""},
                                       {"Links\\", ""},
                                       {"Links\\Marks.url", "URL=http://m/[DATA]x[PATH]not a path\r\n"},
                                       {"Plain.url", "[InternetShortcut]\r\nURL=http://p/\r\n"},
                                   }));
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "False");
  EXPECT_EQ(Messages().back(), "Show Favorites is successfully finished!");
}

TEST(FavoritePaths, AnyFileInsideTheFolder) {
  const std::string fav = "C:\\WINDOWS\\Favorites";
  // The restored path keeps the caller's spelling with "." and ".." resolved, and a path that
  // leaves the folder and comes back in is accepted. A sibling like FavoritesX, the folder itself,
  // a path without a drive or root, a stream name and another drive are all refused. Trailing
  // blanks are kept.
  struct Case {
    const char* path;
    const char* restored;  // "" = refused
  } cases[] = {
      {"C:\\WINDOWS\\Favorites\\a.url", "C:\\WINDOWS\\Favorites\\a.url"},
      {"c:\\windows\\FAVORITES\\Sub\\.\\b.URL", "c:\\windows\\FAVORITES\\Sub\\b.URL"},
      {"C:\\WINDOWS\\Favorites\\Sub\\..\\c.url", "C:\\WINDOWS\\Favorites\\c.url"},
      {"C:\\WINDOWS\\Favorites\\..\\d.url", ""},
      {"C:\\WINDOWS\\Favorites\\..\\..\\..\\..\\WINDOWS\\Favorites\\e.url", "C:\\WINDOWS\\Favorites\\e.url"},
      {"C:\\WINDOWS\\FavoritesX\\f.url", ""},
      {"C:\\WINDOWS\\Favorites\\Fav.urlx", "C:\\WINDOWS\\Favorites\\Fav.urlx"},
      {"C:\\WINDOWS\\Favorites\\g.txt", "C:\\WINDOWS\\Favorites\\g.txt"},
      {"C:\\WINDOWS\\Favorites", ""},
      {"C:\\WINDOWS\\Favorites\\.", ""},
      {"\\WINDOWS\\Favorites\\i.url", ""},
      {"C:WINDOWS\\Favorites\\j.url", ""},
      {"C:\\WINDOWS\\Favorites\\k.url:stream", ""},
      {"D:\\WINDOWS\\Favorites\\m.url", ""},
      {"C:\\WINDOWS\\Favorites\\l.url  ", "C:\\WINDOWS\\Favorites\\l.url  "},
  };
  for (const auto& c : cases) {
    auto restored = cleaning::SafeFavoritePath(fav, c.path);
    // SafeFavoritePath returns an optional; value_or("") turns a refusal into the "" of the table.
    EXPECT_EQ(restored.value_or(""), c.restored) << c.path;
  }
}

TEST(FavoriteRecords, CountedRecordsCarryAnyTextAndOlderTextsStillParse) {
  // The explicit length 24 keeps the embedded NUL and everything after it; the content mixes both
  // marker forms, so only the counts can delimit it.
  const std::string odd = std::string("[PATH:9][DATA:1]]\0[PATH]", 24);
  // Two counted records back to back, the second with an empty content.
  const std::string text = cleaning::FavoriteRecord("C:\\F\\a.url", odd) + cleaning::FavoriteRecord("C:\\F\\b", "");
  auto records = cleaning::ParseFavoriteRecords(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].path, "C:\\F\\a.url");
  EXPECT_EQ(records[0].content, odd);
  // An empty content still makes a complete record.
  EXPECT_TRUE(records[1].complete);
  EXPECT_EQ(records[1].content, "");

  // Each expected record is a path, a content and a complete flag. Cutting three bytes off text
  // leaves the second record's header as "[DATA", so it keeps its path but ends incomplete. A
  // count of 99 past the end yields one empty, incomplete record, and a non-numeric data count
  // keeps the path but ends incomplete.
  struct Case {
    std::string text;
    std::vector<std::tuple<std::string, std::string, bool>> records;  // path, content, complete
  } cases[] = {
      {"DEF", {}},
      {"", {}},
      // A counted record cut short ends the list there.
      {text.substr(0, text.size() - 3), {{"C:\\F\\a.url", odd, true}, {"C:\\F\\b", "", false}}},
      {"[PATH:99]C:\\x", {{"", "", false}}},
      {"[PATH:4]C:\\x[DATA:x]", {{"C:\\x", "", false}}},
      // The older form: a content runs to the next "[PATH]" that opens a record.
      {"x[PATH]C:\\a[DATA]b[DATA]c[PATH][PATH]d", {{"C:\\a", "b[DATA]c[PATH][PATH]d", true}}},
      {"[PATH]C:\\a[DATA]1[PATH]C:\\b[DATA]2", {{"C:\\a", "1", true}, {"C:\\b", "2", true}}},
      {"[PATH]nodata[PATH]C:\\b[DATA]", {{"nodata", "", false}, {"C:\\b", "", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = cleaning::ParseFavoriteRecords(c.text);
    // The count is asserted first, so the loop never reads past the expected list.
    ASSERT_EQ(parsed.size(), c.records.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      EXPECT_EQ(parsed[i].path, std::get<0>(c.records[i]));
      EXPECT_EQ(parsed[i].content, std::get<1>(c.records[i]));
      EXPECT_EQ(parsed[i].complete, std::get<2>(c.records[i]));
    }
  }
}

TEST_P(HideShowTest, EmptyFavoritesFolderHidesAnEmptyBackup) {
  // With no favourites, hide still writes an empty backup and sets the switch; show clears it and
  // creates nothing.
  frmClean().HideFavorites();
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "True");
  frmClean().ShowFavorites();
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "False");
  EXPECT_EQ(FolderTree(favorites).size(), 0u);
}

// Runs each HideShowTest case once per family, with names given by OsLabel.
INSTANTIATE_TEST_SUITE_P(Families, HideShowTest, ::testing::Values(OsKind::Win98, OsKind::WinXP), OsLabel);

// A user who may not write HKEY_LOCAL_MACHINE: every backup write fails.
class HideShowLimitedTest : public EngineTest {
 public:
  // InitSystemFolders runs in the constructor, before each test body.
  HideShowLimitedTest() : EngineTest(OsKind::WinXP, platform::UserKind::Limited) { InitSystemFolders(); }
};

TEST_F(HideShowLimitedTest, FailedBackupWriteLeavesEverythingInPlace) {
  HKEY key = CreateKey(HKEY_CURRENT_USER, kTyped);
  SetString(key, "url1", "http://www.example.com/");
  RegCloseKey(key);
  auto typed = KeyExport(HKEY_CURRENT_USER, kTyped);
  const std::string favorites = BrowserTest::ShellFolder("Favorites");
  Put(favorites + "\\Example.url", "[InternetShortcut]\r\nURL=http://www.example.com/\r\n");
  auto tree = FolderTree(favorites);
  // Both hides fail to write their backups and leave everything as it was: the typed key and the
  // favourites stay, AutoSuggest is never written and neither switch exists.
  frmClean().HideTypedURL();
  frmClean().HideFavorites();
  EXPECT_EQ(KeyExport(HKEY_CURRENT_USER, kTyped), typed);
  EXPECT_EQ(FolderTree(favorites), tree);
  EXPECT_FALSE(QueryValue(HKEY_CURRENT_USER, kAutoComplete, "AutoSuggest").has_value());
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempU"), "(none)");
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "(none)");
  auto messages = Messages();
  // Three boxes: the typed-URL warning, then one failure box for each hide.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1], "Hide Typed URLs could not be finished; the data was left where it was.");
  EXPECT_EQ(messages[2], "Hide Favorites could not be finished; the data was left where it was.");
}

// The 9x registry refuses values over 16,300 bytes: a large favourites set
// cannot be backed up, so none of it is removed.
class HideShow9xTest : public EngineTest {
 public:
  HideShow9xTest() : EngineTest(OsKind::Win98) { InitSystemFolders(); }
};

TEST_F(HideShow9xTest, OversizedFavoritesBackupRemovesNothing) {
  const std::string favorites = BrowserTest::ShellFolder("Favorites");
  for (int i = 0; i < 40; ++i)
    Put(favorites + "\\Site " + std::to_string(i) + ".url",
        "[InternetShortcut]\r\nURL=http://" + std::string(500, 'a') + "\r\n");
  auto tree = FolderTree(favorites);
  frmClean().HideFavorites();
  // Nothing is removed and no switch is written when the backup does not fit.
  EXPECT_EQ(FolderTree(favorites), tree);
  EXPECT_EQ(Hide("SOFTWARE\\TESSALY\\TempF"), "(none)");
  EXPECT_EQ(Messages().back(), "Hide Favorites could not be finished; the data was left where it was.");
}

}  // namespace
}  // namespace tessaly::testing
