#pragma once
// Progress of a cleaning run as one table: for every section the items to
// do, counted before the run, and the items done, advanced by whoever ran
// the item. The two bars are figured from the table alone.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "mainwindow/cleaning_engine.h"

inline constexpr std::size_t kCleanSectionCount = static_cast<std::size_t>(CleanSection::BuiltIn) + 1;

struct SectionProgress {
  double toDo = 0;  // a greyed box counts 2
  double done = 0;  // may pass toDo: the bars hold at 100
};

// The page groups whose to-do counts are the sums of their sections'.
enum class PageGroup { System, Browsers, Messengers };

class RunProgress {
 public:
  SectionProgress& operator[](CleanSection section) { return sections_[static_cast<std::size_t>(section)]; }
  const SectionProgress& operator[](CleanSection section) const { return sections_[static_cast<std::size_t>(section)]; }
  // Every count back to 0.
  void Clear() { sections_ = {}; }

  // The section's items done in percent of its items to do; 0 with nothing
  // to do.
  double SectionPercent(CleanSection section) const;
  // All items done in percent of all items to do plus one (so never 100),
  // the hard disk left out of both; rounded half to even, as a whole
  // number, before and after the division.
  double RunPercent() const;
  double GroupToDo(PageGroup group) const;

 private:
  std::array<SectionProgress, kCleanSectionCount> sections_{};
};

// The section a progress tag names ("WINDOWS", "OFFICE", "HARDDISK", "IE",
// "NETSCAPE", "AOL", "OPERA", "MSN", "ICQ", "YAHOO", "EXTRA", "BUILTIN"),
// case ignored; none for any other text.
std::optional<CleanSection> SectionOfProgressTag(std::string_view tag);
