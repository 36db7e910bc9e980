/*
 * Checks a repeat rule from typing to ringing: typed text becomes one stored spelling or is
 * refused, the stored spelling is read back, and the rule then names ring moments. Canonical and
 * Read take the alarm's date beside the text, since a bare "monthly" or "yearly" borrows its day
 * from it. FirstRing may answer the alarm's own moment, while After looks strictly past the given
 * now and yields nothing once the rule's last day is behind. Moments pass through the helpers at()
 * and shown(), so the rows hold readable text.
 */
#include "RepeatRule.h"

#include "DateTimeReader.h"
#include "MomentText.h"

#include <QtTest>

// Reading a typed rule, its stored spelling, and its next occurrence.
class tst_RepeatRule : public QObject
{
    Q_OBJECT

private slots:
    void canonical_data();
    void canonical();
    // Shares the table of canonical(), so a row added there is also checked for reading back; the
    // typed and date columns are not fetched then.
    void storedSpellingReadsAsItself_data() { canonical_data(); }
    void storedSpellingReadsAsItself();
    void after_data();
    void after();
    void firstRing_data();
    void firstRing();
    void weekdayName();
    void weekdayOfTheMonthOverAYear_data();
    void weekdayOfTheMonthOverAYear();
};

void tst_RepeatRule::canonical_data()
{
    QTest::addColumn<QString>("typed");
    // Changes the outcome where a monthly or yearly rule is typed without its day.
    QTest::addColumn<QString>("date");
    // Empty: the text is refused.
    QTest::addColumn<QString>("stored");

    // clang-format off
    QTest::newRow("once") << "-" << "15.12.2026" << "-";
    QTest::newRow("once, blanks around") << "  - " << "15.12.2026" << "-";
    QTest::newRow("blank") << "   " << "15.12.2026" << "-";
    // Nothing typed is not refused but stored as "-", the same as a single alarm.
    QTest::newRow("empty") << "" << "15.12.2026" << "-";
    QTest::newRow("daily") << "daily" << "15.12.2026" << "daily";
    QTest::newRow("daily, upper case") << "DAILY" << "15.12.2026" << "daily";
    QTest::newRow("weekdays, mixed case and blanks") << "  WeekDays  " << "15.12.2026" << "weekdays";
    QTest::newRow("days in Monday-first order") << "fr, mo ,WE" << "15.12.2026" << "Mo,We,Fr";
    QTest::newRow("one day") << "su" << "15.12.2026" << "Su";
    QTest::newRow("a day twice") << "Mo,Mo" << "15.12.2026" << "Mo";
    // The five names collapse into one word, so equal rules share one spelling whichever way they
    // were typed.
    QTest::newRow("Monday to Friday named") << "Mo,Tu,We,Th,Fr" << "15.12.2026" << "weekdays";
    QTest::newRow("every day named") << "Su,Sa,Fr,Th,We,Tu,Mo" << "15.12.2026" << "daily";
    QTest::newRow("weekly") << "Weekly" << "15.12.2026" << "weekly";
    QTest::newRow("every 8 h") << "every 8 h" << "15.12.2026" << "every 8 h";
    QTest::newRow("every 8h, no blank") << "Every 8h" << "15.12.2026" << "every 8 h";
    QTest::newRow("every8h, no blank at all") << "every8h" << "15.12.2026" << "every 8 h";
    // Blanks may be missing between words and numbers, and the end date is padded: 1.2.2027
    // becomes 01.02.2027.
    QTest::newRow("every30min until") << "EVERY30MIN until1.2.2027" << "15.12.2026" << "every 30 min until 01.02.2027";
    QTest::newRow("monthly31") << "monthly31" << "15.12.2026" << "monthly 31";
    QTest::newRow("every 2 hours") << "every  2   hours" << "15.12.2026" << "every 2 h";
    QTest::newRow("every 30 min") << "every 30 min" << "15.12.2026" << "every 30 min";
    QTest::newRow("every 1 minute") << "every 1 minute" << "15.12.2026" << "every 1 min";
    QTest::newRow("every 3 days") << "every 3 days" << "15.12.2026" << "every 3 days";
    // Singular or plural follows the count, not the typing: "1 days" is stored as "1 day", "2
    // week" as "2 weeks".
    QTest::newRow("every 1 day") << "every 1 days" << "15.12.2026" << "every 1 day";
    QTest::newRow("every 2 weeks") << "every 2 week" << "15.12.2026" << "every 2 weeks";
    QTest::newRow("monthly with its day") << "monthly 31" << "15.12.2026" << "monthly 31";
    // The 15 is fixed into the text at this point; a bare "monthly" would change its meaning when
    // the alarm's date is moved.
    QTest::newRow("monthly from the date") << "MONTHLY" << "15.12.2026" << "monthly 15";
    QTest::newRow("yearly from the date") << "yearly" << "29.02.2028" << "yearly 29.02";
    QTest::newRow("yearly with its day") << "yearly 1.3" << "15.12.2026" << "yearly 01.03";
    QTest::newRow("monthly last Fr") << "monthly last fr" << "15.12.2026" << "monthly last Fr";
    QTest::newRow("monthly 2nd Mo, upper case") << "MONTHLY 2ND MO" << "15.12.2026" << "monthly 2nd Mo";
    QTest::newRow("monthly 1st Su until") << "monthly 1st su until 31.12.2027" << "15.12.2026" << "monthly 1st Su until 31.12.2027";
    QTest::newRow("monthly 3rd We, blanks") << " monthly  3rd   We " << "15.12.2026" << "monthly 3rd We";
    QTest::newRow("monthly 4th Sa") << "monthly 4th sa" << "15.12.2026" << "monthly 4th Sa";
    // The ordinals end at 4th, with "last" beside them; a month may have no fifth Monday.
    QTest::newRow("monthly 5th Mo") << "monthly 5th Mo" << "15.12.2026" << "";
    QTest::newRow("monthly 2nd, no day") << "monthly 2nd" << "15.12.2026" << "";
    QTest::newRow("monthly last, no day") << "monthly last" << "15.12.2026" << "";
    QTest::newRow("monthly 2nd, not a day") << "monthly 2nd xx" << "15.12.2026" << "";
    // The ending must belong to its number.
    QTest::newRow("monthly 2th Mo") << "monthly 2th Mo" << "15.12.2026" << "";
    QTest::newRow("until") << "daily until 31.12.2027" << "15.12.2026" << "daily until 31.12.2027";
    QTest::newRow("until, blanks and case") << "Every 8 H UNTIL 1.2.2027 " << "15.12.2026" << "every 8 h until 01.02.2027";
    QTest::newRow("until 29.02 of a leap year") << "weekly until 29.02.2028" << "15.12.2026" << "weekly until 29.02.2028";

    QTest::newRow("unknown word") << "sometimes" << "15.12.2026" << "";
    QTest::newRow("two dashes") << "--" << "15.12.2026" << "";
    // A single alarm cannot carry an end date.
    QTest::newRow("once until") << "- until 31.12.2027" << "15.12.2026" << "";
    QTest::newRow("unknown day name") << "Mo,Xx" << "15.12.2026" << "";
    // An empty entry refuses the whole list instead of being skipped.
    QTest::newRow("empty day name") << "Mo,,Fr" << "15.12.2026" << "";
    QTest::newRow("German day name") << "Mo,Di" << "15.12.2026" << "";
    QTest::newRow("every without a number") << "every h" << "15.12.2026" << "";
    QTest::newRow("every 0 h") << "every 0 h" << "15.12.2026" << "";
    QTest::newRow("every -1 h") << "every -1 h" << "15.12.2026" << "";
    QTest::newRow("every 8 without a unit") << "every 8" << "15.12.2026" << "";
    QTest::newRow("every 8 seconds") << "every 8 s" << "15.12.2026" << "";
    // A well-formed count is still refused when it is too large.
    QTest::newRow("every 100000 min, too many") << "every 100000 min" << "15.12.2026" << "";
    QTest::newRow("every 8 h, trailing word") << "every 8 h now" << "15.12.2026" << "";
    QTest::newRow("monthly 0") << "monthly 0" << "15.12.2026" << "";
    QTest::newRow("monthly 32") << "monthly 32" << "15.12.2026" << "";
    // With no day in the date field, a bare "monthly" has nothing to borrow.
    QTest::newRow("monthly, date without a day") << "monthly" << "  .12.2026" << "";
    QTest::newRow("yearly 30.02") << "yearly 30.02" << "15.12.2026" << "";
    QTest::newRow("yearly 1.13") << "yearly 1.13" << "15.12.2026" << "";
    // A yearly day is day and month alone, whereas an end date must have its year, as "until
    // without a year" shows.
    QTest::newRow("yearly with a year") << "yearly 1.3.2027" << "15.12.2026" << "";
    QTest::newRow("yearly, date without a month") << "yearly" << "15.  .2026" << "";
    // 2027 has no 29 February; the same day in 2028 is accepted above.
    QTest::newRow("until a day the calendar lacks") << "daily until 29.02.2027" << "15.12.2026" << "";
    QTest::newRow("until without a year") << "daily until 31.12" << "15.12.2026" << "";
    QTest::newRow("until without a date") << "daily until" << "15.12.2026" << "";
    QTest::newRow("until alone") << "until 31.12.2027" << "15.12.2026" << "";
    // canonical() passes the text on as Latin-1, so the reader meets bytes beyond ASCII and has to
    // refuse them.
    QTest::newRow("Cyrillic") << QString::fromLatin1("\xe4\xed\xe8") << "15.12.2026" << "";
    // clang-format on
}

