#include "AlarmEditor.h"

#include "Bitmap.h"
#include "Clock.h"
#include "Cp1251.h"
#include "Edit.h"
#include "FormChildren.h"
#include "Label.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "Qor_Button.h"
#include "Qor_Caption.h"
#include "Qor_Panel.h"
#include "rules/LocalZone.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// The editor's controls the tests work with, found by their names.
struct TEditorControls
{
    explicit TEditorControls(const TAlarmEditor &form)
        : TimeEdit(&child<TMaskEdit>(form, "TimeEdit")), DateEdit(&child<TMaskEdit>(form, "DateEdit")),
          RuleEdit(&child<TEdit>(form, "RuleEdit")), NextLabel(&child<TLabel>(form, "NextLabel")),
          MessageMemo(&child<TMemo>(form, "MessageMemo")), ExecuteMemo(&child<TMemo>(form, "ExecuteMemo")),
          SelectButton(&child<TQor_Button>(form, "SelectButton")),
          CancelButton(&child<TQor_Button>(form, "CancelButton")),
          SaveButton(&child<TQor_Button>(form, "SaveButton")),
          WarningPanel(&child<TQor_Panel>(form, "WarningPanel"))
    {}

    TMaskEdit *TimeEdit;
    TMaskEdit *DateEdit;
    TEdit *RuleEdit;
    TLabel *NextLabel;
    TMemo *MessageMemo;
    TMemo *ExecuteMemo;
    TQor_Button *SelectButton;
    TQor_Button *CancelButton;
    TQor_Button *SaveButton;
    TQor_Panel *WarningPanel;
};

// The alarm editor's wiring: its parts, the warning panel, Enter and the dialog's result.
class tst_AlarmEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void controlsBuiltAtFirstShowing_data();
    void controlsBuiltAtFirstShowing();
    void borderlessWithFieldsInTabOrder();
    void result_data();
    void result();
    void editGivesBackTheChangedAlarm_data();
    void editGivesBackTheChangedAlarm();
    void scheduleLeftAloneComesBackAsGiven();
    void rule_data();
    void rule();
    void nextRingAcrossTheClockChange_data();
    void nextRingAcrossTheClockChange();
    void warningHiding_data();
    void warningHiding();
    void refusedFieldCarriesTheWarning_data();
    void refusedFieldCarriesTheWarning();
    void enterMovesFocus();
    void everyOpenStartsInTheTime();
    void enterInUnfinishedFieldKeepsFocus();
    void keysOfTheButtons_data();
    void keysOfTheButtons();
    void selectPutsPickedFileIntoPath();
    void textBoxLimits();
    void refusedCharacterSaysWhy_data();
    void refusedCharacterSaysWhy();

private:
    // Shows the editor modally and acts as the user once its loop runs. Whatever the user left
    // open is cancelled afterwards, so a failed check cannot hang the test.
    TModalResult runModal(const std::function<void()> &user);
    // Acts as the user once the editor's loop runs; what is left open is cancelled.
    void whileOpen(const std::function<void()> &user);
    void fill(const char *time, const char *date, const std::string &execute);
    // A file or folder of the temporary folder as the path field holds it; none for no name.
    std::string pathIn(const QString &name) const;
    static QString warning(const TAlarmEditor &form);
    static bool warningFits(const TAlarmEditor &form);
    // What a screen reader reads after a field's name.
    static QString description(QWidget *field);

    QTemporaryDir m_folder;
    std::unique_ptr<TAlarmEditor> m_form;
    std::unique_ptr<TEditorControls> m_controls;
};

void tst_AlarmEditor::initTestCase()
{
    QVERIFY(m_folder.isValid());
    for (const QString &name : {QStringLiteral("wake.sh"), QStringLiteral("Будильник.txt")}) {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_folder.path()).mkdir("folder"));
}

void tst_AlarmEditor::init()
{
    m_form = std::make_unique<TAlarmEditor>();
    m_form->ensurePolished();
    m_controls = std::make_unique<TEditorControls>(*m_form);
}

