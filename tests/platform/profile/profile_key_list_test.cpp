// The profile calls on files with lines that are no keys and with NUL bytes
// at their end, as Windows answers on both families: a line without "="
// stays in its section but is no key, and the NULs are no line.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/files/file_content.h"
#include "platform/profile/profile.h"
#include "fixtures/registry_calls.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

constexpr DWORD kPoison = 0xDEADBEEF;
constexpr char kUnwritten = '\xBD';

const char kFile[] = "C:\\data\\s.ini";
const std::string kKeysAndALoneName = "[s]\r\nname1=val1\r\nname2=\r\nname3\r\nname4=val4\r\n";

struct Answer {
  DWORD count;
  std::string bytes;  // the buffer's first bytes, NULs included
};

class ProfileKeyListTest : public ::testing::TestWithParam<platform::OsKind> {
 protected:
  ProfileKeyListTest() : machine_(TestMachine(GetParam()).folder("C:\\data")) {}

  void Write(const std::string& bytes) { ASSERT_EQ(platform::files::WriteFileContent(kFile, bytes), 0u); }
  std::string Read() const {
    std::string bytes;
    platform::files::ReadFileContent(kFile, bytes);
    return bytes;
  }
  // One read into a poisoned buffer of `size`: the count and the whole
  // buffer. The last error is left as it was, nothing past `size` written.
  Answer Get(const char* section, const char* key, const char* fallback, DWORD size) {
    std::vector<char> buffer(size + 8, kUnwritten);
    SetLastError(kPoison);
    DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, kFile);
    EXPECT_EQ(GetLastError(), kPoison);
    for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kUnwritten) << "written past " << size;
    return {count, std::string(buffer.data(), size)};
  }
  TempMachine machine_;
};

TEST_P(ProfileKeyListTest, TheKeyListLeavesOutLinesWithoutEquals) {
  struct Case {
    const char* what;
    std::string file;
    const char* key;
    DWORD size;
    Answer answer;
  } cases[] = {
      {"key names", kKeysAndALoneName, nullptr, 255, {18, Bytes("name1\0name2\0name4\0\0")}},
      {"key names, a NUL ending the file",
       kKeysAndALoneName + '\0',
       nullptr,
       255,
       {18, Bytes("name1\0name2\0name4\0\0")}},
      {"key names, NULs ending the file",
       kKeysAndALoneName + std::string(3, '\0'),
       nullptr,
       255,
       {18, Bytes("name1\0name2\0name4\0\0")}},
      {"key names cut", kKeysAndALoneName, nullptr, 14, {12, Bytes("name1\0name2\0\0\0")}},
      {"the lone name is no key", kKeysAndALoneName, "name3", 255, {3, Bytes("def\0")}},
      {"a key before it", kKeysAndALoneName, "name2", 255, {0, Bytes("\0")}},
      {"a key after it", kKeysAndALoneName, "name4", 255, {4, Bytes("val4\0")}},
      {"the last value, a NUL ending the file", Bytes("[s]\r\nname4=val4\0"), "name4", 255, {4, Bytes("val4\0")}},
      {"a section of lone names has no keys", "[s]\r\nname3\r\nname5\r\n", nullptr, 255, {3, Bytes("def\0")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    Answer got = Get("s", c.key, "def", c.size);
    EXPECT_EQ(got.count, c.answer.count);
    EXPECT_EQ(got.bytes.substr(0, c.answer.bytes.size()), c.answer.bytes);
  }
}

// The lone name is still a line of its section: a whole-section read
// gives it as written, and a write of the section's keys keeps it.
TEST_P(ProfileKeyListTest, ALineWithoutEqualsStaysInItsSection) {
  Write(kKeysAndALoneName + '\0');
  std::vector<char> buffer(255, kUnwritten);
  SetLastError(kPoison);
  DWORD count = GetPrivateProfileSectionA("s", buffer.data(), 255, kFile);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  const std::string lines = Bytes("name1=val1\0name2=\0name3\0name4=val4\0\0");
  EXPECT_EQ(count, 35u);
  EXPECT_EQ(std::string(buffer.data(), lines.size()), lines);

  ASSERT_TRUE(WritePrivateProfileStringA("s", "name3", "now a key", kFile));
  ASSERT_TRUE(WritePrivateProfileStringA("t", "k", "v", kFile));
  // The new key after the section's last key, the new section after the
  // last line; the NUL still ends the file.
  EXPECT_EQ(Read(), Bytes("[s]\r\nname1=val1\r\nname2=\r\nname3\r\nname4=val4\r\nname3=now a key\r\n[t]\r\nk=v\r\n\0"));
  const std::string keys = Bytes("name1\0name2\0name4\0name3\0\0");
  EXPECT_EQ(Get("s", nullptr, "", 255).bytes.substr(0, keys.size()), keys);
}

INSTANTIATE_TEST_SUITE_P(Families, ProfileKeyListTest,
                         ::testing::Values(platform::OsKind::WinXP, platform::OsKind::Win98),
                         [](const auto& info) { return info.param == platform::OsKind::WinXP ? "XP" : "Win98"; });

}  // namespace
}  // namespace tessaly::testing
