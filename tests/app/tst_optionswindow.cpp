#include "OptionsWindow.h"

#include "AlarmClock.h"
#include "AlarmEditor.h"
#include "AlarmListFile.h"
#include "AlarmRow.h"
#include "Clock.h"
#include "ClockStrip.h"
#include "FormChildren.h"
#include "ListChanges.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "NotificationWindow.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_ClockStripHandle.h"
#include "Qor_Panel.h"
#include "QuitQuestion.h"
#include "Timer.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

TAlarm record(const char *time, const char *date, const char *text, bool inUse)
{
    return {.Schedule = {time, date, "-"}, .Text = text, .InUse = inUse};
}

// As many alarms as the list has room for.
std::vector<TAlarm> fullList()
{
    return std::vector<TAlarm>(TAlarmStore::Capacity, record("08:00", "15.12.2008", "Other", false));
}

TQor_ListRows &rowsOf(const TOptionsWindow &form)
{
    return child<TQor_AlarmList>(form, "AlarmList").ListRows();
}

// The row's cross, through its own click handler.
void clickDelete(const TOptionsWindow &form, int index)
{
    TQor_ListRow &row = rowsOf(form).Items(index);
    row.LastButtonClick(&row.DeleteButton());
}

} // namespace

Q_DECLARE_METATYPE(TAlarm)

// The options window over a list file in a private data folder: loading, the editor for adds and
// edits, saving after each change, and the due-alarm check.
class tst_OptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void load_data();
    void load();
    void add_data();
    void add();
    void editKeepsDisabledAlarmDisabled();
    void stateAndDeleteSave();
    void undoRestoresDeletedAlarms_data();
    void undoRestoresDeletedAlarms();
    void undoWithoutRoomKeepsTheAlarmDeleted();
    void undoKeepsWhatAnotherProgramChanged();
    void fullListSaysWhyThereIsNoPlus();
    void settingsAreAskedForByKeyAndMenu_data();
    void settingsAreAskedForByKeyAndMenu();
    void hideButtonHides_data();
    void hideButtonHides();
    void arrowOfTheStripShowsTheWindow();
    void windowRoles_data();
    void windowRoles();
    void rowsHoldAlarmsWithLastingIds();
    void rowViewOfAnAlarm_data();
    void rowViewOfAnAlarm();
    void rowSaysWhenItRings_data();
    void rowSaysWhenItRings();
    void dueAlarmsOpenWindowsAndSwitchOff();
    void everyWindowIsAnnouncedBeforeItShows();
    void snoozedAlarmRingsAgainFiveMinutesLater();
    void snoozeOnAReadOnlyListIsKeptUnsaved();
    void repeatingAlarmRingsOnceAndMovesOn();
    void snoozeLastsItsMinutesAcrossAClockChange_data();
    void snoozeLastsItsMinutesAcrossAClockChange();
    void snoozeAfterTheRowChanged_data();
    void snoozeAfterTheRowChanged();
    void snoozeWhileEditorOpen_data();
    void snoozeWhileEditorOpen();
    void sharedListKeepsChangesOfBoth();
    void sharedListFiresEachAlarmOnce();
    void sharedListFiresWhileEditorOpen();
    void snoozeAfterTheListWasReadAgain();
    void longListKeepsEveryRecord();
    void quitAsksWhenItWouldCostSomething_data();
    void quitAsksWhenItWouldCostSomething();
    void footerTakesInTheAlarmsSetAside();
    void footerSaysTheChangesNotMade();
    void footerSaysTheStartAtLoginFailure();

private:
    void writeList(const std::vector<TAlarm> &records);
    std::vector<TAlarm> readList();
    std::unique_ptr<TOptionsWindow> createMainForm();
    // Runs what the user does in the modal editor once it is open; a test that fails inside
    // leaves it cancelled, never hanging.
    void whileEditorOpen(const std::function<void()> &user);
    // Adds an alarm with that message through the add-row and the editor.
    void addThroughEditor(TOptionsWindow &form, const char *message);
    // Edits the row's alarm in the editor: the message and, when given, the date.
    void editThroughEditor(TOptionsWindow &form, int index, const char *message, const char *date = nullptr);
    static QList<TNotificationWindow *> alarmWindows(const TOptionsWindow &form);
    // What a screen reader takes one of the windows for, opened as the user opens it: its role,
    // and whether it says it is modal.
    std::pair<QAccessible::Role, bool> heardWindow(TOptionsWindow &form, const QString &window);
    static void clickSnooze(TNotificationWindow &window);

    QTemporaryDir m_dataHome;
    std::string m_listPath;
    std::unique_ptr<TAlarmEditor> m_editor;
};

void tst_OptionsWindow::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    m_listPath = QFile::encodeName(m_dataHome.filePath("VeskClock/alarm.lst")).toStdString();
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dataHome.filePath("state")));
    m_editor = std::make_unique<TAlarmEditor>();
}

void tst_OptionsWindow::cleanupTestCase()
{
    m_editor.reset();
    TClock::UseSystemClock();
}

void tst_OptionsWindow::init()
{
    QFile::remove(QString::fromStdString(m_listPath));
    TClock::SetNow(QDateTime(QDate(2009, 2, 3), QTime(9, 5, 30)));
    TClock::SetElapsed(std::chrono::hours(1));
}

void tst_OptionsWindow::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_OptionsWindow::writeList(const std::vector<TAlarm> &records)
{
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(m_listPath, records));
}

std::vector<TAlarm> tst_OptionsWindow::readList()
{
    TQfs_File file;
    return TAlarmListFile(file).Load(m_listPath).Alarms;
}

std::unique_ptr<TOptionsWindow> tst_OptionsWindow::createMainForm()
{
    auto form = std::make_unique<TOptionsWindow>(*m_editor, m_listPath);
    // The check is stepped by hand here.
    child<TTimer>(*form, "DueCheckTimer").SetEnabled(false);
    return form;
}

void tst_OptionsWindow::whileEditorOpen(const std::function<void()> &user)
{
    TAlarmEditor *editor = m_editor.get();
    QTimer::singleShot(0, editor, [user, editor] {
        QVERIFY(editor->IsModal());
        user();
        QTimer::singleShot(0, editor, [editor] {
            if (editor->IsModal() && editor->ModalResult() == mrNone)
                editor->SetModalResult(mrCancel);
        });
    });
}

void tst_OptionsWindow::addThroughEditor(TOptionsWindow &form, const char *message)
{
    whileEditorOpen([&] {
        child<TMaskEdit>(*m_editor, "TimeEdit").SetText("23:00");
        child<TMemo>(*m_editor, "MessageMemo").SetText(message);
        QTest::mouseClick(&child<TQor_Button>(*m_editor, "SaveButton"), Qt::LeftButton);
    });
    TQor_ListRows &tasks = rowsOf(form);
    TQor_ListRow &addRow = tasks.Items(tasks.Count() - 1);
    addRow.FirstButtonClick(&addRow.SwitchButton());
}

