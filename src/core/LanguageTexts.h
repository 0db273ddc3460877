#pragma once
// The language list `languageTexts`: key=value lines of a language file. A lookup finds the first
// line whose name equals the key without regard to ASCII letter case; a missing key gives "".
//
//   languageTexts->loadFromFile(dir + "/linguagens/ingles.dat");
//   label->setText(languageTexts->value("dcon_c1"));     // or (*languageTexts)["dcon_c1"]
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class LanguageTexts {
public:
    // Reads the file as UTF-8 (a BOM is ignored). On failure the list keeps what it had and
    // false is returned.
    bool loadFromFile(const QString &path);
    void setLines(const QStringList &lines);
    QStringList lines() const { return m_lines; }
    void clear();
    QString value(const QString &key) const;
    QString operator[](const QString &key) const { return value(key); }
    bool contains(const QString &key) const;

private:
    QStringList m_lines;
    QHash<QString, QString> m_index; // lower-cased key -> value of its first line
};

// Keys the code looks up later rather than at once are written through these markers (or
// the table builders of InterfaceTexts.h), so the language-file check finds them:
//   {"simbolo_moeda", languageKey("currencystring")}
//   setLabels(dataset, titleKeys({"lmdb_r1", "lmdb_r2"}));
constexpr const char *languageKey(const char *key)
{
    return key;
}

// Language keys of column titles, in the order of the columns.
inline QList<const char *> titleKeys(std::initializer_list<const char *> keys)
{
    return QList<const char *>(keys);
}
