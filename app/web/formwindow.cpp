#include "formwindow.h"

#include "applicationinfo.h"
#include "cssfont.h"
#include "formevents.h"
#include "page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>

namespace {

// CSS pixels are 1/96 inch at any zoom; the browser scales them to the screen.
constexpr Resolution kCssResolution{96, 96};

// The message box's one button, in the program's language.
constexpr std::u16string_view kOkCaption = u"确定";

// A language tag as the page names it: "zh-CN" for "zh_CN".
std::u16string LanguageTag(std::string_view localeName)
{
    std::u16string tag(localeName.begin(), localeName.end());
    std::replace(tag.begin(), tag.end(), u'_', u'-');
    return tag;
}

// Higher in front: the first of the stacking order is the frontmost.
int Stacking(ControlId id)
{
    const auto position = std::find(kStackingOrder.begin(), kStackingOrder.end(), id) - kStackingOrder.begin();
    return static_cast<int>(kStackingOrder.size()) - static_cast<int>(position);
}

} // namespace

FormWindow::FormWindow(const ApplicationInfo& info)
    : m_applicationTitle(info.Title)
{
    page::OpenWindow(kMainFormCaption, LanguageTag(info.LocaleName), ClientAreaPixels(kCssResolution));
    // Made in reading order, which is the order in which the page reads aloud;
    // each container comes before its controls.
    for (ControlId id : kReadingOrder) {
        const ControlLayout& row = LayoutOf(id);
        page::AddControl(row);
        page::SetCaption(id, row.caption);
        page::Place(id, ContainerPixels(row, kCssResolution), Stacking(id));
        page::SetFont(id, CssFont(FontFor(row.font)));
        // Positive indices, in the table's order, come before anything else on
        // the page that takes the focus.
        if (TakesFocus(row.kind))
            page::SetTabIndex(id, row.tabIndex + 1);
        if (!row.role.empty())
            page::SetAccessibleName(id, AccessibleName(row, row.caption));
        if (IsResultLabel(id))
            page::SetAccessibleDescription(id, row.role);
    }
    page::Focus(kFirstFocus);

    for (const ClickEvent& click : kClickEvents)
        page::ListenClick(*this, click.button);
    for (const KeyPressEvent& keyPress : kKeyPressEvents)
        page::ListenKeyPress(*this, keyPress.field);
}

void FormWindow::Click(ControlId button)
{
    for (const ClickEvent& click : kClickEvents) {
        if (click.button == button)
            (m_form.*click.handler)();
    }
}

std::optional<char16_t> FormWindow::KeyPress(ControlId field, char16_t typed)
{
    std::optional<char16_t> taken = typed;
    for (const KeyPressEvent& keyPress : kKeyPressEvents) {
        if (keyPress.field == field)
            taken = RunKeyPress([this, handler = keyPress.handler](std::int16_t& code) { (m_form.*handler)(code); },
                                typed);
    }
    return taken;
}

std::u16string FormWindow::FieldText(ControlId field) const
{
    return page::FieldText(field);
}

void FormWindow::SetFieldText(ControlId field, std::u16string_view text)
{
    page::SetCaption(field, text);
}

void FormWindow::SetLabelCaption(ControlId label, std::u16string_view caption)
{
    page::ShowResult(label, caption, AccessibleName(LayoutOf(label), caption), CopiedValue(caption));
}

void FormWindow::SetFocus(ControlId control)
{
    page::Focus(control);
}

void FormWindow::ShowMessage(std::u16string_view prompt)
{
    page::ShowMessage(m_applicationTitle, prompt, kOkCaption);
}

// What page.js calls for the events it delivers.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tovarel_click(FormWindow* window, int button)
{
    window->Click(static_cast<ControlId>(button));
}

// The character the field goes on with, or -1 for none.
EMSCRIPTEN_KEEPALIVE int tovarel_key_press(FormWindow* window, int field, int typed)
{
    const std::optional<char16_t> taken = window->KeyPress(static_cast<ControlId>(field), static_cast<char16_t>(typed));
    return taken ? *taken : -1;
}

} // extern "C"
