#include "Qor_AlarmList.h"

#include "Color.h"
#include "Qor_Button.h"

#include <QAccessible>
#include <QPointer>
#include <QtTest>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The row of an alarm at 07:30 on 14.12.2008, as the options window makes it.
TQor_RowView alarmView(std::uint32_t key, bool on = true, const std::string &text = "Wake up")
{
    return {.Key = key,
            .Columns = {"07:30/14.12.2008", text, "", "-"},
            .Name = "07:30 14.12.2008, " + text + (on ? ", on" : ", off"),
            .Label = "07:30 " + text,
            .On = on};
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
        else if (row.IsAddRow() && type == btPlus && hidden)
            line += '+';
        else if (!row.IsAddRow() && row.View()->On && type == btCheck && shown)
            line += 'C';
        else if (!row.IsAddRow() && !row.View()->On && type == btNone && shown)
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

// The alarms of the list's owner, shown as the options window shows its own: one row per alarm,
// keyed by the alarm, and an add-row while there are fewer than ten.
struct TOwner
{
    std::vector<TQor_RowView> Alarms;
    std::uint32_t NextKey = 1;

    void Add(bool on = true, const std::string &text = "Wake up")
    {
        Alarms.push_back(alarmView(NextKey++, on, text));
    }
    void Remove(std::uint32_t key)
    {
        std::erase_if(Alarms, [key](const TQor_RowView &alarm) { return alarm.Key == key; });
    }
    void Switch(std::uint32_t key)
    {
        for (TQor_RowView &alarm : Alarms)
            if (alarm.Key == key)
                alarm = alarmView(key, !alarm.On, alarm.Columns[1]);
    }
    void Show(TQor_AlarmList &list) const { list.ShowRows(Alarms, Alarms.size() < 10); }
};

using TOwnerAction = std::function<void(TOwner &)>;

// One raised row event: its name with the rows as they were once the owner had acted, its
// sender and key (0 for an add).
struct TRaised
{
    QString Event;
    TObject *Sender = nullptr;
    std::uint32_t Key = 0;
    bool operator==(const TRaised &) const = default;
};

} // namespace

Q_DECLARE_METATYPE(TOwnerAction)

// The list as the options window holds it, 699 x 381, driven by mouse clicks through its window.
class tst_AlarmList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void newRowIsAddRow();
    void rowsFollowTheOwner_data();
    void rowsFollowTheOwner();
    void rowsKeepTheirButtonsByKey();
    void rowShowsItsView();
    void rowHints_data();
    void rowHints();
    void rowDescription();
    void rowPlacement_data();
    void rowPlacement();
    void rowsArePlacedWhenTheyCome();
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
    void deleteFocusesTheRowThatMovedUp_data();
    void deleteFocusesTheRowThatMovedUp();
    void firstRowTakesTheFocusWhenShown_data();
    void firstRowTakesTheFocusWhenShown();
    void tabFollowsRowsAddedLater();

private:
    // Adds that many enabled alarms and shows them.
    void fillAlarms(int count);
    void click(QWidget &button);
    void showFocused(QWidget &button);
    static void key(Qt::Key key);
    // Records every row event; a switch and a delete are done by the owner first, as the options
    // window does them.
    void record();

    std::unique_ptr<TQor_AlarmList> m_list;
    TOwner m_owner;
    QList<TRaised> m_raised;
};

void tst_AlarmList::init()
{
    m_list = std::make_unique<TQor_AlarmList>();
    m_list->resize(699, 381);
    m_owner = {};
    m_raised.clear();
}

void tst_AlarmList::cleanup()
{
    m_list.reset();
    // The cursor position carries over into the next test's window.
    QCursor::setPos(2000, 2000);
}

void tst_AlarmList::fillAlarms(int count)
{
    for (int i = 0; i < count; ++i)
        m_owner.Add();
    m_owner.Show(*m_list);
}

// Clicks the middle of the button through the window, where the windowing system finds the
// control under the mouse.
void tst_AlarmList::click(QWidget &button)
{
    if (!m_list->isVisible()) {
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }
    QVERIFY(button.isVisible());
    QTest::mouseClick(m_list->windowHandle(), Qt::LeftButton, {}, button.geometry().center());
}

void tst_AlarmList::showFocused(QWidget &button)
{
    m_list->show();
    m_list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
    button.setFocus(Qt::OtherFocusReason);
}

// A key as it comes from the keyboard: to the focused button, which hands it on.
void tst_AlarmList::key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

