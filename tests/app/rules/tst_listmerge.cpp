/*
 * Checks a three-way merge: base is the list both programs started from, mine this program's state
 * and theirs what the other one saved. Base and mine pair up by id, while the table gives theirs
 * no ids, so its alarms have to be recognised by content. Theirs sets the order of the result;
 * this program's changes go into it, and what finds no partner there is put at the end. Further
 * tests pin what SameAlarm compares and that pairing stays quick for long lists.
 */
#include "ListMerge.h"

#include "AlarmSamples.h"
#include "ListLine.h"

#include <QtTest>

using namespace ListLine;

// This program's changes made to what another program saved meanwhile.
class tst_ListMerge : public QObject
{
    Q_OBJECT

private slots:
    void merge_data();
    void merge();
    void sameAlarmLeavesOutIdAndState();
    void largeListsMergeAtOnce();
};

void tst_ListMerge::merge_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("expected");

    // Nothing saved elsewhere: the merge is this program's list.
    QTest::newRow("alone, added") << "1A+ 2B-"
                                  << "1A+ 2B- 3C+"
                                  << "A+ B-"
                                  << "A+ B- C+";
    QTest::newRow("alone, deleted") << "1A+ 2B- 3C+"
                                    << "1A+ 3C+"
                                    << "A+ B- C+"
                                    << "A+ C+";
    QTest::newRow("alone, edited") << "1A+ 2B-"
                                   << "1X+ 2B-"
                                   << "A+ B-"
                                   << "X+ B-";
    // State is no part of the pairing, so an alarm switched here is still found in theirs and
    // takes the new state in both directions.
    QTest::newRow("alone, switched") << "1A+ 2B-"
                                     << "1A- 2B+"
                                     << "A+ B-"
                                     << "A- B+";
    QTest::newRow("alone, twins") << "1A+ 2A+"
                                  << "1A+ 2X+"
                                  << "A+ A+"
                                  << "A+ X+";
    // Both added: theirs first, then this program's.
    QTest::newRow("both added") << "1A+"
                                << "1A+ 2M+"
                                << "A+ T+"
                                << "A+ T+ M+";
    // A is missing from theirs and was not touched here, so the deletion there holds and A does
    // not come back.
    QTest::newRow("added here, deleted there") << "1A+ 2B+"
                                               << "1A+ 2B+ 3M+"
                                               << "B+"
                                               << "B+ M+";
    // T has no partner in base, which marks it as added there and keeps it, while A was in base
    // and is gone from mine, which marks it as deleted here.
    QTest::newRow("deleted here, added there") << "1A+ 2B+"
                                               << "2B+"
                                               << "A+ B+ T+"
                                               << "B+ T+";
    QTest::newRow("deleted on both") << "1A+ 2B+"
                                     << "2B+"
                                     << "B+"
                                     << "B+";
    // Fired there, so off there: it stays off whatever else this program did to it.
    QTest::newRow("fired there, unchanged here") << "1A+ 2B+"
                                                 << "1A+ 2B+"
                                                 << "A- B+"
                                                 << "A- B+";
    // The two changes touch different parts and are joined: the message X comes from here, the off
    // state from there.
    QTest::newRow("fired there, edited here") << "1A+ 2B+"
                                              << "1X+ 2B+"
                                              << "A- B+"
                                              << "X- B+";
    QTest::newRow("fired there, switched off here") << "1A+"
                                                    << "1A-"
                                                    << "A-"
                                                    << "A-";
    // Theirs is off only because base was; nothing changed there, so switching it on here wins.
    QTest::newRow("switched on here, off there") << "1A-"
                                                 << "1A+"
                                                 << "A-"
                                                 << "A+";
    // A deletion here wins over a firing there; A does not stay behind switched off.
    QTest::newRow("fired there, deleted here") << "1A+ 2B+"
                                               << "2B+"
                                               << "A- B+"
                                               << "B+";
    // Moved on there by a firing or a snooze: still the alarm this program changed, never a copy;
    // a schedule left alone here stays moved on.
    QTest::newRow("moved on there, unchanged here") << "1A+ 2B+"
                                                    << "1A+ 2B+"
                                                    << "A>+ B+"
                                                    << "A>+ B+";
    // The schedule was not changed here, so the moved-on one from theirs stays, and only the
    // message is taken from mine.
    QTest::newRow("moved on there, edited here") << "1A+ 2B+"
                                                 << "1X+ 2B+"
                                                 << "A>+ B+"
                                                 << "X>+ B+";
    // Both sides changed the schedule, and the one set here wins: ">>" replaces ">".
    QTest::newRow("moved on there, rescheduled here") << "1A+"
                                                      << "1A>>+"
                                                      << "A>+"
                                                      << "A>>+";
    // Switching off carries the state alone; the schedule stays where the other program moved it.
    QTest::newRow("moved on there, switched off here") << "1A+"
                                                       << "1A-"
                                                       << "A>+"
                                                       << "A>-";
    QTest::newRow("moved on there, deleted here") << "1A+ 2B+"
                                                  << "2B+"
                                                  << "A>+ B+"
                                                  << "B+";
    // Only a move forward is followed. Here theirs has the earlier schedule, so A+ counts as
    // another alarm and the edited one is added beside it.
    QTest::newRow("moved back there, edited here") << "1A>+"
                                                   << "1X>+"
                                                   << "A+"
                                                   << "A+ X>+";
    // Changed here, changed or gone there: both are kept.
    QTest::newRow("edited on both") << "1A+ 2B+"
                                    << "1M+ 2B+"
                                    << "T+ B+"
                                    << "T+ B+ M+";
    // An edit here outweighs the deletion there: M has no partner left in theirs and goes to the
    // end. Without the edit A would stay deleted, as in the row "added here, deleted there".
    QTest::newRow("edited here, deleted there") << "1A+ 2B+"
                                                << "1M+ 2B+"
                                                << "B+"
                                                << "B+ M+";
    // The edited alarm keeps the place it has in theirs, so M comes first although it was second
    // here.
    QTest::newRow("edited here, reordered there") << "1A+ 2B+"
                                                  << "1A+ 2M+"
                                                  << "B+ A+"
                                                  << "M+ A+";
    // Twins pair one to one: theirs holds a single A, so one of the two base alarms has no partner
    // and counts as deleted there. B is still found and switched off.
    QTest::newRow("twins, one deleted there") << "1A+ 2A+ 3B+"
                                              << "1A+ 2A+ 3B-"
                                              << "A+ B+"
                                              << "A+ B-";
    // One deletion here takes away one twin, not both, so an A remains before T.
    QTest::newRow("twins, one deleted here") << "1A+ 2A+"
                                             << "1A+"
                                             << "A+ A+ T+"
                                             << "A+ T+";
}

