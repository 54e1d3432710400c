/*
 * Presents a SolutionAnnouncement to accessibility clients as a childless, invisible notification
 * whose name is the announcement's text. Create is the factory Qt consults for each object, and it
 * answers only for announcements.
 */
#include "announcementaccessible.h"

#include "solutionannouncement.h"

AnnouncementAccessible::AnnouncementAccessible(SolutionAnnouncement* announcement)
    : QAccessibleObject(announcement)
{
}

const SolutionAnnouncement* AnnouncementAccessible::announcement() const
{
    // The constructor wraps the announcement itself, so this cast only undoes that.
    return static_cast<const SolutionAnnouncement*>(object());
}

QAccessibleInterface* AnnouncementAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(object()->parent());
}

int AnnouncementAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface* AnnouncementAccessible::child(int) const
{
    return nullptr;
}

int AnnouncementAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString AnnouncementAccessible::text(QAccessible::Text type) const
{
    // Only the Name carries the text; every other text kind is empty.
    return type == QAccessible::Name ? announcement()->text() : QString();
}

QAccessible::Role AnnouncementAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State AnnouncementAccessible::state() const
{
    QAccessible::State state;
    state.invisible = true;
    return state;
}

QAccessibleInterface* AnnouncementAccessible::Create(const QString&, QObject* object)
{
    // qobject_cast gives null for any other class, so other objects go on to Qt's remaining
    // factories and interfaces.
    if (auto* announcement = qobject_cast<SolutionAnnouncement*>(object))
        return new AnnouncementAccessible(announcement);
    return nullptr;
}