void tst_OptionsWindow::editThroughEditor(TOptionsWindow &form, int index, const char *message,
                                          const char *date)
{
    whileEditorOpen([&] {
        child<TMemo>(*m_editor, "MessageMemo").SetText(message);
        if (date)
            child<TMaskEdit>(*m_editor, "DateEdit").SetText(date);
        QTest::mouseClick(&child<TQor_Button>(*m_editor, "SaveButton"), Qt::LeftButton);
    });
    TQor_ListRow &row = rowsOf(form).Items(index);
    row.AlarmButtonClick(&row.AlarmButton());
}

QList<TNotificationWindow *> tst_OptionsWindow::alarmWindows(const TOptionsWindow &form)
{
    return form.findChildren<TNotificationWindow *>();
}

void tst_OptionsWindow::clickSnooze(TNotificationWindow &window)
{
    QTest::mouseClick(&child<TQor_Button>(window, "SnoozeButton"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_OptionsWindow::load_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("no file") << -1;
    QTest::newRow("empty file") << 0;
    QTest::newRow("three alarms") << 3;
    QTest::newRow("nine alarms") << 9;
    QTest::newRow("ten alarms") << 10;
    QTest::newRow("twelve alarms") << 12;
}

// The alarms in file order with their stored states, then one add-row while there is room for
// another alarm: fewer than ten.
void tst_OptionsWindow::load()
{
    QFETCH(int, records);
    std::vector<TAlarm> list;
    for (int i = 0; i < records; ++i)
        list.push_back(record("07:30", "14.12.2008", std::to_string(i).c_str(), i % 2 == 0));
    if (records >= 0)
        writeList(list);
    auto form = createMainForm();
    TQor_ListRows &tasks = rowsOf(*form);
    const bool room = records < 10;
    QCOMPARE(tasks.Count(), std::max(records, 0) + (room ? 1 : 0));
    for (int i = 0; i < std::max(records, 0); ++i) {
        TQor_ListRow &row = tasks.Items(i);
        QVERIFY(!row.IsAddRow());
        QCOMPARE(row.View()->Columns[1], std::to_string(i));
        QCOMPARE(row.View()->On, i % 2 == 0);
        QCOMPARE(row.SwitchButton().ButtonType(), i % 2 == 0 ? btCheck : btNone);
    }
    QCOMPARE(tasks.Items(tasks.Count() - 1).IsAddRow(), room);
    QCOMPARE(tasks.Items(tasks.Count() - 1).SwitchButton().ButtonType(), room ? btPlus : btNone);
}

void tst_OptionsWindow::add_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The add-row's plus fills the editor with the current time and date; a confirmed input makes
// the row an enabled alarm, a cancelled one leaves it the add-row. The list is saved either way.
void tst_OptionsWindow::add()
{
    QFETCH(bool, confirm);
    auto form = createMainForm();
    form->show();
    // Text an earlier add left in the editor.
    m_editor->ensurePolished();
    child<TMemo>(*m_editor, "MessageMemo").SetText("left over");
    QString time, date, message;
    whileEditorOpen([&] {
        time = QString::fromStdString(child<TMaskEdit>(*m_editor, "TimeEdit").Text());
        date = QString::fromStdString(child<TMaskEdit>(*m_editor, "DateEdit").Text());
        message = QString::fromStdString(child<TMemo>(*m_editor, "MessageMemo").Text());
        child<TMemo>(*m_editor, "MessageMemo").SetText("Call home");
        QTest::mouseClick(confirm ? &child<TQor_Button>(*m_editor, "SaveButton")
                                  : &child<TQor_Button>(*m_editor, "CancelButton"),
                          Qt::LeftButton);
    });
    TQor_ListRows &tasks = rowsOf(*form);
    // The row's own click handler: a mouse click would still be held while the editor runs.
    tasks.Items(0).FirstButtonClick(&tasks.Items(0).SwitchButton());
    QCOMPARE(time, QStringLiteral("09:05"));
    QCOMPARE(date, QStringLiteral("03.02.2009"));
    QCOMPARE(message, QString());
    QVERIFY(QFileInfo::exists(QString::fromStdString(m_listPath)));
    if (!confirm) {
        QCOMPARE(tasks.Count(), 1);
        QVERIFY(tasks.Items(0).IsAddRow());
        QCOMPARE(tasks.Items(0).SwitchButton().ButtonType(), btPlus);
        QVERIFY(readList().empty());
        return;
    }
    QCOMPARE(tasks.Count(), 2);
    TQor_ListRow &row = tasks.Items(0);
    QVERIFY(!row.IsAddRow());
    QVERIFY(row.View()->On);
    QCOMPARE(row.SwitchButton().ButtonType(), btCheck);
    QVERIFY(tasks.Items(1).IsAddRow());
    const std::vector<TAlarm> expected{record("09:05", "03.02.2009", "Call home", true)};
    QCOMPARE(readList(), expected);
    // Loaded again, the alarm is still enabled.
    auto again = createMainForm();
    QVERIFY(rowsOf(*again).Items(0).View()->On);
    QCOMPARE(rowsOf(*again).Items(0).SwitchButton().ButtonType(), btCheck);
}

void tst_OptionsWindow::editKeepsDisabledAlarmDisabled()
{
    writeList(
        {record("07:30", "14.12.2008", "Old text", false), record("08:00", "15.12.2008", "Other", true)});
    auto form = createMainForm();
    form->show();
    std::string time, date, message;
    whileEditorOpen([&] {
        time = child<TMaskEdit>(*m_editor, "TimeEdit").Text();
        date = child<TMaskEdit>(*m_editor, "DateEdit").Text();
        message = child<TMemo>(*m_editor, "MessageMemo").Text();
        child<TMaskEdit>(*m_editor, "TimeEdit").SetText("10:15");
        child<TMemo>(*m_editor, "MessageMemo").SetText("New text");
        QTest::mouseClick(&child<TQor_Button>(*m_editor, "SaveButton"), Qt::LeftButton);
    });
    TQor_ListRow &row = rowsOf(*form).Items(0);
    row.AlarmButtonClick(&row.AlarmButton());
    QCOMPARE(time, "07:30");
    QCOMPARE(date, "14.12.2008");
    QCOMPARE(message, "Old text");
    QVERIFY(!row.View()->On);
    QCOMPARE(row.SwitchButton().ButtonType(), btNone);
    const std::vector<TAlarm> expected{record("10:15", "14.12.2008", "New text", false),
                                       record("08:00", "15.12.2008", "Other", true)};
    QCOMPARE(readList(), expected);
}

void tst_OptionsWindow::stateAndDeleteSave()
{
    writeList({record("07:30", "14.12.2008", "First", true), record("08:00", "15.12.2008", "Second", true)});
    auto form = createMainForm();
    form->show();
    TQor_ListRows &tasks = rowsOf(*form);
    QTest::mouseClick(&tasks.Items(1).SwitchButton(), Qt::LeftButton);
    std::vector<TAlarm> expected{record("07:30", "14.12.2008", "First", true),
                                 record("08:00", "15.12.2008", "Second", false)};
    QCOMPARE(readList(), expected);
    QTest::mouseClick(&tasks.Items(0).DeleteButton(), Qt::LeftButton);
    expected.erase(expected.begin());
    QCOMPARE(readList(), expected);
}

void tst_OptionsWindow::undoRestoresDeletedAlarms_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("the row's cross") << false;
    QTest::newRow("the Delete key") << true;
}

// Ctrl+Z brings back the alarms deleted here, the last first, as they were, at the list's end.
void tst_OptionsWindow::undoRestoresDeletedAlarms()
{
    QFETCH(bool, byKey);
    const TAlarm first = record("07:30", "14.12.2008", "First", true);
    const TAlarm second = record("08:00", "15.12.2008", "Second", false);
    const TAlarm third = record("09:00", "16.12.2008", "Third", true);
    writeList({first, second, third});
    auto form = createMainForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TQor_ListRows &rows = rowsOf(*form);
    for (int deleted = 0; deleted < 2; ++deleted) {
        if (!byKey) {
            clickDelete(*form, 0);
            continue;
        }
        rows.Items(0).AlarmButton().setFocus();
        QTest::keyClick(&rows.Items(0).AlarmButton(), Qt::Key_Delete);
    }
    QCOMPARE(readList(), std::vector<TAlarm>{third});

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readList(), (std::vector<TAlarm>{third, second}));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readList(), (std::vector<TAlarm>{third, second, first}));
    // Nothing more to bring back.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readList(), (std::vector<TAlarm>{third, second, first}));
    QCOMPARE(rows.Count(), 4);
    QCOMPARE(rows.Items(2).View(), TAlarmRow::View(form->Alarms().Alarms().at(2), TAlarmClock::Now()));
}

