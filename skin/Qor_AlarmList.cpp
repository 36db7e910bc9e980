#include "Qor_AlarmList.h"

#include "AlignLayout.h"
#include "Form.h"
#include "Hint.h"
#include "WidgetCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace {

constexpr int RowHeight = 28;
constexpr int FirstRowTop = 38;
constexpr int RowStep = 35;
constexpr int HeaderHeight = 31;

// The settings every row button starts with; the list's layout places it at its paint.
void setUpRowButton(TQor_Control &button, int index, int left)
{
    button.resize(button.width(), RowHeight);
    button.SetTurboMode(false);
    button.move(left, index * RowStep + FirstRowTop);
    button.ClientStyle().SetStyler(sClientKorrin);
    button.ClientStyle().SetGradient(gNone);
    button.ClientStyle().SetStyler(sCustom);
    button.MouseStyle().SetStyler(sMouseVesk);
    button.setVisible(false);
}

struct TColumn
{
    const char *Text;
    int Size;
};

constexpr TColumn RowColumns[] = {
    {"Time/Date", 110}, {"Text of message", 190}, {"Execute path", 206}, {"Rule", 125}};
constexpr TColumn HeaderColumns[] = {
    {"#", 38}, {"Time/Date", 110}, {"Text of message", 190}, {"Execute path", 206}, {"Rule", 125}, {"#", 38}};

void addColumns(TQor_ColumnPanel &button, const auto &columns)
{
    for (const TColumn &column : columns) {
        TQor_ColumnItem &item = button.ColumnList().Add();
        item.SetColumnText(column.Text);
        item.SetColumnSize(column.Size);
    }
}

// What a click on the state button does, as its hint says it.
const char *stateHint(TQor_ButtonType state)
{
    switch (state) {
    case btPlus:
        return "Add alarm";
    case btCheck:
        return "Switch alarm off";
    default:
        return "Switch alarm on";
    }
}

// A row's buttons in column order; only for a row that has them.
std::array<TQor_Control *, 3> rowButtons(TQor_ListRow &row)
{
    return {&row.SwitchButton(), &row.AlarmButton(), &row.DeleteButton()};
}

// The buttons stay alive until the event loop runs again: one of them may be in its own click.
void release(QWidget *button)
{
    button->hide();
    button->deleteLater();
}

} // namespace

TQor_ListRow::TQor_ListRow(TQor_ListRows &collection, std::uint32_t id) : m_collection(collection), m_id(id)
{}

void TQor_ListRow::createButtons(int index)
{
    if (HasButtons())
        return;
    TQor_AlarmList &owner = list();

    m_firstButton = new TQor_Button(&owner);
    setUpRowButton(*m_firstButton, index, 5);
    showState(m_state);
    m_firstButton->OnClick = [this](TObject *sender) { FirstButtonClick(sender); };

    m_alarmButton = new TQor_ColumnPanel(&owner);
    setUpRowButton(*m_alarmButton, index, 5);
    m_alarmButton->OnClick = [this](TObject *sender) { AlarmButtonClick(sender); };
    addColumns(*m_alarmButton, RowColumns);
    THint::Set(*m_alarmButton, "Edit alarm");
    for (int column = 0; column < std::ssize(RowColumns); ++column)
        showColumn(column);

    m_lastButton = new TQor_Button(&owner);
    setUpRowButton(*m_lastButton, index, 7);
    m_lastButton->SetButtonType(btClose);
    THint::Set(*m_lastButton, "Delete alarm");
    m_lastButton->OnClick = [this](TObject *sender) { LastButtonClick(sender); };

    showFullness();
    showSpokenName();
    placeInTabOrder(index);
}

void TQor_ListRow::placeInTabOrder(int index)
{
    if (index > 0 && m_collection.Items(index - 1).HasButtons())
        QWidget::setTabOrder(m_collection.Items(index - 1).m_lastButton, m_firstButton);
    QWidget::setTabOrder(m_firstButton, m_alarmButton);
    QWidget::setTabOrder(m_alarmButton, m_lastButton);
}

