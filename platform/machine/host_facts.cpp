/*
 * Reads processor and memory figures for the host from the Linux /proc files and sysconf, and can
 * allocate and fill memory so that its pages become resident. ParseProcStat and ParseMemInfo turn
 * file text into ProcessorTimes and MemoryFigures. HostFacts::Processor and Memory read the files
 * and add the clock rate and this process's resident size. InjectProcessor and InjectMemory
 * replace the host readings from then on, even with an empty reading. TouchAndRelease defers to
 * toucher_ when one is set; otherwise it touches at most half the available memory.
 */
#include "platform/machine/host_facts.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

// Reads the whole file in one pass through its stream buffer; the result is nullopt only when
// opening fails.
std::optional<std::string> ReadProcFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whitespace-separated numbers after the first word of `line`.
std::vector<std::uint64_t> NumbersAfterWord(std::string_view line) {
  std::vector<std::uint64_t> numbers;
  // Starts at the first blank, so the leading word is skipped, and a line with no blank gives no
  // numbers. Parsing stops at the first token that is not a number, so "cpu 5 7 x 9" gives {5, 7}.
  std::size_t at = line.find_first_of(" \t");
  while (at != std::string_view::npos && at < line.size()) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), number);
    if (error != std::errc()) break;
    numbers.push_back(number);
    at = static_cast<std::size_t>(end - line.data());
  }
  return numbers;
}

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  // Calls visit once per line, without the newline. A trailing newline adds no empty final line,
  // but blank lines inside the text are passed as empty views.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    visit(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool IsNumberedCpuLine(std::string_view line) {
  // Matches per-processor lines such as "cpu0" and rejects the aggregate "cpu " line, whose fourth
  // character is a blank.
  return line.size() > 3 && line.substr(0, 3) == "cpu" && line[3] >= '0' && line[3] <= '9';
}

std::uint32_t HostTicksPerSecond() {
  long hz = sysconf(_SC_CLK_TCK);
  // Falls back to 100 ticks per second when sysconf gives no positive value.
  return hz > 0 ? static_cast<std::uint32_t>(hz) : 100;
}

std::uint64_t HostResidentBytes() {
  auto statm = ReadProcFile("/proc/self/statm");
  if (!statm) return 0;
  std::vector<std::uint64_t> pages = NumbersAfterWord(*statm);  // the first field is the size
  long pageSize = sysconf(_SC_PAGESIZE);
  // statm counts pages. Because the first word is skipped, pages[0] is the resident count. The
  // result is zero when the file or the page size is unavailable.
  return pages.empty() || pageSize <= 0 ? 0 : pages[0] * static_cast<std::uint64_t>(pageSize);
}

// The real toucher: the block is filled with UTF-16 blanks, so every page is
// really taken, then released.
bool TouchHostMemory(std::uint64_t bytes) {
  // Each blank is two bytes, so an odd byte count is rounded down: 5 bytes fill 2 blanks, and 0 or
  // 1 byte touches nothing and succeeds.
  std::uint64_t blanks = bytes / 2;
  if (blanks == 0) return true;
  std::unique_ptr<std::uint16_t[]> block(new (std::nothrow) std::uint16_t[blanks]);
  // The nothrow allocation turns running out of memory into a false result instead of an
  // exception.
  if (!block) return false;
  std::fill_n(block.get(), blanks, std::uint16_t{0x20});
  // Nothing reads the block, so an optimising compiler would drop the fill
  // and the allocation with it: the pages must become resident for real.
  asm volatile("" : : "r"(block.get()) : "memory");
  // The unique_ptr frees the block on return, so the touched memory is released before the caller
  // continues.
  return true;
}

}  // namespace

std::uint64_t BytesToTouch(std::uint64_t requested, std::uint64_t hostAvailable) {
  // Touches no more than half of what the host reports as available, and never more than
  // kMaxTouchedBytes. For example, 3 GiB requested with 4 GiB available touches 2 GiB, unless
  // kMaxTouchedBytes is lower.
  return std::min({requested, hostAvailable / 2, kMaxTouchedBytes});
}

