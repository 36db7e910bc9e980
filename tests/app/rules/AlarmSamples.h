#pragma once

#include "Alarm.h"
#include "AlarmRecord.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <string>
#include <vector>

// Alarms and record bytes for the tests of the list file and its records.
namespace AlarmSamples {

// The string fields in the order of their slots.
constexpr std::string TAlarm::*Fields[] = {&TAlarm::Time, &TAlarm::Date, &TAlarm::Text, &TAlarm::Execute,
                                           &TAlarm::Rule};

inline TAlarm alarm(int number, bool inUse = true)
{
    const std::string n = std::to_string(number);
    return {.Time = "07:" + std::string(n.size() < 2 ? "0" : "") + n,
            .Date = "14.12.2008",
            .Text = "Message " + n + "\r\nsecond line",
            .Execute = "/usr/bin/true " + n,
            .Rule = "-",
            .InUse = inUse};
}

inline std::vector<TAlarm> alarms(int count)
{
    std::vector<TAlarm> records;
    for (int i = 0; i < count; ++i)
        records.push_back(alarm(i, i % 2 == 0));
    return records;
}

inline QByteArray encoded(const std::vector<TAlarm> &records)
{
    QByteArray bytes;
    for (const TAlarm &record : records)
        bytes += QByteArray::fromStdString(TAlarmRecord::Encode(record));
    return bytes;
}

inline QByteArray randomBytes(int count, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

inline QByteArray slot(const QByteArray &record, int index)
{
    const int offset = index * int(TAlarmRecord::SlotSize);
    return record.mid(offset + 1, static_cast<unsigned char>(record[offset]));
}

} // namespace AlarmSamples
