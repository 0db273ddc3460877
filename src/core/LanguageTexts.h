#pragma once
// The language list `Idioma`: key=value lines of a language file. A lookup finds the first
// line whose name equals the key without regard to ASCII letter case; a missing key gives "".
//
//   Idioma->loadFromFile(dir + "/linguagens/ingles.dat");
//   label->setText(Idioma->value("dcon_c1"));     // or (*Idioma)["dcon_c1"]
#include <QHash>
#include <QString>
#include <QStringList>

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
