#include "solutionannouncement.h"

#include "qtstrings.h"
#include "solutiontext.h"

#include <QAccessible>
#include <QMetaObject>
#include <QWidget>

#include <utility>

SolutionAnnouncement::SolutionAnnouncement(CaptionOf captionOf, QWidget* group)
    : QObject(group)
    , m_captionOf(std::move(captionOf))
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
    const QString solution = ToQString(SolutionText(m_captionOf));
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
