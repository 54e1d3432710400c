// Texts nobody types but anybody can paste, put into the window the way a user
// does it: on the clipboard, then Ctrl+V in the field. Every field of a case is
// filled that way. A field holds at most its standard length of 32,767
// characters, and a longer paste is cut there. Then a click on Command1 gives
// the outcome the texts call for, no field loses a character it held (unless
// the outcome is the one that clears the window), and afterwards the window
// still edits and the event loop still runs.
//
// What the solver makes of each text on its own is tested with the solver; here
// the point is the way through the window: the line edit and its length, the
// clipboard, the message box, a field full to its limit, and input methods.

#include "applicationinfo.h"
#include "formlayout.h"
#include "formprobe.h"
#include "formwindow.h"
#include "qtstrings.h"
#include "messageboxcloser.h"
#include "processcpu.h"
#include "qtplatform.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kBigPasteLength = 5 * kMegabyte;

const QString kIncomplete = u"请输入完整数据!"_s;
const QString kInfinitelyMany = u"方程组有无穷多组解!"_s;
const QString kOutOfRange = u"数据超出范围!"_s;

QString Digits(qsizetype length)
{
    QString text;
    text.reserve(length + 9);
    while (text.size() < length)
        text += u"1234567890"_s;
    text.truncate(length);
    return text;
}

QString Repeated(QChar character, qsizetype count) { return QString(count, character); }

// The share of one core the process takes while its event loop runs, idle, for
// the given time.
double IdleCpuShare(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuBefore = ProcessCpuSeconds();
    wall.start();
    loop.exec();
    return (ProcessCpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
}

// A short, printable account of texts that may run to megabytes: the length,
// and the first and last code units of each, so a failing comparison stays
// readable.
QString Printable(const QString& text)
{
    QString printable;
    for (QChar unit : text)
        printable += unit.isPrint() && unit.unicode() < 0x80 ? QString(unit)
                                                             : u"\\u%1"_s.arg(int(unit.unicode()), 4, 16, QChar(u'0'));
    return printable;
}

QString Describe(const QStringList& texts)
{
    constexpr qsizetype kShown = 12;
    QStringList parts;
    for (const QString& text : texts) {
        const QString shown = text.size() <= 2 * kShown
                                  ? Printable(text)
                                  : Printable(text.first(kShown)) + u"..."_s + Printable(text.last(kShown));
        parts << u"%1:\"%2\""_s.arg(text.size()).arg(shown);
    }
    return parts.join(u", ");
}

// QCOMPARE would print every character of a ten-megabyte field.
#define VERIFY_TEXTS(actual, expected)                                                                             \
    do {                                                                                                           \
        const QStringList actualTexts = (actual);                                                                  \
        const QStringList expectedTexts = (expected);                                                              \
        QVERIFY2(actualTexts == expectedTexts,                                                                     \
                 qPrintable(u"\n   Actual: "_s + Describe(actualTexts) + u"\n Expected: "_s                        \
                            + Describe(expectedTexts)));                                                           \
    } while (false)

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pastedTexts_data();
    void pastedTexts();
    void fieldsHoldTheStandardLength();
    void fullFieldLeavesWindowIdle();
    void inputMethodInALongField();

private:
    template <typename Control = QWidget>
    Control* control(const char* name) const
    {
        return FindControl<Control>(m_form, name);
    }
    void paste(const char* field, const QString& text);

    FormWindow* m_form = nullptr;
    std::unique_ptr<MessageBoxCloser> m_closer;
};

void TestHostileInput::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void TestHostileInput::init()
{
    m_form = new FormWindow(kApplicationInfo);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // The texts are shared, not copied: a megabyte field costs nothing here.
    m_closer = std::make_unique<MessageBoxCloser>([this] { return FieldTexts(*m_form) + ResultTexts(*m_form); });
}

void TestHostileInput::cleanup()
{
    m_closer.reset();
    delete m_form;
    m_form = nullptr;
    QGuiApplication::clipboard()->clear();
}

void TestHostileInput::paste(const char* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(control(field), Qt::LeftButton);
    QTest::keyClick(control(field), Qt::Key_V, Qt::ControlModifier);
}

