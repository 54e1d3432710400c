#pragma once

#include "mainform.h"
#include "windowingoperations.h"

#include <optional>
#include <string>

struct ApplicationInfo;

// MainForm on a web page: the page is the window, and its eighteen controls are
// the page's own elements (fieldset, div and output, input, button), which the
// page carries from the start, written from the layout table when the site was
// built (windowmarkup.h), and named after their controls ("Text1", "Label7",
// ...). It carries out the windowing operations for the handlers and delivers
// the buttons' clicks and Text6's character keys to them.
class FormWindow : public WindowingOperations
{
public:
    // The application's title is the caption of the window's message boxes.
    explicit FormWindow(const ApplicationInfo& info);

    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The events of the page, from page.js: a click on a button, and a
    // character typed into a field before the field takes it. Returns the
    // character the field goes on with, or none.
    void Click(ControlId button);
    std::optional<char16_t> KeyPress(ControlId field, char16_t typed);

    std::u16string FieldText(ControlId field) const override;
    void SetFieldText(ControlId field, std::u16string_view text) override;
    void SetLabelCaption(ControlId label, std::u16string_view caption) override;
    void SetFocus(ControlId control) override;
    void ShowMessage(std::u16string_view prompt) override;

private:
    const std::u16string m_applicationTitle;
    MainForm m_form{*this};
};
