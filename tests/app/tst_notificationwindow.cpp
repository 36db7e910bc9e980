/*
 * Checks a notification window from outside, through its named child controls, its signal and
 * callback, and what Qt's accessibility layer reports. Time is moved by ticking the window's timer
 * by hand, and files "open" into a recorder that stands behind QDesktopServices for file
 * addresses, so no real program starts. A window that a test expects to stay is held by a
 * unique_ptr. One that is expected to close itself is released into a QPointer, and the test runs
 * the pending deletions before it checks that the pointer has become null. The recorder, the owner
 * widget and the temporary document are shared by the tests, and the recorder is emptied after
 * each run.
 */
#include "NotificationWindow.h"

#include "Cp1251.h"
#include "FormChildren.h"
#include "Memo.h"
#include "NotificationPlace.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_Panel.h"
#include "Timer.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

// Stands in for the desktop's opener: records every file it is asked to open.
class TOpenRecorder : public QObject
{
    Q_OBJECT
public:
    // Paths in the order they were opened; comparing the whole list also catches a file opened
    // twice.
    QStringList Opened;

public slots:
    // Found by name at run time through setUrlHandler, so it must stay a slot taking a QUrl. The
    // address is turned back into a plain path so that tests can compare it with the one they gave
    // the window.
    void open(const QUrl &url) { Opened << url.toLocalFile(); }
};

// The notification window with its countdown stepped one timer expiry at a time.
class tst_NotificationWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. The first two run once around them all, cleanup()
    // runs after each test and each data row, and a slot ending in _data supplies the rows of the
    // test it is named after.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowKind();
    void countsDownFromNineThenOpens();
    void executeOpensAtOnce();
    void closeOpensNothing_data();
    void closeOpensNothing();
    void windowsCountIndependently();
    void messageOnlyNeverOpens();
    void pathThatCannotBeOpenedIsSaid_data();
    void pathThatCannotBeOpenedIsSaid();
    void cannotOpenWords_data();
    void cannotOpenWords();
    void snoozeButtonOverlapsNothing_data();
    void snoozeButtonOverlapsNothing();
    void snooze_data();
    void snooze();
    void opensWithTheFocusOnClose();
    void keysPressedAndReleasedWhileShown_data();
    void keysPressedAndReleasedWhileShown();
    void lateAlarmSaysWhenItWasDue();
    void opensBesideTheOpenOnes();
    void answeredOnce_data();
    void answeredOnce();
    void snoozeLengthOfOnesOwn();
    void tabOrder_data();
    void tabOrder();
    void spaceOnSnoozeSnoozes();
    void snoozeLengthFromTheMenu_data();
    void snoozeLengthFromTheMenu();
    void focusGoesToTheMostRecentOpen();
    void screenReaderHearsTheMessage_data();
    void screenReaderHearsTheMessage();

private:
    // The helpers sit outside the slots section, or Qt Test would take one without arguments for a
    // test.
    std::unique_ptr<TNotificationWindow> showAlarm(const std::string &execute);
    static QString warning(const TNotificationWindow &form);
    static void step(TNotificationWindow &form);
    static void runDeferredDeletes();

    // Deletes itself and the files in it when the test object goes.
    QTemporaryDir m_folder;
    QString m_document;
    // Parent of the windows under test, itself never shown. As their parent it also deletes a
    // released window that a failed test left behind.
    QWidget m_owner;
    TOpenRecorder m_opener;
};

// Creates the document on disk, since the window reports a missing file instead of opening it, and
// then takes over the opening of file addresses.
void tst_NotificationWindow::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The space and the Cyrillic letters make the path a test of the conversion too: it goes to
    // the window in code page 1251 and must reach the opener unchanged.
    m_document = m_folder.filePath(QStringLiteral("notes и план.txt"));
    QFile file(m_document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The handler holds for the whole application, and the slot is given by its name as text, so
    // renaming it would not fail to compile.
    QDesktopServices::setUrlHandler("file", &m_opener, "open");
}

// Removes the handler while m_opener still exists, so that Qt is not left with a receiver that is
// about to be destroyed.
void tst_NotificationWindow::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("file");
}

// Runs after a failed test as well, so recorded files and windows waiting for deletion do not
// carry over into the next one.
void tst_NotificationWindow::cleanup()
{
    m_opener.Opened.clear();
    runDeferredDeletes();
}

