// The profile calls' answers where Windows says more than the value: the
// last error of section reads and refused writes, deletes from a file that
// is not there, the section-name list at an exact fit, and number reads,
// on an XP and a 98 machine side by side.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/files/file_content.h"
#include "platform/profile/profile.h"
#include "fixtures/registry_calls.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using platform::OsKind;

constexpr DWORD kPoison = 0xDEADBEEF;
constexpr char kUnwritten = '\xBD';

const char kFile[] = "C:\\data\\a.ini";
const char kMissing[] = "C:\\data\\missing.ini";
const std::string kText = "[s]\r\nk=v\r\nplus=+1\r\nminus=-1\r\nnum=12abc\r\n[t]\r\nx=1\r\n";

class ProfileAnswersTest : public ::testing::TestWithParam<OsKind> {
 protected:
  ProfileAnswersTest() : machine_(TestMachine(GetParam()).folder("C:\\data")) {
    EXPECT_EQ(platform::files::WriteFileContent(kFile, kText), 0u);
  }
  bool Nt() const { return GetParam() == OsKind::WinXP; }
  static bool Exists(const char* file) {
    std::string bytes;
    return platform::files::ReadFileContent(file, bytes) == ERROR_SUCCESS;
  }
  TempMachine machine_;
};

TEST_P(ProfileAnswersTest, SectionReadsAndRefusedWritesSetTheLastError) {
  char buffer[64];
  char other[64];
  struct Case {
    const char* what;
    std::function<DWORD()> call;
    DWORD result;
    DWORD error;  // kPoison: left as it was
  } cases[] = {
      {"a section read", [&] { return GetPrivateProfileSectionA("s", buffer, sizeof buffer, kFile); }, 31,
       ERROR_SUCCESS},
      {"a missing section", [&] { return GetPrivateProfileSectionA("none", other, sizeof other, kFile); }, 0,
       ERROR_SUCCESS},
      {"a missing file", [&] { return GetPrivateProfileSectionA("s", other, sizeof other, kMissing); }, 0,
       ERROR_FILE_NOT_FOUND},
      {"a write without a section", [] { return DWORD(WritePrivateProfileStringA(nullptr, "k", "v", kFile)); }, 0,
       ERROR_FILE_NOT_FOUND},
      {"a write to the file \"\"", [] { return DWORD(WritePrivateProfileStringA("s", "k", "v", "")); }, 0,
       ERROR_ACCESS_DENIED},
      {"a key deleted from a missing file",
       [] { return DWORD(WritePrivateProfileStringA("s", "k", nullptr, kMissing)); }, 1, kPoison},
      {"a section deleted from a missing file",
       [] { return DWORD(WritePrivateProfileStringA("s", nullptr, nullptr, kMissing)); }, 1, kPoison},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(kPoison);
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_FALSE(Exists(kMissing)) << "a delete makes no file";
  }
  EXPECT_EQ(std::string(buffer, 32), Bytes("k=v\0plus=+1\0minus=-1\0num=12abc\0\0")) << "the read that succeeded";
  std::string bytes;
  platform::files::ReadFileContent(kFile, bytes);
  EXPECT_EQ(bytes, kText) << "no refused write changed the file";
}

// A section-name list that fills the buffer exactly is reported as cut
// (size - 2), with the same bytes; one more byte of room reports it whole.
// The list through GetPrivateProfileStringA keeps the plain rule.
TEST_P(ProfileAnswersTest, SectionNamesAtAnExactFitAreReportedAsCut) {
  struct Case {
    DWORD size;
    DWORD result;
    std::string bytes;
  } cases[] = {
      {6, 4, Bytes("s\0t\0\0")},
      {5, 3, Bytes("s\0t\0\0")},
      {4, 2, Bytes("s\0\0\0")},
      {2, 0, Bytes("\0\0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<char> buffer(c.size + 4, kUnwritten);
    SetLastError(kPoison);
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer.data(), c.size, kFile), c.result);
    EXPECT_EQ(GetLastError(), kPoison);
    EXPECT_EQ(std::string(buffer.data(), c.bytes.size()), c.bytes);
    EXPECT_EQ(buffer[c.size], kUnwritten);
  }
  char buffer[5];
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, kFile), 4u);
}

TEST_P(ProfileAnswersTest, NumberReads) {
  struct Case {
    const char* section;
    const char* key;
    UINT nt, nine;
  } cases[] = {
      {"s", "k", 0, 0},
      {"s", "plus", 1, 0},  // 9x takes no "+"
      {"s", "minus", 0xFFFFFFFF, 0xFFFFFFFF},
      {"s", "num", 12, 12},
      {"s", "missing", 7, 7},
      {nullptr, "k", 0, 0},  // without both names: 0, not the default
      {"s", nullptr, 0, 0},
      {nullptr, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "NULL") + "/" + (c.key ? c.key : "NULL"));
    SetLastError(kPoison);
    EXPECT_EQ(GetPrivateProfileIntA(c.section, c.key, 7, kFile), Nt() ? c.nt : c.nine);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, ProfileAnswersTest, ::testing::Values(OsKind::WinXP, OsKind::Win98),
                         [](const auto& info) { return info.param == OsKind::WinXP ? "XP" : "Win98"; });

}  // namespace
}  // namespace tessaly::testing
