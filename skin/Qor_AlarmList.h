#pragma once

#include "Qor_ColumnPanel.h"
#include "Qor_Control.h"
#include "Qor_ListRows.h"
#include "Qor_RowView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// A row event: the sender (the row) and the key of the alarm the row shows.
using TOnAlarm = std::function<void(TObject *Sender, std::uint32_t Key)>;

// The alarm list of the options window: a six-column header and below it the rows its owner
// gives, 35 pixels apart from y = 38, the last normally an empty add-row. The list only shows:
// a click raises an event with the row's key, and the owner changes its alarms and shows the rows
// again. Rows are placed under the header's columns when the list is resized and when rows come
// or go; the background is always erased. With the focus on a row's button, Up and Down move it
// between the rows in view keeping the column, Delete acts as the row's cross and Insert as the
// add-row's plus. Each time the list appears, the first row's column button (the plus of an
// empty list) takes the focus.
class TQor_AlarmList : public TQor_Control
{
    Q_OBJECT
public:
    explicit TQor_AlarmList(QWidget *parent = nullptr);
    ~TQor_AlarmList() override;

    TQor_ListRows &ListRows() { return m_rows; }
    const TQor_ListRows &ListRows() const { return m_rows; }
    TQor_ColumnPanel &TaskHeader() { return *m_taskHeader; }
    const TQor_ColumnPanel &TaskHeader() const { return *m_taskHeader; }

    // Shows one row per alarm, in order, then an add-row when addRow; rows that show the same
    // as before stay as they are (TQor_ListRows::Show).
    void ShowRows(const std::vector<TQor_RowView> &alarms, bool addRow);
    // How many row slots the list's height shows, a slot partly shown counting.
    int FittingRows() const;
    // The top of the row slot at index.
    static int RowTop(int index);

    // Row placement under header columns 0 to 4; none when the header has fewer than six columns.
    static std::optional<TQor_RowPlacement> RowPlacement(const TQor_ColumnList &header, int index);

    // The add-row's state button was clicked; sender the row.
    TNotifyEvent OnAlarmAdd;
    // A row's column button was clicked.
    TOnAlarm OnAlarmEdit;
    // A row's state button was clicked: the alarm is to be switched to the other state.
    TOnAlarm OnAlarmState;
    // A row's delete button was clicked.
    TOnAlarm OnAlarmDelete;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TQor_ListRow;
    // The row and column (0 the state button, 1 the column button, 2 the delete button) of the
    // button that has the focus; none when no row's button has it.
    std::optional<std::pair<int, int>> focusedCell();
    // Focuses the button in that column of the row, or the state button where the column's
    // button is hidden; nothing for a row out of view.
    void focusCell(int row, int column);
    // After a delete from a focused row: the focus stays in its column, on the row that took the
    // deleted one's place, and a screen reader hears that row's button named.
    void focusAfterDelete(std::pair<int, int> cell);
    void pressAddRow();
    // Insert or Ctrl+N: the add-row pressed, with the focus cues shown.
    void addFromKeys();
    // Gives the rows in the fitting slots their buttons and places every row that has them.
    void layOutRows();
    void placeRow(TQor_ListRow &row, int index);

    TQor_ListRows m_rows{*this};
    TQor_ColumnPanel *m_taskHeader = nullptr;
};
