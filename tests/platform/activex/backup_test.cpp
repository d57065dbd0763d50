// The backup archive stand-in: archives any AES-aware ZIP reader opens,
// restores that return the very bytes to the very paths, and failures that
// change nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/activex/backup.h"
#include "platform/activex/zip_archive.h"
#include "platform/files/file_seams.h"
#include "platform/files/kernel32_files.h"
#include "platform/forms/forms.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::activex;
using namespace platform::forms;
namespace fs = std::filesystem;

// Back and Restore use this password by default; the tests pass other strings only to check
// refusals.
constexpr const char* kPassword = "qolbtewxhkmrazcvnyui48027kgwplhtcxoe";
// The fixture creates this folder, and Back always names the archive "first", so it lands here as
// first.zip.
constexpr const char* kArchives = "C:\\Program Files\\Tessaly\\BackUps\\first";

// DefaultInstance hands every call in a test the same form, so the jobs and selection set by Back
// and Restore are the ones xMain uses.
class BackupForm : public Form {
 public:
  BackupForm() : Form("frmBackup") {}
  XceedBackup xMain{*this, "xMain"};
  BackupJob xBackupJob{*this, "xBackupJob"};
  RestoreJob xRestoreJob{*this, "xRestoreJob"};
  FileSelection xFileSelection{*this, "xFileSelection"};
};

struct ReaderRun {
  // Stays -1 if the reader cannot be started or does not exit normally.
  int exitCode = -1;
  std::string output;
};

// The independent reader, in a process of its own.
ReaderRun ReadWithOtherTool(const fs::path& archive, const std::string& password) {
  // TESSALY_ZIP_READER_PATH names the reader program; the archive path and password are each
  // passed in single quotes.
  std::string command = std::string(TESSALY_ZIP_READER_PATH) + " '" + archive.string() + "' '" + password + "'";
  ReaderRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), got);
  int status = pclose(pipe);
  // pclose returns a wait status, and only a normal exit gives the reader's own code.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The cast to unsigned char keeps bytes above 0x7f from sign-extending, so a byte of 0xff becomes
// "ff" and every byte gives exactly two lowercase digits.
std::string Hex(const std::string& bytes) {
  std::string hex;
  char pair[3];
  for (unsigned char c : bytes) {
    // The buffer holds two digits and the terminating NUL.
    std::snprintf(pair, sizeof pair, "%02x", c);
    hex += pair;
  }
  return hex;
}

class BackupTest : public ::testing::Test {
 protected:
  // The machine gets the archive folder and two files: a 3003-byte file in system32 that ends in
  // bytes that are not text, and one whose extension is upper case. This lets the tests check
  // binary content and case.
  BackupTest()
      : machine_(TestMachine()
                     .folder(kArchives)
                     .file("C:\\WINDOWS\\system32\\Shared.dll", std::string(3000, 'S') + "\x01\x02\xff")
                     .file("C:\\Apps\\Tool\\helper.DLL", "helper bytes")) {
    // Resetting the runtime on both sides of a test gives each test a new form and new controls.
    ResetFormsRuntime();
  }
  ~BackupTest() override { ResetFormsRuntime(); }

  BackupForm& form() { return DefaultInstance<BackupForm>(); }

  // Each call clears the selection first, so only the given paths are backed up; an empty list
  // yields the nothing-selected code.
  std::int32_t Back(const std::vector<std::string>& paths, const std::string& folder = kArchives) {
    auto& f = form();
    f.xFileSelection.Clear();
    for (const auto& path : paths) f.xFileSelection.Add(path, true);
    f.xBackupJob.Folder(folder);
    f.xBackupJob.ArchiveName("first");
    f.xBackupJob.Password(kPassword);
    f.xBackupJob.Compression(9);
    f.xBackupJob.Selection(&f.xFileSelection);
    return f.xMain.Backup(f.xBackupJob);
  }

  // Selecting and restricting "*" takes every entry; with overwrite, folder creation and recorded
  // paths on, files go back where they came from even if their folders are gone.
  std::int32_t Restore(const std::string& password = kPassword, const std::string& folder = kArchives) {
    auto& f = form();
    f.xFileSelection.Clear();
    f.xFileSelection.Add("*", true);
    f.xFileSelection.Restrict("*");
    f.xRestoreJob.Folder(folder);
    f.xRestoreJob.Password(password);
    f.xRestoreJob.Selection(&f.xFileSelection);
    f.xRestoreJob.Overwrite(true);
    f.xRestoreJob.CreateFolders(true);
    f.xRestoreJob.RestorePaths(true);
    return f.xMain.Restore(f.xRestoreJob);
  }

