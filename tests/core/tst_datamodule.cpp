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
        // Runs after every test, including the word-list test that never calls start, so finish
        // must also work when nothing was started, and must null every shared global.
        ProcessState::finish();
        QVERIFY(!dataModule && !languageTexts && !serverConnection && !temporaryConnection && !scriptProcessor && !QueryMeta && !QueryAux);
    }

    void testCreationSetsUpTheSharedObjects()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME is changed only for the duration of start(), so userFolder must be read from it
        // inside start; the expected value is the directory path with a trailing slash.
        qputenv("HOME", QFile::encodeName(home.path()));
        // Both globals are set beforehand to show that start resets them to "nao" and empty.
        connectedState = QStringLiteral("sim");
        serverFamily = QStringLiteral("mysql");
        ProcessState::start();
        qputenv("HOME", oldHome);

        QCOMPARE(userFolder, home.path() + QLatin1Char('/'));
        QVERIFY(languageTexts && serverConnection && scriptProcessor && QueryMeta && QueryAux);
        QVERIFY(!serverConnection->connected());
        QCOMPARE(serverConnection->transactIsolation(), db::TransactionIsolation::ReadCommitted);
        QVERIFY(QueryMeta->readOnly() && QueryAux->readOnly());
        QCOMPARE(connectedState, QStringLiteral("nao"));
        QVERIFY(serverFamily.isEmpty());
        QCOMPARE(dataModule->splashPicture.size(), QSize(560, 400));
        QCOMPARE(dataModule->backgroundPicture.size(), QSize(743, 120));

        // The main window's tearDownWindow: the shared objects go, the data module stays.
        serverConnection->setProtocol(QStringLiteral("sqlite-3"));
        // A connected SQLite file gives releaseShared an open connection to delete.
        serverConnection->setDatabase(home.filePath(QStringLiteral("open.db")));
        serverConnection->connect();
        // The QPointer goes null once the object is deleted, which is how the deletion is
        // observed.
        QPointer<db::Connection> connection = serverConnection;
        ProcessState::releaseShared();
        QVERIFY(!languageTexts && !serverConnection && !scriptProcessor && !QueryMeta && !QueryAux);
        QVERIFY(connection.isNull());
        QVERIFY(dataModule);
        ProcessState::releaseShared(); // twice is harmless
    }

    void testTemporaryConnectionLivesForOneUse()
    {
        ProcessState::start();
        QPointer<db::Connection> first;
        {
            // The guard installs its connection as temporaryConnection for the scope, then deletes
            // it and nulls the global when the scope ends.
            TemporaryConnection temporary;
            first = &*temporary;
            QCOMPARE(temporaryConnection, first.data());
        }
        QVERIFY(first.isNull());
        QCOMPARE(temporaryConnection, nullptr);

        // One left over from before is freed by the next use, and by the end of the program.
        db::Connection &left = ProcessState::newTemporaryConnection();
        QPointer<db::Connection> leftOver = &left;
        QPointer<db::Connection> next = &ProcessState::newTemporaryConnection();
        QVERIFY(leftOver.isNull());
        QCOMPARE(temporaryConnection, next.data());
        ProcessState::finish();
        QVERIFY(next.isNull());
    }

    void testWordListsAreCompleteWithoutDuplicates_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Each list is one comma-separated string, and its count and its two end words are pinned.
        QTest::newRow("types") << mySqlTypeNames << 39 << "INT" << "GEOMETRYCOLLECTION";
        QTest::newRow("keywords") << mySqlKeywords << 208 << "ACTION" << "DO";
        QTest::newRow("functions") << mySqlFunctionNames << 190 << "ABS" << "FOUND_ROWS";
    }

    void testWordListsAreCompleteWithoutDuplicates()
    {
        QFETCH(QString, list);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList words = list.split(QLatin1Char(','));
        QCOMPARE(words.size(), count);
        // A set of the same size as the list proves that no word appears twice.
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), count);
        QCOMPARE(words.first(), first);
        QCOMPARE(words.last(), last);
        // Fails on a stray comma, which leaves an empty word, and on blanks around a word.
        for (const QString &w : words)
            QVERIFY2(!w.isEmpty() && w == w.trimmed(), qPrintable(w));
    }

    void testHighlighterKnowsTheWordLists()
    {
        ProcessState::start();
        QsciLexerSQL *lexer = dataModule->sqlLexer;
        QVERIFY(lexer);
        // The lexer holds the lists in lower case and separated by spaces, as the lower-case
        // lookups below show.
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
