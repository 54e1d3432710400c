#pragma once

#include <QAccessibleWidget>
#include <QList>

// MainForm's window and group boxes as a screen reader sees them. Qt lists a
// widget's children in stacking order, where each label lies beneath the fields
// it overlaps; this lists them in the order the window is read instead, and
// gives the window the role of a window rather than of a plain client area.
// What a container holds besides its controls, the solution's announcement,
// comes after them.
class ReadingOrderAccessible : public QAccessibleWidget
{
public:
    ReadingOrderAccessible(QWidget* widget, QAccessible::Role role, const QString& name = {});

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The accessibility factory for QAccessible::installFactory: this interface
    // for MainForm's window and its group boxes, Qt's own for everything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

private:
    QList<QObject*> readingOrder() const;
};
