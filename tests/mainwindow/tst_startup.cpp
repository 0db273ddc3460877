// Start-up and shut-down of the main window, with HOME pointed at a fresh folder each time.
// The cases that end the process run this executable again as the program itself (see
// main below) from a copy of the runtime folder with one file taken away.
#include "support/FormChildren.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingDesktop.h"
#include "support/TestServer.h"
#include "core/ErrorHook.h"
#include "core/RegionalSettings.h"
#include "core/Termination.h"
#include "core/ToolWindows.h"
#include "core/ProcessState.h"
#include "core/DataModule.h"
#include "core/ErrorWindow.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Query.h"
#include "formats/FormatSettings.h"
#include "mainwindow/ConnectionsPage.h"
#include "mainwindow/Program.h"
#include "mainwindow/DataTab.h"
#include "mainwindow/MainWindow.h"
#include "ui_ErrorWindow.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <iostream>

namespace {

// The window title every start is expected to set.
const QString kTitle = QStringLiteral("QOVA Admin for MariaDB [Linux]");

// The folder holding this executable, with a trailing slash. Language files and the database
// templates are read from there.
QString runtimeFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Reads a language file straight from disk, so expected texts do not depend on what the program
// has loaded. A missing file stops the whole run through qFatal.
LanguageTexts languageFile(const QString &name)
{
    LanguageTexts texts;
    if (!texts.loadFromFile(runtimeFolder() + QStringLiteral("linguagens/") + name))
        qFatal("language file %s missing", qPrintable(name));
    return texts;
}

// SHA-256 of the file's contents, or an empty array when it cannot be opened. Two missing files
// would therefore compare equal.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A tool window that refuses to close, as when the user cancels its save question.
class StandInToolWindow : public QWidget {
public:
    // refuse decides the answer to each close request. closeCancelled keeps the last outcome for
    // the callback given to toolwindows::registerWindow. closeRequests counts every close event.
    bool refuse = false;
    bool closeCancelled = false;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        closeCancelled = refuse;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// The program as this process, for the child runs: boxes go to standard output as
// "BOX|kind|caption|text" lines and are answered at once; the run ends once the main window
// has been shown.
class PrintingDesktop : public desktop::Seam {
public:
    // Newlines become spaces so each box stays on one line for the parent's split on '\n'.
    // std::endl flushes each line, so it reaches the pipe even if the process ends at once.
    // Questions are answered No and every other kind Ok.
    desktop::Answer messageBox(const QString &text, const QString &caption, desktop::BoxKind kind) override
    {
        std::cout << "BOX|" << static_cast<int>(kind) << '|' << caption.toStdString() << '|'
                  << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString() << std::endl;
        return kind == desktop::BoxKind::Question || kind == desktop::BoxKind::QuestionCancel ? desktop::Answer::No
                                                                                                : desktop::Answer::Ok;
    }
};

// Throws a std::runtime_error out of event() for a User event, so the exception leaves a Qt event
// handler. Every other event goes to QObject.
class ThrowingReceiver : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("escaped from a handler");
        return QObject::event(event);
    }
};

// When a MainWindow gets a Show event, quit is queued with a zero timer, so it runs only after the
// show has been handled. Returning false lets the event still reach the window.
class QuitWhenMainWindowShown : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<MainWindow *>(watched))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

} // namespace

// Each test gets a fresh HOME through the fixture; start and stop build and destroy the program
// inside this process. Cases where the program ends the process use runChild instead and read its
// exit code and printed boxes.
class TestStartup : public QObject {
    Q_OBJECT

private:
    MainWindowFixture m_window;

