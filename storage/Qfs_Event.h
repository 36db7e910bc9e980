#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TQfs_Base;

// Which part of the storage library raised a report. The file component only ever raises esFile.
enum TEventSender : std::uint8_t
{
    esVolume,
    esWin32,
    esFile,
    esHeader,
    esPager,
    esTransaction,
    esProfile,
    esTable,
    esField
};

enum TEventType : std::uint8_t
{
    etInformation,
    etError
};

// Receiver of the storage reports: the reporting component, the part, the kind, the code and its
// parameter as decimal text or a file name.
using TQfs_SystemEvent = std::function<void(TQfs_Base *Sender, TEventSender eSender, TEventType eType,
                                            std::uint16_t eCode, const std::string &eParams)>;
