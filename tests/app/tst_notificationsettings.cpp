/*
 * Tests reading and saving of the notification settings against real files in one temporary
 * folder. The reading cases write some bytes, load them and compare values, file state and the
 * number of logged warnings, which a message handler collects in a shared counter. The saving
 * cases compare the whole file byte for byte: Save with two arguments writes every key, while a
 * third argument, the settings as they were shown, limits it to the keys that differ. Save reports
 * success as an empty string and otherwise returns the reason. The remaining cases cover refused
 * values, simultaneous saves and files that cannot be read or written.
 */
#include "NotificationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <latch>
#include <thread>

namespace {

// At namespace scope because a Qt message handler is a plain function and cannot carry state. It
// is not atomic, so counted readings belong on one thread.
int s_warnings = 0;

// While installed it replaces the normal output and passes nothing on; messages of other types or
// categories are dropped without being counted.
void countSettingsWarning(QtMsgType type, const QMessageLogContext &context, const QString &)
{
    if (type == QtWarningMsg && QByteArrayView(context.category) == "veskclock.settings")
        ++s_warnings;
}

// The settings of the file, with s_warnings the number of settings warnings the reading gave.
TNotificationSettings readCountingWarnings(const QString &path)
{
    // Each reading starts from zero, so a test has to look at the counter before it reads again.
    s_warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countSettingsWarning);
    const TNotificationSettings settings = TNotificationSettings::Read(QFile::encodeName(path).toStdString());
    // Put back at once, or Qt Test and the later cases would lose their own messages.
    qInstallMessageHandler(previous);
    return settings;
}

} // namespace

// The data tables hold whole settings objects and file states as columns, which QVariant can carry
// only after this declaration.
Q_DECLARE_METATYPE(TNotificationSettings)
Q_DECLARE_METATYPE(TNotificationSettings::TFileState)

// The user's notification settings as the program reads and writes them: only Sound=false
// silences, minutes outside their range or not whole numbers mean the defaults, each value ignored
// is logged as a warning, and reading never writes the file. A save keeps every line it does not
// own, keeps a damaged file aside, and writes nothing it refuses or cannot read first.
class tst_NotificationSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeFollowsXdgConfigHome();
    void read_data();
    void read();
    void startAtLogin_data();
    void startAtLogin();
    void soundKeys_data();
    void soundKeys();
    void soundKeysSaved();
    void missingFileStaysMissing();
    void unreadableFileGivesDefaults();
    void fileState_data();
    void fileState();
    void save_data();
    void save();
    void refusedSettingsAreNotWritten_data();
    void refusedSettingsAreNotWritten();
    void saveWritesTheKeysChanged_data();
    void saveWritesTheKeysChanged();
    void concurrentSavesKeepBothChanges();
    void unreadableFileIsNotWritten();
    void readOnlyFileSaysWhy();

private:
    // A settings file of its own for each case, holding the content.
    QString write(const QByteArray &content);

    QTemporaryDir m_folder;
    // Counts for write() and for the new-N folders of the save cases alike, so no two cases share
    // a path.
    int m_files = 0;
};

void tst_NotificationSettings::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_NotificationSettings::placeFollowsXdgConfigHome()
{
    // Set for the whole process from here on; the other cases pass an explicit path.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    QCOMPARE(QString::fromStdString(TNotificationSettings::Path()),
             m_folder.filePath("VeskClock/VeskClock.conf"));
}

