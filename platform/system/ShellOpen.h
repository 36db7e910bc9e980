#pragma once

#include <string>

// Opening a path as the desktop would: a program is started, a document opens in its
// application. The path is never read by a shell.
class TShellOpen
{
public:
    // Whether the path was handed over, and why not when it was not.
    struct TResult
    {
        bool Opened = false;
        // The system's words for what stood in the way ("Permission denied", "No such file or
        // directory"), or what the desktop lacks, in Windows-1251 as the path; empty once opened.
        std::string Reason;

        explicit operator bool() const { return Opened; }
    };

    // An executable regular file is started directly, without arguments, in its own folder;
    // anything else that exists, and an executable that cannot be started (a document on a disk
    // that marks every file executable), goes to the desktop's opener as a file URL. A path that
    // cannot be reached, or a document this user may not read, is left alone.
    static TResult Open(const std::string &path);
};
