/*
 * Passes a typed unit through a KeyPress handler as a signed 16-bit code, then back.
 */
#include "formevents.h"

std::optional<char16_t> RunKeyPress(const KeyPressHandler& handler, char16_t typed)
{
    auto keyAscii = static_cast<std::int16_t>(typed);
    handler(keyAscii);
    if (keyAscii == 0)
        return std::nullopt;
    return static_cast<char16_t>(keyAscii);
}
