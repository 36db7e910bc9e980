/*
 * Drives masked entry fields inside a real, active window with key events and checks what they
 * show, what text they hold, which callbacks they raise and where the focus ends up. Each test or
 * data row starts from a new window whose time field has the focus. The window's lists collect
 * change reports, validation reports and passed-on keys, and the tests read them afterwards. A
 * field that takes the focus back does so through the event loop, so the tests around leaving a
 * field let events run before they judge.
 */
#include "MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window holding the two fields of the alarm editor and a plain field after them; it records
// the keys the fields leave to it.
class Window : public QWidget
{
public:
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *field : std::initializer_list<QWidget *>{time, date, other})
            layout->addWidget(field);
        time->OnChange = [this](TObject *sender) { changes.append(sender); };
        time->OnValidateError = [this](TObject *sender) { reports.append(sender); };
        date->OnValidateError = [this](TObject *sender) { reports.append(sender); };
    }

    // The fields are created in this order before the constructor body runs, and Qt's Tab key
    // follows the order of creation: time, date, other.
    TMaskEdit *time = new TMaskEdit("!90:00;1;_", this);
    TMaskEdit *date = new TMaskEdit("!99/99/0000;1;_", this);
    QLineEdit *other = new QLineEdit(this);
    QList<TObject *> changes;
    QList<TObject *> reports;
    QList<int> passedKeys;

protected:
    // Qt hands a key event that the focused child ignores to its parent, so a key in this list is
    // one the field did not consume.
    void keyPressEvent(QKeyEvent *event) override { passedKeys.append(event->key()); }
};

// Types text as a keyboard layout would deliver it, whatever the characters.
void type(QWidget *widget, const QString &text)
{
    for (QChar character : text) {
        // The key code says nothing, so the field has to go by the event's text. sendEvent returns
        // only after delivery, which lets the event live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

class tst_MaskEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void showsBlanksOnlyWhileEditing();
    void setTextAlwaysReportsAChange();
    void pasteTakesAllOrNothing_data();
    void pasteTakesAllOrNothing();
    void copyAndCut();
    void enterAndEscapeGoToTheWindow();
    void entryKeepsTheCursor();
    void leavingWithRequiredPlacesOpenIsReported();
    void leavingAFilledFieldIsQuiet();
    void twoOpenFieldsDoNotPassTheFocusBackAndForth();

private:
    std::unique_ptr<Window> m_window;
};

void tst_MaskEdit::init()
{
    m_window = std::make_unique<Window>();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->time->setFocus();
}

void tst_MaskEdit::cleanup()
{
    m_window.reset();
}

void tst_MaskEdit::keys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys"); // pressed after the typing
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    // clang-format off
    QTest::newRow("digits") << "" << "1230" << QList<int>{} << "12:30" << 4;
    // The colon closes the hour after one digit and moves the 7 to the right-hand place. It counts
    // as a change too, so 7, colon, 3 and 0 make four.
    QTest::newRow("short hour") << "" << "7:30" << QList<int>{} << " 7:30" << 4;
    QTest::newRow("letters refused") << "" << "a1b" << QList<int>{} << "1 :  " << 1;
    // The first two are digits in Unicode but not to the mask, and the third is no digit at all,
    // so nothing is reported.
    QTest::newRow("characters outside the code page") << "" << "１２€" << QList<int>{} << "  :  " << 0;
    QTest::newRow("backspace") << "12:30" << "" << QList<int>{Qt::Key_End, Qt::Key_Backspace} << "12:3 " << 1;
    QTest::newRow("delete") << "12:30" << "" << QList<int>{Qt::Key_Home, Qt::Key_Delete} << "2 :30" << 1;
    // Two steps back from 5 put the cursor on 3, where the 9 overwrites the 3. Minutes of 90 pass
    // because the mask checks the kind of character, not the value.
    QTest::newRow("cursor keys then overwrite") << "12:30" << "" << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_9} << "12:90" << 1;
    QTest::newRow("moves change nothing") << "12:30" << "" << QList<int>{Qt::Key_Right, Qt::Key_End, Qt::Key_Home, Qt::Key_Left} << "12:30" << 0;
    // clang-format on
}

void tst_MaskEdit::keys()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    TMaskEdit *time = m_window->time;
    time->SetText(start.toStdString());
    // SetText reports a change itself, which must not count among those of the keys.
    m_window->changes.clear();

    type(time, typed);
    for (int key : keys)
        QTest::keyClick(time, Qt::Key(key));

    QTEST(QString::fromStdString(time->Text()), "text");
    QTEST(int(m_window->changes.size()), "changes");
    QVERIFY(!m_window->changes.contains(nullptr));
}

void tst_MaskEdit::showsBlanksOnlyWhileEditing()
{
    TMaskEdit *date = m_window->date;
    date->SetText(" 1. 5.2009");
    QCOMPARE(date->text(), " 1. 5.2009");

    // Shown anew once the focus is told to screen readers, after the event loop's turn; the time,
    // filled, lets the focus go.
    m_window->time->SetText("12:30");
    date->setFocus();
    QTRY_COMPARE(date->text(), "_1._5.2009");
    QCOMPARE(date->EditText(), "_1._5.2009");
    QCOMPARE(date->Text(), " 1. 5.2009");

    m_window->other->setFocus();
    QCOMPARE(date->text(), " 1. 5.2009");
}

