#include "Memo.h"

#include "Cp1251.h"
#include "FieldFrame.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

namespace {

// Every way a line can break, in the document and in what is pasted.
const QRegularExpression kLineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));

// The length of a character in the program's text, where a line break is CR LF. Only single
// characters break lines here: CR LF pairs are joined before counting.
int programLength(QChar character)
{
    return character == u'\n' || character == QChar::LineSeparator || character == QChar::ParagraphSeparator
               ? 2
               : 1;
}

int programLength(const QString &text)
{
    int length = 0;
    for (QChar character : text)
        length += programLength(character);
    return length;
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    TFieldFrame::Attach(*this);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

std::string TMemo::Text() const
{
    // The raw text keeps no-break spaces, which the code page holds as 0xA0.
    QString text = document()->toRawText();
    text.replace(kLineBreak, QStringLiteral("\r\n"));
    return TCp1251::FromUnicodeLossy(text);
}

void TMemo::SetText(std::string_view text)
{
    QString unicode = TCp1251::ToUnicode(text);
    unicode.replace(kLineBreak, QStringLiteral("\n"));
    setPlainText(unicode);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insert(QStringLiteral("\n"));
    } else if (!text.isEmpty() && text.at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        insert(text);
    } else {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMemo::inputMethodEvent(QInputMethodEvent *event)
{
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    insert(event->commitString());
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insert(source->text());
}

// The one way text enters from the user: refused whole when the code page cannot hold it, cut
// to the room MaxLength leaves.
void TMemo::insert(QString text)
{
    if (isReadOnly())
        return;
    text.replace(kLineBreak, QStringLiteral("\n"));
    if (!TCp1251::CanHold(text)) {
        if (OnRefuse)
            OnRefuse(this);
        return;
    }
    if (m_maxLength > 0) {
        int room =
            m_maxLength - programLength(document()->toRawText()) + programLength(textCursor().selectedText());
        qsizetype taken = 0;
        for (; taken < text.size(); ++taken) {
            room -= programLength(text[taken]);
            if (room < 0)
                break;
        }
        text.truncate(taken);
    }
    if (!text.isEmpty())
        insertPlainText(text);
}
