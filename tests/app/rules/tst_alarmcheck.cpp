/*
 * Checks how TAlarmCheck judges an alarm as typed into the editor: the wording of each warning,
 * which of several faults is reported, and which field it belongs to. The tables feed texts into a
 * TAlarm, and the tests pass it to Warning or Refusal with a file probe of their own, so the
 * outcome does not depend on the disk. Where an input has several faults, the rows fix the order
 * time, date, rule, path. The last tests watch what the probe is asked and read a moment's texts
 * back into numbers.
 */
#include "AlarmCheck.h"
#include "AlarmFields.h"
#include "DateTimeReader.h"

#include <QtTest>
#include <set>
#include <tuple>

// Lets the data tables carry a moment and a field as column values, which Qt Test handles by their
// metatypes.
Q_DECLARE_METATYPE(TAlarmMoment)
Q_DECLARE_METATYPE(TAlarmCheck::TField)

namespace {

// The warning as shown, or "" when the input is accepted.
QString shown(const std::optional<std::string> &warning)
{
    return warning ? QString::fromStdString(*warning) : QString();
}

// The rule is left at its default; a test that needs one replaces the whole Schedule afterwards.
TAlarm alarm(const std::string &time, const std::string &date, const std::string &execute = "")
{
    return {.Schedule = {time, date}, .Execute = execute};
}

// The files this table's paths may name; the editor's test probes real ones.
bool isListedFile(const std::string &path)
{
    // The escaped name has the same bytes as the Cyrillic row of warning_data. The names "folder"
    // and "missing" are left out, so the probe answers false for both.
    static const std::set<std::string> files{"alarm.sh", "\xc1\xf3\xe4\xe8\xeb\xfc\xed\xe8\xea.txt"};
    return files.contains(path);
}

} // namespace

// The editor's checks: one table of inputs and the warning each must give.
class tst_AlarmCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a function ending in _data first, to fill the rows, and then calls the test of
    // the same name once for each row.
    void warning_data();
    void warning();
    void ruleWarning_data();
    void ruleWarning();
    void refusedField_data();
    void refusedField();
    void everyMonthLimit_data();
    void everyMonthLimit();
    void pathIsProbedAsItStands();
    void momentTexts_data();
    void momentTexts();
};

