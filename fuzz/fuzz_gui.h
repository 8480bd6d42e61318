#pragma once

#include <QGuiApplication>

// Targets that lay out or paint text need a GUI application; made once, offscreen.
inline void ensureGuiApplication()
{
    static QGuiApplication *const app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = { name, nullptr };
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
