/*
 * Tests TrimNullChars, TrimNullToVariant and StripNulls, which cut text at its first NUL but
 * differ when there is none: TrimNullChars gives empty text, TrimNullToVariant gives no value, and
 * StripNulls keeps the text and also rewrites the caller's string.
 */
#include "support/path_helpers.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(NulHelpers, CutAtTheFirstNulWithTheirOwnEdges) {
  struct Case {
    std::string in;
    std::string trimmed;                 // TrimNullChars
    std::optional<std::string> variant;  // TrimNullToVariant
    std::string stripped;                // StripNulls
  } cases[] = {
      {"abc", "", std::nullopt, "abc"},
      {"abc\0def"s, "abc", "abc", "abc"},
      {"\0abc"s, "", "", ""},
      {"", "", std::nullopt, ""},
  };
  // A leading NUL gives empty results from all three.
  for (const auto& c : cases) {
    EXPECT_EQ(TrimNullChars(c.in), c.trimmed);
    EXPECT_EQ(TrimNullToVariant(c.in), c.variant);
    std::string variable = c.in;
    EXPECT_EQ(StripNulls(variable), c.stripped);
    EXPECT_EQ(variable, c.stripped) << "StripNulls writes back to the caller";
  }
}

// The NUL sits at index 40000, past 32767, the largest signed 16-bit index, and is still found, so
// the result keeps all 40000 characters.
TEST(NulHelpers, VariantFindsNulsBeyond32767) {
  std::string big(40000, 'x');
  big += '\0';
  EXPECT_EQ(TrimNullToVariant(big)->size(), 40000u);
}