void tst_AlarmCheck::warning_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    // Each character stands for one byte, and toLatin1 in the test turns it back into that byte;
    // toStdString alone would make UTF-8 of it, and the Cyrillic name would not match the listed
    // one.
    QTest::addColumn<QString>("execute"); // Windows-1251 bytes as Latin-1
    QTest::addColumn<QString>("warning"); // empty: accepted

    const QString time = "Entered time is incorrect";
    const QString year = "Entered year is incorrect";
    const QString month = "Month is incorrect";
    const QString day = "Day is incorrect";
    const QString path = "Selected program not found";

    // clang-format off
    QTest::newRow("valid, no path") << "12:30" << "15.05.2009" << "" << "";
    QTest::newRow("23:59") << "23:59" << "15.05.2009" << "" << "";
    QTest::newRow("00:00") << "00:00" << "15.05.2009" << "" << "";
    QTest::newRow("24:00") << "24:00" << "15.05.2009" << "" << time;
    QTest::newRow("12:60") << "12:60" << "15.05.2009" << "" << time;
    // A blank may stand for the tens of the hour, but not for its units: "1 :30" below is refused.
    QTest::newRow("hour with a blank in front") << " 7:05" << "15.05.2009" << "" << "";
    QTest::newRow("31.04.2009") << "12:30" << "31.04.2009" << "" << "Only 30 days in April";
    QTest::newRow("30.04.2009") << "12:30" << "30.04.2009" << "" << "";
    // February has two limits. Day 30 is beyond any February and gets the general warning, while
    // day 29 passes that limit and is refused only when the year turns out to be a common one.
    QTest::newRow("30.02.2009") << "12:30" << "30.02.2009" << "" << "Max days in February is 29";
    QTest::newRow("29.02.2009 in a common year") << "12:30" << "29.02.2009" << "" << "Only 28 days in February 2009";
    QTest::newRow("29.02.2027 in a common year") << "12:30" << "29.02.2027" << "" << "Only 28 days in February 2027";
    QTest::newRow("29.02.2028 in a leap year") << "12:30" << "29.02.2028" << "" << "";
    // The leap year question comes up only once month and year are themselves in range, so this
    // row and the next report those instead.
    QTest::newRow("29.02 in a common year, month wrong first") << "12:30" << "29.13.2027" << "" << month;
    QTest::newRow("29.02 in a common year, year wrong first") << "12:30" << "29.02.2101" << "" << year;
    QTest::newRow("day 0") << "12:30" << "00.05.2009" << "" << day;
    QTest::newRow("00.01.2027") << "12:30" << "00.01.2027" << "" << day;
    QTest::newRow("short day and month") << "12:30" << " 1. 5.2009" << "" << "";
    QTest::newRow("15.13.2009") << "12:30" << "15.13.2009" << "" << month;
    QTest::newRow("15.00.2009") << "12:30" << "15.00.2009" << "" << month;
    // The month has to be known before the day can be held against its length, so month 13 is
    // reported and not day 31.
    QTest::newRow("31.13.2009 month before day") << "12:30" << "31.13.2009" << "" << month;
    // The accepted years run from 2008 to 2099: this row and the next stand just outside, the two
    // after them on the limits.
    QTest::newRow("15.05.2007") << "12:30" << "15.05.2007" << "" << year;
    QTest::newRow("15.05.2100") << "12:30" << "15.05.2100" << "" << year;
    QTest::newRow("15.05.2008") << "12:30" << "15.05.2008" << "" << "";
    QTest::newRow("15.05.2099") << "12:30" << "15.05.2099" << "" << "";
    // From here on two fields are wrong at once, and the warning must be that of the field that
    // comes first.
    QTest::newRow("time and date wrong") << "24:00" << "31.04.2009" << "" << time;
    QTest::newRow("time and path wrong") << "12:60" << "15.05.2009" << "folder" << time;
    QTest::newRow("date and path wrong") << "12:30" << "31.04.2009" << "folder" << "Only 30 days in April";
    QTest::newRow("year and path wrong") << "12:30" << "15.05.2007" << "missing" << year;

    // Digit places that hold no number are refused by their own check.
    QTest::newRow("blank hour") << "  :30" << "15.05.2009" << "" << time;
    QTest::newRow("required hour place blank") << "1 :30" << "15.05.2009" << "" << time;
    QTest::newRow("blank minutes") << "12:  " << "15.05.2009" << "" << time;
    QTest::newRow("one minute place blank") << "12: 5" << "15.05.2009" << "" << "";
    QTest::newRow("empty time text") << "" << "15.05.2009" << "" << time;
    QTest::newRow("letters in the time") << "ab:cd" << "15.05.2009" << "" << time;
    QTest::newRow("blank day") << "12:30" << "  .05.2009" << "" << day;
    // A day without a number is reported before the wrong month, unlike a day that is merely too
    // high, as in 31.13.2009 above.
    QTest::newRow("blank day, wrong month") << "12:30" << "  .13.2009" << "" << day;
    QTest::newRow("blank month") << "12:30" << "15.  .2009" << "" << month;
    QTest::newRow("blank year") << "12:30" << "15.05.    " << "" << year;
    // Two of four digits do not make a year, so 20 is not read as a year of its own.
    QTest::newRow("year partly blank") << "12:30" << "15.05.20  " << "" << year;
    // These are the texts of fields not filled in yet: both are without numbers, and the time is
    // reported since it comes first.
    QTest::newRow("initial field texts") << "  :  " << "  .  .    " << "" << time;
    QTest::newRow("date too short") << "12:30" << "15.05.09" << "" << year;
    // The digit places take no signs, even where a number reader would accept +1 as 1.
    QTest::newRow("signed numbers") << "+1:-5" << "15.05.2009" << "" << time;

    // The path.
    QTest::newRow("existing file") << "12:30" << "15.05.2009" << "alarm.sh" << "";
    QTest::newRow("existing file, Cyrillic name") << "12:30" << "15.05.2009" << QString::fromLatin1("\xc1\xf3\xe4\xe8\xeb\xfc\xed\xe8\xea.txt") << "";
    QTest::newRow("folder") << "12:30" << "15.05.2009" << "folder" << path;
    QTest::newRow("missing file") << "12:30" << "15.05.2009" << "missing" << path;
    // The path is not trimmed: with a blank or a line break after it, it names another file, which
    // the probe does not list.
    QTest::newRow("blank after the path") << "12:30" << "15.05.2009" << "alarm.sh " << path;
    QTest::newRow("line break after the path") << "12:30" << "15.05.2009" << "alarm.sh\r\n" << path;
    // clang-format on
}