void tst_OptionsWindow::settingsAreAskedForByKeyAndMenu_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+comma") << false;
    QTest::newRow("Settings in the context menu of the list") << true;
}

// The window has no control of its own for the settings: a key and its context menu ask.
void tst_OptionsWindow::settingsAreAskedForByKeyAndMenu()
{
    QFETCH(bool, byMenu);
    writeList({});
    auto form = createMainForm();
    int asked = 0;
    form->OnSettingsAsked = [&asked] { ++asked; };
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    if (!byMenu) {
        QTest::keyClick(form.get(), Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        return;
    }
    QString offered;
    QTimer::singleShot(0, this, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered = menu->actions().value(0)->text();
        menu->actions().value(0)->trigger();
        menu->close();
    });
    auto &list = child<TQor_AlarmList>(*form, "AlarmList");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 300), list.mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(&list, &event);
    QCOMPARE(offered, "Settings...");
    QCOMPARE(asked, 1);
}

// The deleted alarm waits while the list is full, and comes back once there is room.
void tst_OptionsWindow::undoWithoutRoomKeepsTheAlarmDeleted()
{
    writeList({record("07:30", "14.12.2008", "Deleted", true)});
    auto form = createMainForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    clickDelete(*form, 0);
    std::vector<TAlarm> full = fullList();
    writeList(full);
    form->LoadAlarmList();

    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readList(), full);
    QCOMPARE(child<TQor_Panel>(*form, "FooterPanel").InfoStyle().Text(), "No room for another alarm");

    // Another program makes room.
    full.pop_back();
    writeList(full);
    form->LoadAlarmList();
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    full.push_back(record("07:30", "14.12.2008", "Deleted", true));
    QCOMPARE(readList(), full);
}

// Another clock switched the alarm off a moment before this window, which had not read the list
// since, deleted it: Ctrl+Z brings it back off, not as this window last showed it.
void tst_OptionsWindow::undoKeepsWhatAnotherProgramChanged()
{
    const TAlarm tea = record("07:30", "14.12.2008", "Tea", true);
    writeList({tea});
    auto form = createMainForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TAlarm teaOff = tea;
    teaOff.InUse = false;
    writeList({teaOff});

    clickDelete(*form, 0);
    QCOMPARE(readList(), std::vector<TAlarm>{});
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readList(), std::vector<TAlarm>{teaOff});
}

// Ten alarms leave no place for the add-row: the footer says why, until one is deleted.
void tst_OptionsWindow::fullListSaysWhyThereIsNoPlus()
{
    std::vector<TAlarm> full = fullList();
    writeList(full);
    auto form = createMainForm();
    const auto &footer = child<TQor_Panel>(*form, "FooterPanel");
    QCOMPARE(footer.InfoStyle().Text(), "No room for another alarm");
    QVERIFY(!rowsOf(*form).Items(rowsOf(*form).Count() - 1).IsAddRow());

    clickDelete(*form, 0);
    QVERIFY(footer.InfoStyle().Text() != "No room for another alarm");
    QVERIFY(rowsOf(*form).Items(rowsOf(*form).Count() - 1).IsAddRow());
}

void tst_OptionsWindow::arrowOfTheStripShowsTheWindow()
{
    auto form = createMainForm();
    TClockStrip *strip = child<TQor_ClockStripHandle>(*form, "LCDBalon").Strip();
    QVERIFY(!form->isVisible());
    QTest::mouseClick(strip->windowHandle(), Qt::LeftButton, {}, QPoint(5, 12));
    QVERIFY(form->isVisible());
    // A screen reader names it by what it holds; the window manager's title stays.
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name), "VeskClock alarms");
    QCOMPARE(form->windowTitle(), "VeskClock");
}

std::pair<QAccessible::Role, bool> tst_OptionsWindow::heardWindow(TOptionsWindow &form, const QString &window)
{
    const auto heard = [](QWidget *shown) {
        const QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(shown);
        return std::pair(spoken->role(), bool(spoken->state().modal));
    };
    if (window == "strip")
        return heard(child<TQor_ClockStripHandle>(form, "LCDBalon").Strip());
    if (window == "notification") {
        form.DueCheckTimerTimer(nullptr);
        return heard(alarmWindows(form).value(0));
    }
    std::pair<QAccessible::Role, bool> seen;
    if (window == "question") {
        QTimer::singleShot(0, &form, [&] {
            auto *question = form.findChild<TQuitQuestion *>();
            seen = heard(question);
            question->SetModalResult(mrCancel);
        });
        child<TQor_Button>(form, "CloseButton").Click();
        return seen;
    }
    if (window.startsWith("editor")) {
        whileEditorOpen([&] { seen = heard(m_editor.get()); });
        TQor_ListRow &addRow = rowsOf(form).Items(rowsOf(form).Count() - 1);
        addRow.FirstButtonClick(&addRow.SwitchButton());
        return window == "editor" ? seen : heard(m_editor.get());
    }
    return heard(&form);
}

