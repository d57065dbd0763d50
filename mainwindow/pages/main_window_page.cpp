/*
 * Hands the window to FormPart and keeps it for window().
 */
#include "mainwindow/pages/main_window_page.h"

#include "mainwindow/Form1.h"

MainWindowPage::MainWindowPage(Form1Form& window) : FormPart(window), window_(window) {}
