#include "StripWindow.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// The strip on a display without X11 (Qt's offscreen platform here): a frameless, stay-on-top
// tool window that refuses the focus, managed like any other window.
class StripWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void isAToolWindowTheWindowManagerKeeps();
    void showsAndStaysAboveWithoutTakingTheFocus();
};

void StripWindowTest::isAToolWindowTheWindowManagerKeeps()
{
    QWidget strip;
    TStripWindow::Prepare(&strip);

    QCOMPARE(strip.windowFlags(),
             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    QVERIFY(strip.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(strip.testAttribute(Qt::WA_X11DoNotAcceptFocus));
}

void StripWindowTest::showsAndStaysAboveWithoutTakingTheFocus()
{
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QWidget strip;
    TStripWindow::Prepare(&strip);

    TStripWindow::KeepAbove(&strip);
    QVERIFY(!strip.isVisible());
    TStripWindow::ShowWithoutFocus(&strip);
    TStripWindow::ShowWithoutFocus(&strip);
    TStripWindow::KeepAbove(&strip);
    QVERIFY(strip.isVisible());
    QCOMPARE(QApplication::activeWindow(), &other);
}

QTEST_MAIN(StripWindowTest)
#include "tst_StripWindow.moc"