void tst_OptionsWindow::windowRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("modal");

    QTest::newRow("options window") << "options" << QAccessible::Window << false;
    QTest::newRow("clock strip") << "strip" << QAccessible::Window << false;
    QTest::newRow("editor while open") << "editor" << QAccessible::Dialog << true;
    QTest::newRow("editor once closed") << "editor closed" << QAccessible::Dialog << false;
    QTest::newRow("quit question while open") << "question" << QAccessible::Dialog << true;
    QTest::newRow("notification") << "notification" << QAccessible::AlertMessage << false;
}

// A screen reader takes the options window and the strip for frames, the editor and the quit
// question for dialogs, modal while they are open, and a notification for an alert it speaks.
void tst_OptionsWindow::windowRoles()
{
    QFETCH(QString, window);
    writeList({record("09:05", "03.02.2009", "Tea", true)});
    auto form = createMainForm();
    form->show();

    const std::pair<QAccessible::Role, bool> heard = heardWindow(*form, window);

    QTEST(heard.first, "role");
    QTEST(heard.second, "modal");
}

// Each row shows its alarm, keyed by the alarm's id; a row keeps its alarm and its buttons when a
// row above is deleted and when its alarm is edited, and the add-row shows no alarm.
void tst_OptionsWindow::rowsHoldAlarmsWithLastingIds()
{
    writeList({record("07:30", "14.12.2008", "First", true), record("08:00", "15.12.2008", "Second", false)});
    auto form = createMainForm();
    TQor_ListRows &rows = rowsOf(*form);
    const TAlarm second = form->Alarms().Alarms().at(1);
    QVERIFY(second.Id != 0);
    QCOMPARE(rows.Items(1).View(), TAlarmRow::View(second, TAlarmClock::Now()));
    QVERIFY(rows.Items(2).IsAddRow());
    QVERIFY(rows.Items(0).View()->Key != second.Id);
    const QPointer<QWidget> secondButton = &rows.Items(1).AlarmButton();

    clickDelete(*form, 0);
    QCOMPARE(rows.Items(0).View(), TAlarmRow::View(second, TAlarmClock::Now()));
    QCOMPARE(&rows.Items(0).AlarmButton(), secondButton.data());

    editThroughEditor(*form, 0, "Changed");
    QCOMPARE(rows.Items(0).View()->Key, second.Id);
    QCOMPARE(rows.Items(0).View()->Columns[1], "Changed");
    QCOMPARE(&rows.Items(0).AlarmButton(), secondButton.data());
    QCOMPARE(rows.Items(0).SwitchButton().ButtonType(), btNone);
}

void tst_OptionsWindow::rowViewOfAnAlarm_data()
{
    QTest::addColumn<TAlarm>("alarm");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    TAlarm alarm = record("07:30", "14.12.2008", "Wake up", true);
    alarm.Id = 7;
    alarm.Execute = "/usr/bin/xmessage";
    const QStringList columns{"07:30/14.12.2008", "Wake up", "/usr/bin/xmessage", "-"};
    QTest::newRow("enabled") << alarm << columns << "07:30 14.12.2008, Wake up, on"
                             << "07:30 Wake up";
    TAlarm off = alarm;
    off.InUse = false;
    QTest::newRow("disabled") << off << columns << "07:30 14.12.2008, Wake up, off"
                              << "07:30 Wake up";
    TAlarm repeating = alarm;
    repeating.Schedule = {"06:05", "14.12.2008", "Mo,We,Fr"};
    repeating.Text = "";
    QTest::newRow("repeating, no message")
        << repeating << QStringList{"06:05/14.12.2008", "", "/usr/bin/xmessage", "Mo,We,Fr"}
        << "06:05 14.12.2008, Mo,We,Fr, on"
        << "06:05";
    TAlarm dash = alarm;
    dash.Text = "-";
    QTest::newRow("a dash for a message")
        << dash << QStringList{"07:30/14.12.2008", "-", "/usr/bin/xmessage", "-"} << "07:30 14.12.2008, -, on"
        << "07:30 -";
    TAlarm lines = alarm;
    lines.Text = "Line one\r\nline two";
    QTest::newRow("line breaks kept")
        << lines << QStringList{"07:30/14.12.2008", "Line one\r\nline two", "/usr/bin/xmessage", "-"}
        << "07:30 14.12.2008, Line one\r\nline two, on"
        << "07:30 Line one\r\nline two";
    // Kept from an older list: a day the calendar lacks never comes.
    TAlarm missingDay = alarm;
    missingDay.Schedule = {"07:00", "29.02.2027", "-"};
    QTest::newRow("a day the calendar lacks")
        << missingDay << QStringList{"07:00/29.02.2027", "Wake up", "/usr/bin/xmessage", "never"}
        << "07:00 29.02.2027, Wake up, never rings, on"
        << "07:00 Wake up";
    TAlarm missingDaily = alarm;
    missingDaily.Schedule = {"07:00", "00.01.2027", "daily"};
    QTest::newRow("a day the calendar lacks, repeating")
        << missingDaily << QStringList{"07:00/00.01.2027", "Wake up", "/usr/bin/xmessage", "never: daily"}
        << "07:00 00.01.2027, Wake up, daily, never rings, on"
        << "07:00 Wake up";
}

// A row shows the alarm's time and date, message, path and rule, its state, and a screen reader
// names it by the alarm: a rule that repeats is said, "-" is not. Its switch and cross carry the
// alarm's time and message.
void tst_OptionsWindow::rowViewOfAnAlarm()
{
    QFETCH(TAlarm, alarm);
    QFETCH(QStringList, columns);
    QFETCH(QString, name);
    QFETCH(QString, label);
    const TQor_RowView view = TAlarmRow::View(alarm, TAlarmClock::Now());
    QCOMPARE(view.Key, alarm.Id);
    QStringList shown;
    for (const std::string &column : view.Columns)
        shown << QString::fromStdString(column);
    QCOMPARE(shown, columns);
    QCOMPARE(QString::fromStdString(view.Name), name);
    QCOMPARE(QString::fromStdString(view.Label), label);
    QCOMPARE(view.On, alarm.InUse);
}

void tst_OptionsWindow::rowSaysWhenItRings_data()
{
    QTest::addColumn<TAlarm>("alarm");
    QTest::addColumn<QString>("description");
    // Now is Tuesday 03.02.2009 09:05:30.
    QTest::newRow("on, to come") << TAlarm{.Schedule = {"07:30", "04.02.2009", "-"}, .InUse = true}
                                 << "next: We 04.02.2009 07:30, in 22 h 25 min";
    QTest::newRow("on, repeating past its time")
        << TAlarm{.Schedule = {"07:00", "01.02.2009", "weekdays"}, .InUse = true}
        << "next: We 04.02.2009 07:00, in 21 h 55 min";
    QTest::newRow("off") << TAlarm{.Schedule = {"07:30", "04.02.2009", "-"}, .InUse = false} << "";
    QTest::newRow("on, past and once")
        << TAlarm{.Schedule = {"07:30", "02.02.2009", "-"}, .InUse = true} << "";
}

