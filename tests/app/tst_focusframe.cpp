/*
 * Compares window images grabbed with and without keyboard focus to see whether the focused button
 * stands out, and checks when focus cues are switched on. For each visible button that Tab can
 * reach, checkWindow() calls checkButton(), which sets the look, takes both images and tests
 * points on all four sides. The tests share an alarm list in a temporary folder and a clock fixed
 * to the day before its one alarm, both prepared in initTestCase().
 */
#include "AlarmEditor.h"
#include "AlarmListFile.h"
#include "Clock.h"
#include "NotificationWindow.h"
#include "OptionsWindow.h"
#include "Qor_Button.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

// The keyboard focus frame of every skinned button of every window, measured on the painted
// pixels: two pixels thick, at a contrast of 3:1 or more against the face it covers and against
// the background around the button, in the plain, mouse-over and pressed looks.
class tst_FocusFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameStandsOut_data();
    void frameStandsOut();
    void windowsOpenedFromTheKeyboardShowTheFrame_data();
    void windowsOpenedFromTheKeyboardShowTheFrame();
    void notificationShowsTheFrameAtOnce();

private:
    QTemporaryDir m_dataHome;
    std::string m_listPath;
    // Built in initTestCase(), once the environment points at the temporary folder, and lent to
    // the options windows of frameStandsOut().
    std::unique_ptr<TAlarmEditor> m_editor;
};

namespace {

enum class TLook
{
    Plain,
    MouseOver,
    Pressed,
};

// The relative luminance of an sRGB colour, as the accessibility guidelines define it.
double luminance(QRgb color)
{
    // Brings a channel from 0..255 to linear light in 0..1. Channels up to 10 take the straight
    // branch (10 / 255 is about 0.039), higher ones the power curve.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(color)) + 0.7152 * linear(qGreen(color)) + 0.0722 * linear(qBlue(color));
}

double contrast(QRgb first, QRgb second)
{
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

void setLook(TQor_Button &button, TLook look)
{
    const QPoint inside(button.width() / 2, button.height() / 2);
    if (look == TLook::MouseOver) {
        // The event goes straight to the button, so the look does not depend on where the real
        // pointer is.
        QEnterEvent enter(inside, button.mapTo(button.window(), inside), button.mapToGlobal(inside));
        QApplication::sendEvent(&button, &enter);
    } else if (look == TLook::Pressed) {
        // There is no release here: the button stays down for both images until clearLook() lets
        // it go.
        QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    }
}

// Back to the plain look without a click: the press is let go outside the button.
void clearLook(TQor_Button &button, TLook look)
{
    if (look == TLook::Pressed)
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5));
    QEvent leave(QEvent::Leave);
    // Sent for every look; after MouseOver it is the only step that undoes the enter event.
    QApplication::sendEvent(&button, &leave);
}

// One side of the button, crossed from the background outside, over its border and the frame,
// into the face: the offsets from the button's edge of the points measured.
struct TCrossing
{
    QPoint Outside;
    // The two pixels of the frame's thickness, one and two steps in from the edge. The edge pixel
    // itself is the button's border and is not measured.
    QPoint Frame[2];
};

// The sides of the part of the button that shows: a row's last button reaches past the list.
std::vector<TCrossing> crossings(const QWidget &button)
{
    // The region is in the button's own coordinates and is clipped by its parents, so the window
    // must be on screen before this is called.
    const QRect shown = button.visibleRegion().boundingRect();
    const int middleX = shown.center().x();
    const int middleY = shown.center().y();
    // QRect::right() is the last column inside, so one more is the first outside. For a button 20
    // pixels wide, right is 20: the border is column 19 and the frame is measured at 18 and 17,
    // mirroring 1 and 2 on the left.
    const int right = shown.right() + 1;
    const int bottom = shown.bottom() + 1;
    return {{{middleX, shown.top() - 1}, {{middleX, shown.top() + 1}, {middleX, shown.top() + 2}}},
            {{shown.left() - 1, middleY}, {{shown.left() + 1, middleY}, {shown.left() + 2, middleY}}},
            {{middleX, bottom}, {{middleX, bottom - 2}, {middleX, bottom - 3}}},
            {{right, middleY}, {{right - 2, middleY}, {right - 3, middleY}}}};
}

