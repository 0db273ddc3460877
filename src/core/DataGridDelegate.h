#pragma once
// The cells of a grid over a db::DatasetModel as the data grids show them: every value as
// stored (dataCellText), NULL as a red "<null>" so that it differs from an empty text, and on
// the current cell of a memo or blob column a small "..." button that reports its click (the
// memo editor and the picture dialog open from it).
//
//   auto *cells = new DataGridDelegate(grid);     // grid: the QAbstractItemView it serves
//   grid->setItemDelegate(cells);
//   connect(cells, &DataGridDelegate::ellipsisClicked, ...);
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace db {
struct FieldDef;
}

class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The view is the delegate's parent: its current cell carries the button.
    explicit DataGridDelegate(QAbstractItemView *view);

    static QString nullText();
    // The stored text of a cell (nullText() for NULL); empty when index is not of a
    // db::DatasetModel.
    static QString cellText(const QModelIndex &index);
    // Whether the cell's column is a memo or blob column, which carries the button.
    static bool hasEllipsis(const QModelIndex &index);
    // Where the button of a cell drawn in rect sits.
    static QRect ellipsisRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The cell editor open now, if any: commitOpenEditor() hands its text to the model and closes
    // it (a value the model refuses throws, and the editor stays open); discardOpenEditor()
    // closes it without. The actions that save, move, reload or cancel call one of them first,
    // so typed text is never left behind in an editor.
    void commitOpenEditor();
    void discardOpenEditor();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    // A line editor the user typed nothing into changes nothing: a NULL cell stays NULL.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void ellipsisClicked(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool showsEllipsis(const QModelIndex &index) const;
    QAbstractItemView *m_view;
    // The editor the view holds open (one at a time) and its cell.
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
};