// A screen reader hears after "Edit alarm" when the alarm rings next and how long until then.
void tst_OptionsWindow::rowSaysWhenItRings()
{
    QFETCH(TAlarm, alarm);
    QTEST(QString::fromStdString(TAlarmRow::View(alarm, TAlarmClock::Now()).Description), "description");
}

void tst_OptionsWindow::hideButtonHides_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("hide button") << false;
    QTest::newRow("Escape") << true;
}

void tst_OptionsWindow::hideButtonHides()
{
    QFETCH(bool, byEscape);
    auto form = createMainForm();
    form->show();
    if (byEscape) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(&child<TQor_Button>(*form, "HideButton"), Qt::LeftButton);
    }
    QVERIFY(!form->isVisible());
    QVERIFY(!form->isMinimized());
}

// Two due alarms give two windows in one check and are switched off in the file; an alarm still
// to come, a disabled one and one whose fields are not numbers stay as they are.
void tst_OptionsWindow::dueAlarmsOpenWindowsAndSwitchOff()
{
    writeList({record("23:00", "02.02.2009", "Yesterday", true), record("09:06", "03.02.2009", "Later", true),
               record("09:05", "03.02.2009", "Now", true), record("09:00", "03.02.2009", "Off", false),
               record("ab:cd", "03.02.2009", "Broken", true)});
    auto form = createMainForm();
    QVERIFY(!form->isVisible());
    form->DueCheckTimerTimer(nullptr);
    const QList<TNotificationWindow *> windows = alarmWindows(*form);
    QCOMPARE(windows.size(), 2);
    QCOMPARE(child<TMemo>(*windows[0], "MessageMemo").Text(), "Yesterday");
    QCOMPARE(child<TMemo>(*windows[1], "MessageMemo").Text(), "Now");
    for (TNotificationWindow *window : windows)
        QVERIFY(window->isVisible());
    TQor_ListRows &tasks = rowsOf(*form);
    for (int index : {0, 2})
        QCOMPARE(tasks.Items(index).SwitchButton().ButtonType(), btNone);
    const std::vector<TAlarm> expected{
        record("23:00", "02.02.2009", "Yesterday", false), record("09:06", "03.02.2009", "Later", true),
        record("09:05", "03.02.2009", "Now", false), record("09:00", "03.02.2009", "Off", false),
        record("ab:cd", "03.02.2009", "Broken", true)};
    QCOMPARE(readList(), expected);

    // A check a minute later finds the next alarm only.
    TClock::SetNow(QDateTime(QDate(2009, 2, 3), QTime(9, 6, 0)));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 3);
    QVERIFY(!readList()[1].InUse);
}

// Every window a check opens is announced once, before it shows (the ring and the snooze length
// are set up there); a check that opens none announces nothing.
void tst_OptionsWindow::everyWindowIsAnnouncedBeforeItShows()
{
    writeList({record("09:00", "03.02.2009", "First", true), record("09:05", "03.02.2009", "Second", true),
               record("09:06", "03.02.2009", "Later", true)});
    auto form = createMainForm();
    QList<TNotificationWindow *> announced;
    form->OnAlarmShow = [&](TNotificationWindow &window) {
        QVERIFY(!window.isVisible());
        announced.push_back(&window);
    };
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(announced, alarmWindows(*form));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(announced.size(), 2);
    TClock::SetNow(QDateTime(QDate(2009, 2, 3), QTime(9, 6, 0)));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(announced, alarmWindows(*form));
}

// A snooze the list cannot save is a change like any other: the alarm is put off and the window
// closes (there was room), the footer says the alarms are not saved and why, the file keeps its
// bytes, and the alarm rings again on time from the list in memory. A screen reader reads the
// footer as a text saying the same.
void tst_OptionsWindow::snoozeOnAReadOnlyListIsKeptUnsaved()
{
    TClock::SetNow(QDateTime(QDate(2009, 2, 3), QTime(23, 58, 20)));
    writeList({record("23:58", "03.02.2009", "Tea", true)});
    auto form = createMainForm();
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    const QString path = QFile::decodeName(m_listPath.c_str());
    QFile::setPermissions(path, QFileDevice::ReadOwner);

    QPointer<TNotificationWindow> window = alarmWindows(*form).front();
    clickSnooze(*window);
    QVERIFY(window.isNull());
    const std::string footer = child<TQor_Panel>(*form, "FooterPanel").InfoStyle().Text();
    QCOMPARE(footer, "Alarms not saved: cannot write " + m_listPath + ": " + std::strerror(EACCES));
    const QAccessibleInterface *spoken =
        QAccessible::queryAccessibleInterface(&child<TQor_Panel>(*form, "FooterPanel"));
    QCOMPARE(spoken->role(), QAccessible::StaticText);
    QCOMPARE(spoken->text(QAccessible::Name), QString::fromStdString(footer));
    QCOMPARE(readList(), std::vector<TAlarm>{record("23:58", "03.02.2009", "Tea", false)});

    TClock::SetNow(QDateTime(QDate(2009, 2, 4), QTime(0, 3, 0)));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Snooze moves the alarm's own row five minutes on and switches it on; the next checks leave it
// until its new minute, when it rings again like any other alarm.
void tst_OptionsWindow::snoozedAlarmRingsAgainFiveMinutesLater()
{
    TClock::SetNow(QDateTime(QDate(2009, 2, 3), QTime(23, 58, 20)));
    writeList({record("07:00", "03.02.2009", "Above", false), record("23:58", "03.02.2009", "Tea", true),
               record("08:00", "04.02.2009", "Below", false)});
    auto form = createMainForm();
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    // A row above it going does not lose the alarm.
    clickDelete(*form, 0);
    QPointer<TNotificationWindow> window = alarmWindows(*form).front();
    clickSnooze(*window);
    QVERIFY(window.isNull());
    const std::vector<TAlarm> expected{record("00:03", "04.02.2009", "Tea", true),
                                       record("08:00", "04.02.2009", "Below", false)};
    QCOMPARE(readList(), expected);
    QCOMPARE(rowsOf(*form).Items(0).SwitchButton().ButtonType(), btCheck);
    QCOMPARE(rowsOf(*form).Count(), 3);

    TClock::SetNow(QDateTime(QDate(2009, 2, 4), QTime(0, 2, 59)));
    form->DueCheckTimerTimer(nullptr);
    QVERIFY(alarmWindows(*form).isEmpty());
    TClock::SetNow(QDateTime(QDate(2009, 2, 4), QTime(0, 3, 0)));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    QCOMPARE(child<TMemo>(*alarmWindows(*form).front(), "MessageMemo").Text(), "Tea");
    QVERIFY(!readList()[0].InUse);
}

// A daily alarm three days overdue rings once, its notification marked late for the moment it
// was due, and its row moves on to tomorrow, still on. Snooze then leaves the row there and
// puts a one-shot copy five minutes on.
void tst_OptionsWindow::repeatingAlarmRingsOnceAndMovesOn()
{
    TAlarm daily = record("08:00", "31.01.2009", "Pills", true);
    daily.Schedule = {"08:00", "31.01.2009", "daily"};
    writeList({daily});
    auto form = createMainForm();
    form->DueCheckTimerTimer(nullptr);
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    QPointer<TNotificationWindow> window = alarmWindows(*form).front();
    QCOMPARE(child<TQor_Panel>(*window, "CaptionPanel").InfoStyle().Text(), "Message - due 08:00 31.01.2009");
    daily.Schedule = {"08:00", "04.02.2009", "daily"};
    QCOMPARE(readList(), std::vector<TAlarm>{daily});
    QCOMPARE(rowsOf(*form).Items(0).SwitchButton().ButtonType(), btCheck);

    clickSnooze(*window);
    QVERIFY(window.isNull());
    QCOMPARE(readList(), (std::vector<TAlarm>{daily, record("09:10", "03.02.2009", "Pills", true)}));
}

void tst_OptionsWindow::snoozeLastsItsMinutesAcrossAClockChange_data()
{
    QTest::addColumn<QTime>("clockAfterSnooze");
    QTest::addColumn<bool>("ringsAtOnce");
    QTest::newRow("the clocks go back an hour") << QTime(2, 0, 0) << false;
    QTest::newRow("no change") << QTime(2, 58, 30) << false;
    QTest::newRow("the clock set past its minute") << QTime(4, 0, 0) << true;
}

// Snoozed at 02:58 on the night the clocks go back, the alarm rings five minutes of real time
// later, not an hour late; the list keeps the local minute, 03:03, and a clock set past that
// minute rings it at once.
void tst_OptionsWindow::snoozeLastsItsMinutesAcrossAClockChange()
{
    QFETCH(QTime, clockAfterSnooze);
    QFETCH(bool, ringsAtOnce);
    const QDate night(2026, 10, 25);
    TClock::SetNow(QDateTime(night, QTime(2, 58, 20)));
    TClock::SetElapsed(std::chrono::hours(1));
    writeList({record("02:58", "25.10.2026", "Tea", true)});
    auto form = createMainForm();
    form->DueCheckTimerTimer(nullptr);
    clickSnooze(*alarmWindows(*form).front());
    QCOMPARE(readList(), std::vector<TAlarm>{record("03:03", "25.10.2026", "Tea", true)});

    TClock::SetNow(QDateTime(night, clockAfterSnooze));
    TClock::SetElapsed(std::chrono::hours(1) + std::chrono::seconds(4 * 60 + 59));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), ringsAtOnce ? 1 : 0);
    if (ringsAtOnce)
        return;
    TClock::SetElapsed(std::chrono::hours(1) + std::chrono::minutes(5));
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    QVERIFY(!readList()[0].InUse);
}

