/*
 * Tests runtime functions that need no form: string slicing and searching, case mapping,
 * splitting, date serials and their printed form, and the seeded random sequence. Argument checks
 * are verified through ErrorOf, which yields the raised error number; only the Now test uses
 * FormsTest, for the machine clock.
 */
#include <array>

#include "forms_fixture.h"
#include "fixtures/error_capture.h"

namespace tessaly::testing {
namespace {

TEST(RuntimeStrings, Results) {
  // Positions are 1-based, counts past the end are clamped, and a Mid start beyond the length
  // gives "".
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Mid("abcdef", 3), "cdef");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abc", 9, 2), "");
  EXPECT_EQ(InStr("abcabc", "c"), 3);
  EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
  // An empty search string returns the start position, except that both strings empty gives 0.
  EXPECT_EQ(InStr(3, "abc", ""), 3);
  EXPECT_EQ(InStr("", ""), 0);
  EXPECT_EQ(InStr("abc", "x"), 0);
  // Given a start of 3, InStrRev searches backwards from position 3, so it finds the first
  // backslash at 2.
  EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4);
  EXPECT_EQ(InStrRev("a\\b\\c", "\\", 3), 2);
  // Only spaces are trimmed; the tab stays.
  EXPECT_EQ(Trim(" \tx  "), "\tx");
  // Case mapping reaches past ASCII; the expected bytes are compared exactly as written.
  EXPECT_EQ(UCase("stra\xDF"
                  "e \xE0\xFF\x9A"),
            "STRA\xDF"
            "E \xC0\x9F\x8A");
  EXPECT_EQ(LCase("\xC0\x8A X\xD7"), "\xE0\x9A x\xD7");
  EXPECT_EQ(Asc("A"), 65);
  EXPECT_EQ(Chr(233), "\xE9");
  EXPECT_EQ(Replace("a--b--", "--", "-"), "a-b-");
  // Adjacent separators give an empty field, but an empty input gives an empty vector, not one
  // empty field.
  EXPECT_EQ(Split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_TRUE(Split("", ",").empty());
  EXPECT_EQ(Join({"x", "y"}, "\\"), "x\\y");
}

TEST(RuntimeStrings, InvalidArgumentsRaise5) {
  // Each call passes one out-of-range argument: a negative length or count, a start of 0, an empty
  // string to Asc, or a Chr code above 255.
  for (auto action : std::vector<std::function<void()>>{
           [] { Left("a", -1); }, [] { Right("a", -1); }, [] { Mid("a", 0); }, [] { Mid("a", 1, -1); }, [] { Asc(""); },
           [] { Space(-1); }, [] { InStr(0, "a", "a"); }, [] { Chr(256); }}) {
    EXPECT_EQ(ErrorOf(action), 5);
  }
}

TEST(RuntimeDates, SerialsRollOverAndPrintInTheFixedLocale) {
  // Year 0 reads as 2000; month 0 steps back to December 1999 and day 0 to the last day of
  // November, giving 11/30/1999.
  EXPECT_EQ(DateText(DateSerial(0, 0, 0)), "11/30/1999");
  EXPECT_EQ(DateText(DateSerial(2005, 12, 31) + TimeSerial(22, 15, 0)), "12/31/2005 10:15:00 PM");
  // A value with no date part prints as time only.
  EXPECT_EQ(DateText(TimeSerial(0, 5, 9)), "12:05:09 AM");
  // Month 13 rolls over into January of the next year.
  EXPECT_EQ(DateText(DateSerial(2005, 13, 1)), "1/1/2006");
  Date d = DateSerial(2004, 2, 29) + TimeSerial(23, 59, 59.6 > 59 ? 59 : 0);
  EXPECT_EQ(Year(d), 2004);
  EXPECT_EQ(Month(d), 2);
  EXPECT_EQ(Day(d), 29);
  EXPECT_EQ(Second(d), 59);
}

// DateSerial keeps to the Date type's years 100..9999 after rolling over.
TEST(RuntimeDates, DateSerialRefusesYearsOutside100To9999) {
  EXPECT_EQ(DateText(DateSerial(9999, 12, 31)), "12/31/9999");
  EXPECT_EQ(DateText(DateSerial(100, 1, 1)), "1/1/100");
  // Each case leaves years 100 to 9999 either directly or after rolling over: day 32 passes into
  // 10000, day 0 falls back into year 99, and a large negative day offset goes below year 100.
  // DateSerial raises 5 and TryDateSerial returns nothing for each.
  for (auto [year, month, day] : {std::array{10000, 1, 1}, std::array{9999, 12, 32}, std::array{100, 1, 0},
                                  std::array{-1, 1, 1}, std::array{99, 1, 1 - 366 * 1900}}) {
    EXPECT_EQ(ErrorOf([&] { DateSerial(year, month, day); }), 5) << year << "-" << month << "-" << day;
    EXPECT_FALSE(TryDateSerial(year, month, day)) << year << "-" << month << "-" << day;
  }
  // A rollover that stays in range gives TryDateSerial the same value as DateSerial.
  EXPECT_EQ(TryDateSerial(2005, 13, 1), DateSerial(2006, 1, 1));
}

TEST_F(FormsTest, NowFollowsTheMachinesClock) {
  Date before = Now();
  // 3,600,000 ms is one hour, so Now moves by 1/24 of a day.
  machine_.clock().Advance(60 * 60 * 1000);
  EXPECT_NEAR(Now() - before, 1.0 / 24, 1e-6);
}

TEST(RuntimeRandom, SeededSequenceFollowsTheRuntimesGenerator) {
  // Seed 0 has a fixed first value, and reseeding with 1 repeats that seed's first value.
  SetRandomSeed(0);
  EXPECT_FLOAT_EQ(Rnd(), 12820163.0f / 16777216.0f);
  SetRandomSeed(1);
  float first = Rnd();
  SetRandomSeed(1);
  EXPECT_EQ(Rnd(), first);
}

}  // namespace
}  // namespace tessaly::testing
