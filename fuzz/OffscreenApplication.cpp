#include "OffscreenApplication.h"

#include <QApplication>
#include <cstdlib>

void StartOffscreenApplication(int *argc, char ***argv)
{
    if (QApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The application lives as long as the harness; libFuzzer ends the process with exit().
    new QApplication(*argc, *argv);
}
