#pragma once
// What the program asks of the system outside its own windows that the
// emulated machine does not perform: starting a program, opening a document
// or a web page, running a scheduled task, shutting Windows down. Each is
// written, with the machine's local time, as one line of "state/actions.log"
// in the machine folder, and told to the observer (a headless run's
// transcript prints it).
#include <functional>
#include <string>

namespace platform {

void RecordAction(const std::string& what);
void SetActionObserver(std::function<void(const std::string&)> observer);

}  // namespace platform
