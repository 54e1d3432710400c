// The program's identity as a Linux desktop sees it: its name and version, the
// window icon in every size the desktop asks for, and the desktop file name
// that ties the window to the installed desktop entry and icons.

#include "applicationinfo.h"
#include "qtplatform.h"

#include <QApplication>
#include <QIcon>
#include <QTest>

class ApplicationIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameAndVersion();
    void windowIconHasEverySize();
    void desktopFileNameIsTheApplicationId();
};

void ApplicationIdentityTest::initTestCase()
{
    PrepareApplication(*qApp, kApplicationInfo);
}

void ApplicationIdentityTest::nameAndVersion()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tovarel"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(TOVAREL_VERSION_TEXT)); // as the build gives it
}

void ApplicationIdentityTest::windowIconHasEverySize()
{
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> expected = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(icon.availableSizes(), expected);
    for (const QSize &size : expected)
        QCOMPARE(icon.pixmap(size).size(), size);
}

void ApplicationIdentityTest::desktopFileNameIsTheApplicationId()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.tovarel.Tovarel"));
}

QTEST_MAIN(ApplicationIdentityTest)
#include "tst_applicationidentity.moc"
