#pragma once

#include <QObject>

#include <cstdint>

class QWidget;

// Reports the character keys typed into one text field, before the field sees
// them: the platform's KeyPress event.
class CharacterKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Watches the key presses of the field, which owns the filter.
    explicit CharacterKeyFilter(QWidget* field);

signals:
    // A key that types a character was pressed. The code is the character's
    // UTF-16 unit as a 16-bit signed integer; Return and keypad Enter both give
    // 13. The field then receives the key event unchanged.
    void characterTyped(std::int16_t& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
