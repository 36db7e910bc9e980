#include "Qor_AlarmList.h"

#include "Color.h"
#include "Qor_Button.h"

#include <QPointer>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>
#include <tuple>

namespace {

using TListAction = std::function<void(TQor_AlarmList &)>;

// Makes the list's add-row an enabled alarm, as the options window does after the editor.
void fillAddRow(TQor_AlarmList &list)
{
    TQor_ListRow &row = list.ListRows().Items(list.ListRows().Count() - 1);
    row.SetTime("07:30");
    row.SetDate("14.12.2008");
    row.SetText("Wake up");
    row.SetRule("-");
    row.SetFullItem(true);
    row.SetInUse(true);
}

// A list of that many enabled alarms, built through the add-row.
void fillAlarms(TQor_AlarmList &list, int count)
{
    list.EnsureAddRow();
    for (int i = 0; i < count; ++i)
        fillAddRow(list);
}

// The list's rows in one line: '+' an add-row, 'C' an enabled alarm, 'N' a disabled one, '?' a
// row whose buttons do not match any of the three states.
QString states(TQor_AlarmList &list)
{
    QString line;
    for (int i = 0; i < list.ListRows().Count(); ++i) {
        TQor_ListRow &row = list.ListRows().Items(i);
        const bool shown = row.AlarmButton().isVisibleTo(&list) && row.DeleteButton().isVisibleTo(&list);
        const bool hidden = !row.AlarmButton().isVisibleTo(&list) && !row.DeleteButton().isVisibleTo(&list);
        const TQor_ButtonType type = row.SwitchButton().ButtonType();
        if (!row.SwitchButton().isVisibleTo(&list))
            line += '?';
        else if (!row.FullItem() && type == btPlus && hidden)
            line += '+';
        else if (row.FullItem() && type == btCheck && shown)
            line += 'C';
        else if (row.FullItem() && type == btNone && shown)
            line += 'N';
        else
            line += '?';
    }
    return line;
}

QStringList columnTexts(const TQor_ColumnPanel &button)
{
    QStringList texts;
    for (int i = 0; i < button.ColumnList().Count(); ++i)
        texts << QString::fromStdString(button.ColumnList().Items(i).ColumnText());
    return texts;
}

QList<int> columnSizes(const TQor_ColumnPanel &button)
{
    QList<int> sizes;
    for (int i = 0; i < button.ColumnList().Count(); ++i)
        sizes << button.ColumnList().Items(i).ColumnSize();
    return sizes;
}

QColor rgb(TColor color)
{
    const TColor value = ColorToRGB(color);
    return QColor(RedOf(value), GreenOf(value), BlueOf(value));
}

// One raised row event.
struct TRaised
{
    QString Event;
    TObject *Sender = nullptr;
    int Index = -1;
    bool operator==(const TRaised &) const = default;
};

} // namespace

Q_DECLARE_METATYPE(TListAction)

// The list as the options window holds it, 699 x 381, driven by mouse clicks through its window.
class tst_AlarmList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void newRowIsAddRow();
    void addRowRule_data();
    void addRowRule();
    void rowSetters();
    void rowHints_data();
    void rowHints();
    void rowPlacement_data();
    void rowPlacement();
    void paintPlacesRows();
    void shortHeaderLeavesRows();
    void paintAlwaysErases();
    void onlyFittingRowsHaveButtons();

    void stateClicks();
    void addAndEditClicks();
    void deleteRowZeroOfThree();
    void clicksWithoutHandlers();
    void keysMoveBetweenRows_data();
    void keysMoveBetweenRows();
    void deleteAndInsertKeys();
    void firstRowTakesTheFocusWhenShown_data();
    void firstRowTakesTheFocusWhenShown();
    void tabFollowsRowsAddedLater();

private:
    void click(QWidget &button);
    void showFocused(QWidget &button);
    static void key(Qt::Key key);
    void record(TQor_AlarmList &list);

    std::unique_ptr<TQor_AlarmList> m_list;
    QList<TRaised> m_raised;
};

void tst_AlarmList::init()
{
    m_list = std::make_unique<TQor_AlarmList>();
    m_list->resize(699, 381);
    m_raised.clear();
}

