#include "NotificationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The user's notification settings as the program reads them: only Sound=false silences, and the
// file is never written.
class tst_NotificationSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeFollowsXdgConfigHome();
    void read_data();
    void read();
    void missingFileStaysMissing();
    void unreadableFileGivesDefaults();

private:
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

    // clang-format off
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("sound on") << QByteArray("[Notification]\nSound=true\n") << true;
    QTest::newRow("sound off") << QByteArray("[Notification]\nSound=false\n") << false;
    QTest::newRow("sound off, other case and blanks") << QByteArray("[Notification]\nSound = False \n") << false;
    QTest::newRow("sound off among other keys") << QByteArray("[General]\nx=1\n[Notification]\nVolume=3\nSound=false\n") << false;
    QTest::newRow("off in another group") << QByteArray("[General]\nSound=false\n") << true;
    QTest::newRow("neither true nor false") << QByteArray("[Notification]\nSound=quiet\n") << true;
    QTest::newRow("damaged group header") << QByteArray("[Notification\nSound=false\n") << true;
    QTest::newRow("binary garbage") << QByteArray("\x00\xff[\x01=\n\x80", 7) << true;
    // clang-format on
}

void tst_NotificationSettings::read()
{
    QFETCH(QByteArray, content);
    const QString path = m_folder.filePath(QStringLiteral("settings-%1.conf").arg(++m_files));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QDateTime written = QFileInfo(path).lastModified();

    QTEST(TNotificationSettings::Read(QFile::encodeName(path).toStdString()).Sound, "sound");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(QFileInfo(path).lastModified(), written);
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
    QVERIFY(TNotificationSettings::Read(QFile::encodeName(path).toStdString()).Sound);
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(tst_NotificationSettings)
#include "tst_notificationsettings.moc"
