// The language tables of the windows (core/InterfaceTexts.h) and the seams the tool windows
// use instead of reaching up to the main window (core/MainWindowStatus.h, core/ScriptPanels.h).
#include "core/InterfaceTexts.h"
#include "core/ScriptPanels.h"
#include "core/DataModule.h"
#include "db/Dataset.h"

#include <QtTest>
#include <QtWidgets>

// The SQL editor's panel class lives above core and is not linked here: a trivial stand-in
// (no constructor, destructor or virtual function of its own) for the factory.
class SqlEditorTab {
public:
    // Receives the tag the factory is called with; the test expects 0 for the first panel created
    // and 1 for the second.
    int panelIndex;
};

class TestInterfaceTexts : public QObject {
    Q_OBJECT
private slots:
    void testEveryRoleReachesItsWidget();
    void testEntriesThatCannotApplyAreReported();
    void testColumnTitlesByFieldName();
    void testScriptPanelsComeFromTheRegisteredFactory();
};

void TestInterfaceTexts::testEveryRoleReachesItsWidget()
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    // Each widget gets an object name, because the table below refers to its entries by these
    // names.
    auto *label = new QLabel(&window);
    label->setObjectName(QStringLiteral("infoLabel"));
    auto *button = new QToolButton(&window);
    button->setObjectName(QStringLiteral("navButton"));
    auto *group = new QGroupBox(&window);
    group->setObjectName(QStringLiteral("group"));
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("mainFileMenu"));
    QAction *action = menu->addAction(QString());
    action->setObjectName(QStringLiteral("sampleAction"));
    auto *tabs = new QTabWidget(&window);
    // The page has no parent until addTab takes it, and its object name is what tabTitle looks
    // for.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("firstPage"));
    tabs->addTab(page, QString());
    auto *combo = new QComboBox(page);
    combo->setObjectName(QStringLiteral("kindCombo"));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});

    LanguageTexts texts;
    // Each line is key=text; k_nav holds three comma-separated parts, with blanks around the
    // middle one.
    texts.setLines({QStringLiteral("k_label=Label"), QStringLiteral("k_button=Go"), QStringLiteral("k_hint=Goes"),
                    QStringLiteral("k_group=Group"), QStringLiteral("k_menu=File"), QStringLiteral("k_item=Open"),
                    QStringLiteral("k_tab=First"), QStringLiteral("k_all=All"),
                    QStringLiteral("k_nav=First, Prior ,Next"), QStringLiteral("k_window=Window")});
    // caption sets a label's or button's text, a group box's or menu's title, or an action's text.
    // hint sets the tool tip, tabTitle finds the tab of the named page, itemText replaces one
    // combo box item, and hintPart sets the tool tip to one comma-separated part.
    const InterfaceText table[] = {
        caption("infoLabel", "k_label"),
        caption("navButton", "k_button"),
        hint("navButton", "k_hint"),
        caption("group", "k_group"),
        caption("mainFileMenu", "k_menu"),
        caption("sampleAction", "k_item"),
        tabTitle("firstPage", "k_tab"),
        itemText("kindCombo", 1, "k_all"),
        hintPart("infoLabel", 1, "k_nav"),
        hint("window", "k_window"),
        hintPart("kindCombo", 5, "k_nav"),
    };
    // The empty list means no entry is reported, including the window's hint on itself and the
    // hintPart asking for part 5 of a three-part text.
    QCOMPARE(applyInterfaceTexts(&window, table, texts), QStringList());
    QCOMPARE(label->text(), QStringLiteral("Label"));
    // Part 1 of "First, Prior ,Next" is " Prior ", which is trimmed to Prior.
    QCOMPARE(label->toolTip(), QStringLiteral("Prior"));
    QCOMPARE(button->text(), QStringLiteral("Go"));
    QCOMPARE(button->toolTip(), QStringLiteral("Goes"));
    QCOMPARE(group->title(), QStringLiteral("Group"));
    QCOMPARE(menu->title(), QStringLiteral("File"));
    QCOMPARE(action->text(), QStringLiteral("Open"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("First"));
    QCOMPARE(combo->itemText(0), QStringLiteral("a"));
    QCOMPARE(combo->itemText(1), QStringLiteral("All"));
    QCOMPARE(combo->toolTip(), QString()); // a part the text lacks is empty
    QCOMPARE(window.toolTip(), QStringLiteral("Window"));
}

void TestInterfaceTexts::testEntriesThatCannotApplyAreReported()
{
    QWidget window;
    auto *label = new QLabel(&window);
    label->setObjectName(QStringLiteral("infoLabel"));
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("nameEdit"));
    LanguageTexts texts;
    texts.setLines({QStringLiteral("k=Text")});
    const InterfaceText table[] = {
        caption("missingWidget", "k"), // no such widget
        tabTitle("infoLabel", "k"),    // not a page
        itemText("infoLabel", 0, "k"), // not a combo box
        caption("nameEdit", "k"),      // an edit has no caption
        caption("infoLabel", "k"),
    };
    // Each entry that cannot apply is reported as "objectName (key)" in table order. Processing
    // goes on after it, so the last entry still sets the label's text.
    QCOMPARE(applyInterfaceTexts(&window, table, texts),
             (QStringList{"missingWidget (k)", "infoLabel (k)", "infoLabel (k)", "nameEdit (k)"}));
    QCOMPARE(label->text(), QStringLiteral("Text"));
}

void TestInterfaceTexts::testColumnTitlesByFieldName()
{
    db::Dataset data;
    db::FieldDef name, host;
    // The field names differ in case from the table: nome matches exactly, and HOST matches
    // "host".
    name.name = QStringLiteral("nome");
    host.name = QStringLiteral("HOST");
    data.setFields({name, host});
    LanguageTexts texts;
    texts.setLines({QStringLiteral("t_nome=Имя"), QStringLiteral("t_host=Хост")});
    // porta matches no field and is passed over, while t_nome is still used for the nome field.
    const ColumnTitle titles[] = {columnTitle("host", "t_host"), columnTitle("porta", "t_nome"),
                                  columnTitle("nome", "t_nome")};
    applyColumnTitles(&data, titles, texts);
    QCOMPARE(data.field(0).label(), QStringLiteral("Имя"));
    QCOMPARE(data.field(1).label(), QStringLiteral("Хост"));
}

void TestInterfaceTexts::testScriptPanelsComeFromTheRegisteredFactory()
{
    // When the test ends, this unregisters the factory and deletes the panels, so neither outlives
    // the test.
    const auto cleanup = qScopeGuard([] {
        registerScriptPanelFactory({});
        qDeleteAll(openEditorTabs);
        openEditorTabs.clear();
    });
    // Cleared first, so a factory registered elsewhere does not count.
    registerScriptPanelFactory({});
    QVERIFY(!hasScriptPanelFactory());
    // Without a factory, createScriptPanel throws std::logic_error and adds nothing to
    // openEditorTabs.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, createScriptPanel());
    QVERIFY(openEditorTabs.isEmpty());

    // The factory builds each panel from the tag it is given.
    registerScriptPanelFactory([](int tag) { return new SqlEditorTab{tag}; });
    SqlEditorTab *first = createScriptPanel();
    SqlEditorTab *second = createScriptPanel();
    // Each created panel is appended to openEditorTabs in creation order.
    QCOMPARE(openEditorTabs, (QList<SqlEditorTab *>{first, second}));
    QCOMPARE(first->panelIndex, 0);
    QCOMPARE(second->panelIndex, 1);
}

QTEST_MAIN(TestInterfaceTexts)
#include "tst_interfacetexts.moc"
