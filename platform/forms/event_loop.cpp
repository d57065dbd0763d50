#include "platform/forms/event_loop.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/base/coarse_clock.h"
#include "platform/base/journal.h"
#include "platform/base/process_end.h"
#include "platform/base/runtime_error.h"
#include "platform/forms/control.h"
#include "platform/forms/controls/timer.h"
#include "platform/forms/form.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_state.h"
#include "platform/machine/machine.h"

namespace platform::forms {
namespace {

// A timer's earliest due time, as last worked out, counts for this long at
// most: a timer switched on behind the runtime's back (through its base
// control) is still seen within it.
constexpr std::uint64_t kTimerPlanMs = 50;

struct LoopState {
  std::deque<std::function<void()>> queue;
  std::multimap<std::uint64_t, std::function<void()>> yieldScript;
  std::uint64_t yields = 0;
  std::vector<Timer*> timers;  // creation order
  std::function<void()> turnObserver;
  std::chrono::milliseconds observerPeriod{0};
  std::chrono::steady_clock::time_point nextObservation{};
  std::function<void()> idleObserver;
  // No timer is due before `quietUntil` (valid until `planUntil`); a
  // timer's change sets planUntil to 0, so the next turn looks again.
  std::uint64_t quietUntil = 0;
  std::uint64_t planUntil = 0;
};

LoopState& L() {
  static LoopState* state = new LoopState;
  return *state;
}

Clock& RuntimeClock() {
  if (Machine* machine = CurrentMachine()) return machine->clock();
  static HostClock* host = new HostClock;
  return *host;
}

// The one reading of the clock a turn takes, when it first needs one: the
// host's time paces the turn observer, and the machine's tick count (the
// timers') is worked out from it when the machine's clock follows the
// host's (a test's clock of its own is only looked at).
class TurnTime {
 public:
  std::chrono::steady_clock::time_point Host() {
    if (!host_) host_ = CoarseNow();
    return *host_;
  }
  std::uint64_t TickMs() {
    Clock& clock = RuntimeClock();
    return clock.FollowsHost() ? clock.TickMsAt(Host()) : clock.TickMs();
  }
  // Events ran since the reading (a box may have kept the user a while,
  // a test may have moved its clock): the next question reads again.
  void Forget() { host_.reset(); }

