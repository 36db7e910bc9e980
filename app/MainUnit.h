#pragma once

#include "Form.h"

// The options window, the program's main window: created hidden at start; closing it ends the
// program.
class TMainForm : public TForm
{
    Q_OBJECT
public:
    TMainForm();
};

extern TMainForm *MainForm;