void tst_RepeatRule::canonical()
{
    QFETCH(QString, typed);
    QFETCH(QString, date);
    QFETCH(QString, stored);

    // The time is left empty because no expected spelling depends on it.
    const std::optional<std::string> result = TRepeatRule::Canonical(
        typed.toLatin1().toStdString(), TDateTimeReader::AlarmFields("", date.toStdString()));

    // QCOMPARE leaves the function on a mismatch, so a result that gets past this line has a
    // non-empty text to be compared with.
    QCOMPARE(result.has_value(), !stored.isEmpty());
    if (result)
        QCOMPARE(QString::fromStdString(*result), stored);
}

// What the list stores is read back as the same rule, whatever the alarm's date is now: a
// `monthly` or `yearly` rule keeps its day when the alarm moves to a shorter month.
void tst_RepeatRule::storedSpellingReadsAsItself()
{
    QFETCH(QString, stored);
    // Refused rows have no spelling to read back, and "-" is not tried as a rule here; such rows
    // pass at once.
    if (stored.isEmpty() || stored == "-")
        return;

    // If Read took the day from this date, "monthly 31" would come back as "monthly 28".
    const std::optional<TRepeatRule> rule =
        TRepeatRule::Read(stored.toStdString(), TDateTimeReader::AlarmFields("", "28.02.2027"));

    QVERIFY(rule);
    QCOMPARE(QString::fromStdString(rule->Text()), stored);
}