void checkButton(QWidget &window, TQor_Button &button, TLook look, const QString &what)
{
    setLook(button, look);
    // Comes after setLook(), because a mouse press can itself bring focus. With the look already
    // set, the two images differ by the focus alone.
    button.clearFocus();
    const QImage unfocused = window.grab().toImage();
    // The Tab reason makes this count as keyboard focus; a bare setFocus() would pass
    // Qt::OtherFocusReason.
    button.setFocus(Qt::TabFocusReason);
    QVERIFY2(button.FocusFrameShown(), qPrintable(what));
    const QImage focused = window.grab().toImage();
    clearLook(button, look);
    // The crossings are relative to the button but the images show the whole window, so this
    // offset is added to each point.
    const QPoint origin = button.mapTo(&window, QPoint(0, 0));
    for (const TCrossing &crossing : crossings(button)) {
        for (const QPoint &at : crossing.Frame) {
            // The same point is read from both images: with focus it shows the frame, without
            // focus the face that the frame covers.
            const QRgb frame = focused.pixel(origin + at);
            const QRgb face = unfocused.pixel(origin + at);
            QVERIFY2(contrast(frame, face) >= 3.0, qPrintable(QString("%1: frame %2 on face %3 at %4,%5")
                                                                  .arg(what)
                                                                  .arg(frame, 6, 16)
                                                                  .arg(face, 6, 16)
                                                                  .arg(at.x())
                                                                  .arg(at.y())));
            const QPoint outside = origin + crossing.Outside;
            // A button flush with the window's edge has no background on that side, so only the
            // contrast with the face is tested there.
            if (!focused.rect().contains(outside))
                continue;
            const QRgb background = focused.pixel(outside);
            QVERIFY2(contrast(frame, background) >= 3.0,
                     qPrintable(QString("%1: frame %2 beside background %3 at %4,%5")
                                    .arg(what)
                                    .arg(frame, 6, 16)
                                    .arg(background, 6, 16)
                                    .arg(crossing.Outside.x())
                                    .arg(crossing.Outside.y())));
        }
    }
}

void checkWindow(QWidget &window, TLook look)
{
    window.show();
    window.activateWindow();
    // Keyboard focus takes effect only in the active window, so the buttons are checked after
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int checked = 0;
    // The search is recursive, so buttons nested in lists and panels are found too.
    for (TQor_Button *button : window.findChildren<TQor_Button *>()) {
        if (!button->isVisible() || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        checkButton(window, *button, look,
                    QString("%1 %2 %3 at %4,%5 %6x%7")
                        .arg(window.objectName(), button->parentWidget()->objectName(), button->objectName())
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height()));
        // A failed QVERIFY2 returns from checkButton() only, so the loop has to ask for the
        // failure and stop itself.
        if (QTest::currentTestFailed())
            return;
        ++checked;
    }
    // Without this, a window in which no button qualified would pass untested.
    QVERIFY2(checked > 0, qPrintable(window.objectName()));
}

} // namespace

void tst_FocusFrame::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    m_listPath = QFile::encodeName(m_dataHome.filePath("VeskClock/alarm.lst")).toStdString();
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dataHome.filePath("state")));
    // 09:05 on the 15th is before the saved alarm of 07:30 on the 16th, so nothing is due until a
    // test moves the clock.
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5)));
    TQfs_File file;
    const TAlarm alarm{.Schedule = {"07:30", "16.12.2026"}, .Text = "Wake up", .InUse = true};
    QVERIFY(TAlarmListFile(file).Save(m_listPath, {alarm}));
    m_editor = std::make_unique<TAlarmEditor>();
}

void tst_FocusFrame::cleanupTestCase()
{
    m_editor.reset();
    TClock::UseSystemClock();
}

void tst_FocusFrame::frameStandsOut_data()
{
    QTest::addColumn<QString>("window");
    // The look travels through the table as an int and is cast back in frameStandsOut().
    QTest::addColumn<int>("lookNumber");
    for (const char *window : {"options", "editor", "notification"}) {
        QTest::addRow("%s, plain", window) << QString(window) << int(TLook::Plain);
        QTest::addRow("%s, mouse over", window) << QString(window) << int(TLook::MouseOver);
        QTest::addRow("%s, pressed", window) << QString(window) << int(TLook::Pressed);
    }
}

