#include "solutionannouncement.h"

#include <QAccessible>
#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>

SolutionAnnouncement::SolutionAnnouncement(QList<Line> lines, QWidget* group)
    : QObject(group)
    , m_lines(std::move(lines))
{
    setObjectName(QStringLiteral("SolutionAnnouncement"));
}

void SolutionAnnouncement::valueChanged()
{
    // Both values of one command make one announcement.
    if (std::exchange(m_pending, true))
        return;
    QMetaObject::invokeMethod(this, &SolutionAnnouncement::announce, Qt::QueuedConnection);
}

void SolutionAnnouncement::announce()
{
    m_pending = false;
    const QString solution = shownSolution();
    if (solution != m_text) {
        m_text = solution;
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // Shown afresh on every solve, the same solution again included.
    if (!m_text.isEmpty()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

QString SolutionAnnouncement::shownSolution() const
{
    QStringList parts;
    for (const auto& [name, value] : m_lines) {
        if (value->text().isEmpty())
            return {};
        parts << name->text() + value->text();
    }
    return parts.join(u' ');
}
