#pragma once
// The Velotune suite as the main window reaches it: its window, opened by
// the suite button, and its advanced page, whose captions the caption
// export writes. The suite stands beside the main window, so the program
// connects it at start-up (app/), tests connect their own; using it with
// none connected stops the program.
#include <memory>

#include "platform/forms/form.h"

class SuiteWindows {
 public:
  virtual ~SuiteWindows() = default;
  // Shows the suite window modeless and without owner (one instance, kept).
  virtual void ShowSuite() = 0;
  // The advanced page, loaded on first use.
  virtual platform::forms::Form* AdvancedModePage() = 0;
};

void InstallSuiteWindows(std::shared_ptr<SuiteWindows> suite);
SuiteWindows& InstalledSuiteWindows();
