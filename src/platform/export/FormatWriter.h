#pragma once
// One export format: turns the fields and then each row into the bytes of the file (UTF-8).
// Writers append to a buffer that ExportJob hands to the file, so none of them holds more than
// the row it is writing.
//
//   auto w = dataexport::makeWriter({settings, fields, formats::defaults()});
//   QByteArray out;
//   w->begin(out); for (...) w->row(out, cells); w->end(out);
#include "export/CellText.h"
#include "export/ExportSettings.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <utility>

namespace dataexport {

struct WriterContext {
    const ExportSettings &settings;
    QList<db::FieldDef> fields;
    const formats::FormatSettings &formats;
};

class FormatWriter {
public:
    explicit FormatWriter(WriterContext context) : m_context(std::move(context)) {}
    virtual ~FormatWriter() = default;
    FormatWriter(const FormatWriter &) = delete;
    FormatWriter &operator=(const FormatWriter &) = delete;

    virtual void begin(QByteArray &out) = 0;
    virtual void row(QByteArray &out, const CellRow &cells) = 0;
    virtual void end(QByteArray &out) = 0;
    // Files written beside the export (path, content), complete from the start.
    virtual QList<std::pair<QString, QByteArray>> sideFiles() const { return {}; }

protected:
    const ExportSettings &settings() const { return m_context.settings; }
    const QList<db::FieldDef> &fields() const { return m_context.fields; }
    const formats::FormatSettings &formatSettings() const { return m_context.formats; }
    QString text(int column, const CellRow &cells, QChar dateTimeJoin = QLatin1Char(' ')) const
    {
        return cellText(m_context.fields[column], cells.bytes(column), m_context.formats, dateTimeJoin);
    }

private:
    WriterContext m_context;
};

std::unique_ptr<FormatWriter> makeWriter(WriterContext context);

// The writers of each format (one source file each).
std::unique_ptr<FormatWriter> makeCsvWriter(WriterContext context);
std::unique_ptr<FormatWriter> makeFixedLengthWriter(WriterContext context);
std::unique_ptr<FormatWriter> makeXmlWriter(WriterContext context, bool withSchema);
std::unique_ptr<FormatWriter> makeJsonWriter(WriterContext context);
std::unique_ptr<FormatWriter> makeSqlWriter(WriterContext context);
std::unique_ptr<FormatWriter> makeTexWriter(WriterContext context);

} // namespace dataexport
