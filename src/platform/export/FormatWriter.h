#pragma once
// One export format: turns the fields and then each row into the bytes of the file (UTF-8).
// Writers append to a buffer that ExportJob hands to the file, so none of them holds more than
// the row it is writing (the fixed-length writer keeps its rows in a spool file until the
// widths are known).
//
//   auto w = dataexport::makeWriter({settings, fields, formats::defaults()});
//   QByteArray out;
//   w->begin(out); for (...) w->row(out, cells); w->end(out);
#include "export/CellText.h"
#include "export/ExportSettings.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <utility>

namespace dataexport {

struct WriterContext {
    const ExportSettings &settings;
    QList<db::FieldDef> fields;
    const formats::FormatSettings &formats;
    // Hands the buffer to the file when it has grown large; for a writer whose end() writes
    // many rows. May be empty (the buffer then holds everything).
    std::function<void()> flush = {};
};

class FormatWriter {
public:
    explicit FormatWriter(WriterContext context, char dateTimeJoin = ' ')
        : m_context(std::move(context)), m_texts(m_context.fields, m_context.formats, dateTimeJoin)
    {
    }
    virtual ~FormatWriter() = default;
    FormatWriter(const FormatWriter &) = delete;
    FormatWriter &operator=(const FormatWriter &) = delete;

    virtual void begin(QByteArray &out) = 0;
    virtual void row(QByteArray &out, const CellRow &cells) = 0;
    virtual void end(QByteArray &out) = 0;
    // Files written beside the export (path, content), asked for after end().
    virtual QList<std::pair<QString, QByteArray>> sideFiles() const { return {}; }

protected:
    const ExportSettings &settings() const { return m_context.settings; }
    const QList<db::FieldDef> &fields() const { return m_context.fields; }
    const formats::FormatSettings &formatSettings() const { return m_context.formats; }
    void flush() const
    {
        if (m_context.flush)
            m_context.flush();
    }
    // The UTF-8 text of a non-NULL cell, valid until the next call.
    QByteArrayView text(int column, const CellRow &cells)
    {
        return m_texts.text(column, cells.bytes(column), m_scratch);
    }

private:
    WriterContext m_context;
    CellTexts m_texts;
    QByteArray m_scratch;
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
