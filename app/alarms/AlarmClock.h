#pragma once

#include "AlarmMoment.h"

// The program's clock (TClock) as the alarm rules read it.
class TAlarmClock
{
public:
    static TAlarmMoment Now();
};