void tst_RepeatRule::after_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("next");

    // 18.12.2026 is a Friday.
    // clang-format off
    QTest::newRow("daily, later today") << "daily" << "10.12.2026 07:30:00" << "15.12.2026 06:00:00" << "15.12.2026 07:30";
    // The answer must lie after now, not on it; otherwise an alarm ringing at 07:30:00 would be
    // given the same moment again.
    QTest::newRow("daily, at its own minute") << "daily" << "15.12.2026 07:30:00" << "15.12.2026 07:30:00" << "16.12.2026 07:30";
    QTest::newRow("daily, across midnight") << "daily" << "15.12.2026 23:59:00" << "15.12.2026 23:59:04" << "16.12.2026 23:59";
    QTest::newRow("daily, across the year end") << "daily" << "31.12.2026 08:00:00" << "31.12.2026 08:00:03" << "01.01.2027 08:00";
    // Missed rings are passed over, not handed out one by one: 07:30 on the 13th, 14th and 15th is
    // behind, so the 16th is next.
    QTest::newRow("daily, three days missed") << "daily" << "12.12.2026 07:30:00" << "15.12.2026 09:00:00" << "16.12.2026 07:30";
    QTest::newRow("weekdays, Friday evening to Monday") << "weekdays" << "18.12.2026 07:30:00" << "18.12.2026 19:00:00" << "21.12.2026 07:30";
    QTest::newRow("weekdays, Friday 07:30 to Monday") << "weekdays" << "18.12.2026 07:30:00" << "18.12.2026 07:30:02" << "21.12.2026 07:30";
    QTest::newRow("weekdays, Saturday to Monday") << "weekdays" << "18.12.2026 07:30:00" << "19.12.2026 07:00:00" << "21.12.2026 07:30";
    QTest::newRow("Mo,We,Fr, Monday to Wednesday") << "Mo,We,Fr" << "14.12.2026 06:00:00" << "14.12.2026 06:00:01" << "16.12.2026 06:00";
    QTest::newRow("Mo,We,Fr, Friday to Monday") << "Mo,We,Fr" << "18.12.2026 06:00:00" << "18.12.2026 06:00:01" << "21.12.2026 06:00";
    QTest::newRow("Mo,We,Fr, Tuesday before its time") << "Mo,We,Fr" << "14.12.2026 06:00:00" << "15.12.2026 05:00:00" << "16.12.2026 06:00";
    QTest::newRow("Su, a week on") << "Su" << "20.12.2026 10:00:00" << "20.12.2026 10:00:00" << "27.12.2026 10:00";
    QTest::newRow("weekly, the alarm's weekday") << "weekly" << "16.12.2026 09:00:00" << "16.12.2026 09:00:01" << "23.12.2026 09:00";
    // Two weeks on is 16.12, still before now; the third week gives 23.12.
    QTest::newRow("weekly, missed weeks") << "weekly" << "02.12.2026 09:00:00" << "17.12.2026 12:00:00" << "23.12.2026 09:00";
    QTest::newRow("every 8 h, across midnight") << "every 8 h" << "15.12.2026 20:00:00" << "15.12.2026 20:00:04" << "16.12.2026 04:00";
    // 73 h 13 min have gone by. Nine steps of 8 h make 72 h, so the tenth is next, 80 h after the
    // alarm: 16.12 04:00.
    QTest::newRow("every 8 h, three days missed") << "every 8 h" << "12.12.2026 20:00:00" << "15.12.2026 21:13:00" << "16.12.2026 04:00";
    // Now is exactly the ninth step, which does not count as after now, so the tenth is the answer
    // again.
    QTest::newRow("every 8 h, on an occurrence") << "every 8 h" << "12.12.2026 20:00:00" << "15.12.2026 20:00:00" << "16.12.2026 04:00";
    QTest::newRow("every 30 min") << "every 30 min" << "15.12.2026 23:45:00" << "15.12.2026 23:45:01" << "16.12.2026 00:15";
    QTest::newRow("every 3 days, across the year end") << "every 3 days" << "30.12.2026 07:00:00" << "30.12.2026 07:00:01" << "02.01.2027 07:00";
    QTest::newRow("every 2 weeks") << "every 2 weeks" << "01.12.2026 07:00:00" << "15.12.2026 08:00:00" << "29.12.2026 07:00";
    // While the alarm's own moment is still ahead it is the answer itself, not one step beyond it.
    QTest::newRow("a step before the alarm's own moment") << "every 8 h" << "20.12.2026 07:00:00" << "15.12.2026 08:00:00" << "20.12.2026 07:00";
    QTest::newRow("monthly 31, January to February") << "monthly 31" << "31.01.2027 07:00:00" << "31.01.2027 07:00:01" << "28.02.2027 07:00";
    // The day comes from the rule, not from the alarm's date: 28.02 stood in for the 31st, and
    // March gets its 31st back.
    QTest::newRow("monthly 31, February to March") << "monthly 31" << "28.02.2027 07:00:00" << "28.02.2027 07:00:01" << "31.03.2027 07:00";
    QTest::newRow("monthly 31, March to April") << "monthly 31" << "31.03.2027 07:00:00" << "31.03.2027 07:00:01" << "30.04.2027 07:00";
    QTest::newRow("monthly 31, April to May") << "monthly 31" << "30.04.2027 07:00:00" << "30.04.2027 07:00:01" << "31.05.2027 07:00";
    QTest::newRow("monthly 31, leap February") << "monthly 31" << "31.01.2028 07:00:00" << "31.01.2028 07:00:01" << "29.02.2028 07:00";
    QTest::newRow("monthly 31, leap February to March") << "monthly 31" << "29.02.2028 07:00:00" << "29.02.2028 07:00:01" << "31.03.2028 07:00";
    QTest::newRow("monthly 15, across the year end") << "monthly 15" << "15.12.2026 12:00:00" << "15.12.2026 12:00:01" << "15.01.2027 12:00";
    QTest::newRow("monthly 15, later this month") << "monthly 15" << "15.11.2026 12:00:00" << "02.12.2026 12:00:00" << "15.12.2026 12:00";
    // The 28th stands in where the year has no 29 February; the next row returns to the 29th in
    // 2032.
    QTest::newRow("yearly 29.02 to a common year") << "yearly 29.02" << "29.02.2028 08:00:00" << "29.02.2028 08:00:01" << "28.02.2029 08:00";
    QTest::newRow("yearly 29.02 back to a leap year") << "yearly 29.02" << "28.02.2031 08:00:00" << "28.02.2031 08:00:01" << "29.02.2032 08:00";
    QTest::newRow("yearly, later this year") << "yearly 24.12" << "24.12.2025 18:00:00" << "15.12.2026 18:00:00" << "24.12.2026 18:00";
    // The end date is inclusive: a ring on 16.12 still counts, while the next row finds none after
    // it.
    QTest::newRow("until, the last day") << "daily until 16.12.2026" << "15.12.2026 07:30:00" << "15.12.2026 07:30:01" << "16.12.2026 07:30";
    QTest::newRow("until reached") << "daily until 16.12.2026" << "16.12.2026 07:30:00" << "16.12.2026 07:30:01" << "never";
    QTest::newRow("until passed long ago") << "every 8 h until 01.01.2026" << "15.12.2025 07:30:00" << "15.12.2026 07:30:01" << "never";
    // After Friday 18.12 the next weekday is Monday 21.12, one day past the end.
    QTest::newRow("until on a day it skips") << "weekdays until 20.12.2026" << "18.12.2026 07:30:00" << "18.12.2026 08:00:00" << "never";
    // A day the calendar lacks is passed on the next real day; the alarm keeps its time of day.
    QTest::newRow("daily from 31.04") << "daily" << "31.04.2027 07:00:00" << "01.05.2027 00:00:05" << "01.05.2027 07:00";
    // clang-format on
}

