// The floor: one window of Tovarel's size showing one STATIC, and nothing else.
// It imports only what any window needs (kernel32, user32; gdi32 for the
// system's resolution where Windows has no per-monitor one) and carries
// Tovarel's manifest, as every program in the system's current look does.

#include "floorwindow.h"

int main()
{
    const FloorWindow floor = CreateFloorWindow();
    if (!floor.window)
        return 1;
    ShowFloorWindow(floor);
    return RunFloorLoop();
}
