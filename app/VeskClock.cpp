#include "AlarmListPlace.h"
#include "Application.h"
#include "BudUnit.h"
#include "EventSound.h"
#include "MainUnit.h"
#include "NotificationSettings.h"
#include "Qor_OneInstance.h"

int main(int argc, char **argv)
{
    TApplication::ChoosePlatform();
    TEventSound eventSound("VeskClock");
    TApplication Application(argc, argv);
    TQor_OneInstance oneInstance(Application);

    Application.ShowMainForm = false;
    TBudForm &editor = Application.CreateForm<TBudForm>();
    TMainForm &mainForm = Application.CreateForm<TMainForm>(editor, TAlarmListPlace::Path());
    if (TNotificationSettings::Read(TNotificationSettings::Path()).Sound)
        mainForm.OnAlarmRing = [&eventSound](TObject *) {
            eventSound.Play("alarm-clock-elapsed", "Alarm clock elapsed");
        };
    Application.SetMainForm(mainForm);
    return Application.Run();
}
