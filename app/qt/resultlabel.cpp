#include "resultlabel.h"

#include "formlayout.h"
#include "qtstrings.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

ResultLabel::ResultLabel(const ControlLayout& row, QWidget* parent)
    : QLabel(parent)
    , m_row(row)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Selecting by mouse would give the label the focus on a click; it takes none.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(ToQString(row.role));
    setValue({});
}

void ResultLabel::setValue(const QString& value)
{
    setText(value);
    setToolTip(value);
    setAccessibleName(ToQString(AccessibleName(m_row, ToU16String(value))));
}

void ResultLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt's own "Copy", in the program's language like the fields' context menus.
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"));
    copy->setEnabled(!text().isEmpty());
    connect(copy, &QAction::triggered, this, &ResultLabel::copyValue);
    menu.exec(event->globalPos());
}

void ResultLabel::copyValue() const
{
    // The part the user selected, or else the value.
    QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText()
                                                            : ToQString(CopiedValue(ToU16String(text()))));
}