void tst_AlarmEditor::cleanup()
{
    TClock::UseSystemClock();
    m_controls.reset();
    m_form.reset();
}

TModalResult tst_AlarmEditor::runModal(const std::function<void()> &user)
{
    whileOpen(user);
    return m_form->ShowModal();
}

void tst_AlarmEditor::whileOpen(const std::function<void()> &user)
{
    QTimer::singleShot(0, m_form.get(), [this, user] {
        user();
        QTimer::singleShot(0, m_form.get(), [this] {
            if (m_form->IsModal() && m_form->ModalResult() == mrNone)
                m_form->SetModalResult(mrCancel);
        });
    });
}

// As the options window fills the editor.
void tst_AlarmEditor::fill(const char *time, const char *date, const std::string &execute)
{
    m_controls->TimeEdit->SetText(time);
    m_controls->DateEdit->SetText(date);
    m_controls->MessageMemo->SetText("Wake up");
    m_controls->ExecuteMemo->SetText(execute);
}

std::string tst_AlarmEditor::pathIn(const QString &name) const
{
    return name.isEmpty() ? std::string() : TCp1251::FromUnicodeLossy(m_folder.filePath(name));
}

// The warning shows whole in its panel, not cut short with "...".
bool tst_AlarmEditor::warningFits(const TAlarmEditor &form)
{
    const auto &panel = child<TQor_Panel>(form, "WarningPanel");
    TBitmap bitmap(panel.width(), panel.height());
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font = panel.InfoStyle().Font();
    return !TQor_Caption::Layout(canvas, panel.InfoStyle(), panel.width(), panel.height(), panel.width() - 4)
                .Shortened;
}

QString tst_AlarmEditor::warning(const TAlarmEditor &form)
{
    const auto &panel = child<TQor_Panel>(form, "WarningPanel");
    return panel.isVisible() ? QString::fromStdString(panel.InfoStyle().Text()) : QString();
}

QString tst_AlarmEditor::description(QWidget *field)
{
    return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description);
}

void tst_AlarmEditor::controlsBuiltAtFirstShowing_data()
{
    QTest::addColumn<bool>("throughEdit");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("warningShown");
    // Filling the fields takes the warning panel away, which a bare showing leaves as created.
    QTest::newRow("Edit") << true << "07:30" << false;
    QTest::newRow("ShowModal") << false << "  :  " << true;
}

// The editor is made at the start without its controls, whose text boxes would load the font
// system before the clock strip shows; its first showing builds them, and Edit fills them.
void tst_AlarmEditor::controlsBuiltAtFirstShowing()
{
    QFETCH(bool, throughEdit);
    QFETCH(QString, time);
    QFETCH(bool, warningShown);
    TAlarmEditor fresh;
    QCoreApplication::sendPostedEvents();
    QVERIFY(!fresh.findChild<TMaskEdit *>());
    QString shownTime;
    bool shownWarning = false;
    QTimer::singleShot(0, &fresh, [&] {
        shownTime = QString::fromStdString(child<TMaskEdit>(fresh, "TimeEdit").Text());
        shownWarning = child<TQor_Panel>(fresh, "WarningPanel").isVisible();
        fresh.SetModalResult(mrCancel);
    });
    if (throughEdit)
        QVERIFY(!fresh.Edit({.Schedule = {"07:30", "15.12.2026"}}));
    else
        QCOMPARE(fresh.ShowModal(), mrCancel);
    QCOMPARE(shownTime, time);
    QCOMPARE(shownWarning, warningShown);
}

