#include "Qor_ListRow.h"

#include "Hint.h"
#include "Qor_AlarmList.h"
#include "Qor_ListRows.h"

namespace {

constexpr int RowHeight = 28;

// The settings every row button starts with; the list places it when it can.
void setUpRowButton(TQor_Control &button, int index, int left)
{
    button.resize(button.width(), RowHeight);
    button.SetTurboMode(false);
    button.move(left, TQor_AlarmList::RowTop(index));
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

constexpr const char *DeleteHint = "Delete alarm";
constexpr const char *EditHint = "Edit alarm";

constexpr TColumn AlarmColumns[] = {
    {"Time/Date", 110}, {"Text of message", 190}, {"Execute path", 206}, {"Rule", 125}};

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

// The buttons stay alive until the event loop runs again: one of them may be in its own click.
void release(QWidget *button)
{
    button->hide();
    button->deleteLater();
}

} // namespace

void TQor_ListRow::AddAlarmColumns(TQor_ColumnPanel &panel)
{
    for (const TColumn &column : AlarmColumns) {
        TQor_ColumnItem &item = panel.ColumnList().Add();
        item.SetColumnText(column.Text);
        item.SetColumnSize(column.Size);
    }
}

void TQor_ListRow::createButtons(int index)
{
    if (HasButtons())
        return;
    TQor_AlarmList &owner = list();

    m_firstButton = new TQor_Button(&owner);
    setUpRowButton(*m_firstButton, index, 5);
    m_firstButton->OnClick = [this](TObject *sender) { FirstButtonClick(sender); };

    m_alarmButton = new TQor_ColumnPanel(&owner);
    setUpRowButton(*m_alarmButton, index, 5);
    m_alarmButton->OnClick = [this](TObject *sender) { AlarmButtonClick(sender); };
    AddAlarmColumns(*m_alarmButton);
    THint::Set(*m_alarmButton, EditHint);

    m_lastButton = new TQor_Button(&owner);
    setUpRowButton(*m_lastButton, index, 7);
    m_lastButton->SetButtonType(btClose);
    THint::Set(*m_lastButton, DeleteHint);
    m_lastButton->OnClick = [this](TObject *sender) { LastButtonClick(sender); };

    showView();
    placeInTabOrder(index);
    owner.placeRow(*this, index);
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
    createButtons(Index());
    return *m_firstButton;
}

TQor_ColumnPanel &TQor_ListRow::AlarmButton()
{
    createButtons(Index());
    return *m_alarmButton;
}

TQor_Button &TQor_ListRow::DeleteButton()
{
    createButtons(Index());
    return *m_lastButton;
}

void TQor_ListRow::Show(const std::optional<TQor_RowView> &view)
{
    if (view == m_view)
        return;
    m_view = view;
    if (HasButtons())
        showView();
}

void TQor_ListRow::Place(const TQor_RowPlacement &place)
{
    m_firstButton->setGeometry(place.FirstLeft, place.Top, place.FirstWidth, m_firstButton->height());
    m_alarmButton->setGeometry(place.ColumnLeft, place.Top, place.ColumnWidth, m_alarmButton->height());
    m_lastButton->setGeometry(place.LastLeft, place.Top, place.LastWidth, m_lastButton->height());
}

int TQor_ListRow::Index() const
{
    return m_collection.IndexOf(*this);
}

void TQor_ListRow::FirstButtonClick(TObject *)
{
    TQor_AlarmList &owner = list();
    if (!m_view) {
        if (owner.OnAlarmAdd)
            owner.OnAlarmAdd(this);
    } else if (owner.OnAlarmState) {
        owner.OnAlarmState(this, m_view->Key);
    }
}

void TQor_ListRow::AlarmButtonClick(TObject *)
{
    if (m_view && list().OnAlarmEdit)
        list().OnAlarmEdit(this, m_view->Key);
}

// The owner shows the rows again inside its handler, which takes this row away: what follows
// keeps to the list.
void TQor_ListRow::LastButtonClick(TObject *)
{
    TQor_AlarmList &owner = list();
    if (!m_view || !owner.OnAlarmDelete)
        return;
    const std::optional<std::pair<int, int>> cell = owner.focusedCell();
    const bool focusedHere = cell && cell->first == Index();
    owner.OnAlarmDelete(this, m_view->Key);
    if (focusedHere)
        owner.focusAfterDelete(*cell);
}

TQor_AlarmList &TQor_ListRow::list() const
{
    return m_collection.GetOwner();
}

// The state button always shows, the other two only for an alarm, whose texts they keep; the
// add-row's column button keeps what it had. The hints stay what the pointer shows; a screen
// reader names an alarm's buttons by the alarm and reads "Edit alarm", with the row's own
// description after it, as the column button's description.
void TQor_ListRow::showView()
{
    const TQor_ButtonType state = !m_view ? btPlus : m_view->On ? btCheck : btNone;
    m_firstButton->SetCheckable(state != btPlus);
    m_firstButton->SetButtonType(state);
    THint::Set(*m_firstButton, stateHint(state));
    m_firstButton->setVisible(true);
    m_alarmButton->setVisible(m_view.has_value());
    m_lastButton->setVisible(m_view.has_value());
    if (m_view)
        for (int column = 0; column < std::ssize(m_view->Columns); ++column)
            m_alarmButton->ColumnList().Items(column).SetColumnText(m_view->Columns[std::size_t(column)]);
    THint::SetName(*m_alarmButton, m_view ? m_view->Name : std::string());
    THint::SetDescription(*m_alarmButton, m_view && !m_view->Description.empty()
                                              ? std::string(EditHint) + ", " + m_view->Description
                                              : std::string(EditHint));
    if (m_view)
        THint::SetName(*m_firstButton, (m_view->On ? "Switch off " : "Switch on ") + m_view->Label);
    THint::SetName(*m_lastButton, m_view ? "Delete " + m_view->Label : DeleteHint);
}