// Shows an alarm with a fixed two-line message; an empty path gives a window with a message only.
// The caller owns the window and must call release() if the window is going to close itself,
// otherwise it would be deleted twice.
std::unique_ptr<TNotificationWindow> tst_NotificationWindow::showAlarm(const std::string &execute)
{
    auto form = std::make_unique<TNotificationWindow>(&m_owner);
    form->ShowAlarm({.Text = "Call home\r\nat once", .Execute = execute}, {});
    return form;
}

// Reads the text of the countdown panel, which carries the seconds left and also the reasons why
// something could not be done. The bytes are taken as UTF-8, which suits the plain ASCII texts
// compared here.
QString tst_NotificationWindow::warning(const TNotificationWindow &form)
{
    return QString::fromStdString(child<TQor_Panel>(form, "CountdownPanel").InfoStyle().Text());
}

// One expiry of the window's timer, which must be counting.
void tst_NotificationWindow::step(TNotificationWindow &form)
{
    // A failure here marks the test as failed but returns from step() alone, so the caller goes
    // on.
    QVERIFY(child<TTimer>(form, "AlarmTimer").IsRunning());
    child<TTimer>(form, "AlarmTimer").Tick();
}

// A closed window is deleted through a posted event, which would normally wait for the event loop.
// The tests run no loop of their own between two lines, so they deliver these events here before
// checking that a window is gone.
void tst_NotificationWindow::runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What its picture does not show: a window of its own above the others, owned by the window that
// opened it and without the window manager's frame; the message can be read but not changed, and
// Tab passes it by for the Close button.
void tst_NotificationWindow::windowKind()
{
    auto form = showAlarm(TCp1251::FromUnicodeLossy(m_document));
    QCOMPARE(form->parentWidget(), &m_owner);
    QVERIFY(form->isWindow());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(child<TMemo>(*form, "MessageMemo").isReadOnly());
    QVERIFY(child<TQor_Button>(*form, "CancelButton").focusPolicy() & Qt::TabFocus);
    QVERIFY(!(child<TMemo>(*form, "MessageMemo").focusPolicy() & Qt::TabFocus));
}

// The countdown is a text a screen reader can read, saying what the window shows.
void tst_NotificationWindow::countsDownFromNineThenOpens()
{
    const std::string path = TCp1251::FromUnicodeLossy(m_document);
    auto form = showAlarm(path);
    QVERIFY(form->isVisible());
    QVERIFY(child<TQor_ColumnPanel>(*form, "ExecutePanel").isVisible());
    QVERIFY(child<TQor_Button>(*form, "OpenButton").isVisible());
    QVERIFY(child<TQor_Panel>(*form, "CountdownPanel").isVisible());
    QCOMPARE(child<TMemo>(*form, "ExecuteMemo").Text(), path);
    QCOMPARE(child<TMemo>(*form, "MessageMemo").Text(), "Call home\r\nat once");
    // Fetched once and read again at each step below, so the name must follow the panel's text and
    // not be fixed when the interface is made.
    const QAccessibleInterface *countdown =
        QAccessible::queryAccessibleInterface(&child<TQor_Panel>(*form, "CountdownPanel"));
    QCOMPARE(countdown->role(), QAccessible::StaticText);
    // Ten expiries in all: the text goes from 9 to 0, nothing is open yet while it says 0, and the
    // step after that opens the path.
    for (int left = 9; left >= 0; --left) {
        QCOMPARE(warning(*form), QStringLiteral("Program will start automatical after %1 sec.").arg(left));
        QCOMPARE(countdown->text(QAccessible::Name), warning(*form));
        QVERIFY(m_opener.Opened.isEmpty());
        step(*form);
    }
    QCOMPARE(m_opener.Opened, QStringList{m_document});
    QVERIFY(!child<TTimer>(*form, "AlarmTimer").Enabled());
    QVERIFY(!child<TQor_Panel>(*form, "CountdownPanel").isVisible());
    QVERIFY(!child<TQor_Button>(*form, "OpenButton").isVisible());
    // Opening the path ends the countdown but leaves the window, so the message can still be read.
    QVERIFY(form->isVisible());
}

