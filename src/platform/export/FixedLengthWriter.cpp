// Fixed-length text: each field padded to the width of its longest value or its name, counted in
// characters (code points), numbers to the right, everything else to the left; one line per
// record, so every line is cut at the same places as the header. Line breaks and other control
// characters in a value become spaces, so a record stays one line; NULL is blanks.
//
// The widths are known only after the last row: rows go to a spool file beside the export
// (removed with the writer) and are written out, padded, at the end.
#include "export/FormatWriter.h"
#include "files/AtomicFile.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>

namespace dataexport {

namespace {

constexpr qsizetype SpoolBlock = 1024 * 1024;
constexpr quint32 NullCell = 0xFFFFFFFF;

// Characters of UTF-8 text: the bytes that start one.
qsizetype codePoints(QByteArrayView text)
{
    qsizetype count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void appendOneLine(QByteArray &out, QByteArrayView text)
{
    const qsizetype start = out.size();
    out.append(text);
    for (char *p = out.data() + start, *end = out.data() + out.size(); p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F)
            *p = ' ';
    }
}

class FixedLengthWriter : public FormatWriter {
public:
    explicit FixedLengthWriter(WriterContext context)
        : FormatWriter(std::move(context)),
          m_spool(QFileInfo(settings().fileName).absolutePath() + QStringLiteral("/.export-spool-XXXXXX"))
    {
        for (const db::FieldDef &f : fields()) {
            QByteArray title;
            appendOneLine(title, f.label().toUtf8());
            m_widths.append(codePoints(title));
            m_titles.append(title);
            m_rightAligned.append(isNumberField(f));
        }
    }

    void begin(QByteArray &) override
    {
        if (!m_spool.open())
            fail(m_spool.errorString());
    }

    void row(QByteArray &, const CellRow &cells) override
    {
        for (int i = 0; i < fields().size(); ++i) {
            if (cells.isNull(i)) {
                appendLength(NullCell);
                continue;
            }
            const qsizetype lengthAt = m_block.size();
            appendLength(0);
            appendOneLine(m_block, text(i, cells));
            const auto length = quint32(m_block.size() - lengthAt - 4);
            std::memcpy(m_block.data() + lengthAt, &length, 4);
            m_widths[i] = std::max(m_widths[i], codePoints(QByteArrayView(m_block).sliced(lengthAt + 4)));
        }
        if (m_block.size() >= SpoolBlock)
            writeBlock();
    }

    void end(QByteArray &out) override
    {
        writeBlock();
        if (!m_spool.seek(0))
            fail(m_spool.errorString());
        if (settings().headerLine) {
            for (int i = 0; i < fields().size(); ++i)
                appendPadded(out, m_titles[i], i);
            out += '\n';
        }
        const int columns = int(fields().size());
        while (!atEnd()) {
            for (int i = 0; i < columns; ++i) {
                const quint32 length = readLength();
                appendPadded(out, length == NullCell ? QByteArrayView() : readBytes(length), i);
            }
            out += '\n';
            flush();
        }
    }

private:
    [[noreturn]] void fail(const QString &reason) const { throw files::FileWriteError(settings().fileName, reason); }

    void appendLength(quint32 length)
    {
        m_block.append(reinterpret_cast<const char *>(&length), 4);
    }

    void writeBlock()
    {
        if (!m_block.isEmpty() && m_spool.write(m_block) != m_block.size())
            fail(m_spool.errorString());
        m_block.resize(0);
    }

    void appendPadded(QByteArray &out, QByteArrayView value, int column) const
    {
        const qsizetype blanks = m_widths[column] - codePoints(value);
        if (m_rightAligned[column])
            out.append(blanks, ' ');
        out.append(value);
        if (!m_rightAligned[column])
            out.append(blanks, ' ');
    }

    // Reading the spool back: m_block holds what was read, m_read is where the next cell starts.
    bool atEnd()
    {
        return m_read == m_block.size() && !refill(1);
    }
    quint32 readLength()
    {
        if (!refill(4))
            fail(QStringLiteral("export spool ended early"));
        quint32 length = 0;
        std::memcpy(&length, m_block.constData() + m_read, 4);
        m_read += 4;
        return length;
    }
    QByteArrayView readBytes(quint32 length)
    {
        if (!refill(length))
            fail(QStringLiteral("export spool ended early"));
        const QByteArrayView bytes(m_block.constData() + m_read, length);
        m_read += length;
        return bytes;
    }
    // Makes at least count unread bytes available; false at the spool's end.
    bool refill(qsizetype count)
    {
        if (m_block.size() - m_read >= count)
            return true;
        m_block.remove(0, m_read);
        m_read = 0;
        const qsizetype have = m_block.size();
        m_block.resize(have + std::max(count - have, SpoolBlock));
        const qint64 got = m_spool.read(m_block.data() + have, m_block.size() - have);
        if (got < 0)
            fail(m_spool.errorString());
        m_block.resize(have + got);
        return m_block.size() >= count;
    }

    QTemporaryFile m_spool;
    QByteArray m_block;
    qsizetype m_read = 0;
    QList<qsizetype> m_widths;
    QList<QByteArray> m_titles;
    QList<bool> m_rightAligned;
};

} // namespace

std::unique_ptr<FormatWriter> makeFixedLengthWriter(WriterContext context)
{
    return std::make_unique<FixedLengthWriter>(std::move(context));
}

} // namespace dataexport
