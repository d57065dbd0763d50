// The navigation movie's About command: the About page with the program's
// title and version.
#include "mainwindow/Form1.h"

#include <string>

using namespace platform::forms;

void Form1Form::CmdAbout_Click() {
  aboutPage.lblVersion.Caption("Version " + std::to_string(App.Major()) + "." + std::to_string(App.Minor()) + ".0." +
                               std::to_string(App.Revision()));
  aboutPage.lblTitle.Caption(App.Title());
  ShowThatFrame(aboutPage.Frame_About);
}