void tst_OptionsWindow::snoozeAfterTheRowChanged_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("deleteRow");
    QTest::addColumn<bool>("added");
    QTest::newRow("row deleted") << false << true << true;
    QTest::newRow("row edited") << false << false << true;
    QTest::newRow("row deleted from a full list") << true << true << true;
    QTest::newRow("row edited in a full list: no room") << true << false << false;
}

// While the window was open its row went or became another alarm: Snooze adds the rung alarm
// anew, put off, if the list has an add-row; a full list keeps its ten alarms and the window says
// there is no room.
void tst_OptionsWindow::snoozeAfterTheRowChanged()
{
    QFETCH(bool, full);
    QFETCH(bool, deleteRow);
    QFETCH(bool, added);
    std::vector<TAlarm> list{
        {.Schedule = {"09:05", "03.02.2009", "-"}, .Text = "Tea", .Execute = "/bin/true", .InUse = true}};
    for (int i = 0; i < (full ? 9 : 2); ++i)
        list.push_back(record("10:00", "04.02.2009", std::to_string(i).c_str(), false));
    writeList(list);
    auto form = createMainForm();
    TQor_ListRows &rows = rowsOf(*form);
    form->DueCheckTimerTimer(nullptr);
    QVERIFY(child<TTimer>(*alarmWindows(*form).front(), "AlarmTimer").IsRunning());
    std::vector<TAlarm> before = readList();
    if (deleteRow) {
        clickDelete(*form, 0);
        before.erase(before.begin());
    } else {
        editThroughEditor(*form, 0, "Coffee");
        before[0].Text = "Coffee";
    }
    QPointer<TNotificationWindow> window = alarmWindows(*form).front();
    clickSnooze(*window);

    std::vector<TAlarm> expected = before;
    if (added)
        expected.push_back(
            {.Schedule = {"09:10", "03.02.2009", "-"}, .Text = "Tea", .Execute = "/bin/true", .InUse = true});
    QCOMPARE(readList(), expected);
    QCOMPARE(window.isNull(), added);
    if (!added) {
        QCOMPARE(child<TQor_Panel>(*window, "CountdownPanel").InfoStyle().Text(),
                 "No room for another alarm");
        QVERIFY(!child<TTimer>(*window, "AlarmTimer").Enabled());
    }
    QCOMPARE(rows.Count(), int(expected.size()) + (expected.size() < 10 ? 1 : 0));
}

void tst_OptionsWindow::snoozeWhileEditorOpen_data()
{
    QTest::addColumn<int>("others");
    QTest::addColumn<bool>("room");
    QTest::newRow("put off at once") << 1 << true;
    QTest::newRow("the add-row the editor may take is the last") << 8 << false;
}

// Snooze while the editor adds an alarm puts the alarm off at once, leaving room for the one the
// editor adds: both are in the list when it closes.
void tst_OptionsWindow::snoozeWhileEditorOpen()
{
    QFETCH(int, others);
    QFETCH(bool, room);
    std::vector<TAlarm> list{record("09:05", "03.02.2009", "Tea", true)};
    for (int i = 0; i < others; ++i)
        list.push_back(record("10:00", "04.02.2009", std::to_string(i).c_str(), false));
    writeList(list);
    auto form = createMainForm();
    form->DueCheckTimerTimer(nullptr);
    QPointer<TNotificationWindow> window = alarmWindows(*form).front();
    // The rung alarm's row is edited away meanwhile, so Snooze needs a row of its own.
    editThroughEditor(*form, 0, "Coffee");
    std::vector<TAlarm> listedWhileOpen;
    whileEditorOpen([&] {
        clickSnooze(*window);
        listedWhileOpen = readList();
        child<TMaskEdit>(*m_editor, "TimeEdit").SetText("23:00");
        child<TMemo>(*m_editor, "MessageMemo").SetText("Added");
        QTest::mouseClick(&child<TQor_Button>(*m_editor, "SaveButton"), Qt::LeftButton);
    });
    TQor_ListRows &tasks = rowsOf(*form);
    TQor_ListRow &addRow = tasks.Items(tasks.Count() - 1);
    addRow.FirstButtonClick(&addRow.SwitchButton());

    QCOMPARE(window.isNull(), room);
    std::vector<TAlarm> expected = list;
    expected[0] = record("09:05", "03.02.2009", "Coffee", false);
    if (room)
        expected.push_back(record("09:10", "03.02.2009", "Tea", true));
    QCOMPARE(listedWhileOpen, expected);
    expected.push_back(record("23:00", "03.02.2009", "Added", true));
    QCOMPARE(readList(), expected);
    delete window.data();
}

