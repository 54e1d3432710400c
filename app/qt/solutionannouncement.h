#pragma once

#include "formlayout.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QWidget;

// What a screen reader says once a command has shown X and Y. The focus stays
// where it was, and Orca presents a label's new text only where the focus is,
// so the values would go unheard. What it presents by itself, wherever the
// focus is, is a notification that appears: this object is one, with no place on
// the screen, named by what the solution's labels show ("X= 2 Y= 1",
// SolutionText). It
// appears to the screen reader once the command has ended, so that X and Y are
// told together and a clear, which empties them, tells nothing.
class SolutionAnnouncement : public QObject
{
    Q_OBJECT

public:
    using CaptionOf = std::function<std::u16string(ControlId)>;

    // Lives in the group box of the solution, among whose children a screen
    // reader finds it; reads the labels' captions through captionOf.
    SolutionAnnouncement(CaptionOf captionOf, QWidget* group);

    // What the solution shows, or nothing while a value is missing.
    QString text() const { return m_text; }

    // A value has changed: the announcement follows once the event loop has it back.
    void valueChanged();

private:
    void announce();

    const CaptionOf m_captionOf;
    QString m_text;
    bool m_pending = false;
};
