#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// What a test saw of one message box while it was open.
struct SeenMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowFlags flags;
    int width = 0;
    QFont font;
    QStringList stateWhileOpen; // the window's state, taken just before the box was closed
};

// Closes every message box that opens while it lives, as a user would: it waits
// for the box to become the active modal widget, records what the box shows and
// what the window holds meanwhile, and clicks the box's button.
class MessageBoxCloser : public QObject
{
public:
    explicit MessageBoxCloser(std::function<QStringList()> windowState);

    const QList<SeenMessageBox>& seen() const { return m_seen; }

private:
    void closeOpenBox();

    std::function<QStringList()> m_windowState;
    QList<SeenMessageBox> m_seen;
    QTimer m_poll;
};
