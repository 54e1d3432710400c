// A field's KeyPress handler sees each character before the field, and the
// field goes on with the code as the handler left it: the character itself
// when unchanged, nothing for 0, and the character of any other code.

#include "clipboard.h"
#include "keypressfield.h"
#include "windowdriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <optional>
#include <string>

namespace {

constexpr std::int16_t kUnchanged = -1000;

TEST(KeyPressField, FieldTakesTheCodeAsTheHandlerLeftIt)
{
    const struct {
        const char* what;
        wchar_t typed;
        std::int16_t changedTo;
        std::u16string_view fieldAfter;
    } cases[] = {
        {"unchanged", L'5', kUnchanged, u"ab5"},
        {"0: no character", L'5', 0, u"ab"},
        {"another digit", L'5', '7', u"ab7"},
        {"a Chinese character", L'5', 0x4E2D, u"ab中"},
        {"a negative code", L'5', -255, u"ab！"},
        {"Backspace", L'5', 8, u"a"},
        {"Enter made a digit", L'\r', '1', u"ab1"},
        {"the code of Ctrl+V pastes", L'5', 22, u"abbefore"},
    };
    ASSERT_TRUE(PutOnClipboard(nullptr, L"before"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND field = CreateWindowExW(0, WC_EDITW, L"ab", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 30, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(field, nullptr);
        SendMessageW(field, EM_SETSEL, 2, 2);
        int calls = 0;
        std::optional<std::u16string> seenByHandler;
        {
            KeyPressField keys(field, [&](std::int16_t& keyAscii) {
                ++calls;
                seenByHandler = WindowText(field);
                if (c.changedTo != kUnchanged)
                    keyAscii = c.changedTo;
            });
            SendMessageW(field, WM_CHAR, c.typed, 1);
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seenByHandler, u"ab") << "the handler runs before the field takes the character";
        EXPECT_EQ(WindowText(field), c.fieldAfter);
        DestroyWindow(field);
    }
}

} // namespace
