/*
 * Figures run and section percentages from the per-section counts of RunProgress. One table gives
 * each section its progress tag, its page group and whether it counts toward the run total.
 * SectionPercent, RunPercent, GroupToDo and SectionOfProgressTag all read that table, and a
 * compile-time check keeps each section in it exactly once.
 */
#include "mainwindow/section_progress.h"

#include <optional>

#include "platform/base/cp1252.h"
#include "platform/runtime/conversions.h"

namespace {

// What each section's counts take part in besides its own bar.
struct SectionRow {
  CleanSection section;
  const char* tag;
  std::optional<PageGroup> group;  // the plug-in sections belong to none
  bool inRunTotal;                 // the hard disk moves its own bar only
};

// Row order only sets the order in which sums are taken and tags are searched; the counts
// themselves are indexed by enum value, not by row.
constexpr SectionRow kSectionRows[] = {
    {CleanSection::Windows, "WINDOWS", PageGroup::System, true},
    {CleanSection::Office, "OFFICE", PageGroup::System, true},
    {CleanSection::HardDisk, "HARDDISK", PageGroup::System, false},
    {CleanSection::IE, "IE", PageGroup::Browsers, true},
    {CleanSection::NetScape, "NETSCAPE", PageGroup::Browsers, true},
    {CleanSection::AOL, "AOL", PageGroup::Browsers, true},
    {CleanSection::Opera, "OPERA", PageGroup::Browsers, true},
    {CleanSection::MSN, "MSN", PageGroup::Messengers, true},
    {CleanSection::ICQ, "ICQ", PageGroup::Messengers, true},
    {CleanSection::Yahoo, "YAHOO", PageGroup::Messengers, true},
    {CleanSection::Extra, "EXTRA", std::nullopt, true},
    {CleanSection::BuiltIn, "BUILTIN", std::nullopt, true},
};

constexpr bool EverySectionOnce() {
  for (std::size_t section = 0; section < kCleanSectionCount; ++section) {
    int rows = 0;
    // Counts the rows naming this section index; a duplicate or a missing section makes the count
    // differ from 1.
    for (const auto& row : kSectionRows) rows += static_cast<std::size_t>(row.section) == section;
    if (rows != 1) return false;
  }
  // With each section found exactly once, this size check also rejects any extra row whose section
  // lies outside 0 to kCleanSectionCount - 1.
  return std::size(kSectionRows) == kCleanSectionCount;
}
static_assert(EverySectionOnce(), "every cleaning section has exactly one progress row");

}  // namespace

double RunProgress::SectionPercent(CleanSection section) const {
  const SectionProgress& counts = (*this)[section];
  return counts.toDo != 0 ? counts.done / counts.toDo * 100 : 0;
}

double RunProgress::RunPercent() const {
  double done = 0, toDo = 0;
  for (const auto& row : kSectionRows) {
    if (!row.inRunTotal) continue;
    done += (*this)[row.section].done;
    toDo += (*this)[row.section].toDo;
  }
  return platform::vb::RoundHalfEven(platform::vb::RoundHalfEven(done * 100) / (toDo + 1));
}

double RunProgress::GroupToDo(PageGroup group) const {
  double toDo = 0;
  for (const auto& row : kSectionRows)
    if (row.group == group) toDo += (*this)[row.section].toDo;
  return toDo;
}

std::optional<CleanSection> SectionOfProgressTag(std::string_view tag) {
  for (const auto& row : kSectionRows)
    if (platform::EqualsNoCase(row.tag, tag)) return row.section;
  return std::nullopt;
}
