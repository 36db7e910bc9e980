#pragma once

#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TQor_AlarmList;
class TQor_ListRows;

// A row event: the sender and the row's position in the list.
using TOnAlarm = std::function<void(TObject *Sender, int Index)>;

// One row of the alarm list: an alarm's data and the three buttons through which the user works
// on it, all children of the list: the state button (btPlus for the add-row, btCheck enabled,
// btNone disabled), the column button that shows the data and edits it, the delete button.
// Rows are made by TQor_ListRows::Add and are born as add-rows. A loaded list may hold far more
// rows than the list can show, so a row builds its buttons only when it comes into view (or is
// asked for them) and is plain data until then; its state and column texts wait in the row.
class TQor_ListRow : public TObject
{
public:
    // Hides the buttons and frees them once the event loop runs again, so the delete button
    // whose click removed this row outlives its own click.
    ~TQor_ListRow() override;
    TQor_ListRow(const TQor_ListRow &) = delete;
    TQor_ListRow &operator=(const TQor_ListRow &) = delete;

    // The row's buttons, built on first use.
    TQor_Button &SwitchButton();
    TQor_ColumnPanel &AlarmButton();
    TQor_Button &DeleteButton();
    // True once the row's buttons exist.
    bool HasButtons() const { return m_firstButton != nullptr; }

    // True when the row holds an alarm. Shows the row as enabled (or as the add-row) and runs
    // the list's add-row rule, also when the value is unchanged; InUse is not touched, so a
    // caller that makes a row full sets InUse afterwards.
    bool FullItem() const { return m_fullItem; }
    void SetFullItem(bool fullItem);
    // hh:mm; shown with Date as "Time/Date" in the first column.
    const std::string &Time() const { return m_time; }
    void SetTime(const std::string &time);
    // dd.mm.yyyy.
    const std::string &Date() const { return m_date; }
    void SetDate(const std::string &date);
    // The message, line breaks as CR LF.
    const std::string &Text() const { return m_text; }
    void SetText(const std::string &text);
    // The program or document to open; empty for none.
    const std::string &Execute() const { return m_execute; }
    void SetExecute(const std::string &execute);
    // Shown and stored, never interpreted.
    const std::string &Rule() const { return m_rule; }
    void SetRule(const std::string &rule);
    // The alarm is enabled; the state button shows btCheck or btNone.
    bool InUse() const { return m_inUse; }
    void SetInUse(bool inUse);

    // What a screen reader calls the row's column button: "07:30 16.12.2026, Morning run, on",
    // with the rule before the state when it repeats; empty for the add-row.
    std::string SpokenName() const;

    // The row's current position in its collection.
    int Index() const;
    // Tells the row apart for its whole life, however rows before it come and go: numbers are
    // handed out by the collection from 1 on and never reused.
    std::uint32_t ID() const { return m_id; }

    // The state button switches the alarm on or off (OnAlarmState) or, on the add-row, asks for
    // a new alarm (OnAlarmAdd).
    void FirstButtonClick(TObject *Sender);
    // Asks for the alarm to be edited (OnAlarmEdit).
    void AlarmButtonClick(TObject *Sender);
    // Deletes the row (OnAlarmDelete).
    void LastButtonClick(TObject *Sender);

private:
    friend class TQor_ListRows;
    friend class TQor_AlarmList;
    TQor_ListRow(TQor_ListRows &collection, std::uint32_t id);

    // Builds the three buttons for the row standing at index, showing the row as it is.
    void createButtons(int index);
    TQor_AlarmList &list() const;
    void raise(const TOnAlarm &event);
    // The state button always shows; the other two only on a full row.
    void showFullness();
    void setState(TQor_ButtonType state);
    // The state button's figure and the hint that says what a click on it does.
    void showState(TQor_ButtonType state);
    void setColumn(int column);
    void showColumn(int column);
    std::string columnText(int column) const;
    void showSpokenName();
    // Tab goes through the rows in their order, also to a row whose buttons are made after the
    // window's own buttons.
    void placeInTabOrder(int index);

    TQor_ListRows &m_collection;
    const std::uint32_t m_id;
    TQor_Button *m_firstButton = nullptr;
    TQor_ColumnPanel *m_alarmButton = nullptr;
    TQor_Button *m_lastButton = nullptr;
    // The state button's figure, kept here for a row without buttons.
    TQor_ButtonType m_state = btCheck;
    // The columns whose text a setter has given; the others keep their captions.
    std::uint8_t m_columnsSet = 0;
    bool m_fullItem = false;
    std::string m_time;
    std::string m_date;
    std::string m_text;
    std::string m_execute;
    std::string m_rule;
    bool m_inUse = false;
};

