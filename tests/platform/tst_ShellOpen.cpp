/*
 * Tests TShellOpen::Open on real files in a temporary folder, with UrlCatcher registered as the
 * handler of file URLs, so that what would reach the desktop is recorded here instead. init gives
 * each test function and data row a fresh folder and an empty record, and cleanup takes the
 * handler away again. A test makes its file, passes the path through programPath and calls Open,
 * then checks for one of three outcomes: a recorded URL, a script that ran, or a refusal with its
 * reason.
 */
#include "ShellOpen.h"

#include "Cp1251.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Catches what would go to the desktop's opener.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler, so its name and its
    // single QUrl parameter must stay in step with init.
    void open(const QUrl &url) { opened.append(url); }
};

class tst_ShellOpen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void documentsGoToTheOpener_data();
    void documentsGoToTheOpener();
    void executableRunsInItsFolder();
    void executableThatCannotStartGoesToTheOpener();
    void nothingHappensForAPathOutOfReach_data();
    void nothingHappensForAPathOutOfReach();
    void unreadableDocumentIsNotHandedOver();

private:
    QString writeFile(const QString &name, const QByteArray &content, bool executable = false);
    // The whole path is converted, the temporary folder's part included, so both must consist of
    // characters that Cp1251 has.
    std::string programPath(const QString &path) const { return TCp1251::FromUnicode(path).value(); }

    // Assigning a new folder in init destroys the previous one, which removes its files from the
    // disk.
    std::unique_ptr<QTemporaryDir> m_folder;
    UrlCatcher m_catcher;
};

void tst_ShellOpen::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_catcher.opened.clear();
    // The registration refers to m_catcher by pointer, so it has to be undone before the catcher
    // is gone.
    QDesktopServices::setUrlHandler("file", &m_catcher, "open");
}

void tst_ShellOpen::cleanup()
{
    QDesktopServices::unsetUrlHandler("file");
}

QString tst_ShellOpen::writeFile(const QString &name, const QByteArray &content, bool executable)
{
    const QString path = m_folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    // The QFile closes as it leaves scope, so the content is flushed before the caller passes the
    // path to Open.
    return path;
}

void tst_ShellOpen::documentsGoToTheOpener_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");

    // clang-format off
    QTest::newRow("plain") << "notes.txt" << false;
    // Two blanks in a row, which splitting the path into words and joining it again would turn
    // into one.
    QTest::newRow("blanks") << "my notes  .txt" << false;
    QTest::newRow("quotes") << "it's \"quoted\".txt" << false;
    // A shell that got this name unquoted would run the touch and leave a file named pwned behind.
    QTest::newRow("shell characters") << "a;touch pwned;b & c | d > e.txt" << false;
    QTest::newRow("command substitution") << "$(touch pwned)`touch pwned`.txt" << false;
    QTest::newRow("Cyrillic") << "Будильник.doc" << false;
    QTest::newRow("folder") << "my folder; $(touch pwned)" << true;
    // clang-format on
}

void tst_ShellOpen::documentsGoToTheOpener()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString path = folder ? m_folder->filePath(name) : writeFile(name, "text");
    if (folder)
        QVERIFY(QDir().mkdir(path));

    QVERIFY(TShellOpen::Open(programPath(path)));

    QCOMPARE(m_catcher.opened.size(), 1);
    QVERIFY(m_catcher.opened[0].isLocalFile());
    QCOMPARE(m_catcher.opened[0].toLocalFile(), path);
    // A touch run by a shell would write to that shell's working directory, so both the document's
    // folder and the test's own current directory are searched.
    QVERIFY(!QFile::exists(m_folder->filePath("pwned")));
    QVERIFY(!QFile::exists("pwned"));
}

void tst_ShellOpen::executableRunsInItsFolder()
{
    QDir(m_folder->path()).mkdir("run here");
    // The script writes under a temporary name and then renames it, so the marker appears with its
    // content complete and the test cannot read it half written.
    const QString script =
        writeFile("run here/start me; $(x).sh", "#!/bin/sh\npwd > marker.tmp\nmv marker.tmp marker\n", true);

    QVERIFY(TShellOpen::Open(programPath(script)));

    const QString marker = m_folder->filePath("run here/marker");
    // Polling keeps the test independent of whether Open returns before the script has finished.
    QTRY_VERIFY(QFile::exists(marker));
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(file.readAll()).trimmed(), m_folder->filePath("run here"));
    QVERIFY(m_catcher.opened.isEmpty());
}

// A document on a disk that marks every file executable still opens in its application, and is
// never run as shell commands.
void tst_ShellOpen::executableThatCannotStartGoesToTheOpener()
{
    // With the executable bit set but no #! line, the kernel refuses to start this file, while a
    // fallback to sh would run its text as a command.
    const QString document = writeFile("letter.txt", "touch pwned\n", true);

    QVERIFY(TShellOpen::Open(programPath(document)));

    QCOMPARE(m_catcher.opened.size(), 1);
    QCOMPARE(m_catcher.opened[0].toLocalFile(), document);
}

void tst_ShellOpen::nothingHappensForAPathOutOfReach_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    // clang-format off
    QTest::newRow("empty") << "" << "no path is given";
    QTest::newRow("missing file") << "missing.txt" << "No such file or directory";
    QTest::newRow("missing folder") << "gone/backup.sh" << "No such file or directory";
    // present.txt does exist, so this row and the next would succeed if the path were trimmed on
    // the way.
    QTest::newRow("trailing blank") << "present.txt " << "No such file or directory";
    QTest::newRow("trailing line break") << "present.txt\r\n" << "No such file or directory";
    QTest::newRow("a file as a folder") << "present.txt/backup.sh" << "Not a directory";
    // clang-format on
}

// Nothing is handed to a program that would fail out of sight, and the system's words say why.
void tst_ShellOpen::nothingHappensForAPathOutOfReach()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    writeFile("present.txt", "text");
    // An empty path is passed as it is, because joining it to the folder would name the folder
    // itself, which exists.
    const std::string given = path.isEmpty() ? std::string() : programPath(m_folder->filePath(path));

    const TShellOpen::TResult result = TShellOpen::Open(given);

    QVERIFY(!result);
    QCOMPARE(QString::fromStdString(result.Reason), reason);
    QVERIFY(m_catcher.opened.isEmpty());
}

void tst_ShellOpen::unreadableDocumentIsNotHandedOver()
{
    if (geteuid() == 0)
        QSKIP("root reads every file");
    const QString document = writeFile("secret.txt", "text");
    // This replaces the whole set of permissions, leaving the owner's write bit alone: the file
    // exists but cannot be read.
    QVERIFY(QFile::setPermissions(document, QFile::WriteOwner));

    const TShellOpen::TResult result = TShellOpen::Open(programPath(document));

    QVERIFY(!result);
    QCOMPARE(QString::fromStdString(result.Reason), QStringLiteral("Permission denied"));
    QVERIFY(m_catcher.opened.isEmpty());
}

QTEST_MAIN(tst_ShellOpen)
#include "tst_ShellOpen.moc"