// The defaults are sound on and 5 minutes for both times. Each row shows whether a value is taken,
// replaced by its default with a warning, or not looked at because it stands in another group,
// which gives no warning.
void tst_NotificationSettings::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("ringMinutes");
    QTest::addColumn<int>("snoozeMinutes");
    QTest::addColumn<int>("warnings"); // one for each value the user wrote and the program ignores

    // clang-format off
    QTest::newRow("empty file") << QByteArray() << true << 5 << 5 << 0;
    QTest::newRow("sound on") << QByteArray("[Notification]\nSound=true\n") << true << 5 << 5 << 0;
    QTest::newRow("sound off") << QByteArray("[Notification]\nSound=false\n") << false << 5 << 5 << 0;
    QTest::newRow("sound off, other case and blanks") << QByteArray("[Notification]\nSound = False \n") << false << 5 << 5 << 0;
    QTest::newRow("sound off among other keys") << QByteArray("[General]\nx=1\n[Notification]\nVolume=3\nSound=false\n") << false << 5 << 5 << 0;
    QTest::newRow("off in another group") << QByteArray("[General]\nSound=false\n") << true << 5 << 5 << 0;
    QTest::newRow("neither true nor false nor a sound") << QByteArray("[Notification]\nSound=quiet please\n") << true << 5 << 5 << 1;
    // A broken header spoils the whole file: the Sound line under it is not taken, and there is
    // one warning for the damage, not one for each key.
    QTest::newRow("damaged group header") << QByteArray("[Notification\nSound=false\n") << true << 5 << 5 << 1;
    // The length 7 is given because the first byte is zero; built from the bare literal, the array
    // would end there and be empty.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff[\x01=\n\x80", 7) << true << 5 << 5 << 0;
    QTest::newRow("all three") << QByteArray("[Notification]\nSound=false\nRingMinutes=12\nSnoozeMinutes=10\n") << false << 12 << 10 << 0;
    // Zero is a valid ring time but not a valid snooze, which starts at 1.
    QTest::newRow("ring once") << QByteArray("[Notification]\nRingMinutes=0\n") << true << 0 << 5 << 0;
    QTest::newRow("longest, with blanks") << QByteArray("[Notification]\nRingMinutes = 60 \nSnoozeMinutes= 60\n") << true << 60 << 60 << 0;
    QTest::newRow("shortest snooze") << QByteArray("[Notification]\nSnoozeMinutes=1\n") << true << 5 << 1 << 0;
    QTest::newRow("above the range") << QByteArray("[Notification]\nRingMinutes=61\nSnoozeMinutes=61\n") << true << 5 << 5 << 2;
    QTest::newRow("below the range") << QByteArray("[Notification]\nRingMinutes=-1\nSnoozeMinutes=0\n") << true << 5 << 5 << 2;
    // A number has to fill the whole value: 10min is ignored, not read as 10.
    QTest::newRow("not whole numbers") << QByteArray("[Notification]\nRingMinutes=2.5\nSnoozeMinutes=10min\n") << true << 5 << 5 << 2;
    // A key with nothing after the equals sign is an ignored value as well, hence the second
    // warning.
    QTest::newRow("words") << QByteArray("[Notification]\nRingMinutes=ten\nSnoozeMinutes=\n") << true << 5 << 5 << 2;
    // 4294967306 is 2^32 + 10. Cut to 32 bits it would become 10, a valid snooze, so this row
    // catches a conversion that overflows unnoticed.
    QTest::newRow("far too large") << QByteArray("[Notification]\nRingMinutes=99999999999\nSnoozeMinutes=4294967306\n") << true << 5 << 5 << 2;
    QTest::newRow("in another group") << QByteArray("[General]\nRingMinutes=1\nSnoozeMinutes=2\n") << true << 5 << 5 << 0;
    // The three bytes of the mark stand before the bracket; unless they are skipped, the first
    // line is not seen as a group header and its keys are lost.
    QTest::newRow("a byte-order mark read past") << QByteArray("\xEF\xBB\xBF[Notification]\nSound=false\nSnoozeMinutes=10\n") << false << 5 << 10 << 0;
    QTest::newRow("damaged header, minutes") << QByteArray("[Notification\nRingMinutes=1\nSnoozeMinutes=2\n") << true << 5 << 5 << 1;
    // clang-format on
}

