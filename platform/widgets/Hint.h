#pragma once

#include <string>

class QWidget;

// The short text that names a control showing only a figure: the pointer resting over the
// control shows it, and a screen reader reads it as the control's name.
class THint
{
public:
    // Hint is Windows-1251 text, as every text of the program.
    static void Set(QWidget &control, const std::string &hint);
    // The name alone, for a control whose hint says what it does and whose name says what it
    // holds, or one with no hint; Windows-1251 text too.
    static void SetName(QWidget &control, const std::string &name);
    // What a screen reader reads after the name, such as what is wrong with what a field holds;
    // an empty text takes it away. Windows-1251 text too.
    static void SetDescription(QWidget &control, const std::string &description);
};