// What its pictures do not show: no window manager's frame, Tab walks the five fields in order,
// then "Select ...", the check mark and the cross, and a screen reader names the window, each
// field and "Select ..." by the word it shows.
void tst_AlarmEditor::borderlessWithFieldsInTabOrder()
{
    TAlarmEditor &form = *m_form;
    const TEditorControls &controls = *m_controls;
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QList<QWidget *> chain;
    for (QWidget *widget = controls.TimeEdit; chain.size() < 9; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget;
    QCOMPARE(chain, (QList<QWidget *>{controls.TimeEdit, controls.DateEdit, controls.RuleEdit,
                                      controls.MessageMemo, controls.ExecuteMemo, controls.SelectButton,
                                      controls.SaveButton, controls.CancelButton, controls.TimeEdit}));
    QStringList names;
    for (QObject *object :
         QList<QObject *>{&form, controls.TimeEdit, controls.DateEdit, controls.RuleEdit,
                          controls.MessageMemo, controls.ExecuteMemo, controls.SelectButton})
        names << QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    QCOMPARE(names, (QStringList{"Alarm settings", "Time", "Date", "Rule", "Message", "Program or document",
                                 "Select a program or document"}));
    // The rule is typed into a box as the message is, and says what it takes when pointed at.
    QCOMPARE(controls.RuleEdit->palette().color(QPalette::Base),
             controls.MessageMemo->palette().color(QPalette::Base));
    QVERIFY(controls.RuleEdit->toolTip().startsWith("Examples: daily, weekdays, Mo,We,Fr"));
}

void tst_AlarmEditor::result_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("execute"); // a name in the temporary folder, or empty
    QTest::addColumn<QString>("warning"); // empty: accepted

    QTest::newRow("valid, program found") << "09:05"
                                          << "03.02.2009"
                                          << "wake.sh"
                                          << "";
    QTest::newRow("24:00") << "24:00"
                           << "03.02.2009"
                           << ""
                           << "Entered time is incorrect";
    QTest::newRow("program not found") << "09:05"
                                       << "03.02.2009"
                                       << "gone.sh"
                                       << "Selected program not found";
    QTest::newRow("day places hold no number") << "09:05"
                                               << "  .02.2009"
                                               << ""
                                               << "Day is incorrect";
    // The path is looked up on the file system as it stands.
    const QString notFound = "Selected program not found";
    QTest::newRow("Cyrillic name found") << "09:05"
                                         << "03.02.2009"
                                         << "Будильник.txt"
                                         << "";
    QTest::newRow("a folder is no program") << "09:05"
                                            << "03.02.2009"
                                            << "folder" << notFound;
    QTest::newRow("blank after the path") << "09:05"
                                          << "03.02.2009"
                                          << "wake.sh " << notFound;
    QTest::newRow("line break after the path") << "09:05"
                                               << "03.02.2009"
                                               << "wake.sh\r\n"
                                               << notFound;
}

// Confirming valid input ends the dialog with 1; anything else keeps it open with the warning,
// which a screen reader reads as an alert saying the same, and it only ever ends by Cancel.
void tst_AlarmEditor::result()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, execute);
    QFETCH(QString, warning);
    fill(time.toLatin1(), date.toLatin1(), pathIn(execute));
    QString shown;
    QString heard;
    bool openAfterConfirm = false;
    const TModalResult result = runModal([&] {
        QTest::mouseClick(m_controls->SaveButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        openAfterConfirm = m_form->IsModal() && m_form->ModalResult() == mrNone;
        shown = tst_AlarmEditor::warning(*m_form);
        const QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(m_controls->WarningPanel);
        QCOMPARE(spoken->role(), QAccessible::Notification);
        if (m_controls->WarningPanel->isVisible())
            heard = spoken->text(QAccessible::Name);
        if (openAfterConfirm)
            QTest::mouseClick(m_controls->CancelButton, Qt::LeftButton);
    });
    QCOMPARE(shown, warning);
    QCOMPARE(heard, warning);
    QCOMPARE(openAfterConfirm, !warning.isEmpty());
    QCOMPARE(result, warning.isEmpty() ? mrOk : mrCancel);
    QVERIFY(!m_form->isVisible());
}

