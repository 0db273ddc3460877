#include "export/NumberText.h"

namespace dataexport {

namespace {

// Reads a text from its start, one part after the other.
struct Scanner {
    QByteArrayView text;
    qsizetype at = 0;

    bool take(char c)
    {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool takeSign(bool plus = true) { return take('-') || (plus && take('+')); }
    qsizetype digits()
    {
        const qsizetype start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - start;
    }
    // ([eE][+-]?[0-9]+)? ; false for an exponent without digits.
    bool exponent()
    {
        if (!take('e') && !take('E'))
            return true;
        takeSign();
        return digits() > 0;
    }
    bool atEnd() const { return at == text.size(); }
};

} // namespace

bool isPlainNumber(QByteArrayView text, bool exponent)
{
    Scanner s{text};
    s.takeSign();
    qsizetype mantissa = s.digits();
    if (s.take('.'))
        mantissa += s.digits();
    return mantissa > 0 && (!exponent || s.exponent()) && s.atEnd();
}

bool isJsonNumber(QByteArrayView text)
{
    Scanner s{text};
    s.takeSign(false);
    // 0, or digits that do not start with 0 (take('0') has taken that one).
    if (!s.take('0') && s.digits() == 0)
        return false;
    if (s.take('.') && s.digits() == 0)
        return false;
    return s.exponent() && s.atEnd();
}

} // namespace dataexport