void tst_AlarmList::cleanup()
{
    m_list.reset();
    // The cursor position carries over into the next test's window.
    QCursor::setPos(2000, 2000);
}

// Places the rows with a paint, then clicks the middle of the button through the window, where
// the windowing system finds the control under the mouse.
void tst_AlarmList::click(QWidget &button)
{
    if (!m_list->isVisible()) {
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }
    m_list->repaint();
    QVERIFY(button.isVisible());
    QTest::mouseClick(m_list->windowHandle(), Qt::LeftButton, {}, button.geometry().center());
}

void tst_AlarmList::showFocused(QWidget &button)
{
    m_list->show();
    m_list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
    m_list->repaint();
    button.setFocus(Qt::OtherFocusReason);
}

// A key as it comes from the keyboard: to the focused button, which hands it on.
void tst_AlarmList::key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Records every row event, with what the list held when it was raised.
void tst_AlarmList::record(TQor_AlarmList &list)
{
    const auto recorder = [this, &list](const QString &name) {
        return [this, &list, name](TObject *sender, int index) {
            m_raised.append({name + ":" + states(list), sender, index});
        };
    };
    list.OnAlarmAdd = recorder("add");
    list.OnAlarmEdit = recorder("edit");
    list.OnAlarmState = recorder("state");
    list.OnAlarmDelete = recorder("delete");
}

void tst_AlarmList::construction()
{
    const TQor_AlarmList &list = *m_list;
    QCOMPARE(list.ListRows().Count(), 0);
    QCOMPARE(&list.ListRows().GetOwner(), &list);
    QCOMPARE(columnTexts(list.TaskHeader()),
             QStringList({"#", "Time/Date", "Text of message", "Execute path", "Rule", "#"}));
    QCOMPARE(columnSizes(list.TaskHeader()), QList<int>({38, 110, 190, 206, 125, 38}));
    QVERIFY(!list.TaskHeader().MouseReaction());
    QVERIFY(!list.TaskHeader().PressReaction());
    QVERIFY(!list.TaskHeader().ClientStyle().Rounded());
    QCOMPARE(list.TaskHeader().ClientStyle().Color(), TColor(15004132));
    QCOMPARE(list.ClientStyle().Color(), TColor(15004132));
    QCOMPARE(list.ClientStyle().Gradient(), gNone);
    QCOMPARE(list.ClientStyle().Styler(), sCustom);
    QVERIFY(!list.ClientStyle().Rounded());
    QCOMPARE(list.ClientStyle().Ellipse(), 10);
}

void tst_AlarmList::newRowIsAddRow()
{
    m_list->EnsureAddRow();
    QCOMPARE(states(*m_list), "+");
    TQor_ListRow &row = m_list->ListRows().Items(0);
    QCOMPARE(row.Index(), 0);
    QVERIFY(!row.InUse());
    QVERIFY(row.Time().empty() && row.Date().empty() && row.Text().empty());
    QVERIFY(row.Execute().empty() && row.Rule().empty());
    QCOMPARE(row.DeleteButton().ButtonType(), btClose);
    QCOMPARE(columnSizes(row.AlarmButton()), QList<int>({110, 190, 206, 125}));
    QCOMPARE(columnTexts(row.AlarmButton()),
             QStringList({"Time/Date", "Text of message", "Execute path", "Rule"}));
    for (TQor_Control *button :
         {static_cast<TQor_Control *>(&row.SwitchButton()), static_cast<TQor_Control *>(&row.AlarmButton()),
          static_cast<TQor_Control *>(&row.DeleteButton())}) {
        QCOMPARE(button->parentWidget(), m_list.get());
        QCOMPARE(button->height(), 28);
        QCOMPARE(button->y(), 38);
        QVERIFY(!button->TurboMode());
        QCOMPARE(button->ClientStyle().Color(), TColor(15004132));
        QCOMPARE(button->ClientStyle().Gradient(), gNone);
        QCOMPARE(button->ClientStyle().Styler(), sCustom);
        QCOMPARE(button->MouseStyle().Styler(), sMouseVesk);
    }
    QCOMPARE(row.DeleteButton().x(), 7);
}

