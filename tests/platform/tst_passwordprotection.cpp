// Per-user protection of stored passwords: with the key file while no keyring answers, with a
// real keyring daemon on a private D-Bus session once one does.
#include "TestKeyring.h"
#include "desktop/PasswordProtection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using desktop::Keyring;
using desktop::PasswordProtection;

class TestPasswordProtection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Declared order matters: these run on the private bus before any keyring is on it.
    void testRoundTrip_data();
    void testRoundTrip();
    void testKeyFileIsPrivateAndReused();
    void testTamperedOrForeignValueGivesNotOk_data();
    void testTamperedOrForeignValueGivesNotOk();
    void testPlainValuePassesThrough();
    // From here on a keyring daemon answers (the first of these starts it).
    void testKeyFileValuesStayReadableWhenKeyringAppears();
    void testKeyringKeyRoundTripWritesNoKeyFile_data();
    void testKeyringKeyRoundTripWritesNoKeyFile();
    void testKeyringValueWithoutItsKeyGivesNotOk_data();
    void testKeyringValueWithoutItsKeyGivesNotOk();
    void testKeyringThatDoesNotAnswerCountsAsNone();

private:
    QByteArray fileBytes(const QString &path) const;
    // A keyring entry of this test's own, so every test starts with no key in the keyring.
    Keyring ownKeyring(std::chrono::milliseconds timeout = Keyring::defaultTimeout) const;

    testkeyring::Session m_session;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_keyFile;
};

void TestPasswordProtection::initTestCase()
{
    QOVA_REQUIRE_KEYRING_OR_SKIP(m_session.startBus);
}

void TestPasswordProtection::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_keyFile = m_dir->filePath(QStringLiteral("senha.key"));
}

QByteArray TestPasswordProtection::fileBytes(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Keyring TestPasswordProtection::ownKeyring(std::chrono::milliseconds timeout) const
{
    return Keyring(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/')
                       + QString::fromLatin1(QTest::currentDataTag()),
                   timeout);
}

// The stored value with the last byte of its cipher text changed, prefix kept.
static QString withLastByteFlipped(const QString &stored)
{
    QByteArray raw = QByteArray::fromBase64(stored.mid(5).toLatin1());
    raw[raw.size() - 1] = char(raw[raw.size() - 1] ^ 0x01);
    return stored.left(5) + QString::fromLatin1(raw.toBase64());
}

// Passwords every round trip is tried with.
static void addPasswordRows()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("quotes, semicolon, backslash") << QStringLiteral("a'b\"c;d\\e`f");
    QTest::newRow("non-ASCII") << QStringLiteral("пароль-密码-ü");
    QTest::newRow("empty") << QString();
    QTest::newRow("looks protected by the key file") << QStringLiteral("qpw1:abc");
    QTest::newRow("looks protected by the keyring") << QStringLiteral("qpw2:abc");
}

void TestPasswordProtection::testRoundTrip_data()
{
    addPasswordRows();
}

void TestPasswordProtection::testRoundTrip()
{
    QFETCH(QString, password);
    const PasswordProtection protection(m_keyFile);
    const QString stored = protection.protect(password);
    QVERIFY(PasswordProtection::isProtected(stored));
    QVERIFY(stored.startsWith(QLatin1String("qpw1:")));
    // Every row holds a character base64 never writes, so the text cannot show up by chance.
    if (!password.isEmpty())
        QVERIFY(!stored.mid(5).contains(password));
    QVERIFY2(stored != protection.protect(password), "a fresh nonce each time");
    bool ok = false;
    QCOMPARE(protection.unprotect(stored, &ok), password);
    QVERIFY(ok);
}

