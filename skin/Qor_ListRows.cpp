/*
 * Reconciles the existing rows with a new list of alarms, reusing row objects so that their
 * buttons survive. Show empties the collection, matches old rows by key, hands leftover rows to
 * new keys, stores the result and only then gives the rows their views. Rows nobody took are freed
 * last.
 */
#include "Qor_ListRows.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

// Compares addresses, not keys; -1 for a row outside the collection.
int TQor_ListRows::IndexOf(const TQor_ListRow &item) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto &row) { return row.get() == &item; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

bool TQor_ListRows::Show(const std::vector<TQor_RowView> &alarms, bool addRow)
{
    // Rows are taken out before any is freed, so the collection never holds a dying row.
    std::vector<std::unique_ptr<TQor_ListRow>> old = std::move(m_items);
    m_items.clear();
    std::vector<const TQor_ListRow *> before;
    std::unordered_map<std::uint32_t, std::unique_ptr<TQor_ListRow> *> byKey;
    std::unique_ptr<TQor_ListRow> *oldAddRow = nullptr;
    for (std::unique_ptr<TQor_ListRow> &row : old) {
        before.push_back(row.get());
        if (row->IsAddRow())
            oldAddRow = &row;
        else
            byKey.emplace(row->View()->Key, &row);
    }

    std::vector<std::unique_ptr<TQor_ListRow>> rows(alarms.size());
    // A second alarm with the same key finds the row already moved out, stays null here and is
    // filled below like a new key.
    for (std::size_t index = 0; index < alarms.size(); ++index)
        if (const auto found = byKey.find(alarms[index].Key); found != byKey.end())
            rows[index] = std::move(*found->second);
    // Keys gone, in order, then the add-row.
    std::vector<std::unique_ptr<TQor_ListRow> *> free;
    for (std::unique_ptr<TQor_ListRow> &row : old)
        if (row && &row != oldAddRow)
            free.push_back(&row);
    if (oldAddRow)
        free.push_back(oldAddRow);
    std::size_t nextFree = 0;
    // Old keys 1 and 2 plus the add-row, shown as 1, 3, 4: key 3 takes the row of 2, key 4 the
    // former add-row.
    const auto takeRow = [&]() {
        while (nextFree < free.size() && !*free[nextFree])
            ++nextFree;
        return nextFree < free.size() ? std::move(*free[nextFree++])
                                      : std::unique_ptr<TQor_ListRow>(new TQor_ListRow(*this));
    };
    for (std::unique_ptr<TQor_ListRow> &row : rows)
        if (!row)
            row = takeRow();
    if (addRow)
        rows.push_back(oldAddRow && *oldAddRow ? std::move(*oldAddRow)
                                               : std::unique_ptr<TQor_ListRow>(new TQor_ListRow(*this)));
    m_items = std::move(rows);

    for (std::size_t index = 0; index < alarms.size(); ++index)
        m_items[index]->Show(alarms[index]);
    if (addRow)
        m_items.back()->Show(std::nullopt);
    // The rows left in old are still alive here, so a new row cannot have a dropped row's address
    // and pass for it.
    return !std::equal(before.begin(), before.end(), m_items.begin(), m_items.end(),
                       [](const TQor_ListRow *was, const auto &row) { return was == row.get(); });
}

void TQor_ListRows::Clear()
{
    // A lookup made while the rows are being freed finds the collection already empty.
    std::vector<std::unique_ptr<TQor_ListRow>> rows = std::move(m_items);
    m_items.clear();
}
