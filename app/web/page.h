#pragma once

// The page's elements as the window's controls, for FormWindow: each call makes
// or changes the element of one control, named by its layout identifier. The
// page's side is page.js.

#include "formlayout.h"

#include <string>
#include <string_view>

class FormWindow;

namespace page {

// The window: the page's title, its language (a BCP 47 tag) and the client
// area, centred in the browser's viewport.
void OpenWindow(std::u16string_view caption, std::u16string_view language, PixelRect clientArea);

// A control's element of its kind, in its container (or the window), under the
// control's name; a result label is a live region.
void AddControl(const ControlLayout& row);

void SetCaption(ControlId control, std::u16string_view caption);
// Pixels in the container; the higher the stacking, the nearer the front.
void Place(ControlId control, PixelRect rect, int stacking);
void SetFont(ControlId control, std::u16string_view cssFont);
void SetTabIndex(ControlId control, int index);
void SetAccessibleName(ControlId control, std::u16string_view name);
void SetAccessibleDescription(ControlId control, std::u16string_view description);

// A result label's value, with the name a screen reader gives it and the text
// that copying the whole value puts on the clipboard.
void ShowResult(ControlId label, std::u16string_view value, std::u16string_view accessibleName,
                std::u16string_view copiedValue);

std::u16string FieldText(ControlId field);
void Focus(ControlId control);

// The events that run the window's handlers, delivered to FormWindow.
void ListenClick(FormWindow& window, ControlId button);
void ListenKeyPress(FormWindow& window, ControlId field);

// A modal message box; returns once the user has closed it.
void ShowMessage(std::u16string_view caption, std::u16string_view prompt, std::u16string_view okCaption);

} // namespace page