// The Open button opens the path in the middle of a countdown, once, and stops the timer so that
// the countdown cannot open it again.
void tst_NotificationWindow::executeOpensAtOnce()
{
    auto form = showAlarm(TCp1251::FromUnicodeLossy(m_document));
    for (int i = 0; i < 4; ++i)
        step(*form);
    // Four expiries from 9 leave 5.
    QCOMPARE(warning(*form), QStringLiteral("Program will start automatical after 5 sec."));
    QTest::mouseClick(&child<TQor_Button>(*form, "OpenButton"), Qt::LeftButton);
    QCOMPARE(m_opener.Opened, QStringList{m_document});
    QVERIFY(!child<TTimer>(*form, "AlarmTimer").Enabled());
    QVERIFY(!child<TQor_Button>(*form, "OpenButton").isVisible());
    QVERIFY(!child<TQor_Panel>(*form, "CountdownPanel").isVisible());
    // Had the click closed the window, its deletion would happen here and the next check would not
    // hold.
    runDeferredDeletes();
    QVERIFY(form->isVisible());
}

// Both ways of using the Close button, by mouse and by keyboard, must end the same.
void tst_NotificationWindow::closeOpensNothing_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click on Close") << false;
    QTest::newRow("Enter released on Close") << true;
}

// Closes a window in mid-count. The timer is checked before the deletions run, while the window
// still exists: it must stop on closing and not just when the window is destroyed.
void tst_NotificationWindow::closeOpensNothing()
{
    QFETCH(bool, byEnter);
    // Released because the window deletes itself after closing; the QPointer turns null when that
    // happens.
    QPointer<TNotificationWindow> form = showAlarm(TCp1251::FromUnicodeLossy(m_document)).release();
    step(*form);
    if (byEnter) {
        // Pressing alone does nothing: the window goes when the key comes up.
        QTest::keyPress(&child<TQor_Button>(*form, "CancelButton"), Qt::Key_Return);
        QVERIFY(form->isVisible());
        QTest::keyRelease(&child<TQor_Button>(*form, "CancelButton"), Qt::Key_Return);
    } else {
        QTest::mouseClick(&child<TQor_Button>(*form, "CancelButton"), Qt::LeftButton);
    }
    QVERIFY(!child<TTimer>(*form, "AlarmTimer").IsRunning());
    runDeferredDeletes();
    QVERIFY(form.isNull());
    QVERIFY(m_opener.Opened.isEmpty());
}

// Two windows must share neither their count nor their timer, and closing one must not disturb the
// other.
void tst_NotificationWindow::windowsCountIndependently()
{
    QString second = m_folder.filePath("second.txt");
    QFile file(second);
    // Opening for writing creates the file, so the second path could be opened too and its absence
    // from the recorder means something.
    QVERIFY(file.open(QIODevice::WriteOnly));
    auto first = showAlarm(TCp1251::FromUnicodeLossy(m_document));
    QPointer<TNotificationWindow> other = showAlarm(TCp1251::FromUnicodeLossy(second)).release();
    for (int i = 0; i < 3; ++i)
        step(*first);
    step(*other);
    // Three expiries take the first from 9 to 6, one takes the second to 8.
    QCOMPARE(warning(*first), QStringLiteral("Program will start automatical after 6 sec."));
    QCOMPARE(warning(*other), QStringLiteral("Program will start automatical after 8 sec."));

    QTest::mouseClick(&child<TQor_Button>(*other, "CancelButton"), Qt::LeftButton);
    runDeferredDeletes();
    QVERIFY(other.isNull());
    // Seven more make ten for the first window, which is when it opens its path. The second
    // window's path must not be in the list, since it was closed at 8.
    for (int i = 0; i < 7; ++i)
        step(*first);
    QCOMPARE(m_opener.Opened, QStringList{m_document});
}

// With an empty path the parts that belong to opening stay hidden and the timer never starts.
void tst_NotificationWindow::messageOnlyNeverOpens()
{
    auto form = showAlarm("");
    QVERIFY(form->isVisible());
    QCOMPARE(child<TQor_ColumnPanel>(*form, "MessagePanel").height(), 200);
    QVERIFY(!child<TQor_ColumnPanel>(*form, "ExecutePanel").isVisible());
    QVERIFY(!child<TQor_Panel>(*form, "CountdownPanel").isVisible());
    QVERIFY(!child<TQor_Button>(*form, "OpenButton").isVisible());
    QVERIFY(child<TQor_Button>(*form, "CancelButton").isVisible());
    QVERIFY(!child<TTimer>(*form, "AlarmTimer").IsRunning());
    // The panel still has the text it had before any countdown wrote to it, so no countdown text
    // was set even out of sight.
    QCOMPARE(warning(*form), QStringLiteral("Qor Panel"));
    QVERIFY(m_opener.Opened.isEmpty());
}