void tst_AlarmCheck::warning()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, execute);
    QFETCH(QString, warning);

    const std::optional<std::string> result = TAlarmCheck::Warning(
        alarm(time.toStdString(), date.toStdString(), execute.toLatin1().toStdString()), isListedFile);

    QCOMPARE(shown(result), warning);
    // shown gives an empty string both for no warning and for a warning without text, so an
    // accepted input must also be seen to have no warning at all.
    QCOMPARE(result.has_value(), !warning.isEmpty());
}

// The rule is checked after the date, whose day `monthly` and `yearly` may take, and before the
// path, as the editor's fields follow each other.
void tst_AlarmCheck::ruleWarning_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("execute");
    QTest::addColumn<QString>("warning");

    const QString rule = "Rule not understood, e.g. daily, Mo,Fr";
    // clang-format off
    QTest::newRow("once") << "15.05.2009" << "-" << "" << "";
    QTest::newRow("blank") << "15.05.2009" << "" << "" << "";
    // Covers a blank in front, capitals in the keyword and the unit, and a day and month of one
    // digit in the until date.
    QTest::newRow("a rule, typed loosely") << "15.05.2009" << " Every 8H until 1.1.2010" << "" << "";
    QTest::newRow("monthly from the date") << "15.05.2009" << "monthly" << "" << "";
    // The day is taken from the date, so a yearly rule may start on 29 February even though common
    // years lack that day.
    QTest::newRow("yearly from 29.02 of a leap year") << "29.02.2008" << "yearly" << "" << "";
    // The until day itself still counts: the alarm's own date is accepted here, and the day before
    // it is refused in the next row.
    QTest::newRow("until the alarm's date") << "15.05.2009" << "daily until 15.05.2009" << "" << "";
    QTest::newRow("until the day before") << "15.05.2009" << "daily until 14.05.2009" << "" << "Until is before the date";
    QTest::newRow("until a year before") << "15.05.2009" << "Mo,Fr until 31.12.2008" << "" << "Until is before the date";
    // Until is part of the rule, so its warning comes before the one for the missing path.
    QTest::newRow("until before, missing path") << "15.05.2009" << "daily until 1.5.2009" << "missing" << "Until is before the date";
    // 01.04.2027 is a Thursday: named days ring first on the first of them from then on.
    QTest::newRow("until before the first Monday") << "01.04.2027" << "Mo until 02.04.2027" << "" << "Never rings: until is before the first Monday";
    // The first Monday from Thursday 1 April is 5 April, and an until on that very day leaves one
    // ring.
    QTest::newRow("until on the first Monday") << "01.04.2027" << "Mo until 05.04.2027" << "" << "";
    // The first Tuesday is 6 April and the first Wednesday 7 April, both after the until date; the
    // warning names the earlier of the two.
    QTest::newRow("until before the first named day") << "01.04.2027" << "Tu,We until 04.04.2027" << "" << "Never rings: until is before the first Tuesday";
    // 3 April 2027 is a Saturday, so the first weekday is Monday 5 April, one day after until. The
    // date itself is not before until, which is why the other warning does not apply.
    QTest::newRow("weekdays until the weekend") << "03.04.2027" << "weekdays until 04.04.2027" << "" << "Never rings: until is before the first Monday";
    QTest::newRow("named days until their first") << "01.04.2027" << "Fr until 02.04.2027" << "" << "";
    QTest::newRow("no blank between number and unit") << "15.05.2009" << "every8h" << "" << "";
    QTest::newRow("no rule") << "15.05.2009" << "sometimes" << "" << rule;
    // The date is checked first, since a rule may take its day from it and until is held against
    // it.
    QTest::newRow("no rule, wrong date first") << "15.13.2009" << "sometimes" << "" << "Month is incorrect";
    QTest::newRow("no rule before a missing path") << "15.05.2009" << "sometimes" << "missing" << rule;
    QTest::newRow("a rule, missing path") << "15.05.2009" << "daily" << "missing" << "Selected program not found";
    // clang-format on
}