void tst_RepeatRule::after()
{
    QFETCH(QString, rule);
    QFETCH(QString, alarm);
    QFETCH(QString, now);

    // The first ten characters of the alarm text are its date, as in "15.12.2026".
    const std::optional<TRepeatRule> read =
        TRepeatRule::Read(rule.toStdString(), TDateTimeReader::AlarmFields("", alarm.left(10).toStdString()));
    QVERIFY(read);

    // An empty result is shown as "never", the word the rows expect when no ring is left.
    QTEST(shown(read->After(at(alarm), at(now))), "next");
}

void tst_RepeatRule::firstRing_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("first");

    // 17.12.2026 is a Thursday.
    // clang-format off
    QTest::newRow("named days, a Thursday to Friday") << "Mo,We,Fr" << "17.12.2026 06:00:00" << "18.12.2026 06:00";
    // The alarm's own moment counts here, whereas After, given that same moment as now, would move
    // on to 18.12.
    QTest::newRow("named days, on a named day") << "Mo,We,Fr" << "16.12.2026 06:00:00" << "16.12.2026 06:00";
    QTest::newRow("named days, across the year's end") << "Mo" << "29.12.2026 06:00:00" << "04.01.2027 06:00";
    QTest::newRow("weekdays, a Saturday to Monday") << "weekdays" << "19.12.2026 07:30:00" << "21.12.2026 07:30";
    QTest::newRow("daily keeps its date") << "daily" << "19.12.2026 07:30:00" << "19.12.2026 07:30";
    QTest::newRow("weekly keeps its date") << "weekly" << "17.12.2026 07:30:00" << "17.12.2026 07:30";
    QTest::newRow("a step keeps its date") << "every 3 days" << "17.12.2026 07:30:00" << "17.12.2026 07:30";
    // A rule with a day number leaves the alarm's date alone, though the 17th is not the 31st; the
    // "last Friday" and "2nd Monday" rows do move it.
    QTest::newRow("monthly keeps its date") << "monthly 31" << "17.12.2026 07:30:00" << "17.12.2026 07:30";
    // April has 30 days, so this date has no weekday to start from and comes back unchanged.
    QTest::newRow("a day the calendar lacks stays") << "Mo" << "31.04.2027 07:30:00" << "31.04.2027 07:30";
    QTest::newRow("last Friday, from the month's start") << "monthly last Fr" << "01.01.2027 07:30:00" << "29.01.2027 07:30";
    QTest::newRow("last Friday, on it") << "monthly last Fr" << "29.01.2027 07:30:00" << "29.01.2027 07:30";
    // The Fridays of January 2027 end on the 29th, so the search goes on into February.
    QTest::newRow("last Friday, after it") << "monthly last Fr" << "30.01.2027 07:30:00" << "26.02.2027 07:30";
    // December's second Monday was the 14th, one day before the alarm. January's Mondays start
    // with the 4th and the 11th, so the 11th is next.
    QTest::newRow("2nd Monday, across the year's end") << "monthly 2nd Mo" << "15.12.2026 07:30:00" << "11.01.2027 07:30";
    // clang-format on
}