void tst_NotificationSettings::read()
{
    QFETCH(QByteArray, content);
    const QString path = write(content);
    QFile file(path);
    // Taken before the reading, to be compared afterwards with the time from a new QFileInfo,
    // since one object may cache what it has read.
    const QDateTime written = QFileInfo(path).lastModified();

    const TNotificationSettings settings = readCountingWarnings(path);
    QTEST(s_warnings, "warnings");
    QTEST(settings.Sound, "sound");
    QTEST(settings.RingMinutes, "ringMinutes");
    QTEST(settings.SnoozeMinutes, "snoozeMinutes");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

// This key counts before any group or under [General]. In the notification group it is ignored,
// and the default, true, remains.
void tst_NotificationSettings::startAtLogin_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("startAtLogin");

    // clang-format off
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("off before any group") << QByteArray("StartAtLogin=false\n[Notification]\nSound=false\n") << false;
    QTest::newRow("off under General, other case") << QByteArray("[General]\nStartAtLogin = FALSE \n") << false;
    QTest::newRow("on") << QByteArray("StartAtLogin=true\n") << true;
    QTest::newRow("neither true nor false") << QByteArray("StartAtLogin=no\n") << true;
    QTest::newRow("in the notification group") << QByteArray("[Notification]\nStartAtLogin=false\n") << true;
    // clang-format on
}

void tst_NotificationSettings::startAtLogin()
{
    QFETCH(QByteArray, content);
    QTEST(TNotificationSettings::Read(QFile::encodeName(write(content)).toStdString()).StartAtLogin,
          "startAtLogin");
}

// Sound has two uses: true and false switch the sound, other accepted values name one and leave it
// on. An empty soundName with sound on is the default.
void tst_NotificationSettings::soundKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("soundName");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("riseSeconds");
    QTest::addColumn<int>("warnings");

    // clang-format off
    QTest::newRow("defaults") << QByteArray("[Notification]\n") << true << "" << 100 << 0 << 0;
    QTest::newRow("a theme sound") << QByteArray("[Notification]\nSound=phone-incoming-call\n") << true << "phone-incoming-call" << 100 << 0 << 0;
    // An absolute path may contain blanks; a plain name may not, as the refusal of "my sound" in
    // soundKeysSaved shows.
    QTest::newRow("a file") << QByteArray("[Notification]\nSound=/home/me/wake up.ogg\n") << true << "/home/me/wake up.ogg" << 100 << 0 << 0;
    QTest::newRow("a relative path") << QByteArray("[Notification]\nSound=sounds/wake.ogg\n") << true << "" << 100 << 0 << 1;
    // Matched without regard to case, so TRUE does not become the name of a theme sound.
    QTest::newRow("true after a name") << QByteArray("[Notification]\nSound=TRUE\n") << true << "" << 100 << 0 << 0;
    QTest::newRow("ends of the ranges") << QByteArray("[Notification]\nVolume=1\nRiseSeconds=120\n") << true << "" << 1 << 120 << 0;
    QTest::newRow("half, twenty seconds") << QByteArray("[Notification]\nVolume = 50\nRiseSeconds=20\n") << true << "" << 50 << 20 << 0;
    // One beyond each upper end, 100 and 120. A bad value falls back to its default and is not
    // clamped, which shows in RiseSeconds: 0, not 120.
    QTest::newRow("beyond the ranges") << QByteArray("[Notification]\nVolume=101\nRiseSeconds=121\n") << true << "" << 100 << 0 << 2;
    // Volume 0 is out of range, so silence comes only from Sound=false.
    QTest::newRow("below the ranges") << QByteArray("[Notification]\nVolume=0\nRiseSeconds=-1\n") << true << "" << 100 << 0 << 2;
    QTest::newRow("not numbers") << QByteArray("[Notification]\nVolume=loud\nRiseSeconds=5s\n") << true << "" << 100 << 0 << 2;
    QTest::newRow("in another group") << QByteArray("[Sound]\nVolume=5\nRiseSeconds=5\nSound=bell\n") << true << "" << 100 << 0 << 0;
    // clang-format on
}