  fs::path ArchiveFile() { return machine_.hostPath(std::string(kArchives) + "\\first.zip"); }

  TempMachine machine_;
};

TEST_F(BackupTest, ArchiveOpensInAnotherZipReaderWithThePasswordOnly) {
  ASSERT_EQ(Back({"C:\\WINDOWS\\system32\\Shared.dll", "C:\\Apps\\Tool\\helper.DLL"}), kBackupSuccess);
  ASSERT_TRUE(fs::exists(ArchiveFile()));

  ReaderRun good = ReadWithOtherTool(ArchiveFile(), kPassword);
  ASSERT_EQ(good.exitCode, 0) << good.output;
  // The reader lists each entry by its archive name, with the drive letter as the first folder,
  // forward slashes and all upper case, followed by the hex of its bytes.
  EXPECT_EQ(good.output, "C/WINDOWS/SYSTEM32/SHARED.DLL\n" + Hex(std::string(3000, 'S') + "\x01\x02\xff") +
                             "\nC/APPS/TOOL/HELPER.DLL\n" + Hex("helper bytes") + "\n");
  // Without the password the reader is expected to end with code 3.
  EXPECT_EQ(ReadWithOtherTool(ArchiveFile(), "not the password").exitCode, 3);
  // The content is enciphered: the plain bytes appear nowhere in the file.
  EXPECT_EQ(machine_.HostContent("Program Files/Tessaly/BackUps/first/first.zip").find("helper bytes"),
            std::string::npos);
}

TEST_F(BackupTest, RestoreReturnsTheSameBytesToTheRecordedPathsInTheirCase) {
  // Read before the backup so the restored bytes can be compared against it.
  std::string shared = *machine_.ReadContent("C:\\WINDOWS\\system32\\Shared.dll");
  ASSERT_EQ(Back({"C:\\WINDOWS\\system32\\Shared.dll", "C:\\Apps\\Tool\\helper.DLL"}), kBackupSuccess);
  fs::remove(machine_.hostPath("C:\\WINDOWS\\system32\\Shared.dll"));
  fs::remove_all(machine_.hostPath("C:\\Apps"));
  // One file is gone along with its folders and the other holds new content, so the restore must
  // both recreate and overwrite.
  machine_.WriteContent("C:\\WINDOWS\\system32\\Shared.dll", "changed since");  // overwritten back

  // Check validates the archive before anything is restored.
  EXPECT_EQ(form().xMain.Check(kArchives, form().xFileSelection), kBackupSuccess);
  ASSERT_EQ(Restore(), kBackupSuccess);
  EXPECT_EQ(machine_.ReadContent("C:\\WINDOWS\\system32\\Shared.dll"), shared);
  EXPECT_EQ(machine_.ReadContent("C:\\Apps\\Tool\\helper.DLL"), "helper bytes");
  // The archive name is upper case, yet the host path is checked in its original case, so the
  // restore uses the recorded path and not the entry name.
  EXPECT_TRUE(fs::exists(machine_.drive('C') / "Apps" / "Tool" / "helper.DLL"));  // the recorded case
}

