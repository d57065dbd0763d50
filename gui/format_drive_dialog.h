#pragma once
// The format dialog as Windows shows it: the drive's capacity, file system
// and volume label, the Quick Format box, Start and Close. Start (after
// Windows' warning is confirmed) answers "Format", Close "Cancel".
#include "platform/forms/answers.h"

class QWidget;

namespace tessaly::gui {

platform::forms::AskAnswer AskToFormat(const platform::forms::AskRequest& request, QWidget* owner);

}  // namespace tessaly::gui