void tst_AlarmList::addRowRule_data()
{
    QTest::addColumn<int>("alarms");
    QTest::addColumn<TListAction>("action");
    QTest::addColumn<QString>("expected");

    const auto deleteRow = [](int index) {
        return TListAction([index](TQor_AlarmList &list) { QVERIFY(list.ListRows().DeleteRow(index)); });
    };
    QTest::newRow("fill the first") << 0 << TListAction(fillAddRow) << "C+";
    QTest::newRow("fill the tenth") << 9 << TListAction(fillAddRow) << "CCCCCCCCCC";
    QTest::newRow("delete the first of ten") << 10 << deleteRow(0) << "CCCCCCCCC+";
    QTest::newRow("delete the fifth of ten") << 10 << deleteRow(4) << "CCCCCCCCC+";
    QTest::newRow("delete the last of ten") << 10 << deleteRow(9) << "CCCCCCCCC+";
    QTest::newRow("delete the only alarm") << 1 << deleteRow(0) << "+";
    QTest::newRow("delete the add-row") << 2 << deleteRow(2) << "CC+";
    QTest::newRow("delete the lone add-row") << 0 << deleteRow(0) << "+";
    QTest::newRow("index past the end") << 2 << TListAction([](TQor_AlarmList &list) {
        QVERIFY(!list.ListRows().DeleteRow(3));
        QVERIFY(!list.ListRows().DeleteRow(-1));
    }) << "CC+";
    QTest::newRow("full item on a list of ten")
        << 10 << TListAction([](TQor_AlarmList &list) { list.ListRows().Items(9).SetFullItem(true); })
        << "CCCCCCCCCC";
    QTest::newRow("clear makes no add-row")
        << 3 << TListAction([](TQor_AlarmList &list) { list.ListRows().Clear(); }) << "";
    // The list file reader adds a row per record and fills the row at the record's position.
    QTest::newRow("twelve loaded") << 0 << TListAction([](TQor_AlarmList &list) {
        list.ListRows().Clear();
        for (int i = 0; i < 12; ++i) {
            list.ListRows().Add();
            TQor_ListRow &row = list.ListRows().Items(i);
            row.SetFullItem(true);
            row.SetInUse(i % 3 != 1);
        }
    }) << "CNCCNCCNCCNC+";
}

void tst_AlarmList::addRowRule()
{
    QFETCH(int, alarms);
    QFETCH(TListAction, action);
    QFETCH(QString, expected);
    fillAlarms(*m_list, alarms);

    action(*m_list);
    QCOMPARE(states(*m_list), expected);
}

void tst_AlarmList::rowSetters()
{
    m_list->EnsureAddRow();
    TQor_ListRow &row = m_list->ListRows().Items(0);

    row.SetTime("07:30");
    QCOMPARE(columnTexts(row.AlarmButton())[0], "07:30/");
    row.SetDate("14.12.2008");
    row.SetText("Line one\r\nline two");
    row.SetExecute("/usr/bin/xmessage");
    row.SetRule("-");
    QCOMPARE(columnTexts(row.AlarmButton()),
             QStringList({"07:30/14.12.2008", "Line one\r\nline two", "/usr/bin/xmessage", "-"}));
    QCOMPARE(row.Text(), "Line one\r\nline two");
    QCOMPARE(states(*m_list), "+");

    row.SetFullItem(true);
    QVERIFY(!row.InUse());
    QCOMPARE(states(*m_list), "C+");
    row.SetInUse(false);
    QCOMPARE(states(*m_list), "N+");
    row.SetInUse(true);
    QCOMPARE(states(*m_list), "C+");
    QVERIFY(row.InUse());

    // InUse on the add-row changes the figure only; the rule and the visibility stay.
    m_list->ListRows().Items(1).SetInUse(false);
    QCOMPARE(m_list->ListRows().Items(1).SwitchButton().ButtonType(), btNone);
    QCOMPARE(m_list->ListRows().Count(), 2);
}

