#pragma once

// What MainForm's handlers need of the window they run in. Each platform
// implements these over its own controls; a call reaches one control, named by
// its layout identifier, for one access and keeps no reference to it.

#include "formlayout.h"

#include <string>
#include <string_view>

class WindowingOperations
{
public:
    // The whole current text of a text field; the empty string for an empty field.
    virtual std::u16string FieldText(ControlId field) const = 0;

    // Replaces the whole text of a text field.
    virtual void SetFieldText(ControlId field, std::u16string_view text) = 0;

    // Replaces the value a result label shows (one of kResultLabels, Label7 or
    // Label8); the empty string shows none. The other labels' captions are fixed
    // by the layout, and no platform need make them changeable: a caller never
    // passes one.
    virtual void SetLabelCaption(ControlId label, std::u16string_view caption) = 0;

    // Moves the keyboard focus to a control.
    virtual void SetFocus(ControlId control) = 0;

    // A modal message box with the prompt, one OK button and no icon, captioned
    // with the application title. Returns once the user has closed it; until then
    // the window takes no input.
    virtual void ShowMessage(std::u16string_view prompt) = 0;

protected:
    ~WindowingOperations() = default;
};
