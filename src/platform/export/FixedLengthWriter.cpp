// Fixed-length text: each field padded to the width its type declares (at least its name's),
// numbers to the right, everything else to the left; one line per record. A value longer than
// its width is written whole rather than cut, and line breaks and other control characters in
// a value become spaces, so a record stays one line.
#include "export/FormatWriter.h"

#include <algorithm>

namespace dataexport {

namespace {

// Text and binary columns may declare sizes of megabytes; their width stops here.
constexpr int MaxDeclaredWidth = 255;

class FixedLengthWriter : public FormatWriter {
public:
    explicit FixedLengthWriter(WriterContext context) : FormatWriter(std::move(context))
    {
        for (const db::FieldDef &f : fields())
            m_widths.append(std::max(declaredWidth(f), int(f.label().size())));
    }

    void begin(QByteArray &out) override
    {
        if (!settings().headerLine)
            return;
        QString line;
        for (int i = 0; i < fields().size(); ++i)
            line += pad(fields()[i].label(), i);
        out += line.toUtf8();
        out += '\n';
    }

    void row(QByteArray &out, const CellRow &cells) override
    {
        QString line;
        for (int i = 0; i < fields().size(); ++i)
            line += pad(cells.isNull(i) ? QString() : oneLine(text(i, cells)), i);
        out += line.toUtf8();
        out += '\n';
    }

    void end(QByteArray &) override {}

    const QList<int> &widths() const { return m_widths; }

private:
    int declaredWidth(const db::FieldDef &f) const
    {
        const formats::FormatSettings &fs = formatSettings();
        const int fraction = f.decimals > 0 && f.decimals <= 6 ? f.decimals + 1 : 0;
        const int dateWidth = int(formats::formatDate(fs.shortDateFormat, QDate(2000, 12, 31), fs).size());
        const int timeWidth = int(formats::formatTime(fs.shortTimeFormat, QTime(23, 59, 59), fs).size()) + fraction;
        switch (f.type) {
        case db::FieldType::Boolean: return 1;
        case db::FieldType::Decimal: return f.size + 2; // sign and decimal separator
        case db::FieldType::Date: return dateWidth;
        case db::FieldType::Time: return timeWidth;
        case db::FieldType::DateTime: return dateWidth + 1 + timeWidth;
        case db::FieldType::Blob: return std::min(f.size, MaxDeclaredWidth / 2) * 2;
        default: return std::clamp(f.size, 0, MaxDeclaredWidth);
        }
    }

    static QString oneLine(QString text)
    {
        for (QChar &c : text) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QLatin1Char(' ');
        }
        return text;
    }

    QString pad(const QString &value, int column) const
    {
        const int width = m_widths[column];
        return isNumberField(fields()[column]) ? value.rightJustified(width) : value.leftJustified(width);
    }

    QList<int> m_widths;
};

} // namespace

std::unique_ptr<FormatWriter> makeFixedLengthWriter(WriterContext context)
{
    return std::make_unique<FixedLengthWriter>(std::move(context));
}

} // namespace dataexport