void TestHostileInput::pastedTexts_data()
{
    QTest::addColumn<QStringList>("coefficients"); // Text1 to Text6, each pasted
    QTest::addColumn<int>("hostileField");         // edited by a keystroke afterwards
    QTest::addColumn<QString>("message");          // empty: no message box
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    // x + y = c1, x - y = 1, with the hostile text in a1, b2 or c1, c2.
    const auto simple = [](int field, const QString& text) {
        QStringList coefficients{u"1"_s, u"1"_s, u"3"_s, u"1"_s, u"-1"_s, u"1"_s};
        coefficients[field] = text;
        return coefficients;
    };
    const QString blanks = Repeated(u' ', 100000);
    const QString blanksThatFit = Repeated(u' ', kFieldMaxLength - 1);
    const QString nines = Repeated(u'9', 1000 * 1000);
    const QString none;

    QTest::newRow("5 MB of digits, c2") << simple(5, Digits(kBigPasteLength)) << 5 << kOutOfRange << none << none;

    // 2 x + 3 y = 8, x - y = -1.
    QTest::newRow("blanks to the limit, then a number, a1")
        << QStringList{blanksThatFit + u"2"_s, u"3"_s, u"8"_s, u"1"_s, u"-1"_s, u"-1"_s} << 0 << none << u" 1"_s
        << u" 2"_s;
    // Cut at the limit, a1 holds blanks alone: filled, and read as 0.
    QTest::newRow("100,000 blanks then a number, a1, cut before the number")
        << QStringList{blanks + u"2"_s, u"3"_s, u"8"_s, u"1"_s, u"-1"_s, u"-1"_s} << 0 << none
        << u" 1.66666666666667"_s << u" 2.66666666666667"_s;
    QTest::newRow("100,000 blanks then a number, b2 empty")
        << QStringList{blanks + u"2"_s, u"3"_s, u"8"_s, u"1"_s, QString(), u"-1"_s} << 0 << kIncomplete << none
        << none;
    QTest::newRow("100,000 blanks in every field")
        << QStringList(6, blanks) << 2 << kInfinitelyMany << none << none;

    QTest::newRow("million-digit exponent, b2") << simple(4, u"1e"_s + nines) << 4 << kOutOfRange << none << none;
    QTest::newRow("million-digit negative exponent, a1")
        << simple(0, u"1e-"_s + nines) << 0 << none << u" 4"_s << u" 3"_s;
    QTest::newRow("million-digit exponent, c2 empty")
        << QStringList{u"1"_s, u"1"_s, u"3"_s, u"1"_s, u"-1e"_s + nines, QString()} << 4 << kIncomplete << none
        << none;

    // c1 reading as 0 gives x = 0.5, y = -0.5; reading as 5, x = 3, y = 2.
    QTest::newRow("lone high surrogate, c1") << simple(2, ToQString(u"\xD800")) << 2 << none << u" 0.5"_s << u"-0.5"_s;
    QTest::newRow("lone low surrogate after a digit, c1")
        << simple(2, ToQString(u"5\xDC00")) << 2 << none << u" 3"_s << u" 2"_s;
    QTest::newRow("reversed surrogate pair before a digit, c1")
        << simple(2, ToQString(u"\xDE00\xD83D" u"5")) << 2 << none << u" 0.5"_s << u"-0.5"_s;
    QTest::newRow("lone surrogate after an overflowing number, a1")
        << simple(0, ToQString(u"1e999\xDBFF")) << 0 << kOutOfRange << none << none;

    QTest::newRow("terminal escape sequence, c1")
        << simple(2, ToQString(u"\x1B[31m5\x1B[0m")) << 2 << none << u" 0.5"_s << u"-0.5"_s;
    QTest::newRow("NUL inside a number, c1")
        << simple(2, ToQString(std::u16string_view(u"5\0" "7", 3))) << 2 << none << u" 3"_s << u" 2"_s;
    QTest::newRow("line breaks, c1") << simple(2, ToQString(u"5\r\n7\n")) << 2 << none << u" 3"_s << u" 2"_s;
    QTest::newRow("DEL, C1 controls and a bell, c1")
        << simple(2, ToQString(u"5\x7F\x85\x9B\x07")) << 2 << none << u" 3"_s << u" 2"_s;
    QTest::newRow("control characters only, c2 empty")
        << QStringList{u"1"_s, u"1"_s, ToQString(u"\x01\x02\x03"), u"1"_s, u"-1"_s, QString()} << 2 << kIncomplete
        << none << none;

    QTest::newRow("right-to-left mark before the number, c1")
        << simple(2, ToQString(u"\u200F5")) << 2 << none << u" 0.5"_s << u"-0.5"_s;
    QTest::newRow("right-to-left mark after the number, c1")
        << simple(2, ToQString(u"5\u200F")) << 2 << none << u" 3"_s << u" 2"_s;
    QTest::newRow("right-to-left override and Arabic digits, c1")
        << simple(2, ToQString(u"\u202E\u0665\u202C")) << 2 << none << u" 0.5"_s << u"-0.5"_s;
    QTest::newRow("right-to-left embedding around an overflowing number, b2")
        << simple(4, ToQString(u"\u202B-1e400\u202C")) << 4 << none << u" 1"_s << u" 2"_s;

    QTest::newRow("emoji after a digit, c1") << simple(2, ToQString(u"5\U0001F600")) << 2 << none << u" 3"_s << u" 2"_s;
    QTest::newRow("emoji with joiners and a skin tone, c1")
        << simple(2, ToQString(u"\U0001F469\U0001F3FD\u200D\U0001F4BB")) << 2 << none << u" 0.5"_s << u"-0.5"_s;
    QTest::newRow("emoji in every field") << QStringList(6, ToQString(u"\U0001F600")) << 5 << kInfinitelyMany << none
                                          << none;
}

