/*
 * Builds sample alarms and turns them into record bytes, and reads single strings back out of
 * either. slotText and withSlot reach an alarm's strings by slot number, and slot cuts the string
 * of the same number out of an encoded record, so a test can compare the two by one index.
 */
#pragma once

#include "Alarm.h"
#include "AlarmRecord.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <string>
#include <vector>

// Alarms and record bytes for the tests of the list file and its records.
namespace AlarmSamples {

// The string fields in the order of their slots: time, date, message, path, rule.
constexpr int SlotCount = 5;

inline std::string slotText(const TAlarm &alarm, int index)
{
    const std::string *texts[SlotCount] = {&alarm.Schedule.Time(), &alarm.Schedule.Date(), &alarm.Text,
                                           &alarm.Execute, &alarm.Schedule.Rule()};
    return *texts[index];
}

// The alarm with the text of one slot changed.
inline TAlarm withSlot(TAlarm alarm, int index, std::string text)
{
    std::string texts[SlotCount];
    for (int i = 0; i < SlotCount; ++i)
        texts[i] = slotText(alarm, i);
    texts[index] = std::move(text);
    alarm.Schedule = {texts[0], texts[1], texts[4]};
    alarm.Text = texts[2];
    alarm.Execute = texts[3];
    return alarm;
}

inline TAlarm alarm(int number, bool inUse = true)
{
    const std::string n = std::to_string(number);
    // Below 10 a zero is put in front: 5 gives 07:05 and 12 gives 07:12, while from 60 on the
    // minute is out of range.
    return {.Schedule = {"07:" + std::string(n.size() < 2 ? "0" : "") + n, "14.12.2008", "-"},
            .Text = "Message " + n + "\r\nsecond line",
            .Execute = "/usr/bin/true " + n,
            .InUse = inUse};
}

inline std::vector<TAlarm> alarms(int count)
{
    std::vector<TAlarm> records;
    // Even numbers are in use and odd ones are not, so a list of two or more holds both.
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
    // The slot's first byte is its length; read as a signed char, a length of 200 would come out
    // negative.
    return record.mid(offset + 1, static_cast<unsigned char>(record[offset]));
}

} // namespace AlarmSamples
