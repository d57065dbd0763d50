// ITaskScheduler, IEnumWorkItems and the class factory of the service.
#include <string>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/com/class_factory.h"
#include "platform/machine/machine.h"
#include "platform/taskscheduler/task_folder.h"
#include "platform/taskscheduler/task_object.h"
#include "platform/taskscheduler/task_scheduler_module.h"

namespace platform::taskscheduler {
namespace {

using com::AnsiFromWide;
using com::WideOf;

// Always compared without regard to case, so ".JOB" counts too.
constexpr std::string_view kJobExtension = ".job";

bool Running() {
  Machine* machine = CurrentMachine();
  // False when there is no current machine.
  return machine && machine->description().taskScheduler == TaskSchedulerState::Running;
}

bool IsValidTaskName(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c < 32 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return false;
  return true;
}

bool HasJobExtension(std::string_view name) {
  return name.size() >= kJobExtension.size() &&
         EqualsNoCase(name.substr(name.size() - kJobExtension.size()), kJobExtension);
}

// Whether the stem of a work-item name carries an extension of its own:
// a "." with text after it.
bool HasExtension(std::string_view stem) {
  // A trailing dot is not an extension: "name." gives false, "a.b" gives true.
  std::size_t dot = stem.rfind('.');
  return dot != std::string_view::npos && dot + 1 < stem.size();
}

// Which names a call takes besides "<name>" and "<name>.job".
enum class OtherExtensions { Searched, Refused };

// "<name>.job" for a name given with or without the extension; E_INVALIDARG
// for a name that could leave the Tasks folder or, where refused, one with
// another extension ("name.txt"); 0x80070002 for ".job" alone.
HRESULT JobFileName(LPCWSTR given, OtherExtensions others, std::string& fileName) {
  // "report" and "report.job" both give "report.job". ".job" leaves an empty stem. "a.txt" is
  // refused when others are Refused, and becomes "a.txt.job" when they are Searched.
  if (!given) return E_INVALIDARG;
  std::string name = AnsiFromWide(WideOf(given));
  std::string stem = HasJobExtension(name) ? name.substr(0, name.size() - kJobExtension.size()) : name;
  if (stem.empty()) return HRESULT_FILE_NOT_FOUND;
  if (!IsValidTaskName(stem)) return E_INVALIDARG;
  if (others == OtherExtensions::Refused && !HasJobExtension(name) && HasExtension(name)) return E_INVALIDARG;
  // Reuses the caller's own extension text, so "X.JOB" stays "X.JOB" rather than becoming "X.job".
  fileName = stem + std::string(HasJobExtension(name) ? name.substr(stem.size()) : std::string(kJobExtension));
  return S_OK;
}

// Walks a fixed list of names taken when it was made; position_ indexes the next name to hand out.
class WorkItemEnum final : public com::ComObject<IEnumWorkItems> {
 public:
  explicit WorkItemEnum(std::vector<std::string> names, std::size_t position = 0)
      : names_(std::move(names)), position_(position) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IEnumWorkItems) return Give(static_cast<IEnumWorkItems*>(this), object);
    return E_NOINTERFACE;
  }

  HRESULT Next(ULONG count, LPWSTR** names, ULONG* fetched) override {
    // fetched may be null only when a single name is asked for.
    if (!names || count == 0 || (count > 1 && !fetched)) return E_INVALIDARG;
    *names = nullptr;
    if (fetched) *fetched = 0;
    // position_ never passes names_.size(), since it only grows by what remains, so the
    // subtraction cannot wrap.
    std::size_t n = std::min<std::size_t>(count, names_.size() - position_);
    if (n == 0) return S_FALSE;
    // The array and each string in it are task-memory allocations that the caller owns.
    auto* array = static_cast<LPWSTR*>(CoTaskMemAlloc(n * sizeof(LPWSTR)));
    if (!array) return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < n; ++i) array[i] = com::TaskMemString(com::WideFromAnsi(names_[position_ + i]));
    position_ += n;
    *names = array;
    if (fetched) *fetched = static_cast<ULONG>(n);
    // Asking for 5 with 3 left hands out 3 and returns S_FALSE.
    return n == count ? S_OK : S_FALSE;
  }

  HRESULT Skip(ULONG count) override {
    // Skipping past the end stops at the end and reports S_FALSE.
    std::size_t n = std::min<std::size_t>(count, names_.size() - position_);
    position_ += n;
    return n == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  HRESULT Clone(IEnumWorkItems** copy) override {
    // The copy takes the names and the current position, then moves on independently.
    if (!copy) return E_INVALIDARG;
    *copy = new WorkItemEnum(names_, position_);
    return S_OK;
  }

 private:
  std::vector<std::string> names_;
  std::size_t position_;
};

