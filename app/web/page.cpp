#include "page.h"

#include <cstddef>

// page.js
extern "C" {
void tovarel_page_open(const char16_t* caption, std::size_t captionLength, const char16_t* language,
                       std::size_t languageLength, int width, int height);
void tovarel_page_add_group_box(int id, int container, const char16_t* name, std::size_t nameLength);
void tovarel_page_add_label(int id, int container, const char16_t* name, std::size_t nameLength);
void tovarel_page_add_result_label(int id, int container, const char16_t* name, std::size_t nameLength);
void tovarel_page_add_field(int id, int container, const char16_t* name, std::size_t nameLength, int maxLength);
void tovarel_page_add_button(int id, int container, const char16_t* name, std::size_t nameLength);
void tovarel_page_set_caption(int id, const char16_t* caption, std::size_t length);
void tovarel_page_place(int id, int left, int top, int width, int height, int stacking);
void tovarel_page_set_font(int id, const char16_t* font, std::size_t length);
void tovarel_page_set_tab_index(int id, int index);
void tovarel_page_set_accessible_name(int id, const char16_t* name, std::size_t length);
void tovarel_page_set_accessible_description(int id, const char16_t* description, std::size_t length);
void tovarel_page_show_result(int id, const char16_t* value, std::size_t valueLength, const char16_t* name,
                              std::size_t nameLength, const char16_t* copied, std::size_t copiedLength);
int tovarel_page_field_length(int id);
void tovarel_page_read_field(int id, char16_t* destination);
void tovarel_page_focus(int id);
void tovarel_page_listen_click(FormWindow* window, int id);
void tovarel_page_listen_key_press(FormWindow* window, int id);
void tovarel_page_show_message(const char16_t* caption, std::size_t captionLength, const char16_t* prompt,
                               std::size_t promptLength, const char16_t* ok, std::size_t okLength);
}

namespace page {
namespace {

int Index(ControlId control) { return static_cast<int>(control); }

// Control names are ASCII; the page takes every text as UTF-16.
std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

} // namespace

void OpenWindow(std::u16string_view caption, std::u16string_view language, PixelRect clientArea)
{
    tovarel_page_open(caption.data(), caption.size(), language.data(), language.size(), clientArea.width,
                      clientArea.height);
}

void AddControl(const ControlLayout& row)
{
    const int id = Index(row.id);
    const int container = row.container ? Index(*row.container) : -1;
    const std::u16string name = Widen(row.name);
    switch (row.kind) {
    case ControlKind::GroupBox:
        tovarel_page_add_group_box(id, container, name.data(), name.size());
        return;
    case ControlKind::Label:
        if (IsResultLabel(row.id))
            tovarel_page_add_result_label(id, container, name.data(), name.size());
        else
            tovarel_page_add_label(id, container, name.data(), name.size());
        return;
    case ControlKind::TextField:
        tovarel_page_add_field(id, container, name.data(), name.size(), kFieldMaxLength);
        return;
    case ControlKind::PushButton:
        tovarel_page_add_button(id, container, name.data(), name.size());
        return;
    }
}

void SetCaption(ControlId control, std::u16string_view caption)
{
    tovarel_page_set_caption(Index(control), caption.data(), caption.size());
}

void Place(ControlId control, PixelRect rect, int stacking)
{
    tovarel_page_place(Index(control), rect.left, rect.top, rect.width, rect.height, stacking);
}

void SetFont(ControlId control, std::u16string_view cssFont)
{
    tovarel_page_set_font(Index(control), cssFont.data(), cssFont.size());
}

void SetTabIndex(ControlId control, int index)
{
    tovarel_page_set_tab_index(Index(control), index);
}

void SetAccessibleName(ControlId control, std::u16string_view name)
{
    tovarel_page_set_accessible_name(Index(control), name.data(), name.size());
}

void SetAccessibleDescription(ControlId control, std::u16string_view description)
{
    tovarel_page_set_accessible_description(Index(control), description.data(), description.size());
}

void ShowResult(ControlId label, std::u16string_view value, std::u16string_view accessibleName,
                std::u16string_view copiedValue)
{
    tovarel_page_show_result(Index(label), value.data(), value.size(), accessibleName.data(), accessibleName.size(),
                             copiedValue.data(), copiedValue.size());
}

std::u16string FieldText(ControlId field)
{
    std::u16string text(static_cast<std::size_t>(tovarel_page_field_length(Index(field))), u'\0');
    tovarel_page_read_field(Index(field), text.data());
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
