#pragma once
// Exporting rows from a window: the data exporter's dialogs and writing with the export formats
// in force for their duration, then a box that says how many rows went to which file (and where
// an XML file's schema went). A file that cannot be written is told, and the dialogs are offered
// again from the same choices; any other failure (the server's) reaches the caller.
//
//   dataexport::DatasetRowSource rows(*dataset);
//   exportRows(*exporter, rows, tableName);   // exporter kept by the window: its last choices
#include <QString>

namespace dataexport {
class RowSource;
}
namespace desktop {
class DataExporter;
}

void exportRows(desktop::DataExporter &exporter, dataexport::RowSource &rows, const QString &tableName);