class TaskScheduler final : public com::ComObject<ITaskScheduler> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_ITaskScheduler) return Give(static_cast<ITaskScheduler*>(this), object);
    return E_NOINTERFACE;
  }

  // This computer, named with or without its leading backslashes; there is no
  // other computer to reach.
  HRESULT SetTargetComputer(LPCWSTR computer) override {
    if (!Running()) return SCHED_E_SERVICE_NOT_RUNNING;
    std::string name = AnsiFromWide(WideOf(computer));
    // Takes an empty name, "\\NAME" or "NAME" in any case; any other computer gives a bad network
    // path.
    if (name.empty() || EqualsNoCase(name, LocalName()) || EqualsNoCase(name, ComputerName())) return S_OK;
    return HRESULT_BAD_NETPATH;
  }

  HRESULT GetTargetComputer(LPWSTR* computer) override {
    if (!computer) return E_INVALIDARG;
    *computer = nullptr;
    if (!Running()) return SCHED_E_SERVICE_NOT_RUNNING;
    *computer = com::TaskMemString(com::WideFromAnsi(LocalName()));
    return *computer ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT Enum(IEnumWorkItems** items) override {
    if (!items) return E_INVALIDARG;
    *items = nullptr;
    if (!Running()) return SCHED_E_SERVICE_NOT_RUNNING;
    std::vector<std::string> names;
    // The names are read once here; later file changes do not show in this enumerator.
    if (DWORD rc = ListTaskFiles(names); rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
    *items = new WorkItemEnum(std::move(names));
    return S_OK;
  }

  // A failure leaves the caller's pointer as it was.
  HRESULT Activate(LPCWSTR name, REFIID iid, IUnknown** item) override {
    if (!item) return E_INVALIDARG;
    if (!Running()) return SCHED_E_SERVICE_NOT_RUNNING;
    std::string fileName;
    // Searched names keep another extension: "a.txt" looks for "a.txt.job".
    if (HRESULT hr = JobFileName(name, OtherExtensions::Searched, fileName); FAILED(hr)) return hr;
    std::string content;
    if (DWORD rc = ReadTaskFile(TaskFilePath(fileName), content); rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
    std::optional<TaskRecord> record = ParseTaskFile(content);
    // A file that reads but does not parse is reported as an unknown object version.
    if (!record) return SCHED_E_UNKNOWN_OBJECT_VERSION;
    // Starts not dirty, since the record matches the file just read.
    return Hand(new Task(fileName, std::move(*record), false), iid, item);
  }

  HRESULT Delete(LPCWSTR name) override {
    if (!Running()) return SCHED_E_SERVICE_NOT_RUNNING;
    std::string fileName;
    if (HRESULT hr = JobFileName(name, OtherExtensions::Refused, fileName); FAILED(hr)) return hr;
    return HRESULT_FROM_WIN32(DeleteTaskFile(TaskFilePath(fileName)));
  }

  HRESULT NewWorkItem(LPCWSTR name, REFCLSID clsid, REFIID iid, IUnknown** item) override {
    if (!item) return E_INVALIDARG;
    *item = nullptr;
    if (!Running()) return SCHED_E_SERVICE_NOT_RUNNING;
    if (clsid != CLSID_CTask) return CLASS_E_CLASSNOTAVAILABLE;
    // An empty name is refused here before JobFileName could report it as not found.
    if (!name || !*name) return E_INVALIDARG;
    std::string fileName;
    if (HRESULT hr = JobFileName(name, OtherExtensions::Refused, fileName); FAILED(hr))
      return hr == HRESULT_FILE_NOT_FOUND ? E_INVALIDARG : hr;
    // Nothing is written here; the new task starts from a default TaskRecord and is not dirty.
    if (TaskFileExists(TaskFilePath(fileName))) return HRESULT_FILE_EXISTS;
    return Hand(new Task(fileName, TaskRecord{}, false), iid, item);
  }

 private:
  // Reads the current machine with no null check; both callers test Running first.
  static std::string ComputerName() { return CurrentMachine()->description().computerName; }
  static std::string LocalName() { return "\\\\" + ComputerName(); }

  // Gives the caller the asked-for interface of a new task, or drops it.
  static HRESULT Hand(Task* task, REFIID iid, IUnknown** item) {
    // On success QueryInterface gives the caller a reference of its own. Release then drops the
    // one the task came with, so a failed query leaves nothing alive.
    HRESULT hr = task->QueryInterface(iid, reinterpret_cast<void**>(item));
    task->Release();
    return hr;
  }
};

}  // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  // Only CLSID_CTaskScheduler is served.
  return com::GetSingleClassObject<TaskScheduler>(clsid, CLSID_CTaskScheduler, iid, object);
}

}  // namespace platform::taskscheduler
