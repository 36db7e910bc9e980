/*
 * Checks how windows of one size are spread over a screen area by numbered places. TopLeft turns a
 * place into a corner, PlaceCount says how many places fit before the numbering wraps to the
 * centre, and FreePlace picks a place from the list of those in use. The expected numbers follow
 * from a step of 24 both right and down, starting at the centred corner. The calls need no object:
 * screen, window size and taken places are passed in.
 */
#include "NotificationPlace.h"

#include <QtTest>
#include <vector>

Q_DECLARE_METATYPE(TScreenArea)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The literal corners in the rows are worked out from this size, so a change here means
// recomputing them.
constexpr int Width = 464;
constexpr int Height = 294;
// A screen with a panel along its top, as an available area.
const TScreenArea wide{0, 30, 1280, 994};

} // namespace

// Where notification windows open: at the centre, then stepping down and right, back to the
// centre before leaving the screen.
class tst_NotificationPlace : public QObject
{
    Q_OBJECT

private slots:
    void topLeft_data();
    void topLeft();
    void placeCount_data();
    void placeCount();
    void freePlace_data();
    void freePlace();
};

void tst_NotificationPlace::topLeft_data()
{
    QTest::addColumn<TScreenArea>("screen");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // clang-format off
    QTest::newRow("first at the centre") << wide << 0 << 408 << 380;
    QTest::newRow("second a step on") << wide << 1 << 432 << 404;
    QTest::newRow("third two steps on") << wide << 2 << 456 << 428;
    // The centre is (1280 - 464) / 2 = 408 and 30 + (994 - 294) / 2 = 380, and 14 steps add 336.
    // The bottom edge is then 716 + 294 = 1010 of 1024; one more step would reach 1034.
    QTest::newRow("last that fits") << wide << 14 << 744 << 716;
    QTest::newRow("back at the centre") << wide << 15 << 408 << 380;
    QTest::newRow("screen off the origin") << TScreenArea{1280, 0, 1024, 768} << 1 << 1280 + 280 + 24 << 237 + 24;
    // The 48 of room beyond the centred corner holds two steps, so the places are 0 to 2 and 3
    // falls back on 0.
    QTest::newRow("small screen wraps after three") << TScreenArea{0, 0, 560, 390} << 3 << 48 << 48;
    QTest::newRow("small screen, second place") << TScreenArea{0, 0, 560, 390} << 1 << 72 << 72;
    // Plain centring would give -32 and -47; the corner stays at the screen's own instead.
    QTest::newRow("screen smaller than the window") << TScreenArea{0, 0, 400, 200} << 2 << 0 << 0;
    // clang-format on
}

void tst_NotificationPlace::topLeft()
{
    QFETCH(TScreenArea, screen);
    QFETCH(int, place);
    QFETCH(int, x);
    QFETCH(int, y);

    const TNotificationPlace::TCorner corner = TNotificationPlace::TopLeft(place, screen, Width, Height);
    QCOMPARE(corner.X, x);
    QCOMPARE(corner.Y, y);
}

void tst_NotificationPlace::placeCount_data()
{
    QTest::addColumn<TScreenArea>("screen");
    QTest::addColumn<int>("count");

    // clang-format off
    QTest::newRow("wide screen") << wide << 15;
    QTest::newRow("a step of room beside the centre") << TScreenArea{0, 0, Width + 48, Height + 48} << 2;
    // 46 to spare leaves 23 on each side, one short of a step.
    QTest::newRow("just short of a step") << TScreenArea{0, 0, Width + 46, Height + 46} << 1;
    // A step goes down as well as right, so no spare height means one place, however wide the
    // screen.
    QTest::newRow("room to the right only") << TScreenArea{0, 0, 1920, Height} << 1;
    QTest::newRow("window the size of the screen") << TScreenArea{0, 0, Width, Height} << 1;
    QTest::newRow("screen smaller than the window") << TScreenArea{0, 0, 400, 200} << 1;
    // clang-format on
}

void tst_NotificationPlace::placeCount()
{
    QFETCH(TScreenArea, screen);
    QFETCH(int, count);

    QCOMPARE(TNotificationPlace::PlaceCount(screen, Width, Height), count);
    // The last place keeps the window on the screen, as far as the screen can hold it.
    const TNotificationPlace::TCorner last = TNotificationPlace::TopLeft(count - 1, screen, Width, Height);
    // max() covers a screen narrower than the window: for a width of 400 the right edge may reach
    // 464.
    QVERIFY(last.X + Width <= screen.Left + std::max(screen.Width, Width));
    QVERIFY(last.Y + Height <= screen.Top + std::max(screen.Height, Height));
}

void tst_NotificationPlace::freePlace_data()
{
    QTest::addColumn<std::vector<int>>("taken");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("place");

    // clang-format off
    QTest::newRow("none open") << std::vector<int>{} << 15 << 0;
    QTest::newRow("the next one") << std::vector<int>{0, 1} << 15 << 2;
    QTest::newRow("a closed one's place again") << std::vector<int>{0, 2} << 15 << 1;
    QTest::newRow("the centre freed") << std::vector<int>{1, 2} << 15 << 0;
    QTest::newRow("every place taken") << std::vector<int>{0, 1, 2} << 3 << 0;
    // Four windows on three places: 0 is held twice, 1 and 2 once, and the answer moves on to 1.
    QTest::newRow("every place taken, more windows") << std::vector<int>{0, 1, 2, 0} << 3 << 1;
    // clang-format on
}

void tst_NotificationPlace::freePlace()
{
    QFETCH(std::vector<int>, taken);
    QFETCH(int, count);
    QFETCH(int, place);

    QCOMPARE(TNotificationPlace::FreePlace(taken, count), place);
}

QTEST_APPLESS_MAIN(tst_NotificationPlace)
#include "tst_notificationplace.moc"
