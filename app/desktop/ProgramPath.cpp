/*
 * Converts a Windows-1251 path to Unicode for Qt's file test.
 */
#include "ProgramPath.h"

#include "Cp1251.h"

#include <QFileInfo>

bool TProgramPath::Exists(const std::string &path)
{
    return !path.empty() && QFileInfo(TCp1251::ToUnicode(path)).isFile();
}
