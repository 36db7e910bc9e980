/*
 * Exercises the mask engine on its own, with no widget, application object or event loop. For the
 * editing rows a new engine is built from a mask and a start text, play runs a short key script on
 * it, and the shown text, stored text, cursor, number of refusals and state of the required places
 * are compared. SetText has its own table, since it places characters by position and not as
 * typing or pasting does. Selection and further mask forms are checked by direct calls.
 */
#include "MaskEngine.h"

#include <QtTest>

namespace {

// After the picture stand a 1, which keeps the separators in the text, and the character shown in
// open places. In the picture 0 is a required digit and 9 an optional one. The leading ! moves a
// short group to the right, so 7:30 becomes _7:30.
const char *const TimeMask = "!90:00;1;_";
// The slash is shown and stored as a dot here, and a typed or pasted dot matches it. Only the year
// is required.
const char *const DateMask = "!99/99/0000;1;_";

// Plays a key script on the engine. Words are separated by blanks: "t=TEXT" types each
// character, "p=TEXT" pastes ('~' stands for a blank in both), and BS, DEL, LEFT, RIGHT, HOME, END, ALL are
// the keys; a leading "s" (SLEFT, SRIGHT, SHOME, SEND) holds Shift. Returns how many typed characters were
// refused.
int play(TMaskEngine &engine, const QString &script)
{
    int refused = 0;
    for (const QString &word : script.split(' ', Qt::SkipEmptyParts)) {
        const std::string argument = word.mid(2).replace('~', ' ').toStdString();
        if (word.startsWith("t=")) {
            // Typing goes on after a refusal, so t=a1b2 counts two, while a refused paste counts
            // one whatever its length.
            for (char character : argument)
                refused += engine.TypeChar(character) ? 0 : 1;
        } else if (word.startsWith("p=")) {
            refused += engine.Paste(argument) ? 0 : 1;
        } else if (word == "BS") {
            engine.Backspace();
        } else if (word == "DEL") {
            engine.Delete();
        } else if (word == "ALL") {
            engine.SelectAll();
        } else {
            const bool extend = word.startsWith('s');
            const QString key = extend ? word.mid(1) : word;
            // An unknown word ends the whole run, so a misspelt key cannot pass as one that does
            // nothing.
            if (key == "LEFT")
                engine.MoveLeft(extend);
            else if (key == "RIGHT")
                engine.MoveRight(extend);
            else if (key == "HOME")
                engine.Home(extend);
            else if (key == "END")
                engine.End(extend);
            else
                qFatal("unknown key word %s", qPrintable(word));
        }
    }
    return refused;
}

} // namespace

class tst_MaskEngine : public QObject
{
    Q_OBJECT

private slots:
    void editing_data();
    void editing();
    void setTextTakesOnlyWhatEachPositionTakes_data();
    void setTextTakesOnlyWhatEachPositionTakes();
    void selectionAndCopy();
    void maskOptions();
};

