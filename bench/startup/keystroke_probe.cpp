// Times Enter in Text6 until both result labels show the solution, inside the
// program: the window is built and prepared as Start() does it, the six fields
// hold the worked system, and each run sends one Enter to Text6 and takes three
// times, from just before the key:
//   handled: the key has been handled (the solve command has set both labels);
//   painted: both labels have received their paint event;
//   flushed: the event loop pass that painted them has ended, so the window's
//            new contents have gone to the X server.
// Usage: keystroke_probe [runs]. Prints medians; asserts nothing.

#include "applicationinfo.h"
#include "formwindow.h"
#include "../median.h"
#include "qtplatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Notes when each of the two result labels receives a paint event.
class PaintWatch : public QObject
{
public:
    PaintWatch(const QElapsedTimer& clock, QLabel* x, QLabel* y)
        : m_clock(clock), m_x(x), m_y(y)
    {
        x->installEventFilter(this);
        y->installEventFilter(this);
    }

    void reset() { m_xPainted = m_yPainted = -1; }
    bool bothPainted() const { return m_xPainted >= 0 && m_yPainted >= 0; }
    qint64 lastPainted() const { return std::max(m_xPainted, m_yPainted); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == m_x)
                m_xPainted = m_clock.nsecsElapsed();
            else if (watched == m_y)
                m_yPainted = m_clock.nsecsElapsed();
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    QLabel* m_x;
    QLabel* m_y;
    qint64 m_xPainted = -1;
    qint64 m_yPainted = -1;
};

// Runs the event loop until nothing is left to do.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    PrepareApplication(application, kApplicationInfo);

    FormWindow window(kApplicationInfo);
    CentreOnScreen(window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("keystroke_probe: the window was not shown\n", stderr);
        return 1;
    }

    const char* values[] = {"1", "1", "3", "1", "-1", "1"};
    for (int i = 0; i < 6; ++i)
        window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(QString::fromLatin1(values[i]));
    auto* text6 = window.findChild<QLineEdit*>(QStringLiteral("Text6"));
    auto* label7 = window.findChild<QLabel*>(QStringLiteral("Label7"));
    auto* label8 = window.findChild<QLabel*>(QStringLiteral("Label8"));
    text6->setFocus();

    QElapsedTimer clock;
    clock.start();
    PaintWatch watch(clock, label7, label8);
    std::vector<qint64> handled, painted, flushed;
    const int warmup = 3;
    for (int run = 0; run < warmup + runs; ++run) {
        // Another solution first, so that the timed Enter changes both labels.
        text6->setText(QStringLiteral("5"));
        QTest::keyClick(text6, Qt::Key_Return);
        text6->setText(QStringLiteral("1"));
        Settle();

        watch.reset();
        const qint64 began = clock.nsecsElapsed();
        QTest::keyClick(text6, Qt::Key_Return);
        const qint64 afterKey = clock.nsecsElapsed();
        while (!watch.bothPainted() && clock.nsecsElapsed() - began < 1'000'000'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 afterPass = clock.nsecsElapsed();
        if (!watch.bothPainted() || label7->text() != QStringLiteral(" 2") || label8->text() != QStringLiteral(" 1")) {
            std::fprintf(stderr, "keystroke_probe: the labels show \"%s\" and \"%s\"\n",
                         qPrintable(label7->text()), qPrintable(label8->text()));
            return 1;
        }
        if (run >= warmup) {
            handled.push_back(afterKey - began);
            painted.push_back(watch.lastPainted() - began);
            flushed.push_back(afterPass - began);
        }
    }
    std::printf("handled %.3f ms, painted %.3f ms, flushed %.3f ms (medians of %d)\n",
                MedianMs(handled), MedianMs(painted), MedianMs(flushed), runs);
    return 0;
}
