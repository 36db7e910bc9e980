/*
 * Runs Qt's file dialog and converts the filters and paths between the program's Windows-1251 and
 * Qt's Unicode.
 */
#include "OpenDialog.h"

#include "Cp1251.h"

#include <QFileDialog>

namespace {

// "Name|*.*;*.txt" as the dialog lists it: "Name (* *.txt)".
QStringList nameFilters(const std::string &filter)
{
    const QStringList parts = TCp1251::ToUnicode(filter).split(u'|');
    QStringList filters;
    // Parts are read in pairs; a last name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            if (pattern == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        // Qt takes the patterns from the parentheses, separated by spaces; HideNameFilterDetails
        // keeps them out of the visible list.
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

} // namespace

bool TOpenDialog::Execute()
{
    // An owner that is not a widget gives null, and the dialog then has no parent.
    QFileDialog dialog(qobject_cast<QWidget *>(parent()));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters(Filter));
    if (!FileName.empty())
        dialog.selectFile(TCp1251::ToUnicode(FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Converted before FileName is touched, so a failure keeps the old path.
    const std::optional<std::string> chosen = TCp1251::FromUnicode(dialog.selectedFiles().first());
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}