void tst_MaskEngine::editing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("refused");
    QTest::addColumn<bool>("requiredFilled");

    // Typing digits, and separators that close a short group.
    // clang-format off
    QTest::newRow("time typed in full") << TimeMask << "" << "t=1230" << "12:30" << "12:30" << 5 << 0 << true;
    // The colon closes the hour with one digit in it, moves the 7 from place 0 to place 1 and puts
    // the cursor on 3.
    QTest::newRow("time with a short hour") << TimeMask << "" << "t=7:30" << "_7:30" << " 7:30" << 5 << 0 << true;
    QTest::newRow("time typed with its separator") << TimeMask << "" << "t=12:30" << "12:30" << "12:30" << 5 << 0 << true;
    QTest::newRow("hour only, required positions open") << TimeMask << "" << "t=7" << "7_:__" << "7 :  " << 1 << 0 << false;
    QTest::newRow("empty time") << TimeMask << "" << "" << "__:__" << "  :  " << 0 << 0 << false;
    QTest::newRow("date typed in full") << DateMask << "" << "t=15052009" << "15.05.2009" << "15.05.2009" << 10 << 0 << true;
    QTest::newRow("date with short day and month") << DateMask << "" << "t=1.5.2009" << "_1._5.2009" << " 1. 5.2009" << 10 << 0 << true;
    // A separator typed in an empty group skips it: the cursor goes from 0 to 3 and then to 6.
    QTest::newRow("date with only a year") << DateMask << "" << "t=.." << "__.__.____" << "  .  .    " << 6 << 0 << false;
    QTest::newRow("day left open, year filled") << DateMask << "" << "t=..2009" << "__.__.2009" << "  .  .2009" << 10 << 0 << true;
    QTest::newRow("year partly typed") << DateMask << "" << "t=15052" << "15.05.2___" << "15.05.2   " << 7 << 0 << false;

    // Refused characters change nothing.
    QTest::newRow("letters refused") << TimeMask << "" << "t=a1b2" << "12:__" << "12:  " << 3 << 2 << false;
    QTest::newRow("wrong separator refused") << TimeMask << "" << "t=7." << "7_:__" << "7 :  " << 1 << 1 << false;
    QTest::newRow("blank refused in a required position") << TimeMask << "12:30" << "RIGHT t=~" << "12:30" << "12:30" << 1 << 1 << true;
    QTest::newRow("blank unfills an optional position") << DateMask << "15.05.2009" << "t=~" << "_5.05.2009" << " 5.05.2009" << 1 << 0 << true;
    QTest::newRow("nothing typed past the end") << TimeMask << "12:30" << "END t=1" << "12:30" << "12:30" << 5 << 1 << true;
    QTest::newRow("digits overwrite") << TimeMask << "12:30" << "t=08" << "08:30" << "08:30" << 3 << 0 << true;

    // Backspace and Delete remove one position; the rest of the group moves up.
    QTest::newRow("backspace at the end") << TimeMask << "12:30" << "END BS" << "12:3_" << "12:3 " << 4 << 0 << false;
    // The first two clear the minutes and bring the cursor to 3; the third passes the separator
    // and removes the 2, ending on 1.
    QTest::newRow("backspace over a separator") << TimeMask << "12:30" << "END BS BS BS" << "1_:__" << "1 :  " << 1 << 0 << false;
    QTest::newRow("backspace at the start") << TimeMask << "12:30" << "BS" << "12:30" << "12:30" << 0 << 0 << true;
    QTest::newRow("delete shifts the group") << TimeMask << "12:30" << "DEL" << "2_:30" << "2 :30" << 0 << 0 << false;
    QTest::newRow("delete twice empties the group") << TimeMask << "12:30" << "DEL DEL" << "__:30" << "  :30" << 0 << 0 << false;
    // The cursor stands on the separator at 2. Delete looks past it, removes the 3 and lets the 0
    // move up, while the cursor stays.
    QTest::newRow("delete before a separator") << TimeMask << "12:30" << "RIGHT RIGHT DEL" << "12:0_" << "12:0 " << 2 << 0 << false;
    QTest::newRow("delete at the end") << TimeMask << "12:30" << "END DEL" << "12:30" << "12:30" << 5 << 0 << true;

    // Cursor moves stay inside the field; a selection is cleared as a whole.
    QTest::newRow("left at the start") << TimeMask << "12:30" << "LEFT" << "12:30" << "12:30" << 0 << 0 << true;
    QTest::newRow("right at the end") << TimeMask << "12:30" << "END RIGHT" << "12:30" << "12:30" << 5 << 0 << true;
    QTest::newRow("selection deleted") << TimeMask << "12:30" << "sRIGHT sRIGHT sRIGHT DEL" << "__:30" << "  :30" << 0 << 0 << false;
    QTest::newRow("backwards selection deleted") << DateMask << "15.05.2009" << "END sLEFT sLEFT BS" << "15.05.20__" << "15.05.20  " << 8 << 0 << false;
    QTest::newRow("typing replaces the selection") << TimeMask << "12:30" << "sEND t=9" << "9_:__" << "9 :  " << 1 << 0 << false;
    // Delete can empty the field only if the refused x left the selection standing.
    QTest::newRow("refused character keeps the selection") << TimeMask << "12:30" << "ALL t=x DEL" << "__:__" << "  :  " << 0 << 1 << false;
    QTest::newRow("select all and retype") << TimeMask << "12:30" << "ALL t=0745" << "07:45" << "07:45" << 5 << 0 << true;
    QTest::newRow("home after moves") << TimeMask << "12:30" << "END LEFT sHOME" << "12:30" << "12:30" << 0 << 0 << true;

    // Pasting takes the whole text or nothing.
    QTest::newRow("paste a time") << TimeMask << "" << "p=23:59" << "23:59" << "23:59" << 5 << 0 << true;
    QTest::newRow("paste a short date") << DateMask << "" << "p=3.2.2009" << "_3._2.2009" << " 3. 2.2009" << 10 << 0 << true;
    // The blank character counts as an open place in a paste, so a copied edit text can be pasted
    // back.
    QTest::newRow("paste an edit text") << TimeMask << "" << "p=_7:30" << "_7:30" << " 7:30" << 5 << 0 << true;
    QTest::newRow("paste with a wrong separator") << TimeMask << "" << "p=12.30" << "__:__" << "  :  " << 0 << 1 << false;
    QTest::newRow("paste of letters") << TimeMask << "12:30" << "p=ab" << "12:30" << "12:30" << 0 << 1 << true;
    // The first five characters would fit, but the sixth makes the whole paste fail. SetText drops
    // the excess instead.
    QTest::newRow("paste too long") << TimeMask << "" << "p=12:345" << "__:__" << "  :  " << 0 << 1 << false;
    QTest::newRow("paste over a selection") << DateMask << "15.05.2009" << "END sLEFT sLEFT sLEFT sLEFT p=2010" << "15.05.2010" << "15.05.2010" << 10 << 0 << true;
    // clang-format on
}

