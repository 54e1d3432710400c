// The character codes that Text6's key handler receives: which key presses
// report a code, which code, and that the field goes on with the code as the
// handler left it: the key itself when unchanged, nothing for 0, and the
// character of any other code.

#include "characterkeyfilter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class TestCharacterKeyFilter : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void changedCodes_data();
    void changedCodes();
};

namespace {

constexpr int kNoCode = -1000;
constexpr int kUnchanged = -1000;

} // namespace

void TestCharacterKeyFilter::codes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // kNoCode: no code reported
    QTest::addColumn<QString>("fieldAfter");

    const int noMods = Qt::NoModifier;
    QTest::newRow("Return") << int(Qt::Key_Return) << noMods << "\r" << 13 << "ab";
    QTest::newRow("Return, no text") << int(Qt::Key_Return) << noMods << "" << 13 << "ab";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13 << "ab";
    QTest::newRow("keypad Enter, newline text") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\n" << 13
                                                << "ab";
    QTest::newRow("Ctrl+M types a carriage return") << int(Qt::Key_M) << int(Qt::ControlModifier) << "\r" << 13
                                                    << "ab";
    QTest::newRow("digit") << int(Qt::Key_5) << noMods << "5" << 53 << "ab5";
    QTest::newRow("minus") << int(Qt::Key_Minus) << noMods << "-" << 45 << "ab-";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << noMods << "\b" << 8 << "a";
    QTest::newRow("Chinese character") << int(Qt::Key_unknown) << noMods << u"中"_s << 0x4E2D << u"ab中"_s;
    QTest::newRow("unit above 0x7FFF is negative")
        << int(Qt::Key_unknown) << noMods << u"！"_s << int(std::int16_t(-255)) << u"ab！"_s;
    QTest::newRow("surrogate pair gives its first unit")
        << int(Qt::Key_unknown) << noMods << u"😀"_s << int(std::int16_t(-10179)) << u"ab😀"_s;
    QTest::newRow("arrow types nothing") << int(Qt::Key_Left) << noMods << "" << kNoCode << "ab";
    QTest::newRow("Shift alone types nothing") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << kNoCode
                                               << "ab";
}

void TestCharacterKeyFilter::codes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, fieldAfter);

    QLineEdit field(QStringLiteral("ab"));
    std::optional<int> reported;
    int calls = 0;
    new CharacterKeyFilter(&field, [&](std::int16_t& typed) {
        reported = typed;
        ++calls;
        // The field must not have seen the key yet.
        QCOMPARE(field.text(), QStringLiteral("ab"));
    });

    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(&field, &press);

    QCOMPARE(calls, code == kNoCode ? 0 : 1);
    if (code != kNoCode)
        QCOMPARE(*reported, code);
    QCOMPARE(field.text(), fieldAfter);
}

void TestCharacterKeyFilter::changedCodes_data()
{
    QTest::addColumn<QString>("typed"); // one key with this text
    QTest::addColumn<int>("changedTo");
    QTest::addColumn<QString>("fieldAfter");

    QTest::newRow("unchanged") << "5" << kUnchanged << "ab5";
    QTest::newRow("0: no character") << "5" << 0 << "ab";
    QTest::newRow("another digit") << "5" << int('7') << "ab7";
    QTest::newRow("a Chinese character") << "5" << 0x4E2D << u"ab中"_s;
    QTest::newRow("a negative code") << "5" << int(std::int16_t(-255)) << u"ab！"_s;
    QTest::newRow("Backspace") << "5" << 8 << "a";
    QTest::newRow("Enter, which a line edit does not take") << "5" << 13 << "ab";
    QTest::newRow("Enter made a digit") << "\r" << int('1') << "ab1";
    QTest::newRow("the code of Ctrl+V pastes") << "5" << 22 << "abbefore";
    QTest::newRow("another control character types nothing") << "5" << 7 << "ab";
}

// The handler may change the code; the field takes what it leaves.
void TestCharacterKeyFilter::changedCodes()
{
    QFETCH(QString, typed);
    QFETCH(int, changedTo);
    QFETCH(QString, fieldAfter);

    QGuiApplication::clipboard()->setText(u"before"_s); // what the code of Ctrl+V pastes
    QLineEdit field(QStringLiteral("ab"));
    int calls = 0;
    new CharacterKeyFilter(&field, [&](std::int16_t& code) {
        ++calls;
        if (changedTo != kUnchanged)
            code = std::int16_t(changedTo);
    });
    const int key = typed == "\r" ? int(Qt::Key_Return) : int(Qt::Key_5);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QApplication::sendEvent(&field, &press);

    QCOMPARE(calls, 1); // the handler runs once, not again for the character it chose
    QCOMPARE(field.text(), fieldAfter);
}

QTEST_MAIN(TestCharacterKeyFilter)
#include "tst_characterkeyfilter.moc"
