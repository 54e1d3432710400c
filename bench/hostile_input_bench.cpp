// How promptly the window answers texts nobody types but anybody can paste.
// Each case puts one text on the clipboard and pastes it with Ctrl+V into one
// field, the other five holding x + y = 3, x - y = 1; the field takes the text
// up to its length of 32,767 characters. Each run takes, from just before the
// event that starts it:
//   paste:     Ctrl+V handled (the field holds the text, cut at its length),
//              and the end of the event loop pass that painted the field;
//   Command1:  the click until the outcome (both labels set, or the message box
//              shown), until its first paint, and until the window answers
//              again (a timer started once the outcome is shown has fired: the
//              event loop has worked off what the click left it); beside it the
//              solver's own share, SolveSystem on the six texts the fields hold;
//   keystroke: one more digit at the end of that field (after a Backspace
//              where the field is full), handled and painted.
// After the runs the window stands idle (three seconds unless told), active, with the focus
// in that field, whose cursor blinks: the share of a core the process takes
// meanwhile, and the longest wait of a 10 ms timer, which is how long a key or a
// click could wait before the window looks at it.
// Every case runs in a process of its own, so its peak resident memory (the
// high-water mark of the process) is its own; the first case, an ordinary
// number, is the window's floor.
//
// Usage: hostile_input_bench [runs [idle ms]]   (default 5 runs and 3000 ms idle;
// QT_QPA_PLATFORM=offscreen runs it without a display). Prints medians; asserts
// nothing, but ends with status 1 when a case did not run.

#include "applicationinfo.h"
#include "formlayout.h"
#include "formprobe.h"
#include "formwindow.h"
#include "qtstrings.h"
#include "median.h"
#include "processcpu.h"
#include "qtplatform.h"
#include "solver.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct HostileCase {
    const char* name;
    int field; // 0 to 5: a1, b1, c1, a2, b2, c2
    QString (*text)();
};

QString TenMegabytesOfDigits()
{
    const qsizetype length = 10 * 1024 * 1024;
    QString text;
    text.reserve(length + 9);
    while (text.size() < length)
        text += QStringLiteral("1234567890");
    text.truncate(length);
    return text;
}

const std::array<HostileCase, 8> kCases = {{
    {"an ordinary number (floor)", 5, [] { return QStringLiteral("1"); }},
    {"10 MB of digits", 5, TenMegabytesOfDigits},
    {"100,000 blanks, then 2", 2, [] { return QString(100000, u' ') + QStringLiteral("2"); }},
    {"1e and a million 9s", 4, [] { return QStringLiteral("1e") + QString(1000 * 1000, u'9'); }},
    {"lone surrogates", 2, [] { return ToQString(u"\xDC00" u"5\xD800"); }},
    {"control characters", 2, [] { return ToQString(std::u16string_view(u"\x1B[31m5\r\n\0\x7F\x85", 10)); }},
    {"right-to-left marks", 2, [] { return ToQString(u"\u202E\u200F5\u200F"); }},
    {"emoji", 2, [] { return ToQString(u"5\U0001F600\U0001F469\U0001F3FD\u200D\U0001F4BB"); }},
}};

const std::array<const char*, 6> kOtherFields = {"1", "1", "3", "1", "-1", "1"};

std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Notes the first paint of the watched field and of the result labels, and the
// first show and paint of a message box; once the box has been painted, a timer
// notes when the box can take a click, and closes it as a user would.
class Watch : public QObject
{
public:
    Watch(const QElapsedTimer& clock, QWidget* field, QLabel* x, QLabel* y)
        : m_clock(clock), m_field(field), m_x(x), m_y(y)
    {
        qApp->installEventFilter(this);
    }

    void reset() { m_fieldPainted = m_xPainted = m_yPainted = m_boxShown = m_boxPainted = m_boxAnswered = -1; }
    bool fieldPainted() const { return m_fieldPainted >= 0; }
    bool labelsPainted() const { return m_xPainted >= 0 && m_yPainted >= 0; }
    qint64 labelsPaintedAt() const { return std::max(m_xPainted, m_yPainted); }
    qint64 boxShownAt() const { return m_boxShown; }
    qint64 boxPaintedAt() const { return m_boxPainted; }
    qint64 boxAnsweredAt() const { return m_boxAnswered; }
    const QString& boxText() const { return m_boxText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (event->type() == QEvent::Paint) {
            Note(watched == m_field, m_fieldPainted, now);
            Note(watched == m_x, m_xPainted, now);
            Note(watched == m_y, m_yPainted, now);
        }
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            Note(true, m_boxShown, now);
            m_boxText = box->text();
        }
        if (box && event->type() == QEvent::Paint && m_boxPainted < 0) {
            m_boxPainted = now;
            QTimer::singleShot(0, box, [this, box] {
                m_boxAnswered = m_clock.nsecsElapsed();
                box->accept();
            });
        }
        return false;
    }

