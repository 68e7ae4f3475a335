#pragma once
// The one application object of the window benchmarks, offscreen unless a platform is named.

#include <QApplication>

namespace tavmap::bench {

inline QApplication &App()
{
    static int argc = 1;
    static char name[] = "tavmap_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace tavmap::bench
