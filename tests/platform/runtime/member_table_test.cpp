// The member table itself: registration once per class, a derived class
// replacing a base member, and the errors of each late-bound path.
#include <gtest/gtest.h>

#include "platform/com/automation.h"
#include "platform/com/com_object.h"
#include "platform/com/member_dispatch.h"
#include "platform/runtime/member_table.h"
#include "fixtures/error_capture.h"

namespace tessaly::testing {
namespace {

using platform::vb::DispatchKind;
using platform::vb::Variant;

// Gauge carries a writable Level, a read-only Label and a Fill method. Members() is virtual so
// that code holding a Gauge reference, as GaugeObject does, still gets the table of the object's
// actual class.
class Gauge {
 public:
  virtual ~Gauge() = default;
  virtual const platform::vb::MemberTable<Gauge>& Members() const;
  std::int32_t Level() const { return level_; }
  void Level(std::int32_t value) {
    // A negative level raises kInvalidPropertyValue before level_ is touched. The tests expect 380
    // from this path, both by name and through IDispatch, and they expect the stored level to stay
    // unchanged.
    if (value < 0) platform::RaiseRuntimeError(platform::kInvalidPropertyValue);
    level_ = value;
  }
  const std::string& Label() const { return label_; }
  std::int32_t Fill(std::int16_t by, const std::string& label) {
    label_ = label;
    // Fill stores the label first, then adds `by` to the level and returns the new level. For
    // example, a level of 3 with by = 2 returns 5.
    return level_ += by;
  }

 private:
  std::int32_t level_ = 0;
  std::string label_;
};

// Doubles what it is given: its own Level replaces the base's.
class DoubleGauge : public Gauge {
 public:
  const platform::vb::MemberTable<Gauge>& Members() const override;
  // The base stores twice the derived value, so this getter halves it: a stored 3 reads back as 3
  // / 2.0 = 1.5.
  double Level() const { return Gauge::Level() / 2.0; }
  // The value is doubled and then cast to int32, which truncates toward zero: 1.5 becomes 3, and
  // 1.25 becomes 2.5 and then 2. A negative double still reaches the base setter's check.
  void Level(double value) { Gauge::Level(static_cast<std::int32_t>(value * 2)); }
};

const platform::vb::MemberTable<Gauge>& Gauge::Members() const {
  // The function-local static builds the table once, on the first call, and every Gauge shares it.
  // Ids 1, 2 and 3 are the DISPIDs that the Invoke tests pass.
  static const platform::vb::MemberTable<Gauge> members = platform::vb::MemberTable<Gauge>::Of()
                                                              .Property("Level", 1, &Gauge::Level, &Gauge::Level)
                                                              .Property("Label", 2, &Gauge::Label)
                                                              .Method("Fill", 3, &Gauge::Fill);
  return members;
}

const platform::vb::MemberTable<Gauge>& DoubleGauge::Members() const {
  // Extend starts from a copy of the base table. Registering "Level" again under id 1 replaces the
  // base entry rather than adding one, so the table still has three members and keeps Label and
  // Fill.
  static const platform::vb::MemberTable<Gauge> members =
      platform::vb::MemberTable<Gauge>::Extend<DoubleGauge>(Gauge::Members())
          .Property("Level", 1, &DoubleGauge::Level, &DoubleGauge::Level);
  return members;
}

class GaugeObject final : public platform::com::ComObject<IDispatch> {
 public:
  explicit GaugeObject(Gauge& gauge) : gauge_(gauge) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  HRESULT Invoke(DISPID member, WORD kind, VARIANT* args, UINT count, VARIANT* result) override {
    // The table is asked for on every call, so a derived gauge answers with its own members.
    return platform::com::InvokeMember(gauge_.Members(), gauge_, member, kind, args, count, result);
  }

