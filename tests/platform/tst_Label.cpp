/*
 * Checks that TLabel shows its caption literally, whatever markup it contains, and gives the same
 * bytes back.
 */
#include "Label.h"

#include <QtTest>

class tst_Label : public QObject
{
    Q_OBJECT

private slots:
    void captionIsShownAsItIs_data();
    void captionIsShownAsItIs();
};

void tst_Label::captionIsShownAsItIs_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QString>("shown");

    // clang-format off
    QTest::newRow("plain") << QByteArray("Execute program") << "Execute program";
    QTest::newRow("markup") << QByteArray("<b>bold</b> &amp;") << "<b>bold</b> &amp;";
    // The caption is in Windows-1251, one byte a letter, and has to reach the screen as Unicode.
    QTest::newRow("Cyrillic") << QByteArray("\xC2\xF1\xE5 \xF4\xE0\xE9\xEB\xFB") << "Все файлы";
    // clang-format on
}

void tst_Label::captionIsShownAsItIs()
{
    QFETCH(QByteArray, caption);
    TLabel label;

    label.SetCaption(caption.toStdString());

    QTEST(label.text(), "shown");
    QCOMPARE(label.textFormat(), Qt::PlainText);
    // Caption returns the original bytes, not the converted text.
    QCOMPARE(QByteArray::fromStdString(label.Caption()), caption);
    QVERIFY(!label.autoFillBackground());
}

QTEST_MAIN(tst_Label)
#include "tst_Label.moc"
