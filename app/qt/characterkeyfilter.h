#pragma once

#include "formevents.h"

#include <QObject>

class QWidget;

// Hands the characters typed into one text field to its KeyPress handler before
// the field sees them: the platform's KeyPress event. The field then goes on
// with the code as the handler left it.
class CharacterKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Watches the key presses of the field, which owns the filter.
    CharacterKeyFilter(QWidget* field, KeyPressHandler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressHandler m_handler;
    bool m_typingReplacement = false;
};
