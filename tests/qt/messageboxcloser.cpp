#include "messageboxcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

MessageBoxCloser::MessageBoxCloser(std::function<QStringList()> windowState)
    : m_windowState(std::move(windowState))
{
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, &MessageBoxCloser::closeOpenBox);
    m_poll.start();
}

void MessageBoxCloser::closeOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenMessageBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (const QAbstractButton* button : box->buttons())
        seen.buttons << button->text();
    seen.modality = box->windowModality();
    seen.flags = box->windowFlags();
    seen.width = box->width();
    seen.font = box->font();
    seen.stateWhileOpen = m_windowState();
    m_seen << seen;

    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.isEmpty())
        box->close();
    else
        QTest::mouseClick(buttons.front(), Qt::LeftButton);
}