    // The settings folder and file under the test's home. The checks on permissions, contents and
    // hashes all go through these two paths.
    QString settingsFolder() const { return m_window.home() + QStringLiteral("/.dididariv"); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/qovauser.db"); }

    // The start-up of the main program after the splash: data module, then main form.
    void start() { m_window.start(); }
    void stop() { m_window.stop(); }

    // Runs statements on the settings file on a connection of its own.
    void execute(const QString &sql)
    {
        // Opens the settings file with the sqlite-3 protocol, separately from the program. Edits
        // made between runs are therefore in the file when the next start reads it.
        db::Connection c;
        c.setProtocol(QStringLiteral("sqlite-3"));
        c.setDatabase(settingsFile());
        c.connect();
        c.executeDirect(sql);
    }

    // Reads "atual" from "configs" in group opcoes_gerais. The name is pasted into the SQL, so it
    // must not contain a quote. Zero rows, or more than one, give "<no row>", so a missing setting
    // never equals an empty expected value.
    QString setting(const QString &name)
    {
        db::Connection c;
        c.setProtocol(QStringLiteral("sqlite-3"));
        c.setDatabase(settingsFile());
        c.connect();
        db::Query q(&c);
        q.setSQL(QStringLiteral("SELECT \"atual\" FROM \"configs\" WHERE \"grupo\" = 'opcoes_gerais' AND \"nome\" = '")
                 + name + QLatin1Char('\''));
        q.open();
        return q.rowCount() == 1 ? q.text(0, 0) : QStringLiteral("<no row>");
    }

    // The object names of the checked actions among the nine language actions, in the order
    // listed.
    QStringList tickedLanguages() const
    {
        QStringList ticked;
        for (QAction *a : {mainWindow->ui->portugueseAction, mainWindow->ui->englishAction, mainWindow->ui->spanishAction,
                           mainWindow->ui->germanAction, mainWindow->ui->russianAction, mainWindow->ui->frenchAction,
                           mainWindow->ui->italianAction, mainWindow->ui->japaneseAction, mainWindow->ui->chineseAction})
            if (a->isChecked())
                ticked << a->objectName();
        return ticked;
    }

    // exitCode stays -1 when the child timed out and was killed, and is -2 when it did not exit
    // normally. boxes holds each printed box with the "BOX|" prefix removed, that is
    // "kind|caption|text".
    struct ChildRun {
        int exitCode = -1;
        QStringList boxes;
    };

    // Copies the runtime folder and this executable into dir (leaving out `without`, and
    // writing `damaged` as a file of garbage) and runs the program from there with HOME at the
    // test's home folder.
    ChildRun runChild(const QString &dir, const QString &without, const QString &damaged = QString())
    {
        QDir().mkpath(dir + QStringLiteral("/linguagens"));
        const QString exe = dir + QStringLiteral("/program");
        // The executable is copied only once per folder, so a second run in the same folder reuses
        // it.
        if (!QFile::exists(exe))
            QFile::copy(QCoreApplication::applicationFilePath(), exe);
        // The two database files plus every .dat file found in the runtime language folder.
        QStringList files = {QStringLiteral("dididariv.db"), QStringLiteral("master.db")};
        for (const QString &dat : QDir(runtimeFolder() + QStringLiteral("linguagens")).entryList({"*.dat"}))
            files << QStringLiteral("linguagens/") + dat;
        for (const QString &f : files) {
            // Each file is removed first because QFile::copy does not overwrite an existing file.
            // Without this, a previous run's copy or garbage would survive.
            QFile::remove(dir + QLatin1Char('/') + f);
            if (f == damaged) {
                QFile garbage(dir + QLatin1Char('/') + f);
                if (garbage.open(QIODevice::WriteOnly))
                    garbage.write(QByteArray(4096, 'x'));
            } else if (f != without) {
                QFile::copy(runtimeFolder() + f, dir + QLatin1Char('/') + f);
            }
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME points at the test's home, so the child's settings folder is the same
        // settingsFolder() the test inspects afterwards.
        env.insert(QStringLiteral("HOME"), m_window.home());
        // offscreen lets the child create its windows without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // --run-program sends the copied executable into the program branch of main.
        child.start(exe, {QStringLiteral("--run-program")});
        ChildRun run;
        // After 120 seconds the child is killed and the run comes back with exitCode -1 and no
        // boxes.
        if (!child.waitForFinished(120000)) {
            child.kill();
            child.waitForFinished();
            return run;
        }
        run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
        for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("BOX|")))
                run.boxes << line.mid(4);
        return run;
    }

private slots:
    void init()
    {
        QVERIFY(m_window.setUp());
    }

