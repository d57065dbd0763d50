// Handlers of the option boxes that keep the pages consistent; the options
// store raises them while it restores the boxes.
#include "mainwindow/Form1.h"

using namespace platform::forms;

// The movie offers its start button only while clean-all is clear.
void Form1Form::chkCleanAll_Click() {
  FL.SetVariable("_root.StartCleaningButton", std::to_string(1 - chkCleanAll.Value()));
}