TQor_ListRow::~TQor_ListRow()
{
    if (!HasButtons())
        return;
    release(m_firstButton);
    release(m_alarmButton);
    release(m_lastButton);
}

TQor_Button &TQor_ListRow::SwitchButton()
{
    if (!HasButtons())
        createButtons(Index());
    return *m_firstButton;
}

TQor_ColumnPanel &TQor_ListRow::AlarmButton()
{
    if (!HasButtons())
        createButtons(Index());
    return *m_alarmButton;
}

TQor_Button &TQor_ListRow::DeleteButton()
{
    if (!HasButtons())
        createButtons(Index());
    return *m_lastButton;
}

void TQor_ListRow::SetFullItem(bool fullItem)
{
    m_fullItem = fullItem;
    setState(fullItem ? btCheck : btPlus);
    if (HasButtons()) {
        showFullness();
        showSpokenName();
    }
    list().EnsureAddRow();
}

void TQor_ListRow::SetTime(const std::string &time)
{
    m_time = time;
    setColumn(0);
}

void TQor_ListRow::SetDate(const std::string &date)
{
    m_date = date;
    setColumn(0);
}

void TQor_ListRow::SetText(const std::string &text)
{
    m_text = text;
    setColumn(1);
}

void TQor_ListRow::SetExecute(const std::string &execute)
{
    m_execute = execute;
    setColumn(2);
}

void TQor_ListRow::SetRule(const std::string &rule)
{
    m_rule = rule;
    setColumn(3);
}

void TQor_ListRow::SetInUse(bool inUse)
{
    m_inUse = inUse;
    setState(inUse ? btCheck : btNone);
    if (HasButtons())
        showSpokenName();
}

int TQor_ListRow::Index() const
{
    return m_collection.IndexOf(*this);
}

void TQor_ListRow::FirstButtonClick(TObject *)
{
    switch (m_state) {
    case btCheck:
        SetInUse(false);
        raise(list().OnAlarmState);
        break;
    case btNone:
        SetInUse(true);
        raise(list().OnAlarmState);
        break;
    case btPlus:
        raise(list().OnAlarmAdd);
        break;
    default:
        break;
    }
}

void TQor_ListRow::AlarmButtonClick(TObject *)
{
    raise(list().OnAlarmEdit);
}

// Nothing of this row may be touched once DeleteRow has run: the row is gone.
void TQor_ListRow::LastButtonClick(TObject *)
{
    m_collection.DeleteRow(Index());
}

TQor_AlarmList &TQor_ListRow::list() const
{
    return m_collection.GetOwner();
}

void TQor_ListRow::raise(const TOnAlarm &event)
{
    if (event)
        event(this, Index());
}

void TQor_ListRow::showFullness()
{
    m_firstButton->setVisible(true);
    m_alarmButton->setVisible(m_fullItem);
    m_lastButton->setVisible(m_fullItem);
}

void TQor_ListRow::setState(TQor_ButtonType state)
{
    m_state = state;
    if (HasButtons())
        showState(state);
}

void TQor_ListRow::showState(TQor_ButtonType state)
{
    m_firstButton->SetCheckable(state != btPlus);
    m_firstButton->SetButtonType(state);
    THint::Set(*m_firstButton, stateHint(state));
}

// Only a flag is kept: a column's text is made from the fields whenever a button shows it.
void TQor_ListRow::setColumn(int column)
{
    m_columnsSet |= std::uint8_t(1u << column);
    showColumn(column);
    if (HasButtons())
        showSpokenName();
}

// A column no setter has given keeps its caption.
void TQor_ListRow::showColumn(int column)
{
    if (HasButtons() && (m_columnsSet & (1u << column)) && column < m_alarmButton->ColumnList().Count())
        m_alarmButton->ColumnList().Items(column).SetColumnText(columnText(column));
}