TEST_F(BackupTest, RestoreWritesEveryFileItCanAndNamesTheRest) {
  machine_.WriteContent("C:\\Apps\\last.dll", "last bytes");
  std::string shared = *machine_.ReadContent("C:\\WINDOWS\\system32\\Shared.dll");
  ASSERT_EQ(Back({"C:\\WINDOWS\\system32\\Shared.dll", "C:\\Apps\\Tool\\helper.DLL", "C:\\Apps\\last.dll"}),
            kBackupSuccess);
  // Every file is changed, and then two are made read-only so the restore cannot write them.
  for (const char* path : {"C:\\WINDOWS\\system32\\Shared.dll", "C:\\Apps\\Tool\\helper.DLL", "C:\\Apps\\last.dll"})
    machine_.WriteContent(path, "changed");
  ASSERT_TRUE(SetFileAttributesA("C:\\WINDOWS\\system32\\Shared.dll", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesA("C:\\Apps\\last.dll", FILE_ATTRIBUTE_READONLY));

  // The partial restore reports unwritable and lists the unwritten paths in backup order, yet
  // still writes helper.DLL.
  EXPECT_EQ(Restore(), kBackupUnwritable);
  EXPECT_EQ(form().xMain.NotRestored(),
            (std::vector<std::string>{"C:\\WINDOWS\\system32\\Shared.dll", "C:\\Apps\\last.dll"}));
  EXPECT_EQ(machine_.ReadContent("C:\\Apps\\Tool\\helper.DLL"), "helper bytes");
  EXPECT_EQ(machine_.ReadContent("C:\\Apps\\last.dll"), "changed");

  // Once writable, the same archive restores whole and names nothing.
  ASSERT_TRUE(SetFileAttributesA("C:\\WINDOWS\\system32\\Shared.dll", FILE_ATTRIBUTE_NORMAL));
  ASSERT_TRUE(SetFileAttributesA("C:\\Apps\\last.dll", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(Restore(), kBackupSuccess);
  EXPECT_TRUE(form().xMain.NotRestored().empty());
  EXPECT_EQ(machine_.ReadContent("C:\\WINDOWS\\system32\\Shared.dll"), shared);
  EXPECT_EQ(machine_.ReadContent("C:\\Apps\\last.dll"), "last bytes");
}

TEST_F(BackupTest, WrongPasswordOrDamagedArchiveWritesNothing) {
  ASSERT_EQ(Back({"C:\\Apps\\Tool\\helper.DLL"}), kBackupSuccess);
  machine_.WriteContent("C:\\Apps\\Tool\\helper.DLL", "current");
  // A wrong password writes nothing: the file keeps its current content.
  EXPECT_EQ(Restore("wrong"), kBackupWrongPassword);
  EXPECT_EQ(machine_.ReadContent("C:\\Apps\\Tool\\helper.DLL"), "current");

  std::string archive = machine_.HostContent("Program Files/Tessaly/BackUps/first/first.zip");
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = archive;
  flipped[85] = static_cast<char>(flipped[85] ^ 0x5A);  // inside the enciphered data
  // Two kinds of damage: the archive cut to its first half, and one enciphered byte flipped.
  const Damage damages[] = {{"cut short", archive.substr(0, archive.size() / 2)}, {"a byte changed", flipped}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    machine_.WriteContent(std::string(kArchives) + "\\first.zip", damage.bytes);
    std::int32_t check = form().xMain.Check(kArchives, form().xFileSelection);
    std::int32_t restore = Restore();
    // Either the check or the restore may be the one to notice; either way the restore must fail
    // and leave the file as it was.
    EXPECT_TRUE(check == kBackupCorrupted || restore == kBackupCorrupted) << check << " " << restore;
    EXPECT_NE(restore, kBackupSuccess);
    EXPECT_EQ(machine_.ReadContent("C:\\Apps\\Tool\\helper.DLL"), "current");
  }
  // The parent folder holds no first.zip, so the restore gives the no-archive code.
  EXPECT_EQ(Restore(kPassword, "C:\\Program Files\\Tessaly\\BackUps"), kBackupNoArchive);
}

TEST_F(BackupTest, BackupThatCannotReadOrWriteLeavesNoArchive) {
  EXPECT_EQ(Back({}), kBackupNothingSelected);
  EXPECT_EQ(Back({"C:\\Apps\\Tool\\missing.dll"}), kBackupUnreadable);
  // 0 means the hold was taken; DenyAll keeps the file from being opened for reading.
  ASSERT_EQ(platform::files::HoldFileByOtherProcess("C:\\Apps\\Tool\\helper.DLL", platform::files::HoldMode::DenyAll),
            0u);
  // One unreadable file fails the whole backup, even though Shared.dll can be read.
  EXPECT_EQ(Back({"C:\\WINDOWS\\system32\\Shared.dll", "C:\\Apps\\Tool\\helper.DLL"}), kBackupUnreadable);
  platform::files::ReleaseHeldFile("C:\\Apps\\Tool\\helper.DLL");
  // The folder does not exist, so the backup is unwritable and, as checked next, no archive is
  // left behind.
  EXPECT_EQ(Back({"C:\\Apps\\Tool\\helper.DLL"}, "C:\\Program Files\\Tessaly\\BackUps\\none"), kBackupUnwritable);
  EXPECT_FALSE(fs::exists(ArchiveFile()));
  // No room: the drive cannot take the archive.
  platform::files::SetWriteBudget(0);
  EXPECT_EQ(Back({"C:\\Apps\\Tool\\helper.DLL"}), kBackupUnwritable);
  // nullopt lifts the write budget again before the check and for later tests.
  platform::files::SetWriteBudget(std::nullopt);
  EXPECT_FALSE(fs::exists(ArchiveFile()));
}

TEST_F(BackupTest, ArchiveWhosePathsLeaveTheMachineRestoresNothing) {
  struct Case {
    const char* entry;
  };
  // Each name leaves the machine its own way: ".." steps out, a different drive letter, a bare
  // drive with no path, an absolute host path, backslash steps, and a device-style name.
  const Case cases[] = {{"C/../../../outside/sentinel.txt"},
                        {"Q/WINDOWS/X.DLL"},
                        {"C"},
                        {"/etc/passwd"},
                        {"C/a\\..\\..\\b"},
                        {"C/CON:x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // A good entry comes first, so the restore must refuse the whole archive before writing even
    // that one.
    std::vector<zip::Entry> entries = {{"C/APPS/TOOL/HELPER.DLL", "from the archive"}, {c.entry, "hostile"}};
    // zip::Write builds the archive from the entries exactly as given, with the test password and
    // compression 9.
    auto bytes = zip::Write(entries, "", kPassword, 9);
    ASSERT_TRUE(bytes);
    machine_.WriteContent(std::string(kArchives) + "\\first.zip", *bytes);
    EXPECT_EQ(Restore(), kBackupOutsideMachine);
    EXPECT_EQ(machine_.ReadContent("C:\\Apps\\Tool\\helper.DLL"), "helper bytes");
  }
  int outsideEntries = 0;
  // Counts every file and folder under the host's outside area; finding only the sentinel shows
  // that no hostile entry was written there.
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(machine_.outside())) ++outsideEntries;
  EXPECT_EQ(outsideEntries, 1);  // the sentinel alone
}

TEST_F(BackupTest, LateBoundMembersKeepTheirValuesAndNameTheCodes) {
  auto& f = form();
  Property result;
  // Property puts by dispatch identity set the same values the typed accessors read.
  EXPECT_EQ(f.xBackupJob.Invoke(kDispidBackupCompression, DispatchKind::PropertyPut, {std::int32_t(9)}), S_OK);
  EXPECT_EQ(f.xBackupJob.Invoke(kDispidBackupFullPaths, DispatchKind::PropertyPut, {true}), S_OK);
  EXPECT_EQ(f.xBackupJob.Compression(), 9);
  // An empty Destination is accepted.
  EXPECT_EQ(f.xRestoreJob.Invoke(kDispidRestoreDestination, DispatchKind::PropertyPut, {std::string("")}), S_OK);
  EXPECT_EQ(f.xFileSelection.Invoke(kDispidSelectionAdd, DispatchKind::Method, {std::string("*"), true}), S_OK);
  EXPECT_EQ(f.xFileSelection.items(), std::vector<std::string>{"*"});
  EXPECT_EQ(f.xFileSelection.Invoke(kDispidSelectionClear, DispatchKind::Method, {}), S_OK);
  EXPECT_TRUE(f.xFileSelection.items().empty());
  // The error text for the code passed comes back in result.
  EXPECT_EQ(f.xMain.Invoke(kDispidErrorText, DispatchKind::Method, {std::int32_t(1541), std::int32_t(0)}, &result),
            S_OK);
  EXPECT_EQ(std::get<std::string>(result), "The archive is corrupted");
  // An unknown identity reports member-not-found instead of throwing.
  EXPECT_EQ(f.xMain.Invoke(999, DispatchKind::Method, {}), DISP_E_MEMBERNOTFOUND);
  // Let and Get reach the same properties by name; Folder reads empty because this form is new.
  f.xRestoreJob.Let("Password", std::string("secret"));
  EXPECT_EQ(f.xRestoreJob.Password(), "secret");
  EXPECT_EQ(std::get<std::string>(f.xBackupJob.Get("Folder")), "");
  EXPECT_EQ(f.xMain.ErrorText(kBackupWrongPassword), "Wrong password");
}

}  // namespace
}  // namespace tessaly::testing
