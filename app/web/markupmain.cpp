// Writes one part of the page's window to standard output, for page.cmake,
// which drops the newline at its end: windowmarkup language|head|body.

#include "applicationinfo.h"
#include "windowmarkup.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    const std::string_view part = argc == 2 ? argv[1] : "";
    std::string text;
    if (part == "language")
        text = PageLanguage(kApplicationInfo.LocaleName);
    else if (part == "head")
        text = WindowHead();
    else if (part == "body")
        text = WindowMarkup();
    else {
        std::fputs("usage: windowmarkup language|head|body\n", stderr);
        return 2;
    }
    // A line: node writes standard output a line at a time.
    std::puts(text.c_str());
    return 0;
}
