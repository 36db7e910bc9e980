/*
 * Feeds sound names to TRingSound::Of and compares the event id, file name and problem it returns.
 * The files behind the names are made once in a temporary folder, which must happen before the
 * rows are used. In each row either an event id or a file name is expected, not both, and a
 * problem comes only with the alarm event.
 */
#include "RingSound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The sound a ring plays: the chosen one when it can be played, else the theme's alarm sound and
// why, for every way a file or a name can fail; never nothing.
class tst_RingSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choice_data();
    void choice();

private:
    std::string path(const char *name) const
    {
        return QFile::encodeName(m_folder.filePath(name)).toStdString();
    }

    // Deleted with its contents when the test object is destroyed.
    QTemporaryDir m_folder;
};

void tst_RingSound::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const auto write = [this](const char *name, const QByteArray &bytes) {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The length is given because the bytes hold NULs; without it QByteArray would stop after five
    // of the 16.
    write("tone.wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
    write("tone.ogg", QByteArray("OggS\0\x02", 6));
    write("notes.txt", "just words, no sound");
    // Three bytes, too few for even a four-letter mark such as RIFF.
    write("short", "RIF");
    write("locked.wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
    // Leaves the owner no read permission; root can read it all the same, so the row using it is
    // added only for other users.
    QFile::setPermissions(m_folder.filePath("locked.wav"), QFileDevice::WriteOwner);
    QFile huge(m_folder.filePath("huge.wav"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
    // One byte over the limit, behind the same start as tone.wav, so size alone sets the two
    // apart.
    QVERIFY(huge.resize(TRingSound::MostBytes + 1));
    QVERIFY(QDir(m_folder.path()).mkdir("folder.wav"));
}

void tst_RingSound::choice_data()
{
    QTest::addColumn<QString>("soundName");
    QTest::addColumn<QString>("eventId");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("problem"); // a part of it; empty when the chosen sound plays

    const QString alarm = TRingSound::AlarmEvent;
    const auto file = [this](const char *name) { return QString::fromStdString(path(name)); };
    // clang-format off
    QTest::newRow("the alarm sound") << "" << alarm << "" << "";
    QTest::newRow("a theme sound") << "bell" << "bell" << "" << "";
    QTest::newRow("a WAV file") << file("tone.wav") << "" << file("tone.wav") << "";
    QTest::newRow("an Ogg file") << file("tone.ogg") << "" << file("tone.ogg") << "";
    QTest::newRow("missing") << file("gone.wav") << alarm << "" << "gone.wav is missing";
    QTest::newRow("a folder") << file("folder.wav") << alarm << "" << "folder.wav is a folder";
    QTest::newRow("not sound") << file("notes.txt") << alarm << "" << "notes.txt is not an Ogg Vorbis or WAV file";
    QTest::newRow("too short to tell") << file("short") << alarm << "" << "is not an Ogg Vorbis or WAV file";
    QTest::newRow("huge") << file("huge.wav") << alarm << "" << "is larger than 64 MB";
    QTest::newRow("a name the theme lacks") << "no-such-sound-here" << alarm << "" << "has no sound no-such-sound-here";
    // clang-format on
    if (geteuid() != 0)
        QTest::newRow("unreadable") << file("locked.wav") << alarm << ""
                                    << "locked.wav cannot be read";
}

void tst_RingSound::choice()
{
    QFETCH(QString, soundName);
    QFETCH(QString, problem);
    const TRingSound sound = TRingSound::Of(soundName.toStdString());
    // QTEST fetches the expected value from the named column itself, so these two need no QFETCH.
    QTEST(QString::fromStdString(sound.EventId), "eventId");
    QTEST(QString::fromStdString(sound.FileName), "fileName");
    // A row without a problem demands an empty text; the others look for a fragment, so the
    // temporary folder's changing path does not matter.
    QVERIFY2(problem.isEmpty() ? sound.Problem.empty()
                               : QString::fromStdString(sound.Problem).contains(problem),
             sound.Problem.c_str());
}

QTEST_GUILESS_MAIN(tst_RingSound)
#include "tst_ringsound.moc"