void tst_AlarmEditor::editGivesBackTheChangedAlarm_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The editor shows the alarm's five fields and gives back the alarm with what the user changed
// there; the rest of it comes back as it was given.
void tst_AlarmEditor::editGivesBackTheChangedAlarm()
{
    QFETCH(bool, confirm);
    // Sunday 14.12.2008, early: a weekdays alarm dated that day first rings on the Monday.
    TClock::SetNow(QDateTime(QDate(2008, 12, 14), QTime(6, 0, 0)));
    const TAlarm given{7, {"07:30", "14.12.2008", "weekdays"}, "Old text", "", false};
    QStringList shown;
    whileOpen([&] {
        shown << QString::fromStdString(m_controls->TimeEdit->Text())
              << QString::fromStdString(m_controls->DateEdit->Text())
              << QString::fromStdString(m_controls->RuleEdit->Text())
              << QString::fromStdString(m_controls->MessageMemo->Text())
              << QString::fromStdString(m_controls->ExecuteMemo->Text());
        m_controls->TimeEdit->SetText("08:45");
        m_controls->MessageMemo->SetText("New text");
        QTest::mouseClick(confirm ? m_controls->SaveButton : m_controls->CancelButton, Qt::LeftButton);
    });

    const std::optional<TAlarm> edited = m_form->Edit(given);

    QCOMPARE(shown, (QStringList{"07:30", "14.12.2008", "weekdays", "Old text", ""}));
    if (!confirm) {
        QVERIFY(!edited);
        return;
    }
    QCOMPARE(edited, (TAlarm{7, {"08:45", "15.12.2008", "weekdays"}, "New text", "", false}));
}

// Time, date and rule left alone come back in the alarm's own spelling, so that the list sees no
// change of schedule; a message changed comes back changed.
void tst_AlarmEditor::scheduleLeftAloneComesBackAsGiven()
{
    TClock::SetNow(QDateTime(QDate(2008, 12, 14), QTime(6, 0, 0)));
    const TAlarm given{7, {"07:30", "14.12.2008", "DAILY"}, "Old text", "", true};
    whileOpen([&] {
        m_controls->MessageMemo->SetText("New text");
        QTest::mouseClick(m_controls->SaveButton, Qt::LeftButton);
    });

    const std::optional<TAlarm> edited = m_form->Edit(given);

    QVERIFY(edited);
    QCOMPARE(edited->Schedule.Rule(), "DAILY");
    QCOMPARE(edited->Schedule, given.Schedule);
    QCOMPARE(edited->Text, "New text");

    // A time that names its pass shows the wall time alone and keeps the pass.
    const TAlarm named{8, {"02:10 CET", "25.10.2026", "-"}, "Old text", "", true};
    QString shownTime;
    whileOpen([&] {
        shownTime = QString::fromStdString(m_controls->TimeEdit->Text());
        m_controls->MessageMemo->SetText("New text");
        QTest::mouseClick(m_controls->SaveButton, Qt::LeftButton);
    });
    const std::optional<TAlarm> namedEdited = m_form->Edit(named);
    QVERIFY(namedEdited);
    QCOMPARE(shownTime, "02:10");
    QCOMPARE(namedEdited->Schedule, named.Schedule);
}

void tst_AlarmEditor::rule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<QString>("next");

    // Now is Tuesday 15.12.2026 09:05; the alarm rings at 07:30.
    // clang-format off
    QTest::newRow("once, to come") << "-" << "16.12.2026" << "-" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    QTest::newRow("once, passed") << "-" << "14.12.2026" << "-" << "Next: now: 07:30 14.12.2026 has passed";
    QTest::newRow("once, passed today") << "-" << "15.12.2026" << "-" << "Next: now: 07:30 today has passed";
    QTest::newRow("weekdays, typed loosely") << " WeekDays " << "16.12.2026" << "weekdays" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    QTest::newRow("weekdays, passed today: the next weekday") << "weekdays" << "15.12.2026" << "weekdays" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    QTest::newRow("days named") << "fr,mo" << "15.12.2026" << "Mo,Fr" << "Next: Fr 18.12.2026 07:30, in 2 d 22 h 25 min";
    QTest::newRow("monthly from the date") << "monthly" << "31.01.2027" << "monthly 31" << "Next: Su 31.01.2027 07:30, in 46 d 22 h 25 min";
    QTest::newRow("second Monday of the month") << "monthly 2nd mo" << "15.12.2026" << "monthly 2nd Mo" << "Next: Mo 11.01.2027 07:30, in 26 d 22 h 25 min";
    QTest::newRow("until passed") << "daily until 14.12.2026" << "14.12.2026" << "daily until 14.12.2026" << "Next: now: 07:30 14.12.2026 has passed";
    QTest::newRow("no rule") << "sometimes" << "15.12.2026" << "" << "";
    // clang-format on
}

