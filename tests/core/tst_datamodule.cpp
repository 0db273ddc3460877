// The data module's creation through the owner of the process state: process-wide state, word
// lists and the shared highlighter.
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

#include <Qsci/qscilexersql.h>
#include <QtTest>

class TestDataModule : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ProcessState::finish();
        QVERIFY(!dm && !Idioma && !Conexao && !ConexaoTemporaria && !ProcessadorSQL && !QueryMeta && !QueryAux);
    }

    void testCreationSetsUpTheSharedObjects()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        Conectado = QStringLiteral("sim");
        TipoBanco = QStringLiteral("mysql");
        ProcessState::start();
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

        // The main window's FormDestroy: the shared objects go, the data module stays.
        Conexao->setProtocol(QStringLiteral("sqlite-3"));
        Conexao->setDatabase(home.filePath(QStringLiteral("open.db")));
        Conexao->connect();
        QPointer<db::Connection> conexao = Conexao;
        ProcessState::releaseShared();
        QVERIFY(!Idioma && !Conexao && !ProcessadorSQL && !QueryMeta && !QueryAux);
        QVERIFY(conexao.isNull());
        QVERIFY(dm);
        ProcessState::releaseShared(); // twice is harmless
    }

    void testTemporaryConnectionLivesForOneUse()
    {
        ProcessState::start();
        QPointer<db::Connection> first;
        {
            TemporaryConnection temporary;
            first = &*temporary;
            QCOMPARE(ConexaoTemporaria, first.data());
        }
        QVERIFY(first.isNull());
        QCOMPARE(ConexaoTemporaria, nullptr);

        // One left over from before is freed by the next use, and by the end of the program.
        db::Connection &left = ProcessState::newTemporaryConnection();
        QPointer<db::Connection> leftOver = &left;
        QPointer<db::Connection> next = &ProcessState::newTemporaryConnection();
        QVERIFY(leftOver.isNull());
        QCOMPARE(ConexaoTemporaria, next.data());
        ProcessState::finish();
        QVERIFY(next.isNull());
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
        ProcessState::start();
        QsciLexerSQL *lexer = dm->sqlLexer;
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
