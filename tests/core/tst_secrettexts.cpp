// Failure texts shown while a statement with a password runs: the password, its literal and
// the server's excerpt of the statement are left out; outside a scope nothing changes.
#include "core/SecretTexts.h"

#include <QtTest>

// One scope holds two secrets: the password as typed and its quoted literal. Each row is checked
// once inside the scope and once after it has closed.
class TestSecretTexts : public QObject {
    Q_OBJECT
private slots:
    void failureTextsLeaveSecretsOut_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // The whole quoted literal, with its escaped quote and escaped backslash, becomes ***.
        QTest::newRow("the literal, whole") << "SQL Error: bad value 'p;w\\'d\\\\' for x"
                                            << "SQL Error: bad value *** for x";
        QTest::newRow("the password as typed") << "SQL Error: p;w'd\\ refused"
                                               << "SQL Error: *** refused";
        // The server's excerpt after "near" is cut inside the password, so neither secret appears
        // whole; the excerpt itself is replaced by '...'.
        QTest::newRow("a syntax error's excerpt, cut inside the password")
            << "SQL Error: You have an error in your SQL syntax; check the manual that corresponds to your "
               "server version for the right syntax to use near 'PASSWORD('p;w\\'' at line 1"
            << "SQL Error: You have an error in your SQL syntax; check the manual that corresponds to your "
               "server version for the right syntax to use near '...' at line 1";
        // Quoted names that are no secret stay as they are.
        QTest::newRow("nothing secret") << "SQL Error: Operation CREATE USER failed for 'o'@'h'"
                                        << "SQL Error: Operation CREATE USER failed for 'o'@'h'";
    }

    void failureTextsLeaveSecretsOut()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        {
            // The scope lasts only to the end of this block; once it is gone, the same message
            // must come back unchanged.
            const SecretStatementScope secret({QStringLiteral("p;w'd\\"), QStringLiteral("'p;w\\'d\\\\'")});
            QCOMPARE(withoutSecrets(message), expected);
        }
        QCOMPARE(withoutSecrets(message), message);
    }

    void anEmptyScopeChangesNothing()
    {
        // With no secrets, nothing is replaced, not even a quoted excerpt after "near".
        const SecretStatementScope none({});
        const QString message = QStringLiteral("SQL Error: syntax near 'x' at line 1");
        QCOMPARE(withoutSecrets(message), message);
    }
};

QTEST_GUILESS_MAIN(TestSecretTexts)
#include "tst_secrettexts.moc"
