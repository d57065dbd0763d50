// The Windows and hard-disk items, in box order.
#include "mainwindow/run/section_cleaners.h"

#include <array>
#include <cstddef>

#include "mainwindow/run/engine_cleaner.h"
#include "mainwindow/windows_items.h"

namespace {

using F = FrmCleanForm;

// The Windows page's items with their captions (mainwindow/windows_items.h):
// one row per item, in box order.
struct WindowsItemCleaner {
  WindowsItem item;
  SectionCleaner cleaner;
};

// Each row pairs a WindowsItem with its cleaner, and the array holds exactly kWindowsItemCount
// rows. The static_assert below runs ListsEveryWindowsItemInOrder over this table at compile time,
// so the build succeeds only while the table passes that check.
constexpr std::array<WindowsItemCleaner, kWindowsItemCount> kWindowsItemCleaners = {{
    {WindowsItem::MemoryDumpFile, EngineCleaner<&F::CleanMemoryDumpFile>},
    {WindowsItem::PagingFile, EngineCleaner<&F::CleanPageFile>},
    {WindowsItem::TempFolder, EngineCleaner<&F::CleanTempFolder>},
    {WindowsItem::ScanDiskFiles, EngineCleaner<&F::CleanScanDisk>},
    {WindowsItem::CDBurningFolder, EngineCleaner<&F::CleanCDBurningFolder>},
    {WindowsItem::Templates, EngineCleaner<&F::CleanTemplates>},
    {WindowsItem::RecycleBin, EngineCleaner<&F::CleanRecycle>},
    {WindowsItem::Direct3DHistory, EngineCleaner<&F::CleanDircet3DMRU>},
    {WindowsItem::DirectInputHistory, EngineCleaner<&F::CleanDircetInputMRU>},
    {WindowsItem::DirectDrawHistory, EngineCleaner<&F::CleanDircetDrawMRU>},
    {WindowsItem::Clipboard, EngineCleaner<&F::CleanClipboard>},
    {WindowsItem::UserAssistHistory, EngineCleaner<&F::CleanUserAssistHistory>},
    {WindowsItem::CommonDialogHistory, EngineCleaner<&F::CleanComDlg>},
    {WindowsItem::PaintRecentFiles, EngineCleaner<&F::CleanPaintMRU>},
    {WindowsItem::WordPadRecentFiles, EngineCleaner<&F::CleanWordPadMRU>},
    {WindowsItem::MediaPlayerRecentFiles, EngineCleaner<&F::CleanWMP>},
    {WindowsItem::RunHistory, EngineCleaner<&F::CleanRunMRU>},
    {WindowsItem::FindHistory, EngineCleaner<&F::CleanFindHistory>},
    {WindowsItem::RecentDocuments, EngineCleaner<&F::CleanDocument>},
    {WindowsItem::NetworkConnections, EngineCleaner<&F::CleanNetworkConnections>},
    {WindowsItem::PrinterConnections, EngineCleaner<&F::CleanPrinterConnections>},
    {WindowsItem::RegEditCommands, EngineCleaner<&F::CleanRegEdit>},
    {WindowsItem::DesktopShortcuts, EngineCleaner<&F::CleanDesktopShortCuts>},
    {WindowsItem::StartMenuShortcuts, EngineCleaner<&F::CleanStartMenuShortCuts>},
}};
static_assert(ListsEveryWindowsItemInOrder(kWindowsItemCleaners));

// The cleaners by box index, as the sections hand them out.
constexpr std::array<SectionCleaner, kWindowsItemCount> CleanersByBox() {
  // The {} gives every slot a null pointer first, because a constexpr function needs the array
  // initialized before it can assign to it.
  std::array<SectionCleaner, kWindowsItemCount> cleaners{};
  // Only the cleaner of each row is kept, so box b runs kWindowsItemCleaners[b].cleaner; for
  // example, box 2 runs CleanTempFolder.
  for (std::size_t box = 0; box < cleaners.size(); ++box) cleaners[box] = kWindowsItemCleaners[box].cleaner;
  return cleaners;
}

// Built at compile time, so WindowsCleaners hands out a span over a fixed array with no setup at
// run time.
constexpr std::array<SectionCleaner, kWindowsItemCount> kWindows = CleanersByBox();

// Only hard-disk items 0 and 1 have cleaners here, so CleanItem for HardDisk index 2 returns 0.
const SectionCleaner kHardDisk[2] = {
    EngineCleaner<&F::CleanWindowsLogFiles>,
    EngineCleaner<&F::CleanWindowsHelpFiles>,
};

}  // namespace

std::span<const SectionCleaner> WindowsCleaners() { return kWindows; }
std::span<const SectionCleaner> HardDiskCleaners() { return kHardDisk; }
