#pragma once

#include <QAccessibleObject>

class SolutionAnnouncement;

// A SolutionAnnouncement as a screen reader sees it: a notification named by
// the solution it tells, which is never on the screen itself.
class AnnouncementAccessible : public QAccessibleObject
{
public:
    explicit AnnouncementAccessible(SolutionAnnouncement* announcement);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // The accessibility factory for QAccessible::installFactory.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

private:
    const SolutionAnnouncement* announcement() const;
};
