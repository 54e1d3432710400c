#pragma once

#include <windows.h>

struct ApplicationInfo;

// What the start operation sets up on the user-interface thread before the
// window is built: the language of the system's own texts and the common
// controls. The window tests call it too, to run the window as the program does.
void PreparePlatform(const ApplicationInfo& info);

// Hands one message of the thread's queue on: first to the dialog manager,
// which moves the focus on Tab and Shift+Tab as in a dialog box, else to its window.
void DeliverMessage(HWND window, MSG& message);
