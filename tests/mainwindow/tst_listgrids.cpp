// The object lists' grids on their own, without a server: the mouse filter while a grid is torn
// down, the hint of a cell whose text is cut, and the row found again after a list is read anew.
#include "db/Dataset.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIconDelegate.h"
#include "mainwindow/RowWorkedOn.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

namespace {

// A widget inside the grid's viewport that presses the mouse on the viewport when it is
// destroyed, which happens while the viewport, and the grid around it, are being destroyed.
class PressOnDestruction : public QWidget {
public:
    PressOnDestruction(QWidget *viewport, QPoint at) : QWidget(viewport), m_viewport(viewport), m_at(at) {}
    ~PressOnDestruction() override
    {
        QMouseEvent press(QEvent::MouseButtonPress, m_at, m_at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_viewport, &press);
    }

private:
    QWidget *m_viewport;
    QPoint m_at;
};

void fillNames(db::Dataset &data, const QStringList &names)
{
    db::FieldDef name;
    name.name = QStringLiteral("nome");
    name.type = db::FieldType::String;
    data.setFields({name});
    for (const QString &n : names)
        data.appendRow({n});
    data.setActive(true);
    data.first();
}

} // namespace

class TestListGrids : public QObject {
    Q_OBJECT
private slots:
    void gridBeingDestroyedIsLeftAlone()
    {
        db::Dataset data;
        fillNames(data, {QStringLiteral("a"), QStringLiteral("b")});
        auto *grid = new QTableView;
        grid->resize(300, 200);
        ObjectGrid objects(grid, &data, nullptr);
        int doubleClicks = 0;
        objects.onDoubleClick = [&doubleClicks] { ++doubleClicks; };
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        const QPoint second = grid->visualRect(grid->model()->index(1, 0)).center();

        // Alive, a press on the second row makes it current.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        QCOMPARE(data.recNo(), 1);
        data.first();

        // Being destroyed, the grid is no item view any more: the filter lets the press pass.
        new PressOnDestruction(grid->viewport(), second);
        delete grid;
        QCOMPARE(data.recNo(), 0);
        QCOMPARE(doubleClicks, 0);
    }

    void cutCellsShowTheirTextAsAHint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column"); // 0: the column with the row picture
        QTest::addColumn<bool>("hint");
        QTest::newRow("fits") << "abc" << 1 << false;
        QTest::newRow("cut") << QString(60, u'w') << 1 << true;
        QTest::newRow("fits only without the picture") << "wwwwwwww" << 0 << true;
        QTest::newRow("second line") << "a\nb" << 1 << true;
        QTest::newRow("empty") << "" << 1 << false;
    }

    void cutCellsShowTheirTextAsAHint()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(bool, hint);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        db::Dataset data;
        db::FieldDef name, other;
        name.name = QStringLiteral("nome");
        other.name = QStringLiteral("outro");
        data.setFields({name, other});
        data.appendRow({text, text});
        data.setActive(true);
        QTableView grid;
        ObjectGrid objects(&grid, &data, nullptr);
        grid.setItemDelegate(new RowIconDelegate(
            &data, {"nome"}, [](const db::Dataset &, int) { return QPixmap(); }, &grid));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // As wide as the text needs without the picture's room.
        const int width = grid.fontMetrics().horizontalAdvance(QStringLiteral("wwwwwwww")) + 12;
        grid.setColumnWidth(0, width);
        grid.setColumnWidth(1, width);

        const QPoint at = grid.visualRect(grid.model()->index(0, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid.viewport(), &help);
        QCOMPARE(QToolTip::isVisible(), hint);
        if (hint)
            QCOMPARE(QToolTip::text(), text);
        // The columns may be put in another order.
        QVERIFY(grid.horizontalHeader()->sectionsMovable());
    }

    void rowWorkedOnIsFoundAgain_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("found");
        QTest::newRow("edited, order kept") << QStringList{"PRIMARY", "a", "b"} << QStringList{"PRIMARY", "a", "b"} << 2 << "" << 2;
        QTest::newRow("edited, moved") << QStringList{"PRIMARY", "a", "b"} << QStringList{"PRIMARY", "b", "a"} << 2 << "" << 1;
        QTest::newRow("renamed") << QStringList{"PRIMARY", "a", "b"} << QStringList{"PRIMARY", "a", "b2"} << 2 << "" << 2;
        QTest::newRow("new, current elsewhere") << QStringList{"PRIMARY", "b"} << QStringList{"PRIMARY", "a", "b"} << 0 << "" << 1;
        QTest::newRow("two new: the current one") << QStringList{"a", "b"} << QStringList{"a", "b", "c", "d"} << 1 << "" << 1;
        QTest::newRow("gone, list shorter") << QStringList{"a", "b", "c"} << QStringList{"a", "b"} << 2 << "" << 1;
        QTest::newRow("list now empty") << QStringList{"a"} << QStringList{} << 0 << "" << -1;
        QTest::newRow("two new: the one saved") << QStringList{"a", "b"} << QStringList{"a", "b", "c", "d"} << 1 << "d" << 3;
        QTest::newRow("saved one not listed") << QStringList{"a", "b"} << QStringList{"a", "b", "c"} << 1 << "x" << 2;
        QTest::newRow("list was empty") << QStringList{} << QStringList{"a"} << -1 << "" << 0;
    }

    void rowWorkedOnIsFoundAgain()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, current);
        QFETCH(QString, saved);
        QFETCH(int, found);
        const QString key = current >= 0 ? before.at(current) : QString();
        QCOMPARE(rowWorkedOn(before, after, key, current, saved.isEmpty() ? QString() : saved), found);
    }
};

QTEST_MAIN(TestListGrids)
#include "tst_listgrids.moc"
