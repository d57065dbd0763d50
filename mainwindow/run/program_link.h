#pragma once
// The program's one place of wiring: connects, before the main window first
// loads, every part the main window works with.
void ConnectProgram();
