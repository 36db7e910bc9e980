#pragma once

#include "Object.h"

// The base of the style objects: settings that report every change to their owner through
// OnChange. The owner installs OnChange; without it a style changes silently.
class TQor_Persistent : public TObject
{
public:
    TQor_Persistent() = default;
    TQor_Persistent(const TQor_Persistent &) = delete;
    TQor_Persistent &operator=(const TQor_Persistent &) = delete;

    TNotifyEvent OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }

    // The setter shape of all settings: an equal value changes nothing, any other is stored and
    // notified once.
    template <typename T> void assign(T &setting, const T &value)
    {
        if (setting == value)
            return;
        setting = value;
        Changed();
    }
};
