// The extra plug-in store with N plug-ins: read at start-up (listed and
// checked for installation by the main window's load), then a cleaning run
// of the extra plug-ins (every installed row's tick written back) or a
// save of the settings, each with half the ticks changed so the store is
// written. The CPU of the whole process per plug-in at three sizes and the
// growth from one size to the next: one write of the store per operation
// keeps it flat.
//
//   plugin_store_bench [small middle large]
#include "bench/child_cost.h"
#include "mainwindow/plugins/plugin_store.h"

namespace {

std::string Section(int i) {
  std::string n = std::to_string(i);
  return "[Tool " + n + "]\r\nCAT=Tools\r\nDefault=True\r\nDetect=HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor" + n +
         "\r\nAPP=HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor" + n +
         "+ Value`= Path\r\nRC=2\r\nRK1=HKEY_CURRENT_USER\\Software\\Vendor" + n +
         "\\Recent- TSYRegSubKeys\r\nRK2=HKEY_CURRENT_USER\\Software\\Vendor" + n +
         "+ Value`= Last\r\nFC=1\r\nFK1=%APP%\\Cache+ Value`= *.tmp\r\n";
}

void Build(const bench::fs::path& folder, int plugins) {
  std::string registry;
  // Half the plug-ins find their program installed.
  for (int i = 0; i < plugins; i += 2)
    registry +=
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor" + std::to_string(i) + "]\r\n\"Path\"=\"C:\\\\Vendor\\\\tool.exe\"\r\n";
  bench::BuildMachine(folder, registry, [plugins](const bench::fs::path& machine) {
    if (plugins == 0) return;
    std::string text;
    for (int i = 0; i < plugins; ++i) text += Section(i);
    FileBytes store = EncipherStoreBytes(FileBytes(text.begin(), text.end()));
    platform::PutBuilderFile(machine, "C:\\Program Files\\Tessaly\\Plugins\\PLUGINS.dbs",
                             std::string(store.begin(), store.end()));
  });
}

// Half the ticks change, so the operation has values to write back.
void UntickEveryOther(Form1Form& main) {
  for (int i = 1; i <= main.extraPluginsPage.LSTEPI.Count(); i += 2)
    main.extraPluginsPage.LSTEPI.Item(i).Checked = !main.extraPluginsPage.LSTEPI.Item(i).Checked;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--child") {
    std::string row = argv[2];
    return bench::ChildMain(argv[4], std::atoi(argv[3]), [row](int plugins) {
      auto& main = Form1();
      if (main.extraPluginsPage.LSTEPI.Count() != plugins) std::exit(3);
      if (row == "run") {
        UntickEveryOther(main);
        main.resultPage.Frame_Result.Tag("Frame_EPI");
        main.CmdClean_Click();
      } else if (row == "save") {
        UntickEveryOther(main);
        main.SaveCleanSettings();
      }
    });
  }
  int sizes[] = {125, 500, 2000};
  for (int i = 0; i < 3 && i + 1 < argc; ++i) sizes[i] = std::atoi(argv[i + 1]);
  bench::ScratchFolder scratch("tsy-lists-bench");
  const std::pair<const char*, const char*> rows[] = {
      {"load", "extra plug-in store load"},
      {"run", "load + run's rewrites"},
      {"save", "load + settings save"},
  };
  for (const auto& [row, title] : rows) {
    // A small store's share of a start is small beside the start's own
    // noise: more pairs steady its figure.
    bench::Size a = bench::MeasureItems(scratch.path_, row, sizes[0], Build, 9);
    bench::Size b = bench::MeasureItems(scratch.path_, row, sizes[1], Build, 7);
    bench::Size c = bench::MeasureItems(scratch.path_, row, sizes[2], Build, 5);
    bench::Report(title, a, b, "plug-ins");
    bench::Report(title, b, c, "plug-ins");
  }
  return 0;
}
