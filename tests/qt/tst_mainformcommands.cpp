// The solve and clear commands driven as a user drives them: keys typed into the
// fields, Return and keypad Enter in Text6, clicks on the buttons. Message boxes
// are real; a MessageBoxCloser reads and closes each one, and records what the
// window held while the box was open, so that the tests can tell that clearing
// and moving the focus happen only after the box has gone.

#include "applicationinfo.h"
#include "formprobe.h"
#include "formwindow.h"
#include "messageboxcloser.h"
#include "qtplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// 2 X + 4 Y = -6, X - 2 Y = 6: X = 1.5, Y = -2.25.
const QStringList kUniqueSystem{"2", "4", "-6", "1", "-2", "6"};
const QStringList kEmptyFields{"", "", "", "", "", ""};
const QStringList kNoResults{"", ""};
const QStringList kUniqueResults{" 1.5", "-2.25"};

const QString kIncomplete = u"请输入完整数据!"_s;
const QString kNoSolution = u"方程组无解!"_s;
const QString kInfinitelyMany = u"方程组有无穷多组解!"_s;
const QString kOutOfRange = u"数据超出范围!"_s;

enum class Action { ClickSolve, ReturnInText6, KeypadEnterInText6, ReturnOnSolveButton, KeypadEnterOnSolveButton };

// Where the focus is while a command's message box is open.
QString FocusDuring(Action action)
{
    switch (action) {
    case Action::ReturnInText6:
    case Action::KeypadEnterInText6:
        return u"Text6"_s;
    default:
        return u"Command1"_s;
    }
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestMainFormCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void solve_data();
    void solve();
    void incompleteSolveKeepsEarlierResult();
    void solvingTwiceChangesNothingElse();
    void noSolutionThenSolveAgainIsIncomplete();
    void enterInOtherFieldsRunsNothing();
    void otherKeysInText6OnlyEdit();
    void clearWithResultsShown();
    void clearOnEmptyWindowOnlyMovesFocus();
    void editingAfterSolveKeepsResult();
    void clippedResultKeepsLabelSize();
    void accessibleNamesAndDescriptions();
    void keyPressHandlerActsOnCode13Alone();
    void enterOnClearButtonClears_data();
    void enterOnClearButtonClears();
    void resultsCanBeCopiedWithoutTakingFocus();
    void screenReaderReadsAsTheEquationsAreWritten();
    void numbersTypedByAnInputMethod_data();
    void numbersTypedByAnInputMethod();

private:
    template <typename Control = QWidget>
    Control* control(const char* name) const
    {
        return FindControl<Control>(m_form, name);
    }
    QStringList state() const; // Text1 to Text6, then Label7 and Label8
    void type(const char* field, const QString& text);
    void composeAndCommit(const char* field, const QString& text);
    void fill(const QStringList& coefficients);
    void act(Action action);
    void verifyOneBox(const QString& message, const QStringList& stateWhileOpen, const QString& focusWhileOpen);

    FormWindow* m_form = nullptr;
    std::unique_ptr<MessageBoxCloser> m_closer;
};

void TestMainFormCommands::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void TestMainFormCommands::init()
{
    m_form = new FormWindow(kApplicationInfo);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // While a box is open, the window's own focus widget is recorded with its texts.
    m_closer = std::make_unique<MessageBoxCloser>([this] {
        const QWidget* focus = m_form->focusWidget();
        return state() << (focus ? focus->objectName() : QString());
    });
}

void TestMainFormCommands::cleanup()
{
    m_closer.reset();
    delete m_form;
    m_form = nullptr;
}

QStringList TestMainFormCommands::state() const
{
    return FieldTexts(*m_form) + ResultTexts(*m_form);
}

void TestMainFormCommands::type(const char* field, const QString& text)
{
    QTest::mouseClick(control(field), Qt::LeftButton);
    QTest::keyClicks(control(field), text);
}

// As a Chinese input method delivers text: shown in the field as it is composed,
// then committed, with no key event for any of its characters.
void TestMainFormCommands::composeAndCommit(const char* field, const QString& text)
{
    QTest::mouseClick(control(field), Qt::LeftButton);
    QInputMethodEvent composing(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(text.size()), 1)});
    QApplication::sendEvent(control(field), &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(control(field), &commit);
}

void TestMainFormCommands::fill(const QStringList& coefficients)
{
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        if (!coefficients[qsizetype(i)].isEmpty())
            type(kFieldNames[i], coefficients[qsizetype(i)]);
    }
}

