// The language list: lookup rules, loading, and the message texts built from it.
#include "support/RecordingDesktop.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/DataModule.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks LanguageTexts lookup and loading, formatPercentS, and the failure and message-box texts
// that read the global languageTexts.
class TestLanguageTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void testLookup_data();
    void testLookup();
    void testLoadReadsUtf8WithBomAndCrLf();
    void testFailedLoadKeepsOldLines_data();
    void testFailedLoadKeepsOldLines();

    void testFormatPercentS_data();
    void testFormatPercentS();
    void testFailureTextForms();
    void testMessageBoxesUseLanguageCaptions();

private:
    // Returns an empty path when the file cannot be created; the written byte count is not
    // checked.
    QString writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    // Installed as the global list for the whole run, so failureText and the message boxes read
    // the lines each test sets here.
    LanguageTexts m_texts;
    // Restored in cleanupTestCase so the global does not point at a member after this object is
    // gone.
    LanguageTexts *m_previous = nullptr;
};

void TestLanguageTexts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_previous = languageTexts;
    // From here on languageTexts points at m_texts, which testFailureTextForms and
    // testMessageBoxesUseLanguageCaptions fill.
    languageTexts = &m_texts;
}

void TestLanguageTexts::cleanupTestCase()
{
    languageTexts = m_previous;
}

QString TestLanguageTexts::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(bytes);
    return path;
}

void TestLanguageTexts::testLookup_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The first two keys differ only in ASCII case, so the second line must never be returned.
    const QStringList lines{
        QStringLiteral("erro=Error"),
        QStringLiteral("Erro=second line with the same name"),
        QStringLiteral("formula=a=b=c"),
        QStringLiteral("empty="),
        QStringLiteral("no separator on this line"),
        QStringLiteral(" spaced =kept as it stands "),
        QStringLiteral("ÄPFEL=umlaut key"),
    };
    QTest::newRow("exact") << lines << "erro" << "Error";
    // "ERRO" matches "erro=Error", and the later "Erro=" line is ignored.
    QTest::newRow("ASCII case ignored, first line wins") << lines << "ERRO" << "Error";
    QTest::newRow("value after the first =") << lines << "formula" << "a=b=c";
    QTest::newRow("empty value") << lines << "empty" << "";
    QTest::newRow("missing key") << lines << "nao_existe" << "";
    // A line without '=' defines no key, even when asked for by its full text.
    QTest::newRow("line without = is no key") << lines << "no separator on this line" << "";
    // Nothing is trimmed: the key is " spaced " with its blanks, and the value keeps its trailing
    // blank.
    QTest::newRow("blanks belong to name and value") << lines << " spaced " << "kept as it stands ";
    // Only ASCII letters are folded, so "äpfel" does not find "ÄPFEL".
    QTest::newRow("non-ASCII case not folded") << lines << "äpfel" << "";
    QTest::newRow("non-ASCII exact") << lines << "ÄPFEL" << "umlaut key";
}

void TestLanguageTexts::testLookup()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    LanguageTexts texts;
    texts.setLines(lines);
    QCOMPARE(texts.value(key), expected);
    // operator[] follows the same rules as value().
    QCOMPARE(texts[key], expected);
}

void TestLanguageTexts::testLoadReadsUtf8WithBomAndCrLf()
{
    // Combines a byte-order mark, CRLF line ends and a last line without a newline, so each rule
    // of loading is exercised at once.
    const QString path = writeFile(QStringLiteral("bom.dat"),
                                   "\xEF\xBB\xBF" "erro=Ошибка\r\natencao=注意\r\nlast=no line end");
    LanguageTexts texts;
    QVERIFY(texts.loadFromFile(path));
    QCOMPARE(texts.value(QStringLiteral("erro")), QStringLiteral("Ошибка"));
    QCOMPARE(texts.value(QStringLiteral("atencao")), QStringLiteral("注意"));
    QCOMPARE(texts.value(QStringLiteral("last")), QStringLiteral("no line end"));
    // Three lines: the mark and the '\r' leave nothing behind, and no empty line is kept at the
    // end.
    QCOMPARE(texts.lines().size(), 3);

    // Loading replaces every line.
    QVERIFY(texts.loadFromFile(writeFile(QStringLiteral("other.dat"), "mensagem=Message\n")));
    QCOMPARE(texts.value(QStringLiteral("erro")), QString());
    QCOMPARE(texts.lines(), QStringList{QStringLiteral("mensagem=Message")});
}

void TestLanguageTexts::testFailedLoadKeepsOldLines_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file does not exist
    QTest::newRow("missing file") << "missing.dat" << QByteArray();
    QTest::newRow("not UTF-8") << "latin1.dat" << QByteArray("erro=Erro de conex\xe3o\n");
}

