#pragma once
// Prints a dataset's shown columns as a table, one line per record, with the texts a grid
// shows (dates and times in the regional formats, "" for NULL, the blob placeholder): the
// caption at the top of every page, the column titles in the title font (bold), the page
// number at the foot. Column widths follow the texts (titles and the first rows). When they do
// not fit the page, every column keeps its whole title and a readable width, the room left
// goes first to the columns that need little, and a text longer than its column is cut with
// "…"; columns that still do not fit go on the next pages, beside the same rows.
//
//   desktop::GridPrinter printer;
//   printer.setDataset(dataset);
//   printer.setCaption(tableChooser->currentText());
//   printer.preview(this);            // the user prints from the preview
//
// Tests print straight to a PDF file: QPrinter p; p.setOutputFileName("x.pdf"); printer.print(p).
#include <QFont>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace db {
class Dataset;
}

namespace desktop {

class GridPrinter {
public:
    GridPrinter();

    // Read through a db::DatasetModel, as the grids show it.
    void setDataset(db::Dataset *dataset);
    void setCaption(const QString &caption);
    void setFont(const QFont &font);
    void setTitleFont(const QFont &font);
    void setLandscape(bool landscape);

    // Shows the print preview (modal), from which the user prints.
    void preview(QWidget *parent);
    // Lays the pages out for printer (landscape when set) and prints them; returns the pages.
    int print(QPrinter &printer) const;

private:
    db::Dataset *m_dataset = nullptr;
    QString m_caption;
    QFont m_font;
    QFont m_titleFont;
    bool m_landscape = true;
};

// How the program's grids print: data and titles in "arial" 8, black, the titles bold,
// landscape, the caption on every page. Shows the preview (modal), from which the user prints.
void previewGridPrint(db::Dataset *dataset, const QString &caption, QWidget *parent);

} // namespace desktop
