#pragma once
// Binds the main window's cleaning runs to the cleaning engine, which stands
// below the main window and works for it through its run host.
#include <memory>

#include "mainwindow/Form1.h"

// The engine's built-in plug-in runner.
std::shared_ptr<BuiltInPluginRunner> MakeBuiltInPluginRunner();
// Gives main windows loaded from now on the catalogue's names for their list.
void ConnectBuiltInPluginNames();
// The main window as the engine's host (ConnectMainWindowHost), the engine
// with its plug-in runner and the catalogue's names, for main windows made
// from now on.
void ConnectCleaningEngine();
