#include "windowmarkup.h"

#include "cssfont.h"
#include "formevents.h"
#include "formlayout.h"
#include "utf8.h"

#include <algorithm>

namespace {

// CSS pixels are 1/96 inch at any zoom; the browser scales them to the screen.
constexpr Resolution kCssResolution{96, 96};

// How a field takes what is typed. Nothing typed is kept by the browser or sent
// to a spelling service, and no phone keyboard capitalises, corrects or
// suggests. The keyboard is the full one ("text"): it has the digits, the
// point, the minus sign and E. The numeric pads leave some of them out: none
// has E, and the decimal pads of some phones (the iPhone's among them) have no
// minus sign, so a negative coefficient could not be typed at all.
constexpr std::string_view kFieldInput = " inputmode=\"text\" autocomplete=\"off\" autocapitalize=\"off\""
                                         " autocorrect=\"off\" spellcheck=\"false\"";

// The label of a phone keyboard's Enter key: "go" where Enter runs a command,
// the solve command in c2; elsewhere the browser's own ("next", or a new line).
std::string EnterKeyHint(ControlId field)
{
    const bool runsCommand = std::any_of(kKeyPressEvents.begin(), kKeyPressEvents.end(),
                                         [field](const KeyPressEvent& event) { return event.field == field; });
    return runsCommand ? " enterkeyhint=\"go\"" : "";
}

// A text as the content of an element or the value of a quoted attribute.
std::string Escaped(std::u16string_view text)
{
    std::string escaped;
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Attribute(std::string_view name, std::u16string_view value)
{
    return " " + std::string(name) + "=\"" + Escaped(value) + '"';
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

// Higher in front: the first of the stacking order is the frontmost.
int Stacking(ControlId id)
{
    const auto position = std::find(kStackingOrder.begin(), kStackingOrder.end(), id) - kStackingOrder.begin();
    return static_cast<int>(kStackingOrder.size()) - static_cast<int>(position);
}

std::string ControlStyle(const ControlLayout& row)
{
    const PixelRect rect = ContainerPixels(row, kCssResolution);
    return "#" + std::string(row.name) + " { left: " + Px(rect.left) + "; top: " + Px(rect.top) +
           "; width: " + Px(rect.width) + "; height: " + Px(rect.height) +
           "; z-index: " + std::to_string(Stacking(row.id)) + "; font: " + ToUtf8(CssFont(FontFor(row.font))) + "; }\n";
}

// What every control's element carries: its name, the place in tab order of a
// control that takes the focus (positive indices, in the table's order, come
// before anything else on the page that does), and what a screen reader calls it.
std::string CommonAttributes(const ControlLayout& row)
{
    std::string attributes = " id=\"" + std::string(row.name) + '"';
    if (TakesFocus(row.kind))
        attributes += " tabindex=\"" + std::to_string(row.tabIndex + 1) + '"';
    if (!row.role.empty())
        attributes += Attribute("aria-label", row.role);
    return attributes;
}

std::string ControlMarkup(const ControlLayout& row);

// The group box holds its controls; they are placed from its outer corner,
// which the box gives them, whatever room its caption takes.
std::string GroupBoxMarkup(const ControlLayout& row)
{
    std::string markup = "<div" + CommonAttributes(row) + " class=\"groupbox\"><fieldset><legend>" +
                         Escaped(row.caption) + "</legend>\n";
    for (ControlId id : kReadingOrder) {
        if (LayoutOf(id).container == row.id)
            markup += ControlMarkup(LayoutOf(id));
    }
    return markup + "</fieldset></div>\n";
}

std::string ControlMarkup(const ControlLayout& row)
{
    switch (row.kind) {
    case ControlKind::GroupBox:
        return GroupBoxMarkup(row);
    case ControlKind::Label:
        // A result label is an output element, named by what it stands for.
        // It is not a live region of its own: the page tells X and Y together,
        // once a solve has shown both (page.h).
        if (IsResultLabel(row.id))
            return "<output" + CommonAttributes(row) + " aria-live=\"off\" class=\"label\">" + Escaped(row.caption) +
                   "</output>\n";
        return "<div" + CommonAttributes(row) + " class=\"label\">" + Escaped(row.caption) + "</div>\n";
    case ControlKind::TextField:
        return "<input" + CommonAttributes(row) + " type=\"text\"" +
               (row.caption.empty() ? std::string() : Attribute("value", row.caption)) + " maxlength=\"" +
               std::to_string(kFieldMaxLength) + '"' + std::string(kFieldInput) + EnterKeyHint(row.id) + ">\n";
    case ControlKind::PushButton:
        break;
    }
    return "<button" + CommonAttributes(row) + " type=\"button\">" + Escaped(row.caption) + "</button>\n";
}

} // namespace

std::string PageLanguage(std::string_view localeName)
{
    std::string tag(localeName);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::string WindowHead()
{
    const PixelRect clientArea = ClientAreaPixels(kCssResolution);
    std::string head = "<title>" + Escaped(kMainFormCaption) + "</title>\n<style>\n#MainForm { width: " +
                       Px(clientArea.width) + "; height: " + Px(clientArea.height) + "; }\n";
    for (const ControlLayout& row : kMainFormControls)
        head += ControlStyle(row);
    return head + "</style>";
}

std::string WindowMarkup()
{
    // Inert until the module has attached the window's handlers: a click or a
    // key before then would be lost, so the window takes none.
    std::string markup = "<div id=\"MainForm\" inert>\n";
    for (ControlId id : kReadingOrder) {
        if (!LayoutOf(id).container)
            markup += ControlMarkup(LayoutOf(id));
    }
    return markup + "</div>";
}
