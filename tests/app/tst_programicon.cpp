/*
 * Draws the icon at given sizes and times and checks single pixels, then checks that the window
 * icon, with no theme to draw on, is built from those same drawings.
 */
#include "ProgramIcon.h"

#include <QtTest>

// The icon the windows carry when no icon theme holds the program's own.
class tst_ProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheTimeOnARoundedFace_data();
    void drawsTheTimeOnARoundedFace();
    void windowsCarryTheDrawnIconWithoutATheme();
};

void tst_ProgramIcon::drawsTheTimeOnARoundedFace_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("menu") << 16;
    QTest::newRow("task switcher") << 64;
}

// Transparent, or nearly, in the rounded corners, black face, lime dots; another time, other dots.
void tst_ProgramIcon::drawsTheTimeOnARoundedFace()
{
    QFETCH(int, size);
    const QImage icon = TProgramIcon::Draw(size, 10, 8);
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(qAlpha(icon.pixel(0, 0)) < 128);
    // Halfway along the top edge, clear of the rounded corners; the mask drops the alpha byte, so
    // only the colour counts.
    QCOMPARE(icon.pixelColor(size / 2, 1).rgb() & 0xFFFFFF, 0u);
    bool lit = false;
    // Stops at the first pixel of exactly Qt::green; a blended shade does not count.
    for (int y = 0; y < size && !lit; ++y)
        for (int x = 0; x < size && !lit; ++x)
            lit = icon.pixelColor(x, y) == QColor(Qt::green);
    QVERIFY(lit);
    QVERIFY(TProgramIcon::Draw(size, 11, 9) != icon);
}

void tst_ProgramIcon::windowsCarryTheDrawnIconWithoutATheme()
{
    // With no search paths, no installed theme can supply the icon.
    QIcon::setThemeSearchPaths({});
    const QIcon icon = TProgramIcon::WindowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    // QImage equality also compares formats, so both sides are converted first.
    QCOMPARE(icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32),
             TProgramIcon::Draw(16, 10, 8).convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(tst_ProgramIcon)
#include "tst_programicon.moc"
