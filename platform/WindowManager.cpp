/*
 * The call does nothing and leaves the window unchanged.
 */
#include "WindowManager.h"

void TWindowManager::SkipTaskbar(QWidget *) {}
