// The data module's creation: process-wide state, word lists and the shared highlighter.
#include "core/uDados.h"

#include <Qsci/qscilexersql.h>
#include <QtTest>

class TestDataModule : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        delete dm;
        dm = nullptr;
        Tdm::LiberaObjetosCompartilhados();
    }

    void testCreationSetsUpTheSharedObjects()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        dm = new Tdm;
        qputenv("HOME", oldHome);

        QCOMPARE(PastaUsuario, home.path() + QLatin1Char('/'));
        QVERIFY(Idioma && Conexao && ProcessadorSQL && QueryMeta && QueryAux);
        QVERIFY(!Conexao->connected());
        QCOMPARE(Conexao->transactIsolation(), db::TransactionIsolation::ReadCommitted);
        QVERIFY(QueryMeta->readOnly() && QueryAux->readOnly());
        QCOMPARE(Conectado, QStringLiteral("nao"));
        QVERIFY(TipoBanco.isEmpty());
        QCOMPARE(dm->imgAbertura.size(), QSize(560, 400));
        QCOMPARE(dm->imgFundo.size(), QSize(743, 120));

        Tdm::LiberaObjetosCompartilhados();
        QVERIFY(!Idioma && !Conexao && !ProcessadorSQL && !QueryMeta && !QueryAux);
    }

    void testWordListsAreCompleteWithoutDuplicates_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("types") << TiposMySQL << 39 << "INT" << "GEOMETRYCOLLECTION";
        QTest::newRow("keywords") << PalavrasChaveMySQL << 208 << "ACTION" << "DO";
        QTest::newRow("functions") << FuncoesMySQL << 190 << "ABS" << "FOUND_ROWS";
    }

    void testWordListsAreCompleteWithoutDuplicates()
    {
        QFETCH(QString, list);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList words = list.split(QLatin1Char(','));
        QCOMPARE(words.size(), count);
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), count);
        QCOMPARE(words.first(), first);
        QCOMPARE(words.last(), last);
        for (const QString &w : words)
            QVERIFY2(!w.isEmpty() && w == w.trimmed(), qPrintable(w));
    }

    void testHighlighterKnowsTheWordLists()
    {
        dm = new Tdm;
        QsciLexerSQL *lexer = dm->SynSQLSyn1;
        QVERIFY(lexer);
        const QStringList keywords = QString::fromUtf8(lexer->keywords(1)).split(QLatin1Char(' '));
        const QStringList types = QString::fromUtf8(lexer->keywords(5)).split(QLatin1Char(' '));
        const QStringList functions = QString::fromUtf8(lexer->keywords(6)).split(QLatin1Char(' '));
        QVERIFY(keywords.contains(QStringLiteral("select")));
        QVERIFY(types.contains(QStringLiteral("varchar")));
        QVERIFY(functions.contains(QStringLiteral("group_concat")));
        QCOMPARE(lexer->color(QsciLexerSQL::Keyword), QColor(0, 0, 128));
        QCOMPARE(lexer->color(QsciLexerSQL::Comment), QColor(0, 185, 0));
    }
};

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
