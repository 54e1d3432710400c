#pragma once

// The start operation of the windowing platform: one per platform, Qt 6 Widgets
// on Linux (app/qt), Win32 on Windows (app/win32) and the page's DOM in the
// browser (app/web).

struct ApplicationInfo;

// Runs the whole program: builds MainForm from its layout, shows it centred on
// the screen with the focus in Text1, and runs the event loop until the window
// is closed. Returns the process's exit status. No command-line argument is read.
int Start(const ApplicationInfo& info);