// Two programs over one list file, as the same user on two displays runs them: each change is
// made to the file as it is then, so neither program's changes are lost, and the rows show the
// merged list.
void tst_OptionsWindow::sharedListKeepsChangesOfBoth()
{
    writeList({record("07:30", "14.12.2009", "First", true), record("08:00", "15.12.2009", "Second", true),
               record("08:30", "16.12.2009", "Third", true)});
    auto here = createMainForm();
    auto there = createMainForm();

    rowsOf(*there).Items(0).FirstButtonClick(&rowsOf(*there).Items(0).SwitchButton());
    clickDelete(*here, 1);
    std::vector<TAlarm> expected{record("07:30", "14.12.2009", "First", false),
                                 record("08:30", "16.12.2009", "Third", true)};
    QCOMPARE(readList(), expected);
    QCOMPARE(rowsOf(*here).Count(), 3);
    QVERIFY(!rowsOf(*here).Items(1).IsAddRow() && rowsOf(*here).Items(2).IsAddRow());
    QVERIFY(!rowsOf(*here).Items(0).View()->On);

    addThroughEditor(*there, "Added there");
    addThroughEditor(*here, "Added here");
    expected.push_back(record("23:00", "03.02.2009", "Added there", true));
    expected.push_back(record("23:00", "03.02.2009", "Added here", true));
    QCOMPARE(readList(), expected);

    // The due check shows what the other program saved.
    there->DueCheckTimerTimer(nullptr);
    QCOMPARE(rowsOf(*there).Count(), 5);
    QCOMPARE(rowsOf(*there).Items(3).View()->Columns[1], "Added here");
}

// The first check to come fires the alarm and switches it off in the file; the other program
// finds it off there and opens no window. An alarm added by a program that has ended since
// fires in the other one.
void tst_OptionsWindow::sharedListFiresEachAlarmOnce()
{
    writeList({record("09:05", "03.02.2009", "Now", true), record("09:00", "04.02.2009", "Tomorrow", true)});
    auto here = createMainForm();
    auto there = createMainForm();
    here->DueCheckTimerTimer(nullptr);
    there->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*here).size(), 1);
    QCOMPARE(alarmWindows(*there).size(), 0);
    QCOMPARE(rowsOf(*there).Items(0).SwitchButton().ButtonType(), btNone);
    QVERIFY(!readList()[0].InUse);

    editThroughEditor(*there, 1, "Tomorrow", "03.02.2009");
    there.reset();
    here->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*here).size(), 2);
    QCOMPARE(readList()[1], record("09:00", "03.02.2009", "Tomorrow", false));
}

// The editor works on the alarm's value: while it is open the list is read again and a due alarm
// fires, and the edit is merged into the file afterwards.
void tst_OptionsWindow::sharedListFiresWhileEditorOpen()
{
    writeList({record("09:00", "03.02.2009", "Due", true), record("23:00", "03.02.2009", "Edited", true)});
    auto here = createMainForm();
    auto there = createMainForm();
    clickDelete(*there, 1);
    int windowsWhileOpen = -1;
    whileEditorOpen([&] {
        here->DueCheckTimerTimer(nullptr);
        windowsWhileOpen = int(alarmWindows(*here).size());
        child<TMemo>(*m_editor, "MessageMemo").SetText("Edited here");
        QTest::mouseClick(&child<TQor_Button>(*m_editor, "SaveButton"), Qt::LeftButton);
    });
    TQor_ListRow &row = rowsOf(*here).Items(1);
    row.AlarmButtonClick(&row.AlarmButton());
    QCOMPARE(windowsWhileOpen, 1);
    // Deleted there, edited here: the edit is kept.
    const std::vector<TAlarm> expected{record("09:00", "03.02.2009", "Due", false),
                                       record("23:00", "03.02.2009", "Edited here", true)};
    QCOMPARE(readList(), expected);
    QCOMPARE(rowsOf(*here).Items(0).SwitchButton().ButtonType(), btNone);
    QCOMPARE(rowsOf(*here).Items(1).View()->Columns[1], "Edited here");
    here->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*here).size(), 1);
}

// The other program's save makes this one read the list again, and its rows get new ids: Snooze
// still finds the alarm's row by what it holds, and puts it off in place rather than adding it.
void tst_OptionsWindow::snoozeAfterTheListWasReadAgain()
{
    writeList({record("07:00", "03.02.2009", "Above", false), record("09:05", "03.02.2009", "Tea", true)});
    auto here = createMainForm();
    auto there = createMainForm();
    here->DueCheckTimerTimer(nullptr);
    QPointer<TNotificationWindow> window = alarmWindows(*here).front();
    there->DueCheckTimerTimer(nullptr);
    addThroughEditor(*there, "Added there");
    here->DueCheckTimerTimer(nullptr);
    QCOMPARE(rowsOf(*here).Items(2).View()->Columns[1], "Added there");
    clickSnooze(*window);
    QVERIFY(window.isNull());
    const std::vector<TAlarm> expected{record("07:00", "03.02.2009", "Above", false),
                                       record("09:10", "03.02.2009", "Tea", true),
                                       record("23:00", "03.02.2009", "Added there", true)};
    QCOMPARE(readList(), expected);
}

// Far more alarms than the list shows: only the rows in view get buttons, and a change saves
// every record.
void tst_OptionsWindow::longListKeepsEveryRecord()
{
    std::vector<TAlarm> list(5000, record("07:30", "14.12.2010", "Later", true));
    list[4321] = record("09:00", "03.02.2009", "Due", true);
    writeList(list);
    auto form = createMainForm();
    form->show();
    TQor_ListRows &tasks = rowsOf(*form);
    QCOMPARE(tasks.Count(), 5000);
    QVERIFY(tasks.Items(9).HasButtons());
    QVERIFY(!tasks.Items(10).HasButtons());
    form->DueCheckTimerTimer(nullptr);
    QCOMPARE(alarmWindows(*form).size(), 1);
    list[4321].InUse = false;
    QCOMPARE(readList(), list);
    QVERIFY(!tasks.Items(4321).HasButtons());
}

