// The shredder page beside its anchors, each pair in the same run:
//  - "Shred Files" over N and 4N files of 16 KiB in one folder beside
//    `shred -n 3 -u` over the same files: processor time per file, and how
//    it grows from N to 4N (flat is right);
//  - DeleteFolder "*.*" on one folder of N and 4N files beside `rm -rf`;
//  - one 256 MiB file shredded from the page (three passes) beside
//    `shred -n 3` with the same number of passes on the same file system:
//    rate and processor time, while a timer of the program keeps firing;
//  - the free-space wipe of a drive beside `dd` writing the same bytes
//    (flushed) and `rm`.
// Usage: shredder_bench [N [CASES]]: N defaults to 1000; CASES is any of
// "folder", "big" and "fill" joined by commas (default all three).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "cleaning/Delete.h"
#include "install/installation.h"
#include "install/program_folder.h"
#include "install/program_modules.h"
#include "mainwindow/Form1.h"
#include "mainwindow/free_space_fill.h"
#include "mainwindow/run/program_link.h"
#include "platform/forms/controls/timer.h"
#include "platform/forms/forms.h"
#include "platform/machine_builder.h"
#include "platform/open_machine.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kSmallFile = 16 * 1024;
constexpr std::uint64_t kBigFile = 256ull << 20;
constexpr std::uint64_t kFillDrive = 512ull << 20;

struct Cost {
  double wall = 0, cpu = 0;
};

double CpuSeconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// Wall and processor time of `action`, children included.
Cost Measure(const std::function<void()>& action) {
  double cpu = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  action();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), CpuSeconds() - cpu};
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

void MakeFiles(const fs::path& folder, int count) {
  fs::create_directories(folder);
  std::string content(kSmallFile, 'M');
  for (int i = 0; i < count; ++i) std::ofstream(folder / ("file " + std::to_string(i) + ".dat")) << content;
  sync();
}

void MakeBigFile(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  std::string block(1 << 20, 'D');
  for (std::uint64_t done = 0; done < kBigFile; done += block.size()) out << block;
  out.close();
  sync();
}

// "Shred Files" over every file of the host folder, listed as the Open
// dialog lists them.
void ShredFromThePage(const std::string& windowsFolder, const fs::path& hostFolder) {
  Form1Form& form = Form1();
  for (const auto& entry : fs::directory_iterator(hostFolder))
    form.shredderPage.lstShredFiles.AddItem(windowsFolder + "\\" + entry.path().filename().string());
  form.shredderPage.cmdShredFiles_Click();
}

// One operation on a folder of N and of 4N files beside its anchor on an
// identical folder: processor time per file and its growth from N to 4N.
void FolderCase(const char* ours, const char* anchor, int n, const fs::path& machineFolder, const fs::path& scratch,
                const std::function<void(const fs::path& folder)>& operation,
                const std::function<void(const fs::path& folder)>& anchored) {
  double perFile[2][2] = {};
  for (int round = 0; round < 2; ++round) {
    int count = round == 0 ? n : 4 * n;
    fs::path mine = platform::HostPathForBuilder(machineFolder, "C:\\Many");
    fs::path theirs = scratch / "many";
    MakeFiles(mine, count);
    Cost program = Measure([&] { operation(mine); });
    MakeFiles(theirs, count);
    Cost other = Measure([&] { anchored(theirs); });
    perFile[round][0] = program.cpu / count * 1e6;
    perFile[round][1] = other.cpu / count * 1e6;
    std::printf("%s %5d: %7.1f us cpu/file (wall %.2f s); %s %7.1f us cpu/file (wall %.2f s); cpu ratio %.2f\n", ours,
                count, perFile[round][0], program.wall, anchor, perFile[round][1], other.wall, program.cpu / other.cpu);
    fs::remove_all(mine);
    fs::remove_all(theirs);
    Form1().resultPage.txtResult.Text("");
  }
  std::printf("growth per file %d -> %d: %s x%.2f, %s x%.2f\n", n, 4 * n, ours, perFile[1][0] / perFile[0][0], anchor,
              perFile[1][1] / perFile[0][1]);
}

void FolderCases(int n, const fs::path& machineFolder, const fs::path& scratch) {
  std::printf("--- %d and %d files of 16 KiB in one folder ---\n", n, 4 * n);
  FolderCase(
      "Shred Files", "shred -n 3 -u", n, machineFolder, scratch,
      [](const fs::path& folder) { ShredFromThePage("C:\\Many", folder); },
      [](const fs::path& folder) { Run("shred -n 3 -u '" + folder.string() + "'/*"); });
  FolderCase(
      "DeleteFolder", "rm -rf", n, machineFolder, scratch,
      [](const fs::path&) {
        std::string path = "C:\\Many";
        Delete().DeleteFolder(path, "*.*");
      },
      [](const fs::path& folder) { Run("rm -rf '" + folder.string() + "'"); });
}

