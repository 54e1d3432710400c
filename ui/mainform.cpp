/*
 * Runs the window's three events through WindowingOperations alone. Solving reads the six fields
 * in kCoefficientFields order and hands the raw texts to the solver. It then writes X and Y into
 * the result labels, or shows the solver's message.
 */
#include "mainform.h"

#include "formlayout.h"
#include "solver.h"
#include "windowingoperations.h"

#include <array>
#include <string>

namespace {

constexpr std::int16_t kCarriageReturn = 13;
constexpr ControlId kFirstField = ControlId::Text1;

} // namespace

MainForm::MainForm(WindowingOperations& window) noexcept
    : m_window(window)
{
}

void MainForm::Command1_Click()
{
    std::array<std::u16string, kCoefficientFields.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_window.FieldText(kCoefficientFields[i]);

    // The texts go to the solver as typed; parsing them and wording any message is left to it.
    const solver::SolveOutcome outcome =
        solver::SolveSystem(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);

    if (outcome.Kind == solver::OutcomeKind::Unique) {
        m_window.SetLabelCaption(ControlId::Label7, outcome.XText);
        m_window.SetLabelCaption(ControlId::Label8, outcome.YText);
        return;
    }
    // The message box is modal, so the clear or the move of focus happens only after the user
    // closes it.
    m_window.ShowMessage(outcome.MessageText);
    if (outcome.ClearAfterMessage)
        Command2_Click();
    else
        m_window.SetFocus(kFirstField);
}

void MainForm::Command2_Click()
{
    for (ControlId field : kCoefficientFields)
        m_window.SetFieldText(field, {});
    for (ControlId label : kResultLabels)
        m_window.SetLabelCaption(label, {});
    m_window.SetFocus(kFirstField);
}

void MainForm::Text6_KeyPress(std::int16_t& KeyAscii)
{
    // Every other key passes on unchanged, since KeyAscii is never written.
    if (KeyAscii == kCarriageReturn)
        Command1_Click();
}