void tst_AlarmCheck::ruleWarning()
{
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(QString, execute);
    TAlarm entered = alarm("12:30", date.toStdString(), execute.toStdString());
    // Builds the schedule again from its own time and date, with the row's rule as the third text.
    entered.Schedule = {entered.Schedule.Time(), entered.Schedule.Date(), rule.toStdString()};

    QTEST(shown(TAlarmCheck::Warning(entered, isListedFile)), "warning");
}

void tst_AlarmCheck::refusedField_data()
{
    using TField = TAlarmCheck::TField;
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("execute");
    QTest::addColumn<TField>("field");

    // clang-format off
    QTest::newRow("hour") << "25:00" << "15.05.2009" << "-" << "" << TField::Time;
    QTest::newRow("time without numbers") << "  :  " << "15.05.2009" << "-" << "" << TField::Time;
    QTest::newRow("day") << "12:30" << "00.05.2009" << "-" << "" << TField::Date;
    QTest::newRow("month") << "12:30" << "15.13.2009" << "-" << "" << TField::Date;
    QTest::newRow("day beyond the month's last") << "12:30" << "31.04.2009" << "-" << "" << TField::Date;
    QTest::newRow("year") << "12:30" << "15.05.2100" << "-" << "" << TField::Date;
    QTest::newRow("29 February of a common year") << "12:30" << "29.02.2027" << "-" << "" << TField::Date;
    QTest::newRow("rule not read") << "12:30" << "15.05.2009" << "sometimes" << "" << TField::Rule;
    QTest::newRow("until before the date") << "12:30" << "15.05.2009" << "daily until 14.05.2009" << "" << TField::Rule;
    QTest::newRow("path") << "12:30" << "15.05.2009" << "-" << "missing" << TField::Path;
    // Every field but the rule is wrong here, and only the first of them is named.
    QTest::newRow("time before date and path") << "24:00" << "31.04.2009" << "-" << "missing" << TField::Time;
    // clang-format on
}

// Each refusal names the field that holds what it refuses, and the checks of the schedule alone
// refuse the same, the path aside.
void tst_AlarmCheck::refusedField()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(QString, execute);
    QFETCH(TAlarmCheck::TField, field);
    TAlarm entered = alarm(time.toStdString(), date.toStdString(), execute.toStdString());
    entered.Schedule = {entered.Schedule.Time(), entered.Schedule.Date(), rule.toStdString()};

    const std::optional<TAlarmCheck::TRefusal> refusal = TAlarmCheck::Refusal(entered, isListedFile);

    // Ends the test here when nothing was refused, since the lines below read through the refusal.
    QVERIFY(refusal);
    QCOMPARE(refusal->Field, field);
    QCOMPARE(shown(TAlarmCheck::Warning(entered, isListedFile)), QString::fromStdString(refusal->Warning));
    const std::optional<TAlarmCheck::TRefusal> ofSchedule = TAlarmCheck::ScheduleRefusal(entered.Schedule);
    // A schedule has no path, so its own check must find nothing in the row whose only fault is
    // the path, and must refuse all the others.
    QCOMPARE(ofSchedule.has_value(), field != TAlarmCheck::TField::Path);
    if (ofSchedule)
        QCOMPARE(ofSchedule->Warning, refusal->Warning);
}

