/*
 * Holds the counter behind DllCanUnloadNow, the helpers that record error text for the client
 * before returning a failing result, and an IEnumVARIANT that walks a list of dispatch objects by
 * position.
 */
#include "schedule/library_object.h"

#include "schedule/collection.h"

namespace schedule {

std::atomic<long>& LiveObjects() {
  // A function-local static is created on first use, so objects built during static initialization
  // still find the counter.
  static std::atomic<long> live{0};
  return live;
}

namespace {
constexpr const OLECHAR* kSource = u"TaskScheduler";
}

HRESULT Raise(HRESULT hr, const OLECHAR* description) {
  SetErrorInfoText(hr, kSource, description);
  return hr;
}

HRESULT RaiseRuntime(std::int32_t number) { return Raise(HRESULT_FROM_RUNTIME_ERROR(number)); }

HRESULT RaiseInvalidTriggerType() { return Raise(SCHEDULE_E_INVALIDTRIGGERTYPE, u"Invalid trigger type"); }

HRESULT ObjectEnumerator::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IEnumVARIANT) return Give(static_cast<IEnumVARIANT*>(this), object);
  return E_NOINTERFACE;
}

HRESULT ObjectEnumerator::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  // fetched may be null only when a single item is asked for.
  if (!items || (count > 1 && !fetched)) return E_INVALIDARG;
  ULONG n = 0;
  for (; n < count && position_ < items_.size(); ++n, ++position_) {
    VariantInit(&items[n]);
    items[n].vt = VT_DISPATCH;
    items[n].pdispVal = items_[position_].get();
    // Each returned VARIANT holds its own reference, which the caller releases.
    items[n].pdispVal->AddRef();
  }
  if (fetched) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Skip(ULONG count) {
  // The skip is clamped to what is left: with 3 items at position 2, Skip(5) advances 1 and
  // returns S_FALSE.
  std::size_t n = std::min<std::size_t>(count, items_.size() - position_);
  position_ += n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Reset() {
  position_ = 0;
  return S_OK;
}

HRESULT ObjectEnumerator::Clone(IEnumVARIANT** copy) {
  if (!copy) return E_POINTER;
  *copy = new ObjectEnumerator(items_, position_);
  return S_OK;
}

}  // namespace schedule
