/*
 * Connects the cleaning engine first, then the system tools.
 */
#include "mainwindow/run/program_link.h"

#include "mainwindow/run/engine_link.h"
#include "mainwindow/run/tools_link.h"

void ConnectProgram() {
  ConnectCleaningEngine();
  ConnectSystemTools();
}
