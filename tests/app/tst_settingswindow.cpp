#include "SettingsWindow.h"

#include "Edit.h"
#include "FormChildren.h"
#include "Qor_Button.h"
#include "Qor_Panel.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(TNotificationSettings)

// The settings window over a settings file of the test's own: what it shows, what it refuses
// with a word, what it writes and hands on, and a damaged file said and left alone.
class tst_SettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheFile();
    void refusesWithAWord_data();
    void refusesWithAWord();
    void saveWritesAndHandsOn_data();
    void saveWritesAndHandsOn();
    void saveKeepsWhatAnotherWindowSaved();
    void soundFields_data();
    void soundFields();
    void playHandsOnTheEntries();
    void damagedFileIsSaidAndLeftAlone();
    void openingAgainKeepsTheEntries();

private:
    // Writes the settings file and opens the window over it, active.
    void openOver(const QByteArray &content);
    QByteArray fileContent() const;
    QString message() const;
    template <class Control> Control &control(const char *name) { return child<Control>(*m_window, name); }

    QTemporaryDir m_folder;
    QString m_path;
    int m_files = 0;
    std::unique_ptr<TForm> m_owner;
    TSettingsWindow *m_window = nullptr;
    std::optional<TNotificationSettings> m_saved;
};

void tst_SettingsWindow::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_SettingsWindow::init()
{
    m_path = m_folder.filePath(QStringLiteral("settings-%1.conf").arg(++m_files));
    m_owner = std::make_unique<TForm>();
    m_window = new TSettingsWindow(*m_owner, QFile::encodeName(m_path).toStdString());
    m_saved.reset();
    m_window->OnSaved = [this](const TNotificationSettings &settings) { m_saved = settings; };
}

void tst_SettingsWindow::cleanup()
{
    m_owner.reset();
    m_window = nullptr;
}

void tst_SettingsWindow::openOver(const QByteArray &content)
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    m_window->Open();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

QByteArray tst_SettingsWindow::fileContent() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString tst_SettingsWindow::message() const
{
    const auto &panel = child<TQor_Panel>(*m_window, "MessagePanel");
    return panel.isVisible() ? QString::fromStdString(panel.InfoStyle().Text()) : QString();
}

void tst_SettingsWindow::showsTheFile()
{
    openOver("StartAtLogin=false\n[Notification]\nSound=false\nRingMinutes=12\nSnoozeMinutes=7\n");
    QCOMPARE(control<TEdit>("SnoozeEdit").Text(), "7");
    QCOMPARE(control<TEdit>("RingEdit").Text(), "12");
    QVERIFY(!control<TQor_Button>("SoundButton").Checked());
    QVERIFY(!control<TQor_Button>("LoginButton").Checked());
    QVERIFY(control<TEdit>("SnoozeEdit").hasFocus());
    QCOMPARE(message(), QString());
    QCOMPARE(m_window->AccessibleRole(), QAccessible::Dialog);
}

void tst_SettingsWindow::refusesWithAWord_data()
{
    QTest::addColumn<QString>("snooze");
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("field");

    const QString snoozeRefused("Snooze: 1 to 60 minutes");
    const QString ringRefused("Ring time: 0 to 60 minutes");
    QTest::newRow("no snooze") << "0"
                               << "5" << snoozeRefused << "SnoozeEdit";
    QTest::newRow("snooze too long") << "61"
                                     << "5" << snoozeRefused << "SnoozeEdit";
    QTest::newRow("snooze empty") << ""
                                  << "5" << snoozeRefused << "SnoozeEdit";
    QTest::newRow("snooze a word") << "ten"
                                   << "5" << snoozeRefused << "SnoozeEdit";
    QTest::newRow("both out of range") << "61"
                                       << "61" << snoozeRefused << "SnoozeEdit";
    QTest::newRow("ring time too long") << "5"
                                        << "61" << ringRefused << "RingEdit";
    QTest::newRow("ring time below zero") << "5"
                                          << "-1" << ringRefused << "RingEdit";
    QTest::newRow("ring time with a blank") << "5"
                                            << "1 " << ringRefused << "RingEdit";
}

