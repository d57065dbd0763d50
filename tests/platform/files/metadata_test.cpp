/*
 * Checks that file attributes and short-name aliases, which the layer keeps in its own state
 * rather than on the host, outlive a reopen, follow moves, and go with deletes. Attribute changes
 * stay in memory until Flush writes them out. Most tests drive the kernel32 calls through a
 * TempMachine; two use MetadataStore directly to check the order of keys in the written file, its
 * dirty flag and the folder table it keeps at hand. A state file that cannot be read must stop
 * loading with a MachineError that names the line, and the machine must then leave that file as it
 * found it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file_content.h"
#include "platform/files/file_metadata.h"
#include "platform/files/file_system.h"
#include "platform/files/kernel32_files.h"
#include "fixtures/temp_machine.h"

namespace {

using namespace std::string_literals;

using tessaly::testing::DriveTableMachine;
using tessaly::testing::TempMachine;

TEST(FileMetadata, AttributesPersistAcrossReopenAndFollowRenames) {
  TempMachine m(DriveTableMachine());
  m.Put("Docs/a.txt", "a");
  m.Put("Docs/Sub/b.txt", "b");
  EXPECT_EQ(GetFileAttributesA("C:\\Docs\\a.txt"), FILE_ATTRIBUTE_ARCHIVE);  // fixture files have A
  EXPECT_EQ(GetFileAttributesA("C:\\Docs"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("C:\\"), FILE_ATTRIBUTE_DIRECTORY);
  // DIRECTORY is asked for on a plain file. The read after Reopen shows only HIDDEN|SYSTEM, so
  // that bit is dropped, and so is the fixture's ARCHIVE, because the call replaces the whole set.
  ASSERT_EQ(
      SetFileAttributesA("C:\\Docs\\a.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY),
      TRUE);
  ASSERT_EQ(SetFileAttributesA("C:\\Docs\\Sub\\b.txt", FILE_ATTRIBUTE_NORMAL), TRUE);
  ASSERT_EQ(SetFileAttributesA("C:\\Docs\\Sub", FILE_ATTRIBUTE_READONLY), TRUE);
  // The reads below come after a reopen, so these attributes outlived the machine. The lower-case
  // folder and upper-case file name show that lookup ignores case.
  m.Reopen();
  EXPECT_EQ(GetFileAttributesA("C:\\docs\\A.TXT"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(GetFileAttributesA("C:\\Docs\\Sub\\b.txt"), FILE_ATTRIBUTE_NORMAL);
  // A folder keeps DIRECTORY beside the attribute set on it.
  EXPECT_EQ(GetFileAttributesA("C:\\Docs\\Sub"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);

  // A moved folder carries its subtree's metadata; a deleted file drops it.
  ASSERT_EQ(MoveFileA("C:\\Docs", "C:\\Papers"), TRUE);
  EXPECT_EQ(GetFileAttributesA("C:\\Papers\\a.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(GetFileAttributesA("C:\\Papers\\Sub\\b.txt"), FILE_ATTRIBUTE_NORMAL);
  // Deleting the file drops its entry, so the new file Put makes starts from the fixture's
  // ARCHIVE, not the NORMAL the old file had.
  ASSERT_EQ(DeleteFileA("C:\\Papers\\Sub\\b.txt"), TRUE);
  m.Put("Papers/Sub/b.txt", "again");
  EXPECT_EQ(GetFileAttributesA("C:\\Papers\\Sub\\b.txt"), FILE_ATTRIBUTE_ARCHIVE);
  m.Reopen();
  EXPECT_EQ(GetFileAttributesA("C:\\Papers\\a.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  // After the move and a second reopen, the old path has no entry left.
  EXPECT_EQ(GetFileAttributesA("C:\\Docs\\a.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST(FileMetadata, WritingSetsTheArchiveBit) {
  TempMachine m(DriveTableMachine());
  m.Put("a.txt", "a");
  ASSERT_EQ(SetFileAttributesA("C:\\a.txt", FILE_ATTRIBUTE_NORMAL), TRUE);
  ASSERT_EQ(platform::files::WriteFileContent("C:\\a.txt", "changed"), ERROR_SUCCESS);
  EXPECT_EQ(GetFileAttributesA("C:\\a.txt"), FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_EQ(SetFileAttributesA("C:\\a.txt", FILE_ATTRIBUTE_HIDDEN), TRUE);
  HANDLE h = CreateFileA("C:\\a.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_EQ(WriteFile(h, "x", 1, &written, nullptr), TRUE);
  CloseHandle(h);
  EXPECT_EQ(GetFileAttributesA("C:\\a.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
}

TEST(FileMetadata, StateIsWrittenOnFlushOnly) {
  TempMachine m(DriveTableMachine());
  // 200 attribute changes, and not one of them may reach the disk before Flush.
  for (int i = 0; i < 200; ++i) m.Put("Many/f" + std::to_string(i) + ".txt");
  std::filesystem::path state = m.machineFolder() / "state" / "files.meta";
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(SetFileAttributesA(("C:\\Many\\f" + std::to_string(i) + ".txt").c_str(), FILE_ATTRIBUTE_READONLY), TRUE);
  EXPECT_FALSE(std::filesystem::exists(state));
  m.machine().Flush();
  EXPECT_TRUE(std::filesystem::exists(state));
  // The flush leaves no files.meta.tmp behind it.
  EXPECT_FALSE(std::filesystem::exists(m.machineFolder() / "state" / "files.meta.tmp"));
}

// The tables are hashed; the file is still written in key order, and an
// unchanged attribute leaves nothing to write.
TEST(FileMetadata, TheStateFileIsSortedAndUnchangedAttributesWriteNothing) {
  TempMachine m(DriveTableMachine());
  std::filesystem::path file = m.machineFolder() / "state" / "sorted.meta";
  platform::files::MetadataStore store(file);
  // Four names added out of order in one folder, plus one folder whose key sorts ahead of them.
  for (const char* name : {"ZETA.TXT", "ALPHA.TXT", "MIDDLE.TXT", "BETA.TXT"}) store.SetAttributes("C:\\DOCS", name, 1);
  store.SetAttributes("C:\\A", "FIRST.TXT", 2);
  store.Save();
  std::ifstream in(file);
  std::vector<std::string> keys;
  // Only entry lines hold a tab, so the header line is skipped. The key is the text before the
  // first tab: the full path, folder and name joined by a backslash.
  for (std::string line; std::getline(in, line);)
    if (line.find('\t') != std::string::npos) keys.push_back(line.substr(0, line.find('\t')));
  EXPECT_EQ(keys, (std::vector<std::string>{"C:\\A\\FIRST.TXT", "C:\\DOCS\\ALPHA.TXT", "C:\\DOCS\\BETA.TXT",
                                            "C:\\DOCS\\MIDDLE.TXT", "C:\\DOCS\\ZETA.TXT"}));
  // BETA.TXT already holds 1 and Save has just left the store clean, so setting the same value
  // marks nothing. The 0 that follows is a real change.
  store.SetAttributes("C:\\DOCS", "BETA.TXT", 1);
  EXPECT_FALSE(store.dirty());
  store.SetAttributes("C:\\DOCS", "BETA.TXT", 0);
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.Find("C:\\DOCS", "BETA.TXT")->attributes, 0u);
}

// The store keeps the last folder asked at hand; a folder table that goes
// (its last entry removed, the folder removed or moved) is never used after.
TEST(FileMetadata, AFolderTableThatGoesIsNotAskedAgain) {
  TempMachine m(DriveTableMachine());
  std::filesystem::path file = m.machineFolder() / "state" / "memo.meta";
  platform::files::MetadataStore store(file);
  store.SetAttributes("C:\\DOCS", "A.TXT", 1);
  store.Remove("C:\\DOCS", "A.TXT");  // its table empties and goes
  EXPECT_EQ(store.Find("C:\\DOCS", "A.TXT"), nullptr);
  store.SetAttributes("C:\\DOCS", "B.TXT", 2);
  // B.TXT, added after the DOCS table went, must land in a new table, not the one the store still
  // held at hand.
  EXPECT_EQ(store.Find("C:\\DOCS", "B.TXT")->attributes, 2u);

  // The alias lives in the SUB table, so removing SUB from DOCS must take the alias with it.
  store.SetAlias("C:\\DOCS\\SUB", "LONG NAME.TXT", "LONGNA~1.TXT");
  EXPECT_NE(store.NameForAlias("C:\\DOCS\\SUB", "LONGNA~1.TXT"), nullptr);
  store.Remove("C:\\DOCS", "SUB");  // the folder and its table
  EXPECT_EQ(store.NameForAlias("C:\\DOCS\\SUB", "LONGNA~1.TXT"), nullptr);
  EXPECT_EQ(store.Find("C:\\DOCS\\SUB", "LONG NAME.TXT"), nullptr);

  // The SUB table is made afresh after its removal.
  store.SetAttributes("C:\\DOCS\\SUB", "C.TXT", 4);
  EXPECT_EQ(store.Find("C:\\DOCS\\SUB", "C.TXT")->attributes, 4u);
  // The move carries the SUB table to MOVED. D.TXT, added under the old name afterwards, starts a
  // new SUB table that must not hold C.TXT.
  store.Move("C:\\DOCS", "SUB", "C:\\DOCS", "MOVED");
  EXPECT_EQ(store.Find("C:\\DOCS\\SUB", "C.TXT"), nullptr);
  EXPECT_EQ(store.Find("C:\\DOCS\\MOVED", "C.TXT")->attributes, 4u);
  store.SetAttributes("C:\\DOCS\\SUB", "D.TXT", 1);
  store.Save();

  // A new store reads the saved file back. It must give the same answers, which shows the table
  // kept at hand matched what was written.
  platform::files::MetadataStore reloaded(file);
  EXPECT_EQ(reloaded.Find("C:\\DOCS", "B.TXT")->attributes, 2u);
  EXPECT_EQ(reloaded.Find("C:\\DOCS\\MOVED", "C.TXT")->attributes, 4u);
  EXPECT_EQ(reloaded.Find("C:\\DOCS\\SUB", "D.TXT")->attributes, 1u);
  EXPECT_EQ(reloaded.Find("C:\\DOCS\\SUB", "C.TXT"), nullptr);
  EXPECT_EQ(reloaded.Find("C:\\DOCS", "A.TXT"), nullptr);
}

TEST(FileMetadata, ABrokenStateFileStopsTheMachineAndIsKept) {
  TempMachine m(DriveTableMachine());
  m.Put("a.txt");
  ASSERT_EQ(SetFileAttributesA("C:\\a.txt", FILE_ATTRIBUTE_READONLY), TRUE);
  // Flush writes a valid files.meta. The blocks below then overwrite it with bad content before
  // the machine is opened again.
  m.machine().Flush();
  m.Abandon();
  std::filesystem::path state = m.machineFolder() / "state" / "files.meta";
  // A NUL byte in a name: every call would read the name up to it.
  const std::string withNul = "TESSALY FILE METADATA 1\nC:\\A.TXT"s + '\0' + "\\B.TXT\t1\t\t\n";
  {
    std::ofstream(state, std::ios::binary) << withNul;
    auto machine = platform::Machine::Open(m.machineFolder());
    try {
      platform::files::LoadFileSystem(*machine);
      ADD_FAILURE() << "a name with a NUL byte was accepted";
    } catch (const platform::MachineError& e) {
      EXPECT_NE(std::string(e.what()).find("files.meta line 2: NUL byte in a name or value"), std::string::npos)
          << e.what();
    }
  }
  // zz stands where the attribute number should be.
  std::string broken = "TESSALY FILE METADATA 1\nC:\\A.TXT\tzz\t\t\n";
  std::ofstream(state, std::ios::binary) << broken;
  auto machine = platform::Machine::Open(m.machineFolder());
  try {
    platform::files::LoadFileSystem(*machine);
    FAIL() << "a broken state file was accepted";
  } catch (const platform::MachineError& e) {
    EXPECT_NE(std::string(e.what()).find("files.meta line 2"), std::string::npos) << e.what();
  }
  // Calls on such a machine fail cleanly, and the file is never overwritten.
  platform::MachineBinding binding(*machine);
  EXPECT_EQ(GetFileAttributesA("C:\\a.txt"), INVALID_FILE_ATTRIBUTES);
  // Neither Flush nor the machine's destruction may rewrite the file: the bytes read back must
  // equal broken exactly.
  machine->Flush();
  machine.reset();
  std::ifstream in(state, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
}

}  // namespace