// The path can fail at the end of the countdown or on a click, and both must report it alike.
void tst_NotificationWindow::pathThatCannotBeOpenedIsSaid_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the countdown") << "countdown";
    QTest::newRow("Execute") << "execute";
}

// The program the user counted on did not run: the window says so where the countdown was, a
// screen reader hears it, the alarm is not answered and Execute stays to try again.
void tst_NotificationWindow::pathThatCannotBeOpenedIsSaid()
{
    QFETCH(QString, way);
    const QTemporaryDir folder;
    // The folder "gone" does not exist yet, which makes the opening fail with a known reason. It
    // is created further down.
    const QString path = folder.filePath("gone/backup.sh");
    auto form = showAlarm(TCp1251::FromUnicodeLossy(path));
    // Counts the Answered signals from here on; a failed opening must send none, a later
    // successful one exactly one.
    QSignalSpy answered(form.get(), &TNotificationWindow::Answered);
    if (way == "countdown")
        for (int second = 9; second >= 0; --second)
            step(*form);
    else
        QTest::mouseClick(&child<TQor_Button>(*form, "OpenButton"), Qt::LeftButton);
    const QString said = QStringLiteral("Cannot open backup.sh: No such file or directory");
    // The failure is noticed before the desktop is asked, so the recorder stays empty.
    QVERIFY(m_opener.Opened.isEmpty());
    QVERIFY(form->isVisible());
    QCOMPARE(warning(*form), said);
    QVERIFY(child<TQor_Panel>(*form, "CountdownPanel").isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(&child<TQor_Panel>(*form, "CountdownPanel"))
                 ->text(QAccessible::Name),
             said);
    QVERIFY(child<TQor_Button>(*form, "OpenButton").isVisible());
    // The countdown does not start again after a failure; another try needs a click.
    QVERIFY(!child<TTimer>(*form, "AlarmTimer").Enabled());
    QCOMPARE(answered.count(), 0);

    // Puts the missing folder and file in place, so the same button now succeeds: the path is
    // opened, the text about the failure goes and the alarm counts as answered.
    QVERIFY(QDir(folder.path()).mkdir("gone"));
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.close();
    QTest::mouseClick(&child<TQor_Button>(*form, "OpenButton"), Qt::LeftButton);
    QCOMPARE(m_opener.Opened, QStringList{path});
    QVERIFY(!child<TQor_Panel>(*form, "CountdownPanel").isVisible());
    QCOMPARE(answered.count(), 1);
}

// The words name the last part of the path. A path that ends in a slash has nothing after it, so
// there the whole path is shown.
void tst_NotificationWindow::cannotOpenWords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("words");
    QTest::newRow("a program in a folder") << "/home/ann/bin/backup.sh"
                                           << "Cannot open backup.sh: Permission denied";
    QTest::newRow("a bare name") << "backup.sh"
                                 << "Cannot open backup.sh: Permission denied";
    QTest::newRow("a folder") << "/home/ann/photos/"
                              << "Cannot open /home/ann/photos/: Permission denied";
}

// Calls the function that builds the words directly, with a reason of its own, so no file needs to
// exist or be refused.
void tst_NotificationWindow::cannotOpenWords()
{
    QFETCH(QString, path);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(
                 TNotificationWindow::CannotOpenWords(TCp1251::FromUnicodeLossy(path), "Permission denied")),
             words);
}

// The three layouts a window can have: message alone, path with countdown, and after ten expiries,
// when the countdown and the Open button are hidden.
void tst_NotificationWindow::snoozeButtonOverlapsNothing_data()
{
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<int>("steps");
    QTest::newRow("message only") << false << 0;
    QTest::newRow("counting") << true << 0;
    QTest::newRow("opened") << true << 10;
}