// The refused number takes the focus and carries the word for a screen reader until it changes.
void tst_SettingsWindow::refusesWithAWord()
{
    QFETCH(QString, snooze);
    QFETCH(QString, ring);
    QFETCH(QString, refusal);
    QFETCH(QString, field);
    const QByteArray content("[Notification]\nSnoozeMinutes=9\n");
    openOver(content);
    control<TEdit>("SnoozeEdit").SetText(snooze.toStdString());
    control<TEdit>("RingEdit").SetText(ring.toStdString());
    QTest::keyClick(&control<TEdit>("RingEdit"), Qt::Key_Return);
    QCOMPARE(message(), refusal);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_saved);
    QCOMPARE(fileContent(), content);

    TEdit &refused = control<TEdit>(field.toLatin1().constData());
    QVERIFY(refused.hasFocus());
    QCOMPARE(refused.accessibleDescription(), refusal);
    refused.SetText("30");
    QCOMPARE(message(), QString());
    QCOMPARE(refused.accessibleDescription(), QString());
}

void tst_SettingsWindow::soundFields_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("rise");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("refusal"); // empty: saved
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("saved");

    // clang-format off
    QTest::newRow("no volume") << "0" << "0" << "alarm-clock-elapsed" << "Volume: 1 to 100 percent" << "VolumeEdit" << QByteArray();
    QTest::newRow("volume above") << "101" << "0" << "bell" << "Volume: 1 to 100 percent" << "VolumeEdit" << QByteArray();
    QTest::newRow("rise too long") << "50" << "121" << "bell" << "Rise: 0 to 120 seconds" << "RiseEdit" << QByteArray();
    QTest::newRow("rise a word") << "50" << "slow" << "bell" << "Rise: 0 to 120 seconds" << "RiseEdit" << QByteArray();
    QTest::newRow("a relative path") << "50" << "0" << "my/wake.ogg" << "Sound: a sound's name or a file's absolute path" << "SoundEdit" << QByteArray();
    QTest::newRow("the alarm sound by its name") << "50" << "20" << "alarm-clock-elapsed" << "" << ""
        << QByteArray("[Notification]\nSnoozeMinutes=9\nVolume=50\nRiseSeconds=20\n");
    QTest::newRow("a file") << "100" << "0" << "/home/me/wake.wav" << "" << ""
        << QByteArray("[Notification]\nSnoozeMinutes=9\nSound=/home/me/wake.wav\n");
    // clang-format on
}

// The sound's fields are refused as the numbers are, the file untouched; saved, those changed are
// written, and the alarm sound by its name is the default the file need not name.
void tst_SettingsWindow::soundFields()
{
    QFETCH(QString, volume);
    QFETCH(QString, rise);
    QFETCH(QString, sound);
    QFETCH(QString, refusal);
    QFETCH(QString, field);
    QFETCH(QByteArray, saved);
    const QByteArray content("[Notification]\nSnoozeMinutes=9\n");
    openOver(content);
    QCOMPARE(control<TEdit>("SoundEdit").Text(), "alarm-clock-elapsed");
    QCOMPARE(control<TEdit>("VolumeEdit").Text(), "100");
    QCOMPARE(control<TEdit>("RiseEdit").Text(), "0");
    control<TEdit>("VolumeEdit").SetText(volume.toStdString());
    control<TEdit>("RiseEdit").SetText(rise.toStdString());
    control<TEdit>("SoundEdit").SetText(sound.toStdString());
    QTest::keyClick(&control<TEdit>("RiseEdit"), Qt::Key_Return);
    QCOMPARE(message(), refusal);
    if (!refusal.isEmpty()) {
        QVERIFY(!m_saved);
        QCOMPARE(fileContent(), content);
        QVERIFY(control<TEdit>(field.toLatin1().constData()).hasFocus());
        return;
    }
    QVERIFY(m_saved);
    QCOMPARE(fileContent(), saved);
}

