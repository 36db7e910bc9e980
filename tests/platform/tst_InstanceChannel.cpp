// The single-instance channel on real sockets: the names it gives displays.
#include "InstanceChannel.h"

#include <QTest>

class TestInstanceChannel : public QObject
{
    Q_OBJECT
private slots:
    void displayName_data();
    void displayName();
};

void TestInstanceChannel::displayName_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("local") << ":131" << ":131";
    QTest::newRow("local with screen") << ":131.0" << ":131";
    QTest::newRow("local, other screen") << ":131.1" << ":131";
    QTest::newRow("unix host") << "unix:131" << ":131";
    QTest::newRow("unix host with screen") << "unix:131.0" << ":131";
    QTest::newRow("unix protocol") << "unix/:131" << ":131";
    QTest::newRow("unix protocol and host") << "unix/unix:131.0" << ":131";
    QTest::newRow("leading zero") << ":0131" << ":131";
    QTest::newRow("tcp") << "localhost:10.0" << "localhost:10";
    QTest::newRow("tcp, no screen") << "localhost:10" << "localhost:10";
    QTest::newRow("tcp protocol") << "tcp/localhost:10" << "localhost:10";
    QTest::newRow("host in capitals") << "LocalHost:10" << "localhost:10";
    QTest::newRow("other host") << "clock.example.org:2.1" << "clock.example.org:2";
    QTest::newRow("ipv6 host") << "[::1]:3" << "_::1_:3";
    QTest::newRow("host with odd characters") << "a b/c\n:4" << "c_:4";
    QTest::newRow("unset") << "" << "none";
    QTest::newRow("no number") << "unix:" << "unix:";
    QTest::newRow("number not a number") << ":x1" << ":x1";
    QTest::newRow("empty screen") << ":1." << ":1.";
    QTest::newRow("screen not a number") << ":1.x" << ":1.x";
    QTest::newRow("number too large") << ":99999999999" << ":99999999999";
    QTest::newRow("no colon, odd characters") << "../x y" << ".._x_y";
    // clang-format on
}

void TestInstanceChannel::displayName()
{
    QFETCH(QString, display);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(TInstanceChannel::DisplayName(display.toStdString())), name);
}

QTEST_MAIN(TestInstanceChannel)
#include "tst_InstanceChannel.moc"
