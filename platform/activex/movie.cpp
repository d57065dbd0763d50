/*
 * Models a movie control whose content comes from a description file. LoadMovie reads its Movie,
 * Frame and Button sections into a name, a frame list and buttons, then merges name=value pairs
 * from an optional variables file. Calls from the program (Zoom, SetVariable, unknown dispatch
 * calls) are recorded in the journal and otherwise only stored. ClickButton finds a button by
 * caption, and FireCommand queues its FSCommand event, which runs later on the event loop and only
 * if the control can still be found by its serial.
 */
#include "platform/activex/movie.h"

#include <cstdlib>

#include "platform/activex/description_file.h"
#include "platform/base/cp1252.h"
#include "platform/base/journal.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/file_content.h"
#include "platform/forms/event_loop.h"

namespace platform::activex {
namespace {

// "l,t,r,b" -> the four numbers (missing ones stay 0).
void ParseRect(const std::string& text, MovieButton& button) {
  int* fields[] = {&button.left, &button.top, &button.right, &button.bottom};
  std::size_t start = 0;
  // Example: "10,20,30" sets left 10, top 20 and right 30; after the last number start passes the
  // end and the loop stops. A field that atoi cannot read gives 0.
  for (int* field : fields) {
    if (start > text.size()) break;
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    *field = std::atoi(text.substr(start, comma - start).c_str());
    start = comma + 1;
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseMovieVariables(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t start = 0;
  while (start < text.size()) {
    // Pairs are split on '&' and on line ends, so a variables file may hold one pair per line or
    // several joined by '&'.
    std::size_t amp = text.find_first_of("&\r\n", start);
    if (amp == std::string_view::npos) amp = text.size();
    std::string_view item = text.substr(start, amp - start);
    start = amp + 1;
    auto equals = item.find('=');
    // Items without '=' or with an empty name are dropped. Only the first '=' splits, so "a=b=c"
    // gives "a" and "b=c". Values are kept as they stand, and repeated names stay in order.
    if (equals == std::string_view::npos || equals == 0) continue;
    pairs.emplace_back(std::string(item.substr(0, equals)), std::string(item.substr(equals + 1)));
  }
  return pairs;
}

void Movie::LoadMovie(int layer, const std::string& path) {
  // The old description is cleared first, so a failed load leaves no frames or buttons. variables_
  // is not cleared, so variables from earlier loads or SetVariable survive.
  moviePath_.clear();
  movieName_.clear();
  frames_.clear();
  buttons_.clear();
  auto sections = ReadDescription(path);
  TheJournal().Record("Movie.LoadMovie", {std::to_string(layer), path, sections ? "loaded" : "missing"});
  if (!sections) return;
  moviePath_ = path;
  std::string variablesFile;
  for (const auto& section : *sections) {
    // A second Movie section overwrites the name and variables file taken from the first.
    if (EqualsNoCase(section.name, "Movie")) {
      movieName_ = section.ValueOr("Name", "");
      variablesFile = section.ValueOr("Variables", "");
    } else if (EqualsNoCase(section.name, "Frame")) {
      frames_.push_back(section.ValueOr("Name", ""));
    } else if (EqualsNoCase(section.name, "Button")) {
      MovieButton button;
      // A button without Frame takes the first Frame section read before it, and an empty frame
      // when none came before.
      button.frame = section.ValueOr("Frame", frames_.empty() ? "" : frames_.front());
      button.caption = section.ValueOr("Caption", "");
      button.command = section.ValueOr("Command", "");
      button.args = section.ValueOr("Args", "");
      button.variable = section.ValueOr("Variable", "");
      ParseRect(section.ValueOr("Rect", ""), button);
      buttons_.push_back(std::move(button));
    }
  }
  // A name that is not drive-qualified is joined to windows_path::Parent of the description's
  // path, so a bare "v.txt" is looked for beside the description file.
  if (!variablesFile.empty())
    ReadVariablesFile(windows_path::IsDriveQualified(variablesFile)
                          ? variablesFile
                          : windows_path::Parent(path) + "\\" + variablesFile);
}

void Movie::ReadVariablesFile(const std::string& path) {
  std::string bytes;
  // A missing or unreadable variables file is skipped without error, and the loaded description
  // stays.
  if (files::ReadFileContent(path, bytes) != ERROR_SUCCESS) return;
  // Map assignment means a name repeated in the file keeps its last value, and file values
  // overwrite same-named variables already set.
  for (auto& [name, value] : ParseMovieVariables(bytes)) variables_[name] = value;
}

void Movie::Zoom(int percent) {
  zoom_ = percent;
  TheJournal().Record("Movie.Zoom", {std::to_string(percent)});
}

void Movie::SetVariable(const std::string& name, const std::string& value) {
  variables_[name] = value;
  TheJournal().Record("Movie.SetVariable", {name, value});
}

std::string Movie::GetVariable(const std::string& name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? std::string() : it->second;
}

HRESULT Movie::InvokeUnknown(DISPID dispid, DispatchKind kind, const DispatchArgs& args, forms::Property* result) {
  // Every call is accepted. The dispid and each argument converted with CStr are recorded, an
  // argument CStr refuses is recorded as "?", any result is set empty, and S_OK is returned.
  std::vector<std::string> recorded{std::to_string(dispid)};
  for (const auto& arg : args) {
    try {
      recorded.push_back(vb::CStr(arg));
    } catch (const RuntimeError&) {
      recorded.push_back("?");
    }
  }
  TheJournal().Record("Movie.Invoke", recorded);
  if (result) *result = std::monostate{};
  return S_OK;
}

void Movie::FireCommand(const std::string& command, const std::string& args) {
  TheJournal().Record("Movie.FSCommand", {command, args});
  // The queued event captures the serial rather than this, so a control gone before the event runs
  // is looked up, not used. The event is raised only when LiveControl gives back a Movie.
  std::uint64_t serial = this->serial();
  forms::QueueEvent([serial, command, args] {
    if (auto* movie = dynamic_cast<Movie*>(forms::LiveControl(serial))) movie->FSCommand.Raise(command, args);
  });
}

bool Movie::ClickButton(const std::string& caption) {
  // The first button whose caption matches, ignoring case, wins. When none matches the result is
  // false and nothing is recorded.
  for (const auto& button : buttons_) {
    if (!EqualsNoCase(button.caption, caption)) continue;
    FireCommand(button.command, button.args);
    return true;
  }
  return false;
}

}  // namespace platform::activex