// The play button, and Ctrl+P, hand the sound as the window holds it, unsaved, to be heard.
void tst_SettingsWindow::playHandsOnTheEntries()
{
    openOver("[Notification]\nSound=bell\nVolume=40\n");
    std::optional<TNotificationSettings> heard;
    m_window->OnPreview = [&heard](const TNotificationSettings &settings) { heard = settings; };
    control<TEdit>("RiseEdit").SetText("15");
    control<TQor_Button>("PlayButton").Click();
    QVERIFY(heard);
    QCOMPARE(heard->SoundName, "bell");
    QCOMPARE(heard->Volume, 40);
    QCOMPARE(heard->RiseSeconds, 15);
    heard.reset();
    control<TEdit>("VolumeEdit").SetText("0");
    QTest::keyClick(&control<TEdit>("VolumeEdit"), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!heard);
    QCOMPARE(message(), QString("Volume: 1 to 100 percent"));
    QCOMPARE(fileContent(), QByteArray("[Notification]\nSound=bell\nVolume=40\n"));
}

void tst_SettingsWindow::saveWritesAndHandsOn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Enter in a number") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// The switches change with a click, the numbers as typed; the unknown key stays in the file, and
// a switch clicked back to where it was is not written.
void tst_SettingsWindow::saveWritesAndHandsOn()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    openOver("Theme=dark\n[Notification]\nSound=true\n");
    control<TEdit>("SnoozeEdit").SetText("12");
    control<TEdit>("RingEdit").SetText("0");
    control<TQor_Button>("SoundButton").Click();
    control<TQor_Button>("LoginButton").Click();
    control<TQor_Button>("LoginButton").Click();
    QTest::keyClick(&control<TEdit>("SnoozeEdit"), Qt::Key(key), modifiers);

    const TNotificationSettings expected{
        .Sound = false, .RingMinutes = 0, .SnoozeMinutes = 12, .StartAtLogin = true};
    QVERIFY(m_saved);
    QCOMPARE(*m_saved, expected);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(fileContent(), "Theme=dark\n[Notification]\nSound=false\nRingMinutes=0\nSnoozeMinutes=12\n");
}

// Two clocks of one user: this window was opened, then the other clock's window saved a snooze
// length; this one changes only the ring time. The file keeps both, and the clock here is handed
// what the file holds.
void tst_SettingsWindow::saveKeepsWhatAnotherWindowSaved()
{
    openOver("[Notification]\nSnoozeMinutes=5\n");
    QCOMPARE(TNotificationSettings::Save(QFile::encodeName(m_path).toStdString(), {.SnoozeMinutes = 10},
                                         TNotificationSettings{}),
             std::string());
    control<TEdit>("RingEdit").SetText("2");
    QTest::keyClick(&control<TEdit>("RingEdit"), Qt::Key_Return);

    QVERIFY(!m_window->isVisible());
    QCOMPARE(fileContent(), "[Notification]\nSnoozeMinutes=10\nRingMinutes=2\n");
    QVERIFY(m_saved);
    QCOMPARE(m_saved->SnoozeMinutes, 10);
    QCOMPARE(m_saved->RingMinutes, 2);
}

// The window says so and shows the defaults; Cancel leaves the file as it was.
void tst_SettingsWindow::damagedFileIsSaidAndLeftAlone()
{
    const QByteArray content("[Notification\nSnoozeMinutes=9\n");
    openOver(content);
    QCOMPARE(message(), QFileInfo(m_path).fileName() + " is damaged at line 1: defaults shown");
    QCOMPARE(control<TEdit>("SnoozeEdit").Text(), "5");
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_saved);
    QCOMPARE(fileContent(), content);
    QVERIFY(!QFile::exists(m_path + ".damaged"));
}

// Asked for again while open (the menu, Ctrl+comma, --settings), the window keeps what the user
// typed.
void tst_SettingsWindow::openingAgainKeepsTheEntries()
{
    openOver("");
    control<TEdit>("SnoozeEdit").SetText("33");
    m_window->Open();
    QCOMPARE(control<TEdit>("SnoozeEdit").Text(), "33");
}

QTEST_MAIN(tst_SettingsWindow)
#include "tst_settingswindow.moc"
