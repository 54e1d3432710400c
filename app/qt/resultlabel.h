#pragma once

#include <QLabel>

struct ControlLayout;

// A label that shows a value of the solution. The value can be selected with the
// mouse and copied from the label's context menu, yet the label never takes the
// keyboard focus. A screen reader reads the value, or what the label stands for
// while it is empty, and hears of each new value.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    ResultLabel(const ControlLayout& row, QWidget* parent);

    // Shows a value; the tooltip holds all of it, which the label may cut at its edge.
    void setValue(const QString& value);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void copyValue() const;

    const ControlLayout& m_row;
};