void tst_NotificationWindow::snoozeButtonOverlapsNothing()
{
    QFETCH(bool, withPath);
    QFETCH(int, steps);
    auto form = showAlarm(withPath ? TCp1251::FromUnicodeLossy(m_document) : "");
    for (int i = 0; i < steps; ++i)
        step(*form);
    const auto &snooze = child<TQor_Button>(*form, "SnoozeButton");
    QVERIFY(snooze.isVisible());
    QVERIFY(form->rect().contains(snooze.geometry()));
    // Geometry is relative to the parent widget, so just the window's direct children can be
    // compared with the button. Hidden ones are passed over, as they may lie in the same place.
    for (const QWidget *part : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (part != &snooze && part->isVisible())
            QVERIFY2(!part->geometry().intersects(snooze.geometry()), qPrintable(part->objectName()));
}

// The row decides what the callback returns: true when the alarm was put off, false when it could
// not be.
void tst_NotificationWindow::snooze_data()
{
    QTest::addColumn<bool>("room");
    QTest::newRow("put off") << true;
    QTest::newRow("no room for it") << false;
}

// Snooze stops the countdown and hands over the alarm as it rang; the window goes once the alarm
// is put off, and says why it stays when there is no room for it.
void tst_NotificationWindow::snooze()
{
    QFETCH(bool, room);
    // Each field named here is set, so comparing the alarm handed over with this one shows that
    // none was lost on the way.
    const TAlarm rung{.Id = 4,
                      .Schedule = {"09:05", "03.02.2009", "-"},
                      .Text = "Tea",
                      .Execute = TCp1251::FromUnicodeLossy(m_document),
                      .InUse = true};
    QPointer<TNotificationWindow> form = new TNotificationWindow(&m_owner);
    std::vector<TAlarm> asked;
    TObject *asker = nullptr;
    int length = 0;
    // Captures locals by reference, so the window must not call it after this test returns; both
    // rows destroy the window before then.
    form->OnSnooze = [&](TObject *sender, const TAlarm &alarm, int minutes) {
        asker = sender;
        length = minutes;
        asked.push_back(alarm);
        return room;
    };
    form->ShowAlarm(rung, {2009, 2, 3, 9, 5, 0});
    step(*form);
    QTest::mouseClick(&child<TQor_Button>(*form, "SnoozeButton"), Qt::LeftButton);
    QCOMPARE(asked, std::vector<TAlarm>{rung});
    // The length used when none has been set.
    QCOMPARE(length, 5);
    QCOMPARE(asker, static_cast<TObject *>(form.data()));
    // Holds in both rows: a snooze that was refused does not resume the countdown, so the path
    // will not open by itself afterwards.
    QVERIFY(!child<TTimer>(*form, "AlarmTimer").Enabled());
    runDeferredDeletes();
    QCOMPARE(form.isNull(), room);
    if (!room) {
        QVERIFY(form->isVisible());
        QVERIFY(child<TQor_Panel>(*form, "CountdownPanel").isVisible());
        QCOMPARE(warning(*form), QStringLiteral("No room for another alarm"));
        QVERIFY(child<TQor_Button>(*form, "OpenButton").isVisible());
        // A refused snooze leaves the window open, and since it was released from any owner here,
        // the test deletes it.
        delete form.data();
    }
    QVERIFY(m_opener.Opened.isEmpty());
}

// Another window is made active first, so the check shows that the notification takes the focus
// and does not merely find it free.
void tst_NotificationWindow::opensWithTheFocusOnClose()
{
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    auto form = showAlarm("");
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), &child<TQor_Button>(*form, "CancelButton"));
}

// Without a path the Open button is hidden and Tab must skip it. The order starts after Close and
// ends on it again.
void tst_NotificationWindow::tabOrder_data()
{
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("message only") << false << QStringList{"SnoozeButton", "CancelButton"};
    QTest::newRow("with a path") << true << QStringList{"SnoozeButton", "OpenButton", "CancelButton"};
}

// From Close, Tab goes round the buttons shown and nothing else.
void tst_NotificationWindow::tabOrder()
{
    QFETCH(bool, withPath);
    auto form = showAlarm(withPath ? TCp1251::FromUnicodeLossy(m_document) : "");
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QStringList order;
    // Each key goes to whichever control has the focus at that moment. The limit of five ends the
    // loop if Tab never returns to Close.
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    } while (order.size() < 5 && order.last() != "CancelButton");
    QTEST(order, "order");
}

