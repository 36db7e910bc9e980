/*
 * Tables of spellings are run through the readers of dates and times, and a schedule is then
 * checked against the texts it holds. Stored texts are read piece by piece, so one bad piece
 * leaves the others readable; typed texts are taken whole or refused. Whether a day exists in the
 * calendar is a separate question, which LastDay already asks while reading and a schedule asks
 * when it works out its point in time. The slots share no state and can run in any order.
 */
#include "AlarmSchedule.h"
#include "DateTimeReader.h"

#include <QtTest>

namespace {

// The numbers read, "h:m" and "d.m.y", with "-" for a piece without one; "none" when the text
// is refused.
QString shown(const std::optional<TAlarmFields> &fields, bool time)
{
    if (!fields)
        return "none";
    const auto piece = [](std::optional<int> number) { return number ? QString::number(*number) : "-"; };
    // Just the half asked for is shown. The other half of a result may well be empty, as when
    // AlarmFields gets one text and an empty one.
    if (time)
        return piece(fields->Hour) + ":" + piece(fields->Minute);
    return piece(fields->Day) + "." + piece(fields->Month) + "." + piece(fields->Year);
}

} // namespace

// The one reader of dates and times: each way in takes the spellings it always took, and a
// schedule says what its own texts say.
class tst_DateTimeReader : public QObject
{
    Q_OBJECT

private slots:
    void spellings_data();
    void spellings();
    void dayExists_data();
    void dayExists();
    void scheduleReadsItsOwnTexts();
};

void tst_DateTimeReader::spellings_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");

    // clang-format off
    QTest::newRow("stored time") << "alarm time" << "07:30" << "7:30";
    QTest::newRow("stored time, blank hour place") << "alarm time" << " 7:30" << "7:30";
    // Stored pieces are found by their place in the text, so the character between hour and minute
    // does not matter.
    QTest::newRow("stored time, any separator") << "alarm time" << "07x30" << "7:30";
    QTest::newRow("stored time, blanks only") << "alarm time" << "  :  " << "-:-";
    // A blank may stand before the digit but not after it: the hour is lost here, while the
    // minute, in its own place, is still read.
    QTest::newRow("stored time, blank after a digit") << "alarm time" << "7 :30" << "-:30";
    QTest::newRow("stored time, too short") << "alarm time" << "07:3" << "7:-";
    // Reading asks for digits, not for a real day: 29.02.2027 comes through and is left for the
    // calendar check.
    QTest::newRow("stored date") << "alarm date" << "29.02.2027" << "29.2.2027";
    QTest::newRow("stored date, blank day") << "alarm date" << "  .12.2026" << "-.12.2026";
    // The year needs its four places. "26" is not stretched to 2026 but counts as no year, while
    // day and month stay.
    QTest::newRow("stored date, year of two digits") << "alarm date" << "01.01.26" << "1.1.-";
    QTest::newRow("typed time") << "typed time" << "7:30" << "7:30";
    // The range is not checked at this stage, so 99:99 is read as written; whoever uses the
    // numbers has to check them.
    QTest::newRow("typed time, hour 99") << "typed time" << "99:99" << "99:99";
    QTest::newRow("typed time, one minute digit") << "typed time" << "7:3" << "none";
    QTest::newRow("typed time, blank") << "typed time" << " 7:30" << "none";
    QTest::newRow("typed time, seconds") << "typed time" << "07:30:00" << "none";
    QTest::newRow("typed date") << "typed date" << "1.2.2027" << "1.2.2027";
    QTest::newRow("typed date, 29.02 of a common year") << "typed date" << "29.02.2027" << "29.2.2027";
    QTest::newRow("typed date, year of three digits") << "typed date" << "01.02.027" << "none";
    QTest::newRow("typed date, day of three digits") << "typed date" << "001.02.2027" << "none";
    QTest::newRow("typed date, no year") << "typed date" << "01.02" << "none";
    QTest::newRow("last day") << "last day" << "1.2.2027" << "1.2.2027";
    // The two digits are taken literally, as the year 27, and no century is added.
    QTest::newRow("last day, year of two digits") << "last day" << "10.10.27" << "10.10.27";
    QTest::newRow("last day, seven characters") << "last day" << "1.1.027" << "none";
    // Unlike the typed date above, the last day is refused when the calendar lacks it, since the
    // reader returns a real calendar day.
    QTest::newRow("last day, 29.02 of a common year") << "last day" << "29.02.2027" << "none";
    QTest::newRow("last day, 29.02 of a leap year") << "last day" << "29.02.2028" << "29.2.2028";
    // clang-format on
}