void tst_OptionsWindow::quitAsksWhenItWouldCostSomething_data()
{
    QTest::addColumn<bool>("alarmOn");
    QTest::addColumn<bool>("unsaved");
    // The list may be written again before the question is answered.
    QTest::addColumn<bool>("writableAgain");
    // Each question's answer: a button, or Return on the button that has the focus.
    QTest::addColumn<QStringList>("answers");
    // The quit button's caption at each question.
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("quits");

    QTest::newRow("no alarm on quits at once")
        << false << false << false << QStringList{} << QStringList{} << true;
    QTest::newRow("alarm on, Keep running")
        << true << false << false << QStringList{"KeepButton"} << QStringList{"Quit"} << false;
    QTest::newRow("alarm on, Return where the focus starts")
        << true << false << false << QStringList{"Return"} << QStringList{"Quit"} << false;
    QTest::newRow("alarm on, Quit") << true << false << false << QStringList{"QuitButton"}
                                    << QStringList{"Quit"} << true;
    QTest::newRow("unsaved, asked that alone, Quit and set aside")
        << true << true << false << QStringList{"QuitButton"} << QStringList{"Quit and set aside"} << true;
    QTest::newRow("unsaved, saved again") << false << true << true << QStringList{"SaveAgainButton"}
                                          << QStringList{"Quit and set aside"} << true;
    QTest::newRow("unsaved, saved again in vain, asked again")
        << false << true << false << QStringList{"SaveAgainButton", "KeepButton"}
        << QStringList{"Quit and set aside", "Quit and set aside"} << false;
}

// The cross of a shown window, each question answered as it comes up; a question nobody expects
// is left running, which the captions then show.
void tst_OptionsWindow::quitAsksWhenItWouldCostSomething()
{
    QFETCH(bool, alarmOn);
    QFETCH(bool, unsaved);
    QFETCH(bool, writableAgain);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, quits);
    writeList(
        {record("10:00", "04.02.2009", "Dentist", alarmOn), record("11:00", "04.02.2009", "Tea", false)});
    const QString list = QFile::decodeName(m_listPath.c_str());
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    std::unique_ptr<TOptionsWindow> form = createMainForm();
    form->show();
    if (unsaved) {
        QFile::setPermissions(list, QFileDevice::ReadOwner);
        form->AlarmListAlarmState(nullptr, form->Alarms().Alarms()[1].Id);
        form->AlarmListAlarmState(nullptr, form->Alarms().Alarms()[1].Id);
        QVERIFY(form->Alarms().Unsaved());
    }

    QStringList seen;
    QTimer answering;
    connect(&answering, &QTimer::timeout, form.get(), [&] {
        auto *question = form->findChild<TQuitQuestion *>();
        if (!question || !question->IsModal() || question->ModalResult() != mrNone)
            return;
        seen << QString::fromStdString(child<TQor_Button>(*question, "QuitButton").InfoStyle().Text());
        if (answers.isEmpty()) {
            question->SetModalResult(mrCancel);
            return;
        }
        if (writableAgain)
            QFile::setPermissions(list, writable);
        const QString answer = answers.takeFirst();
        if (answer == "Return") {
            QCOMPARE(question->focusWidget(), &child<TQor_Button>(*question, "KeepButton"));
            QTest::keyClick(question->focusWidget(), Qt::Key_Return);
        } else {
            QTest::mouseClick(&child<TQor_Button>(*question, qPrintable(answer)), Qt::LeftButton);
        }
    });
    answering.start(10);
    child<TQor_Button>(*form, "CloseButton").Click();
    answering.stop();
    QFile::setPermissions(list, writable);

    QCOMPARE(seen, asked);
    QCOMPARE(form->isVisible(), !quits);
    QCOMPARE(form->Alarms().Unsaved(), unsaved && !writableAgain);
}

// An earlier run set alarms aside beside the list: the footer offers them as a button, and its
// click adds the one the list lacks and removes the file.
void tst_OptionsWindow::footerTakesInTheAlarmsSetAside()
{
    const TAlarm dentist = record("10:00", "04.02.2009", "Dentist", true);
    const TAlarm tea = record("11:00", "04.02.2009", "Tea", true);
    writeList({dentist});
    const std::string aside = m_listPath + ".unsaved";
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(aside, {dentist, tea}));
    std::unique_ptr<TOptionsWindow> form = createMainForm();
    auto &footer = child<TQor_Panel>(*form, "FooterPanel");
    QCOMPARE(footer.InfoStyle().Text(), "Click here to take in the unsaved alarms kept in " + aside);
    QVERIFY(footer.PressReaction());

    QTest::mouseClick(&footer, Qt::LeftButton);
    QCOMPARE(readList(), (std::vector<TAlarm>{dentist, tea}));
    QVERIFY(!QFile::exists(QFile::decodeName(aside.c_str())));
    QVERIFY(!footer.PressReaction());
    QVERIFY(footer.InfoStyle().Text().starts_with("VeskClock v1.02"));
}

// The changes set aside: the dentist switched off, tea deleted; another program deleted the
// dentist meanwhile. Tea goes, and the footer names the switch it could not make until the next
// change made in the window.
void tst_OptionsWindow::footerSaysTheChangesNotMade()
{
    const TAlarm dentist = record("10:00", "04.02.2009", "Dentist", true);
    const TAlarm tea = record("11:00", "04.02.2009", "Tea", true);
    const TAlarm walk = record("12:00", "04.02.2009", "Walk", true);
    writeList({tea, walk});
    const std::string aside = m_listPath + ".unsaved";
    TAlarm dentistOff = dentist;
    dentistOff.InUse = false;
    const std::vector<TListChange> changes{
        {.Kind = TListChange::TKind::Switched, .Before = dentist, .After = dentistOff},
        {.Kind = TListChange::TKind::Deleted, .Before = tea}};
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).SetAside(aside, TListChanges::Encode(changes)));
    std::unique_ptr<TOptionsWindow> form = createMainForm();
    auto &footer = child<TQor_Panel>(*form, "FooterPanel");

    QTest::mouseClick(&footer, Qt::LeftButton);
    QCOMPARE(readList(), std::vector<TAlarm>{walk});
    QVERIFY(!QFile::exists(QFile::decodeName(aside.c_str())));
    QCOMPARE(footer.InfoStyle().Text(),
             "Unsaved changes not made: switched off \"Dentist\" (10:00 04.02.2009): not in the list now");
    form->RestoreDeleted();
    QVERIFY(footer.InfoStyle().Text().starts_with("Unsaved changes not made"));
    form->AlarmListAlarmState(nullptr, form->Alarms().Alarms()[0].Id);
    QVERIFY(footer.InfoStyle().Text().starts_with("VeskClock v1.02"));
}

void tst_OptionsWindow::footerSaysTheStartAtLoginFailure()
{
    std::unique_ptr<TOptionsWindow> form = createMainForm();
    auto &footer = child<TQor_Panel>(*form, "FooterPanel");
    form->SetLoginStartProblem("cannot make the folder /nowhere/autostart");
    QCOMPARE(footer.InfoStyle().Text(), "Start at login: cannot make the folder /nowhere/autostart");
    form->SetLoginStartProblem("");
    QVERIFY(footer.InfoStyle().Text().starts_with("VeskClock v1.02"));
}

QTEST_MAIN(tst_OptionsWindow)
#include "tst_optionswindow.moc"