// Reaches Snooze with the keyboard alone. One step back from Close is enough, because a window
// without a path has no Open button between the two.
void tst_NotificationWindow::spaceOnSnoozeSnoozes()
{
    QPointer<TNotificationWindow> form = showAlarm("").release();
    int snoozed = 0;
    // Counts the call and returns true at once, which tells the window that the alarm was put off
    // and it may close.
    form->OnSnooze = [&](TObject *, const TAlarm &, int) { return ++snoozed > 0; };
    QVERIFY(QTest::qWaitForWindowActive(form.data()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &child<TQor_Button>(*form, "SnoozeButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(snoozed, 1);
    runDeferredDeletes();
    QVERIFY(form.isNull());
}

// The number of presses picks the entry, as the first Down selects the first one: 1 gives 5
// minutes, 3 gives 15 and 5 gives 60.
void tst_NotificationWindow::snoozeLengthFromTheMenu_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("minutes");
    QTest::newRow("right button, first") << true << 1 << 5;
    QTest::newRow("right button, third") << true << 3 << 15;
    QTest::newRow("keyboard, last") << false << 5 << 60;
}

// The Snooze button's context menu offers the five lengths by name, each reached with the arrow
// keys; the one chosen is the length the alarm is put off for, and the window goes.
void tst_NotificationWindow::snoozeLengthFromTheMenu()
{
    QFETCH(bool, byMouse);
    QFETCH(int, downs);
    QFETCH(int, minutes);
    QPointer<TNotificationWindow> form = showAlarm("").release();
    // Sets the button to a length that no row chooses, so a result of 10 would show that the
    // menu's choice was ignored.
    form->SetSnoozeMinutes(10);
    std::vector<int> lengths;
    form->OnSnooze = [&](TObject *, const TAlarm &, int length) {
        lengths.push_back(length);
        return true;
    };
    QVERIFY(QTest::qWaitForWindowActive(form.data()));
    auto &snooze = child<TQor_Button>(*form, "SnoozeButton");
    if (byMouse) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, snooze.rect().center(),
                                snooze.mapToGlobal(snooze.rect().center()));
        QApplication::sendEvent(&snooze, &click);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), &snooze);
        // What the window system delivers for the Menu key to the control with the focus.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, snooze.rect().center(),
                              snooze.mapToGlobal(snooze.rect().center()));
        // The call has to return with the menu open, since the same thread goes on to press its
        // keys. A menu that ran its own loop until closed would hold the test here.
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
    auto &menu = child<QMenu>(*form, "SnoozeMenu");
    QTRY_VERIFY(menu.isVisible());
    QStringList names;
    for (const QAction *length : menu.actions())
        names << length->text();
    // The list stands in parentheses because braces do not protect its commas from the macro,
    // which would count them as extra arguments.
    QCOMPARE(names, (QStringList{"Snooze 5 min", "Snooze 10 min", "Snooze 15 min", "Snooze 30 min",
                                 "Snooze 60 min"}));
    for (int down = 0; down < downs; ++down)
        QTest::keyClick(&menu, Qt::Key_Down);
    // Children count from 0, so after three presses the entry is child 2, "Snooze 15 min". This
    // checks the name a screen reader would be given.
    QCOMPARE(QAccessible::queryAccessibleInterface(&menu)->child(downs - 1)->text(QAccessible::Name),
             QStringLiteral("Snooze %1 min").arg(minutes));
    QTest::keyClick(&menu, Qt::Key_Return);
    QCOMPARE(lengths, std::vector<int>{minutes});
    runDeferredDeletes();
    QVERIFY(form.isNull());
}

// Closing one of several by Escape leaves the focus with the newest still open, so the next
// Escape closes that one.
void tst_NotificationWindow::focusGoesToTheMostRecentOpen()
{
    QPointer<TNotificationWindow> first = showAlarm("").release();
    QPointer<TNotificationWindow> second = showAlarm("").release();
    QPointer<TNotificationWindow> third = showAlarm("").release();
    QVERIFY(QTest::qWaitForWindowActive(third.data()));
    // The third window is active at first. Escape closes it and the second must become active,
    // then Escape closes that and the first must.
    for (const QPointer<TNotificationWindow> &next : {second, first}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(next.data()));
        QCOMPARE(QApplication::focusWidget(), &child<TQor_Button>(*next, "CancelButton"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    runDeferredDeletes();
    QVERIFY(first.isNull() && second.isNull() && third.isNull());
}

// The due moment is added when the alarm is late, whether or not there is a message.
void tst_NotificationWindow::screenReaderHearsTheMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("minutesLate");
    QTest::addColumn<QString>("name");
    QTest::newRow("on time") << "Call home\r\nat once" << 0 << "Alarm: Call home\r\nat once";
    QTest::newRow("late") << "Dentist" << 60 << "Alarm: Dentist, due 09:00 13.12.2026";
    QTest::newRow("no message") << "" << 0 << "Alarm";
    QTest::newRow("no message, late") << "" << 61 << "Alarm, due 09:00 13.12.2026";
}

// A screen reader names the window by its message and hears of it as an alert: the bridge to
// AT-SPI reports the role, which a screen reader speaks as the window shows. The name carries
// what the window shows: the message, or a bare "Alarm" for none, and a late alarm's moment.
void tst_NotificationWindow::screenReaderHearsTheMessage()
{
    QFETCH(QString, message);
    QFETCH(int, minutesLate);
    QFETCH(QString, name);
    const TAlarm alarm{
        .Schedule = {"09:00", "13.12.2026"}, .Text = TCp1251::FromUnicodeLossy(message), .InUse = true};
    TNotificationWindow form(&m_owner);
    // Turns the lateness into a time of day: 61 minutes give hour 9 + 1 and minute 1, so 10:01:04.
    // With 0 it is 09:00:04, and those four seconds must not count as late.
    form.ShowAlarm(alarm, {2026, 12, 13, 9 + minutesLate / 60, minutesLate % 60, 4});
    const QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QCOMPARE(window->role(), QAccessible::AlertMessage);
    QCOMPARE(window->text(QAccessible::Name), name);
}

// A key that was already down when the window appeared sends it a release without a press. That
// must not close the window, or someone typing elsewhere would dismiss an alarm unread.
void tst_NotificationWindow::keysPressedAndReleasedWhileShown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressedHere");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Enter held down before the window appeared") << int(Qt::Key_Return) << false << false;
    QTest::newRow("Escape pressed and released") << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Escape held down before the window appeared") << int(Qt::Key_Escape) << false << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << true << true;
    QTest::newRow("Space held down before the window appeared") << int(Qt::Key_Space) << false << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << true << false;
}