void tst_MaskEngine::editing()
{
    QFETCH(QString, mask);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    TMaskEngine engine(mask.toStdString());
    engine.SetText(start.toStdString());

    const int refused = play(engine, keys);

    QTEST(QString::fromStdString(engine.EditText()), "editText");
    QTEST(QString::fromStdString(engine.Text()), "text");
    QTEST(engine.Cursor(), "cursor");
    QTEST(refused, "refused");
    QTEST(engine.RequiredFilled(), "requiredFilled");
    // Open places are spaces and both masks keep their separators, so the text has the full length
    // even when nothing is entered.
    QCOMPARE(engine.Text().size(), std::size_t(engine.Length()));
}

void tst_MaskEngine::setTextTakesOnlyWhatEachPositionTakes_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstUnfilledRequired");

    // clang-format off
    QTest::newRow("initial time") << TimeMask << "  :  " << "__:__" << "  :  " << 1;
    QTest::newRow("initial date") << DateMask << "  .  .    " << "__.__.____" << "  .  .    " << 6;
    QTest::newRow("stored time") << TimeMask << "07:05" << "07:05" << "07:05" << -1;
    QTest::newRow("time with a blank hour") << TimeMask << " 7:05" << "_7:05" << " 7:05" << -1;
    QTest::newRow("stored date") << DateMask << "14.12.2008" << "14.12.2008" << "14.12.2008" << -1;
    // The characters at places 2 and 5 are skipped whatever they are, unlike in a paste, where a
    // wrong separator is refused.
    QTest::newRow("separators are not read") << DateMask << "14/12-2008" << "14.12.2008" << "14.12.2008" << -1;
    // The letters leave places 1 and 4 open, and the 1 is not moved to the right as a typed
    // separator would move it.
    QTest::newRow("letters leave positions open") << TimeMask << "1x:3y" << "1_:3_" << "1 :3 " << 1;
    QTest::newRow("short text") << DateMask << "3.2.2009" << "3_._2.09__" << " 3. 2.09  " << 8;
    QTest::newRow("long text") << TimeMask << "12:345" << "12:34" << "12:34" << -1;
    QTest::newRow("empty text") << TimeMask << "" << "__:__" << "  :  " << 1;
    // clang-format on
}

void tst_MaskEngine::setTextTakesOnlyWhatEachPositionTakes()
{
    QFETCH(QString, mask);
    QFETCH(QString, given);
    TMaskEngine engine(mask.toStdString());
    engine.SetText("99:99");
    engine.End(false);

    engine.SetText(given.toStdString());

    QTEST(QString::fromStdString(engine.EditText()), "editText");
    QTEST(QString::fromStdString(engine.Text()), "text");
    QTEST(engine.FirstUnfilledRequired(), "firstUnfilledRequired");
    QCOMPARE(engine.Cursor(), 0);
    QCOMPARE(engine.SelLength(), 0);
}

void tst_MaskEngine::selectionAndCopy()
{
    TMaskEngine engine(DateMask);
    engine.SetText(" 5.05.2009");
    engine.SetCursor(1);
    // Extending keeps the start at 1 and moves the cursor to 5, so places 1 to 4 are selected:
    // 5.05.
    engine.SetCursor(5, true);
    QCOMPARE(engine.SelStart(), 1);
    QCOMPARE(engine.SelLength(), 4);
    QCOMPARE(engine.SelectedText(), "5.05");

    // The start at 1 still holds, and -3 is limited to 0, which leaves only place 0, the open one,
    // selected.
    engine.SetCursor(-3, true);
    QCOMPARE(engine.SelStart(), 0);
    QCOMPARE(engine.SelectedText(), "_");
    engine.SetCursor(40);
    QCOMPARE(engine.Cursor(), 10);
    QCOMPARE(engine.SelLength(), 0);
}

void tst_MaskEngine::maskOptions()
{
    // The 0 keeps the separator out of Text but not out of EditText, and * marks the open places.
    TMaskEngine withoutSeparators("!90:00;0;*");
    withoutSeparators.Paste("7:30");
    QCOMPARE(withoutSeparators.EditText(), "*7:30");
    QCOMPARE(withoutSeparators.Text(), " 730");
    QCOMPARE(withoutSeparators.BlankChar(), '*');

    // Without the ! a short group stays at the left. These places are all optional, so the two
    // open ones do not count as missing.
    TMaskEngine blanksLast("99:99;1;_");
    blanksLast.Paste("7:3");
    QCOMPARE(blanksLast.EditText(), "7_:3_");
    QCOMPARE(blanksLast.Text(), "7 :3 ");
    QVERIFY(blanksLast.RequiredFilled());

    // With no parts after the picture, the separator stays in the text and open places show an
    // underscore. The hyphen stands for itself.
    TMaskEngine otherLiteral("00-00");
    QCOMPARE(otherLiteral.EditText(), "__-__");
    QVERIFY(otherLiteral.Paste("12-34"));
    QCOMPARE(otherLiteral.Text(), "12-34");
}

QTEST_APPLESS_MAIN(tst_MaskEngine)
#include "tst_MaskEngine.moc"