// Each row button has a hint, shown under the pointer; the state button's says what its click
// does now. A screen reader reads the hint as the name of the state and delete buttons, and the
// column button is named by the alarm it shows, its hint then read as its description.
void tst_AlarmList::rowHints_data()
{
    QTest::addColumn<TListAction>("action");
    QTest::addColumn<QString>("stateHint");
    QTest::addColumn<QString>("alarmName");
    const auto row0 = [](TQor_AlarmList &list) -> TQor_ListRow & { return list.ListRows().Items(0); };
    QTest::newRow("add-row") << TListAction([](TQor_AlarmList &list) { list.EnsureAddRow(); }) << "Add alarm"
                             << "";
    QTest::newRow("enabled") << TListAction([](TQor_AlarmList &list) { fillAlarms(list, 1); })
                             << "Switch alarm off"
                             << "07:30 14.12.2008, Wake up, on";
    QTest::newRow("disabled") << TListAction([row0](TQor_AlarmList &list) {
        fillAlarms(list, 1);
        row0(list).SetInUse(false);
    }) << "Switch alarm on"
                              << "07:30 14.12.2008, Wake up, off";
    QTest::newRow("enabled again") << TListAction([row0](TQor_AlarmList &list) {
        fillAlarms(list, 1);
        row0(list).SetInUse(false);
        row0(list).SetInUse(true);
    }) << "Switch alarm off"
                                   << "07:30 14.12.2008, Wake up, on";
    QTest::newRow("repeating, no message") << TListAction([row0](TQor_AlarmList &list) {
        fillAlarms(list, 1);
        row0(list).SetText("");
        row0(list).SetRule("Mo,We,Fr");
        row0(list).SetTime("06:05");
    }) << "Switch alarm off"
                                           << "06:05 14.12.2008, Mo,We,Fr, on";
    QTest::newRow("a dash for a message") << TListAction([row0](TQor_AlarmList &list) {
        fillAlarms(list, 1);
        row0(list).SetText("-");
    }) << "Switch alarm off"
                                          << "07:30 14.12.2008, -, on";
    QTest::newRow("emptied") << TListAction([row0](TQor_AlarmList &list) {
        fillAlarms(list, 1);
        row0(list).SetFullItem(false);
    }) << "Add alarm"
                             << "";
}

void tst_AlarmList::rowHints()
{
    QFETCH(TListAction, action);
    QFETCH(QString, stateHint);
    QFETCH(QString, alarmName);
    action(*m_list);
    TQor_ListRow &row = m_list->ListRows().Items(0);
    const QList<std::tuple<QWidget *, QString, QString>> expected = {
        {&row.SwitchButton(), stateHint, stateHint},
        {&row.AlarmButton(), "Edit alarm", alarmName},
        {&row.DeleteButton(), "Delete alarm", "Delete alarm"}};
    for (const auto &[button, hint, name] : expected) {
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->accessibleName(), name);
    }
    QCOMPARE(QString::fromStdString(row.SpokenName()), alarmName);
}

void tst_AlarmList::rowPlacement_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("expected"); // top, then left and width of first, column, last

    const QList<int> header{38, 110, 190, 206, 125, 38};
    QTest::newRow("first row") << header << 0 << QList<int>{38, 5, 30, 38, 631, 672, 31};
    QTest::newRow("tenth row") << header << 9 << QList<int>{353, 5, 30, 38, 631, 672, 31};
    QTest::newRow("twelfth row") << header << 11 << QList<int>{423, 5, 30, 38, 631, 672, 31};
    QTest::newRow("narrow message") << QList<int>{38, 110, 100, 206, 125, 38} << 1
                                    << QList<int>{73, 5, 30, 38, 541, 582, 31};
    QTest::newRow("wide first column")
        << QList<int>{50, 110, 190, 206, 125, 99} << 0 << QList<int>{38, 5, 42, 50, 631, 684, 43};
    QTest::newRow("seven columns") << QList<int>{38, 110, 190, 206, 125, 38, 500} << 0
                                   << QList<int>{38, 5, 30, 38, 631, 672, 31};
    QTest::newRow("five columns") << QList<int>{38, 110, 190, 206, 125} << 0 << QList<int>{};
    QTest::newRow("no columns") << QList<int>{} << 0 << QList<int>{};
}

void tst_AlarmList::rowPlacement()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, index);
    QFETCH(QList<int>, expected);
    TQor_ColumnPanel header;
    for (int size : sizes)
        header.ColumnList().Add().SetColumnSize(size);

    const std::optional<TQor_RowPlacement> place = TQor_AlarmList::RowPlacement(header.ColumnList(), index);
    QList<int> actual;
    if (place)
        actual = {place->Top,         place->FirstLeft, place->FirstWidth, place->ColumnLeft,
                  place->ColumnWidth, place->LastLeft,  place->LastWidth};
    QCOMPARE(actual, expected);
}

