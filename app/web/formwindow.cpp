#include "formwindow.h"

#include "applicationinfo.h"
#include "formevents.h"
#include "page.h"
#include "solutiontext.h"

#include <emscripten/emscripten.h>

#include <cassert>

FormWindow::FormWindow(const ApplicationInfo& info)
    : m_applicationTitle(info.Title)
{
    for (const ControlLayout& row : kMainFormControls)
        page::FindControl(row.id, row.name);
    for (ControlId label : kResultLabels)
        page::ListenCopy(label);
    for (const ClickEvent& click : kClickEvents)
        page::ListenClick(*this, click.button);
    for (const KeyPressEvent& keyPress : kKeyPressEvents)
        page::ListenKeyPress(*this, keyPress.field);
    page::TakeInput(kFirstFocus);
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
    return page::Text(field);
}

void FormWindow::SetFieldText(ControlId field, std::u16string_view text)
{
    page::SetFieldText(field, text);
}

void FormWindow::SetLabelCaption(ControlId label, std::u16string_view caption)
{
    assert(IsResultLabel(label));
    // A result label keeps its name; what it shows is told with the other
    // value, once the command has ended.
    page::ShowResult(label, caption, CopiedValue(caption));
    page::Announce(SolutionText(page::Text));
}

void FormWindow::SetFocus(ControlId control)
{
    page::Focus(control);
}

void FormWindow::ShowMessage(std::u16string_view prompt)
{
    page::ShowMessage(m_applicationTitle, prompt, kOkButtonCaption);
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