    void cleanup()
    {
        m_window.tearDown();
    }

    // A first start in an empty home must leave an owner-only settings folder holding only the
    // settings file. The language must be saved as "ingles", and English must be ticked and shown,
    // with no box at any point.
    void testFirstStartCreatesPrivateSettingsInEnglish()
    {
        RecordingDesktop desk;
        start();
        QVERIFY(!terminationRequested());
        QVERIFY(desk.boxes.isEmpty());

        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileInfo folder(settingsFolder());
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & others, QFileDevice::Permissions());
        QVERIFY(folder.permissions().testFlag(QFileDevice::ExeOwner));
        const QFileInfo file(settingsFile());
        QVERIFY(file.isFile());
        // The file must not be executable even for its owner, while the folder keeps ExeOwner so
        // it can be entered.
        QCOMPARE(file.permissions() & (others | QFileDevice::ExeOwner), QFileDevice::Permissions());
        // Nothing but the settings file: no temporary copy is left behind.
        QCOMPARE(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"qovauser.db"});

        QCOMPARE(setting(QStringLiteral("idioma_atual")), QStringLiteral("ingles"));
        QCOMPARE(tickedLanguages(), QStringList{"englishAction"});
        QCOMPARE(mainWindow->windowTitle(), kTitle);
        QCOMPARE(mainWindow->ui->connectionsButton->text(), languageFile("ingles.dat").value("gerenciar"));

        mainWindow->show();
        // startUpDone is checked after show, and still no box may have appeared.
        QVERIFY(mainWindow->startUpDone);
        QVERIFY(desk.boxes.isEmpty());
    }

    // After a first start creates the file, a second start, show and stop must leave its hash and
    // modification time untouched.
    void testSecondStartWritesNothing()
    {
        RecordingDesktop desk;
        start();
        stop();
        const QByteArray before = fileHash(settingsFile());
        const QDateTime modified = QFileInfo(settingsFile()).lastModified();
        start();
        mainWindow->show();
        stop();
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(fileHash(settingsFile()), before);
        QCOMPARE(QFileInfo(settingsFile()).lastModified(), modified);
    }

    void testSettingsOthersCanReadAreMadePrivateAndSaid()
    {
        {
            RecordingDesktop first;
            start();
            stop();
        }
        // As a backup restores them.
        QVERIFY(QFile::setPermissions(settingsFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                             | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        RecordingDesktop desk;
        start();
        QVERIFY(!terminationRequested());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(settingsFolder()).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(settingsFile()).permissions() & others, QFileDevice::Permissions());
        // One box, naming both the folder and the file that were made private.
        QCOMPARE(desk.boxes.size(), 1);
        QVERIFY(desk.boxes[0].text.contains(settingsFolder()));
        QVERIFY(desk.boxes[0].text.contains(settingsFile()));
    }

    // A saved "russo" must be used on start, both in the shown texts and in languageTexts, without
    // any write to the file or any question.
    void testSavedLanguageIsLoadedWithoutWritingOrAsking()
    {
        {
            RecordingDesktop desk;
            start();
            stop();
        }
        execute(QStringLiteral("UPDATE \"configs\" SET \"atual\" = 'russo' WHERE \"nome\" = 'idioma_atual'"));
        const QByteArray before = fileHash(settingsFile());

        RecordingDesktop desk;
        start();
        const LanguageTexts russian = languageFile("russo.dat");
        // Guards against a missing key, where two empty strings would compare equal below.
        QVERIFY(!russian.value("gerenciar").isEmpty());
        QCOMPARE(mainWindow->ui->connectionsButton->text(), russian.value("gerenciar"));
        QCOMPARE(mainWindow->ui->languageMenu->title(), russian.value("linguagem"));
        QCOMPARE(languageTexts->value("sair"), russian.value("sair"));
        QCOMPARE(tickedLanguages(), QStringList{"russianAction"});
        mainWindow->show();
        stop();
        QVERIFY(desk.boxes.isEmpty());
        QCOMPARE(fileHash(settingsFile()), before);
    }

    // An unknown saved language ticks no action, and the texts come from ingles.dat, without a
    // box.
    void testUnknownSavedLanguageTicksNothing()
    {
        {
            RecordingDesktop desk;
            start();
            stop();
        }
        execute(QStringLiteral("UPDATE \"configs\" SET \"atual\" = 'klingon' WHERE \"nome\" = 'idioma_atual'"));
        RecordingDesktop desk;
        start();
        QVERIFY(tickedLanguages().isEmpty());
        QCOMPARE(languageTexts->value("sair"), languageFile("ingles.dat").value("sair"));
        QVERIFY(desk.boxes.isEmpty());
    }

    void testConnectionsListShowsOnlyMySqlKindsInOrder()
    {
        {
            RecordingDesktop desk;
            start();
            stop();
        }
        // Six rows of mixed kinds, out of order. Only the three MySQL kinds are expected, sorted
        // by name, then by kind.
        execute(QStringLiteral(
            "INSERT INTO \"hosts\" (\"nome\", \"tipo\", \"banco\", \"senha\") VALUES"
            " ('b', 'MySQL 5.x / MariaDB 5.x', 'db_b', 'secret'),"
            " ('a', 'PostgreSQL 9', 'db_pg', ''),"
            " ('a', 'MySQL 5.x / MariaDB 5.x', 'db_a2', ''),"
            " ('c', 'SQLite 3', '/tmp/x.db', ''),"
            " ('a', 'MySQL 4.1', 'db_a1', ''),"
            " ('d', 'Firebird 2.5', 'fb', '')"));
        RecordingDesktop desk;
        start();
        db::Query *list = mainWindow->connectionsPage()->connections();
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row)
            rows << list->text(row, list->fieldIndex("nome")) + QLatin1Char('/') + list->text(row, list->fieldIndex("tipo"));
        QCOMPARE(rows, (QStringList{"a/MySQL 4.1", "a/MySQL 5.x / MariaDB 5.x", "b/MySQL 5.x / MariaDB 5.x"}));
        // The hosts table itself holds three rows, so the filter is applied when it is read, not
        // only in the grid.
        QCOMPARE(dataModule->hostsTable->rowCount(), 3);
        QCOMPARE(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")->model()->rowCount(), 3);

        // The grid never shows the stored password.
        const int password = qobject_cast<db::DatasetModel *>(child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")->model())->columnOfField(list->fieldIndex("senha"));
        QVERIFY(password < 0 || child<QTableView>(*mainWindow->connectionsPage(), "connectionsGrid")->isColumnHidden(password));
        QVERIFY(child<QComboBox>(*mainWindow->connectionsPage(), "kindFilterBox")->isHidden());
    }

    // Closing must ask every registered tool window. The creator closes, but the editor's refusal
    // keeps the main window open without termination. Once the editor agrees, the close succeeds.
    void testClosingStopsWhenAToolWindowRefuses()
    {
        RecordingDesktop desk;
        start();
        mainWindow->show();
        StandInToolWindow creator, editor;
        editor.refuse = true;
        toolwindows::registerWindow(toolwindows::Kind::TableCreator, &creator,
                                    [&creator] { return creator.closeCancelled; });
        toolwindows::registerWindow(toolwindows::Kind::SqlEditor, &editor,
                                    [&editor] { return editor.closeCancelled; });
        creator.show();
        editor.show();

        QVERIFY(!mainWindow->close());
        QVERIFY(mainWindow->isVisible());
        QCOMPARE(creator.closeRequests, 1);
        QVERIFY(!creator.isVisible());
        QCOMPARE(editor.closeRequests, 1);
        QVERIFY(editor.isVisible());
        QVERIFY(!terminationRequested());

        editor.refuse = false;
        QVERIFY(mainWindow->close());
        QVERIFY(!editor.isVisible());
    }

    void testLanguageSwitchAfterStartUpSavesWordAndAsksOnce_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes takes the language's regional defaults") << true;
        QTest::newRow("No keeps the regional settings") << false;
    }

    // Switching to German after start-up saves "alemao" and asks one question. Yes replaces the
    // regional settings with the values from the German file and puts them in force; No keeps
    // every setting read beforehand.
    void testLanguageSwitchAfterStartUpSavesWordAndAsksOnce()
    {
        QFETCH(bool, yes);
        RecordingDesktop desk;
        start();
        mainWindow->show();
        QVERIFY(mainWindow->startUpDone);
        QStringList before;
        // The values before the switch, read straight from the file in kRegionalSettings order.
        for (const RegionalSetting &s : kRegionalSettings)
            before << setting(QString::fromLatin1(s.configName));

        desk.answers = {yes ? desktop::Answer::Yes : desktop::Answer::No};
        mainWindow->ui->germanAction->trigger();

        const LanguageTexts german = languageFile("alemao.dat");
        QCOMPARE(setting(QStringLiteral("idioma_atual")), QStringLiteral("alemao"));
        QCOMPARE(tickedLanguages(), QStringList{"germanAction"});
        QCOMPARE(mainWindow->ui->connectionsButton->text(), german.value("gerenciar"));
        QCOMPARE(child<QPushButton>(*mainWindow->dataTab(), "goToPageButton")->width(), 50);
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
        QCOMPARE(desk.boxes[0].text, german.value("msg_at_conf_reg_idioma_at"));
        for (int i = 0; i < 13; ++i) {
            const QString name = QString::fromLatin1(kRegionalSettings[i].configName);
            const QString expected = yes ? german.value(QString::fromLatin1(kRegionalSettings[i].languageKey)) : before[i];
            QCOMPARE(setting(name), expected);
        }
        // Yes also puts the German formats in force for the running program.
        QCOMPARE(formats::dateToText(QDate(2024, 3, 5)), yes ? QStringLiteral("05.03.2024") : QStringLiteral("03/05/2024"));
        QCOMPARE(formats::formatNumber(1234.5, 1, false), yes ? QStringLiteral("1234,5") : QStringLiteral("1234.5"));
    }

    void testMissingLanguageFileForASwitchChangesNothing()
    {
        RecordingDesktop desk;
        start();
        mainWindow->show();
        QFile chinese(runtimeFolder() + QStringLiteral("linguagens/chines.dat"));
        const QString aside = chinese.fileName() + QStringLiteral(".aside");
        // The Chinese language file is moved aside, so the switch finds it missing.
        QVERIFY(chinese.rename(aside));
        {
            // The file is put back when this block ends, before any check, so a failing comparison
            // cannot leave it missing for later tests.
            const auto restore = qScopeGuard([&] { QFile::rename(aside, runtimeFolder() + QStringLiteral("linguagens/chines.dat")); });
            mainWindow->ui->chineseAction->trigger();
        }

        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
        QCOMPARE(desk.boxes[0].text, languageFile("ingles.dat").value("nao_possivel_carregar_idioma"));
        QCOMPARE(tickedLanguages(), QStringList{"englishAction"});
        QCOMPARE(setting(QStringLiteral("idioma_atual")), QStringLiteral("ingles"));
    }

    void testSwitchWhileConnectedAsksFirstAndNoChangesNothing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("editorRefuses");
        QTest::newRow("No keeps the connection and the language") << false << false;
        QTest::newRow("Yes disconnects, then switches") << true << false;
        QTest::newRow("Yes, but the SQL editor refuses to close") << true << true;
    }

    // The test connects serverConnection itself and sets connectedState to "sim"; the guard puts
    // back "nao" on every exit. The first answer goes to the disconnect question and the second to
    // the regional question. Only Yes with a willing editor switches; every other row must leave
    // the connection and the language untouched.
    void testSwitchWhileConnectedAsksFirstAndNoChangesNothing()
    {
        QFETCH(bool, yes);
        QFETCH(bool, editorRefuses);
        QOVA_REQUIRE_SERVER_OR_SKIP();
        RecordingDesktop desk;
        start();
        mainWindow->show();
        StandInToolWindow editor;
        if (editorRefuses) {
            editor.refuse = true;
            toolwindows::registerWindow(toolwindows::Kind::SqlEditor, &editor,
                                        [&editor] { return editor.closeCancelled; });
            editor.show();
        }
        testserver::configure(*serverConnection, testserver::admin());
        serverConnection->connect();
        connectedState = QStringLiteral("sim");
        const auto disconnected = qScopeGuard([] { connectedState = QStringLiteral("nao"); });

        // Yes to disconnecting, then No to the regional defaults.
        desk.answers = {yes ? desktop::Answer::Yes : desktop::Answer::No, desktop::Answer::No};
        mainWindow->ui->italianAction->trigger();
        QVERIFY(!desk.boxes.isEmpty());
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Question);
        QCOMPARE(desk.boxes[0].text, languageFile("ingles.dat").value("desc_para_alt_idioma"));
        // In this row the program has already disconnected, so the test returns without
        // disconnecting.
        if (yes && !editorRefuses) {
            QVERIFY(!serverConnection->connected());
            QCOMPARE(connectedState, QStringLiteral("nao"));
            QCOMPARE(tickedLanguages(), QStringList{"italianAction"});
            QCOMPARE(languageTexts->value("sair"), languageFile("italiano.dat").value("sair"));
            QCOMPARE(setting(QStringLiteral("idioma_atual")), QStringLiteral("italiano"));
            return;
        }
        // Only the disconnect question was asked; a refusing editor stops the switch before the
        // regional question.
        QCOMPARE(desk.boxes.size(), 1);
        QVERIFY(serverConnection->connected());
        QCOMPARE(tickedLanguages(), QStringList{"englishAction"});
        QCOMPARE(languageTexts->value("sair"), languageFile("ingles.dat").value("sair"));
        QCOMPARE(setting(QStringLiteral("idioma_atual")), QStringLiteral("ingles"));
        serverConnection->disconnect();
    }

    // A "casas_decimais" value that is not a number gives one warning, but the start goes on and
    // the window shows.
    void testRegionalValueThatIsNoNumberWarnsAndStartsAnyway()
    {
        {
            RecordingDesktop desk;
            start();
            stop();
        }
        execute(QStringLiteral("UPDATE \"configs\" SET \"atual\" = 'abc' WHERE \"nome\" = 'casas_decimais'"));
        RecordingDesktop desk;
        start();
        QVERIFY(!terminationRequested());
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
        mainWindow->show();
        QVERIFY(mainWindow->isVisible());
    }

    // An exception thrown out of an event handler must end up in the error window, which the
    // driver reads and dismisses with continue, and not in a desktop box.
    void testFailureEscapingAHandlerReachesTheMainWindowHandler()
    {
        RecordingDesktop desk;
        start();
        mainWindow->show();
        QString shown;
        ModalDriver driver([&] {
            if (!activeErrorWindow || !activeErrorWindow->isVisible())
                return false;
            shown = activeErrorWindow->ui->messageLabel->text();
            activeErrorWindow->ui->continueButton->click();
            return true;
        });
        ThrowingReceiver receiver;
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the exception is raised during this call.
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(driver.handled, 1);
        QCOMPARE(desk.boxes.size(), 0);
        QVERIFY(shown.contains(QStringLiteral("escaped from a handler")));
    }

    // Without ingles.dat the child must end with a positive code after one error box. The expected
    // text is a literal, because the file it would come from is the one taken away.
    void testMissingEnglishFileIsFatal()
    {
        QTemporaryDir copy;
        const ChildRun run = runChild(copy.path(), QStringLiteral("linguagens/ingles.dat"));
        QVERIFY(run.exitCode > 0);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes[0],
                 QStringLiteral("%1|Fatal error|Language file missing, corrupt or renamed. Reinstalling the "
                                "application may solve the problems. The application will close.")
                     .arg(static_cast<int>(desktop::BoxKind::Error)));
    }

    void testMissingTemplateLeavesNoSettingsFileAndRestoredTemplateWorks_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("template missing") << false;
        QTest::newRow("template damaged") << true;
    }

    // A missing or garbage template must end the child with one warning and no file in the
    // settings folder. A later run from the same folder, with every file copied back, must then
    // start cleanly and save "ingles".
    void testMissingTemplateLeavesNoSettingsFileAndRestoredTemplateWorks()
    {
        QFETCH(bool, damaged);
        QTemporaryDir copy;
        const QString templatePath = QStringLiteral("dididariv.db");
        // damaged passes the template as the file to write as garbage; otherwise it is the file
        // left out.
        ChildRun run = damaged ? runChild(copy.path(), QString(), templatePath) : runChild(copy.path(), templatePath);
        QVERIFY(run.exitCode > 0);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes[0], QStringLiteral("%1|%2|%3")
                                   .arg(static_cast<int>(desktop::BoxKind::Warning))
                                   .arg(languageFile("ingles.dat").value("atencao"),
                                        languageFile("ingles.dat").value("erro_criar_arq_conf")));
        // QDir gives an empty list for a folder that does not exist too, so this also holds if the
        // folder was never made.
        QVERIFY(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // Same folder: the executable is reused and every file is copied afresh.
        run = runChild(copy.path(), QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.boxes.isEmpty());
        QVERIFY(QFile::exists(settingsFile()));
        QCOMPARE(setting(QStringLiteral("idioma_atual")), QStringLiteral("ingles"));
    }

    // Runs the splash alone and checks the four pictures the data module holds afterwards.
    void testSplashFillsThePicturesFromMaster()
    {
        RecordingDesktop desk;
        resetTermination();
        setApplicationTitle();
        runSplashScreen();
        QVERIFY(dataModule);
        QCOMPARE(dataModule->splashPicture.size(), QSize(560, 400));
        QCOMPARE(dataModule->bannerPicture.size(), QSize(160, 340));
        QCOMPARE(dataModule->logoPicture.size(), QSize(225, 109));
        QCOMPARE(dataModule->backgroundPicture.size(), QSize(743, 120));
        // The built-in stand-ins are plain gradients; the pictures of "master.db" carry text,
        // so they differ from them.
        QVERIFY(dataModule->logoPicture.toImage().pixelColor(0, 0).alpha() == 0);
        // Ends the process state the splash started, before cleanup runs.
        ProcessState::finish();
        QVERIFY(desk.boxes.isEmpty());
    }

private:
    static void runSplashScreen();
};

#include "core/SplashScreen.h"

// exec returns only once the splash has finished.
void TestStartup::runSplashScreen()
{
    SplashScreen splash;
    splash.exec();
}

// One executable with two roles. With "--run-program" first, it runs the program with boxes
// printed to standard output and a quit once the main window shows; otherwise it runs the tests.
int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--run-program") == 0) {
        QovaApplication app(argc, argv);
        PrintingDesktop printing;
        // The seam is set before runProgram, so every box the program raises is printed and
        // answered.
        desktop::setSeam(&printing);
        QuitWhenMainWindowShown quitter;
        app.installEventFilter(&quitter);
        return runProgram(app);
    }
    QovaApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