void tst_ListMerge::merge()
{
    QFETCH(QString, base);
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(QString, expected);
    // The expected texts carry no ids, even for alarms taken from mine such as 3C+, so the merge
    // is not to hand on this program's ids for them.
    QCOMPARE(line(TListMerge::Merge(list(base), list(mine), list(theirs))), expected);
}

void tst_ListMerge::sameAlarmLeavesOutIdAndState()
{
    const TAlarm alarm = list("1A+")[0];
    QVERIFY(TListMerge::SameAlarm(alarm, list("2A-")[0]));
    // One slot at a time is altered by an added "x", so each has to make a difference on its own;
    // a field SameAlarm ignored would fail here.
    for (int field = 0; field < AlarmSamples::SlotCount; ++field)
        QVERIFY(!TListMerge::SameAlarm(
            alarm, AlarmSamples::withSlot(alarm, field, AlarmSamples::slotText(alarm, field) + "x")));
}

// A list of a hundred thousand alarms is paired in one pass: alarm against alarm it would take
// many minutes, in one pass well under a second (seconds in a debug build on a busy machine).
void tst_ListMerge::largeListsMergeAtOnce()
{
    std::vector<TAlarm> base;
    for (std::uint32_t id = 1; id <= 100000; ++id)
        base.push_back({.Id = id, .Schedule = {"07:30", ""}, .Text = std::to_string(id), .InUse = true});
    std::vector<TAlarm> mine = base;
    mine[5].InUse = false;
    std::vector<TAlarm> theirs = base;
    // Reversed, so alarms at the same index do not belong together and pairing by position cannot
    // pass.
    std::ranges::reverse(theirs);
    QElapsedTimer timer;
    timer.start();
    const std::vector<TAlarm> merged = TListMerge::Merge(base, mine, theirs);
    // The limit is wide so that a slow machine passes; comparing each alarm with each would mean
    // up to ten thousand million comparisons.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(merged.size(), base.size());
    // mine[5] sits at index 99999 - 5 = 99994 in the reversed list, which is size() - 6. Finding
    // it off there shows that the change reached the right alarm and that the order of theirs was
    // kept.
    QVERIFY(!merged[merged.size() - 6].InUse);
}

QTEST_APPLESS_MAIN(tst_ListMerge)
#include "tst_listmerge.moc"