void tst_AlarmList::record()
{
    TQor_AlarmList &list = *m_list;
    const auto recorder = [this, &list](const QString &name, const std::function<void(std::uint32_t)> &act) {
        return [this, &list, name, act](TObject *sender, std::uint32_t key) {
            act(key);
            m_owner.Show(list);
            m_raised.append({name + ":" + states(list), sender, key});
        };
    };
    const auto nothing = [](std::uint32_t) {};
    list.OnAlarmAdd = [add = recorder("add", nothing)](TObject *sender) { add(sender, 0); };
    list.OnAlarmEdit = recorder("edit", nothing);
    list.OnAlarmState = recorder("state", [this](std::uint32_t key) { m_owner.Switch(key); });
    list.OnAlarmDelete = recorder("delete", [this](std::uint32_t key) { m_owner.Remove(key); });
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
    m_list->ShowRows({}, true);
    QCOMPARE(states(*m_list), "+");
    TQor_ListRow &row = m_list->ListRows().Items(0);
    QCOMPARE(row.Index(), 0);
    QVERIFY(row.IsAddRow());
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
    QCOMPARE(row.DeleteButton().x(), 672);
}

void tst_AlarmList::rowsFollowTheOwner_data()
{
    QTest::addColumn<int>("alarms");
    QTest::addColumn<TOwnerAction>("action");
    QTest::addColumn<QString>("expected");

    const auto removeKey = [](std::uint32_t key) {
        return TOwnerAction([key](TOwner &owner) { owner.Remove(key); });
    };
    QTest::newRow("add the first") << 0 << TOwnerAction([](TOwner &owner) { owner.Add(); }) << "C+";
    QTest::newRow("add the tenth") << 9 << TOwnerAction([](TOwner &owner) { owner.Add(); }) << "CCCCCCCCCC";
    QTest::newRow("delete the first of ten") << 10 << removeKey(1) << "CCCCCCCCC+";
    QTest::newRow("delete the fifth of ten") << 10 << removeKey(5) << "CCCCCCCCC+";
    QTest::newRow("delete the last of ten") << 10 << removeKey(10) << "CCCCCCCCC+";
    QTest::newRow("delete the only alarm") << 1 << removeKey(1) << "+";
    QTest::newRow("switch one off") << 3 << TOwnerAction([](TOwner &owner) { owner.Switch(2); }) << "CNC+";
    QTest::newRow("no alarm") << 0 << TOwnerAction([](TOwner &) {}) << "+";
    QTest::newRow("twelve loaded") << 0 << TOwnerAction([](TOwner &owner) {
        for (int i = 0; i < 12; ++i)
            owner.Add(i % 3 != 1);
    }) << "CNCCNCCNCCNC";
}

// The list shows the owner's alarms and the add-row the owner asks for, nothing of its own.
void tst_AlarmList::rowsFollowTheOwner()
{
    QFETCH(int, alarms);
    QFETCH(TOwnerAction, action);
    QFETCH(QString, expected);
    fillAlarms(alarms);

    action(m_owner);
    m_owner.Show(*m_list);
    QCOMPARE(states(*m_list), expected);
    m_list->ShowRows(m_owner.Alarms, false);
    QCOMPARE(states(*m_list), QString(expected).remove('+'));
}

// A row keeps its buttons while its key stays: rows below a deleted one move up with theirs, a
// new alarm takes the add-row it came through, and a new key takes the place of a key gone.
void tst_AlarmList::rowsKeepTheirButtonsByKey()
{
    fillAlarms(3);
    const auto buttonOf = [this](int index) -> QPointer<QWidget> {
        return &m_list->ListRows().Items(index).SwitchButton();
    };
    const QList<QPointer<QWidget>> before{buttonOf(0), buttonOf(1), buttonOf(2), buttonOf(3)};

    m_owner.Remove(2);
    m_owner.Show(*m_list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!before[1]);
    QCOMPARE((QList<QPointer<QWidget>>{buttonOf(0), buttonOf(1), buttonOf(2)}),
             (QList<QPointer<QWidget>>{before[0], before[2], before[3]}));
    QCOMPARE(m_list->ListRows().Items(1).SwitchButton().y(), 73);

    m_owner.Add(false);
    m_owner.Show(*m_list);
    QCOMPARE(buttonOf(2), before[3]);
    QCOMPARE(m_list->ListRows().Items(2).View()->Key, 4u);
    QCOMPARE(states(*m_list), "CCN+");

    m_owner.Alarms[0] = alarmView(9, false, "Another");
    m_owner.Show(*m_list);
    QCOMPARE(buttonOf(0), before[0]);
    QCOMPARE(m_list->ListRows().Items(0).View(), std::optional(alarmView(9, false, "Another")));
    QCOMPARE(states(*m_list), "NCN+");
}

