#include "readingorderaccessible.h"

#include "formlayout.h"
#include "formwindow.h"
#include "qtstrings.h"
#include "solutionannouncement.h"

#include <QGroupBox>

ReadingOrderAccessible::ReadingOrderAccessible(QWidget* widget, QAccessible::Role role, const QString& name)
    : QAccessibleWidget(widget, role, name)
{
}

QList<QObject*> ReadingOrderAccessible::readingOrder() const
{
    QList<QObject*> children;
    for (ControlId id : kReadingOrder) {
        auto* child = widget()->findChild<QWidget*>(ToQString(LayoutOf(id).name), Qt::FindDirectChildrenOnly);
        if (child && !child->isWindow())
            children << child;
    }
    for (auto* announcement : widget()->findChildren<SolutionAnnouncement*>(Qt::FindDirectChildrenOnly))
        children << announcement;
    return children;
}

int ReadingOrderAccessible::childCount() const
{
    return static_cast<int>(readingOrder().size());
}

QAccessibleInterface* ReadingOrderAccessible::child(int index) const
{
    return QAccessible::queryAccessibleInterface(readingOrder().value(index));
}

int ReadingOrderAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    return static_cast<int>(readingOrder().indexOf(child->object()));
}

QAccessibleInterface* ReadingOrderAccessible::Create(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<FormWindow*>(object))
        return new ReadingOrderAccessible(window, QAccessible::Window);
    auto* box = qobject_cast<QGroupBox*>(object);
    if (box && qobject_cast<FormWindow*>(box->parentWidget()))
        return new ReadingOrderAccessible(box, QAccessible::Grouping, box->title());
    return nullptr;
}
