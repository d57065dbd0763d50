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

// The display named (DISPLAY, else WAYLAND_DISPLAY) when Qt, left to choose
// its platform or told to use xcb or wayland, could open none of them: the
// X display does not answer, and no Wayland display has both its socket and
// Qt's Wayland plug-in. nullopt when one can be opened, or when Qt is told
// to use another platform.
std::optional<std::string> UnreachableDisplay();

}  // namespace tessaly::gui