private:
    static void Note(bool happened, qint64& at, qint64 now)
    {
        if (happened && at < 0)
            at = now;
    }

    const QElapsedTimer& m_clock;
    const QWidget* m_field;
    const QLabel* m_x;
    const QLabel* m_y;
    qint64 m_fieldPainted = -1;
    qint64 m_xPainted = -1;
    qint64 m_yPainted = -1;
    qint64 m_boxShown = -1;
    qint64 m_boxPainted = -1;
    qint64 m_boxAnswered = -1;
    QString m_boxText;
};

// Runs the event loop until the condition holds, at most ten seconds; the time
// when the pass that met it ended.
template <typename Condition>
qint64 RunUntil(const QElapsedTimer& clock, Condition condition)
{
    const qint64 began = clock.nsecsElapsed();
    while (!condition() && clock.nsecsElapsed() - began < 10'000'000'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return clock.nsecsElapsed();
}

// When a timer started now fires: the event loop has delivered what was pending.
qint64 TimerFiredAt(const QElapsedTimer& clock)
{
    qint64 firedAt = -1;
    QTimer::singleShot(0, qApp, [&clock, &firedAt] { firedAt = clock.nsecsElapsed(); });
    RunUntil(clock, [&firedAt] { return firedAt >= 0; });
    return firedAt;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct IdleLoad {
    double cpuShare;
    double longestWaitMs;
};

IdleLoad MeasureIdle(const QElapsedTimer& clock, int milliseconds)
{
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const double cpuBefore = ProcessCpuSeconds();
    const qint64 began = clock.nsecsElapsed();
    last = began;
    tick.start();
    loop.exec();
    const double wall = static_cast<double>(clock.nsecsElapsed() - began) / 1e9;
    return {(ProcessCpuSeconds() - cpuBefore) / wall, static_cast<double>(longest) / 1e6};
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Timings {
    std::vector<qint64> pasteHandled, pastePainted;
    std::vector<qint64> outcomeShown, outcomePainted, answering, solver;
    std::vector<qint64> keyHandled, keyPainted;
};

// One case in one window: fills the window, then runs the timed steps.
class CaseRunner
{
public:
    CaseRunner(const HostileCase& hostile, FormWindow& window)
        : m_window(window)
        , m_text(hostile.text())
        , m_fieldIndex(std::size_t(hostile.field))
        , m_field(Find<QLineEdit>(kFieldNames[m_fieldIndex]))
        , m_watch(m_clock, m_field, Find<QLabel>("Label7"), Find<QLabel>("Label8"))
    {
        m_clock.start();
    }

    // One run: false when the window did not do what the case needs.
    bool run()
    {
        fillOtherFields();
        return paste() && solve() && reactivate() && typeOneKey();
    }

    IdleLoad idleWithFocusInField(int milliseconds)
    {
        m_field->setFocus();
        return MeasureIdle(m_clock, milliseconds);
    }

    const Timings& timings() const { return m_timings; }
    const QString& outcome() const { return m_outcome; }

private:
    template <typename Control>
    Control* Find(const char* name) const
    {
        return FindControl<Control>(&m_window, name);
    }

    void fillOtherFields()
    {
        m_window.form().Command2_Click();
        for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
            m_texts[i] = i == m_fieldIndex ? m_text : QString::fromLatin1(kOtherFields[i]);
            if (i != m_fieldIndex)
                Find<QLineEdit>(kFieldNames[i])->setText(m_texts[i]);
        }
        QGuiApplication::clipboard()->setText(m_text);
        QTest::mouseClick(m_field, Qt::LeftButton);
        Settle();
    }

    bool paste()
    {
        m_watch.reset();
        const qint64 began = m_clock.nsecsElapsed();
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        m_timings.pasteHandled.push_back(m_clock.nsecsElapsed() - began);
        m_timings.pastePainted.push_back(RunUntil(m_clock, [this] { return m_watch.fieldPainted(); }) - began);
        const QString held = m_text.left(kFieldMaxLength);
        if (m_field->text() != held) {
            std::fprintf(stderr, "hostile_input_bench: the field holds %lld characters, not the first %lld pasted\n",
                         static_cast<long long>(m_field->text().size()), static_cast<long long>(held.size()));
            return false;
        }
        m_texts[m_fieldIndex] = held;
        Settle();
        return true;
    }

    bool solve()
    {
        m_watch.reset();
        const qint64 began = m_clock.nsecsElapsed();
        QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
        const qint64 returned = m_clock.nsecsElapsed();
        if (m_watch.boxShownAt() >= 0) {
            m_timings.outcomeShown.push_back(m_watch.boxShownAt() - began);
            m_timings.outcomePainted.push_back(m_watch.boxPaintedAt() - began);
            m_timings.answering.push_back(m_watch.boxAnsweredAt() - began);
            m_outcome = QStringLiteral("message \"%1\"").arg(m_watch.boxText());
        } else {
            m_timings.outcomeShown.push_back(returned - began);
            m_timings.outcomePainted.push_back(RunUntil(m_clock, [this] { return m_watch.labelsPainted(); }) - began);
            m_timings.answering.push_back(TimerFiredAt(m_clock) - began);
            m_outcome = QStringLiteral("X \"%1\", Y \"%2\"").arg(Find<QLabel>("Label7")->text(),
                                                                 Find<QLabel>("Label8")->text());
        }

        const qint64 solverBegan = m_clock.nsecsElapsed();
        const solver::SolveOutcome direct = solver::SolveSystem(View(m_texts[0]), View(m_texts[1]), View(m_texts[2]),
                                                                View(m_texts[3]), View(m_texts[4]), View(m_texts[5]));
        m_timings.solver.push_back(m_clock.nsecsElapsed() - solverBegan);
        Settle();
        // The window shows a message box exactly when the solver has no solution to show.
        return (m_watch.boxShownAt() >= 0) == (direct.Kind != solver::OutcomeKind::Unique);
    }

    // A window manager gives the activation back to the window once a message
    // box has closed; the offscreen platform does not, and without it the
    // window would not stand idle as a user sees it: active, its field focused.
    bool reactivate()
    {
        if (m_window.isActiveWindow())
            return true;
        m_window.activateWindow();
        if (QTest::qWaitForWindowActive(&m_window))
            return true;
        std::fputs("hostile_input_bench: the window was not active again\n", stderr);
        return false;
    }

    bool typeOneKey()
    {
        m_field->setFocus();
        m_field->end(false);
        if (m_field->text().size() == m_field->maxLength())
            QTest::keyClick(m_field, Qt::Key_Backspace); // room for the digit
        Settle();
        m_watch.reset();
        const qint64 began = m_clock.nsecsElapsed();
        QTest::keyClick(m_field, Qt::Key_7);
        m_timings.keyHandled.push_back(m_clock.nsecsElapsed() - began);
        m_timings.keyPainted.push_back(RunUntil(m_clock, [this] { return m_watch.fieldPainted(); }) - began);
        return m_field->text().endsWith(u'7');
    }

    FormWindow& m_window;
    const QString m_text;
    const std::size_t m_fieldIndex;
    QLineEdit* m_field;
    QElapsedTimer m_clock;
    Watch m_watch;
    std::array<QString, 6> m_texts;
    Timings m_timings;
    QString m_outcome;
};

int RunCase(const HostileCase& hostile, int runs, int idleMs, char* argv0)
{
    int qtArgc = 1;
    char* qtArgv[] = {argv0, nullptr};
    QApplication application(qtArgc, qtArgv);
    PrepareApplication(application, kApplicationInfo);
    FormWindow window(kApplicationInfo);
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fputs("hostile_input_bench: the window was not shown\n", stderr);
        return 1;
    }

    CaseRunner runner(hostile, window);
    for (int run = 0; run < runs; ++run) {
        if (!runner.run())
            return 1;
    }
    const IdleLoad idle = runner.idleWithFocusInField(idleMs);

    const Timings& t = runner.timings();
    std::printf("| %s | %.1f / %.1f | %.1f / %.1f / %.1f | %.2f | %.1f / %.1f | %.0f %% / %.0f | %.0f | %s |\n",
                hostile.name, MedianMs(t.pasteHandled), MedianMs(t.pastePainted), MedianMs(t.outcomeShown),
                MedianMs(t.outcomePainted), MedianMs(t.answering), MedianMs(t.solver), MedianMs(t.keyHandled),
                MedianMs(t.keyPainted), 100 * idle.cpuShare, idle.longestWaitMs,
                static_cast<double>(PeakResidentKb()) / 1024.0, qPrintable(runner.outcome()));
    std::fflush(stdout);
    return 0;
}

// Runs one case in a process of its own: this program again, with --case.
bool SpawnCase(std::size_t index, int runs, int idleMs)
{
    std::string self = "/proc/self/exe";
    std::string flag = "--case";
    std::string caseArg = std::to_string(index);
    std::string runsArg = std::to_string(runs);
    std::string idleArg = std::to_string(idleMs);
    char* args[] = {self.data(), flag.data(), caseArg.data(), runsArg.data(), idleArg.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, args, environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0) {
        const auto index = static_cast<std::size_t>(std::atoi(argv[2]));
        return index < kCases.size()
                   ? RunCase(kCases[index], std::max(1, std::atoi(argv[3])), std::max(1, std::atoi(argv[4])), argv[0])
                   : 2;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int idleMs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3000;
    std::printf("Medians of %d runs, in ms. Paste and keystroke: handled / painted. Command1: outcome shown / "
                "painted / window answering again.\n\n",
                runs);
    std::printf("| pasted text | paste | Command1 | SolveSystem alone | one more keystroke | idle, focus in the field: "
                "CPU / longest wait | peak RSS, MiB | outcome |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    bool allRan = true;
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        if (!SpawnCase(i, runs, idleMs)) {
            std::printf("| %s | failed |\n", kCases[i].name);
            allRan = false;
        }
    }
    return allRan ? 0 : 1;
}