void tst_RepeatRule::firstRing()
{
    QFETCH(QString, rule);
    QFETCH(QString, alarm);

    const std::optional<TRepeatRule> read =
        TRepeatRule::Read(rule.toStdString(), TDateTimeReader::AlarmFields("", alarm.left(10).toStdString()));
    QVERIFY(read);

    QTEST(shown(read->FirstRing(at(alarm))), "first");
}

void tst_RepeatRule::weekdayName()
{
    // Monday and Sunday are the two ends of a Monday-first week, where an index off by one would
    // show.
    QCOMPARE(TRepeatRule::WeekdayName(at("21.12.2026 07:30:00")), "Mo");
    QCOMPARE(TRepeatRule::WeekdayName(at("27.12.2026 07:30:00")), "Su");
}

void tst_RepeatRule::weekdayOfTheMonthOverAYear_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QStringList>("rings");

    // 01.01.2027 is a Friday; each ring is the first after the one before it.
    QTest::newRow("last Friday") << "monthly last Fr"
                                 << "29.01.2027 07:00:00"
                                 << QStringList{"26.02.2027", "26.03.2027", "30.04.2027", "28.05.2027",
                                                "25.06.2027", "30.07.2027", "27.08.2027", "24.09.2027",
                                                "29.10.2027", "26.11.2027", "31.12.2027", "28.01.2028"};
    // A second Monday falls on the 8th to the 14th. February 2027 begins on a Monday and gives the
    // 8th; June begins on a Tuesday and gives the 14th.
    QTest::newRow("2nd Monday") << "monthly 2nd Mo"
                                << "11.01.2027 07:00:00"
                                << QStringList{"08.02.2027", "08.03.2027", "12.04.2027", "10.05.2027",
                                               "14.06.2027", "12.07.2027", "09.08.2027", "13.09.2027",
                                               "11.10.2027", "08.11.2027", "13.12.2027", "10.01.2028"};
    // The last Friday of December 2027 is the 31st, one day past the end, so nothing follows
    // 26.11.
    QTest::newRow("last Friday until the year's end")
        << "monthly last Fr until 30.12.2027"
        << "29.01.2027 07:00:00"
        << QStringList{"26.02.2027", "26.03.2027", "30.04.2027", "28.05.2027", "25.06.2027", "30.07.2027",
                       "27.08.2027", "24.09.2027", "29.10.2027", "26.11.2027", "never"};
}

