#pragma once

// The program's one window: the two equations a1 X + b1 Y = c1 and
// a2 X + b2 Y = c2 as six fields in a group box, the solution below, and the
// solve and clear buttons. A platform builds it from the layout in formlayout.h
// and delivers its events to the three handlers here.
//
// The handlers are all the window does. They keep nothing between calls: the
// fields' texts and the result labels' captions are the only state, and each
// handler reaches a control through the window's operations for every access.

#include <cstdint>

class WindowingOperations;

class MainForm
{
public:
    explicit MainForm(WindowingOperations& window) noexcept;

    // The solve command: reads Text1 to Text6, solves, and shows X and Y in Label7
    // and Label8, or a message box after which the focus goes to Text1 (and, for a
    // system with infinitely many solutions or none, the window is cleared).
    void Command1_Click();

    // The clear command: empties the six fields and both result labels and moves
    // the focus to Text1.
    void Command2_Click();

    // A character typed in Text6, before the field takes it: Enter (13) runs the
    // solve command. The code is only read.
    void Text6_KeyPress(std::int16_t& KeyAscii);

private:
    WindowingOperations& m_window;
};