void TestLanguageTexts::testFailedLoadKeepsOldLines()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    // An empty byte array means no file is written, so the path names a file that does not exist.
    const QString path = bytes.isEmpty() ? m_dir.filePath(fileName) : writeFile(fileName, bytes);
    LanguageTexts texts;
    texts.setLines({QStringLiteral("erro=Error")});
    // A failed load returns false and leaves the earlier lines in place, so lookups still work
    // afterwards.
    QVERIFY(!texts.loadFromFile(path));
    QCOMPARE(texts.value(QStringLiteral("erro")), QStringLiteral("Error"));
}

void TestLanguageTexts::testFormatPercentS_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in order") << "a%sb%sc" << QStringList{"1", "2"} << "a1b2c";
    // Each %s takes the next argument; once they run out it becomes empty, so "%s-%s-%s" with x
    // gives "x--".
    QTest::newRow("missing arguments give nothing") << "%s-%s-%s" << QStringList{"x"} << "x--";
    QTest::newRow("extra arguments ignored") << "only %s" << QStringList{"one", "two"} << "only one";
    QTest::newRow("other % codes stay") << "100%d %% %1 %s" << QStringList{"v"} << "100%d %% %1 v";
    // The inserted "%s" is not treated as a placeholder again, so the second placeholder still
    // receives b.
    QTest::newRow("arguments are not rescanned") << "%s|%s" << QStringList{"%s", "b"} << "%s|b";
    QTest::newRow("no placeholder") << "plain" << QStringList{"x"} << "plain";
}

void TestLanguageTexts::testFormatPercentS()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QCOMPARE(formatPercentS(pattern, args), expected);
}

void TestLanguageTexts::testFailureTextForms()
{
    // Test lines are put straight into the global list that failureText and systemFailureText
    // read.
    m_texts.setLines({QStringLiteral("nao_possivel_acao_sql=Failed.%sServer:%s"),
                      QStringLiteral("men_sistema=%sSystem message:%s"),
                      QStringLiteral("erro_conectar=Could not connect.")});
    // The first %s turns into a blank line and the second into a line break followed by the server
    // message.
    QCOMPARE(failureText(QStringLiteral("nao_possivel_acao_sql"), QStringLiteral("SQL Error: boom")),
             QStringLiteral("Failed.\r\n\r\nServer:\r\nSQL Error: boom"));
    // The men_sistema pattern places the given text and a blank line before "System message:",
    // then a line break and the system message.
    QCOMPARE(systemFailureText(languageTexts->value("erro_conectar"), QStringLiteral("Access denied")),
             QStringLiteral("Could not connect.\r\n\r\nSystem message:\r\nAccess denied"));
}

void TestLanguageTexts::testMessageBoxesUseLanguageCaptions()
{
    m_texts.setLines({QStringLiteral("erro=E"), QStringLiteral("atencao=W"),
                      QStringLiteral("mensagem=I"), QStringLiteral("confirmacao=Q")});
    RecordingDesktop desk;
    // One answer per box, in the order they are shown: three Ok for the plain boxes, then Yes, No
    // and Cancel for the three questions.
    desk.answers = {desktop::Answer::Ok, desktop::Answer::Ok, desktop::Answer::Ok,
                    desktop::Answer::Yes, desktop::Answer::No, desktop::Answer::Cancel};
    showError(QStringLiteral("e"));
    showWarning(QStringLiteral("w"));
    showInformation(QStringLiteral("i"));
    QVERIFY(askYesNo(QStringLiteral("q1")));
    QVERIFY(!askYesNo(QStringLiteral("q2")));
    QCOMPARE(askYesNoCancel(QStringLiteral("q3")), desktop::Answer::Cancel);

    // Captions follow the box kind: erro for errors, atencao for warnings, mensagem for
    // information and confirmacao for both question kinds.
    const QList<std::pair<QString, desktop::BoxKind>> expected{
        {"E", desktop::BoxKind::Error},    {"W", desktop::BoxKind::Warning},
        {"I", desktop::BoxKind::Information}, {"Q", desktop::BoxKind::Question},
        {"Q", desktop::BoxKind::Question}, {"Q", desktop::BoxKind::QuestionCancel}};
    QCOMPARE(desk.boxes.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(desk.boxes[i].caption, expected[i].first);
        QCOMPARE(desk.boxes[i].kind, expected[i].second);
    }
    // The message text is passed on unchanged; only the caption comes from the language file.
    QCOMPARE(desk.boxes[0].text, QStringLiteral("e"));
}

QTEST_MAIN(TestLanguageTexts)
#include "tst_languagetexts.moc"
