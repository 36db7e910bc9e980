#pragma once

#include "Component.h"

#include <string>

// The file-open dialog of a window.
class TOpenDialog : public TComponent
{
    Q_OBJECT
public:
    explicit TOpenDialog(QObject *owner) : TComponent(owner) {}

    // Windows-1251 filters as "Name|patterns|Name|patterns", patterns separated by ';'. "*.*"
    // shows every file, also those without a dot in their name.
    std::string Filter;
    // The chosen file's full path (Windows-1251); also the file first selected when the dialog opens.
    std::string FileName;

    // Shows the dialog modally over the owner's window. True when the user picked an existing
    // file whose path the code page can hold; FileName is then that path. A path the code page
    // cannot hold is refused and FileName stays as it was.
    bool Execute();
};
