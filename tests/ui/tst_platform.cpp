// The application frame: what Qt is told of the program at start-up (name,
// version, language, look), the centred window, and a program that reads no
// argument. The message boxes' caption is checked where the commands open them.

#include "applicationinfo.h"
#include "formwindow.h"
#include "qtplatform.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qtIsToldNameVersionLanguageAndStyle();
    void groupBoxCaptionSitsInTheBorder();
    void windowIsCentredInNormalState();
    void programReadsNoArgument();
};

void TestPlatform::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void TestPlatform::qtIsToldNameVersionLanguageAndStyle()
{
    QCOMPARE(QCoreApplication::applicationName(), u"Tovarel"_s);
    QCOMPARE(QCoreApplication::applicationVersion(), u"1.00"_s);
    // No display name of its own: Qt would add it to the window's title.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

    QCOMPARE(QLocale().language(), QLocale::Chinese);
    QCOMPARE(QLocale().territory(), QLocale::China);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), u"确定"_s);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), u"复制(&C)"_s);

    QCOMPARE(QApplication::style()->name(), u"windows"_s);
}

void TestPlatform::groupBoxCaptionSitsInTheBorder()
{
    // The frame's top line runs through the middle of the caption, not below it.
    QGroupBox box(u"方程组的解"_s);
    box.resize(300, 200);
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &box);
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    QVERIFY2(label.top() < frame.top() && frame.top() < label.bottom(),
             qPrintable(u"frame top %1, caption %2..%3"_s.arg(frame.top()).arg(label.top()).arg(label.bottom())));
    QVERIFY(label.left() < box.width() / 4);
}

void TestPlatform::windowIsCentredInNormalState()
{
    FormWindow form(kApplicationInfo);
    CentreOnScreen(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowState(), Qt::WindowNoState);

    const QRect area = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    const int left = frame.left() - area.left();
    const int right = area.right() - frame.right();
    const int top = frame.top() - area.top();
    const int bottom = area.bottom() - frame.bottom();
    QVERIFY2(qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1,
             qPrintable(u"margins left %1 right %2 top %3 bottom %4"_s.arg(left).arg(right).arg(top).arg(bottom)));
}

void TestPlatform::programReadsNoArgument()
{
    // Handed to Qt, "-platform" would pick a display that is not there and the
    // program would end at once; read by nobody, it leaves the window running.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.remove(u"DISPLAY"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOVAREL_PROGRAM), {u"-platform"_s, u"xcb"_s, u"--help"_s, u"-v"_s});
    QVERIFY(program.waitForStarted());
    QVERIFY2(!program.waitForFinished(3000), program.readAllStandardError().constData());
    program.kill();
    program.waitForFinished();
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
