#pragma once

#include <cstdint>
#include <string>

// The kernel file calls the file component is written against, provided over POSIX descriptors.
// A handle is a descriptor: 0 stands for no file and -1 for a failed create, so an open file is
// always greater than 0 (a descriptor 0 from the system is moved above it). Every call refuses a
// handle of 0 or less, which is how a closed component's calls fail.
namespace Qfs_PosixCalls {

// Desired access.
constexpr std::uint32_t GENERIC_READ = 0x80000000u;
constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;

// Share mode: 0 admits no other opener; read and write together admit other sharing openers.
constexpr std::uint32_t FILE_SHARE_READ = 0x1u;
constexpr std::uint32_t FILE_SHARE_WRITE = 0x2u;

// Creation disposition.
constexpr std::uint32_t CREATE_ALWAYS = 2u;
constexpr std::uint32_t OPEN_EXISTING = 3u;

// File attributes and flags.
constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1u;
constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2u;
constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10u;
constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80u;
constexpr std::uint32_t FILE_ATTRIBUTE_TEMPORARY = 0x100u;
constexpr std::uint32_t FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;
constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Move methods of SetFilePointer.
constexpr std::uint16_t FILE_BEGIN = 0;
constexpr std::uint16_t FILE_CURRENT = 1;
constexpr std::uint16_t FILE_END = 2;

constexpr std::int32_t INVALID_HANDLE_VALUE = -1;
// What SetFilePointer returns when it cannot move.
constexpr std::int64_t INVALID_FILE_POSITION = -1;

// The longest path the calls accept, in bytes; longer paths are refused, never shortened.
constexpr std::size_t MAX_PATH_LENGTH = 260;

// True when the path fits the path buffers: at most MAX_PATH_LENGTH bytes and no zero byte.
bool FitsPathBuffer(const std::string &path);

// Opens or creates a regular file and returns its handle, or INVALID_HANDLE_VALUE.
std::int32_t CreateFile(const std::string &path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                        std::uint32_t creationDisposition, std::uint32_t flagsAndAttributes);
bool CloseHandle(std::int32_t handle);

// Reads up to count bytes at the file pointer; returns the bytes read (0 at the end) or -1.
std::int32_t ReadFile(std::int32_t handle, void *buffer, std::int32_t count);
// Writes count bytes at the file pointer; returns the bytes written or -1.
std::int32_t WriteFile(std::int32_t handle, const void *buffer, std::int32_t count);

// Moves the 64-bit file pointer and returns its new place, or INVALID_FILE_POSITION.
std::int64_t SetFilePointer(std::int32_t handle, std::int64_t distance, std::uint16_t moveMethod);
// Cuts the file at the file pointer.
bool SetEndOfFile(std::int32_t handle);

// FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_READONLY (the owner may not write), or
// FILE_ATTRIBUTE_NORMAL; INVALID_FILE_ATTRIBUTES when there is no such entry.
std::uint32_t GetFileAttributes(const std::string &path);

void SetLastError(int error);

} // namespace Qfs_PosixCalls