void TestMainFormCommands::act(Action action)
{
    switch (action) {
    case Action::ClickSolve:
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        break;
    case Action::ReturnInText6:
        QTest::mouseClick(control("Text6"), Qt::LeftButton);
        QTest::keyClick(control("Text6"), Qt::Key_Return);
        break;
    case Action::KeypadEnterInText6:
        QTest::mouseClick(control("Text6"), Qt::LeftButton);
        QTest::keyClick(control("Text6"), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Action::ReturnOnSolveButton:
        control("Command1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control("Command1"), Qt::Key_Return);
        break;
    case Action::KeypadEnterOnSolveButton:
        control("Command1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control("Command1"), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    }
}

void TestMainFormCommands::verifyOneBox(const QString& message, const QStringList& stateWhileOpen,
                                        const QString& focusWhileOpen)
{
    QCOMPARE(m_closer->seen().size(), 1);
    const SeenMessageBox& box = m_closer->seen().front();
    QCOMPARE(box.title, QStringLiteral("Quendal"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{u"确定"_s});
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(box.stateWhileOpen, QStringList(stateWhileOpen) << focusWhileOpen);
    // A plain dialog, wide enough that a window manager's title bar shows the
    // whole caption in a bold face beside its icon and close button.
    QVERIFY(!(box.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QFont titleFont = box.font;
    titleFont.setBold(true);
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(box.title);
    QVERIFY2(box.width >= captionWidth + 120, qPrintable(u"box %1 px, caption %2 px"_s.arg(box.width).arg(captionWidth)));
}

void TestMainFormCommands::solve_data()
{
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("message"); // empty: no message box
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("focus");

    using enum Action;
    QTest::newRow("all empty, click") << kEmptyFields << ClickSolve << kIncomplete << false << "" << "" << "Text1";
    QTest::newRow("Text6 empty, Return in Text6")
        << QStringList{"1", "2", "3", "4", "5", ""} << ReturnInText6 << kIncomplete << false << "" << "" << "Text1";
    QTest::newRow("Text1 empty, click")
        << QStringList{"", "2", "3", "4", "5", "6"} << ClickSolve << kIncomplete << false << "" << "" << "Text1";
    QTest::newRow("unique, click") << kUniqueSystem << ClickSolve << "" << false << " 1.5" << "-2.25" << "Command1";
    QTest::newRow("unique, Return in Text6")
        << kUniqueSystem << ReturnInText6 << "" << false << " 1.5" << "-2.25" << "Text6";
    QTest::newRow("unique, keypad Enter in Text6")
        << kUniqueSystem << KeypadEnterInText6 << "" << false << " 1.5" << "-2.25" << "Text6";
    // A field of one blank is filled and reads as 0: 0 X + Y = 2, X + 0 Y = 3.
    QTest::newRow("blank fields count as filled")
        << QStringList{" ", "1", "2", "1", " ", "3"} << ClickSolve << "" << false << " 3" << " 2" << "Command1";
    QTest::newRow("no solution, Return in Text6")
        << QStringList{"1", "1", "1", "2", "2", "3"} << ReturnInText6 << kNoSolution << true << "" << "" << "Text1";
    QTest::newRow("no solution, click")
        << QStringList{"1", "1", "1", "2", "2", "3"} << ClickSolve << kNoSolution << true << "" << "" << "Text1";
    QTest::newRow("infinitely many, click")
        << QStringList{"1", "1", "1", "2", "2", "2"} << ClickSolve << kInfinitelyMany << true << "" << "" << "Text1";
    QTest::newRow("infinitely many, keypad Enter in Text6") << QStringList{"0", "0", "0", "0", "0", "0"}
                                                           << KeypadEnterInText6 << kInfinitelyMany << true << ""
                                                           << "" << "Text1";
    // Enter presses the focused button, though neither button is the default.
    QTest::newRow("unique, Return on 求解")
        << kUniqueSystem << ReturnOnSolveButton << "" << false << " 1.5" << "-2.25" << "Command1";
    QTest::newRow("no solution, keypad Enter on 求解") << QStringList{"1", "1", "1", "2", "2", "3"}
                                                        << KeypadEnterOnSolveButton << kNoSolution << true << ""
                                                        << "" << "Text1";
    QTest::newRow("out of range, click")
        << QStringList{"1e309", "1", "1", "1", "2", "3"} << ClickSolve << kOutOfRange << false << "" << "" << "Text1";
    QTest::newRow("out of range, Return in Text6") << QStringList{"1e300", "1e300", "1", "-1e300", "1e300", "1"}
                                                   << ReturnInText6 << kOutOfRange << false << "" << "" << "Text1";
}

void TestMainFormCommands::solve()
{
    QFETCH(QStringList, coefficients);
    QFETCH(Action, action);
    QFETCH(QString, message);
    QFETCH(bool, cleared);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, focus);

    fill(coefficients);
    const QStringList before = state();
    QCOMPARE(before, coefficients + kNoResults);

    act(action);

    if (message.isEmpty()) {
        QCOMPARE(m_closer->seen().size(), 0);
    } else {
        verifyOneBox(message, before, FocusDuring(action));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(state(), (cleared ? kEmptyFields : coefficients) + QStringList(x) + QStringList(y));
    QCOMPARE(FocusOnceActive(*m_form), focus);
}

void TestMainFormCommands::incompleteSolveKeepsEarlierResult()
{
    fill(kUniqueSystem);
    act(Action::ClickSolve);
    QCOMPARE(state().mid(6), kUniqueResults);

    // Empty Text6 with the keys, then solve.
    QTest::mouseClick(control("Text6"), Qt::LeftButton);
    QTest::keyClick(control("Text6"), Qt::Key_End);
    QTest::keyClick(control("Text6"), Qt::Key_Backspace);
    const QStringList before = state();
    QCOMPARE(before, (QStringList{"2", "4", "-6", "1", "-2", "", " 1.5", "-2.25"}));

    act(Action::ClickSolve);
    verifyOneBox(kIncomplete, before, u"Command1"_s);
    QCOMPARE(state(), before);
    QCOMPARE(FocusOnceActive(*m_form), u"Text1"_s);
}

void TestMainFormCommands::solvingTwiceChangesNothingElse()
{
    fill(kUniqueSystem);
    act(Action::ReturnInText6);
    const QStringList solved = state();
    QCOMPARE(solved, kUniqueSystem + kUniqueResults);
    QCOMPARE(QApplication::focusWidget(), control("Text6"));

    QTest::keyClick(control("Text6"), Qt::Key_Return);
    QCOMPARE(state(), solved);
    QCOMPARE(QApplication::focusWidget(), control("Text6"));
    QCOMPARE(control<QLineEdit>("Text6")->cursorPosition(), 1);
    QCOMPARE(m_closer->seen().size(), 0);
}

void TestMainFormCommands::noSolutionThenSolveAgainIsIncomplete()
{
    fill({"1", "1", "1", "2", "2", "3"});
    act(Action::ReturnInText6);
    QCOMPARE(state(), kEmptyFields + kNoResults);
    QCOMPARE(FocusOnceActive(*m_form), u"Text1"_s);

    act(Action::ReturnInText6);
    QCOMPARE(m_closer->seen().size(), 2);
    QCOMPARE(m_closer->seen().at(0).text, kNoSolution);
    QCOMPARE(m_closer->seen().at(1).text, kIncomplete);
    QCOMPARE(FocusOnceActive(*m_form), u"Text1"_s);
}

void TestMainFormCommands::enterInOtherFieldsRunsNothing()
{
    // A system without a solution: the solve command would report it and clear.
    const QStringList noSolution{"1", "1", "1", "2", "2", "3"};
    fill(noSolution);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5"}) {
        QTest::mouseClick(control(name), Qt::LeftButton);
        QTest::keyClick(control(name), Qt::Key_Return);
        QTest::keyClick(control(name), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), control(name));
    }
    QCOMPARE(m_closer->seen().size(), 0);
    QCOMPARE(state(), noSolution + kNoResults);
}

void TestMainFormCommands::otherKeysInText6OnlyEdit()
{
    fill(kUniqueSystem);
    type("Text6", "5-");
    QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("65-"));
    QTest::keyClick(control("Text6"), Qt::Key_Backspace);
    QTest::keyClick(control("Text6"), Qt::Key_Space);
    QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("65 "));
    QCOMPARE(m_closer->seen().size(), 0);
    QCOMPARE(state().mid(6), (kNoResults));
}

void TestMainFormCommands::clearWithResultsShown()
{
    fill(kUniqueSystem);
    act(Action::ClickSolve);
    QCOMPARE(control<QLabel>("Label7")->toolTip(), QStringLiteral(" 1.5"));
    QCOMPARE(control<QLabel>("Label8")->toolTip(), QStringLiteral("-2.25"));

    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    QCOMPARE(state(), kEmptyFields + kNoResults);
    QCOMPARE(QApplication::focusWidget(), control("Text1"));
    QVERIFY(control<QLabel>("Label7")->toolTip().isEmpty());
    QVERIFY(control<QLabel>("Label8")->toolTip().isEmpty());
    QCOMPARE(m_closer->seen().size(), 0);
}

void TestMainFormCommands::clearOnEmptyWindowOnlyMovesFocus()
{
    QTest::mouseClick(control("Text4"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), control("Text4"));
    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    QCOMPARE(state(), kEmptyFields + kNoResults);
    QCOMPARE(QApplication::focusWidget(), control("Text1"));
}

void TestMainFormCommands::editingAfterSolveKeepsResult()
{
    fill(kUniqueSystem);
    act(Action::ClickSolve);
    type("Text1", "7");
    QTest::keyClick(control("Text3"), Qt::Key_Backspace);
    QCOMPARE(state(), (QStringList{"27", "4", "-", "1", "-2", "6", " 1.5", "-2.25"}));
}

void TestMainFormCommands::clippedResultKeepsLabelSize()
{
    // 3 X = 1, Y = 1: X has fifteen digits, wider than Label7.
    fill({"3", "0", "1", "0", "1", "1"});
    const QRect before = control("Label7")->geometry();
    act(Action::ClickSolve);
    auto* label7 = control<QLabel>("Label7");
    QCOMPARE(label7->text(), QStringLiteral(" 0.333333333333333"));
    QCOMPARE(label7->geometry(), before);
    QVERIFY(label7->sizeHint().width() > label7->width());
    QCOMPARE(label7->toolTip(), label7->text());
}

void TestMainFormCommands::accessibleNamesAndDescriptions()
{
    const QStringList coefficients{"a1", "b1", "c1", "a2", "b2", "c2"};
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control(kFieldNames[i]));
        QVERIFY(field);
        QVERIFY2(field->text(QAccessible::Name).contains(coefficients[qsizetype(i)]), kFieldNames[i]);
    }

    fill(kUniqueSystem);
    act(Action::ClickSolve);
    // A result label is named by the value it shows and described by what it is.
    const struct {
        const char* name;
        QString shown;
        QChar unknown;
        QChar other;
    } results[] = {{"Label7", " 1.5", u'X', u'Y'}, {"Label8", "-2.25", u'Y', u'X'}};
    for (const auto& result : results) {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(control(result.name));
        QVERIFY(label);
        QCOMPARE(label->text(QAccessible::Name), result.shown);
        const QString description = label->text(QAccessible::Description);
        QVERIFY2(description.contains(result.unknown) && !description.contains(result.other),
                 qPrintable(description));
    }
}

void TestMainFormCommands::keyPressHandlerActsOnCode13Alone()
{
    fill(kUniqueSystem);
    for (std::int16_t code : {std::int16_t{10}, std::int16_t{-13}, std::int16_t{13 + 256}, std::int16_t{0}}) {
        std::int16_t keyAscii = code;
        m_form->form().Text6_KeyPress(keyAscii);
        QCOMPARE(keyAscii, code);
        QCOMPARE(state().mid(6), (kNoResults));
    }
    std::int16_t enter = 13;
    m_form->form().Text6_KeyPress(enter);
    QCOMPARE(enter, std::int16_t{13});
    QCOMPARE(state().mid(6), kUniqueResults);
    QCOMPARE(m_closer->seen().size(), 0);
}

void TestMainFormCommands::enterOnClearButtonClears_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestMainFormCommands::enterOnClearButtonClears()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    fill(kUniqueSystem);
    act(Action::ClickSolve);
    QWidget* clear = control("Command2");
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, key, modifiers);
    QCOMPARE(state(), kEmptyFields + kNoResults);
    QCOMPARE(QApplication::focusWidget(), control("Text1"));
}

