#pragma once

// The page's elements as the window's controls, for FormWindow: each call finds
// or changes the element of one control, named by its layout identifier. The
// page carries the window's elements from the start (windowmarkup.h); the
// page's side is page.js.

#include "formlayout.h"

#include <string>
#include <string_view>

class FormWindow;

namespace page {

// Finds a control's element by the control's name.
void FindControl(ControlId control, std::string_view name);

// Copying all of a result label's value puts its copied value (ShowResult) on
// the clipboard.
void ListenCopy(ControlId resultLabel);

// The window, inert until its handlers are attached, takes input from here on,
// with the focus in the given control.
void TakeInput(ControlId firstFocus);

void SetFieldText(ControlId field, std::u16string_view text);

// A result label's value, with the text that copying the whole value puts on
// the clipboard.
void ShowResult(ControlId label, std::u16string_view value, std::u16string_view copiedValue);

// What a screen reader is told once the event that runs the window's handlers
// has ended: the last text given while it ran, or nothing where that is empty.
void Announce(std::u16string_view text);

// A field's text or a label's caption.
std::u16string Text(ControlId control);
void Focus(ControlId control);

// The events that run the window's handlers, delivered to FormWindow.
void ListenClick(FormWindow& window, ControlId button);
void ListenKeyPress(FormWindow& window, ControlId field);

// A modal message box; returns once the user has closed it.
void ShowMessage(std::u16string_view caption, std::u16string_view prompt, std::u16string_view okCaption);

} // namespace page
