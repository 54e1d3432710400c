#include "platform.h"

#include "formwindow.h"

int Start(const ApplicationInfo& info)
{
    // The browser runs the event loop. The window lives as long as the page:
    // the module stays alive after the entry returns, and closing the page
    // ends the program.
    static FormWindow window(info);
    return 0;
}
