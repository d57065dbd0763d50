#include "gui/renderer.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <exception>

#include "gui/accessible_controls.h"
#include "gui/dialogs.h"
#include "gui/field_names.h"
#include "gui/form_view.h"
#include "gui/row_focus.h"
#include "gui/tab_order.h"
#include "platform/base/host_wait.h"
#include "platform/base/save_and_restore.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/repaint.h"
#include "platform/forms/runtime_state.h"
#include "platform/forms/user32.h"
#include "platform/forms/window_messages.h"

namespace tessaly::gui {
namespace {

using namespace platform::forms;

// Long operations yield once per item (a shredder once per block): the
// windows follow at a pace the eye needs, not at every turn, and a sync
// that takes long (a slow build, many controls) is followed by a rest four
// times as long, in which the operation goes on and the window system and
// the accessibility bus are answered.
constexpr auto kSyncPeriod = std::chrono::milliseconds(30);
constexpr int kRestPerSync = 4;
// Between syncs the window system and the accessibility bus are answered
// far more often: a screen reader's query takes many round trips.
constexpr auto kInputPeriod = std::chrono::milliseconds(1);
constexpr int kTickMs = 10;
constexpr int kIdleWriteCheckMs = 100;

// Between turns, Qt draws what changed and the bus's questions are
// answered: both arrive as posted events. The window system's own events
// are not read: read with user input held back, the X connection sets the
// input aside and looks at it again only when some other window-system
// event comes in, so a click could wait out the rest of a long operation.
// Left unread, it comes in order at the next turn.
void DrawAndAnswerTheBus() { QCoreApplication::sendPostedEvents(); }

}  // namespace

Renderer::Renderer() {
  InstallAccessibleControls();
  KeepRowFocusWithTheViews();
  SetTurnObserver([this] { OnTurn(); }, kInputPeriod);
  SetCaptionDragObserver([this](HWND window) { OnCaptionDrag(window); });
  SetRepaintObserver([this] { Repaint(); });
  // While the disk keeps a handler waiting, the windows are drawn and the
  // bus is answered; the model is not touched.
  platform::SetHostWaitObserver([this] { AnswerWhileWaiting(); });
  // A box asked during a run stands over the run's state, not its start.
  InstallDialogs([this] { Sync(); });
}

Renderer::~Renderer() {
  SetTurnObserver(nullptr);
  SetCaptionDragObserver(nullptr);
  SetRepaintObserver(nullptr);
  platform::SetHostWaitObserver(nullptr);
  RemoveDialogs();
  forms_.clear();
}

void Renderer::Sync() {
  auto started = std::chrono::steady_clock::now();
  SyncNow();
  auto took = std::chrono::steady_clock::now() - started;
  nextSync_ = started + std::max<std::chrono::steady_clock::duration>(kSyncPeriod, (1 + kRestPerSync) * took);
}

void Renderer::SyncNow() {
  const std::vector<Form*>& loaded = runtime::LoadedForms();
  for (auto it = forms_.begin(); it != forms_.end();) {
    auto live = std::find(loaded.begin(), loaded.end(), it->first);
    bool same = live != loaded.end() && (*live)->hWnd() == it->second->window();
    it = same ? std::next(it) : forms_.erase(it);
  }
  SkinLooks looks = SkinLooks::Gather();
  // A window drawn inside another goes with its host's widget: its form is
  // drawn afresh.
  for (Form* form : loaded) {
    auto& view = forms_[form];
    if (!view || !view->widget()) view = std::make_unique<FormView>(*form);
    view->SyncContent(*form, looks);
  }
  // Hosts exist once every form's controls are drawn.
  std::map<HWND, QWidget*> formWindows;
  for (Form* form : loaded) {
    FormView& view = *forms_[form];
    view.SyncWindow(*form, looks, PlacementOf(*form));
    formWindows[view.window()] = view.widget();
  }
  for (Form* form : loaded) forms_[form]->SyncStacking(*form, formWindows);
  for (Form* form : loaded) forms_[form]->KeepTextReadable();
  bool rearranged = false;
  for (Form* form : loaded) rearranged = forms_[form]->TakeRearranged() || rearranged;
  if (rearranged) Rearranged();
  // Rows the program or Qt made current in views the user is not in.
  for (const auto& [form, view] : forms_)
    if (QWidget* window = view->widget(); window && window->isWindow()) ParkIdleRows(window);
  splashes_.Sync();
  trayIcons_.Sync();
  QPoint cursor = QCursor::pos();
  SetCursorPosition(cursor.x(), cursor.y());
}

// Controls came, went, moved or changed places: the tab order, the fields'
// names and the focus mark follow.
void Renderer::Rearranged() {
  for (const auto& [form, view] : forms_)
    if (QWidget* window = view->widget(); window && window->isWindow()) {
      OrderTabs(window);
      NameFields(window);
    }
  focusReturn_.Follow();
  focusMark_.Follow();
}

Placement Renderer::PlacementOf(const Form& form) const {
  HWND parent = GetParent(form.hWnd());
  if (!parent) return {};
  for (const auto& [other, view] : forms_)
    if (QWidget* area = view->AreaOf(parent)) return {true, area};
  return {true, nullptr};
}

QWidget* Renderer::WindowOf(const Form& form) const {
  auto it = forms_.find(&form);
  return it == forms_.end() ? nullptr : it->second->widget();
}

QWidget* Renderer::WidgetOf(const Control& control) const {
  auto it = forms_.find(&control.Parent());
  return it == forms_.end() ? nullptr : it->second->WidgetOf(control.serial());
}

// Only a form's own top-level window is dragged; a control's caption press,
// or a form's drawn inside another window, moves nothing.
void Renderer::OnCaptionDrag(HWND window) {
  for (const auto& [form, view] : forms_)
    if (view->window() == window && view->widget()->isWindow()) return drag_.Start(view->widget());
}

void Renderer::Repaint() {
  Sync();
  // The user's input waits for the next turn; the model's queue is not
  // touched.
  DrawAndAnswerTheBus();
}

// Whatever was waiting (a handler, the machine's idle write), nothing of
// the program runs from here: the turn timers stand still meanwhile.
void Renderer::AnswerWhileWaiting() {
  platform::SaveAndRestore waiting(waitingForHost_, true);
  DrawAndAnswerTheBus();
}

// Run by the loop at most once per input period, however often it turns.
void Renderer::OnTurn() {
  if (std::chrono::steady_clock::now() >= nextSync_) Sync();
  // A handler that yields keeps the windows alive: input collected here
  // runs at the next turn.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Renderer::Tick() {
  // Nothing is dispatched while a box is open, nor while the disk keeps
  // the program waiting.
  if (ticking_ || waitingForHost_ || DialogOpen()) return;
  platform::SaveAndRestore ticking(ticking_, true);
  DoEvents();
  runtime::FreeUnloadedForms();
  if (std::chrono::steady_clock::now() >= nextSync_) Sync();
}

void Renderer::Run() {
  Sync();
  // The start-up is over and the program waits for the user: a splash
  // would only stand in the way now.
  splashes_.CloseAll();
  QEventLoop loop;
  std::exception_ptr escaped;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    try {
      Tick();
    } catch (...) {
      ticking_ = false;
      escaped = std::current_exception();
      loop.quit();
      return;
    }
    if (runtime::LoadedForms().empty()) loop.quit();
  });
  timer.start(kTickMs);
  // The machine's idle writes keep their own timer: Qt does not deliver the
  // tick again while a handler started by it waits in a box, and the
  // program is as idle then as between events.
  QTimer writes;
  QObject::connect(&writes, &QTimer::timeout, [this] {
    if ((!ticking_ || DialogOpen()) && !waitingForHost_) RunIdleWork();
  });
  writes.start(kIdleWriteCheckMs);
  if (!runtime::LoadedForms().empty()) loop.exec();
  writes.stop();
  timer.stop();
  // The last state is drawn once before the windows go (a run that ends
  // the program leaves its result on the screen until then).
  Repaint();
  if (escaped) std::rethrow_exception(escaped);
}

}  // namespace tessaly::gui