void tst_AlarmList::rowShowsItsView()
{
    m_list->ShowRows({{.Key = 4,
                       .Columns = {"07:30/14.12.2008", "Line one\r\nline two", "/usr/bin/xmessage", "-"},
                       .Name = "07:30 14.12.2008, Line one\r\nline two, on",
                       .On = true}},
                     true);
    TQor_ListRow &row = m_list->ListRows().Items(0);
    QCOMPARE(columnTexts(row.AlarmButton()),
             QStringList({"07:30/14.12.2008", "Line one\r\nline two", "/usr/bin/xmessage", "-"}));
    QCOMPARE(row.View()->Key, 4u);
    QCOMPARE(states(*m_list), "C+");

    m_list->ShowRows({alarmView(4, false)}, true);
    QCOMPARE(states(*m_list), "N+");
    QCOMPARE(columnTexts(row.AlarmButton())[1], "Wake up");
    m_list->ShowRows({alarmView(4, true)}, true);
    QCOMPARE(states(*m_list), "C+");
}

// Each row button has a hint, shown under the pointer; the state button's says what its click
// does now. A screen reader reads the hint as the name of the state and delete buttons, and the
// column button is named as the owner says, its hint then read as its description.
void tst_AlarmList::rowHints_data()
{
    QTest::addColumn<TOwnerAction>("action");
    QTest::addColumn<QString>("stateHint");
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("alarmName");
    QTest::addColumn<QString>("deleteName");
    QTest::newRow("add-row") << TOwnerAction([](TOwner &) {}) << "Add alarm"
                             << "Add alarm"
                             << ""
                             << "Delete alarm";
    QTest::newRow("enabled") << TOwnerAction([](TOwner &owner) { owner.Add(); }) << "Switch alarm off"
                             << "Switch off 07:30 Wake up"
                             << "07:30 14.12.2008, Wake up, on"
                             << "Delete 07:30 Wake up";
    QTest::newRow("disabled") << TOwnerAction([](TOwner &owner) { owner.Add(false, "Tea"); })
                              << "Switch alarm on"
                              << "Switch on 07:30 Tea"
                              << "07:30 14.12.2008, Tea, off"
                              << "Delete 07:30 Tea";
    QTest::newRow("enabled again") << TOwnerAction([](TOwner &owner) {
        owner.Add(false);
        owner.Switch(owner.Alarms.back().Key);
    }) << "Switch alarm off"
                                   << "Switch off 07:30 Wake up"
                                   << "07:30 14.12.2008, Wake up, on"
                                   << "Delete 07:30 Wake up";
    QTest::newRow("deleted") << TOwnerAction([](TOwner &owner) { owner.Remove(1); }) << "Add alarm"
                             << "Add alarm"
                             << ""
                             << "Delete alarm";
}

void tst_AlarmList::rowHints()
{
    QFETCH(TOwnerAction, action);
    QFETCH(QString, stateHint);
    QFETCH(QString, switchName);
    QFETCH(QString, alarmName);
    QFETCH(QString, deleteName);
    fillAlarms(1);
    m_owner.Alarms.clear();
    action(m_owner);
    m_owner.Show(*m_list);
    TQor_ListRow &row = m_list->ListRows().Items(0);
    const QList<std::tuple<QWidget *, QString, QString>> expected = {
        {&row.SwitchButton(), stateHint, switchName},
        {&row.AlarmButton(), "Edit alarm", alarmName},
        {&row.DeleteButton(), "Delete alarm", deleteName}};
    for (const auto &[button, hint, name] : expected) {
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->accessibleName(), name);
    }
}

