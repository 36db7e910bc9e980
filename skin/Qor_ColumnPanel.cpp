/*
 * Keeps a list of text columns and paints them side by side on a button-like face. A changed
 * column setting goes through changed() to the owning panel's Invalidate, and the next paintEvent
 * computes the layout afresh from the list, so no positions are stored between paints.
 * LayoutColumns is static and depends on its arguments alone; paintEvent hands it the canvas as
 * the text measure.
 */
#include "Qor_ColumnPanel.h"

#include "Form.h"
#include "Qor_Button.h"
#include "WidgetCanvas.h"

#include <algorithm>

TQor_ColumnItem::TQor_ColumnItem(TQor_ColumnPanel *owner) : m_owner(owner)
{
    changed();
}

void TQor_ColumnItem::changed()
{
    // A column without an owner just stores its values.
    if (m_owner)
        m_owner->Invalidate();
}

void TQor_ColumnItem::SetColumnText(const std::string &columnText)
{
    if (m_columnText == columnText)
        return;
    m_columnText = columnText;
    changed();
}

void TQor_ColumnItem::SetColumnSize(int columnSize)
{
    if (m_columnSize == columnSize)
        return;
    m_columnSize = columnSize;
    changed();
}

void TQor_ColumnItem::SetCollapseType(TCollapseType collapseType)
{
    if (m_collapseType == collapseType)
        return;
    m_collapseType = collapseType;
    changed();
}

void TQor_ColumnItem::Assign(const TQor_ColumnItem &) {}

TQor_ColumnItem &TQor_ColumnList::Add()
{
    // Each column is held by pointer, so the returned reference stays valid while the list grows,
    // until that column is deleted or the list cleared.
    m_items.push_back(std::make_unique<TQor_ColumnItem>(m_owner));
    return *m_items.back();
}

void TQor_ColumnList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

void TQor_ColumnList::Assign(const TQor_ColumnList &source)
{
    // Clear would otherwise empty the source too, leaving nothing to copy.
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add().Assign(source.Items(i));
}

TQor_ColumnPanel::TQor_ColumnPanel(QWidget *parent) : TQor_Control(parent)
{
    TQor_Button::ApplyButtonDefaults(*this, false);
}

std::vector<TQor_ColumnLayout> TQor_ColumnPanel::LayoutColumns(const TTextMeasure &measure,
                                                               const TQor_ColumnList &columns, int height)
{
    std::vector<TQor_ColumnLayout> layout;
    if (columns.Count() == 0)
        return layout;
    // All columns share one Y, taken from the height of the first column's stored text.
    const int y = height / 2 - measure.TextHeight(columns.Items(0).ColumnText()) / 2;
    int x = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const TQor_ColumnItem &column = columns.Items(i);
        std::string shown = column.ColumnText();
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        const int size = column.ColumnSize();
        const std::string text =
            TQor_Caption::Shorten(measure, shown, measure.TextWidth(column.ColumnText()), size - 4, size - 10)
                .Text;
        const int textWidth = measure.TextWidth(text);
        // The two steps together advance x by twice size / 2. With size 40 and a text 25 wide, the
        // text starts at 20 - 12 = 8 and the separator lands at 8 + 20 + 12 = 40, where the next
        // column begins. An odd size of 41 also advances 40.
        x += size / 2 - textWidth / 2;
        const int textX = x;
        x += size / 2 + textWidth / 2;
        layout.push_back({text, textX, y, x});
    }
    return layout;
}

void TQor_ColumnPanel::paintEvent(QPaintEvent *)
{
    // Goes straight to the widget, before the face: PaintFace clips its copy to the style's
    // region, so this colour stays visible outside rounded corners.
    if (!TurboMode())
        TWidgetCanvas(this).FillRect({0, 0, width(), height()}, TForm::InheritedColor(this));
    PaintFace(StateStyle(), 1, [this](TBitmap &bitmap) {
        TCanvas &canvas = bitmap.Canvas();
        canvas.Brush.Style = bsClear;
        // The font must be set before LayoutColumns runs, since the same canvas measures the
        // texts.
        canvas.Font = InfoStyle().Font();
        canvas.Pen = {ClientStyle().BorderStyle().Color(), psSolid};
        for (const TQor_ColumnLayout &column : LayoutColumns(canvas, m_columnList, height())) {
            canvas.TextOut(column.X, column.Y, column.Text);
            canvas.Polyline({{column.SeparatorX, 0}, {column.SeparatorX, height()}});
        }
    });
}