// Keys go to Close, where the window puts the focus; Enter or Space pressed and released there
// closes (closeOpensNothing).
void tst_NotificationWindow::keysPressedAndReleasedWhileShown()
{
    QFETCH(int, key);
    QFETCH(bool, pressedHere);
    QFETCH(bool, closes);

    QPointer<TNotificationWindow> form = showAlarm(TCp1251::FromUnicodeLossy(m_document)).release();
    auto &close = child<TQor_Button>(*form, "CancelButton");
    if (pressedHere) {
        QTest::keyPress(&close, Qt::Key(key));
        // No key may close the window on the press; closing waits for the release.
        QVERIFY(form->isVisible());
    }
    QTest::keyRelease(&close, Qt::Key(key));
    runDeferredDeletes();
    QCOMPARE(form.isNull(), closes);
    // Deletes the window in the rows where it stayed. In the others the pointer is null by now and
    // this does nothing.
    delete form;
    QVERIFY(m_opener.Opened.isEmpty());
}

// The caption gains the due time when the alarm shows an hour late, but not when it shows four
// seconds after its minute began.
void tst_NotificationWindow::lateAlarmSaysWhenItWasDue()
{
    const TAlarm alarm{.Schedule = {"09:00", "13.12.2026"}, .Text = "Dentist", .InUse = true};
    // These windows can live on the stack because nothing here closes them; closing would also
    // schedule a deletion.
    TNotificationWindow onTime(&m_owner);
    onTime.ShowAlarm(alarm, {2026, 12, 13, 9, 0, 4});
    QCOMPARE(child<TQor_Panel>(onTime, "CaptionPanel").InfoStyle().Text(), "Message");
    TNotificationWindow late(&m_owner);
    late.ShowAlarm(alarm, {2026, 12, 13, 10, 0, 2});
    QCOMPARE(child<TQor_Panel>(late, "CaptionPanel").InfoStyle().Text(), "Message - due 09:00 13.12.2026");
}

// Each new window takes the first free place: the centre, then a step on, and a closed window's
// place is taken again.
void tst_NotificationWindow::opensBesideTheOpenOnes()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const TScreenArea screen{area.x(), area.y(), area.width(), area.height()};
    const auto placeOf = [&](int place) {
        // The expected corners are worked out by the same function the window's placing relies on,
        // for a window of 464 by 294 on this screen.
        const TNotificationPlace::TCorner corner = TNotificationPlace::TopLeft(place, screen, 464, 294);
        return QPoint(corner.X, corner.Y);
    };
    auto first = showAlarm("");
    QPointer<TNotificationWindow> second = showAlarm("").release();
    auto third = showAlarm("");
    // Expects the first window at place 0, so no notification window from an earlier test may
    // still be open.
    QCOMPARE(first->pos(), placeOf(0));
    QCOMPARE(second->pos(), placeOf(1));
    QCOMPARE(third->pos(), placeOf(2));
    // Guards against a function that gives the same corner for each place, which the comparisons
    // above would let through.
    QVERIFY(second->pos() != first->pos());

    second->close();
    runDeferredDeletes();
    QVERIFY(second.isNull());
    auto fourth = showAlarm("");
    // The fourth window takes place 1, left by the second, although the third still holds place 2.
    QCOMPARE(fourth->pos(), placeOf(1));
}