// The rule field takes what the rules read and gives it back in their spelling; the line below
// it names the next ring as the user types; a text that is no rule is refused at confirmation.
void tst_AlarmEditor::rule()
{
    QFETCH(QString, typed);
    QFETCH(QString, date);
    QFETCH(QString, stored);
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)));
    QString next;
    QString shown;
    whileOpen([&] {
        m_controls->RuleEdit->setFocus();
        m_controls->RuleEdit->selectAll();
        QTest::keyClicks(m_controls->RuleEdit, typed);
        next = QString::fromStdString(m_controls->NextLabel->Caption());
        QTest::mouseClick(m_controls->SaveButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        shown = warning(*m_form);
        QVERIFY(warningFits(*m_form));
        if (m_form->IsModal() && m_form->ModalResult() == mrNone)
            QTest::mouseClick(m_controls->CancelButton, Qt::LeftButton);
    });

    const std::optional<TAlarm> edited =
        m_form->Edit({.Schedule = {"07:30", date.toStdString(), "-"}, .Text = "x"});

    QTEST(next, "next");
    QCOMPARE(edited.has_value(), !stored.isEmpty());
    // A repeating alarm is saved on the day the line names, so its row shows when it rings.
    if (edited && edited->Schedule.Repeat())
        QVERIFY2(next.contains(QString::fromStdString(edited->Schedule.Date())),
                 edited->Schedule.Date().c_str());
    if (edited)
        QCOMPARE(QString::fromStdString(edited->Schedule.Rule()), stored);
    else
        QCOMPARE(shown, QStringLiteral("Rule not understood, e.g. daily, Mo,Fr"));
}

void tst_AlarmEditor::warningHiding_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("hides");
    QTest::newRow("typing in the time") << "time" << true;
    QTest::newRow("typing in the date") << "date" << true;
    QTest::newRow("typing in the rule") << "rule" << true;
    QTest::newRow("typing in the program path") << "execute" << true;
    QTest::newRow("typing in the message") << "message" << false;
}

void tst_AlarmEditor::warningHiding()
{
    QFETCH(QString, field);
    QFETCH(bool, hides);
    fill("24:00", "03.02.2009", "");
    m_form->show();
    m_form->SaveButtonClick(m_controls->SaveButton);
    QCOMPARE(warning(*m_form), QStringLiteral("Entered time is incorrect"));
    QWidget *target = field == "time"      ? static_cast<QWidget *>(m_controls->TimeEdit)
                      : field == "date"    ? static_cast<QWidget *>(m_controls->DateEdit)
                      : field == "rule"    ? static_cast<QWidget *>(m_controls->RuleEdit)
                      : field == "execute" ? static_cast<QWidget *>(m_controls->ExecuteMemo)
                                           : static_cast<QWidget *>(m_controls->MessageMemo);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Home);
    QTest::keyClick(target, Qt::Key_1);
    QCOMPARE(m_controls->WarningPanel->isVisible(), !hides);
}

