#include "MainUnit.h"

TMainForm *MainForm = nullptr;

TMainForm::TMainForm()
{
    setWindowTitle("VeskClock");
    resize(720, 473);
    SetColor(15004132);
    SetSkipTaskbar(true);
    CenterOnScreen();
}
