// Per-user protection of stored passwords.
#include "desktop/PasswordProtection.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using desktop::PasswordProtection;

class TestPasswordProtection : public QObject {
    Q_OBJECT
private slots:
    void init();
    void testRoundTrip_data();
    void testRoundTrip();
    void testKeyFileIsPrivateAndReused();
    void testTamperedOrForeignValueGivesNotOk_data();
    void testTamperedOrForeignValueGivesNotOk();
    void testPlainValuePassesThrough();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_keyFile;
};

void TestPasswordProtection::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_keyFile = m_dir->filePath(QStringLiteral("senha.key"));
}

void TestPasswordProtection::testRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("quotes, semicolon, backslash") << QStringLiteral("a'b\"c;d\\e`f");
    QTest::newRow("non-ASCII") << QStringLiteral("пароль-密码-ü");
    QTest::newRow("empty") << QString();
    QTest::newRow("looks protected") << QStringLiteral("qpw1:abc");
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
        QByteArray raw = QByteArray::fromBase64(stored.mid(5).toLatin1());
        raw[raw.size() - 1] = char(raw[raw.size() - 1] ^ 0x01);
        stored = QStringLiteral("qpw1:") + QString::fromLatin1(raw.toBase64());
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

QTEST_GUILESS_MAIN(TestPasswordProtection)
#include "tst_passwordprotection.moc"
