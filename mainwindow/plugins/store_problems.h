#pragma once
// What the user is told when a store operation does not reach the store:
// a box naming what was not done and why (headless, a transcript line).
#include <string>

#include "mainwindow/plugins/plugin_store.h"

// Why `cycle` did not read or write the store; "" when nothing failed.
std::string StoreProblem(const PluginStore::Cycle& cycle);
// Shows "<what>: <why>." when the cycle failed; the problem, or "".
std::string TellStoreProblem(const PluginStore::Cycle& cycle, const std::string& what);
