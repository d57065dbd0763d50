#pragma once
// The files a multi-select file dialog returned: "folder NUL name1 NUL
// name2 ..." gives folder + "\" + each name, in the dialog's order (a root
// folder "C:\" gives "C:\\name", as the program always did); a single
// choice is its full path; an empty name is nothing chosen.
#include <string>
#include <vector>

#include "platform/activex/common_dialog.h"

std::vector<std::string> ChosenFiles(const std::string& fileName);

// Shows `dialog` as the Open dialog for a multiple choice (explorer style),
// with room for as many names as it can return, and gives the files chosen:
// none on Cancel; none, and a box that says so, for a choice too long even
// for that room (which Windows refuses rather than cut short).
std::vector<std::string> ChooseFilesToOpen(platform::activex::CommonDialog& dialog);
