#pragma once
// The two information grids of the side panel (the current database, the server): two columns,
// title and value, three rows.
#include <QFontMetrics>
#include <QTableWidget>

inline void setInfoCell(QTableWidget *grid, int column, int row, const QString &text)
{
    if (grid->columnCount() < 2)
        grid->setColumnCount(2);
    if (grid->rowCount() < 3)
        grid->setRowCount(3);
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

// Title column as wide as the text followed by one blank (plus the cell's own margins).
inline void sizeInfoTitleColumn(QTableWidget *grid, const QString &widest)
{
    grid->setColumnWidth(0, grid->fontMetrics().horizontalAdvance(widest + QLatin1Char(' ')) + 8);
}