// The column button's description is its hint, with what the owner says of the alarm after it;
// the hint the pointer shows stays.
void tst_AlarmList::rowDescription()
{
    fillAlarms(1);
    m_owner.Alarms.front().Description = "next: Mo 21.12.2026 07:00, in 2 d 21 h";
    m_owner.Show(*m_list);
    QWidget &button = m_list->ListRows().Items(0).AlarmButton();
    QCOMPARE(button.accessibleDescription(),
             QStringLiteral("Edit alarm, next: Mo 21.12.2026 07:00, in 2 d 21 h"));
    QCOMPARE(button.toolTip(), QStringLiteral("Edit alarm"));
    m_owner.Alarms.front().Description.clear();
    m_owner.Show(*m_list);
    QCOMPARE(button.accessibleDescription(), QStringLiteral("Edit alarm"));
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

// Rows are placed as they come and when the list is resized; a paint moves nothing.
void tst_AlarmList::rowsArePlacedWhenTheyCome()
{
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QCOMPARE(m_list->TaskHeader().geometry(), QRect(0, 0, 699, 31));
    fillAlarms(9);
    m_owner.Add();
    m_owner.Show(*m_list);
    TQor_ListRow &tenth = m_list->ListRows().Items(9);
    QCOMPARE(tenth.SwitchButton().geometry(), QRect(5, 353, 30, 28));
    QCOMPARE(tenth.AlarmButton().geometry(), QRect(38, 353, 631, 28));
    QCOMPARE(tenth.DeleteButton().geometry(), QRect(672, 353, 31, 28));

    // A header column change moves the rows at the next layout; the rows' own columns stay.
    m_list->TaskHeader().ColumnList().Items(2).SetColumnSize(100);
    m_list->grab();
    QCOMPARE(tenth.AlarmButton().width(), 631);
    m_list->resize(699, 381 + 35);
    QCOMPARE(tenth.AlarmButton().geometry(), QRect(38, 353, 541, 28));
    QCOMPARE(tenth.DeleteButton().geometry(), QRect(582, 353, 31, 28));
    QCOMPARE(columnSizes(tenth.AlarmButton()), QList<int>({110, 190, 206, 125}));

    // After a delete the rows below move up one slot.
    m_owner.Remove(1);
    m_owner.Show(*m_list);
    QCOMPARE(tenth.Index(), 8);
    QCOMPARE(tenth.SwitchButton().y(), 318);
}

void tst_AlarmList::shortHeaderLeavesRows()
{
    m_list->TaskHeader().ColumnList().Delete(5);
    fillAlarms(1);
    m_list->resize(699, 400);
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
    for (int i = 0; i < 1000; ++i)
        m_owner.Add(i % 2 == 0, std::to_string(i));
    m_owner.Show(*m_list);
    TQor_ListRows &rows = m_list->ListRows();
    QCOMPARE(m_list->FittingRows(), 10);
    QCOMPARE(m_list->findChildren<TQor_Button *>().size(), 20);
    QCOMPARE(m_list->findChildren<TQor_ColumnPanel *>().size(), 1 + 10);
    QVERIFY(rows.Items(9).HasButtons());
    QVERIFY(!rows.Items(10).HasButtons());

    // A row from below moves up into the tenth slot, showing what it holds.
    m_owner.Remove(1);
    m_owner.Show(*m_list);
    TQor_ListRow &moved = rows.Items(9);
    QVERIFY(moved.HasButtons());
    QCOMPARE(columnTexts(moved.AlarmButton()), QStringList({"07:30/14.12.2008", "10", "", "-"}));
    QCOMPARE(moved.SwitchButton().ButtonType(), btCheck);
    QVERIFY(moved.AlarmButton().isVisibleTo(m_list.get()));
    QCOMPARE(moved.SwitchButton().geometry(), QRect(5, 353, 30, 28));

    // A taller list gives the next slot's row its buttons.
    m_list->show();
    m_list->resize(699, 381 + 35);
    QVERIFY(rows.Items(10).HasButtons());
    QVERIFY(!rows.Items(11).HasButtons());

    // Asked for, a row below builds its buttons in its state and place; its clicks raise its
    // events.
    QList<std::uint32_t> switched;
    m_list->OnAlarmState = [&](TObject *, std::uint32_t key) { switched << key; };
    TQor_ListRow &far = rows.Items(500);
    QCOMPARE(far.SwitchButton().ButtonType(), btNone);
    QCOMPARE(far.SwitchButton().y(), TQor_AlarmList::RowTop(500));
    far.FirstButtonClick(&far.SwitchButton());
    QCOMPARE(switched, QList<std::uint32_t>{502});
    QCOMPARE(rows.Count(), 999);
}

void tst_AlarmList::stateClicks()
{
    fillAlarms(4);
    record();
    TQor_ListRow &row = m_list->ListRows().Items(3);

    click(row.SwitchButton());
    QVERIFY(!row.View()->On);
    click(row.SwitchButton());
    QVERIFY(row.View()->On);
    QCOMPARE(m_raised, QList<TRaised>({{"state:CCCN+", &row, 4}, {"state:CCCC+", &row, 4}}));
}

void tst_AlarmList::addAndEditClicks()
{
    fillAlarms(2);
    record();
    TQor_ListRow &addRow = m_list->ListRows().Items(2);
    TQor_ListRow &alarm = m_list->ListRows().Items(1);

    click(addRow.SwitchButton());
    click(alarm.AlarmButton());
    QCOMPARE(m_raised, QList<TRaised>({{"add:CC+", &addRow, 0}, {"edit:CC+", &alarm, 2}}));
}

void tst_AlarmList::deleteRowZeroOfThree()
{
    fillAlarms(2);
    record();
    TQor_ListRow *first = &m_list->ListRows().Items(0);
    TQor_ListRow &second = m_list->ListRows().Items(1);
    TQor_ListRow &addRow = m_list->ListRows().Items(2);
    const QPointer<QWidget> deleteButton = &first->DeleteButton();
    // Inside its own click the button still exists, hidden; it goes once the event loop runs.
    bool hiddenButAlive = false;
    const TOnAlarm recordDelete = m_list->OnAlarmDelete;
    m_list->OnAlarmDelete = [&](TObject *sender, std::uint32_t key) {
        recordDelete(sender, key);
        hiddenButAlive = deleteButton && !deleteButton->isVisible();
    };

    click(*deleteButton);
    QCOMPARE(m_raised, QList<TRaised>({{"delete:C+", first, 1}}));
    QVERIFY(hiddenButAlive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!deleteButton);
    QCOMPARE(second.Index(), 0);
    QCOMPARE(addRow.Index(), 1);

    click(second.AlarmButton());
    click(addRow.SwitchButton());
    click(second.SwitchButton());
    QCOMPARE(m_raised.mid(1),
             QList<TRaised>({{"edit:C+", &second, 2}, {"add:C+", &addRow, 0}, {"state:N+", &second, 2}}));
}

// Without an owner to act, a click changes nothing.
void tst_AlarmList::clicksWithoutHandlers()
{
    fillAlarms(3);
    TQor_ListRow &row = m_list->ListRows().Items(1);

    click(row.SwitchButton());
    click(row.AlarmButton());
    click(m_list->ListRows().Items(3).SwitchButton());
    click(row.DeleteButton());
    QCOMPARE(states(*m_list), "CCC+");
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
    fillAlarms(2);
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
    fillAlarms(2);
    record();
    TQor_ListRow *first = &m_list->ListRows().Items(0);
    showFocused(first->AlarmButton());
    key(Qt::Key_Delete);
    QCOMPARE(m_raised, QList<TRaised>({{"delete:C+", first, 1}}));
    QCOMPARE(QApplication::focusWidget(), &m_list->ListRows().Items(0).AlarmButton());
    key(Qt::Key_Insert);
    QCOMPARE(m_raised.size(), 2);
    QCOMPARE(m_raised.last(), (TRaised{"add:C+", &m_list->ListRows().Items(1), 0}));
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    QCOMPARE(m_raised.size(), 2);
}

void tst_AlarmList::deleteFocusesTheRowThatMovedUp_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("heard");
    QTest::newRow("Delete on the switch") << 0 << int(Qt::Key_Delete) << "Switch on 07:30 Tea";
    QTest::newRow("Delete on the column button") << 1 << int(Qt::Key_Delete) << "07:30 14.12.2008, Tea, off";
    QTest::newRow("Delete on the cross") << 2 << int(Qt::Key_Delete) << "Delete 07:30 Tea";
    QTest::newRow("Space on the cross") << 2 << int(Qt::Key_Space) << "Delete 07:30 Tea";
}

