#pragma once

#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_RowView.h"

#include <optional>

class TQor_AlarmList;
class TQor_ListRows;
struct TQor_RowPlacement;

// One row of the alarm list: the three buttons, children of the list, that show one alarm's
// row view or the add-row: the state button (btPlus for the add-row, btCheck on, btNone off),
// the column button that shows the texts, the delete button. A row shows and reports clicks by
// its key; the list's owner changes the alarm and shows the rows again.
// A loaded list may hold far more rows than the list can show, so a row builds its buttons only
// when it comes into view (or is asked for them) and is plain data until then.
class TQor_ListRow : public TObject
{
public:
    // Hides the buttons and frees them once the event loop runs again, so the delete button
    // whose click removed this row outlives its own click.
    ~TQor_ListRow() override;
    TQor_ListRow(const TQor_ListRow &) = delete;
    TQor_ListRow &operator=(const TQor_ListRow &) = delete;

    // The four columns of a row's column button, with their captions and sizes; the list's
    // header has the same between its two "#" columns.
    static void AddAlarmColumns(TQor_ColumnPanel &panel);

    // The row's buttons, built on first use.
    TQor_Button &SwitchButton();
    TQor_ColumnPanel &AlarmButton();
    TQor_Button &DeleteButton();
    // True once the row's buttons exist.
    bool HasButtons() const { return m_firstButton != nullptr; }

    // The alarm the row shows; none for the add-row.
    const std::optional<TQor_RowView> &View() const { return m_view; }
    bool IsAddRow() const { return !m_view; }
    // Shows the alarm, or the add-row for none; a row that shows it already stays as it is.
    void Show(const std::optional<TQor_RowView> &view);
    // Moves the buttons to their places; their height stays.
    void Place(const TQor_RowPlacement &place);

    // The row's current position in its collection.
    int Index() const;

    // The state button asks for the alarm to be switched on or off (OnAlarmState) or, on the
    // add-row, for a new alarm (OnAlarmAdd).
    void FirstButtonClick(TObject *Sender);
    // Asks for the alarm to be edited (OnAlarmEdit).
    void AlarmButtonClick(TObject *Sender);
    // Asks for the alarm to be deleted (OnAlarmDelete).
    void LastButtonClick(TObject *Sender);

private:
    friend class TQor_ListRows;
    friend class TQor_AlarmList;
    explicit TQor_ListRow(TQor_ListRows &collection) : m_collection(collection) {}

    // Builds the three buttons for the row standing at index, showing the row as it is.
    void createButtons(int index);
    TQor_AlarmList &list() const;
    void showView();
    // Tab goes through the rows in their order, also to a row whose buttons are made after the
    // window's own buttons.
    void placeInTabOrder(int index);

    TQor_ListRows &m_collection;
    std::optional<TQor_RowView> m_view;
    TQor_Button *m_firstButton = nullptr;
    TQor_ColumnPanel *m_alarmButton = nullptr;
    TQor_Button *m_lastButton = nullptr;
};
