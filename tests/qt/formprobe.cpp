#include "formprobe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

QStringList FieldTexts(const QWidget& form)
{
    QStringList texts;
    for (const char* name : kFieldNames)
        texts << FindControl<QLineEdit>(&form, name)->text();
    return texts;
}

QStringList ResultTexts(const QWidget& form)
{
    return {FindControl<QLabel>(&form, "Label7")->text(), FindControl<QLabel>(&form, "Label8")->text()};
}

QString FocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<no focus>");
}

QString FocusOnceActive(QWidget& form)
{
    if (!form.isActiveWindow()) {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return QStringLiteral("<window not active>");
    }
    return FocusName();
}
