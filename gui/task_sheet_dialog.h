#pragma once
// A task's property sheet as Windows shows it: the Task tab (program,
// parameters, start-in folder, comment, enabled) and the Schedule tab (the
// triggers as Windows words them; New and Delete; the kind, start date and
// time, repetition and end date of the chosen one). OK answers "OK" with
// the sheet filled in; Cancel and the close button answer "Cancel".
#include "platform/forms/answers.h"

class QWidget;

namespace tessaly::gui {

platform::forms::AskAnswer AskTaskSheet(const platform::forms::AskRequest& request, QWidget* owner);

}  // namespace tessaly::gui
