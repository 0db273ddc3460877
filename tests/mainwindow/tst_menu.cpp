// The main menu's window commands: the normal and reduced tool bar, the side panel, the
// product's web pages and help file through the desktop, the About box and the general
// options, running as administrator and leaving.
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingDesktop.h"
#include "core/Termination.h"
#include "core/WebAddresses.h"
#include "core/AboutWindow.h"
#include "core/DataModule.h"
#include "core/OptionsWindow.h"
#include "mainwindow/StatusIcons.h"
#include "mainwindow/ToolButtonHints.h"
#include "mainwindow/MainWindow.h"
#include "ui_AboutWindow.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

namespace {

// A desktop on which nothing opens and no elevated start succeeds.
class RefusingDesktop : public RecordingDesktop {
public:
    // Records the address and then reports failure, so the window takes the path for a page that
    // does not open; the warning-box test depends on this false.
    bool openUrl(const QString &url) override
    {
        openedUrls.append(url);
        return false;
    }
    // Counts the attempt and reports a refused elevated start, which is what lets the "refused"
    // row expect the window to stay open.
    bool restartAsAdministrator() override
    {
        ++restarts;
        return false;
    }
};

} // namespace

// Each test runs on a fresh main window: init builds and shows it, cleanup tears it down and
// clears any termination request.
class TestMenu : public QObject {
    Q_OBJECT

private:
    // Set up in init and torn down in cleanup, so no test sees the window state another test left
    // behind.
    MainWindowFixture m_window;

    // Reaches the form through the global main window, so it is only valid between init and
    // cleanup.
    Ui::MainWindow *ui() const { return mainWindow->ui.get(); }

    // The ten buttons whose style, picture size, size and hint the tool bar tests check one by
    // one.
    QList<QToolButton *> toolButtons() const
    {
        return {ui()->connectionsButton, ui()->sqlEditorButton, ui()->newDatabaseButton, ui()->newTableButton, ui()->newViewButton,
                ui()->newRoutineButton, ui()->newTriggerButton, ui()->newEventButton, ui()->newUserButton, ui()->moreButton};
    }

private slots:
    // setUp must succeed before start; a termination already requested here would mean the
    // previous test's cleanup failed. connectedState is set to the disconnected value before
    // showing, since the connected row of the reduced tool bar test changes it.
    void init()
    {
        QVERIFY(m_window.setUp());
        m_window.start();
        QVERIFY(!terminationRequested());
        connectedState = QStringLiteral("nao");
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    }

    // connectedState is reset before tearDown, and resetTermination clears the exit test's request
    // so the next init's check holds.
    void cleanup()
    {
        connectedState = QStringLiteral("nao");
        m_window.tearDown();
        resetTermination();
    }

    // The normal bar is 70 pixels high, with 32-pixel pictures and captions under them.
    void testStartsWithTheNormalToolBar()
    {
        QVERIFY(ui()->normalToolBarAction->isChecked());
        QVERIFY(!ui()->reducedToolBarAction->isChecked());
        QCOMPARE(ui()->mainToolBar->height(), 70);
        for (QToolButton *button : toolButtons()) {
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(button->iconSize(), QSize(32, 32));
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }
        // The connect button keeps its hint: the way to the connection manager.
        QVERIFY(showsHint(ui()->connectionsButton));
        QCOMPARE(ui()->connectionsButton->toolTip(), languageTexts->value("gerenciar_hint"));
        QVERIFY(!showsHint(ui()->sqlEditorButton));
    }

