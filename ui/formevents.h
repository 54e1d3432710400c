#pragma once

// The events of MainForm's controls that run its handlers. Every other event,
// of a control or of the window, is left to the platform's own handling.

#include "formlayout.h"
#include "mainform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// A click on a push button.
struct ClickEvent {
    ControlId button;
    void (MainForm::*handler)();
};

// A character typed into a text field, before the field takes it.
struct KeyPressEvent {
    ControlId field;
    void (MainForm::*handler)(std::int16_t& keyAscii);
};

inline constexpr std::array<ClickEvent, 2> kClickEvents = {{
    {ControlId::Command1, &MainForm::Command1_Click},
    {ControlId::Command2, &MainForm::Command2_Click},
}};

inline constexpr std::array<KeyPressEvent, 1> kKeyPressEvents = {{
    {ControlId::Text6, &MainForm::Text6_KeyPress},
}};

using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;

// Runs a KeyPress handler for a UTF-16 unit typed into its field, and gives the
// unit the field goes on with. The handler gets the unit as a 16-bit signed
// code and may change it; the field then takes the code as the handler left it,
// and 0 is no character at all (nullopt: the field takes nothing).
std::optional<char16_t> RunKeyPress(const KeyPressHandler& handler, char16_t typed);
