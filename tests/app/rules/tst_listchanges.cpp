/*
 * Takes the difference between two states of a list with Between, and makes it to a third list
 * with Apply. Lists are written as short text: an id, the message, ">" for a schedule moved on,
 * and + or - for on or off. The tests follow the path of a change: found by Between, turned into
 * bytes and back by Encode and Decode, and made by Apply, which alters the given list in place and
 * reports what it made, what had no room and what it could not make.
 */
#include "ListChanges.h"

#include "AlarmRecord.h"
#include "ListLine.h"

#include <QtTest>

using namespace ListLine;

// This program's changes to the list, kept as changes when they could not be saved, and made
// later to the list as another program left it.
class tst_ListChanges : public QObject
{
    Q_OBJECT

private slots:
    void between_data();
    void between();
    void apply_data();
    void apply();
    void bytesKeepTheChanges();
    void listOfAnEarlierVersionIsAdded();
};

void tst_ListChanges::between_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("mine");
    // Each change as its letter and the message after it (before it for a deletion).
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing") << "1A+ 2B-"
                             << "1A+ 2B-"
                             << "";
    QTest::newRow("switched off and deleted") << "1X+ 2Y+"
                                              << "1X-"
                                              << "SX DY";
    // Base and mine pair up by id, so 1A becoming 1C is one edit and not a deletion with an
    // addition. A schedule that moved on counts as an edit too.
    QTest::newRow("edited, moved on and added") << "1A+ 2B+"
                                                << "1C+ 2B>+ 3N+"
                                                << "EC EB AN";
}

void tst_ListChanges::between()
{
    QFETCH(QString, base);
    QFETCH(QString, mine);
    QStringList words;
    for (const TListChange &change : TListChanges::Between(list(base), list(mine))) {
        const bool deleted = change.Kind == TListChange::TKind::Deleted;
        // The letters are indexed by the value of TKind, so their order has to follow the order of
        // the enum; a kind moved or put in between needs the same change here.
        words << QString("ADSE"[int(change.Kind)]) +
                     QString::fromStdString(deleted ? change.Before.Text : change.After.Text);
    }
    QTEST(words.join(' '), "expected");
}

void tst_ListChanges::apply_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("noRoom");
    QTest::addColumn<QStringList>("notMade");

    const QStringList none;
    QTest::newRow("to the list as it was") << "1X+ 2Y+"
                                           << "1X- 3N+"
                                           << "X+ Y+" << 10 << "1X- 3N+" << 3 << 0 << none;
    // Changes find their alarm by content, wherever it stands now: X is switched off but keeps its
    // moved-on schedule, and Z takes the new message W but stays off as the other program left it.
    QTest::newRow("to a changed list") << "1X+ 2Y+ 3Z+"
                                       << "1X- 3W+"
                                       << "Q+ Y+ X>+ Z-" << 10 << "1Q+ 3X>- 4W-" << 3 << 0 << none;
    // An alarm already held is not added twice and keeps its state there, off in this case; the
    // change still counts as made.
    QTest::newRow("an added alarm the list holds") << ""
                                                   << "1N+"
                                                   << "N-" << 10 << "1N-" << 1 << 0 << none;
    // The capacity of 2 leaves one place beside A: N takes it and M is counted under noRoom.
    QTest::newRow("no room") << ""
                             << "1N+ 2M+"
                             << "A+" << 2 << "1A+ 2N+" << 1 << 1 << none;
    // A switch or deletion without its alarm has nothing to act on and is reported in words. An
    // edit still carries a whole alarm, so C is added with a new id and counts as made.
    QTest::newRow("gone meanwhile") << "1X+ 2Y+ 3Z+"
                                    << "1X- 3C+"
                                    << "Q+" << 10 << "1Q+ 2C+" << 1 << 0
                                    << QStringList{
                                           "switched off \"X\" (07:30 15.12.2026): not in the list now",
                                           "deleted \"Y\" (07:30 15.12.2026): not in the list now"};
}

// The ids of the result count up from 1 for the new alarms; those the list had keep theirs.
void tst_ListChanges::apply()
{
    QFETCH(QString, base);
    QFETCH(QString, mine);
    QFETCH(QString, now);
    QFETCH(int, capacity);
    std::vector<TAlarm> alarms = list(now);
    std::uint32_t nextId = 1;
    for (TAlarm &alarm : alarms)
        alarm.Id = nextId++;
    // The callback goes on with the counter that numbered the list, so a new alarm cannot get an
    // id already in use.
    const TListChanges::TApplied applied =
        TListChanges::Apply(TListChanges::Between(list(base), list(mine)), alarms, std::size_t(capacity),
                            [&] { return nextId++; });
    QTEST(line(alarms), "expected");
    QTEST(int(applied.Made), "made");
    QTEST(int(applied.NoRoom.size()), "noRoom");
    QStringList notMade;
    for (const std::string &words : applied.NotMade)
        notMade << QString::fromStdString(words);
    QTEST(notMade, "notMade");
}

void tst_ListChanges::bytesKeepTheChanges()
{
    // One change of each kind: X switched off, Y deleted, Z edited to W, N added.
    const std::vector<TListChange> changes = TListChanges::Between(list("1X+ 2Y+ 3Z+"), list("1X- 3W+ 4N-"));
    QCOMPARE(changes.size(), 4u);
    const std::string bytes = TListChanges::Encode(changes);
    std::vector<TListChange> read = TListChanges::Decode(bytes);
    // Ids are cleared on both sides, so the comparison covers the rest of each change and does not
    // require ids to come through the bytes.
    for (TListChange &change : read)
        change.Before.Id = change.After.Id = 0;
    std::vector<TListChange> expected = changes;
    for (TListChange &change : expected)
        change.Before.Id = change.After.Id = 0;
    QVERIFY(read == expected);
    // A change cut short at the end is left out; the ones before it stay.
    QCOMPARE(TListChanges::Decode(bytes.substr(0, bytes.size() - 1)).size(), 3u);
}

// A set-aside file of an earlier version holds the list itself: each of its alarms is added.
void tst_ListChanges::listOfAnEarlierVersionIsAdded()
{
    // Plain alarm records strung together, with no changes encoded; Decode has to tell the two
    // forms apart from the bytes alone.
    std::string bytes;
    for (const TAlarm &alarm : list("A+ B-"))
        bytes += TAlarmRecord::Encode(alarm);
    std::vector<TAlarm> alarms = list("1A-");
    std::uint32_t nextId = 2;
    const TListChanges::TApplied applied =
        TListChanges::Apply(TListChanges::Decode(bytes), alarms, 10, [&] { return nextId++; });
    // A is already in the list and stays off there, B is added with id 2, and both count as made.
    QCOMPARE(line(alarms), "1A- 2B-");
    QCOMPARE(applied.Made, 2u);
}

QTEST_APPLESS_MAIN(tst_ListChanges)
#include "tst_listchanges.moc"