void tst_NotificationSettings::soundKeys()
{
    QFETCH(QByteArray, content);
    const TNotificationSettings settings = readCountingWarnings(write(content));
    QTEST(s_warnings, "warnings");
    QTEST(settings.Sound, "sound");
    QTEST(QString::fromStdString(settings.SoundName), "soundName");
    QTEST(settings.Volume, "volume");
    QTEST(settings.RiseSeconds, "riseSeconds");
}

// The new keys are written where they stand, and added at the end of their group; a value out of
// range is refused with its word and the file is left as it was.
void tst_NotificationSettings::soundKeysSaved()
{
    const QByteArray before("[Notification]\n; mine\nVolume=30\nTheme=dark\n");
    const QString path = write(before);
    const std::string file = QFile::encodeName(path).toStdString();
    // Members not named here keep their defaults, so the expected file below also gets
    // StartAtLogin=true and 5 for both times.
    TNotificationSettings settings{.SoundName = "bell", .Volume = 100, .RiseSeconds = 20};
    QCOMPARE(TNotificationSettings::Save(file, settings), std::string());
    QCOMPARE(TNotificationSettings::Read(file), settings);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Volume changes from 30 to 100 on its own line, below the user's comment. The keys the group
    // lacked follow its last line, Theme=dark, and StartAtLogin goes above the first header, since
    // it must not fall into the notification group.
    QCOMPARE(saved.readAll(), QByteArray("StartAtLogin=true\n[Notification]\n; mine\nVolume=100\nTheme=dark\n"
                                         "Sound=bell\nRiseSeconds=20\nRingMinutes=5\nSnoozeMinutes=5\n"));
    saved.close();
    // One bad value each, the rest defaults. The name with a blank is refused because a later
    // reading would ignore it.
    for (const TNotificationSettings &refused :
         {TNotificationSettings{.Volume = 0}, TNotificationSettings{.RiseSeconds = 121},
          TNotificationSettings{.SoundName = "my sound"}}) {
        QVERIFY(!TNotificationSettings::Save(file, refused).empty());
        // The earlier settings have to come back in full, so a refused save may not write even its
        // valid values.
        QCOMPARE(TNotificationSettings::Read(file), settings);
    }
    QCOMPARE(*TNotificationSettings{.Volume = 0}.Refusal(), std::string("Volume: 1 to 100 percent"));
}

void tst_NotificationSettings::missingFileStaysMissing()
{
    const QString path = m_folder.filePath("none/VeskClock.conf");
    QVERIFY(TNotificationSettings::Read(QFile::encodeName(path).toStdString()).Sound);
    QCOMPARE(TNotificationSettings::Load(QFile::encodeName(path).toStdString()).State,
             TNotificationSettings::TFileState::Missing);
    QVERIFY(!QFileInfo::exists(path));
    // Reading may not create the folder either.
    QVERIFY(!QFileInfo::exists(m_folder.filePath("none")));
}

// A folder where the file should be cannot be read, not even by root.
void tst_NotificationSettings::unreadableFileGivesDefaults()
{
    const QString path = m_folder.filePath("folder.conf");
    QVERIFY(QDir(m_folder.path()).mkdir("folder.conf"));
    QVERIFY(readCountingWarnings(path).Sound);
    // One warning for the file as a whole, although no single value was read.
    QCOMPARE(s_warnings, 1);
    QCOMPARE(TNotificationSettings::Load(QFile::encodeName(path).toStdString()).State,
             TNotificationSettings::TFileState::Unreadable);
    QVERIFY(QFileInfo(path).isDir());
}

void tst_NotificationSettings::fileState_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TNotificationSettings::TFileState>("state");
    QTest::addColumn<QString>("problem");

    using S = TNotificationSettings::TFileState;
    QTest::newRow("read") << QByteArray("[Notification]\nSound=false\n") << S::Read << QString();
    QTest::newRow("empty") << QByteArray() << S::Read << QString();
    QTest::newRow("damaged on line 3")
        << QByteArray("; mine\n\n[Notification\nSound=false\n") << S::Damaged << "damaged at line 3";
}