void tst_AlarmEditor::refusedFieldCarriesTheWarning_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("execute");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("nextSaid");

    // clang-format off
    QTest::newRow("time") << "25:00" << "15.12.2026" << "-" << "" << "TimeEdit" << "Entered time is incorrect" << false;
    QTest::newRow("date") << "09:05" << "31.04.2027" << "-" << "" << "DateEdit" << "Only 30 days in April" << false;
    QTest::newRow("rule") << "09:05" << "15.12.2026" << "sometimes" << "" << "RuleEdit" << "Rule not understood, e.g. daily, Mo,Fr" << false;
    QTest::newRow("path") << "09:05" << "15.12.2026" << "-" << "gone.sh" << "ExecuteMemo" << "Selected program not found" << true;
    // clang-format on
}

// A refused input marks the field it concerns: a screen reader reads the warning after that
// field's name, and the other fields say what they said before, until the field changes and the
// warning goes. The line below the rule says nothing of a time, date or rule refused.
void tst_AlarmEditor::refusedFieldCarriesTheWarning()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(QString, execute);
    QFETCH(QString, field);
    QFETCH(QString, warning);
    QFETCH(bool, nextSaid);
    fill(time.toLatin1(), date.toLatin1(), pathIn(execute));
    m_controls->RuleEdit->SetText(rule.toStdString());
    const QList<QWidget *> fields{m_controls->TimeEdit, m_controls->DateEdit, m_controls->RuleEdit,
                                  m_controls->MessageMemo, m_controls->ExecuteMemo};
    const auto heard = [&fields] {
        QStringList descriptions;
        for (QWidget *each : fields)
            descriptions << description(each);
        return descriptions;
    };
    const QStringList before = heard();
    m_form->show();

    m_form->SaveButtonClick(m_controls->SaveButton);

    QCOMPARE(tst_AlarmEditor::warning(*m_form), warning);
    QWidget *refused = &child<QWidget>(*m_form, qPrintable(field));
    QStringList expected = before;
    expected[fields.indexOf(refused)] = warning;
    QCOMPARE(heard(), expected);
    QCOMPARE(m_controls->NextLabel->Caption().empty(), !nextSaid);

    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    refused->setFocus();
    QTest::keyClick(refused, Qt::Key_End);
    QTest::keyClick(refused, Qt::Key_Backspace);
    QCOMPARE(heard(), before);
    QVERIFY(!m_controls->WarningPanel->isVisible());
}

// Enter in the time, date and rule fields moves on as Tab does and never ends the dialog; in the
// message box it starts a new line.
// The focus left in the path when the editor closed does not come back with the next alarm.
void tst_AlarmEditor::everyOpenStartsInTheTime()
{
    for (int opening = 0; opening < 2; ++opening) {
        QWidget *focused = nullptr;
        whileOpen([&] {
            focused = m_form->focusWidget();
            m_controls->ExecuteMemo->setFocus();
        });
        m_form->Edit({.Schedule = {"07:30", "15.12.2026"}});
        QCOMPARE(focused, m_controls->TimeEdit);
    }
}

void tst_AlarmEditor::enterMovesFocus()
{
    fill("09:05", "03.02.2009", "");
    QList<QWidget *> focused;
    std::string message;
    const TModalResult result = runModal([&] {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_controls->TimeEdit->setFocus();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            focused << QApplication::focusWidget();
        }
        message = m_controls->MessageMemo->Text();
        QVERIFY(m_form->IsModal());
        QCOMPARE(m_form->ModalResult(), mrNone);
    });
    QCOMPARE(focused, (QList<QWidget *>{m_controls->DateEdit, m_controls->RuleEdit, m_controls->MessageMemo,
                                        m_controls->MessageMemo}));
    QCOMPARE(message, "\r\nWake up");
    QCOMPARE(result, mrCancel);
}

