#pragma once
// Binds the main window's tool pages to the system tools, which stand below
// the main window; the program makes the binding before the main window
// first loads.
void ConnectSystemTools();
