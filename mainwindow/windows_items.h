#pragma once
// The Windows page's items, one row each in box order: the item and the
// designed caption of its box chkWindows(item). The cleaner behind each item
// is bound to the same item in mainwindow/run/windows_cleaners.cpp; both
// tables are checked at compile time to list every item once, in order, so
// an item added here and not there does not build.
#include <array>
#include <cstddef>

enum class WindowsItem {
  MemoryDumpFile,
  PagingFile,
  TempFolder,
  ScanDiskFiles,
  CDBurningFolder,
  Templates,
  RecycleBin,
  Direct3DHistory,
  DirectInputHistory,
  DirectDrawHistory,
  Clipboard,
  UserAssistHistory,
  CommonDialogHistory,
  PaintRecentFiles,
  WordPadRecentFiles,
  MediaPlayerRecentFiles,
  RunHistory,
  FindHistory,
  RecentDocuments,
  NetworkConnections,
  PrinterConnections,
  RegEditCommands,
  DesktopShortcuts,
  StartMenuShortcuts,
  Count  // not an item: the number of boxes
};

inline constexpr int kWindowsItemCount = static_cast<int>(WindowsItem::Count);

// Whether `rows` names every item once, row i naming item i.
template <typename Row, std::size_t N>
constexpr bool ListsEveryWindowsItemInOrder(const std::array<Row, N>& rows) {
  if (N != static_cast<std::size_t>(kWindowsItemCount)) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].item) != i) return false;
  return true;
}

struct WindowsItemCaption {
  WindowsItem item;
  const char* caption;  // the language files key it by the box, "chkWindows(<index>)"
};

inline constexpr std::array<WindowsItemCaption, kWindowsItemCount> kWindowsItemCaptions = {{
    {WindowsItem::MemoryDumpFile, "Memeory Dump File"},
    {WindowsItem::PagingFile, "Paging File"},
    {WindowsItem::TempFolder, "Temp Folder"},
    {WindowsItem::ScanDiskFiles, "Scan Disk Temp Files"},
    {WindowsItem::CDBurningFolder, "CD Burning Temp Folder"},
    {WindowsItem::Templates, "Templates"},
    {WindowsItem::RecycleBin, "Recycle Bin"},
    {WindowsItem::Direct3DHistory, "Direct3D recent applications"},
    {WindowsItem::DirectInputHistory, "DirectInput recent applications"},
    {WindowsItem::DirectDrawHistory, "DirectDraw recent applications"},
    {WindowsItem::Clipboard, "ClipBoard Data"},
    {WindowsItem::UserAssistHistory, "User Assist History"},
    {WindowsItem::CommonDialogHistory, "Common Dialog History"},
    {WindowsItem::PaintRecentFiles, "MS Paint Recent Files"},
    {WindowsItem::WordPadRecentFiles, "WordPad Recent Files"},
    {WindowsItem::MediaPlayerRecentFiles, "Media Player Recent Files"},
    {WindowsItem::RunHistory, "Run History"},
    {WindowsItem::FindHistory, "Find History"},
    {WindowsItem::RecentDocuments, "Recent Documents"},
    {WindowsItem::NetworkConnections, "Recent Netwprk Connections"},
    {WindowsItem::PrinterConnections, "Recent Printer Connections"},
    {WindowsItem::RegEditCommands, "Recent RegEdit Commands"},
    {WindowsItem::DesktopShortcuts, "Unused Desktop Shortcuts"},
    {WindowsItem::StartMenuShortcuts, "Unused StartMenu Shortcuts"},
}};
static_assert(ListsEveryWindowsItemInOrder(kWindowsItemCaptions));
