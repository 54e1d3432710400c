#pragma once

// The Qt 6 Widgets platform's start-up, in parts that the tests share with Start.

struct ApplicationInfo;
class QApplication;
class QWidget;

// The platform set-up that Start does before the window is built: the program's
// name and version, Qt's own texts in the program's language, the look of the
// controls, the window icon and the desktop file name.
void PrepareApplication(QApplication& application, const ApplicationInfo& info);

// The windowing system the program asks Qt for where the user names none in
// QT_QPA_PLATFORM: X11 ("xcb") wherever DISPLAY names an X server, Xwayland on
// a Wayland desktop included, else Wayland where WAYLAND_DISPLAY names one. A
// Wayland client cannot place its own window, and the window opens centred on
// the screen. Without either, nullptr: there is no display to choose.
const char* DefaultPlatform();

// Moves a window that is not yet shown to the middle of its screen's work area,
// border and title bar included where the platform tells them before showing.
void CentreOnScreen(QWidget& window);
