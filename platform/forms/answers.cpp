/*
 * Answers dialog requests from three sources in priority order: an interactive backend, then the
 * queue of scripted answers, then each request's default. Every answer is kept in records_,
 * written to the journal under the kind's name, and passed to the observer when one is set. A
 * scripted choice is matched against the offered choices ignoring case. A mismatch throws
 * AnswerScriptError, unless the entry is unattended; then the default answer is used and the unfit
 * choice is recorded.
 */
#include "platform/forms/answers.h"

#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/journal.h"

namespace platform::forms {
namespace {

const char* KindName(AskKind kind) {
  switch (kind) {
    case AskKind::MessageBox: return "MsgBox";
    case AskKind::InputBox: return "InputBox";
    case AskKind::FolderPicker: return "FolderPicker";
    case AskKind::FileDialog: return "FileDialog";
    case AskKind::FormatDialog: return "FormatDialog";
    case AskKind::PropertySheet: return "PropertySheet";
    case AskKind::PopupMenu: return "PopupMenu";
  }
  return "Ask";
}

// The default index is clamped to the last choice, so 5 with three choices picks the third. A
// request without choices, or one that allows none, gets an empty choice; the text is always the
// default text.
AskAnswer DefaultAnswer(const AskRequest& request) {
  AskAnswer answer;
  if (!request.choices.empty() && !request.allowNone)
    answer.choice = request.choices[std::min(request.defaultChoice, request.choices.size() - 1)];
  answer.text = request.defaultText;
  return answer;
}

// Strips spaces and tabs from both ends; an all-blank text gives "".
std::string Trimmed(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void AnswerProvider::FromScript(AskRecord& record) {
  const AskRequest& request = record.request;
  // Consumes the next scripted answer; the caller must ensure the queue is not empty.
  ScriptedAnswer next = std::move(script_.front());
  script_.pop_front();
  if (next.expectPrompt && *next.expectPrompt != request.prompt)
    throw AnswerScriptError("scripted answer \"" + next.choice + "\" expected the prompt \"" + *next.expectPrompt +
                            "\" but the box asks \"" + request.prompt + "\"");
  // Scripted text falls back to the request's default text; the choice stays as written until it
  // is matched.
  record.answer = {next.choice, next.text.value_or(request.defaultText)};
  record.scripted = true;
  // With no offered choices, or with allowNone and an empty scripted choice, the scripted choice
  // stands unchecked.
  if (request.choices.empty() || (request.allowNone && next.choice.empty())) return;
  auto match = std::find_if(request.choices.begin(), request.choices.end(),
                            [&](const std::string& choice) { return EqualsNoCase(choice, next.choice); });
  if (match != request.choices.end()) {
    // The offered spelling replaces the scripted one, so "yes" becomes "Yes".
    record.answer.choice = *match;
    return;
  }
  if (next.unattended) {
    record.answer = DefaultAnswer(request);
    record.scripted = false;
    record.unfitScript = next.choice;
    return;
  }
  std::string offered;
  for (const auto& choice : request.choices) offered += (offered.empty() ? "" : ", ") + choice;
  throw AnswerScriptError("scripted answer \"" + next.choice + "\" is not among the choices (" + offered + ") of \"" +
                          request.prompt + "\"");
}

AskAnswer AnswerProvider::Ask(const AskRequest& request) {
  AskRecord record{request, {}, false, {}};
  if (interactive_) {
    record.answer = interactive_(request);
  } else if (!script_.empty()) {
    FromScript(record);
  } else {
    record.answer = DefaultAnswer(request);
  }
  records_.push_back(record);
  // Journals the prompt, style, title, choice and text, in that order.
  TheJournal().Record(KindName(request.kind), {request.prompt, std::to_string(request.style), request.title,
                                               record.answer.choice, record.answer.text});
  if (observer_) observer_(record);
  return record.answer;
}

void AnswerProvider::Script(std::string choice, std::optional<std::string> text) {
  script_.push_back({std::move(choice), std::move(text), std::nullopt});
}

void AnswerProvider::Script(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }

void AnswerProvider::ScriptList(const std::string& commaSeparated) {
  std::size_t start = 0;
  // Splits on commas, trims each piece and drops empty ones, so " Yes, ,No" queues Yes and No.
  // Each entry is unattended, so a choice that fits no box falls back to the default instead of
  // throwing.
  while (start <= commaSeparated.size()) {
    std::size_t comma = commaSeparated.find(',', start);
    if (comma == std::string::npos) comma = commaSeparated.size();
    std::string choice = Trimmed(commaSeparated.substr(start, comma - start));
    if (!choice.empty()) Script({choice, std::nullopt, std::nullopt, true});
    start = comma + 1;
  }
}

void AnswerProvider::SetInteractive(std::function<AskAnswer(const AskRequest&)> backend) {
  interactive_ = std::move(backend);
}

// Clears the scripts, the records and both callbacks, so the next Ask falls back to defaults.
void AnswerProvider::Reset() {
  script_.clear();
  records_.clear();
  interactive_ = nullptr;
  observer_ = nullptr;
}

AnswerProvider& Answers() {
  // Allocated once and never freed, so calls made during static destruction still reach a live
  // provider.
  static AnswerProvider* provider = new AnswerProvider;
  return *provider;
}

}  // namespace platform::forms