void tst_AlarmList::paintPlacesRows()
{
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QCOMPARE(m_list->TaskHeader().geometry(), QRect(0, 0, 699, 31));
    fillAlarms(*m_list, 9);
    TQor_ListRow &tenth = m_list->ListRows().Items(9);
    QCOMPARE(tenth.SwitchButton().geometry(), QRect(5, 353, 100, 28));

    m_list->grab();
    QCOMPARE(tenth.SwitchButton().geometry(), QRect(5, 353, 30, 28));
    QCOMPARE(tenth.AlarmButton().geometry(), QRect(38, 353, 631, 28));
    QCOMPARE(tenth.DeleteButton().geometry(), QRect(672, 353, 31, 28));

    // A header column change moves the rows at the next paint; the rows' own columns stay.
    m_list->TaskHeader().ColumnList().Items(2).SetColumnSize(100);
    QCOMPARE(tenth.AlarmButton().width(), 631);
    m_list->grab();
    QCOMPARE(tenth.AlarmButton().geometry(), QRect(38, 353, 541, 28));
    QCOMPARE(tenth.DeleteButton().geometry(), QRect(582, 353, 31, 28));
    QCOMPARE(columnSizes(tenth.AlarmButton()), QList<int>({110, 190, 206, 125}));

    // After a delete the rows below move up one slot.
    QVERIFY(m_list->ListRows().DeleteRow(0));
    m_list->grab();
    QCOMPARE(tenth.Index(), 8);
    QCOMPARE(tenth.SwitchButton().y(), 318);
}

void tst_AlarmList::shortHeaderLeavesRows()
{
    fillAlarms(*m_list, 1);
    m_list->TaskHeader().ColumnList().Delete(5);
    m_list->grab();
    TQor_ListRow &row = m_list->ListRows().Items(1);
    QCOMPARE(row.SwitchButton().geometry(), QRect(5, 73, 100, 28));
    QCOMPARE(row.DeleteButton().geometry(), QRect(7, 73, 100, 28));
}

// Corners outside a rounded face show the erase colour, also with TurboMode on.
void tst_AlarmList::paintAlwaysErases()
{
    m_list->SetTurboMode(true);
    m_list->ClientStyle().SetRounded(true);
    m_list->ClientStyle().SetEllipse(20);
    const QImage image = m_list->grab().toImage();

    QCOMPARE(image.pixelColor(0, 380), rgb(clBtnFace));
    QCOMPARE(image.pixelColor(698, 380), rgb(clBtnFace));
    QCOMPARE(image.pixelColor(350, 200), rgb(m_list->ClientStyle().Color()));
}

// A loaded list far longer than the list can show: the rows in the ten slots have buttons, the
// rest are data until they come into view or are asked for their buttons.
void tst_AlarmList::onlyFittingRowsHaveButtons()
{
    TQor_ListRows &rows = m_list->ListRows();
    for (int i = 0; i < 1000; ++i) {
        rows.Add();
        rows.Items(i).SetFullItem(true);
        rows.Items(i).SetText(std::to_string(i));
        rows.Items(i).SetInUse(i % 2 == 0);
    }
    QCOMPARE(m_list->FittingRows(), 10);
    QCOMPARE(m_list->findChildren<TQor_Button *>().size(), 20);
    QCOMPARE(m_list->findChildren<TQor_ColumnPanel *>().size(), 1 + 10);
    QVERIFY(rows.Items(9).HasButtons());
    QVERIFY(!rows.Items(10).HasButtons());

    // A row from below moves up into the tenth slot, showing what it holds.
    QVERIFY(rows.DeleteRow(0));
    TQor_ListRow &moved = rows.Items(9);
    QVERIFY(moved.HasButtons());
    QCOMPARE(columnTexts(moved.AlarmButton()), QStringList({"Time/Date", "10", "Execute path", "Rule"}));
    QCOMPARE(moved.SwitchButton().ButtonType(), btCheck);
    QVERIFY(moved.AlarmButton().isVisibleTo(m_list.get()));

    // A taller list gives the next slot's row its buttons.
    m_list->show();
    m_list->resize(699, 381 + 35);
    QVERIFY(rows.Items(10).HasButtons());
    QVERIFY(!rows.Items(11).HasButtons());

    // Asked for, a row below builds its buttons in its state; its clicks raise its events.
    QList<int> switched;
    m_list->OnAlarmState = [&](TObject *, int index) { switched << index; };
    TQor_ListRow &far = rows.Items(500);
    QCOMPARE(far.SwitchButton().ButtonType(), btNone);
    far.FirstButtonClick(&far.SwitchButton());
    QVERIFY(far.InUse());
    QCOMPARE(switched, QList<int>{500});
    QCOMPARE(rows.Count(), 1000);
}

