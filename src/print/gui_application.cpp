#include "print/gui_application.h"

#include <QGuiApplication>

void EnsureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "kalomax-cli";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Kept for the whole process: Qt's fonts and painting outlive any one command.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

#if defined(__SANITIZE_ADDRESS__)
// The font library keeps a cache for the life of the process that it never hands back; the
// leak checker of sanitized builds is told so, and still reports every other leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