// The state and the problem the settings window shows; a damaged file's values are not taken.
void tst_NotificationSettings::fileState()
{
    QFETCH(QByteArray, content);
    const TNotificationSettings::TLoaded loaded =
        TNotificationSettings::Load(QFile::encodeName(write(content)).toStdString());
    QTEST(loaded.State, "state");
    QTEST(QString::fromStdString(loaded.Problem), "problem");
    // The damaged row says Sound=false, yet the settings have to equal the defaults, where the
    // sound is on.
    if (loaded.State == TNotificationSettings::TFileState::Damaged)
        QCOMPARE(loaded.Settings, TNotificationSettings{});
}

void tst_NotificationSettings::save_data()
{
    // Null and empty differ here: an empty array would stand for a file of no bytes, a null one
    // for no file at all.
    QTest::addColumn<QByteArray>("before"); // a null array: no file
    QTest::addColumn<TNotificationSettings>("settings");
    QTest::addColumn<QByteArray>("after");

    // Differs from the defaults in four values, so a key that was skipped or written with its
    // default would show.
    const TNotificationSettings quiet{
        .Sound = false, .RingMinutes = 0, .SnoozeMinutes = 12, .StartAtLogin = false};
    const TNotificationSettings defaults{};
    const TNotificationSettings longer{.Sound = true, .RingMinutes = 60, .SnoozeMinutes = 10};
    // clang-format off
    QTest::newRow("no file: made whole")
        << QByteArray() << quiet
        << QByteArray("StartAtLogin=false\n\n[Notification]\nSound=false\nVolume=100\nRiseSeconds=0\nRingMinutes=0\nSnoozeMinutes=12\n");
    // StartAtLogin joins the lines before the first header, after Theme=dark. The missing
    // notification keys go after Loudness=7 but before the blank line, which still separates the
    // next group.
    QTest::newRow("unknown keys, groups and comments kept")
        << QByteArray("; my clock\nTheme=dark\n[Notification]\n# loud\nSound=true\nLoudness=7\n\n[Window]\nX=10\n") << longer
        << QByteArray("; my clock\nTheme=dark\nStartAtLogin=true\n[Notification]\n# loud\nSound=true\nLoudness=7\nVolume=100\nRiseSeconds=0\nRingMinutes=60\nSnoozeMinutes=10\n\n[Window]\nX=10\n");
    // Only the value is exchanged: the trailing comment and the blanks round the equals sign stay,
    // as does the carriage return of the SnoozeMinutes line. The quotes of "7" belong to the old
    // value and go with it.
    QTest::newRow("values changed where they stand, comments and line ends kept")
        << QByteArray("[General]\nStartAtLogin = true ; mine\n[Notification]\nSnoozeMinutes=5\r\nRingMinutes=\"7\"\nSound=true\n") << quiet
        << QByteArray("[General]\nStartAtLogin = false ; mine\n[Notification]\nSnoozeMinutes=12\r\nRingMinutes=0\nSound=false\nVolume=100\nRiseSeconds=0\n");
    // Both lines get 10, so the file reads the same whichever of the two a reader takes.
    QTest::newRow("a key given twice changes twice")
        << QByteArray("[Notification]\nSnoozeMinutes=3\nSnoozeMinutes=4\n") << longer
        << QByteArray("StartAtLogin=true\n[Notification]\nSnoozeMinutes=10\nSnoozeMinutes=10\nSound=true\nVolume=100\nRiseSeconds=0\nRingMinutes=60\n");
    // The last line has no newline, so one is added before the new group; otherwise the header
    // would run into the value false. StartAtLogin under [Other] is not the program's key, so a
    // new one is put at the top.
    QTest::newRow("the keys of other groups left alone")
        << QByteArray("[Other]\nSnoozeMinutes=3\nStartAtLogin=false") << defaults
        << QByteArray("StartAtLogin=true\n[Other]\nSnoozeMinutes=3\nStartAtLogin=false\n\n[Notification]\nSound=true\nVolume=100\nRiseSeconds=0\nRingMinutes=5\nSnoozeMinutes=5\n");
    // Without its header, Volume=7 stands before any group, where it is just an unknown line to
    // keep; the volume that counts is the 100 in the new group.
    QTest::newRow("damaged: its broken header left out")
        << QByteArray("[Notification\nVolume=7\n") << defaults
        << QByteArray("Volume=7\nStartAtLogin=true\n\n[Notification]\nSound=true\nVolume=100\nRiseSeconds=0\nRingMinutes=5\nSnoozeMinutes=5\n");
    // clang-format on
}

