/*
 * Turns MsgBox, InputBox and MessageBoxA into AskRequests for the answer provider and maps the
 * chosen button name back to a button number. The style's low three bits pick the button set, and
 * bits 8–9 pick the default button.
 */
#include "platform/forms/message_box.h"

#include <array>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/forms/answers.h"
#include "platform/forms/app_object.h"

namespace platform::forms {
namespace {

// The button captions of one MsgBox style, in display order.
struct ButtonSet {
  std::vector<const char*> names;
};

// Indexed by style & 7, with entries 0 to 5 matching vbOKOnly to vbRetryCancel.
const std::array<ButtonSet, 6> kButtonSets = {{
    {{"OK"}},
    {{"OK", "Cancel"}},
    {{"Abort", "Retry", "Ignore"}},
    {{"Yes", "No", "Cancel"}},
    {{"Yes", "No"}},
    {{"Retry", "Cancel"}},
}};

struct ButtonCode {
  const char* name;
  int code;
};

// Maps a chosen caption to the button number MsgBox returns.
constexpr ButtonCode kButtonCodes[] = {
    {"OK", vbOK},         {"Cancel", vbCancel}, {"Abort", vbAbort}, {"Retry", vbRetry},
    {"Ignore", vbIgnore}, {"Yes", vbYes},       {"No", vbNo},
};

std::string TitleOrAppTitle(const std::string& title) { return title.empty() ? App.Title() : title; }

}  // namespace

int MsgBox(const std::string& prompt, long style, const std::string& title) {
  std::size_t set = static_cast<std::size_t>(style & 7);
  // Styles 6 and 7 have no set and fall back to OK only.
  if (set >= kButtonSets.size()) set = 0;
  AskRequest request;
  request.kind = AskKind::MessageBox;
  request.prompt = prompt;
  request.title = TitleOrAppTitle(title);
  request.style = style;
  for (const char* name : kButtonSets[set].names) request.choices.emplace_back(name);
  // For example, vbYesNo + vbQuestion + vbDefaultButton2 = 292. Then 292 & 7 = 4 gives Yes/No, and
  // (292 >> 8) & 3 = 1 makes "No" the default. A default past the last button falls back to the
  // first one.
  std::size_t defaultButton = static_cast<std::size_t>((style >> 8) & 3);
  request.defaultChoice = defaultButton < request.choices.size() ? defaultButton : 0;
  AskAnswer answer = Answers().Ask(request);
  // The match ignores case. An answer naming no known button yields vbOK.
  for (const auto& button : kButtonCodes)
    if (EqualsNoCase(button.name, answer.choice)) return button.code;
  return vbOK;
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  AskRequest request;
  request.kind = AskKind::InputBox;
  request.prompt = prompt;
  request.title = TitleOrAppTitle(title);
  request.choices = {"OK", "Cancel"};
  request.defaultText = defaultText;
  AskAnswer answer = Answers().Ask(request);
  // Any answer other than Cancel returns the typed text.
  return EqualsNoCase(answer.choice, "Cancel") ? std::string() : answer.text;
}

}  // namespace platform::forms

// A null text or caption becomes "", and MsgBox then shows App.Title as the caption. The owner
// handle is not used.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return platform::forms::MsgBox(text ? text : "", static_cast<long>(type), caption ? caption : "");
}
