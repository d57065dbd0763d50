#pragma once
// Whether the program draws real windows: not with TESSALY_HEADLESS=1, and
// not without a display (no DISPLAY or WAYLAND_DISPLAY), unless Qt is told
// to draw offscreen (screenshots). A display that is named but cannot be
// opened is told apart, so the program can say so and run headless
// instead of letting Qt abort.
#include <optional>
#include <string>

namespace tessaly::gui {

bool RendererWanted();

// The X display Qt would connect to (DISPLAY, when Qt is left to choose
// its platform or told to use xcb) when it cannot be opened; nullopt when
// it can, or when Qt would use no X display at all.
std::optional<std::string> UnreachableDisplay();

}  // namespace tessaly::gui
