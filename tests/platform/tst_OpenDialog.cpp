/*
 * Runs the modal file dialog and answers it as a user would. Since Execute blocks until the dialog
 * closes, actOnDialog queues the answer beforehand. It runs in the dialog's own event loop, notes
 * what the dialog shows and then picks a file or cancels. The test then compares the result and
 * FileName with the row.
 */
#include "OpenDialog.h"

#include "Cp1251.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// What the user does in the dialog once it shows: pick a name in the test folder, or cancel.
struct UserAction
{
    QString pick; // empty: cancel
    QStringList seenFilters;
    QString firstSelected;
};

void actOnDialog(const QTemporaryDir &folder, UserAction &action)
{
    QTimer::singleShot(0, [&folder, &action] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no file dialog shown");
        action.seenFilters = dialog->nameFilters();
        // Read before selectFile below replaces the selection; value(0) gives an empty string when
        // nothing is selected.
        action.firstSelected = dialog->selectedFiles().value(0);
        if (action.pick.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(folder.filePath(action.pick));
        // accept is protected in QFileDialog but public in QDialog.
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

class tst_OpenDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void execute_data();
    void execute();

private:
    QTemporaryDir m_folder;
};

void tst_OpenDialog::initTestCase()
{
    QVERIFY(m_folder.isValid());
    for (const char *name : {"start me", "notes.txt", "Будильник.doc", "闹钟.doc"}) {
        QFile file(m_folder.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void tst_OpenDialog::execute_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("fileName"); // a name in the folder, or the earlier value

    // clang-format off
    QTest::newRow("file without a dot") << "start me" << true << "start me";
    QTest::newRow("document") << "notes.txt" << true << "notes.txt";
    QTest::newRow("Cyrillic name") << "Будильник.doc" << true << "Будильник.doc";
    // The dialog accepts the choice, but the name cannot be put into the program's code page, so
    // Execute returns false and FileName keeps its earlier value.
    QTest::newRow("name outside the code page") << "闹钟.doc" << false << "notes.txt";
    QTest::newRow("cancelled") << "" << false << "notes.txt";
    // clang-format on
}

void tst_OpenDialog::execute()
{
    QFETCH(QString, pick);
    QFETCH(QString, fileName);
    TOpenDialog dialog(nullptr);
    // The *.* of the program's filter must reach the dialog as *, which also matches names without
    // a dot such as start me.
    dialog.Filter = TCp1251::FromUnicode(QStringLiteral("Все файлы|*.*")).value();
    dialog.FileName = TCp1251::FromUnicode(m_folder.filePath("notes.txt")).value();
    UserAction action{pick, {}, {}};
    actOnDialog(m_folder, action);

    QTEST(dialog.Execute(), "result");

    QCOMPARE(TCp1251::ToUnicode(dialog.FileName), m_folder.filePath(fileName));
    QCOMPARE(action.seenFilters, QStringList{"Все файлы (*)"});
    QCOMPARE(action.firstSelected, m_folder.filePath("notes.txt"));
}

QTEST_MAIN(tst_OpenDialog)
#include "tst_OpenDialog.moc"
