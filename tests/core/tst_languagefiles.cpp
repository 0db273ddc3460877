// The nine language files against the code: every key the code reads is in the English file,
// all nine files hold the same keys, and the special keys are usable.
#include "core/Languages.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

namespace {

// Returns an empty string when the variable is unset, and languagePath then yields a relative
// "/linguagens/..." path, so initTestCase checks it first.
QString sourceDir()
{
    return qEnvironmentVariable("QOVA_SOURCE_DIR");
}

// Key (lower case, as the lookup compares) -> value of its first line; duplicates listed.
struct LanguageFile {
    // Stays false when the file cannot be opened, so a missing language file is reported as "not
    // UTF-8" rather than skipped.
    bool utf8 = false;
    // Holds the key lower-cased with toLower, mapped to everything after the first '=' of the
    // first line that holds it; "formula=a=b=c" stores "a=b=c".
    QMap<QString, QString> values;
    // Gets one entry for each later line whose lower-cased key is already in values, so a key
    // written three times is listed twice.
    QStringList duplicates;
    // Each entry reads "line N: text", with N counted from 1 over the raw split, so blank lines
    // still count.
    QStringList badLines;
};

// Reads the whole file, drops a leading UTF-8 byte-order mark, decodes, and splits it into
// key=value lines as the checks below expect.
LanguageFile readLanguageFile(const QString &path)
{
    LanguageFile result;
    QFile file(path);
    // An unopenable file gives the default result: not UTF-8 and no keys, so the key comparison
    // reports every English key as lacking.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QByteArray bytes = file.readAll();
    // Without this the first key would begin with the mark and would not match its name in the
    // code or the other files.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // Undecodable bytes do not stop the parse: the remaining lines are still checked, so one run
    // reports all problems.
    result.utf8 = !decoder.hasError();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Files with CRLF line ends would otherwise keep '\r' at the end of every value.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Also skips the empty piece after a final newline.
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Catches both a line with no '=' (-1) and a line whose key would be empty ("=x" gives 0).
        if (eq <= 0) {
            result.badLines << QStringLiteral("line %1: %2").arg(n + 1).arg(line);
            continue;
        }
        const QString key = line.left(eq).toLower();
        // The first line wins, matching the lookup rule tested in tst_languagetexts; later lines
        // only feed the duplicate report.
        if (result.values.contains(key))
            result.duplicates << key;
        else
            result.values.insert(key, line.mid(eq + 1));
    }
    return result;
}

// Reads the files in the source tree under linguagens, not the copies placed beside the built
// program.
QString languagePath(const char *file)
{
    return sourceDir() + QStringLiteral("/linguagens/") + QLatin1String(file);
}

// The reference file: every key the code reads must be here, and every other file is compared
// against its key set.
const char *const kEnglish = "ingles.dat";

} // namespace

class TestLanguageFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void testEveryFileIsUtf8KeyValueLines();
    void testEveryKeyReadByTheCodeIsInEnglish();
    void testNineFilesHoldTheSameKeys();
    void testSpecialKeysAreUsable();
};

// Stops early when the environment is missing, since every later test would otherwise read empty
// files and report misleading problems.
void TestLanguageFiles::initTestCase()
{
    QVERIFY2(!sourceDir().isEmpty(), "QOVA_SOURCE_DIR is set by the test registration");
    QVERIFY(QFileInfo::exists(languagePath(kEnglish)));
}

