// A host file system that fills before the drive's capacity does: every
// way the program writes a file's bytes fails as on a full disk (112 for
// the kernel32 calls, runtime error 61 for the file statements and the
// FSO's text streams), so whatever handles a full drive handles a full disk
// too. Once with the layer's seam (no root needed), once on a real ext4
// file system loop-mounted as the drive (where the host allows it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/files/file_seams.h"
#include "platform/files/file_system_object.h"
#include "platform/files/kernel32_files.h"
#include "platform/files/runtime_files.h"
#include "fixtures/error_capture.h"
#include "fixtures/loop_mount.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform::vb;

constexpr std::size_t kWrite = 64 * 1024;

struct WritePath {
  const char* name;
  // The error the write met: a Win32 code, or a runtime error number.
  std::function<long()> write;
  long full;
};

long LastErrorOf(BOOL result) { return result ? 0 : static_cast<long>(GetLastError()); }

const WritePath kWritePaths[] = {
    {"WriteFile",
     [] {
       HANDLE h = CreateFileA("F:\\handle.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
       if (h == INVALID_HANDLE_VALUE) return static_cast<long>(GetLastError());
       std::string bytes(kWrite, 'w');
       DWORD written = 0;
       SetLastError(0xdeadbeef);
       long error = LastErrorOf(WriteFile(h, bytes.data(), kWrite, &written, nullptr));
       CloseHandle(h);
       return error;
     },
     ERROR_DISK_FULL},
    {"Put #",
     [] {
       return static_cast<long>(ErrorOf([] {
         int f = Open("F:\\put.bin", OpenMode::Binary);
         Put(f, 1, std::string(kWrite, 'p'));
       }));
     },
     61},
    {"Print #",
     [] {
       return static_cast<long>(ErrorOf([] {
         int f = Open("F:\\print.txt", OpenMode::Output);
         PrintLine(f, std::string(kWrite, 'l'));
       }));
     },
     61},
    {"TextStream.Write",
     [] {
       return static_cast<long>(ErrorOf([] {
         platform::scripting::TextStream stream =
             platform::scripting::FileSystemObject().CreateTextFile("F:\\stream.txt");
         stream.Write(std::string(kWrite, 's'));
       }));
     },
     61},
};

class HostFullTest : public ::testing::Test {
 protected:
  ~HostFullTest() override { Close(); }
  // Each path on the full disk: its error, and no part of what it wrote.
  void ExpectEveryWriteFailsAsOnAFullDisk() {
    for (const WritePath& path : kWritePaths) {
      EXPECT_EQ(path.write(), path.full) << path.name;
      Close();
    }
    for (const char* name : {"handle.bin", "put.bin", "print.txt", "stream.txt"}) {
      fs::path host = machine_.drive('F') / name;
      EXPECT_TRUE(!fs::exists(host) || fs::file_size(host) == 0) << name;
    }
  }
  TempMachine machine_{BigDriveMachine()};
};

TEST_F(HostFullTest, EveryWriteMeetingTheSeamsFullHostFailsAsOnAFullDisk) {
  platform::files::SetHostRoom('F', 1000);
  ExpectEveryWriteFailsAsOnAFullDisk();
  // What fits still goes in.
  HANDLE h = CreateFileA("F:\\small.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "fits", 4, &written, nullptr));
  EXPECT_EQ(written, 4u);
  CloseHandle(h);
}

TEST_F(HostFullTest, EveryWriteOnARealFullDiskFailsAsOnAFullDisk) {
  LoopMount mount(machine_.drive('F'), 16ull << 20);
  if (!mount.mounted()) GTEST_SKIP() << "no loop-mounted disk: " << mount.whyNot();
  // Filled from outside, to the last block the host gives.
  {
    int fd = ::open((machine_.drive('F') / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    std::string block(1 << 16, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    for (std::size_t piece = 512; piece > 0; piece /= 2)
      while (::write(fd, block.data(), piece) > 0) {
      }
    ::close(fd);
  }
  ExpectEveryWriteFailsAsOnAFullDisk();
}

}  // namespace
}  // namespace tessaly::testing
