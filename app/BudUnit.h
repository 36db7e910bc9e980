#pragma once

#include "Form.h"

// The alarm editor: created once at start, hidden, and shown modally for every add and edit.
class TBudForm : public TForm
{
    Q_OBJECT
public:
    TBudForm();
};

extern TBudForm *BudForm;
