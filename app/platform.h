#pragma once

// The boundary to the windowing platform, Qt 6 Widgets.

struct ApplicationInfo;
class QApplication;
class QWidget;

// Runs the whole program: builds the platform from the application description,
// creates MainForm, shows it centred on the screen with the focus in Text1, and
// runs the event loop until the window is closed. Returns the loop's exit status.
// Qt is handed the program's name alone, so no command-line argument is read.
int Start(const ApplicationInfo& info);

// The platform set-up that Start does before the window is built: the program's
// name and version, Qt's own texts in the program's language, and the look of
// the controls.
void PrepareApplication(QApplication& application, const ApplicationInfo& info);

// Moves a window that is not yet shown to the middle of its screen's work area,
// border and title bar included where the platform tells them before showing.
void CentreOnScreen(QWidget& window);
