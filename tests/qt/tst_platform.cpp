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
    void x11IsPreferredToWayland_data();
    void x11IsPreferredToWayland();
    void oversizedWindowKeepsItsTitleBarOnScreen_data();
    void oversizedWindowKeepsItsTitleBarOnScreen();
    void withoutDisplayTheProgramSaysSoAndEnds_data();
    void withoutDisplayTheProgramSaysSoAndEnds();
};

void TestPlatform::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void TestPlatform::qtIsToldNameVersionLanguageAndStyle()
{
    QCOMPARE(QCoreApplication::applicationName(), u"Tovarel"_s);
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(TOVAREL_VERSION_TEXT)); // as the build gives it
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

void TestPlatform::x11IsPreferredToWayland_data()
{
    QTest::addColumn<QString>("display"); // empty: not set
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("platform"); // empty: none asked for
    QTest::newRow("a Wayland desktop with Xwayland") << u":0"_s << u"wayland-0"_s << u"xcb"_s;
    QTest::newRow("an X11 desktop") << u":0"_s << QString() << u"xcb"_s;
    QTest::newRow("a Wayland desktop alone") << QString() << u"wayland-0"_s << u"wayland"_s;
    QTest::newRow("no display") << QString() << QString() << QString();
}

void TestPlatform::x11IsPreferredToWayland()
{
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, platform);
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", waylandDisplay.toLocal8Bit());
    const char* chosen = DefaultPlatform();
    qputenv("DISPLAY", savedDisplay);
    qputenv("WAYLAND_DISPLAY", savedWayland);
    QCOMPARE(QString::fromLatin1(chosen ? chosen : ""), platform);
}

void TestPlatform::oversizedWindowKeepsItsTitleBarOnScreen_data()
{
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("extraHeight");
    QTest::newRow("too wide") << 300 << -200;
    QTest::newRow("too high") << -200 << 300;
    QTest::newRow("too wide and too high") << 300 << 300;
}

void TestPlatform::oversizedWindowKeepsItsTitleBarOnScreen()
{
    // Centred along an axis where it fits; from the work area's edge where it does not.
    QFETCH(int, extraWidth);
    QFETCH(int, extraHeight);
    QWidget window;
    const QRect area = window.screen()->availableGeometry();
    window.resize(area.width() + extraWidth, area.height() + extraHeight);
    CentreOnScreen(window);
    const QRect frame = window.frameGeometry();
    const int expectedLeft = extraWidth > 0 ? area.left() : area.left() + (area.width() - frame.width()) / 2;
    const int expectedTop = extraHeight > 0 ? area.top() : area.top() + (area.height() - frame.height()) / 2;
    QVERIFY2(qAbs(frame.left() - expectedLeft) <= 1 && qAbs(frame.top() - expectedTop) <= 1,
             qPrintable(u"at %1,%2 in %3x%4"_s.arg(frame.left()).arg(frame.top()).arg(area.width()).arg(area.height())));
}

void TestPlatform::withoutDisplayTheProgramSaysSoAndEnds_data()
{
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::addColumn<QString>("platform");
    QTest::newRow("no display at all") << QString() << QString();
    QTest::newRow("a display that is not there") << u":4242"_s << QString();
    QTest::newRow("a platform that does not exist") << QString() << u"nowhere"_s;
}

void TestPlatform::withoutDisplayTheProgramSaysSoAndEnds()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);
    if (!platform.isEmpty())
        environment.insert(u"QT_QPA_PLATFORM"_s, platform);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOVAREL_PROGRAM), {});
    QVERIFY(program.waitForFinished(10000));
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(error.count(u'\n'), 1);
    QVERIFY2(error.startsWith(u"Tovarel: "_s) && error.contains(u"图形显示"_s), qPrintable(error));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
