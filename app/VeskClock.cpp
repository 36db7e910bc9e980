#include "AlarmListPlace.h"
#include "AlarmSound.h"
#include "AlarmUnit.h"
#include "Application.h"
#include "BudUnit.h"
#include "MainUnit.h"
#include "NotificationSettings.h"
#include "Qor_OneInstance.h"

int main(int argc, char **argv)
{
    TApplication::ChoosePlatform();
    TApplication Application(argc, argv);
    TQor_OneInstance oneInstance(Application);

    Application.ShowMainForm = false;
    TBudForm &editor = Application.CreateForm<TBudForm>();
    TMainForm &mainForm = Application.CreateForm<TMainForm>(editor, TAlarmListPlace::Path());
    const TNotificationSettings settings = TNotificationSettings::Read(TNotificationSettings::Path());
    auto *alarmSound = settings.Sound ? new TAlarmSound(settings.RingMinutes, &mainForm) : nullptr;
    mainForm.OnAlarmShow = [&settings, alarmSound](TAlarmForm &notification) {
        notification.SetSnoozeMinutes(settings.SnoozeMinutes);
        if (alarmSound)
            alarmSound->Ring(notification);
    };
    Application.SetMainForm(mainForm);
    return Application.Run();
}
