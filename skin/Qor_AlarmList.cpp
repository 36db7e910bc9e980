#include "Qor_AlarmList.h"

#include "AlignLayout.h"
#include "Form.h"
#include "WidgetCanvas.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace {

constexpr int FirstRowTop = 38;
constexpr int RowStep = 35;
constexpr int HeaderHeight = 31;

void addColumn(TQor_ColumnPanel &panel, const char *text, int size)
{
    TQor_ColumnItem &item = panel.ColumnList().Add();
    item.SetColumnText(text);
    item.SetColumnSize(size);
}

// A row's buttons in column order; only for a row that has them.
std::array<TQor_Control *, 3> rowButtons(TQor_ListRow &row)
{
    return {&row.SwitchButton(), &row.AlarmButton(), &row.DeleteButton()};
}

} // namespace

TQor_AlarmList::TQor_AlarmList(QWidget *parent) : TQor_Control(parent)
{
    ClientStyle().SetStyler(sClientKorrin);
    ClientStyle().SetGradient(gNone);
    ClientStyle().SetStyler(sCustom);
    ClientStyle().SetRounded(false);
    ClientStyle().SetEllipse(10);

    m_taskHeader = new TQor_ColumnPanel(this);
    m_taskHeader->resize(m_taskHeader->width(), HeaderHeight);
    (new TAlignLayout(this))->Add(m_taskHeader, alTop, TMargins{0, 0, 0, 0});
    m_taskHeader->ClientStyle().SetStyler(sClientKorrin);
    m_taskHeader->ClientStyle().SetRounded(false);
    m_taskHeader->SetMouseReaction(false);
    m_taskHeader->SetPressReaction(false);
    addColumn(*m_taskHeader, "#", 38);
    TQor_ListRow::AddAlarmColumns(*m_taskHeader);
    addColumn(*m_taskHeader, "#", 38);
}

TQor_AlarmList::~TQor_AlarmList()
{
    m_taskHeader->ColumnList().Clear();
    m_rows.Clear();
}

void TQor_AlarmList::ShowRows(const std::vector<TQor_RowView> &alarms, bool addRow)
{
    if (!m_rows.Show(alarms, addRow))
        return;
    layOutRows();
    Invalidate();
}

int TQor_AlarmList::FittingRows() const
{
    return height() <= FirstRowTop ? 0 : (height() - FirstRowTop + RowStep - 1) / RowStep;
}

int TQor_AlarmList::RowTop(int index)
{
    return FirstRowTop + RowStep * index;
}

std::optional<TQor_RowPlacement> TQor_AlarmList::RowPlacement(const TQor_ColumnList &header, int index)
{
    if (header.Count() < 6)
        return std::nullopt;
    const int firstColumn = header.Items(0).ColumnSize();
    int sum = 0;
    for (int column = 1; column <= 4; ++column)
        sum += header.Items(column).ColumnSize();
    return TQor_RowPlacement{.Top = RowTop(index),
                             .FirstLeft = 5,
                             .FirstWidth = firstColumn - 8,
                             .ColumnLeft = firstColumn,
                             .ColumnWidth = sum,
                             .LastLeft = firstColumn + sum + 3,
                             .LastWidth = firstColumn - 7};
}

// Unlike a button, the list erases whatever TurboMode says.
void TQor_AlarmList::paintEvent(QPaintEvent *)
{
    TWidgetCanvas(this).FillRect({0, 0, width(), height()}, TForm::InheritedColor(this));
    const TQor_CanvasStyle &style = ClientStyle();
    PaintFace(style, style.BorderStyle().Width(), nullptr);
}

void TQor_AlarmList::resizeEvent(QResizeEvent *event)
{
    TQor_Control::resizeEvent(event);
    layOutRows();
}

// A row that moved up into a fitting slot gets its buttons here; a row built on its own is
// placed as it is built.
void TQor_AlarmList::layOutRows()
{
    const int fitting = std::min(m_rows.Count(), FittingRows());
    for (int index = 0; index < fitting; ++index)
        m_rows.Items(index).createButtons(index);
    for (int index = 0; index < m_rows.Count(); ++index)
        if (m_rows.Items(index).HasButtons())
            placeRow(m_rows.Items(index), index);
}

void TQor_AlarmList::placeRow(TQor_ListRow &row, int index)
{
    if (const std::optional<TQor_RowPlacement> place = RowPlacement(m_taskHeader->ColumnList(), index))
        row.Place(*place);
}

std::optional<std::pair<int, int>> TQor_AlarmList::focusedCell()
{
    const QWidget *focused = QApplication::focusWidget();
    for (int row = 0; row < m_rows.Count(); ++row) {
        TQor_ListRow &item = m_rows.Items(row);
        if (!item.HasButtons())
            continue;
        const std::array<TQor_Control *, 3> buttons = rowButtons(item);
        for (int column = 0; column < int(buttons.size()); ++column)
            if (buttons[std::size_t(column)] == focused)
                return std::pair{row, column};
    }
    return std::nullopt;
}

// The focus is moved by a key, so the window shows where it went.
void TQor_AlarmList::focusCell(int row, int column)
{
    if (row < 0 || row >= m_rows.Count() || !m_rows.Items(row).HasButtons())
        return;
    const std::array<TQor_Control *, 3> buttons = rowButtons(m_rows.Items(row));
    TQor_Control *target = buttons[std::size_t(column)];
    (target->isVisible() ? target : buttons[0])->setFocus(Qt::TabFocusReason);
}

// The deleted button handed the focus on as it hid, often to the very button this picks, and
// Qt tells assistive technology nothing when the focus does not move again: say it here.
void TQor_AlarmList::focusAfterDelete(std::pair<int, int> cell)
{
    focusCell(std::min(cell.first, m_rows.Count() - 1), cell.second);
    if (QWidget *focused = QApplication::focusWidget()) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void TQor_AlarmList::pressAddRow()
{
    for (int row = m_rows.Count() - 1; row >= 0; --row) {
        TQor_ListRow &item = m_rows.Items(row);
        if (item.IsAddRow() && item.HasButtons()) {
            item.SwitchButton().Press();
            return;
        }
    }
}

// Given by no key, the focus shows no frame: a window opened with the mouse looks as before.
void TQor_AlarmList::showEvent(QShowEvent *event)
{
    TQor_Control::showEvent(event);
    if (m_rows.Count() == 0 || !m_rows.Items(0).HasButtons())
        return;
    TQor_ListRow &first = m_rows.Items(0);
    (first.IsAddRow() ? static_cast<QWidget &>(first.SwitchButton()) : first.AlarmButton())
        .setFocus(Qt::OtherFocusReason);
}

void TQor_AlarmList::addFromKeys()
{
    TQor_CustomControl::ShowFocusCues(*window());
    pressAddRow();
}

// The row's buttons hand these keys on to the list; the delete button's press moves the focus.
// Ctrl+N, the desktop's key for a new item, adds as Insert does: screen readers such as Orca take
// Insert for their own.
void TQor_AlarmList::keyPressEvent(QKeyEvent *event)
{
    const std::optional<std::pair<int, int>> cell = focusedCell();
    if (event->matches(QKeySequence::New)) {
        addFromKeys();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (cell)
            focusCell(cell->first + (event->key() == Qt::Key_Up ? -1 : 1), cell->second);
        return;
    case Qt::Key_Delete:
        if (cell && !m_rows.Items(cell->first).IsAddRow())
            m_rows.Items(cell->first).DeleteButton().Press();
        return;
    case Qt::Key_Insert:
        addFromKeys();
        return;
    default:
        TQor_Control::keyPressEvent(event);
    }
}