// What a save writes, which reads back as the settings saved; a damaged file is kept whole
// beside it first.
void tst_NotificationSettings::save()
{
    QFETCH(QByteArray, before);
    QFETCH(TNotificationSettings, settings);
    QFETCH(QByteArray, after);
    // With no file even the new-N folder is missing, so Save has to make both.
    const QString path = before.isNull()
                             ? m_folder.filePath(QStringLiteral("new-%1/VeskClock.conf").arg(++m_files))
                             : write(before);
    const std::string name = QFile::encodeName(path).toStdString();
    // Asked before the save, which mends the file and would make it load as Read.
    const bool damaged =
        TNotificationSettings::Load(name).State == TNotificationSettings::TFileState::Damaged;

    QCOMPARE(TNotificationSettings::Save(name, settings), std::string());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    // The round trip without warnings shows that Save writes only values that reading accepts.
    QCOMPARE(readCountingWarnings(path), settings);
    QCOMPARE(s_warnings, 0);
    QFile aside(path + ".damaged");
    // The copy has to exist for a damaged file and must not appear for a sound one.
    QCOMPARE(aside.exists(), damaged);
    if (damaged) {
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), before);
    }
    // Temporary files may be left neither visible nor as dot files, which Hidden adds to the list.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A key is written when settings differs from shown, whatever the file now holds. The rows set
// these three against each other: changed here, changed elsewhere, removed meanwhile, or not
// changed at all.
void tst_NotificationSettings::saveWritesTheKeysChanged_data()
{
    QTest::addColumn<QByteArray>("before"); // the file as it is at the save; a null array: none
    QTest::addColumn<TNotificationSettings>("shown");
    QTest::addColumn<TNotificationSettings>("settings");
    QTest::addColumn<QByteArray>("after"); // a null array: still none

    const TNotificationSettings defaults{};
    const TNotificationSettings ringTwo{.RingMinutes = 2};
    // clang-format off
    QTest::newRow("another window's snooze kept")
        << QByteArray("[Notification]\nSnoozeMinutes=10\nRingMinutes=5\n") << defaults << ringTwo
        << QByteArray("[Notification]\nSnoozeMinutes=10\nRingMinutes=2\n");
    // The new value, true, is the default, but shown had false, so it is written and not left out.
    QTest::newRow("a key changed back to the file's own value")
        << QByteArray("StartAtLogin=false\n") << TNotificationSettings{.StartAtLogin = false} << defaults
        << QByteArray("StartAtLogin=true\n");
    // Sound=false is missing from the file but equal in shown and settings, so it is not put back.
    // Only the snooze, 5 when shown and now 7, is written, in a new group.
    QTest::newRow("a key removed meanwhile stays out")
        << QByteArray("; mine\n") << TNotificationSettings{.Sound = false} << TNotificationSettings{.Sound = false, .SnoozeMinutes = 7}
        << QByteArray("; mine\n\n[Notification]\nSnoozeMinutes=7\n");
    QTest::newRow("nothing changed writes nothing")
        << QByteArray("[Notification]\nSnoozeMinutes=10\n") << defaults << defaults
        << QByteArray("[Notification]\nSnoozeMinutes=10\n");
    // With no difference, not even an empty file is made.
    QTest::newRow("nothing changed makes no file") << QByteArray() << defaults << defaults << QByteArray();
    QTest::newRow("no file: the key changed alone")
        << QByteArray() << defaults << ringTwo << QByteArray("[Notification]\nRingMinutes=2\n");
    // If the mark hid the header, the save would find no notification group and add a second one.
    QTest::newRow("a byte-order mark kept, no second group")
        << QByteArray("\xEF\xBB\xBF[Notification]\nSound=false\n") << TNotificationSettings{.Sound = false}
        << TNotificationSettings{.Sound = false, .RingMinutes = 2}
        << QByteArray("\xEF\xBB\xBF[Notification]\nSound=false\nRingMinutes=2\n");
    // A damaged file gives no values to merge with, so the save falls back to every key.
    // SnoozeMinutes becomes 5, from settings, and the old line with 10 ends up before any group,
    // where it has no effect.
    QTest::newRow("damaged meanwhile: every key written")
        << QByteArray("[Notification\nSnoozeMinutes=10\n") << defaults << ringTwo
        << QByteArray("SnoozeMinutes=10\nStartAtLogin=true\n\n[Notification]\nSound=true\nVolume=100\nRiseSeconds=0\nRingMinutes=2\nSnoozeMinutes=5\n");
    // clang-format on
}

