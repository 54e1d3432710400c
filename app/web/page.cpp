#include "page.h"

#include "utf8.h"

#include <cstddef>

// page.js
extern "C" {
void tovarel_page_find(int id, const char16_t* name, std::size_t nameLength);
void tovarel_page_listen_copy(int id);
void tovarel_page_take_input(int focus);
void tovarel_page_set_field_text(int id, const char16_t* text, std::size_t length);
void tovarel_page_show_result(int id, const char16_t* value, std::size_t valueLength, const char16_t* copied,
                              std::size_t copiedLength);
void tovarel_page_announce(const char16_t* text, std::size_t length);
int tovarel_page_text_length(int id);
void tovarel_page_read_text(int id, char16_t* destination);
void tovarel_page_focus(int id);
void tovarel_page_listen_click(FormWindow* window, int id);
void tovarel_page_listen_key_press(FormWindow* window, int id);
void tovarel_page_show_message(const char16_t* caption, std::size_t captionLength, const char16_t* prompt,
                               std::size_t promptLength, const char16_t* ok, std::size_t okLength);
}

namespace page {
namespace {

int Index(ControlId control) { return static_cast<int>(control); }

} // namespace

void FindControl(ControlId control, std::string_view name)
{
    const std::u16string wide = FromAscii(name); // the page takes every text as UTF-16
    tovarel_page_find(Index(control), wide.data(), wide.size());
}

void ListenCopy(ControlId resultLabel)
{
    tovarel_page_listen_copy(Index(resultLabel));
}

void TakeInput(ControlId firstFocus)
{
    tovarel_page_take_input(Index(firstFocus));
}

void SetFieldText(ControlId field, std::u16string_view text)
{
    tovarel_page_set_field_text(Index(field), text.data(), text.size());
}

void ShowResult(ControlId label, std::u16string_view value, std::u16string_view copiedValue)
{
    tovarel_page_show_result(Index(label), value.data(), value.size(), copiedValue.data(), copiedValue.size());
}

void Announce(std::u16string_view text)
{
    tovarel_page_announce(text.data(), text.size());
}

std::u16string Text(ControlId control)
{
    std::u16string text(static_cast<std::size_t>(tovarel_page_text_length(Index(control))), u'\0');
    tovarel_page_read_text(Index(control), text.data());
    return text;
}

void Focus(ControlId control)
{
    tovarel_page_focus(Index(control));
}

void ListenClick(FormWindow& window, ControlId button)
{
    tovarel_page_listen_click(&window, Index(button));
}

void ListenKeyPress(FormWindow& window, ControlId field)
{
    tovarel_page_listen_key_press(&window, Index(field));
}

void ShowMessage(std::u16string_view caption, std::u16string_view prompt, std::u16string_view okCaption)
{
    tovarel_page_show_message(caption.data(), caption.size(), prompt.data(), prompt.size(), okCaption.data(),
                              okCaption.size());
}

} // namespace page
