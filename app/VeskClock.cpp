#include "AlarmListPlace.h"
#include "Application.h"
#include "BudUnit.h"
#include "MainUnit.h"
#include "Qor_OneInstance.h"

int main(int argc, char **argv)
{
    TApplication::ChoosePlatform();
    TApplication Application(argc, argv);
    TQor_OneInstance oneInstance(Application);

    Application.ShowMainForm = false;
    TBudForm &editor = Application.CreateForm<TBudForm>();
    Application.SetMainForm(Application.CreateForm<TMainForm>(editor, TAlarmListPlace::Path()));
    return Application.Run();
}
