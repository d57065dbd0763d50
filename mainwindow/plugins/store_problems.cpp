/*
 * Turns a store cycle's outcome into words for the user. StoreProblem gives fixed text for the
 * unreadable and refused states, and otherwise passes on the cycle's own failure text.
 * TellStoreProblem puts that text after the caller's phrase in an exclamation box.
 */
#include "mainwindow/plugins/store_problems.h"

#include "platform/forms/forms.h"

std::string StoreProblem(const PluginStore::Cycle& cycle) {
  switch (cycle.state()) {
    case PluginStore::State::Unreadable: return "the plug-in store cannot be read";
    case PluginStore::State::Refused: return "the plug-in store is in use by another operation or program";
    case PluginStore::State::Ready:
    case PluginStore::State::Failed: break;
  }
  return cycle.failure();
}

std::string TellStoreProblem(const PluginStore::Cycle& cycle, const std::string& what) {
  // An empty problem shows no box, and the problem is returned either way.
  std::string problem = StoreProblem(cycle);
  if (!problem.empty())
    platform::forms::MsgBox(what + ": " + problem + ".", platform::forms::vbOKOnly | platform::forms::vbExclamation);
  return problem;
}