// The masked field reports places still open in the warning panel and keeps the focus.
void tst_AlarmEditor::enterInUnfinishedFieldKeepsFocus()
{
    fill("09:  ", "03.02.2009", "");
    QWidget *focused = nullptr;
    QString shown;
    runModal([&] {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_controls->TimeEdit->setFocus();
        QTest::keyClick(m_controls->TimeEdit, Qt::Key_Return);
        QCoreApplication::processEvents();
        focused = QApplication::focusWidget();
        shown = warning(*m_form);
    });
    QCOMPARE(focused, m_controls->TimeEdit);
    QCOMPARE(shown, QStringLiteral("Invalid input value"));
}

// Escape does what the cancel button does and Ctrl+Enter what the check-mark button does, with
// its checks, whichever control has the focus; the text boxes keep their text.
void tst_AlarmEditor::keysOfTheButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("date");
    QTest::addColumn<TModalResult>("result");
    QTest::addColumn<QString>("shownWarning");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Escape in the time field")
        << "TimeEdit" << int(Qt::Key_Escape) << none << "03.02.2009" << mrCancel << "";
    QTest::newRow("Escape in the message box")
        << "MessageMemo" << int(Qt::Key_Escape) << none << "03.02.2009" << mrCancel << "";
    QTest::newRow("Escape with a wrong date")
        << "DateEdit" << int(Qt::Key_Escape) << none << "31.04.2009" << mrCancel << "";
    QTest::newRow("Ctrl+Enter in the date field")
        << "DateEdit" << int(Qt::Key_Return) << ctrl << "03.02.2009" << mrOk << "";
    QTest::newRow("Ctrl+Enter in the message box")
        << "MessageMemo" << int(Qt::Key_Return) << ctrl << "03.02.2009" << mrOk << "";
    QTest::newRow("Ctrl+keypad Enter in the path box")
        << "ExecuteMemo" << int(Qt::Key_Enter) << (ctrl | Qt::KeypadModifier) << "03.02.2009" << mrOk << "";
    QTest::newRow("Ctrl+Enter with 31 April")
        << "MessageMemo" << int(Qt::Key_Return) << ctrl << "31.04.2009" << mrNone << "Only 30 days in April";
}

void tst_AlarmEditor::keysOfTheButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, date);
    QFETCH(TModalResult, result);
    QFETCH(QString, shownWarning);
    fill("09:05", date.toLatin1().constData(), "");
    TModalResult resultAfterKey = -1;
    QString warningAfterKey;
    const TModalResult ended = runModal([&] {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QWidget *focused = m_form->findChild<QWidget *>(focus);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key), modifiers);
        resultAfterKey = m_form->ModalResult();
        warningAfterKey = warning(*m_form);
    });
    QCOMPARE(resultAfterKey, result);
    QCOMPARE(warningAfterKey, shownWarning);
    QCOMPARE(ended, result == mrNone ? mrCancel : result);
    QCOMPARE(m_controls->MessageMemo->Text(), "Wake up");
    QCOMPARE(m_controls->ExecuteMemo->Text(), "");
}