std::string TQor_ListRow::columnText(int column) const
{
    switch (column) {
    case 0:
        return m_time + "/" + m_date;
    case 1:
        return m_text;
    case 2:
        return m_execute;
    default:
        return m_rule;
    }
}

std::string TQor_ListRow::SpokenName() const
{
    if (!m_fullItem)
        return {};
    std::string name = m_time + " " + m_date;
    if (!m_text.empty())
        name += ", " + m_text;
    // "-" rings once: nothing to say.
    if (!m_rule.empty() && m_rule != "-")
        name += ", " + m_rule;
    return name + (m_inUse ? ", on" : ", off");
}

// The hint, "Edit alarm", stays what the pointer shows and what a screen reader reads as the
// button's description.
void TQor_ListRow::showSpokenName()
{
    THint::SetName(*m_alarmButton, SpokenName());
}

int TQor_ListRows::IndexOf(const TQor_ListRow &item) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto &row) { return row.get() == &item; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

TQor_ListRow *TQor_ListRows::FindItemID(std::uint32_t id)
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [id](const auto &row) { return row->ID() == id; });
    return found == m_items.end() ? nullptr : found->get();
}

// The row joins the collection before it becomes an add-row, because the add-row rule it runs
// looks at the collection's last row.
TQor_ListRow &TQor_ListRows::Add()
{
    m_items.push_back(std::unique_ptr<TQor_ListRow>(new TQor_ListRow(*this, m_nextId++)));
    TQor_ListRow &row = *m_items.back();
    row.SetFullItem(false);
    m_owner.buildFittingRows();
    m_owner.Invalidate();
    return row;
}

void TQor_ListRows::Clear()
{
    // Rows are taken out before they are freed, so the collection never holds a dying row.
    std::vector<std::unique_ptr<TQor_ListRow>> rows = std::move(m_items);
    m_items.clear();
}

bool TQor_ListRows::DeleteRow(int index)
{
    if (index < 0 || index >= Count())
        return false;
    {
        const std::unique_ptr<TQor_ListRow> row = std::move(m_items[std::size_t(index)]);
        m_items.erase(m_items.begin() + index);
    }
    // A row from below the fitting slots may have moved up into view.
    m_owner.buildFittingRows();
    m_owner.EnsureAddRow();
    m_owner.Invalidate();
    if (m_owner.OnAlarmDelete)
        m_owner.OnAlarmDelete(this, index);
    return true;
}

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
    addColumns(*m_taskHeader, HeaderColumns);
}

TQor_AlarmList::~TQor_AlarmList()
{
    m_taskHeader->ColumnList().Clear();
    m_taskList.Clear();
}

void TQor_AlarmList::EnsureAddRow()
{
    const int count = m_taskList.Count();
    if (count > 0 && count < AddRowLimit && m_taskList.Items(count - 1).FullItem())
        m_taskList.Add();
    if (m_taskList.Count() == 0)
        m_taskList.Add();
}

int TQor_AlarmList::FittingRows() const
{
    return height() <= FirstRowTop ? 0 : (height() - FirstRowTop + RowStep - 1) / RowStep;
}

void TQor_AlarmList::buildFittingRows()
{
    const int fitting = std::min(m_taskList.Count(), FittingRows());
    for (int index = 0; index < fitting; ++index)
        m_taskList.Items(index).createButtons(index);
}

std::optional<TQor_RowPlacement> TQor_AlarmList::RowPlacement(const TQor_ColumnList &header, int index)
{
    if (header.Count() < 6)
        return std::nullopt;
    const int firstColumn = header.Items(0).ColumnSize();
    int sum = 0;
    for (int column = 1; column <= 4; ++column)
        sum += header.Items(column).ColumnSize();
    return TQor_RowPlacement{.Top = FirstRowTop + RowStep * index,
                             .FirstLeft = 5,
                             .FirstWidth = firstColumn - 8,
                             .ColumnLeft = firstColumn,
                             .ColumnWidth = sum,
                             .LastLeft = firstColumn + sum + 3,
                             .LastWidth = firstColumn - 7};
}