// The focus lands on the row that took the deleted one's place, on a button named by that row's
// alarm. (The focus event a screen reader hears by needs an active bridge, which the offscreen
// platform lacks: the desktop tests listen for it.)
void tst_AlarmList::deleteFocusesTheRowThatMovedUp()
{
    QFETCH(int, column);
    QFETCH(int, pressed);
    QFETCH(QString, heard);
    m_owner.Add();
    m_owner.Add(false, "Tea");
    m_owner.Show(*m_list);
    record();
    const auto cellOf = [this](int column) {
        TQor_ListRow &row = m_list->ListRows().Items(0);
        return std::array<QWidget *, 3>{&row.SwitchButton(), &row.AlarmButton(),
                                        &row.DeleteButton()}[std::size_t(column)];
    };
    showFocused(*cellOf(column));
    key(Qt::Key(pressed));
    QCOMPARE(m_raised.size(), 1);
    QCOMPARE(QApplication::focusWidget(), cellOf(column));
    QCOMPARE(QAccessible::queryAccessibleInterface(cellOf(column))->text(QAccessible::Name), heard);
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
    fillAlarms(alarms);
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
    fillAlarms(1);
    auto *later = new TQor_Button(m_list.get());
    later->move(600, 0);
    fillAlarms(1);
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