void TestPasswordProtection::testKeyFileIsPrivateAndReused()
{
    QVERIFY(!QFile::exists(m_keyFile));
    const QString stored = PasswordProtection(m_keyFile).protect(QStringLiteral("secret"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(m_keyFile).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QFile key(m_keyFile);
    QVERIFY(key.open(QIODevice::ReadOnly));
    const QByteArray keyBytes = key.readAll();
    QCOMPARE(keyBytes.size(), 32);
    key.close();

    // A second object (the next start) uses the same key and leaves it unchanged.
    bool ok = false;
    QCOMPARE(PasswordProtection(m_keyFile).unprotect(stored, &ok), QStringLiteral("secret"));
    QVERIFY(ok);
    PasswordProtection(m_keyFile).protect(QStringLiteral("other"));
    QVERIFY(key.open(QIODevice::ReadOnly));
    QCOMPARE(key.readAll(), keyBytes);
    key.close();

    // A key file restored readable by others is made the user's alone when next read.
    QVERIFY(::chmod(QFile::encodeName(m_keyFile).constData(), 0644) == 0);
    QCOMPARE(PasswordProtection(m_keyFile).unprotect(stored, &ok), QStringLiteral("secret"));
    QCOMPARE(::stat(QFile::encodeName(m_keyFile).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
}

void TestPasswordProtection::testTamperedOrForeignValueGivesNotOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("flipped byte") << "flip";
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("not base64") << "garbage";
    QTest::newRow("another user's key") << "otherkey";
    QTest::newRow("key file gone") << "nokey";
}

void TestPasswordProtection::testTamperedOrForeignValueGivesNotOk()
{
    QFETCH(QString, how);
    const PasswordProtection protection(m_keyFile);
    QString stored = protection.protect(QStringLiteral("secret"));
    QString keyFile = m_keyFile;
    if (how == QLatin1String("flip")) {
        stored = withLastByteFlipped(stored);
    } else if (how == QLatin1String("truncate")) {
        stored = stored.left(20);
    } else if (how == QLatin1String("garbage")) {
        stored = QStringLiteral("qpw1:***not base64***");
    } else if (how == QLatin1String("otherkey")) {
        keyFile = m_dir->filePath(QStringLiteral("other.key"));
        PasswordProtection(keyFile).protect(QStringLiteral("makes the other key"));
    } else {
        QVERIFY(QFile::remove(m_keyFile));
    }
    bool ok = true;
    QCOMPARE(PasswordProtection(keyFile).unprotect(stored, &ok), QString());
    QVERIFY(!ok);
}

void TestPasswordProtection::testPlainValuePassesThrough()
{
    const PasswordProtection protection(m_keyFile);
    bool ok = false;
    QCOMPARE(protection.unprotect(QStringLiteral("old plain pw"), &ok), QStringLiteral("old plain pw"));
    QVERIFY(ok);
    QVERIFY(!PasswordProtection::isProtected(QStringLiteral("old plain pw")));
    QVERIFY2(!QFile::exists(m_keyFile), "reading a plain value makes no key");
}

void TestPasswordProtection::testKeyFileValuesStayReadableWhenKeyringAppears()
{
    QVERIFY2(!m_session.keyringRunning(), "runs before any keyring is started");
    // No keyring answers: the key file, as before.
    const QString old = PasswordProtection(m_keyFile, ownKeyring()).protect(QStringLiteral("old secret"));
    QVERIFY(old.startsWith(QLatin1String("qpw1:")));
    const QByteArray keyFile = fileBytes(m_keyFile);
    QCOMPARE(keyFile.size(), 32);

    QOVA_REQUIRE_KEYRING_OR_SKIP(m_session.startKeyring);
    const PasswordProtection protection(m_keyFile, ownKeyring());
    bool ok = false;
    QCOMPARE(protection.unprotect(old, &ok), QStringLiteral("old secret"));
    QVERIFY(ok);

    // A new value takes the keyring's key; the key file stays as it was, for the old values.
    const QString fresh = protection.protect(QStringLiteral("new secret"));
    QVERIFY(fresh.startsWith(QLatin1String("qpw2:")));
    QCOMPARE(fileBytes(m_keyFile), keyFile);
    QCOMPARE(protection.unprotect(fresh, &ok), QStringLiteral("new secret"));
    QVERIFY(ok);
    QCOMPARE(protection.unprotect(old, &ok), QStringLiteral("old secret"));
    QVERIFY(ok);
    // The two keys differ: the key file does not open the new value.
    QFile::remove(m_keyFile);
    QCOMPARE(protection.unprotect(fresh, &ok), QStringLiteral("new secret"));
    QCOMPARE(protection.unprotect(old, &ok), QString());
    QVERIFY(!ok);
}

void TestPasswordProtection::testKeyringKeyRoundTripWritesNoKeyFile_data()
{
    addPasswordRows();
}

void TestPasswordProtection::testKeyringKeyRoundTripWritesNoKeyFile()
{
    QFETCH(QString, password);
    QOVA_REQUIRE_KEYRING_OR_SKIP(m_session.startKeyring);
    const QString stored = PasswordProtection(m_keyFile, ownKeyring()).protect(password);
    QVERIFY(stored.startsWith(QLatin1String("qpw2:")));
    QVERIFY(PasswordProtection::isProtected(stored));
    if (!password.isEmpty())
        QVERIFY(!stored.mid(5).contains(password));
    QVERIFY2(!QFile::exists(m_keyFile), "the key stays in the keyring only");
    QByteArray key;
    QCOMPARE(ownKeyring().read(key), Keyring::Answer::Found);
    QCOMPARE(key.size(), 32);

    // The next start reads the same key; saving again keeps it.
    const PasswordProtection next(m_keyFile, ownKeyring());
    bool ok = false;
    QCOMPARE(next.unprotect(stored, &ok), password);
    QVERIFY(ok);
    QVERIFY(next.protect(password) != stored);
    QByteArray keyAfter;
    QCOMPARE(ownKeyring().read(keyAfter), Keyring::Answer::Found);
    QCOMPARE(keyAfter, key);
    QVERIFY(!QFile::exists(m_keyFile));
}

void TestPasswordProtection::testKeyringValueWithoutItsKeyGivesNotOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("flipped byte") << "flip";
    QTest::newRow("key gone from the keyring") << "otherentry";
    QTest::newRow("key gone, a key file of its bytes beside it") << "keyfile";
    QTest::newRow("keyring entry is no key") << "notakey";
}

void TestPasswordProtection::testKeyringValueWithoutItsKeyGivesNotOk()
{
    QFETCH(QString, how);
    QOVA_REQUIRE_KEYRING_OR_SKIP(m_session.startKeyring);
    QString stored = PasswordProtection(m_keyFile, ownKeyring()).protect(QStringLiteral("secret"));
    Keyring keyring = ownKeyring();
    if (how == QLatin1String("flip")) {
        stored = withLastByteFlipped(stored);
    } else if (how == QLatin1String("otherentry")) {
        keyring = Keyring(QStringLiteral("entry with no key"));
    } else if (how == QLatin1String("keyfile")) {
        // A qpw2 value is never opened with the file's key, even one holding the same bytes.
        QByteArray key;
        QCOMPARE(keyring.read(key), Keyring::Answer::Found);
        QFile file(m_keyFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(key);
        file.close();
        keyring = Keyring(QStringLiteral("entry with no key"));
    } else {
        QVERIFY(keyring.write(QByteArrayLiteral("short")));
    }
    bool ok = true;
    QCOMPARE(PasswordProtection(m_keyFile, keyring).unprotect(stored, &ok), QString());
    QVERIFY(!ok);
    if (how == QLatin1String("notakey")) {
        // Saving refuses to go on rather than replace what the keyring holds.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PasswordProtection(m_keyFile, keyring).protect(QStringLiteral("x")));
        QVERIFY(!QFile::exists(m_keyFile));
    }
}

void TestPasswordProtection::testKeyringThatDoesNotAnswerCountsAsNone()
{
    QOVA_REQUIRE_KEYRING_OR_SKIP(m_session.startKeyring);
    using namespace std::chrono_literals;
    const PasswordProtection protection(m_keyFile, ownKeyring(1500ms));
    const QString inKeyring = protection.protect(QStringLiteral("kept in the keyring"));
    QVERIFY(inKeyring.startsWith(QLatin1String("qpw2:")));

    m_session.pauseKeyring();
    auto resume = qScopeGuard([this] { m_session.resumeKeyring(); });
    QElapsedTimer clock;
    clock.start();
    const QString inFile = protection.protect(QStringLiteral("kept with the key file"));
    QVERIFY2(clock.elapsed() >= 1400, "waited for the keyring up to the timeout");
    QVERIFY(inFile.startsWith(QLatin1String("qpw1:")));
    QVERIFY(QFile::exists(m_keyFile));
    // While that request is pending, the keyring counts as absent at once.
    clock.restart();
    bool ok = true;
    QCOMPARE(protection.unprotect(inKeyring, &ok), QString());
    QVERIFY(!ok);
    QVERIFY2(clock.elapsed() < 1000, "no second wait behind the pending request");

    resume.dismiss();
    m_session.resumeKeyring();
    QByteArray key;
    QTRY_COMPARE_WITH_TIMEOUT(ownKeyring().read(key), Keyring::Answer::Found, 10000);
    QCOMPARE(protection.unprotect(inKeyring, &ok), QStringLiteral("kept in the keyring"));
    QVERIFY(ok);
    QCOMPARE(protection.unprotect(inFile, &ok), QStringLiteral("kept with the key file"));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(TestPasswordProtection)
#include "tst_passwordprotection.moc"
