#include "WindowManager.h"

#include <QTest>
#include <QWindow>

// On a display without X11 (Qt's offscreen platform here) the window manager's requests are
// harmless and report that nothing was done.
class WindowManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void noWindowMayBypassTheWindowManager();
    void requestsOnAWindowDoNothing();
    void requestsOnNoWindowDoNothing();
};

void WindowManagerTest::noWindowMayBypassTheWindowManager()
{
    QVERIFY(!TWindowManager::CanBypass());
}

void WindowManagerTest::requestsOnAWindowDoNothing()
{
    QWindow window;
    window.create();
    const auto id = static_cast<std::uint64_t>(window.winId());
    QVERIFY(id != 0);

    QVERIFY(!TWindowManager::SkipTaskbar(id));
    QVERIFY(!TWindowManager::ActivateWindow(id));
    TWindowManager::Flush();
    QVERIFY(!window.isVisible());
}

void WindowManagerTest::requestsOnNoWindowDoNothing()
{
    QVERIFY(!TWindowManager::SkipTaskbar(0));
    QVERIFY(!TWindowManager::ActivateWindow(0));
}

QTEST_MAIN(WindowManagerTest)
#include "tst_WindowManager.moc"
