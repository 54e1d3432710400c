#pragma once

// What the program tells its platform about itself. The entry hands this
// constant record to the start operation; nothing in it is configurable.

#include <string_view>

enum class StartupObject { MainForm }; // the window shown first; there is no start procedure
enum class Threading { SingleThreaded };

struct ApplicationInfo {
    StartupObject Startup;
    int Windows;                     // MainForm is the only window
    Threading Threads;               // all code runs on the one user-interface thread
    int LocaleId;                    // the language of the platform's own texts
    std::string_view LocaleName;     // the same locale as Qt names it
    std::u16string_view Title;       // the caption of every message box; not the window's caption
    std::string_view ExecutableName;
    std::string_view Version;        // as the version resource shows it
    std::string_view HelpFile;       // empty: the program offers no help
    bool OutsideComponents;          // only the platform's own standard controls are used
    bool Registration;               // the program registers nothing and serves no other program
};

inline constexpr ApplicationInfo kApplicationInfo{
    .Startup = StartupObject::MainForm,
    .Windows = 1,
    .Threads = Threading::SingleThreaded,
    .LocaleId = 2052, // Chinese (Simplified, PRC)
    .LocaleName = "zh_CN",
    .Title = u"Quendal",
    .ExecutableName = "Tovarel",
    .Version = TOVAREL_VERSION_TEXT, // "1.00", from the project version
    .HelpFile = {},
    .OutsideComponents = false,
    .Registration = false,
};

// The message box's one button, in the program's language, for the platforms
// that caption it themselves (Qt's comes from its translation).
inline constexpr std::u16string_view kOkButtonCaption = u"确定";