void TestMainFormCommands::resultsCanBeCopiedWithoutTakingFocus()
{
    fill(kUniqueSystem);
    act(Action::ClickSolve);
    // The window's own focus: the context menu takes the activation for a while.
    QWidget* focus = m_form->focusWidget();
    QCOMPARE(focus, control("Command1"));

    const struct {
        const char* name;
        QString value;
        QString copied; // without the blank that stands for a plus sign
    } results[] = {{"Label7", " 1.5", "1.5"}, {"Label8", "-2.25", "-2.25"}};
    for (const auto& result : results) {
        auto* label = control<QLabel>(result.name);
        // A drag across the label selects its text, and leaves the focus alone.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 10));
        QTest::mouseMove(label, QPoint(label->width() - 2, 10));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 2, 10));
        QCOMPARE(label->selectedText(), result.value);
        QCOMPARE(m_form->focusWidget(), focus);

        // With nothing selected, the context menu offers 复制, which copies the value.
        label->setSelection(0, 0);
        QGuiApplication::clipboard()->clear();
        QStringList offered;
        QTimer::singleShot(0, label, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                offered << QString(action->text()).remove(u"(&C)"_s).remove(u'&');
            menu->actions().front()->trigger();
            menu->close();
        });
        const QPoint inside(5, 10);
        QContextMenuEvent request(QContextMenuEvent::Mouse, inside, label->mapToGlobal(inside));
        QApplication::sendEvent(label, &request);
        QCOMPARE(offered, QStringList{u"复制"_s});
        QCOMPARE(QGuiApplication::clipboard()->text(), result.copied);
        QCOMPARE(m_form->focusWidget(), focus);
    }
}

