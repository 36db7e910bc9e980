#include "NotificationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int s_warnings = 0;

void countSettingsWarning(QtMsgType type, const QMessageLogContext &context, const QString &)
{
    if (type == QtWarningMsg && QByteArrayView(context.category) == "veskclock.settings")
        ++s_warnings;
}

// The settings of the file, with s_warnings the number of settings warnings the reading gave.
TNotificationSettings readCountingWarnings(const QString &path)
{
    s_warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countSettingsWarning);
    const TNotificationSettings settings = TNotificationSettings::Read(QFile::encodeName(path).toStdString());
    qInstallMessageHandler(previous);
    return settings;
}

} // namespace

// The user's notification settings as the program reads them: only Sound=false silences, minutes
// outside their range or not whole numbers mean the defaults, each value ignored is logged as a
// warning, and the file is never written.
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
    void missingFileStaysMissing();
    void unreadableFileGivesDefaults();

private:
    // A settings file of its own for each case, holding the content.
    QString write(const QByteArray &content);

    QTemporaryDir m_folder;
    int m_files = 0;
};

void tst_NotificationSettings::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_NotificationSettings::placeFollowsXdgConfigHome()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    QCOMPARE(QString::fromStdString(TNotificationSettings::Path()),
             m_folder.filePath("VeskClock/VeskClock.conf"));
}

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
    QTest::newRow("neither true nor false") << QByteArray("[Notification]\nSound=quiet\n") << true << 5 << 5 << 1;
    QTest::newRow("damaged group header") << QByteArray("[Notification\nSound=false\n") << true << 5 << 5 << 1;
    QTest::newRow("binary garbage") << QByteArray("\x00\xff[\x01=\n\x80", 7) << true << 5 << 5 << 0;
    QTest::newRow("all three") << QByteArray("[Notification]\nSound=false\nRingMinutes=12\nSnoozeMinutes=10\n") << false << 12 << 10 << 0;
    QTest::newRow("ring once") << QByteArray("[Notification]\nRingMinutes=0\n") << true << 0 << 5 << 0;
    QTest::newRow("longest, with blanks") << QByteArray("[Notification]\nRingMinutes = 60 \nSnoozeMinutes= 60\n") << true << 60 << 60 << 0;
    QTest::newRow("shortest snooze") << QByteArray("[Notification]\nSnoozeMinutes=1\n") << true << 5 << 1 << 0;
    QTest::newRow("above the range") << QByteArray("[Notification]\nRingMinutes=61\nSnoozeMinutes=61\n") << true << 5 << 5 << 2;
    QTest::newRow("below the range") << QByteArray("[Notification]\nRingMinutes=-1\nSnoozeMinutes=0\n") << true << 5 << 5 << 2;
    QTest::newRow("not whole numbers") << QByteArray("[Notification]\nRingMinutes=2.5\nSnoozeMinutes=10min\n") << true << 5 << 5 << 2;
    QTest::newRow("words") << QByteArray("[Notification]\nRingMinutes=ten\nSnoozeMinutes=\n") << true << 5 << 5 << 2;
    QTest::newRow("far too large") << QByteArray("[Notification]\nRingMinutes=99999999999\nSnoozeMinutes=4294967306\n") << true << 5 << 5 << 2;
    QTest::newRow("in another group") << QByteArray("[General]\nRingMinutes=1\nSnoozeMinutes=2\n") << true << 5 << 5 << 0;
    QTest::newRow("damaged header, minutes") << QByteArray("[Notification\nRingMinutes=1\nSnoozeMinutes=2\n") << true << 5 << 5 << 1;
    // clang-format on
}

void tst_NotificationSettings::read()
{
    QFETCH(QByteArray, content);
    const QString path = write(content);
    QFile file(path);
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

void tst_NotificationSettings::missingFileStaysMissing()
{
    const QString path = m_folder.filePath("none/VeskClock.conf");
    QVERIFY(TNotificationSettings::Read(QFile::encodeName(path).toStdString()).Sound);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(m_folder.filePath("none")));
}

// A folder where the file should be cannot be read, not even by root.
void tst_NotificationSettings::unreadableFileGivesDefaults()
{
    const QString path = m_folder.filePath("folder.conf");
    QVERIFY(QDir(m_folder.path()).mkdir("folder.conf"));
    QVERIFY(readCountingWarnings(path).Sound);
    QCOMPARE(s_warnings, 1);
    QVERIFY(QFileInfo(path).isDir());
}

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
