#pragma once
// Steps through the modal windows that open while an action runs: each new
// one of kind `Window` gets the next step; one more than the steps fails the
// test and is closed, and so do fewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <vector>

namespace tessaly::testing {

template <typename Window>
void StepThroughModals(std::vector<std::function<void(Window&)>> steps, const std::function<void()>& act,
                       const std::function<void(Window&)>& seen = {}) {
  std::size_t next = 0;
  QWidget* last = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible() || window == last) return;
    last = window;
    if (seen) seen(*window);
    if (next < steps.size()) return steps[next++](*window);
    ADD_FAILURE() << "an unexpected modal window: " << window->windowTitle().toStdString();
    window->reject();
  });
  poll.start(10);
  act();
  EXPECT_EQ(next, steps.size()) << "fewer modal windows than expected";
}

}  // namespace tessaly::testing