void tst_AlarmList::stateClicks()
{
    fillAlarms(*m_list, 4);
    record(*m_list);
    TQor_ListRow &row = m_list->ListRows().Items(3);
    bool inUseWhenRaised = true;
    const TOnAlarm recordState = m_list->OnAlarmState;
    m_list->OnAlarmState = [&](TObject *sender, int index) {
        inUseWhenRaised = row.InUse();
        recordState(sender, index);
    };

    click(row.SwitchButton());
    QVERIFY(!row.InUse());
    QVERIFY(!inUseWhenRaised);
    click(row.SwitchButton());
    QVERIFY(row.InUse());
    QVERIFY(inUseWhenRaised);
    QCOMPARE(m_raised, QList<TRaised>({{"state:CCCN+", &row, 3}, {"state:CCCC+", &row, 3}}));
}

void tst_AlarmList::addAndEditClicks()
{
    fillAlarms(*m_list, 2);
    record(*m_list);
    TQor_ListRow &addRow = m_list->ListRows().Items(2);
    TQor_ListRow &alarm = m_list->ListRows().Items(1);

    click(addRow.SwitchButton());
    click(alarm.AlarmButton());
    QCOMPARE(m_raised, QList<TRaised>({{"add:CC+", &addRow, 2}, {"edit:CC+", &alarm, 1}}));
}

void tst_AlarmList::deleteRowZeroOfThree()
{
    fillAlarms(*m_list, 2);
    record(*m_list);
    TQor_ListRow &second = m_list->ListRows().Items(1);
    TQor_ListRow &addRow = m_list->ListRows().Items(2);
    const QPointer<QWidget> deleteButton = &m_list->ListRows().Items(0).DeleteButton();
    // Inside its own click the button still exists, hidden; it goes once the event loop runs.
    bool hiddenButAlive = false;
    const TOnAlarm recordDelete = m_list->OnAlarmDelete;
    m_list->OnAlarmDelete = [&](TObject *sender, int index) {
        hiddenButAlive = deleteButton && !deleteButton->isVisible();
        recordDelete(sender, index);
    };

    click(*deleteButton);
    QCOMPARE(m_raised, QList<TRaised>({{"delete:C+", &m_list->ListRows(), 0}}));
    QVERIFY(hiddenButAlive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!deleteButton);
    QCOMPARE(second.Index(), 0);
    QCOMPARE(addRow.Index(), 1);

    click(second.AlarmButton());
    click(addRow.SwitchButton());
    click(second.SwitchButton());
    QCOMPARE(m_raised.mid(1),
             QList<TRaised>({{"edit:C+", &second, 0}, {"add:C+", &addRow, 1}, {"state:N+", &second, 0}}));
}

void tst_AlarmList::clicksWithoutHandlers()
{
    fillAlarms(*m_list, 3);
    TQor_ListRow &row = m_list->ListRows().Items(1);

    click(row.SwitchButton());
    click(row.AlarmButton());
    click(m_list->ListRows().Items(3).SwitchButton());
    click(row.DeleteButton());
    QCOMPARE(states(*m_list), "CC+");
}

