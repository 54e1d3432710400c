#include "platform.h"
#include "qtplatform.h"

#include "announcementaccessible.h"
#include "applicationinfo.h"
#include "caretfilter.h"
#include "formlayout.h"
#include "formwindow.h"
#include "qtstrings.h"
#include "readingorderaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Qt's "Windows" style sets a group box's caption into the top edge of its
// border, at the left, as the classic desktop does; Fusion would draw it above.
constexpr const char* kControlStyle = "Windows";

// The window icon's sizes, drawn from app/icons/tovarel.svg.
constexpr int kIconSizes[] = {TOVAREL_ICON_SIZES};

// The name of the desktop entry, the metainfo and the icons that the install puts
// on the system; Wayland compositors match the window to them by it.
constexpr const char* kApplicationId = TOVAREL_APPLICATION_ID;

// What the user is told on standard error when no windowing platform can be
// started, such as from a terminal without a graphical display.
constexpr const char* kNoDisplayMessage = "Tovarel: 无法启动图形界面，本程序需要图形显示（X11 或 Wayland）。\n";

// While the platform starts, Qt's messages are held back. Where it cannot start,
// Qt would end the process with abort() and advice to reinstall; the program
// prints one line of its own instead and ends with status 1. Once the platform
// runs, the held messages go out as usual.
class PlatformStartGuard
{
public:
    PlatformStartGuard() { s_previous = qInstallMessageHandler(&Hold); }

    ~PlatformStartGuard()
    {
        qInstallMessageHandler(s_previous);
        for (const HeldMessage& held : std::exchange(s_held, {})) {
            const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
            s_previous(held.type, context, held.text);
        }
    }

    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            std::fputs(kNoDisplayMessage, stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        s_held.push_back({type, QByteArray(context.category), text});
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<HeldMessage> s_held;
};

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

    // Read as PNG outright: a reader left to find the format itself first loads
    // every image format plugin and asks each of them, a millisecond of start-up.
    QIcon icon;
    for (const int size : kIconSizes) {
        QImageReader png(QStringLiteral(":/icons/tovarel-%1.png").arg(size), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImageReader(&png));
    }
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));

    QAccessible::installFactory(&ReadingOrderAccessible::Create);
    QAccessible::installFactory(&AnnouncementAccessible::Create);
    InstallCaretFilter();
}

void CentreOnScreen(QWidget& window)
{
    // With its native window made, the window knows its frame wherever the
    // platform tells the frame before showing; elsewhere (X11) the frame comes
    // later and the client area alone is centred.
    window.winId();
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    window.move(WindowStart(area.left(), area.width(), frame.width()),
                WindowStart(area.top(), area.height(), frame.height()));
}

const char* DefaultPlatform()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return "xcb";
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "wayland";
    return nullptr;
}

int Start(const ApplicationInfo& info)
{
    // The program reads no argument: the command line handed to Qt asks for a
    // windowing system, and nothing else.
    std::string programName(info.ExecutableName);
    std::string platformOption("-platform");
    const char* platformName = DefaultPlatform();
    std::string platform(platformName ? platformName : "");
    std::vector<char*> argv{programName.data()};
    if (platformName && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        argv.insert(argv.end(), {platformOption.data(), platform.data()});
    argv.push_back(nullptr);
    int argc = static_cast<int>(argv.size()) - 1;
    // Under the GTK platform theme GTK runs in the process too, and would offer
    // screen readers an accessible application of its own beside Qt's, which
    // never answers them: a screen reader listing the applications then waits.
    qputenv("NO_AT_BRIDGE", "1");
    std::optional<PlatformStartGuard> guard(std::in_place);
    QApplication application(argc, argv.data());
    guard.reset();
    PrepareApplication(application, info);

    FormWindow window(info);
    CentreOnScreen(window);
    window.show();
    return QApplication::exec();
}
