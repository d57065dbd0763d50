/*
 * Turns the mouse messages in a small table into Raise calls on the matching down, up or move
 * event, with coordinates scaled from pixels to twips. A caption-drag request is journaled and
 * then handed to the one installed observer. Every other message except WM_NULL is journaled with
 * its window, number and parameters, and every path answers 0.
 */
#include "platform/forms/window_messages.h"

#include <cstdio>
#include <string>

#include "platform/base/journal.h"

namespace platform::forms {
namespace {

struct MouseRow {
  UINT message;
  int button;
  enum Which { Down, Up, Move } which;
};

// A double-click counts as another press of its button, so it raises the down event.
constexpr MouseRow kMouseRows[] = {
    {WM_MOUSEMOVE, 0, MouseRow::Move},     {WM_LBUTTONDOWN, 1, MouseRow::Down}, {WM_LBUTTONUP, 1, MouseRow::Up},
    {WM_LBUTTONDBLCLK, 1, MouseRow::Down}, {WM_RBUTTONDOWN, 2, MouseRow::Down}, {WM_RBUTTONUP, 2, MouseRow::Up},
    {WM_RBUTTONDBLCLK, 2, MouseRow::Down},
};

// MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8.
int ButtonsHeld(WPARAM keys) { return (keys & 1 ? 1 : 0) | (keys & 2 ? 2 : 0); }
int ShiftState(WPARAM keys) { return (keys & 4 ? 1 : 0) | (keys & 8 ? 2 : 0); }

// Allocated on first use and never deleted, so the slot stays usable for the whole run.
std::function<void(HWND)>& CaptionDragObserver() {
  static auto* observer = new std::function<void(HWND)>;
  return *observer;
}

}  // namespace

std::string HexText(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", value);
  return buffer;
}

void SetCaptionDragObserver(std::function<void(HWND)> observer) { CaptionDragObserver() = std::move(observer); }

LRESULT HandleSharedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const MouseEvents& events) {
  for (const auto& row : kMouseRows) {
    if (row.message != message) continue;
    // Each coordinate is the signed 16-bit half of lParam, so positions left of or above the
    // window stay negative: a low word of 0xFFFF gives -1 pixel, which is -15 twips.
    float x = static_cast<float>(static_cast<std::int16_t>(lParam & 0xFFFF)) * kTwipsPerPixel;
    float y = static_cast<float>(static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)) * kTwipsPerPixel;
    // A move has no button of its own, so it reports the held-button mask taken from wParam.
    int button = row.which == MouseRow::Move ? ButtonsHeld(wParam) : row.button;
    const MouseEvent& event = row.which == MouseRow::Down ? events.down
                              : row.which == MouseRow::Up ? events.up
                                                          : events.move;
    event.Raise(button, ShiftState(wParam), x, y);
    return 0;
  }
  if (message == WM_NULL) return 0;
  if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
    TheJournal().Record("Drag", {HexText(window)});
    // The observer is copied before the call, so it may replace or clear itself while running.
    if (std::function<void(HWND)> observer = CaptionDragObserver()) observer(window);
    return 0;
  }
  TheJournal().Record("WindowMessage",
                      {HexText(window), HexText(message), std::to_string(wParam), std::to_string(lParam)});
  return 0;
}

}  // namespace platform::forms
