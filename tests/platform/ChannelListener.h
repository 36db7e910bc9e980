#pragma once

#include "InstanceChannel.h"

#include <string>
#include <vector>

// A channel listening at an address, as an instance of the program would (at address 0 it takes
// the lock first), that records what it hears.
struct TChannelListener
{
    TChannelListener(const std::string &name, std::uint64_t address) : Channel(name)
    {
        Channel.OnMessage = [this](const TInstanceMessage &message) { Heard.push_back(message); };
        if (address == 0)
            Channel.OtherInstanceRuns();
        Listening = Channel.Listen(address);
    }
    TInstanceChannel Channel;
    std::vector<TInstanceMessage> Heard;
    bool Listening = false;
};
