// Qt's own texts follow the chosen language; a missing translation keeps the previous one.
#include "core/LibraryTranslations.h"

#include <QtTest>

namespace {

QString cancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

class TestLibraryTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void testSwitchesAndKeepsPreviousWhenMissing();
};

void TestLibraryTranslations::initTestCase()
{
    QVERIFY2(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/linguagens/qtbase_de.qm")),
             "the build copies Qt's translations (qt6-translations-l10n) beside the program");
}

void TestLibraryTranslations::testSwitchesAndKeepsPreviousWhenMissing()
{
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    loadLibraryTranslations(QStringLiteral("de"));
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    loadLibraryTranslations(QStringLiteral("xx_NONE")); // no such file: German stays
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    loadLibraryTranslations(QStringLiteral("ru"));
    QCOMPARE(cancelText(), QStringLiteral("Отмена"));
    loadLibraryTranslations(QStringLiteral("en")); // Japanese and English use Qt's English
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
}

QTEST_MAIN(TestLibraryTranslations)
#include "tst_librarytranslations.moc"
