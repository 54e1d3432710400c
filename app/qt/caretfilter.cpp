#include "caretfilter.h"

#include <QAccessible>
#include <QWidget>

namespace {

QAccessible::UpdateHandler s_next = nullptr; // nullptr: Qt's own bridge to the screen reader

bool IsCaretWithoutFocus(const QAccessibleEvent& event)
{
    const auto* widget = qobject_cast<const QWidget*>(event.object());
    return event.type() == QAccessible::TextCaretMoved && widget && !widget->hasFocus();
}

void Filter(QAccessibleEvent* event)
{
    if (IsCaretWithoutFocus(*event))
        return;
    if (s_next) {
        s_next(event);
        return;
    }
    // Qt passes an event on to its bridge only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&Filter);
}

} // namespace

void InstallCaretFilter()
{
    s_next = QAccessible::installUpdateHandler(&Filter);
}