void tst_AlarmEditor::selectPutsPickedFileIntoPath()
{
    const QString picked = m_folder.filePath("wake.sh");
    fill("24:00", "03.02.2009", "");
    m_form->SaveButtonClick(m_controls->SaveButton);
    QStringList filters;
    QTimer::singleShot(0, m_form.get(), [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        dialog->selectFile(picked);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::mouseClick(m_controls->SelectButton, Qt::LeftButton);
    QCOMPARE(filters, QStringList{QStringLiteral("Все файлы (*)")});
    QCOMPARE(m_controls->ExecuteMemo->Text(), TCp1251::FromUnicodeLossy(picked));
    QVERIFY(!m_controls->WarningPanel->isVisible());
}

// The boxes take at most 255 characters, the most the list file keeps, and nothing the code
// page cannot hold.
void tst_AlarmEditor::textBoxLimits()
{
    for (TMemo *memo : {m_controls->MessageMemo, m_controls->ExecuteMemo}) {
        QTest::keyClicks(memo, QString(300, u'a'));
        QCOMPARE(memo->Text(), std::string(255, 'a'));
        memo->SetText("");
        for (QChar character : QStringLiteral("я\u4e2dz")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(memo, &press);
        }
        QCOMPARE(TCp1251::ToUnicode(memo->Text()), QStringLiteral("яz"));
    }
    m_controls->RuleEdit->selectAll();
    QTest::keyClicks(m_controls->RuleEdit, QString(300, u'a'));
    QCOMPARE(m_controls->RuleEdit->Text(), std::string(255, 'a'));
    m_controls->RuleEdit->SetText("");
    for (QChar character : QStringLiteral("я\u4e2dz")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(m_controls->RuleEdit, &press);
    }
    QCOMPARE(TCp1251::ToUnicode(m_controls->RuleEdit->Text()), QStringLiteral("яz"));
}

void tst_AlarmEditor::refusedCharacterSaysWhy_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("message") << "message";
    QTest::newRow("program path") << "execute";
    QTest::newRow("rule") << "rule";
}

// A character the list cannot store is not dropped without a word: the warning says why.
void tst_AlarmEditor::refusedCharacterSaysWhy()
{
    QFETCH(QString, field);
    fill("07:30", "03.02.2030", "");
    m_form->show();
    QWidget *target = field == "rule"      ? static_cast<QWidget *>(m_controls->RuleEdit)
                      : field == "execute" ? static_cast<QWidget *>(m_controls->ExecuteMemo)
                                           : static_cast<QWidget *>(m_controls->MessageMemo);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    target->setFocus();
    QVERIFY(warning(*m_form).isEmpty());

    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(target, &press);

    QCOMPARE(warning(*m_form), QStringLiteral("Refused: Windows-1251 characters only"));
    QCOMPARE(description(target), QStringLiteral("Refused: Windows-1251 characters only"));
    QVERIFY(warningFits(*m_form));
    QVERIFY(!target->property("plainText").toString().contains(QChar(0xe9)));
    QVERIFY(!target->property("text").toString().contains(QChar(0xe9)));
}

void tst_AlarmEditor::nextRingAcrossTheClockChange_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("next");

    // Now is Saturday 28.03.2026 12:00 in Berlin; the next night the clocks go from 02:00 to 03:00.
    // clang-format off
    QTest::newRow("once, in the hour skipped") << "02:30" << "29.03.2026" << "-" << "Next: Su 29.03.2026 03:00, in 14 h";
    QTest::newRow("named day, from a Friday into the hour skipped") << "02:30" << "27.03.2026" << "Su" << "Next: Su 29.03.2026 03:00, in 14 h";
    QTest::newRow("once, after it") << "03:30" << "29.03.2026" << "-" << "Next: Su 29.03.2026 03:30, in 14 h 30 min";
    // 25.10.2026 at 03:00 CEST the clocks go back to 02:00 CET: the line names the pass that rings.
    QTest::newRow("once, in the hour that happens twice") << "02:30" << "25.10.2026" << "-" << "Next: Su 25.10.2026 02:30 CEST, in 210 d 13 h 30 min";
    QTest::newRow("once, its second pass") << "02:30 CET" << "25.10.2026" << "-" << "Next: Su 25.10.2026 02:30 CET, in 210 d 14 h 30 min";
    // clang-format on
}

// The line below the rule names the moment the alarm will really ring, never a time the clock
// does not show.
void tst_AlarmEditor::nextRingAcrossTheClockChange()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    const TLocalZone berlin("Europe/Berlin");
    TClock::SetNow(QDateTime(QDate(2026, 3, 28), QTime(12, 0)));
    QString next;
    whileOpen([&] {
        next = QString::fromStdString(m_controls->NextLabel->Caption());
        QTest::mouseClick(m_controls->CancelButton, Qt::LeftButton);
    });

    m_form->Edit({.Schedule = {time.toStdString(), date.toStdString(), rule.toStdString()}, .Text = "x"});

    QTEST(next, "next");
}

QTEST_MAIN(tst_AlarmEditor)
#include "tst_alarmeditor.moc"
