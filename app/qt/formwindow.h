#pragma once

#include "mainform.h"
#include "windowingoperations.h"

#include <QString>
#include <QWidget>

#include <array>

struct ApplicationInfo;
class SolutionAnnouncement;

// MainForm on Qt Widgets: the top-level window and its eighteen controls, built
// from the layout table, each a child widget named after its control ("Text1",
// "Label7", "Command1", ...). It carries out the windowing operations for the
// handlers and delivers the buttons' clicks and Text6's character keys to them.
class FormWindow : public QWidget, public WindowingOperations
{
    Q_OBJECT

public:
    // The application's title is the caption of the window's message boxes.
    explicit FormWindow(const ApplicationInfo& info, QWidget* parent = nullptr);

    // The handlers, for tests that run a command as the window's own call does.
    MainForm& form() { return m_form; }

    std::u16string FieldText(ControlId field) const override;
    void SetFieldText(ControlId field, std::u16string_view text) override;
    void SetLabelCaption(ControlId label, std::u16string_view caption) override;
    void SetFocus(ControlId control) override;
    void ShowMessage(std::u16string_view prompt) override;

private:
    template <typename Control>
    Control* control(ControlId id) const;

    const QString m_applicationTitle;
    std::array<QWidget*, kMainFormControls.size()> m_controls{};
    SolutionAnnouncement* m_solution = nullptr;
    MainForm m_form{*this};
};