void tst_AlarmCheck::everyMonthLimit_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("warning");

    const char *names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    // February stands at 29 because the test's dates lie in 2012, a leap year.
    const int limits[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        const QString warning =
            month == 2 ? QString("Max days in February is 29")
                       : QString("Only %1 days in %2").arg(limits[month - 1]).arg(names[month - 1]);
        QTest::newRow(names[month - 1]) << month << limits[month - 1] << warning;
    }
}

void tst_AlarmCheck::everyMonthLimit()
{
    QFETCH(int, month);
    QFETCH(int, limit);
    QFETCH(QString, warning);
    const auto date = [month](int day) {
        // In a leap year 29.02.2012 is accepted and 30.02.2012 meets the month's general limit, so
        // the common year warning stays out of this table.
        return QString::asprintf("%02d.%02d.2012", day, month).toStdString();
    };

    QCOMPARE(shown(TAlarmCheck::Warning(alarm("08:00", date(limit)), isListedFile)), QString());
    QCOMPARE(shown(TAlarmCheck::Warning(alarm("08:00", date(limit + 1)), isListedFile)), warning);
    // 99 is the highest day two digits can hold; it must get the same warning as the first day
    // past the limit.
    QCOMPARE(shown(TAlarmCheck::Warning(alarm("08:00", date(99)), isListedFile)), warning);
}

// The probe notes each path it is asked about, which shows both that the path arrives unchanged
// and when it is not probed at all.
void tst_AlarmCheck::pathIsProbedAsItStands()
{
    std::vector<std::string> asked;
    const auto probe = [&asked](const std::string &path) {
        asked.push_back(path);
        // Only the text with its quotes and outer blanks is known here, so a check that stripped
        // either would be told there is no such file.
        return path == " \"quoted\" ";
    };

    QCOMPARE(shown(TAlarmCheck::Warning(alarm("08:00", "01.01.2010", " \"quoted\" "), probe)), QString());
    QCOMPARE(shown(TAlarmCheck::Warning(alarm("08:00", "01.01.2010"), probe)), QString());
    QCOMPARE(shown(TAlarmCheck::Warning(alarm("24:00", "01.01.2010", "other"), probe)),
             "Entered time is incorrect");
    // One entry for three checks: an alarm without a path is accepted without asking, and a wrong
    // time is reported before the path is looked at.
    QCOMPARE(asked, std::vector<std::string>{" \"quoted\" "});
}

void tst_AlarmCheck::momentTexts_data()
{
    QTest::addColumn<TAlarmMoment>("moment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    // The moment is given as year, month, day, hour, minute, second, while the date text puts the
    // day first: 2009, 2, 3 becomes 03.02.2009. The 30 seconds appear in neither text.
    QTest::newRow("leading zeros") << TAlarmMoment{2009, 2, 3, 9, 5, 30} << "09:05"
                                   << "03.02.2009";
    QTest::newRow("two digits each") << TAlarmMoment{2026, 12, 31, 23, 59, 59} << "23:59"
                                     << "31.12.2026";
    QTest::newRow("midnight") << TAlarmMoment{2008, 1, 1, 0, 0, 0} << "00:00"
                              << "01.01.2008";
}

// The texts an add fills the editor with read back as the same moment.
void tst_AlarmCheck::momentTexts()
{
    QFETCH(TAlarmMoment, moment);
    const std::string time = TAlarmFields::TimeText(moment);
    const std::string date = TAlarmFields::DateText(moment);

    QTEST(QString::fromStdString(time), "time");
    QTEST(QString::fromStdString(date), "date");
    const TAlarmFields fields = TDateTimeReader::AlarmFields(time, date);
    // Seconds are left out of the comparison because the texts do not carry them: 23:59:59 is
    // written as 23:59 and reads back without its last 59.
    QCOMPARE((std::tuple(*fields.Year, *fields.Month, *fields.Day, *fields.Hour, *fields.Minute)),
             (std::tuple(moment.Year, moment.Month, moment.Day, moment.Hour, moment.Minute)));
}

// Runs under a QCoreApplication, so no display is needed. The moc output is included below because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_AlarmCheck)
#include "tst_alarmcheck.moc"