std::optional<ProcessorTimes> ParseProcStat(std::string_view text) {
  std::optional<ProcessorTimes> times;
  int processors = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Every numbered cpu line is counted. Only the first aggregate "cpu " line with at least four
    // numbers sets the times; a shorter one is skipped, so a later aggregate line can still be
    // used.
    if (IsNumberedCpuLine(line)) {
      ++processors;
    } else if (line.substr(0, 4) == "cpu " && !times) {
      std::vector<std::uint64_t> fields = NumbersAfterWord(line);
      if (fields.size() < 4) return;
      times.emplace();
      // user nice system idle iowait irq softirq steal (guest time is
      // already inside user and nice).
      for (std::size_t i = 0; i < std::min<std::size_t>(fields.size(), 8); ++i) times->totalTicks += fields[i];
      // Idle is idle plus iowait: for "cpu 10 2 5 80 3" the total is 100 and idle is 83.
      times->idleTicks = fields[3] + (fields.size() > 4 ? fields[4] : 0);
    }
  });
  // Text with no numbered lines still reports one processor. Text with no usable aggregate line
  // yields nullopt whatever the count.
  if (times) times->processors = std::max(processors, 1);
  return times;
}

std::optional<MemoryFigures> ParseMemInfo(std::string_view text) {
  MemoryFigures figures;
  bool total = false, available = false;
  std::uint64_t freeKb = 0;
  ForEachLine(text, [&](std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view name = line.substr(0, colon);
    // Parsing from the colon makes ":" the skipped word. "MemTotal:  16384 kB" gives {16384},
    // stops at "kB", and becomes 16777216 bytes.
    std::vector<std::uint64_t> numbers = NumbersAfterWord(line.substr(colon));
    if (numbers.empty()) return;
    std::uint64_t bytes = numbers[0] * 1024;
    if (name == "MemTotal")
      figures.totalPhys = bytes, total = true;
    else if (name == "MemAvailable")
      figures.availPhys = bytes, available = true;
    else if (name == "MemFree")
      freeKb = numbers[0];
    else if (name == "SwapTotal")
      figures.totalSwap = bytes;
    else if (name == "SwapFree")
      figures.freeSwap = bytes;
  });
  // MemTotal is the only required field; missing swap lines leave those figures at their defaults.
  if (!total) return std::nullopt;
  // Kernels before 3.14 have no MemAvailable; the free figure is the nearest.
  if (!available) figures.availPhys = freeKb * 1024;
  return figures;
}

std::optional<ProcessorTimes> HostFacts::Processor() {
  // An injected reading, even an empty one, is returned as it is, and its ticksPerSecond is not
  // replaced by the host's.
  if (processorInjected_) return processor_;
  auto text = ReadProcFile("/proc/stat");
  if (!text) return std::nullopt;
  auto times = ParseProcStat(*text);
  if (times) times->ticksPerSecond = HostTicksPerSecond();
  return times;
}

std::optional<MemoryFigures> HostFacts::Memory() {
  // Injected memory figures likewise keep their own residentBytes.
  if (memoryInjected_) return memory_;
  auto text = ReadProcFile("/proc/meminfo");
  if (!text) return std::nullopt;
  auto figures = ParseMemInfo(*text);
  if (figures) figures->residentBytes = HostResidentBytes();
  return figures;
}

bool HostFacts::TouchAndRelease(std::uint64_t bytes) {
  // A set toucher_ gets the raw request, without the BytesToTouch limit.
  if (toucher_) return toucher_(bytes);
  auto figures = Memory();
  // When memory figures are unavailable the limit is zero, so nothing is touched and the call
  // succeeds.
  return TouchHostMemory(BytesToTouch(bytes, figures ? figures->availPhys : 0));
}

std::uint32_t HostFacts::TicksPerSecond() {
  if (!processorInjected_) return HostTicksPerSecond();
  // With an injected processor its own rate is used; an empty reading or a zero rate gives 100.
  return processor_ && processor_->ticksPerSecond ? processor_->ticksPerSecond : 100;
}

void HostFacts::InjectProcessor(std::optional<ProcessorTimes> reading) {
  // Once set, processorInjected_ is never cleared in this code, so later calls keep using the
  // injected reading.
  processorInjected_ = true;
  processor_ = reading;
}

void HostFacts::InjectMemory(std::optional<MemoryFigures> figures) {
  memoryInjected_ = true;
  memory_ = figures;
}

}  // namespace platform