void TestMainFormCommands::screenReaderReadsAsTheEquationsAreWritten()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Tovarel"_s);

    // Depth first, as a screen reader walks the window; each child knows its place.
    // What is not on the screen, the solution's announcement, is not read.
    QStringList read;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            QVERIFY(child);
            QCOMPARE(node->indexOfChild(child), i);
            QCOMPARE(child->parent()->object(), node->object());
            if (!child->state().invisible)
                read << child->text(QAccessible::Name);
            walk(child);
        }
    };
    walk(window);
    // Empty result labels are read as what they stand for, not as their group box.
    const QStringList expected{u"Tovarel"_s, u"系数 a1"_s, u"X+"_s, u"系数 b1"_s, u"Y="_s, u"系数 c1"_s,
                               u"系数 a2"_s, u"X+"_s,      u"系数 b2"_s, u"Y="_s, u"系数 c2"_s, u"求解"_s,
                               u"再来"_s,    u"方程组的解"_s, u"X="_s, u"X 的值"_s, u"Y="_s, u"Y 的值"_s};
    QCOMPARE(read, expected);
}

void TestMainFormCommands::numbersTypedByAnInputMethod_data()
{
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<QStringList>("results");
    // x + y = 3, x - y = 1 in full-width mode.
    QTest::newRow("full-width") << QStringList{u"１"_s, u"１"_s, u"３"_s, u"１"_s, u"－１"_s, u"１"_s}
                                << QStringList{u" 2"_s, u" 1"_s};
    // 0.5 X + 2 Y = -3, X - 2 Y = 6 with Chinese punctuation, a pasted minus
    // sign and an ideographic space: X = 2, Y = -2.
    QTest::newRow("Chinese punctuation") << QStringList{u"０。５"_s, u"\u3000２"_s, u"−３"_s, u"１"_s, u"－２"_s,
                                                        u"６．０"_s}
                                         << QStringList{u" 2"_s, u"-2"_s};
    QTest::newRow("mixed with ASCII") << QStringList{u"２"_s, u"4"_s, u"-６"_s, u"１"_s, u"－2"_s, u"6"_s}
                                      << kUniqueResults;
    QTest::newRow("exponents") << QStringList{u"１Ｅ－１６０"_s, u"0"_s, u"1"_s, u"0"_s, u"1ｅ−160"_s, u"１"_s}
                               << QStringList{u" 1.00001113294126E+160"_s, u" 1.00001113294126E+160"_s};
}

void TestMainFormCommands::numbersTypedByAnInputMethod()
{
    QFETCH(QStringList, committed);
    QFETCH(QStringList, results);
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        composeAndCommit(kFieldNames[i], committed[qsizetype(i)]);
    QCOMPARE(FieldTexts(*m_form), committed);
    act(Action::ClickSolve);
    QCOMPARE(m_closer->seen().size(), 0);
    QCOMPARE(ResultTexts(*m_form), results);
}

QTEST_MAIN(TestMainFormCommands)
#include "tst_mainformcommands.moc"