 private:
  Gauge& gauge_;
};

TEST(MemberTable, ADerivedClassReplacesItsBaseMemberAndKeepsTheRest) {
  DoubleGauge gauge;
  const auto& table = gauge.Members();
  // The string "1.5" is converted to the double that the derived setter takes, and stored in the
  // base as 3.
  table.Let(gauge, "Level", std::string("1.5"));
  EXPECT_EQ(gauge.Gauge::Level(), 3);
  EXPECT_EQ(std::get<double>(table.Get(gauge, "Level")), 1.5);
  EXPECT_EQ(table.members().size(), 3u);
  // Both arguments are passed as strings and converted to Fill's int16 and string parameters. The
  // level goes from 3 to 3 + 2 = 5.
  EXPECT_EQ(std::get<std::int32_t>(table.Call(gauge, "Fill", {std::string("2"), std::string("full")})), 5);
  EXPECT_EQ(std::get<std::string>(table.Get(gauge, "Label")), "full");
}

TEST(MemberTable, ByNameRaisesWhatTheRuntimeRaises) {
  Gauge gauge;
  const auto& table = gauge.Members();
  EXPECT_EQ(ErrorOf([&] { table.Get(gauge, "Missing"); }), 438);
  // A missing name, a name in the wrong case, writing a read-only property and reading a method
  // all give 438.
  EXPECT_EQ(ErrorOf([&] { table.Get(gauge, "level"); }), 438);                    // names match exactly, as before
  EXPECT_EQ(ErrorOf([&] { table.Let(gauge, "Label", std::string("x")); }), 438);  // read-only
  EXPECT_EQ(ErrorOf([&] { table.Get(gauge, "Fill"); }), 438);                     // a method is not read
  // The hex literal "&H10" converts to 16, and the call succeeds with no error.
  EXPECT_EQ(ErrorOf([&] { table.Let(gauge, "Level", std::string("&H10")); }), 0);
  EXPECT_EQ(gauge.Level(), 16);
  // Three failures are checked: a non-numeric string gives 13, 1e20 (beyond int32) gives 6, and
  // the setter's own check gives 380. A Fill call with one argument instead of two gives 450.
  EXPECT_EQ(ErrorOf([&] { table.Let(gauge, "Level", std::string("ten")); }), 13);
  EXPECT_EQ(ErrorOf([&] { table.Let(gauge, "Level", 1e20); }), 6);
  EXPECT_EQ(ErrorOf([&] { table.Let(gauge, "Level", -1); }), 380);
  EXPECT_EQ(ErrorOf([&] { table.Call(gauge, "Fill", {1}); }), 450);
  // The level is still 16, so none of the failing calls changed it.
  EXPECT_EQ(gauge.Level(), 16);
}

TEST(MemberTable, IdentityAndIDispatchTellConversionFailuresFromTheMembersOwnErrors) {
  Gauge gauge;
  const auto& table = gauge.Members();
  // Invoke by id keeps two kinds of failure apart. A failed conversion gives DISP_E_TYPEMISMATCH,
  // while an error the member raises itself is wrapped with HRESULT_FROM_RUNTIME_ERROR.
  EXPECT_EQ(table.Invoke(gauge, 1, DispatchKind::PropertyPut, {std::string("ten")}, nullptr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(table.Invoke(gauge, 1, DispatchKind::PropertyPut, {-1}, nullptr), HRESULT_FROM_RUNTIME_ERROR(380));
  EXPECT_EQ(table.Invoke(gauge, 2, DispatchKind::PropertyPut, {1}, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(table.Invoke(gauge, 3, DispatchKind::Method, {1, 2, 3}, nullptr), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(table.Invoke(gauge, 3, DispatchKind::Method, {std::string("x"), std::string("y")}, nullptr),
            DISP_E_TYPEMISMATCH);
  // The label is still empty because the failed Fill stopped at argument conversion, before Fill
  // ran.
  EXPECT_EQ(gauge.Label(), "");  // no argument converted, nothing done

  auto object = platform::com::ComPtr<IDispatch>::Attach(new GaugeObject(gauge));
  using platform::com::ComVariant;
  platform::com::Invoke(object.get(), 1, DISPATCH_PROPERTYPUT, {ComVariant::String("7")});
  EXPECT_EQ(gauge.Level(), 7);
  // The short 3 is added to the level of 7 to give 10, and "x" becomes the label.
  EXPECT_EQ(
      platform::com::Invoke(object.get(), 3, DISPATCH_METHOD, {ComVariant::Short(3), ComVariant::String("x")}).AsLong(),
      10);
  // With both PROPERTYGET and METHOD set, id 2 is read as the Label property.
  EXPECT_EQ(platform::com::Invoke(object.get(), 2, DISPATCH_PROPERTYGET | DISPATCH_METHOD).AsString(), "x");
  // The member's runtime error comes back to the client as its number.
  EXPECT_EQ(ErrorOf([&] { platform::com::Invoke(object.get(), 1, DISPATCH_PROPERTYPUT, {ComVariant::Long(-1)}); }),
            380);
}

}  // namespace
}  // namespace tessaly::testing
