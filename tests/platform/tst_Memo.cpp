/*
 * Checks the multi-line box between the program's byte strings in the Windows-1251 code page and
 * the Unicode text of the widget: what SetText and Text carry through, what typing and pasting let
 * in under a length limit, and what Tab and the read-only state do. Before each test or data row
 * init builds a new window and connects OnChange to a counter. The entry rows then send key events
 * or Ctrl+V and compare the resulting bytes.
 */
#include "Memo.h"

#include "Cp1251.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Types text as a keyboard layout would deliver it; '\n' is the Enter key.
void type(QWidget *widget, const QString &text)
{
    for (QChar character : text) {
        const bool enter = character == u'\n';
        QKeyEvent press(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                        enter ? QStringLiteral("\r") : QString(character));
        QApplication::sendEvent(widget, &press);
    }
}

std::string program(const QString &text)
{
    // Fit only for text that lies wholly in the code page; the characters to be refused appear in
    // the typed and pasted columns alone.
    return TCp1251::FromUnicode(text).value();
}

} // namespace

class tst_Memo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textKeepsEveryByte_data();
    void textKeepsEveryByte();
    void entry_data();
    void entry();
    void tabLeavesTheBox();
    void readOnlyTakesNoInput();

private:
    std::unique_ptr<QWidget> m_window;
    // Belongs to m_window, so it is valid only from init to cleanup.
    TMemo *m_memo = nullptr;
    int m_changes = 0;
};

void tst_Memo::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_memo = new TMemo(m_window.get());
    layout->addWidget(m_memo);
    layout->addWidget(new QLineEdit(m_window.get()));
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_memo->setFocus();
    // One test object serves the whole run, so the count must start anew.
    m_changes = 0;
    m_memo->OnChange = [this](TObject *sender) {
        QCOMPARE(sender, static_cast<TObject *>(m_memo));
        ++m_changes;
    };
}

void tst_Memo::cleanup()
{
    m_window.reset();
}

void tst_Memo::textKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lines");

    // clang-format off
    QTest::newRow("lines") << QByteArray("one\r\ntwo\r\n") << QByteArray("one\r\ntwo\r\n") << 3;
    // A lone \n or \r counts as a line break and comes back as \r\n.
    QTest::newRow("lone breaks") << QByteArray("a\nb\rc") << QByteArray("a\r\nb\r\nc") << 3;
    QTest::newRow("Cyrillic") << QByteArray("\xC1\xF3\xE4\xE8\xEB\xFC\xED\xE8\xEA") << QByteArray("\xC1\xF3\xE4\xE8\xEB\xFC\xED\xE8\xEA") << 1;
    // The plain text of a QTextDocument turns a no-break space into an ordinary one, and
    // Windows-1251 assigns no character to 0x98, yet both bytes must come back.
    QTest::newRow("no-break space and 0x98") << QByteArray("a\xA0\x98z") << QByteArray("a\xA0\x98z") << 1;
    QTest::newRow("empty") << QByteArray() << QByteArray() << 1;
    // clang-format on
}

void tst_Memo::textKeepsEveryByte()
{
    QFETCH(QByteArray, given);

    m_memo->SetText(given.toStdString());

    QTEST(QByteArray::fromStdString(m_memo->Text()), "text");
    QTEST(m_memo->document()->blockCount(), "lines");
    QCOMPARE(m_changes, 1);
}

void tst_Memo::entry_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("typed lines") << 0 << "" << false << "Привет\nмир" << "" << "Привет\r\nмир";
    // The euro sign belongs to the code page, so only the Chinese character is dropped.
    QTest::newRow("outside the code page refused") << 0 << "" << false << "a中€b" << "" << "a€b";
    QTest::newRow("paste with line breaks") << 0 << "x" << false << "" << "a\r\nb\nc" << "xa\r\nb\r\nc";
    // One character outside the code page refuses the paste as a whole, the ok included.
    QTest::newRow("paste outside the code page") << 0 << "x" << false << "" << "ok 中" << "x";
    QTest::newRow("typing stops at the limit") << 5 << "" << false << "abcdef" << "" << "abcde";
    // Three characters and two for the break reach 5, so the x is refused.
    QTest::newRow("a break counts two") << 5 << "abc" << false << "\nx" << "" << "abc\r\n";
    QTest::newRow("no room for a break") << 5 << "abcd" << false << "\n" << "" << "abcd";
    QTest::newRow("paste cut to the room") << 5 << "ab" << false << "" << "123456" << "ab123";
    // The room is 3: after 12 one is left, too little for a break, and the 3 behind it is not
    // taken either.
    QTest::newRow("paste cut before a break") << 5 << "ab" << false << "" << "12\n3" << "ab12";
    QTest::newRow("selection makes room") << 5 << "abcde" << true << "" << "vwxyz" << "vwxyz";
    // The limit binds entry only: SetText keeps all six characters.
    QTest::newRow("stored text beyond the limit kept") << 3 << "abcdef" << false << "g" << "" << "abcdef";
    // clang-format on
}

void tst_Memo::entry()
{
    QFETCH(int, maxLength);
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    m_memo->SetMaxLength(maxLength);
    m_memo->SetText(program(start));
    m_memo->moveCursor(QTextCursor::End);
    if (selectAll)
        m_memo->selectAll();

    type(m_memo, typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(m_memo, Qt::Key_V, Qt::ControlModifier);
    }

    QCOMPARE(QByteArray::fromStdString(m_memo->Text()), QByteArray::fromStdString(program(text)));
    // SetText accounts for the first change; a further one must occur exactly when the entry
    // altered the text.
    QCOMPARE(m_changes > 1, text != start);
}

void tst_Memo::tabLeavesTheBox()
{
    m_memo->SetText("a");
    QTest::keyClick(m_memo, Qt::Key_Tab);
    QVERIFY(!m_memo->hasFocus());
    QCOMPARE(m_memo->Text(), "a");
}

void tst_Memo::readOnlyTakesNoInput()
{
    m_memo->SetText("message");
    m_memo->setReadOnly(true);
    m_memo->moveCursor(QTextCursor::End);

    type(m_memo, "x\n");
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(m_memo, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(m_memo->Text(), "message");
}

QTEST_MAIN(tst_Memo)
#include "tst_Memo.moc"
