#pragma once

// What the window tests read of MainForm, by its controls' names.

#include "formlayout.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

// The names of the fields of a1, b1, c1, a2, b2 and c2.
inline constexpr std::array<const char*, 6> kFieldNames = [] {
    std::array<const char*, 6> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = LayoutOf(kCoefficientFields[i]).name.data(); // the table's names are literals
    return names;
}();

template <typename Control = QWidget>
Control* FindControl(const QWidget* form, const char* name)
{
    return form->findChild<Control*>(QString::fromLatin1(name));
}

// The texts of Text1 to Text6.
QStringList FieldTexts(const QWidget& form);

// The captions of Label7 and Label8.
QStringList ResultTexts(const QWidget& form);

// The object name of the widget that has the focus.
QString FocusName();

// The focus the user sees once the window is active again. On a desktop the
// window manager gives the activation back when a message box closes; the
// offscreen platform does not, so the test does it.
QString FocusOnceActive(QWidget& form);
