#pragma once

// The program's texts are UTF-16 (std::u16string); Windows' wide strings are
// UTF-16 too, in wchar_t. These convert between the two without a change.

#include <string>
#include <string_view>

inline std::wstring ToWide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

inline std::u16string FromWide(std::wstring_view text)
{
    return {text.begin(), text.end()};
}