// A weekday of the month follows the month's calendar ring after ring: months of four and of
// five such weekdays, the year's end, and the rule's last day.
void tst_RepeatRule::weekdayOfTheMonthOverAYear()
{
    QFETCH(QString, rule);
    QFETCH(QString, alarm);
    QFETCH(QStringList, rings);
    const std::optional<TRepeatRule> read =
        TRepeatRule::Read(rule.toStdString(), TDateTimeReader::AlarmFields("", alarm.left(10).toStdString()));
    QVERIFY(read);
    std::optional<TAlarmMoment> ring = at(alarm);
    QStringList found;
    // The size bound ends the walk for a rule without a last day; an empty ring ends it for a rule
    // that has run out.
    while (ring && found.size() < rings.size()) {
        TAlarmMoment justAfter = *ring;
        // Puts now one second past the ring, still within the minute it rings in.
        justAfter.Second = 1;
        // The ring just found becomes the alarm of the next call, so a wrong day would carry on
        // into the later ones.
        ring = read->After(*ring, justAfter);
        found << (ring ? shown(ring).left(10) : QStringLiteral("never"));
        if (ring)
            QCOMPARE(shown(ring).mid(11), QStringLiteral("07:00"));
    }
    // Comparing the whole lists also catches a walk that ended too early.
    QCOMPARE(found, rings);
}

QTEST_GUILESS_MAIN(tst_RepeatRule)
#include "tst_repeatrule.moc"
