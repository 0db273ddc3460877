// The memo editor and the notes window as a user drives them: the line ending detected and
// converted on OK, Cancel and Escape keeping the caller's text, the case buttons on the
// selection (ASCII-only upper/lower, swap of every letter, blanks left alone), a text file
// opened and saved, and notes windows that live and close independently.
#include "support/RecordingDesktop.h"
#include "support/SettingsFixture.h"
#include "core/ProcessState.h"
#include "core/uDados.h"
#include "sqleditor/MemoEditor.h"
#include "sqleditor/NotesWindow.h"
#include "ui_MemoEditor.h"
#include "ui_NotesWindow.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestMemoEditor : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // Runs the dialog over `texto`; `acao` acts on it once it shows and closes it.
    static std::pair<int, QString> roda(const QString &texto, const std::function<void(MemoEditor &)> &acao)
    {
        MemoEditor editor;
        editor.memoText = texto;
        QTimer::singleShot(0, &editor, [&] { acao(editor); });
        const int resultado = editor.exec();
        return {resultado, editor.memoText};
    }

    static void seleciona(MemoEditor &editor, int inicio, int fim)
    {
        QTextCursor cursor = editor.ui->textEdit->textCursor();
        cursor.setPosition(inicio);
        cursor.setPosition(fim, QTextCursor::KeepAnchor);
        editor.ui->textEdit->setTextCursor(cursor);
    }

private slots:
    void initTestCase()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        ProcessState::start();
        QVERIFY(Idioma->loadFromFile(fixture::runtimeDir() + QStringLiteral("/linguagens/ingles.dat")));
    }

    void cleanupTestCase()
    {
        ProcessState::finish();
    }

    void lineEndingIsDetectedAndConvertedOnOk_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("detectado");
        QTest::addColumn<int>("escolhido"); // -1: keep the detected one
        QTest::addColumn<QString>("esperado");
        QTest::newRow("unix kept") << "a\nb\n"
                                   << 2 << -1 << "a\nb\n";
        QTest::newRow("unix to windows") << "a\nb" << 2 << 1 << "a\r\nb";
        QTest::newRow("windows kept") << "a\r\nb" << 1 << -1 << "a\r\nb";
        QTest::newRow("mac to unix") << "a\rb\rc" << 3 << 2 << "a\nb\nc";
        QTest::newRow("no break: windows") << "abc" << 1 << -1 << "abc";
    }

    void lineEndingIsDetectedAndConvertedOnOk()
    {
        QFETCH(QString, texto);
        QFETCH(int, detectado);
        QFETCH(int, escolhido);
        QFETCH(QString, esperado);
        QString legenda;
        QString dica;
        const auto [resultado, saida] = roda(texto, [&](MemoEditor &editor) {
            QAction *itens[] = {nullptr, editor.crLfAction, editor.lfAction, editor.crAction};
            QVERIFY(itens[detectado]->isChecked());
            legenda = itens[detectado]->text();
            if (escolhido > 0)
                itens[escolhido]->trigger();
            dica = editor.ui->lineEndingButton->toolTip();
            editor.ui->okButton->click();
        });
        QCOMPARE(resultado, int(QDialog::Accepted));
        QCOMPARE(saida, esperado);
        QVERIFY(legenda.endsWith(QLatin1Char(' ') + Idioma->value("dmemo_9")));
        QVERIFY(dica.startsWith(Idioma->value("dmemo_2") + QStringLiteral("\r\n\r\n")));
    }

    void cancelAndEscapeKeepTheCallersText()
    {
        for (const bool escape : {false, true}) {
            const auto [resultado, saida] = roda(QStringLiteral("original\n"), [escape](MemoEditor &editor) {
                editor.ui->textEdit->setPlainText(QStringLiteral("changed"));
                editor.crLfAction->trigger();
                if (escape)
                    QTest::keyClick(editor.ui->textEdit, Qt::Key_Escape);
                else
                    editor.ui->cancelButton->click();
            });
            QCOMPARE(resultado, int(QDialog::Rejected));
            QCOMPARE(saida, QStringLiteral("original\n"));
        }
    }

    void caseButtonsChangeTheSelection_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("esperado");
        const QString texto = QStringLiteral("ação ÉBANO   fim");
        QTest::newRow("upper: ASCII letters only") << "upperCaseButton" << 0 << 10 << QStringLiteral("AçãO ÉBANO   fim");
        QTest::newRow("lower: ASCII letters only") << "lowerCaseButton" << 0 << 10 << QStringLiteral("ação Ébano   fim");
        QTest::newRow("swap: every letter") << "swapCaseButton" << 0 << 10 << QStringLiteral("AÇÃO ébano   fim");
        QTest::newRow("blanks only: unchanged") << "upperCaseButton" << 10 << 13 << texto;
        QTest::newRow("no selection: unchanged") << "swapCaseButton" << 3 << 3 << texto;
    }

    void caseButtonsChangeTheSelection()
    {
        QFETCH(QString, botao);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QString, esperado);
        const auto [resultado, saida] = roda(QStringLiteral("ação ÉBANO   fim"), [&](MemoEditor &editor) {
            seleciona(editor, inicio, fim);
            editor.findChild<QToolButton *>(botao)->click();
            editor.ui->okButton->click();
        });
        QCOMPARE(resultado, int(QDialog::Accepted));
        QCOMPARE(saida, esperado);
    }

    void textFileIsOpenedAndSaved()
    {
        QTemporaryDir pasta;
        const QString entrada = pasta.filePath(QStringLiteral("in.txt"));
        const QString saidaArquivo = pasta.filePath(QStringLiteral("out.txt"));
        {
            QFile f(entrada);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("linha 1\nlinha ção\n");
        }
        RecordingDesktop desk;
        desk.fileNames = {entrada, saidaArquivo};
        const auto [resultado, saida] = roda(QStringLiteral("old"), [](MemoEditor &editor) {
            editor.ui->openFileButton->click();
            editor.crLfAction->trigger();
            editor.ui->saveFileButton->click();
            editor.ui->okButton->click();
        });
        QCOMPARE(resultado, int(QDialog::Accepted));
        QCOMPARE(saida, QStringLiteral("linha 1\r\nlinha ção\r\n"));
        QFile f(saidaArquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("linha 1\r\nlinha \xC3\xA7\xC3\xA3o\r\n"));
    }

    void notesWindowsAreIndependent()
    {
        QWidget principal;
        principal.resize(800, 600);
        QPointer<NotesWindow> primeira = new NotesWindow(&principal);
        primeira->show();
        QPointer<NotesWindow> segunda = new NotesWindow(&principal);
        segunda->show();
        QCOMPARE(notesWindow, segunda.data());
        QVERIFY(segunda->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(segunda->size(), QSize(320, 240));
        primeira->ui->notesEdit->setPlainText(QStringLiteral("one"));
        segunda->ui->notesEdit->setPlainText(QStringLiteral("two"));

        segunda->close();
        QTRY_VERIFY(segunda.isNull());
        QCOMPARE(notesWindow, nullptr);
        QVERIFY(!primeira.isNull());
        primeira->ui->notesEdit->appendPlainText(QStringLiteral("more"));
        QCOMPARE(primeira->ui->notesEdit->toPlainText(), QStringLiteral("one\nmore"));
        primeira->close();
        QTRY_VERIFY(primeira.isNull());
    }
};

QTEST_MAIN(TestMemoEditor)
#include "tst_memoeditor.moc"
