/*
 * Gives the editor window its title and keeps it off the taskbar; constructing it does not set
 * BudForm.
 */
#include "BudUnit.h"

TBudForm *BudForm = nullptr;

TBudForm::TBudForm()
{
    setWindowTitle("VeskClock");
    SetSkipTaskbar(true);
}