// The second column says whether the action itself answers the alarm. For a letter or a countdown
// step it does not, and the answer comes when the window is closed afterwards.
void tst_NotificationWindow::answeredOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("answers");

    QTest::newRow("Close") << "close" << true;
    QTest::newRow("Enter on Close") << "enter" << true;
    QTest::newRow("Escape") << "escape" << true;
    QTest::newRow("Execute") << "execute" << true;
    QTest::newRow("the countdown opens the path") << "countdown" << true;
    QTest::newRow("Snooze") << "snooze" << true;
    QTest::newRow("Snooze without room") << "snooze, no room" << true;
    QTest::newRow("closed by the window manager") << "closed" << true;
    QTest::newRow("Space on Close") << "space" << true;
    QTest::newRow("a letter") << "letter" << false;
    QTest::newRow("a step of the countdown") << "step" << false;
}

// Every way the user meets the alarm silences its ring, and says so once however many follow.
void tst_NotificationWindow::answeredOnce()
{
    QFETCH(QString, way);
    QPointer<TNotificationWindow> form = showAlarm(TCp1251::FromUnicodeLossy(m_document)).release();
    // Only the row "snooze" finds room. "snooze, no room" presses the same button and is refused,
    // yet still counts as an answer.
    form->OnSnooze = [&](TObject *, const TAlarm &, int) { return way == "snooze"; };
    QSignalSpy answered(form.data(), &TNotificationWindow::Answered);
    auto &close = child<TQor_Button>(*form, "CancelButton");
    const auto keyUp = [&](Qt::Key key) {
        QTest::keyPress(&close, key);
        QTest::keyRelease(&close, key);
    };
    if (way == "close")
        QTest::mouseClick(&close, Qt::LeftButton);
    else if (way == "enter")
        keyUp(Qt::Key_Return);
    else if (way == "escape")
        keyUp(Qt::Key_Escape);
    else if (way == "execute")
        QTest::mouseClick(&child<TQor_Button>(*form, "OpenButton"), Qt::LeftButton);
    else if (way == "countdown")
        for (int left = 10; left >= 0; --left)
            child<TTimer>(*form, "AlarmTimer").Tick();
    else if (way.startsWith("snooze"))
        QTest::mouseClick(&child<TQor_Button>(*form, "SnoozeButton"), Qt::LeftButton);
    else if (way == "closed")
        form->close();
    else if (way == "space")
        keyUp(Qt::Key_Space);
    else if (way == "letter")
        keyUp(Qt::Key_A);
    else
        step(*form);
    QFETCH(bool, answers);
    QCOMPARE(answered.count(), answers ? 1 : 0);
    // The deletions have not run yet, so a window that closed itself still exists and is closed a
    // second time here. The count must stay at 1, or rise from 0 to 1 where the action did not
    // answer.
    if (form)
        form->close();
    QCOMPARE(answered.count(), 1);
    runDeferredDeletes();
    QVERIFY(form.isNull());
}

// The button says how long it puts the alarm off, and hands that length on.
void tst_NotificationWindow::snoozeLengthOfOnesOwn()
{
    QPointer<TNotificationWindow> form = showAlarm({}).release();
    auto &snooze = child<TQor_Button>(*form, "SnoozeButton");
    QCOMPARE(snooze.InfoStyle().Text(), "Snooze 5 min");
    // Changes the length while the window is already showing; the button's text must follow at
    // once.
    form->SetSnoozeMinutes(10);
    QCOMPARE(snooze.InfoStyle().Text(), "Snooze 10 min");
    int asked = 0;
    form->OnSnooze = [&](TObject *, const TAlarm &, int minutes) {
        asked = minutes;
        return true;
    };
    QTest::mouseClick(&snooze, Qt::LeftButton);
    QCOMPARE(asked, 10);
    runDeferredDeletes();
}

// Creates the application before the test object, which the QWidget member needs. The moc file is
// included after it because the classes with Q_OBJECT are declared in a source file and not in a
// header.
QTEST_MAIN(tst_NotificationWindow)
#include "tst_notificationwindow.moc"