// The program's timer keeps firing while the page shreds one big file.
class TickForm : public platform::forms::Form {
 public:
  TickForm() : Form("frmBenchTicks") {
    tick.Interval(100);
    tick.Enabled(true);
    tick.TimerEvent.Handle([this] { ++ticks; });
  }
  platform::forms::Timer tick{*this, "tmrTick"};
  int ticks = 0;
};

void BigFileCase(const fs::path& machineFolder, const fs::path& scratch) {
  std::printf("--- one file of 256 MiB, three passes ---\n");
  fs::path ours = platform::HostPathForBuilder(machineFolder, "C:\\Big\\big.bin");
  fs::path theirs = scratch / "big.bin";
  fs::create_directories(ours.parent_path());
  TickForm ticking;
  for (int round = 0; round < 3; ++round) {
    // The last round as with the window: its observer, paced by the loop.
    if (round == 2) platform::forms::SetTurnObserver([] {}, std::chrono::milliseconds(1));
    MakeBigFile(ours);
    ticking.ticks = 0;
    Cost page = Measure([&] {
      Form1().shredderPage.lstShredFiles.AddItem("C:\\Big\\big.bin");
      Form1().shredderPage.cmdShredFiles_Click();
    });
    MakeBigFile(theirs);
    Cost gnu = Measure([&] { Run("shred -n 3 '" + theirs.string() + "'"); });
    double mib = 3.0 * static_cast<double>(kBigFile >> 20);
    std::printf(
        "Shred Files%s: %.2f s = %.0f MiB/s, cpu %.2f s, %d timer ticks; shred -n 3: %.2f s = %.0f MiB/s, "
        "cpu %.2f s; rate ratio %.2f, cpu ratio %.2f\n",
        round == 2 ? " (window's pace)" : "", page.wall, mib / page.wall, page.cpu, ticking.ticks, gnu.wall,
        mib / gnu.wall, gnu.cpu, gnu.wall / page.wall, page.cpu / gnu.cpu);
    fs::remove(theirs);
  }
  platform::forms::SetTurnObserver(nullptr);
}

void FillCase(const fs::path& machineFolder, const fs::path& scratch) {
  std::printf("--- free space of a %llu MiB drive ---\n", static_cast<unsigned long long>(kFillDrive >> 20));
  for (int round = 0; round < 2; ++round) {
    bool succeeded = false;
    Cost ours = Measure([&] {
      FreeSpaceFill fill("F:\\");
      fill.Run([](double) { platform::forms::DoEvents(); });
      succeeded = fill.Succeeded();
    });
    fs::path theirs = scratch / "fill";
    Cost dd = Measure([&] {
      Run("dd if=/dev/zero of='" + theirs.string() + "' bs=1M count=" + std::to_string(kFillDrive >> 20) +
          " conv=fsync status=none && rm '" + theirs.string() + "'");
    });
    std::printf("free-space fill: %.2f s, cpu %.2f s (%s); dd + rm: %.2f s, cpu %.2f s; wall ratio %.2f\n", ours.wall,
                ours.cpu, succeeded ? "finished" : "NOT finished", dd.wall, dd.cpu, ours.wall / dd.wall);
  }
  (void)machineFolder;
}

}  // namespace

int main(int argc, char** argv) {
  install::RegisterProgramModules();
  int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  bench::ScratchFolder temp("tsy-shredder-bench");
  fs::path machineFolder = temp.path() / "machine";
  platform::MachineBuilder builder(platform::OsKind::WinXP);
  builder.systemDriveCapacity(4ull << 30);
  platform::DriveDescription fill;
  fill.letter = 'F';
  fill.type = platform::DriveType::Fixed;
  fill.capacity = kFillDrive;
  fill.label = "FILL";
  builder.drive(fill);
  install::InstallProgram(builder).Build(machineFolder);
  auto machine = platform::OpenMachine(machineFolder, install::ProgramImage());
  platform::MachineBinding binding(*machine);
  ConnectProgram();
  Form1();  // loads the main window, as the program's start-up does

  std::string cases = argc > 2 ? argv[2] : "folder,big,fill";
  if (cases.find("folder") != std::string::npos) FolderCases(n, machineFolder, temp.path());
  if (cases.find("big") != std::string::npos) BigFileCase(machineFolder, temp.path());
  if (cases.find("fill") != std::string::npos) FillCase(machineFolder, temp.path());
  return 0;
}
