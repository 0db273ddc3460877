/*
 * Shows a completion list over a QScintilla editor and drives it from the editor's keys. The popup
 * never takes focus. Instead, an event filter on the editor reads each key while the list is
 * visible and either moves the selection, accepts an item, closes the list, or lets the key
 * through and filters the list again afterwards. setItems keeps the full item set, followTypedWord
 * narrows it to the word before the caret and records which word it matched, and popUp sizes the
 * list and places it under the caret. Accepting an item emits accepted with the item and the key.
 */
#include "sqleditor/CompletionPopup.h"

#include "core/DataModule.h"

#include <Qsci/qsciscintilla.h>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Where the item texts start: after the icon and the widest kind text.
int itemTextColumn(const QFontMetrics &metrics)
{
    // The first 24 pixels are the icon column, matching paint (icon at 2, 16 wide, kind text at
    // 24). The template's kind text plus three spaces sets the width kept for the kind text;
    // without language texts, only the three spaces count.
    return 24 + metrics.horizontalAdvance(languageTexts ? languageTexts->value("dctab_comando") + QStringLiteral("   ") : QStringLiteral("   "));
}

// Painted like a hand-drawn list: icon, kind text, then the item text in bold, every item
// text starting at the same x.
class CompletionItemDelegate : public QStyledItemDelegate {
public:
    explicit CompletionItemDelegate(CompletionPopup *popup)
        : QStyledItemDelegate(popup), m_popup(popup)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QString item = index.data().toString();
        const CompletionKind kind = m_popup->kindOf(item);
        QFont font = m_popup->font();
        painter->setFont(font);
        const QRect r = option.rect;
        // Items of kind Other get no icon or kind text, but their text still starts at the shared
        // column.
        if (kind != CompletionKind::Other) {
            // On a selected row all text is white on the highlight, while the icon keeps its kind
            // colour.
            const QColor colour = selected ? QColor(Qt::white) : CompletionPopup::kindColour(kind);
            // The icon: a small square of the kind's colour with its first letter.
            const QRect icon(r.left() + 2, r.top() + 1, 16, r.height() - 2);
            painter->fillRect(icon, CompletionPopup::kindColour(kind));
            painter->setPen(Qt::white);
            painter->drawText(icon, Qt::AlignCenter, CompletionPopup::kindText(kind).left(1).toUpper());
            painter->setPen(colour);
            painter->drawText(r.adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              CompletionPopup::kindText(kind));
        }
        // The column is measured with the regular font before bold is set, the same way popUp
        // measures it.
        const int textX = itemTextColumn(QFontMetrics(font));
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(selected ? QColor(Qt::white) : QColor(0, 0, 128));
        painter->drawText(r.adjusted(textX, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, item);
        painter->restore();
    }

private:
    CompletionPopup *m_popup;
};

} // namespace

CompletionPopup::CompletionPopup(QsciScintilla *editor)
    : QListWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("completionPopup"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    setFont(fixed);
    setItemDelegate(new CompletionItemDelegate(this));
    setUniformItemSizes(true);
    // NoFocus keeps the keyboard focus in the editor, so keys reach the popup only through the
    // filter installed on the editor.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
    editor->installEventFilter(this);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { acceptCurrent(QChar(u'\r')); });
}

void CompletionPopup::setKindOf(std::function<CompletionKind(const QString &)> kindOf)
{
    m_kindOf = std::move(kindOf);
}

CompletionKind CompletionPopup::kindOf(const QString &item) const
{
    return m_kindOf ? m_kindOf(item) : CompletionKind::Other;
}

void CompletionPopup::setItems(const QStringList &items)
{
    // m_allItems is the full set that narrowing always starts from; showItems only replaces the
    // rows on show.
    m_allItems = items;
    showItems(items);
}

void CompletionPopup::setNarrowsToTypedWord(bool on)
{
    m_narrows = on;
}

void CompletionPopup::showItems(const QStringList &items)
{
    clear();
    addItems(items);
}

QStringList CompletionPopup::items() const
{
    QStringList all;
    for (int row = 0; row < count(); ++row)
        all << item(row)->text();
    return all;
}

QString CompletionPopup::typedWord() const
{
    int line = 0, index = 0;
    m_editor->getCursorPosition(&line, &index);
    // The word runs from the column that wordStartColumn gives for this line up to the caret, so
    // text after the caret is not part of it.
    const QString text = m_editor->text(line);
    // QScintilla columns count characters of the line.
    const int start = wordStartColumn(text, index);
    return text.mid(start, index - start);
}

void CompletionPopup::setVisibleRows(int rows)
{
    m_visibleRows = std::max(1, rows);
}

void CompletionPopup::popUp()
{
    // followTypedWord runs first because it may narrow the list; when nothing is left, the popup
    // hides instead of showing empty.
    if (!followTypedWord() || count() == 0) {
        hide();
        return;
    }
    // Wide enough for the kind texts and the longest item (within the editor).
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height() + 2);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int longest = 0;
    for (int row = 0; row < count(); ++row)
        longest = std::max(longest, boldMetrics.horizontalAdvance(item(row)->text()));
    const int needed = itemTextColumn(fontMetrics()) + longest + verticalScrollBar()->sizeHint().width()
                       + 2 * frameWidth() + 8;
    // The width is at least 420, even in a narrower editor; beyond that it is the needed width,
    // capped at the editor's width. The height fits the smaller of the visible rows and the item
    // count, so 8 visible rows and 3 items give 3 rows plus the frame.
    resize(std::max(420, std::min(needed, m_editor->width())), rowHeight * std::min(m_visibleRows, count()) + 2 * frameWidth());
    const long position = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    const int x = int(m_editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, position));
    const int y = int(m_editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position));
    const int lineHeight = int(m_editor->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL, 0L));
    QPoint at = m_editor->viewport()->mapTo(m_editor, QPoint(x, y + lineHeight));
    // If placing the list one line below the caret would run past the editor's bottom, and the
    // list fits above the caret line, it goes above instead. Afterwards x is pulled back inside
    // the editor.
    if (at.y() + height() > m_editor->height() && y - height() >= 0)
        at.setY(m_editor->viewport()->mapTo(m_editor, QPoint(x, y)).y() - height());
    at.setX(std::max(0, std::min(at.x(), m_editor->width() - width())));
    move(at);
    show();
    raise();
    scrollToItem(currentItem(), QAbstractItemView::PositionAtTop);
}

