#pragma once

#include <windows.h>

// The floor of the Win32 start-up figure: a top-level window with Tovarel's
// caption, style and client size, whose whole client area is one STATIC.
struct FloorWindow {
    HWND window = nullptr;
    HWND label = nullptr;
};

// Hidden until ShowFloorWindow; its client area has Tovarel's size at the
// window's resolution.
FloorWindow CreateFloorWindow();

void ShowFloorWindow(const FloorWindow& floor);

// Runs the message loop until the window is closed; returns the exit status.
int RunFloorLoop();