void tst_AlarmList::keysMoveBetweenRows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("focusedColumn");

    QTest::newRow("Down keeps the column") << 1 << QList<int>{Qt::Key_Down} << 1 << 1;
    QTest::newRow("Up from the first row stays") << 2 << QList<int>{Qt::Key_Up} << 0 << 2;
    QTest::newRow("Down and Up") << 2 << QList<int>{Qt::Key_Down, Qt::Key_Up} << 0 << 2;
    QTest::newRow("onto the add-row's plus") << 1 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2 << 0;
    QTest::newRow("past the last row stays")
        << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 2 << 0;
}

void tst_AlarmList::keysMoveBetweenRows()
{
    QFETCH(int, column);
    QFETCH(QList<int>, keys);
    fillAlarms(*m_list, 2);
    TQor_ListRow &first = m_list->ListRows().Items(0);
    const std::array<QWidget *, 3> firstRow{&first.SwitchButton(), &first.AlarmButton(),
                                            &first.DeleteButton()};
    showFocused(*firstRow[std::size_t(column)]);
    for (const int pressed : keys)
        key(Qt::Key(pressed));
    QFETCH(int, row);
    QFETCH(int, focusedColumn);
    TQor_ListRow &item = m_list->ListRows().Items(row);
    const std::array<QWidget *, 3> buttons{&item.SwitchButton(), &item.AlarmButton(), &item.DeleteButton()};
    QCOMPARE(QApplication::focusWidget(), buttons[std::size_t(focusedColumn)]);
}

// Delete does what the focused row's cross does, and the focus stays in its column on the row
// that moved up; Insert does what the plus does wherever the focus is in the list.
void tst_AlarmList::deleteAndInsertKeys()
{
    fillAlarms(*m_list, 2);
    record(*m_list);
    showFocused(m_list->ListRows().Items(0).AlarmButton());
    key(Qt::Key_Delete);
    QCOMPARE(m_raised, QList<TRaised>({{"delete:C+", &m_list->ListRows(), 0}}));
    QCOMPARE(QApplication::focusWidget(), &m_list->ListRows().Items(0).AlarmButton());
    key(Qt::Key_Insert);
    QCOMPARE(m_raised.size(), 2);
    QCOMPARE(m_raised.last(), (TRaised{"add:C+", &m_list->ListRows().Items(1), 1}));
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    QCOMPARE(m_raised.size(), 2);
}

void tst_AlarmList::firstRowTakesTheFocusWhenShown_data()
{
    QTest::addColumn<int>("alarms");
    QTest::newRow("an alarm: its column button") << 1;
    QTest::newRow("no alarm: the plus") << 0;
}

// Every time, also after the focus went elsewhere while the list was hidden.
void tst_AlarmList::firstRowTakesTheFocusWhenShown()
{
    QFETCH(int, alarms);
    fillAlarms(*m_list, alarms);
    TQor_ListRow &first = m_list->ListRows().Items(0);
    QWidget *expected = alarms > 0 ? static_cast<QWidget *>(&first.AlarmButton()) : &first.SwitchButton();
    for (int opening = 0; opening < 2; ++opening) {
        m_list->show();
        m_list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
        // The window's own focus, which activation gives it: the offscreen platform does not
        // activate a window shown again.
        QCOMPARE(m_list->focusWidget(), expected);
        first.DeleteButton().setFocus();
        m_list->hide();
    }
}

// Rows whose buttons are made after another control of the window still come before it in the
// Tab order, in row order: the options window's Hide and Quit buttons are made between the
// rows of the loaded list and those of alarms added later.
void tst_AlarmList::tabFollowsRowsAddedLater()
{
    fillAlarms(*m_list, 1);
    auto *later = new TQor_Button(m_list.get());
    later->move(600, 0);
    fillAlarms(*m_list, 1);
    TQor_ListRow &first = m_list->ListRows().Items(0);
    showFocused(first.SwitchButton());
    QList<QWidget *> expected;
    for (int index = 0; index < 2; ++index) {
        TQor_ListRow &row = m_list->ListRows().Items(index);
        expected << &row.AlarmButton() << &row.DeleteButton()
                 << &m_list->ListRows().Items(index + 1).SwitchButton();
    }
    expected << later << &first.SwitchButton();
    QList<QWidget *> reached;
    for (int step = 0; step < expected.size(); ++step) {
        key(Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QCOMPARE(reached, expected);
}

QTEST_MAIN(tst_AlarmList)
#include "tst_alarmlist.moc"
