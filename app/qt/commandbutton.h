#pragma once

#include <QPushButton>

// A push button that Enter and keypad Enter press while it has the focus, as
// Space does, without being the window's default button: Enter in a field still
// presses nothing.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
