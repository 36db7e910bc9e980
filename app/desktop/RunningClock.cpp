/*
 * Looks for running clocks under the channel name TQor_OneInstance listens with; with another name
 * it would find none of them.
 */
#include "RunningClock.h"

#include "InstanceChannel.h"
#include "Qor_OneInstance.h"

std::vector<std::string> TRunningClock::Displays()
{
    return TInstanceChannel::RunningDisplays(TQor_OneInstance::Name);
}

std::string TRunningClock::NotRunningWarning()
{
    return "VeskClock: the alarm rings only while VeskClock runs, and it does not run now: start it "
           "on your desktop with 'VeskClock &' (it then starts at every login while an alarm is on)\n";
}