// The window under test is built anew for each data row, so focus or a pressed button cannot carry
// over from one look to the next.
void tst_FocusFrame::frameStandsOut()
{
    QFETCH(QString, window);
    QFETCH(int, lookNumber);
    const auto look = TLook(lookNumber);
    if (window == "options") {
        TOptionsWindow options(*m_editor, m_listPath);
        checkWindow(options, look);
    } else if (window == "editor") {
        TAlarmEditor editor;
        checkWindow(editor, look);
    } else {
        TNotificationWindow notification(nullptr);
        notification.ShowAlarm({.Text = "Wake up", .Execute = "/usr/bin/true"}, {});
        checkWindow(notification, look);
    }
}

void tst_FocusFrame::windowsOpenedFromTheKeyboardShowTheFrame_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Insert in the options window") << true;
    QTest::newRow("a click on the plus") << false;
}

// The editor opened by Insert shows the frame from the start; opened by a click from a window
// used only with the mouse, it looks as before.
void tst_FocusFrame::windowsOpenedFromTheKeyboardShowTheFrame()
{
    QFETCH(bool, byKey);
    TAlarmEditor editor;
    TOptionsWindow options(editor, m_listPath);
    options.show();
    options.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&options));
    // Precondition for both cases: the cues start switched off, so those seen later come from the
    // key press.
    QVERIFY(!TQor_CustomControl::FocusCuesShown(options));
    std::optional<bool> editorCues;
    // Queued before the editor is opened, because opening it blocks in a modal loop. The timer
    // fires inside that loop, notes the cues while the editor is up, and then closes it so that
    // the key press or click below can return.
    QTimer::singleShot(0, &editor, [&editor, &editorCues] {
        editorCues = TQor_CustomControl::FocusCuesShown(editor);
        editor.SetModalResult(mrCancel);
    });
    if (byKey) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    } else {
        const QList<TQor_Button *> buttons = options.findChildren<TQor_Button *>();
        const auto plus = std::find_if(buttons.begin(), buttons.end(), [](const TQor_Button *button) {
            return button->toolTip() == "Add alarm" && button->isVisible();
        });
        // Must come before the dereference, since find_if returns end() when no button matches.
        QVERIFY(plus != buttons.end());
        QTest::mouseClick(*plus, Qt::LeftButton);
    }
    // Still empty if the timer's function has not run, which tells a missing reading apart from
    // cues that are off.
    QVERIFY(editorCues.has_value());
    QCOMPARE(*editorCues, byKey);
    // The Insert key switches the cues on in the window that received it as well, while a click
    // leaves them off.
    QCOMPARE(TQor_CustomControl::FocusCuesShown(options), byKey);
}

// A due alarm's notification comes up with the frame on its focused button.
void tst_FocusFrame::notificationShowsTheFrameAtOnce()
{
    TAlarmEditor editor;
    TOptionsWindow options(editor, m_listPath);
    TClock::SetNow(QDateTime(QDate(2026, 12, 16), QTime(7, 30, 5)));
    // Calls the timer's handler directly instead of waiting for a tick. The clock is five seconds
    // past 07:30, so the saved alarm is due.
    options.DueCheckTimerTimer(nullptr);
    // Back to the shared fixed moment, at which the alarm is not due, before anything can fail and
    // return early.
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5)));
    const QList<TNotificationWindow *> notifications = options.findChildren<TNotificationWindow *>();
    QCOMPARE(notifications.size(), 1);
    QVERIFY(TQor_CustomControl::FocusCuesShown(*notifications[0]));
    // Focus arrives through the event loop once the window is active, so this polls instead of
    // checking once.
    QTRY_VERIFY(QApplication::focusWidget());
    auto *focused = qobject_cast<TQor_Button *>(QApplication::focusWidget());
    // The cast gives null when some other kind of control has the focus, so this also proves that
    // it is a skinned button.
    QVERIFY(focused);
    QVERIFY(focused->FocusFrameShown());
}

QTEST_MAIN(tst_FocusFrame)
#include "tst_focusframe.moc"