    void testReducedToolBar_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("disconnected") << false;
        QTest::newRow("connected") << true;
    }

    // Pictures only, each caption as the hint; the connect button's hint follows its caption
    // only while connected.
    void testReducedToolBar()
    {
        // Connected, the caption becomes the disconnect text and the hint is emptied, so a hint
        // equal to the caption afterwards can only come from the reduced bar copying it.
        QFETCH(bool, connected);
        if (connected) {
            connectedState = QStringLiteral("sim");
            ui()->connectionsButton->setText(languageTexts->value("desconectar"));
            ui()->connectionsButton->setToolTip(QString());
        }
        // Kept from before the switch: while disconnected the connect button must keep exactly
        // this hint.
        const QString connectHint = ui()->connectionsButton->toolTip();

        ui()->reducedToolBarAction->trigger();
        // Lets the queued layout changes run before heights and sizes are read.
        QCoreApplication::processEvents();

        QVERIFY(ui()->reducedToolBarAction->isChecked());
        QVERIFY(!ui()->normalToolBarAction->isChecked());
        QCOMPARE(ui()->mainToolBar->height(), 32);
        QVERIFY(ui()->mainToolBar->isVisible());
        for (QToolButton *button : toolButtons()) {
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QCOMPARE(button->iconSize(), QSize(16, 16));
            // Each button is a 32 by 32 square around a 16-pixel picture, which fills the 32-pixel
            // bar height.
            QCOMPARE(button->size(), QSize(32, 32));
            QVERIFY(showsHint(button));
            if (button == ui()->connectionsButton && !connected)
                QCOMPARE(button->toolTip(), connectHint);
            else
                QCOMPARE(button->toolTip(), button->text());
        }
        // The connect picture follows the connection.
        QCOMPARE(ui()->connectionsButton->icon().pixmap(16, 16).toImage(),
                 makeConnectButtonIcon(connected).pixmap(16, 16).toImage());
    }

    // Going through the reduced bar first checks that the normal bar restores what the reduced one
    // changed.
    void testBackToTheNormalToolBar()
    {
        ui()->reducedToolBarAction->trigger();
        ui()->normalToolBarAction->trigger();
        QCoreApplication::processEvents();

        QVERIFY(ui()->normalToolBarAction->isChecked());
        QVERIFY(!ui()->reducedToolBarAction->isChecked());
        QCOMPARE(ui()->mainToolBar->height(), 70);
        for (QToolButton *button : toolButtons()) {
            // Hidden buttons are not laid out, so their size says nothing and they are skipped.
            if (button->isHidden())
                continue;
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QCOMPARE(button->iconSize(), QSize(32, 32));
            QCOMPARE(button->height(), 70);
            // Buttons are 70 high, filling the bar, and at least 100 wide to leave room for the
            // caption.
            QVERIFY(button->width() >= 100);
            // The connect button keeps the hint setting of the reduced bar; the others are off.
            QCOMPARE(showsHint(button), button == ui()->connectionsButton);
            if (button != ui()->connectionsButton)
                QCOMPARE(button->toolTip(), button->text());
        }
    }

    // Two rounds, so a state that only goes wrong on the second hide or show is caught too.
    void testSidePanelHiddenAndShownTwice()
    {
        QWidget *panel = ui()->sideTabs;
        QWidget *divider = ui()->sideDivider;
        for (int round = 0; round < 2; ++round) {
            ui()->sidePanelAction->trigger();
            QCoreApplication::processEvents();
            QVERIFY(panel->isHidden());
            QVERIFY(divider->isHidden());
            QVERIFY(!ui()->sidePanelAction->isChecked());

            ui()->sidePanelAction->trigger();
            QCoreApplication::processEvents();
            QVERIFY(panel->isVisible());
            QVERIFY(divider->isVisible());
            QVERIFY(ui()->sidePanelAction->isChecked());
            // After being shown again, the divider must start at or beyond the panel's right edge;
            // the message prints both positions if it does not.
            QVERIFY2(divider->geometry().left() >= panel->geometry().right(),
                     qPrintable(QStringLiteral("divider at %1, panel ends at %2")
                                    .arg(divider->geometry().left())
                                    .arg(panel->geometry().right())));
            // The page tabs must also sit to the right of the divider.
            QVERIFY(ui()->pageTabs->geometry().left() > divider->geometry().left());
        }
    }

    void testWebPages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("address");
        // Menu entries and start page buttons are expected to open the same addresses, taken from
        // the web constants.
        const QString site = QLatin1String(web::kProductSite);
        const QString forum = QLatin1String(web::kSupportForum);
        QTest::newRow("web site (menu)") << QStringLiteral("webSiteAction") << site;
        QTest::newRow("web site (start page)") << QStringLiteral("webSiteButton") << site;
        QTest::newRow("forum (menu)") << QStringLiteral("forumAction") << forum;
        QTest::newRow("forum (start page)") << QStringLiteral("forumButton") << forum;
        QTest::newRow("new version") << QStringLiteral("checkVersionAction") << QString::fromLatin1(web::kDownloads);
    }

    // Exactly one address opened and no message box means the page opened without complaint.
    void testWebPages()
    {
        QFETCH(QString, entry);
        QFETCH(QString, address);
        RecordingDesktop desk;
        activate(entry);
        QCOMPARE(desk.openedUrls, QStringList{address});
        QCOMPARE(desk.boxes.size(), 0);
    }

    void testWebPageThatDoesNotOpenSaysSo()
    {
        // A page that fails to open gives exactly one warning, and its text names the address that
        // failed.
        RefusingDesktop desk;
        activate(QStringLiteral("webSiteAction"));
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].kind, desktop::BoxKind::Warning);
        QVERIFY(desk.boxes[0].text.contains(QLatin1String(web::kProductSite)));
    }

    // The manual shipped beside the program, in the language whose menu item is ticked; a
    // language without its own manual gets the English one.
    void testUserManualInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::newRow("menu, English") << "manualAction" << "englishAction" << "ingles.html";
        QTest::newRow("start page, English") << "manualButton" << "englishAction" << "ingles.html";
        QTest::newRow("menu, Portuguese") << "manualAction" << "portugueseAction" << "portugues.html";
        QTest::newRow("menu, Russian has none: English") << "manualAction" << "russianAction" << "ingles.html";
    }

    void testUserManualInTheChosenLanguage()
    {
        QFETCH(QString, entry);
        QFETCH(QString, language);
        QFETCH(QString, page);
        RecordingDesktop desk;
        // The language is chosen first; boxes is cleared afterwards so only boxes raised by
        // opening the manual are counted.
        mainWindow->findChild<QAction *>(language)->trigger();
        desk.boxes.clear();
        activate(entry);
        // The expected path is the program folder plus manual/ plus the page; the file must exist,
        // so the test checks a manual that is really shipped.
        const QString expected = executableFolder() + QStringLiteral("manual/") + page;
        QVERIFY(QFileInfo(expected).isFile());
        QCOMPARE(desk.openedUrls, QStringList{expected});
        QCOMPARE(desk.boxes.size(), 0);
    }

    void testAboutBoxShowsPictureAndVersion()
    {
        QString version;
        QSize picture;
        // Polled while the About box runs modally: until the box is visible it returns false; then
        // it reads the version and picture, closes the box and returns true, so handled ends at 1.
        ModalDriver driver([&] {
            if (!activeAboutWindow || !activeAboutWindow->isVisible())
                return false;
            version = activeAboutWindow->ui->versionLabel->text();
            picture = activeAboutWindow->ui->pictureLabel->pixmap().size();
            activeAboutWindow->ui->closeButton->click();
            return true;
        });
        ui()->aboutAction->trigger();
        QCOMPARE(driver.handled, 1);
        // Closing the box clears the active About window pointer.
        QVERIFY(!activeAboutWindow);
        QCOMPARE(picture, dataModule->splashPicture.size());
        // The version text starts with the translated version word and a space.
        QVERIFY(version.startsWith(languageTexts->value("versao") + QLatin1Char(' ')));
        QVERIFY(!version.contains(QLatin1String("No build information")));
    }

    void testGeneralOptionsOpen()
    {
        // The options window is found as the active modal widget and dismissed with reject, so
        // nothing is applied.
        ModalDriver driver([] {
            auto *options = qobject_cast<OptionsWindow *>(QApplication::activeModalWidget());
            if (!options)
                return false;
            options->reject();
            return true;
        });
        ui()->optionsAction->trigger();
        QCOMPARE(driver.handled, 1);
    }

    // Offered only where elevation means something; the window closes only when the elevated
    // program started.
    void testRunAsAdministrator_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("elevated start succeeds") << true;
        QTest::newRow("elevated start refused") << false;
    }

    void testRunAsAdministrator()
    {
        QFETCH(bool, started);
#ifndef Q_OS_WIN
        // Outside Windows the entry is hidden, yet the slot below is still called directly.
        QVERIFY(!ui()->runAsAdministratorAction->isVisible());
#endif
        // The plain recording desktop lets the elevated start succeed; the refusing one makes it
        // fail.
        std::unique_ptr<RecordingDesktop> desk =
            started ? std::make_unique<RecordingDesktop>() : std::make_unique<RefusingDesktop>();
        mainWindow->onRunAsAdministrator();
        QCOMPARE(desk->restarts, 1);
        // The window closes only when the elevated start succeeded; when it is refused, the window
        // stays visible.
        QCOMPARE(mainWindow->isVisible(), !started);
    }

    void testExitClosesTheWindow()
    {
        // Exit hides the window and requests termination; cleanup's resetTermination clears the
        // request for the next test.
        ui()->mainExitAction->trigger();
        QVERIFY(!mainWindow->isVisible());
        QVERIFY(terminationRequested());
    }

private:
    // Looks for an action with the object name first, then a tool button, and fails the test if
    // neither exists, so a renamed entry shows up as a failure.
    void activate(const QString &entry)
    {
        if (auto *action = mainWindow->findChild<QAction *>(entry))
            action->trigger();
        else if (auto *button = mainWindow->findChild<QToolButton *>(entry))
            button->click();
        else
            QFAIL(qPrintable(entry + QStringLiteral(" not found")));
    }
};

// Builds the application object and runs each private slot, with init and cleanup around every
// test.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