void TestLanguageFiles::testEveryFileIsUtf8KeyValueLines()
{
    QStringList problems;
    // Problems from all nine files are collected before the single verify, so one failing run
    // lists every fault at once.
    for (const Language &language : kLanguages) {
        const QString name = QLatin1String(language.file);
        const LanguageFile file = readLanguageFile(languagePath(language.file));
        if (!file.utf8)
            problems << name + QStringLiteral(": not UTF-8");
        for (const QString &bad : file.badLines)
            problems << name + QStringLiteral(": ") + bad;
        for (const QString &key : file.duplicates)
            problems << name + QStringLiteral(": key more than once: ") + key;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestLanguageFiles::testEveryKeyReadByTheCodeIsInEnglish()
{
    const LanguageFile english = readLanguageFile(languagePath(kEnglish));
    // Keys looked up at once: languageTexts->value("key"), (*languageTexts)["key"], failureText("key", ...).
    const QRegularExpression literalKey(QStringLiteral(
        "(?:languageTexts->value|\\(\\*languageTexts\\)|failureText)\\s*[\\(\\[]\\s*(?:QStringLiteral\\()?\"([^\"]+)\""));
    // Keys kept in tables (core/InterfaceTexts.h, core/LanguageTexts.h): the key is the last
    // argument of caption("widget", "key"), hint, tabTitle, itemText("widget", 0, "key"),
    // hintPart, columnTitle("field", "key") and languageKey("key") ...
    const QRegularExpression tableKey(QStringLiteral(
        "\\b(?:caption|hint|tabTitle|itemText|hintPart|columnTitle|languageKey)\\(\\s*"
        "(?:(?:\"[^\"]*\"|\\d+)\\s*,\\s*)*\"([^\"]+)\"\\s*\\)"));
    // ... and every key of titleKeys({"key1", "key2"}).
    const QRegularExpression titleKeyList(QStringLiteral("\\btitleKeys\\(\\{([^}]*)\\}\\)"));
    // Applied to the text inside titleKeys({...}); for titleKeys({"a", "b"}) it yields a and b.
    const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));

    // Holds "key (relative path)" for each key the code reads that ingles.dat lacks.
    QStringList missing;
    // Holds every key found, lower-cased, so the sample check below can prove each scan pattern
    // still matches something.
    QSet<QString> found;
    // Scans every .cpp and .h under src, at any depth.
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An unreadable source file fails the test rather than silently shrinking the scan.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QStringList keys;
        // For languageTexts->value(QStringLiteral("erro")) the capture is erro;
        // (*languageTexts)["x"] and failureText("x", ...) match the same way.
        for (auto m = literalKey.globalMatch(text); m.hasNext();)
            keys << m.next().captured(1);
        // Leading arguments may be quoted strings or plain numbers, so itemText("widget", 0,
        // "key") captures key; only the last argument before ')' is taken.
        for (auto m = tableKey.globalMatch(text); m.hasNext();)
            keys << m.next().captured(1);
        for (auto m = titleKeyList.globalMatch(text); m.hasNext();) {
            const QString list = m.next().captured(1);
            for (auto k = quoted.globalMatch(list); k.hasNext();)
                keys << k.next().captured(1);
        }
        // Compared lower-cased like the file keys, but reported in the spelling found in the
        // source.
        for (const QString &key : keys) {
            found.insert(key.toLower());
            if (!english.values.contains(key.toLower()))
                missing << QStringLiteral("%1 (%2)").arg(key, QDir(sourceDir()).relativeFilePath(path));
        }
    }
    // One key of each way of reading them: the scan still sees every kind.
    for (const char *key : {"erro", "status_con", "gcon_host", "lmdb_e13", "bd_navegador", "todos",
                            "currencystring", "pt_br", "lmdb_u1", "inicial"})
        QVERIFY2(found.contains(QLatin1String(key)), key);
    // One file reading the same key twice gives identical entries; the same key in two files stays
    // as two entries.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing from ingles.dat:\n") + missing.join(QLatin1Char('\n'))));
}

// Compares key sets in both directions, so a key missing from a translation and a key found only
// in a translation are both reported.
void TestLanguageFiles::testNineFilesHoldTheSameKeys()
{
    const auto englishKeys = readLanguageFile(languagePath(kEnglish)).values.keys();
    const QSet<QString> english(englishKeys.cbegin(), englishKeys.cend());
    QStringList problems;
    for (const Language &language : kLanguages) {
        const QString name = QLatin1String(language.file);
        // Duplicate keys collapse here and are reported only by the UTF-8 and format test.
        const auto keyList = readLanguageFile(languagePath(language.file)).values.keys();
        const QSet<QString> keys(keyList.cbegin(), keyList.cend());
        for (const QString &key : english - keys)
            problems << name + QStringLiteral(" lacks ") + key;
        for (const QString &key : keys - english)
            problems << name + QStringLiteral(" has a key English lacks: ") + key;
    }
    // QSet gives no fixed order, so sorting keeps the failure message stable between runs.
    problems.sort();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Month and day lists with the right number of names, numbers that are numbers and
// separators of at most one character, so switching to any language can apply them.
void TestLanguageFiles::testSpecialKeysAreUsable()
{
    QStringList problems;
    for (const Language &language : kLanguages) {
        const QString name = QLatin1String(language.file);
        const LanguageFile file = readLanguageFile(languagePath(language.file));
        const QList<std::pair<const char *, int>> lists{
            {"meses_longo", 12}, {"meses_curto", 12}, {"dias_longo", 7}, {"dias_curto", 7}};
        for (const auto &[key, count] : lists) {
            // A missing key yields an empty string, which splits into one empty name and fails
            // both checks; "a,,c" fails on its empty middle name.
            const QStringList names = file.values.value(QString::fromLatin1(key)).split(QLatin1Char(','));
            if (names.size() != count || names.contains(QString()))
                problems << QStringLiteral("%1: %2 holds %3 names").arg(name, key).arg(names.size());
        }
        for (const char *key : {"currencyformat", "currencydecimals"}) {
            bool ok = false;
            // A missing key yields an empty string, which toInt rejects, so absence is reported as
            // "no number".
            file.values.value(QString::fromLatin1(key)).toInt(&ok);
            if (!ok)
                problems << QStringLiteral("%1: %2 is no number").arg(name, key);
        }
        for (const char *key : {"thousandseparator", "decimalseparator", "dateseparator", "timeseparator"}) {
            // An empty value passes, so a file may leave out a separator; only two or more
            // characters are refused.
            if (file.values.value(QString::fromLatin1(key)).size() > 1)
                problems << QStringLiteral("%1: %2 is longer than one character").arg(name, key);
        }
        // Only checks that at least one %s is present; the message built with formatPercentS
        // expects placeholders here.
        if (!file.values.value(QStringLiteral("men_sistema")).contains(QLatin1String("%s")))
            problems << name + QStringLiteral(": men_sistema has no %s");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Only files are read, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