void TestHostileInput::pastedTexts()
{
    QFETCH(QStringList, coefficients);
    QFETCH(int, hostileField);
    QFETCH(QString, message);
    QFETCH(QString, x);
    QFETCH(QString, y);

    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        if (!coefficients[qsizetype(i)].isEmpty())
            paste(kFieldNames[i], coefficients[qsizetype(i)]);
    }
    // What each field holds: the paste, cut at the fields' length.
    QStringList held;
    for (const QString& pasted : coefficients)
        held << pasted.left(kFieldMaxLength);
    VERIFY_TEXTS(FieldTexts(*m_form), held);

    QTest::mouseClick(control("Command1"), Qt::LeftButton);

    const bool cleared = message == kInfinitelyMany;
    if (message.isEmpty()) {
        QCOMPARE(m_closer->seen().size(), 0);
        QCOMPARE(ResultTexts(*m_form), (QStringList{x, y}));
    } else {
        QCOMPARE(m_closer->seen().size(), 1);
        const SeenMessageBox& box = m_closer->seen().front();
        QCOMPARE(box.title, u"Quendal"_s);
        QCOMPARE(box.text, message);
        VERIFY_TEXTS(box.stateWhileOpen, (held + QStringList{QString(), QString()}));
        QCOMPARE(ResultTexts(*m_form), (QStringList{QString(), QString()}));
        QCOMPARE(FocusOnceActive(*m_form), u"Text1"_s);
    }
    const QStringList after = cleared ? QStringList(6, QString()) : held;
    VERIFY_TEXTS(FieldTexts(*m_form), after);

    // The window still edits: one more key at the end of the hostile field,
    // unless that field is full.
    const char* field = kFieldNames[std::size_t(hostileField)];
    QTest::mouseClick(control(field), Qt::LeftButton);
    QTest::keyClick(control(field), Qt::Key_End);
    QTest::keyClick(control(field), Qt::Key_7);
    QStringList edited = after;
    edited[hostileField] = (edited[hostileField] + u'7').left(kFieldMaxLength);
    VERIFY_TEXTS(FieldTexts(*m_form), edited);

    // And the event loop still runs.
    bool timerFired = false;
    QTimer::singleShot(0, this, [&timerFired] { timerFired = true; });
    QVERIFY(QTest::qWaitFor([&timerFired] { return timerFired; }));
}

void TestHostileInput::fieldsHoldTheStandardLength()
{
    for (const char* name : kFieldNames)
        QCOMPARE(control<QLineEdit>(name)->maxLength(), 32767);
}

// A field full to its limit, with the focus: the cursor blinks and each blink
// paints the field, which must leave the window idle and a key answered at once.
void TestHostileInput::fullFieldLeavesWindowIdle()
{
    const QString digits = Digits(kBigPasteLength);
    paste("Text3", digits);
    auto* field = control<QLineEdit>("Text3");
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text().size(), kFieldMaxLength);
    QTest::qWait(100); // the paste's own repaint

    // Idle takes about 1 % of a core; a whole core would be a field that keeps
    // painting itself.
    const double share = IdleCpuShare(1000);
    QVERIFY2(share < 0.25, qPrintable(u"CPU while idle: %1 % of a core"_s.arg(100 * share, 0, 'f', 0)));

    // A key in the middle replaces nothing and lands where it is typed, once a
    // character has made room; the field is painted within the same pass.
    const int middle = int(kFieldMaxLength / 2);
    field->setCursorPosition(middle);
    QTest::keyClick(field, Qt::Key_Backspace);
    QElapsedTimer answered;
    answered.start();
    QTest::keyClick(field, Qt::Key_5);
    field->repaint();
    const qint64 nanoseconds = answered.nsecsElapsed();
    QString expected = digits.left(kFieldMaxLength);
    expected[middle - 1] = u'5';
    VERIFY_TEXTS(QStringList{field->text()}, QStringList{expected});
    QCOMPARE(field->cursorPosition(), middle);
    qInfo("A key in the full field, handled and painted: %.2f ms", double(nanoseconds) / 1e6);
}

// Composition is shown in the field and a commit lands at the cursor, whatever
// the length of the text around it.
void TestHostileInput::inputMethodInALongField()
{
    const QString digits = Digits(2000);
    paste("Text1", digits);
    auto* field = control<QLineEdit>("Text1");
    field->setCursorPosition(1000);
    const QImage before = field->grab().toImage();

    QInputMethodEvent composing(u"zhong"_s, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 5, 1)});
    QApplication::sendEvent(field, &composing);
    QCOMPARE(field->text(), digits); // composing is not text yet
    QVERIFY2(field->grab().toImage() != before, "the text being composed is shown");

    QInputMethodEvent commit;
    commit.setCommitString(u"中"_s);
    QApplication::sendEvent(field, &commit);
    QString expected = digits;
    expected.insert(1000, u'中');
    QCOMPARE(field->text(), expected);
    QCOMPARE(field->cursorPosition(), 1001);
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