 private:
  std::optional<std::chrono::steady_clock::time_point> host_;
};

struct DispatchScope {
  DispatchScope() { runtime::EnterDispatch(); }
  ~DispatchScope() { runtime::LeaveDispatch(); }
};

void RunDueYieldActions() {
  if (L().yieldScript.empty()) return;
  auto [first, last] = L().yieldScript.equal_range(L().yields);
  std::vector<std::function<void()>> due;
  for (auto it = first; it != last; ++it) due.push_back(std::move(it->second));
  L().yieldScript.erase(first, last);
  for (auto& action : due) action();
}

std::optional<std::uint64_t> NextTimerDue() {
  std::optional<std::uint64_t> next;
  for (Timer* timer : L().timers)
    if (auto due = timer->NextDue(); due && (!next || *due < *next)) next = due;
  return next;
}

// Whether a timer may be due at `now`: a long operation yields thousands of
// times between two timer events, and each of those turns costs one
// comparison here, not a look at every timer.
bool TimerMayBeDue(std::uint64_t now) {
  LoopState& loop = L();
  if (loop.timers.empty()) return false;
  if (now < loop.quietUntil && now < loop.planUntil) return false;
  std::optional<std::uint64_t> next = NextTimerDue();
  loop.quietUntil = next.value_or(UINT64_MAX);
  loop.planUntil = now + kTimerPlanMs;
  return now >= loop.quietUntil;
}

bool AnyTimerDue() { return TimerMayBeDue(RuntimeTickMs()); }

// Each due timer once, in creation order; all read the turn's one time.
void FireDueTimers(std::uint64_t now) {
  // Only a turn that fires one copies the list (a timer's handler may
  // unload others).
  if (!TimerMayBeDue(now)) return;
  std::vector<Timer*> timers = L().timers;
  for (Timer* timer : timers) {
    auto& live = L().timers;
    if (std::find(live.begin(), live.end(), timer) == live.end()) continue;
    if (timer->Due(now)) timer->Fire(now);
  }
  runtime::TimersChanged();
}

}  // namespace

std::uint64_t RuntimeTickMs() { return RuntimeClock().TickMs(); }

void QueueEvent(std::function<void()> action) { L().queue.push_back(std::move(action)); }

void QueueClick(Control& control, int item) {
  std::uint64_t serial = control.serial();
  QueueEvent([serial, item] {
    if (Control* live = LiveControl(serial)) live->UserClick(item);
  });
}

std::size_t QueuedEventCount() { return L().queue.size(); }

void AtYield(std::uint64_t yield, std::function<void()> action) { L().yieldScript.emplace(yield, std::move(action)); }

std::uint64_t YieldCount() { return L().yields; }

void SetTurnObserver(std::function<void()> observer, std::chrono::milliseconds period) {
  L().turnObserver = std::move(observer);
  L().observerPeriod = period;
  L().nextObservation = {};
}

void SetIdleObserver(std::function<void()> observer) { L().idleObserver = std::move(observer); }

int DoEvents() {
  LoopState& loop = L();
  ++loop.yields;
  // Long operations yield once per item (a cipher once per 8 bytes, an
  // overwrite once per 32-byte block): a turn with nothing due reads the
  // clock once at most, and runs nothing that would see it as a dispatch.
  TurnTime time;
  auto observerDue = [&] {
    return loop.turnObserver && (loop.observerPeriod.count() == 0 || time.Host() >= loop.nextObservation);
  };
  bool observe = observerDue();
  if (loop.queue.empty() && !observe && !loop.yieldScript.count(loop.yields) &&
      (loop.timers.empty() || !TimerMayBeDue(time.TickMs())))
    return static_cast<int>(runtime::LoadedForms().size());
  DispatchScope scope;
  if (loop.yieldScript.count(loop.yields) || !loop.queue.empty()) {
    RunDueYieldActions();
    std::deque<std::function<void()>> batch;
    batch.swap(loop.queue);
    for (auto& action : batch) RunAsUserEvent(action);
    time.Forget();
    observe = observerDue();
  }
  if (!loop.timers.empty()) FireDueTimers(time.TickMs());
  if (observe && loop.turnObserver) {
    if (loop.observerPeriod.count() != 0) loop.nextObservation = time.Host() + loop.observerPeriod;
    loop.turnObserver();
  }
  return static_cast<int>(runtime::LoadedForms().size());
}

int RunUntilIdle(int maxTurns) {
  int busyTurns = 0;
  while (busyTurns < maxTurns && (!L().queue.empty() || AnyTimerDue())) {
    DoEvents();
    ++busyTurns;
  }
  runtime::FreeUnloadedForms();
  return busyTurns;
}

void RunIdleWork() {
  if (L().idleObserver) L().idleObserver();
  if (Machine* machine = CurrentMachine()) machine->WriteWhenIdle();
}

void RunMessageLoop() {
  while (!runtime::LoadedForms().empty()) {
    if (!L().queue.empty() || AnyTimerDue()) {
      DoEvents();
      runtime::FreeUnloadedForms();
      continue;
    }
    RunIdleWork();
    auto next = NextTimerDue();
    if (!next) return;
    // A pending write due before the next timer wakes the loop for itself.
    if (Machine* machine = CurrentMachine())
      if (auto write = machine->NextIdleWrite()) next = std::min(*next, *write);
    std::uint64_t now = RuntimeTickMs();
    if (*next > now) {
      std::uint64_t wait = std::min<std::uint64_t>(*next - now, 0xFFFFFFFFu);
      if (Machine* machine = CurrentMachine())
        machine->clock().Sleep(static_cast<std::uint32_t>(wait));
      else
        HostClock().Sleep(static_cast<std::uint32_t>(wait));
    }
  }
  runtime::FreeUnloadedForms();
}

void RunAsUserEvent(const std::function<void()>& handler) {
  std::optional<RuntimeError> escaped;
  {
    DispatchScope scope;
    try {
      handler();
    } catch (const RuntimeError& error) {
      escaped = error;
    }
  }
  if (!escaped) return;
  MsgBox("Run-time error '" + std::to_string(escaped->number()) + "':\r\n\r\n" + escaped->description(), vbCritical,
         "");
  ExitProcess(1);
}

void End() {
  TheJournal().Record("End");
  throw ProcessEnd(0);
}

namespace runtime {

void RegisterTimer(Timer& timer) {
  L().timers.push_back(&timer);
  TimersChanged();
}

void UnregisterTimer(Timer& timer) {
  auto& timers = L().timers;
  timers.erase(std::remove(timers.begin(), timers.end(), &timer), timers.end());
  TimersChanged();
}

void TimersChanged() { L().planUntil = 0; }

void ResetEventLoop() {
  L().queue.clear();
  L().yieldScript.clear();
  TimersChanged();
  L().yields = 0;
}

}  // namespace runtime
}  // namespace platform::forms
