#include "platform.h"

#include "formwindow.h"

#include <emscripten/emscripten.h>

int Start(const ApplicationInfo& info)
{
    // The browser runs the event loop. The window lives as long as the page,
    // and so must the runtime: a message box waits for the user by unwinding
    // the module's stack (Asyncify), which an ended runtime never rewinds.
    // The entry leaves without ending it, whatever the toolchain's default;
    // closing the page ends the program.
    static FormWindow window(info);
    emscripten_exit_with_live_runtime();
}