void tst_DateTimeReader::spellings()
{
    QFETCH(QString, form);
    QFETCH(QString, text);
    const std::string bytes = text.toStdString();
    std::optional<TAlarmFields> read;
    // The form picks the reader, and a form not named here falls through to LastDay. If that
    // refuses the text, read stays empty and is shown as "none".
    if (form == "alarm time")
        read = TDateTimeReader::AlarmFields(bytes, "");
    else if (form == "alarm date")
        read = TDateTimeReader::AlarmFields("", bytes);
    else if (form == "typed time")
        read = TDateTimeReader::TypedTime(bytes);
    else if (form == "typed date")
        read = TDateTimeReader::TypedDate(bytes);
    else if (const auto day = TDateTimeReader::LastDay(bytes))
        read = TAlarmFields{
            .Day = int(unsigned(day->day())), .Month = int(unsigned(day->month())), .Year = int(day->year())};
    // The ending "time" selects hour and minute; the three other kinds of row are shown as a date.
    QTEST(shown(read, form.endsWith("time")), "read");
}

void tst_DateTimeReader::dayExists_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("inSomeYear");
    // The two flags part here alone: without a year, 29 February is possible; with 2027 it is not.
    QTest::newRow("29 February of a common year") << 29 << 2 << 2027 << false << true;
    QTest::newRow("29 February of a leap year") << 29 << 2 << 2028 << true << true;
    QTest::newRow("30 February") << 30 << 2 << 2028 << false << false;
    QTest::newRow("31 April") << 31 << 4 << 2027 << false << false;
    QTest::newRow("day 0") << 0 << 5 << 2027 << false << false;
    QTest::newRow("month 13") << 1 << 13 << 2027 << false << false;
}

void tst_DateTimeReader::dayExists()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QTEST(TDateTimeReader::DayExists(day, month, year), "exists");
    QTEST(TDateTimeReader::DayInSomeYear(day, month), "inSomeYear");
    // MostDaysIn is asked for months 1 to 12 only. Within them both answers must agree, so
    // February has to give 29: day 29 exists in some year and day 30 in none.
    if (month >= 1 && month <= 12)
        QCOMPARE(day >= 1 && day <= TDateTimeReader::MostDaysIn(month),
                 TDateTimeReader::DayInSomeYear(day, month));
}

// What a schedule says comes from its texts alone, however it was made; a typed rule is kept in
// the spelling the list stores, and a monthly rule without a day takes the date's.
void tst_DateTimeReader::scheduleReadsItsOwnTexts()
{
    const TAlarmMoment now{2026, 12, 14, 12, 0, 0};
    // Blanks and capitals go, and the missing day is filled in from 15.12.2026, giving "monthly
    // 15".
    const TAlarmSchedule typed = TAlarmSchedule::Typed("07:30", "15.12.2026", " MONTHLY ", now);
    QCOMPARE(typed.Rule(), "monthly 15");
    QVERIFY(typed.Repeat());
    QCOMPARE(typed.Repeat()->Text(), "monthly 15");
    // At keeps the rule's text as given, without the day. The day is still found when the rule is
    // read, from the date, so both spellings repeat on the 15th.
    const TAlarmSchedule moved = TAlarmSchedule::At(*typed.Moment(), "monthly");
    QCOMPARE(moved, TAlarmSchedule("07:30", "15.12.2026", "monthly"));
    QCOMPARE(moved.Repeat()->Text(), "monthly 15");
    // The seconds are dropped and the hour padded: 9:05:42 becomes "09:05", the form in which the
    // list stores times.
    QCOMPARE(TAlarmSchedule::At(TAlarmMoment{2027, 1, 5, 9, 5, 42}, "-").Time(), "09:05");

    // A rule that cannot be read is kept as typed instead of being replaced, so the user's text is
    // not lost.
    const TAlarmSchedule unread = TAlarmSchedule::Typed("ab:cd", "15.12.2026", "sometimes", now);
    QCOMPARE(unread.Rule(), "sometimes");
    QVERIFY(!unread.RuleReadable() && !unread.Moment() && !unread.Point());
    // The rule is judged apart from the date: " - " stays readable although month 13 gives no
    // point in time.
    QVERIFY(TAlarmSchedule::Typed("07:30", "15.13.2026", " - ", now).RuleReadable());
    QVERIFY(!TAlarmSchedule("07:30", "15.13.2026").Point());

    // A day the calendar lacks, which an older list may hold, never comes; a time the day lacks
    // still passes on the next day.
    for (const char *date : {"29.02.2027", "00.01.2027", "31.04.2027"}) {
        // The numbers can be read, so there is a moment, but no point on the time line belongs to
        // it. Both together make it a schedule that never comes.
        const TAlarmSchedule missing("07:00", date, "daily");
        QVERIFY2(missing.Moment() && !missing.Point() && missing.NeverComes(), date);
    }
    QVERIFY(TAlarmSchedule("07:00", "29.02.2028").Point());
    QVERIFY(!TAlarmSchedule("25:00", "15.12.2026").NeverComes());
    // Unreadable is not the same as never coming: with no numbers in the time, there is no moment
    // to judge.
    QVERIFY(!TAlarmSchedule("ab:cd", "15.12.2026").NeverComes());
}

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(tst_DateTimeReader)
#include "tst_datetimereader.moc"
