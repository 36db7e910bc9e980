/*
 * Checks TImage from three sides: its size against its picture's, the pixels it paints, and its
 * answer to a click from the mouse or from a screen reader. Whether OnClick is set decides both
 * what a click does and how the image presents itself to a screen reader.
 */
#include "Image.h"

#include "Hint.h"

#include <QAccessible>
#include <QtTest>

namespace {

// A 3 x 2 picture: red top row, blue bottom row.
void paintPicture(TBitmap &picture)
{
    picture.SetSize(3, 2);
    picture.Canvas().Brush = {clRed, bsSolid};
    // Right and bottom are exclusive, so {0, 0, 3, 1} fills row 0 alone and the next rectangle row
    // 1.
    picture.Canvas().FillRect({0, 0, 3, 1});
    picture.Canvas().Brush = {clBlue, bsSolid};
    picture.Canvas().FillRect({0, 1, 3, 2});
}

} // namespace

class tst_Image : public QObject
{
    Q_OBJECT

private slots:
    void autoSizeFitsThePicture();
    void paintsThePicture();
    void click_data();
    void click();
    void screenReaderPress_data();
    void screenReaderPress();
};

void tst_Image::autoSizeFitsThePicture()
{
    TBitmap picture;
    paintPicture(picture);
    TImage image;
    image.resize(40, 30);

    image.SetPicture(picture);
    // Without auto size the picture leaves the size alone; switching it on below fits the image at
    // once, with no new picture.
    QCOMPARE(image.size(), QSize(40, 30));

    image.SetAutoSize(true);
    QCOMPARE(image.size(), QSize(3, 2));
    picture.SetSize(13, 25);
    image.SetPicture(picture);
    QCOMPARE(image.size(), QSize(13, 25));
    QCOMPARE(image.Picture().Width(), 13);
}

void tst_Image::paintsThePicture()
{
    TBitmap picture;
    paintPicture(picture);
    TImage image;
    image.SetAutoSize(true);
    image.SetPicture(picture);

    const QImage shown = image.grab().toImage();

    QCOMPARE(shown.size(), QSize(3, 2));
    // The far end of the top row and the start of the bottom one: a stretched, shifted or
    // upside-down picture would miss one of the colours.
    QCOMPARE(shown.pixelColor(2, 0), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(0, 1), QColor(Qt::blue));
}

void tst_Image::click_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<int>("clicks");

    // clang-format off
    QTest::newRow("left click") << int(Qt::LeftButton) << QPoint(5, 5) << 1;
    // The image is 13 wide, so x = 50 lies outside although the press at (5, 5) was inside.
    QTest::newRow("released outside") << int(Qt::LeftButton) << QPoint(50, 5) << 0;
    QTest::newRow("right click") << int(Qt::RightButton) << QPoint(5, 5) << 0;
    // clang-format on
}

void tst_Image::click()
{
    QFETCH(int, button);
    QFETCH(QPoint, releasedAt);
    TImage image;
    image.resize(13, 25);
    QList<TObject *> senders;
    image.OnClick = [&senders](TObject *sender) { senders.append(sender); };

    QTest::mousePress(&image, Qt::MouseButton(button), {}, QPoint(5, 5));
    QTest::mouseRelease(&image, Qt::MouseButton(button), {}, releasedAt);

    QTEST(int(senders.size()), "clicks");
    // The empty case is tested first because first() needs an element; the rows without a click
    // stop there.
    QVERIFY(senders.isEmpty() || senders.first() == &image);
}

void tst_Image::screenReaderPress_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("reacts to a click")
        << true << QAccessible::Button << QStringList{QAccessibleActionInterface::pressAction()};
    QTest::newRow("only shows") << false << QAccessible::Graphic << QStringList{};
}

// A picture that reacts to a click is a button to a screen reader, named by its hint, whose press
// does what the click does once the screen reader has its answer; one that only shows is a graphic
// with nothing to press.
void tst_Image::screenReaderPress()
{
    QFETCH(bool, clickable);
    TImage image;
    image.resize(13, 25);
    THint::Set(image, "Show alarms");
    int clicks = 0;
    // The handler alone makes the two rows differ; size and hint are the same in both.
    if (clickable)
        image.OnClick = [&clicks](TObject *) { ++clicks; };

    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&image);
    QTEST(spoken->role(), "role");
    QCOMPARE(spoken->text(QAccessible::Name), "Show alarms");
    QTEST(spoken->actionInterface()->actionNames(), "actions");
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is only queued by doAction, so the count stays 0 until processEvents runs it. In
    // the row without a handler the same press has to pass without effect.
    QCOMPARE(clicks, 0);
    QCoreApplication::processEvents();
    QCOMPARE(clicks, clickable ? 1 : 0);
}

QTEST_MAIN(tst_Image)
#include "tst_Image.moc"
