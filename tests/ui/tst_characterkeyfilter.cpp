// The character codes that Text6's key handler receives: which key presses
// report a code, which code, and that the field still gets every key.

#include "characterkeyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Each row sends one key press to a line edit holding "ab" and checks the codes the filter reports
// and the text the field ends with.
class TestCharacterKeyFilter : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
};

void TestCharacterKeyFilter::codes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // -1000: no code reported
    QTest::addColumn<QString>("fieldAfter");

    const int none = -1000;
    const int noMods = Qt::NoModifier;
    // Return, keypad Enter and Ctrl+M all report 13, whatever text the event carries, and the
    // field stays "ab".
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
    // U+FF01 is the single unit 0xFF01, which read as std::int16_t is 0xFF01 - 0x10000 = -255.
    QTest::newRow("unit above 0x7FFF is negative")
        << int(Qt::Key_unknown) << noMods << u"！"_s << int(std::int16_t(-255)) << u"ab！"_s;
    // The emoji takes two UTF-16 units; the first, 0xD83D, reads as 0xD83D - 0x10000 = -10179, and
    // the field still inserts the whole character.
    QTest::newRow("surrogate pair gives its first unit")
        << int(Qt::Key_unknown) << noMods << u"😀"_s << int(std::int16_t(-10179)) << u"ab😀"_s;
    // Keys whose event carries no text report nothing but still reach the field.
    QTest::newRow("arrow types nothing") << int(Qt::Key_Left) << noMods << "" << none << "ab";
    QTest::newRow("Shift alone types nothing") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << none << "ab";
}

void TestCharacterKeyFilter::codes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, fieldAfter);

    QLineEdit field(QStringLiteral("ab"));
    auto* filter = new CharacterKeyFilter(&field);
    std::optional<int> reported;
    int calls = 0;
    // The slot takes the code by reference, as a handler that may change it would, keeps the last
    // code reported and counts the calls.
    connect(filter, &CharacterKeyFilter::characterTyped, &field, [&](std::int16_t& typed) {
        reported = typed;
        ++calls;
        // The field must not have seen the key yet.
        QCOMPARE(field.text(), QStringLiteral("ab"));
    });

    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    // sendEvent delivers at once, so the signal and the field's own handling are both over when it
    // returns.
    QApplication::sendEvent(&field, &press);

    // Exactly one report per press when a code is expected, and none for rows marked with the
    // -1000 sentinel.
    QCOMPARE(calls, code == -1000 ? 0 : 1);
    if (code != -1000)
        QCOMPARE(*reported, code);
    // The filter passes every key on, so typed characters and Backspace still change the field's
    // text.
    QCOMPARE(field.text(), fieldAfter);
}

QTEST_MAIN(TestCharacterKeyFilter)
#include "tst_characterkeyfilter.moc"