void tst_MaskEdit::setTextAlwaysReportsAChange()
{
    m_window->time->SetText("07:30");
    m_window->time->SetText("07:30");
    // The second call stores the same value and is still reported, so OnChange is no proof that
    // the text differs.
    QCOMPARE(m_window->changes.size(), 2);
    QCOMPARE(m_window->time->Text(), "07:30");
}

void tst_MaskEdit::pasteTakesAllOrNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("time") << "23:59" << "23:59";
    QTest::newRow("short time") << "7:05" << " 7:05";
    QTest::newRow("wrong separator") << "23.59" << "12:30";
    QTest::newRow("too long") << "23:590" << "12:30";
    QTest::newRow("outside the code page") << "２3:59" << "12:30";
    // clang-format on
}

void tst_MaskEdit::pasteTakesAllOrNothing()
{
    QFETCH(QString, clipboard);
    TMaskEdit *time = m_window->time;
    time->SetText("12:30");
    QApplication::clipboard()->setText(clipboard);

    QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(time, Qt::Key_V, Qt::ControlModifier);

    QTEST(QString::fromStdString(time->Text()), "text");
}

void tst_MaskEdit::copyAndCut()
{
    TMaskEdit *time = m_window->time;
    time->SetText(" 7:30");
    QTest::keyClick(time, Qt::Key_Home);
    QTest::keyClick(time, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(time, Qt::Key_Right, Qt::ShiftModifier);

    QTest::keyClick(time, Qt::Key_C, Qt::ControlModifier);
    // The selection covers places 0 and 1, and the open one is copied as the blank character, not
    // as the space that Text gives.
    QCOMPARE(QApplication::clipboard()->text(), "_7");
    QTest::keyClick(time, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(time->Text(), "  :30");

    QTest::keyClick(time, Qt::Key_End);
    QTest::keyClick(time, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(time->Text(), "  :30");
}

void tst_MaskEdit::enterAndEscapeGoToTheWindow()
{
    QTest::keyClick(m_window->time, Qt::Key_Return);
    QTest::keyClick(m_window->time, Qt::Key_Escape);
    QCOMPARE(m_window->passedKeys, (QList<int>{Qt::Key_Return, Qt::Key_Escape}));
    QCOMPARE(m_window->time->Text(), "  :  ");
}

void tst_MaskEdit::entryKeepsTheCursor()
{
    TMaskEdit *date = m_window->date;
    date->SetText("15.05.2009");
    QTest::keyClick(m_window->time, Qt::Key_Tab); // leaves an empty time: reported, see below
    // The empty time takes the focus back in the event loop; it must have it again before the
    // second Tab.
    QCoreApplication::processEvents();
    m_window->time->SetText("12:30");
    QTest::keyClick(m_window->time, Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), date);
    // A plain QLineEdit selects all its text when Tab brings the focus. Here the cursor stands at
    // 0 with nothing selected, so typing overwrites place by place.
    QTRY_COMPARE(date->cursorPosition(), 0);
    QVERIFY(!date->hasSelectedText());
}

void tst_MaskEdit::leavingWithRequiredPlacesOpenIsReported()
{
    TMaskEdit *time = m_window->time;
    QTest::keyClicks(time, "1");

    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->date);
    QTRY_COMPARE(QApplication::focusWidget(), time);

    QCOMPARE(m_window->reports, QList<TObject *>{time});
    // The cursor returns to the first open required place, so the entry can go on: 2 completes the
    // hour, the colon is accepted after it, and 45 follows.
    QCOMPARE(time->cursorPosition(), 1);
    QTest::keyClicks(time, "2:45");
    QCOMPARE(time->Text(), "12:45");
}

void tst_MaskEdit::leavingAFilledFieldIsQuiet()
{
    m_window->time->SetText(" 7:30");
    // Day and month are optional in the date mask, so a filled year is enough.
    m_window->date->SetText("  .  .2009");

    QTest::keyClick(m_window->time, Qt::Key_Tab);
    QTest::keyClick(m_window->date, Qt::Key_Tab);
    QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), m_window->other);
    QVERIFY(m_window->reports.isEmpty());
}

void tst_MaskEdit::twoOpenFieldsDoNotPassTheFocusBackAndForth()
{
    QTest::keyClick(m_window->time, Qt::Key_Tab);
    // The time takes the focus back from the date, which is empty too and could then claim it in
    // turn. Several turns of the event loop would let such an exchange show.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), m_window->time);
    QCOMPARE(m_window->reports, QList<TObject *>{m_window->time});

    // Hiding the window is no exit to report.
    m_window->reports.clear();
    m_window->hide();
    QCoreApplication::processEvents();
    QVERIFY(m_window->reports.isEmpty());
}

QTEST_MAIN(tst_MaskEdit)
#include "tst_MaskEdit.moc"
