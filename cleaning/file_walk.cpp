/*
 * Walks a folder tree depth first: the actions run on each folder's matching files before its
 * subfolders are walked, and the byte totals they add are summed. Walk carries the pattern, the
 * actions and a latched stop flag through Level, ListedLevel and Subfolders, which call one
 * another recursively. When onListedFile is set, each folder goes through a FolderToEmpty so that
 * files arrive already resolved; otherwise plain ForEachEntry searches are used. SizeBounds parses
 * the two bound texts once for the size test.
 */
#include "cleaning/file_walk.h"

#include <vector>

#include "cleaning/file_actions.h"
#include "platform/base/windows_path.h"
#include "platform/runtime/conversions.h"
#include "platform/forms/strings.h"
#include "support/message_loop.h"

namespace cleaning {

namespace {

struct Walk {
  const std::string& pattern;
  const WalkActions& actions;
  bool ended = false;

  bool Stopped() {
    // Latches, so stopped is not asked again once it has returned true.
    if (!ended && actions.stopped && actions.stopped()) ended = true;
    return ended;
  }

  std::uint64_t Level(const std::string& folder) {
    if (actions.onListedFile) return ListedLevel(folder);
    std::vector<std::string> subfolders;
    // Subfolders are gathered with "*" so that every directory is found whatever the pattern; they
    // are walked only after the files.
    ForEachEntry(folder, "*", [&](const FoundEntry& entry) {
      if (entry.isDirectory()) subfolders.push_back(entry.name);
      return true;
    });
    std::uint64_t total = 0;
    ForEachEntry(folder, pattern, [&](const FoundEntry& entry) {
      if (Stopped()) return false;
      YieldToMessageLoop();
      // Entries the pattern matches that are directories are skipped here. The folder ends in "\",
      // so plain concatenation gives the full path.
      if (!entry.isDirectory()) actions.onFile(folder + entry.name, entry.size, total);
      return true;
    });
    return total + Subfolders(folder, subfolders);
  }

  // The same walk over one held listing per folder: each file is handed
  // over as the listing found it.
  std::uint64_t ListedLevel(const std::string& folder) {
    FolderToEmpty here(folder, pattern, actions.unguarded ? FolderToEmpty::Guard::Off : FolderToEmpty::Guard::On);
    std::vector<std::string> subfolders;
    here.ForEachEntry("*", [&](const FoundEntry& entry) {
      if (entry.isDirectory()) subfolders.push_back(entry.name);
      return true;
    });
    std::uint64_t total = 0;
    auto visit = [&](const platform::files::Entry& entry) {
      if (Stopped()) return false;
      YieldToMessageLoop();
      if (!entry.directory) actions.onListedFile(folder + entry.name, entry.size, here.File(entry), total);
      return true;
    };
    if (SearchFindsEveryName(pattern)) {
      // The first listing holds the file pass, and stays until the next one.
      for (const auto& entry : here.listing())
        if (!visit(entry)) break;
    } else {
      // listed is set by FolderToEmpty while visit runs, so dereferencing it here is valid.
      here.ForEachEntry(pattern, [&](const FoundEntry& entry) { return visit(*entry.listed); });
    }
    return total + Subfolders(folder, subfolders);
  }

  std::uint64_t Subfolders(const std::string& folder, const std::vector<std::string>& subfolders) {
    std::uint64_t total = 0;
    for (const auto& name : subfolders) {
      if (Stopped()) break;
      std::string subfolder = folder + name;
      // A refused subfolder is neither walked nor given to afterSubfolder; "\" is added only for
      // the recursive call.
      if (actions.enter && !actions.enter(subfolder)) continue;
      total += Level(subfolder + "\\");
      if (actions.afterSubfolder) actions.afterSubfolder(subfolder);
    }
    return total;
  }
};

std::optional<double> Bound(const std::string& text, std::uint64_t unit, bool& valid) {
  // A non-numeric bound clears valid, and nothing sets it back; the other bound is still parsed.
  if (!platform::vb::IsNumeric(text)) {
    valid = false;
    return std::nullopt;
  }
  double value = platform::vb::Val(text);
  if (value == -1) return std::nullopt;
  // For example, "10" with unit 1024 gives 10240 bytes.
  return value * static_cast<double>(unit);
}

}  // namespace

std::uint64_t WalkFiles(const std::string& folder, const std::string& pattern, const WalkActions& actions) {
  Walk walk{pattern, actions};
  return walk.Level(platform::windows_path::WithTrailingSeparator(folder));
}

SizeBounds::SizeBounds(const std::string& lower, const std::string& upper, std::uint64_t unit) {
  lower_ = Bound(lower, unit, valid_);
  // Both bounds share valid_, so either one failing refuses the walk.
  upper_ = Bound(upper, unit, valid_);
}

bool SizeBounds::Takes(std::uint64_t size) const {
  auto bytes = static_cast<double>(size);
  // A missing bound sets no limit. Bounds are inclusive and compared as doubles.
  return (!lower_ || bytes >= *lower_) && (!upper_ || bytes <= *upper_);
}

}  // namespace cleaning
