#pragma once

#include <string>

// Opening a path as the desktop would: a program is started, a document opens in its
// application. The path is never read by a shell.
class TShellOpen
{
public:
    // An executable regular file is started directly, without arguments, in its own folder;
    // anything else that exists, and an executable that cannot be started (a document on a disk
    // that marks every file executable), goes to the desktop's opener as a file URL. A path that
    // does not exist is left alone. Returns whether the path was handed over.
    static bool Open(const std::string &path);
};
