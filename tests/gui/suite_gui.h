#pragma once
// The Velotune suite opened from the main window in the real renderer: the
// program's suite link shows the suite's own window, drawn with the skin the
// main window draws. Tests of the suite's pages derive from this fixture.
#include <memory>

#include "main_window_gui.h"
#include "mainwindow/suite_link.h"
#include "tuning/VLTfrmAdvancedMode.h"
#include "tuning/VLTfrmMain.h"
#include "tuning/suite_page.h"

namespace tessaly::testing {

class SuiteGuiTest : public MainWindowGuiTest {
 protected:
  SuiteGuiTest() {
    InstallSuiteWindows(std::make_shared<Suite>());
    tuning::SetSkinNameSource([] { return DrawnSkin; });
  }
  ~SuiteGuiTest() override {
    if (IsLoaded<VLTfrmMainForm>()) Unload(VLTfrmMain());
    tuning::SetSkinNameSource(nullptr);
    InstallSuiteWindows(nullptr);
  }

 private:
  class Suite : public SuiteWindows {
   public:
    void ShowSuite() override { VLTfrmMain().Show(); }
    Form* AdvancedModePage() override { return &VLTfrmAdvancedMode(); }
  };
};

}  // namespace tessaly::testing