void TQor_AlarmList::paintEvent(QPaintEvent *)
{
    placeRows();
    // Unlike a button, the list erases whatever TurboMode says.
    TWidgetCanvas(this).FillRect({0, 0, width(), height()}, TForm::InheritedColor(this));
    const TQor_CanvasStyle &style = ClientStyle();
    PaintFace(style, style.BorderStyle().Width(), nullptr);
}

void TQor_AlarmList::resizeEvent(QResizeEvent *event)
{
    TQor_Control::resizeEvent(event);
    buildFittingRows();
}

void TQor_AlarmList::placeRows()
{
    for (int index = 0; index < m_taskList.Count(); ++index) {
        TQor_ListRow &row = m_taskList.Items(index);
        if (!row.HasButtons())
            continue;
        const std::optional<TQor_RowPlacement> place = RowPlacement(m_taskHeader->ColumnList(), index);
        if (!place)
            return;
        row.SwitchButton().setGeometry(place->FirstLeft, place->Top, place->FirstWidth,
                                       row.SwitchButton().height());
        row.AlarmButton().setGeometry(place->ColumnLeft, place->Top, place->ColumnWidth,
                                      row.AlarmButton().height());
        row.DeleteButton().setGeometry(place->LastLeft, place->Top, place->LastWidth,
                                       row.DeleteButton().height());
    }
}

std::optional<std::pair<int, int>> TQor_AlarmList::focusedCell()
{
    const QWidget *focused = QApplication::focusWidget();
    for (int row = 0; row < m_taskList.Count(); ++row) {
        TQor_ListRow &item = m_taskList.Items(row);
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
    if (row < 0 || row >= m_taskList.Count() || !m_taskList.Items(row).HasButtons())
        return;
    const std::array<TQor_Control *, 3> buttons = rowButtons(m_taskList.Items(row));
    TQor_Control *target = buttons[std::size_t(column)];
    (target->isVisible() ? target : buttons[0])->setFocus(Qt::TabFocusReason);
}

void TQor_AlarmList::pressAddRow()
{
    for (int row = m_taskList.Count() - 1; row >= 0; --row) {
        TQor_ListRow &item = m_taskList.Items(row);
        if (!item.FullItem() && item.HasButtons()) {
            item.SwitchButton().Press();
            return;
        }
    }
}

// Given by no key, the focus shows no frame: a window opened with the mouse looks as before.
void TQor_AlarmList::showEvent(QShowEvent *event)
{
    TQor_Control::showEvent(event);
    if (m_taskList.Count() == 0 || !m_taskList.Items(0).HasButtons())
        return;
    TQor_ListRow &first = m_taskList.Items(0);
    (first.FullItem() ? static_cast<QWidget &>(first.AlarmButton()) : first.SwitchButton())
        .setFocus(Qt::OtherFocusReason);
}

// The row's buttons hand these keys on to the list.
void TQor_AlarmList::keyPressEvent(QKeyEvent *event)
{
    const std::optional<std::pair<int, int>> cell = focusedCell();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (cell)
            focusCell(cell->first + (event->key() == Qt::Key_Up ? -1 : 1), cell->second);
        return;
    case Qt::Key_Delete:
        if (cell && m_taskList.Items(cell->first).FullItem()) {
            m_taskList.Items(cell->first).DeleteButton().Press();
            focusCell(std::min(cell->first, m_taskList.Count() - 1), cell->second);
        }
        return;
    case Qt::Key_Insert:
        pressAddRow();
        return;
    default:
        TQor_Control::keyPressEvent(event);
    }
}
