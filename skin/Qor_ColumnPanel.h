#pragma once

#include "Qor_Caption.h"
#include "Qor_Control.h"

#include <memory>
#include <string>
#include <vector>

class TQor_ColumnPanel;

enum TCollapseType : unsigned char
{
    ctBegin,
    ctCenter,
    ctEnd
};

// One column of a column button: a text centred in a fixed width.
class TQor_ColumnItem : public TObject
{
public:
    // Asks the owning column button to repaint once created.
    explicit TQor_ColumnItem(TQor_ColumnPanel *owner);

    const std::string &ColumnText() const { return m_columnText; }
    void SetColumnText(const std::string &columnText);
    int ColumnSize() const { return m_columnSize; }
    void SetColumnSize(int columnSize);
    // Stored and repainted; the painting always shortens at the end of the text.
    TCollapseType CollapseType() const { return m_collapseType; }
    void SetCollapseType(TCollapseType collapseType);

    // Copying one column from another copies none of its settings: a column assigned from
    // another keeps its defaults.
    void Assign(const TQor_ColumnItem &source);

private:
    void changed();

    TQor_ColumnPanel *m_owner;
    std::string m_columnText = "Text";
    int m_columnSize = 40;
    TCollapseType m_collapseType = ctEnd;
};

// The columns of a column button, drawn left to right in order.
class TQor_ColumnList
{
public:
    explicit TQor_ColumnList(TQor_ColumnPanel *owner) : m_owner(owner) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    TQor_ColumnItem &Items(int index) { return *m_items.at(std::size_t(index)); }
    const TQor_ColumnItem &Items(int index) const { return *m_items.at(std::size_t(index)); }
    TQor_ColumnItem &Add();
    void Delete(int index);
    void Clear() { m_items.clear(); }
    // Clear, then one new column per source column, each assigned from its source.
    void Assign(const TQor_ColumnList &source);

private:
    TQor_ColumnPanel *m_owner;
    std::vector<std::unique_ptr<TQor_ColumnItem>> m_items;
};

// One column's text as drawn, and the separator that follows it.
struct TQor_ColumnLayout
{
    std::string Text;
    int X = 0;
    int Y = 0;
    int SeparatorX = 0;
};

// A skinned control that shows a row of texts in fixed-width columns separated by thin lines,
// on a face that follows the mouse like a button's. It holds child controls like its base.
class TQor_ColumnPanel : public TQor_Control
{
    Q_OBJECT
public:
    explicit TQor_ColumnPanel(QWidget *parent = nullptr);

    TQor_ColumnList &ColumnList() { return m_columnList; }
    const TQor_ColumnList &ColumnList() const { return m_columnList; }
    void SetColumnList(const TQor_ColumnList &columnList) { m_columnList.Assign(columnList); }

    // Where each column's text and separator go in a control of the given height: texts with
    // their line breaks shown as spaces, shortened at the end, centred in their column.
    static std::vector<TQor_ColumnLayout> LayoutColumns(const TTextMeasure &measure,
                                                        const TQor_ColumnList &columns, int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TQor_ColumnList m_columnList{this};
};
