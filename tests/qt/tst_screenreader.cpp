// What a screen reader finds of the solution: the announcement among the
// solution's controls, named by what the window shows once a command has ended.
// That Orca speaks it, and the focus after a clear, the end-to-end run hears;
// Qt's offscreen platform has no bridge to a screen reader to pass events to.

#include "applicationinfo.h"
#include "formprobe.h"
#include "formwindow.h"
#include "messageboxcloser.h"
#include "qtplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QStringList kUniqueSystem{"2", "4", "-6", "1", "-2", "6"}; // X = 1.5, Y = -2.25
const QStringList kNoSolution{"1", "1", "1", "2", "2", "3"};

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void announcementIsAnInvisibleNotification();
    void solveAnnouncesXAndY_data();
    void solveAnnouncesXAndY();
    void withoutSolutionShownNothingIsAnnounced_data();
    void withoutSolutionShownNothingIsAnnounced();

private:
    template <typename Control = QWidget>
    Control* control(const char* name) const
    {
        return FindControl<Control>(m_form, name);
    }
    void fill(const QStringList& coefficients);
    QAccessibleInterface* announcement() const;
    bool announces(const QString& name) const;

    FormWindow* m_form = nullptr;
    std::unique_ptr<MessageBoxCloser> m_closer;
};

void TestScreenReader::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void TestScreenReader::init()
{
    m_form = new FormWindow(kApplicationInfo);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_closer = std::make_unique<MessageBoxCloser>([] { return QStringList(); });
}

void TestScreenReader::cleanup()
{
    m_closer.reset();
    delete m_form;
    m_form = nullptr;
}

void TestScreenReader::fill(const QStringList& coefficients)
{
    for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
        auto* field = control<QLineEdit>(kFieldNames[i]);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, coefficients[qsizetype(i)]);
    }
}

QAccessibleInterface* TestScreenReader::announcement() const
{
    QAccessibleInterface* solution = QAccessible::queryAccessibleInterface(control("Frame2"));
    for (int i = 0; i < solution->childCount(); ++i) {
        if (solution->child(i)->role() == QAccessible::Notification)
            return solution->child(i);
    }
    return nullptr;
}

// Whether the announcement becomes the given name within five seconds.
bool TestScreenReader::announces(const QString& name) const
{
    return QTest::qWaitFor([&] { return announcement()->text(QAccessible::Name) == name; });
}

void TestScreenReader::announcementIsAnInvisibleNotification()
{
    QAccessibleInterface* told = announcement();
    QVERIFY(told);
    QVERIFY(told->state().invisible);
    QCOMPARE(told->text(QAccessible::Name), QString());
    QCOMPARE(told->childCount(), 0);
}

void TestScreenReader::solveAnnouncesXAndY_data()
{
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<bool>("enterInText6"); // else a click on 求解
    QTest::addColumn<QString>("announced");
    QTest::newRow("Enter in c2") << QStringList{"1", "1", "3", "1", "-1", "1"} << true << u"X= 2 Y= 1"_s;
    QTest::newRow("click, negative Y") << kUniqueSystem << false << u"X= 1.5 Y=-2.25"_s;
    QTest::newRow("X and Y the same") << QStringList{"1", "0", "1", "0", "1", "1"} << true << u"X= 1 Y= 1"_s;
}

void TestScreenReader::solveAnnouncesXAndY()
{
    QFETCH(QStringList, coefficients);
    QFETCH(bool, enterInText6);
    QFETCH(QString, announced);
    fill(coefficients);
    QWidget* focus = enterInText6 ? control("Text6") : control("Command1");
    focus->setFocus();
    if (enterInText6)
        QTest::keyClick(focus, Qt::Key_Return);
    else
        QTest::mouseClick(focus, Qt::LeftButton);
    // Told once the command has ended, X and Y together.
    QCOMPARE(announcement()->text(QAccessible::Name), QString());
    QVERIFY2(announces(announced), qPrintable(announcement()->text(QAccessible::Name)));
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestScreenReader::withoutSolutionShownNothingIsAnnounced_data()
{
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name"); // the announcement's afterwards
    QTest::newRow("clear") << kUniqueSystem << u"Command2"_s << QString();
    QTest::newRow("no solution: message, then clear") << kNoSolution << u"Command1"_s << QString();
    QTest::newRow("incomplete: message, the earlier X and Y stay")
        << QStringList{"2", "4", "-6", "1", "-2", ""} << u"Command1"_s << u"X= 1.5 Y=-2.25"_s;
}

void TestScreenReader::withoutSolutionShownNothingIsAnnounced()
{
    QFETCH(QStringList, coefficients);
    QFETCH(QString, button);
    QFETCH(QString, name);
    fill(kUniqueSystem);
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QVERIFY2(announces(u"X= 1.5 Y=-2.25"_s), qPrintable(announcement()->text(QAccessible::Name)));
    fill(coefficients);

    QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
    FocusOnceActive(*m_form);
    QVERIFY2(announces(name), qPrintable(announcement()->text(QAccessible::Name)));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
