#pragma once
// A host call that can take long (a flush that waits for the disk) while
// the program should go on answering its windows. When an observer is
// installed (the renderer), the call runs on a helper thread and the
// waiting thread calls the observer every millisecond until it returns;
// the observer must leave the program's own state alone (the renderer
// only draws and answers the accessibility bus, and dispatches nothing). Without one the call runs where it is.
#include <functional>

namespace platform {

// `work` touches nothing but what it was given (a host descriptor): it may
// run on another thread.
bool WaitForHost(const std::function<bool()>& work);

// One observer; empty = none. It belongs to whoever installed it.
void SetHostWaitObserver(std::function<void()> observer);

}  // namespace platform
