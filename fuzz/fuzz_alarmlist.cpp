// The alarm list reader on any bytes: one record decoded from exactly what came in, and the
// whole input read as an alarm.lst, saved again and read back.

#include "AlarmListFile.h"
#include "AlarmRecord.h"
#include "FuzzCheck.h"
#include "Qfs_File.h"
#include "ScratchFile.h"

#include <cstdint>
#include <string_view>

namespace {

// Only an input of exactly one record's size decodes.
void decodeOneRecord(std::string_view bytes)
{
    const auto record = TAlarmRecord::Decode(bytes);
    FuzzCheck(record.has_value() == (bytes.size() == std::size_t(TAlarmRecord::Size)));
}

// The file holds one alarm per whole record, each as decoding its bytes gives it; a trailing part
// record is dropped.
void loadWholeFile(TAlarmListFile &list, const TScratchFile &file, std::string_view bytes)
{
    const TAlarmListFile::TLoaded loaded = list.Load(file.Path());
    FuzzCheck(loaded.Result.Done());
    const std::vector<TAlarm> &records = loaded.Alarms;
    FuzzCheck(records.size() == bytes.size() / TAlarmRecord::Size);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string_view stored = bytes.substr(i * TAlarmRecord::Size, TAlarmRecord::Size);
        FuzzCheck(records[i] == *TAlarmRecord::Decode(stored));
    }
}

// What was loaded survives a save and a second load as its stored form.
void saveAndReload(TAlarmListFile &list, const TScratchFile &file, const std::string &copyPath)
{
    const std::vector<TAlarm> records = list.Load(file.Path()).Alarms;
    FuzzCheck(list.Save(copyPath, records).Done());
    const TAlarmListFile::TLoaded reloaded = list.Load(copyPath);
    FuzzCheck(reloaded.Result.Done());
    FuzzCheck(reloaded.Alarms.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        FuzzCheck(reloaded.Alarms[i] == *TAlarmRecord::Decode(TAlarmRecord::Encode(records[i])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TScratchFile file("alarm.lst");
    static const std::string copyPath = file.Sibling("copy.lst");
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    decodeOneRecord(bytes);
    file.Write(data, size);
    TQfs_File storage;
    TAlarmListFile list(storage);
    loadWholeFile(list, file, bytes);
    saveAndReload(list, file, copyPath);
    return 0;
}
