#pragma once

#include "Qor_ListRow.h"
#include "Qor_RowView.h"

#include <memory>
#include <vector>

class TQor_AlarmList;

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

    // The rows become one per alarm, in order, then the add-row when addRow. A row keeps its
    // buttons while its key stays; a new key takes the place of a key gone, else the add-row's
    // (which is how the add-row becomes the alarm added through it); a key gone without a
    // successor takes its row along. True when rows were made, dropped or moved.
    bool Show(const std::vector<TQor_RowView> &alarms, bool addRow);
    // Removes every row.
    void Clear();

private:
    TQor_AlarmList &m_owner;
    std::vector<std::unique_ptr<TQor_ListRow>> m_items;
};