// The rows of an alarm list, in display order. The collection owns its rows.
class TQor_ListRows : public TObject
{
public:
    explicit TQor_ListRows(TQor_AlarmList &owner) : m_owner(owner) {}
    TQor_ListRows(const TQor_ListRows &) = delete;
    TQor_ListRows &operator=(const TQor_ListRows &) = delete;

    TQor_AlarmList &GetOwner() const { return m_owner; }
    int Count() const { return static_cast<int>(m_items.size()); }
    TQor_ListRow &Items(int index) { return *m_items.at(std::size_t(index)); }
    const TQor_ListRow &Items(int index) const { return *m_items.at(std::size_t(index)); }
    int IndexOf(const TQor_ListRow &item) const;
    // The row with that ID, or none when it has gone.
    TQor_ListRow *FindItemID(std::uint32_t id);

    // Appends a new add-row and repaints the list. Not limited to ten rows; the add-row rule
    // that the new row runs may append one more after it.
    TQor_ListRow &Add();
    // Removes every row; no add-row is made.
    void Clear();
    // Removes the row at index, runs the add-row rule, then raises the list's OnAlarmDelete
    // with this collection as sender and index. False, and nothing happens, for an index that
    // names no row.
    bool DeleteRow(int index);

private:
    TQor_AlarmList &m_owner;
    std::vector<std::unique_ptr<TQor_ListRow>> m_items;
    std::uint32_t m_nextId = 1;
};

// Where one row's three buttons go under the header's columns.
struct TQor_RowPlacement
{
    int Top = 0;
    int FirstLeft = 0;
    int FirstWidth = 0;
    int ColumnLeft = 0;
    int ColumnWidth = 0;
    int LastLeft = 0;
    int LastWidth = 0;
};

// The alarm list of the options window: a six-column header and below it one row per alarm,
// rows 35 pixels apart from y = 38, the last normally an empty add-row. Every paint places the
// rows' buttons under the header's columns; the background is always erased. With the focus on
// a row's button, Up and Down move it between the rows in view keeping the column, Delete
// deletes the row as its cross does and Insert adds as the plus does. Each time the list
// appears, the first row's column button (the plus of an empty list) takes the focus.
class TQor_AlarmList : public TQor_Control
{
    Q_OBJECT
public:
    explicit TQor_AlarmList(QWidget *parent = nullptr);
    ~TQor_AlarmList() override;

    TQor_ListRows &ListRows() { return m_taskList; }
    const TQor_ListRows &ListRows() const { return m_taskList; }
    TQor_ColumnPanel &TaskHeader() { return *m_taskHeader; }
    const TQor_ColumnPanel &TaskHeader() const { return *m_taskHeader; }

    // A list of this many rows gets no add-row of its own.
    static constexpr int AddRowLimit = 10;

    // The add-row rule: a list of one to nine rows whose last row is full gets a new add-row,
    // and an empty list gets one. A list of ten or more rows is left as it is.
    void EnsureAddRow();
    // How many row slots the list's height shows, a slot partly shown counting.
    int FittingRows() const;

    // Row placement under header columns 0 to 4; none when the header has fewer than six columns.
    static std::optional<TQor_RowPlacement> RowPlacement(const TQor_ColumnList &header, int index);

    // The add-row's state button was clicked; sender the row.
    TOnAlarm OnAlarmAdd;
    // A row's column button was clicked; sender the row.
    TOnAlarm OnAlarmEdit;
    // A row's state button switched the alarm on or off, InUse already changed; sender the row.
    TOnAlarm OnAlarmState;
    // A row was deleted; sender the collection, index the position the row had.
    TOnAlarm OnAlarmDelete;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TQor_ListRows;
    // The row and column (0 the state button, 1 the column button, 2 the delete button) of the
    // button that has the focus; none when no row's button has it.
    std::optional<std::pair<int, int>> focusedCell();
    // Focuses the button in that column of the row, or the state button where the column's
    // button is hidden; nothing for a row out of view.
    void focusCell(int row, int column);
    void pressAddRow();
    // Gives the rows in the fitting slots their buttons; the rows below stay data.
    void buildFittingRows();
    void placeRows();

    TQor_ListRows m_taskList{*this};
    TQor_ColumnPanel *m_taskHeader = nullptr;
};