// Two clocks of one user: this window was filled before another one saved, and writes only what
// the user changed here into the file as the other one left it.
void tst_NotificationSettings::saveWritesTheKeysChanged()
{
    QFETCH(QByteArray, before);
    QFETCH(TNotificationSettings, shown);
    QFETCH(TNotificationSettings, settings);
    QFETCH(QByteArray, after);
    const QString path = before.isNull()
                             ? m_folder.filePath(QStringLiteral("new-%1/VeskClock.conf").arg(++m_files))
                             : write(before);

    QCOMPARE(TNotificationSettings::Save(QFile::encodeName(path).toStdString(), settings, shown),
             std::string());
    QFile file(path);
    // A null after means that the save must not have created the file.
    QCOMPARE(file.exists(), !after.isNull());
    if (after.isNull())
        return;
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
}

// Two windows saving at the same instant, each a key of its own, again and again: both saves
// succeed and both keys are in the file, since each reads the file again under the lock and
// writes its own temporary file.
void tst_NotificationSettings::concurrentSavesKeepBothChanges()
{
    const QString path = write("[Notification]\n");
    const std::string name = QFile::encodeName(path).toStdString();
    // Both values take the round's number, 1 to 20, which lies within both ranges.
    for (int round = 1; round <= 20; ++round) {
        // Compared with a shown value of 60, which no round reaches, the key differs each time.
        // With the default as shown, round 5 would see no change, write nothing and leave the 4 of
        // round 4.
        const TNotificationSettings snooze{.SnoozeMinutes = round};
        const TNotificationSettings ring{.RingMinutes = round};
        // Holds both threads until the second has arrived, so that the two saves overlap as
        // closely as possible.
        std::latch start(2);
        std::string snoozeFailure;
        std::string ringFailure;
        // The thread only stores its result. A failing QCOMPARE returns from the function it
        // stands in, so the comparisons are left to the main thread.
        std::thread other([&] {
            start.arrive_and_wait();
            snoozeFailure =
                TNotificationSettings::Save(name, snooze, TNotificationSettings{.SnoozeMinutes = 60});
        });
        start.arrive_and_wait();
        ringFailure = TNotificationSettings::Save(name, ring, TNotificationSettings{.RingMinutes = 60});
        // Must come before the comparisons: it makes snoozeFailure ready to read, and a return
        // with the thread still joinable would end the program through std::terminate.
        other.join();
        QCOMPARE(snoozeFailure, std::string());
        QCOMPARE(ringFailure, std::string());
        const TNotificationSettings saved = TNotificationSettings::Read(name);
        // If one save overwrote the other, its key would still hold the number of the round
        // before.
        QCOMPARE(saved.SnoozeMinutes, round);
        QCOMPARE(saved.RingMinutes, round);
    }
    QCOMPARE(QDir(m_folder.path()).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Each row lies just outside one end of a range: 1 to 60 for the snooze, 0 to 60 for the ring
// time.
void tst_NotificationSettings::refusedSettingsAreNotWritten_data()
{
    QTest::addColumn<TNotificationSettings>("settings");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("no snooze") << TNotificationSettings{.SnoozeMinutes = 0} << "Snooze: 1 to 60 minutes";
    QTest::newRow("snooze too long") << TNotificationSettings{.SnoozeMinutes = 61}
                                     << "Snooze: 1 to 60 minutes";
    QTest::newRow("ring time below zero")
        << TNotificationSettings{.RingMinutes = -1} << "Ring time: 0 to 60 minutes";
    QTest::newRow("ring time too long")
        << TNotificationSettings{.RingMinutes = 61} << "Ring time: 0 to 60 minutes";
}

void tst_NotificationSettings::refusedSettingsAreNotWritten()
{
    QFETCH(TNotificationSettings, settings);
    QFETCH(QString, refusal);
    // Accepted settings have no refusal and would give an empty string, which fails against the
    // expected text.
    QCOMPARE(QString::fromStdString(settings.Refusal().value_or("")), refusal);

    const QByteArray content("[Notification]\nSnoozeMinutes=7\n");
    const QString path = write(content);
    const QDateTime written = QFileInfo(path).lastModified();
    // Save hands back the same words as Refusal, and the content and time checked below show that
    // the file was not touched.
    QCOMPARE(
        QString::fromStdString(TNotificationSettings::Save(QFile::encodeName(path).toStdString(), settings)),
        refusal);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(QFileInfo(path).lastModified(), written);

    // The refusal has to come before any folder is made for a new file.
    const QString missing = m_folder.filePath("refused/VeskClock.conf");
    QVERIFY(!TNotificationSettings::Save(QFile::encodeName(missing).toStdString(), settings).empty());
    QVERIFY(!QFileInfo::exists(m_folder.filePath("refused")));
}

// Saving a file that could not be read would lose what it holds.
void tst_NotificationSettings::unreadableFileIsNotWritten()
{
    const QString path = m_folder.filePath("folder-save.conf");
    QVERIFY(QDir(m_folder.path()).mkdir("folder-save.conf"));
    // The message names the file without its folder and says what stands in the way. Even default
    // settings are not saved here.
    QCOMPARE(TNotificationSettings::Save(QFile::encodeName(path).toStdString(), {}),
             "folder-save.conf cannot be read (a folder stands in its place): nothing is saved");
    QVERIFY(QFileInfo(path).isDir());
}

// The user marked the file read-only to keep it as it is.
void tst_NotificationSettings::readOnlyFileSaysWhy()
{
    const QByteArray content("[Notification]\nSound=true\n");
    const QString path = write(content);
    // Write permission is taken from the file, not from its folder. Renaming a new file over it
    // needs only the folder's permission, so the rename alone would not stop a save.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const std::string failure =
        TNotificationSettings::Save(QFile::encodeName(path).toStdString(), {.Sound = false});
    // Only the start is compared; the reason after the colon is left open but is printed if the
    // check fails.
    QVERIFY2(QString::fromStdString(failure).startsWith(QFileInfo(path).fileName() + " cannot be written: "),
             failure.c_str());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// Ends the whole run through qFatal if the file cannot be written, since QVERIFY returns without a
// value and cannot be used in a function that has one. The QFile closes on return, so the bytes
// are on the path before the caller reads them.
QString tst_NotificationSettings::write(const QByteArray &content)
{
    const QString path = m_folder.filePath(QStringLiteral("settings-%1.conf").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QTEST_GUILESS_MAIN(tst_NotificationSettings)
#include "tst_notificationsettings.moc"
