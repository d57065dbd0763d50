/*
 * Checks the guard that holds a variable at a value for one scope and puts the saved value back
 * when the scope ends, whether it ends normally, inside an outer guard, or by a thrown runtime
 * error. A guard may also take an action, which runs once the value is restored.
 */
#include "platform/base/save_and_restore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/runtime_error.h"

namespace platform {
namespace {

TEST(SaveAndRestore, RaisesTheValueForTheScopeAndPutsTheSavedOneBack) {
  bool flag = false;
  {
    SaveAndRestore raised(flag, true);
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);

  std::string text = "before";
  {
    // Given no new value, the guard only saves, so whatever the block writes is undone.
    SaveAndRestore kept(text);
    text = "changed inside";
  }
  EXPECT_EQ(text, "before");
}

// A nested raise gives back the outer raise, not a fixed "down".
TEST(SaveAndRestore, NestedGuardsRestoreInTurn) {
  int level = 0;
  {
    SaveAndRestore outer(level, 1);
    {
      SaveAndRestore inner(level, 2);
      EXPECT_EQ(level, 2);
    }
    EXPECT_EQ(level, 1);
  }
  EXPECT_EQ(level, 0);
}

TEST(SaveAndRestore, ARuntimeErrorPassingThroughLeavesNoFlagUp) {
  bool flag = false;
  std::vector<bool> seenAfterRestore;
  bool caught = false;
  try {
    SaveAndRestore raised(flag, true, [&] { seenAfterRestore.push_back(flag); });
    RaiseRuntimeError(kInvalidProcedureCall);
  } catch (const RuntimeError& error) {
    caught = true;
    EXPECT_EQ(error.number(), 5);
  }
  EXPECT_TRUE(caught);
  EXPECT_FALSE(flag);
  // The action ran once, after the value was back.
  EXPECT_EQ(seenAfterRestore, std::vector<bool>{false});
}

}  // namespace
}  // namespace platform