bool CompletionPopup::followTypedWord()
{
    const QString word = typedWord();
    // m_arrangedFor records the word the list now matches, which the Return, Enter and Tab check
    // compares with the word typed since.
    m_arrangedFor = word;
    if (m_narrows) {
        QStringList offered;
        // Matching is a case-insensitive prefix test: "sel" keeps both SELECT and select.
        for (const QString &candidate : std::as_const(m_allItems))
            if (candidate.startsWith(word, Qt::CaseInsensitive))
                offered << candidate;
        showItems(offered);
        if (count() == 0)
            return false;
    }
    const int row = initialCompletionRow(items(), word);
    setCurrentRow(row);
    scrollToItem(item(row), QAbstractItemView::PositionAtTop);
    return true;
}

void CompletionPopup::acceptCurrent(QChar key)
{
    QListWidgetItem *current = currentItem();
    // Hiding comes before the signal, so a receiver that reopens the list, as after a table's ".",
    // is not hidden again.
    hide();
    if (current)
        emit accepted(current->text(), key);
}

void CompletionPopup::replaceTypedWord(const QString &text)
{
    int line = 0, index = 0;
    m_editor->getCursorPosition(&line, &index);
    const int start = wordStartColumn(m_editor->text(line), index);
    // Selects from the word's start to the caret on the caret's line and replaces that selection,
    // leaving any text after the caret.
    m_editor->setSelection(line, start, line, index);
    m_editor->replaceSelectedText(text);
}

QColor CompletionPopup::kindColour(CompletionKind kind)
{
    switch (kind) {
    case CompletionKind::Table:
        return QColor(255, 0, 255);
    case CompletionKind::Keyword:
        return QColor(255, 0, 0);
    case CompletionKind::Type:
    case CompletionKind::Field:
        return QColor(0, 0, 255);
    case CompletionKind::Function:
        return QColor(0, 215, 0);
    case CompletionKind::Template:
        return QColor(128, 0, 128);
    case CompletionKind::Other:
        break;
    }
    return QColor(Qt::black);
}

QString CompletionPopup::kindText(CompletionKind kind)
{
    if (!languageTexts)
        return {};
    switch (kind) {
    case CompletionKind::Table:
        return languageTexts->value("dctab_tabela") + QLatin1Char(' ');
    case CompletionKind::Keyword:
        return QStringLiteral("sql ");
    case CompletionKind::Type:
        return languageTexts->value("dctab_tipo") + QLatin1Char(' ');
    case CompletionKind::Function:
        return languageTexts->value("dctab_funcao") + QLatin1Char(' ');
    case CompletionKind::Field:
        return languageTexts->value("dctab_campo") + QLatin1Char(' ');
    case CompletionKind::Template:
        return languageTexts->value("dctab_comando") + QLatin1Char(' ');
    case CompletionKind::Other:
        break;
    }
    return {};
}

QString CompletionPopup::endOfTokenCharacters()
{
    return QStringLiteral("<>()[].,;=|-+:*%/");
}

bool CompletionPopup::eventFilter(QObject *watched, QEvent *event)
{
    // Only the editor's events, and only while the list shows, are handled; everything else goes
    // on as usual.
    if (watched != m_editor || !isVisible())
        return QListWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // A click into the list takes no focus (NoFocus), so this is the user leaving.
        hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Page keys move 7 rows and arrows move 1, clamped to the list, so row 3 of 5 with
        // PageDown goes to row 4. The key is consumed, so the caret stays put.
        const int step = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ? 7 : 1;
        const int direction = key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp ? -1 : 1;
        setCurrentRow(std::clamp(currentRow() + step * direction, 0, count() - 1));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (typedWord() != m_arrangedFor) {
            // The list has not caught up with the typing: the key is the editor's.
            hide();
            return false;
        }
        acceptCurrent(key->key() == Qt::Key_Tab ? QChar(u'\t') : QChar(u'\r'));
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text == u"." && currentItem()) {
        // "." accepts the selected table when it is what is being typed (the list then reopens
        // with its fields); otherwise the dot is just typed.
        const QString word = typedWord();
        if (!word.isEmpty() && kindOf(currentItem()->text()) == CompletionKind::Table
            && currentItem()->text().startsWith(word, Qt::CaseInsensitive)) {
            acceptCurrent(u'.');
            return true;
        }
    }
    // A "." that was not accepted reaches this point and, being an end-of-token character, closes
    // the list and is typed.
    if (!text.isEmpty() && (endOfTokenCharacters().contains(text.at(0)) || text.at(0).isSpace())) {
        hide();
        return false;
    }
    // The editor takes the key first; the selection follows the word afterwards.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !followTypedWord())
            hide();
    });
    return false;
}
