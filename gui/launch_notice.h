#pragma once
// A launch the machine does not perform (a help file, a web page, a Control
// Panel applet, a program), told in the real window: a small window in the
// corner of the screen, where the tray is, naming what Windows would have
// opened. A click on it or a few seconds close it; a newer launch takes its
// place. Headless runs have the journal and the actions log alone.
#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/shell/launch.h"

namespace tessaly::gui {

// What the notice says.
std::string LaunchNoticeText(const platform::shell::UnperformedLaunch& launch);

// How long a notice stays unless clicked.
inline constexpr int kLaunchNoticeMs = 6000;

class LaunchNotices {
 public:
  // Becomes the shell's launch observer for its life.
  LaunchNotices();
  ~LaunchNotices();
  LaunchNotices(const LaunchNotices&) = delete;
  LaunchNotices& operator=(const LaunchNotices&) = delete;

  // The notice on the screen, if any.
  QWidget* Shown() const { return shown_.data(); }

 private:
  void Show(const platform::shell::UnperformedLaunch& launch);

  QPointer<QWidget> shown_;
};

}  // namespace tessaly::gui
