#include "platform.h"
#include "qtplatform.h"

#include "applicationinfo.h"
#include "formwindow.h"
#include "qtstrings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTranslator>

#include <string>

namespace {

// Qt's "Windows" style sets a group box's caption into the top edge of its
// border, at the left, as the classic desktop does; Fusion would draw it above.
constexpr const char* kControlStyle = "Windows";

// The window icon's sizes, drawn from app/icons/tovarel.svg.
constexpr int kIconSizes[] = {TOVAREL_ICON_SIZES};

// The name of the desktop entry, the metainfo and the icons that the install puts
// on the system; Wayland compositors match the window to them by it.
constexpr const char* kApplicationId = TOVAREL_APPLICATION_ID;

} // namespace

void PrepareApplication(QApplication& application, const ApplicationInfo& info)
{
    // No application display name: Qt would append it to every window title.
    QCoreApplication::setApplicationName(ToQString(info.ExecutableName));
    QCoreApplication::setApplicationVersion(ToQString(info.Version));

    const QLocale locale(ToQString(info.LocaleName));
    QLocale::setDefault(locale);
    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);

    QApplication::setStyle(QString::fromLatin1(kControlStyle));

    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/tovarel-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

void CentreOnScreen(QWidget& window)
{
    // With its native window made, the window knows its frame wherever the
    // platform tells the frame before showing; elsewhere (X11) the frame comes
    // later and the client area alone is centred.
    window.winId();
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

int Start(const ApplicationInfo& info)
{
    std::string programName(info.ExecutableName);
    int argc = 1;
    char* argv[] = {programName.data(), nullptr};
    QApplication application(argc, argv);
    PrepareApplication(application, info);

    FormWindow window(info);
    CentreOnScreen(window);
    window.show();
    return QApplication::exec();
}
