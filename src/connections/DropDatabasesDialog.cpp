#include "connections/DropDatabasesDialog.h"

#include "core/Handlers.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/Connection.h"
#include "db/ScriptProcessor.h"
#include "sql/DatabaseListStatements.h"
#include "ui_DropDatabasesDialog.h"

#include <QScopeGuard>
#include <QSet>

DropDatabasesDialog *fExcluirBancos = nullptr;

namespace {

sql::Family familyOf(const QString &tipo)
{
    if (tipo == QLatin1String("mysql"))
        return sql::Family::MySQL;
    if (tipo == QLatin1String("postgresql"))
        return sql::Family::PostgreSQL;
    if (tipo == QLatin1String("sqlite"))
        return sql::Family::SQLite;
    if (tipo == QLatin1String("firebird"))
        return sql::Family::Firebird;
    return sql::Family::Unknown;
}

// The schemas a MySQL-family server keeps for itself: dropping them breaks the server.
bool isServerOwnSchema(const QString &name)
{
    static const QStringList own = {QStringLiteral("mysql"), QStringLiteral("information_schema"),
                                    QStringLiteral("performance_schema"), QStringLiteral("sys")};
    return TipoBanco == QLatin1String("mysql") && own.contains(name);
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

DropDatabasesDialog::DropDatabasesDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DropDatabasesDialog>())
{
    ui->setupUi(this);
    fExcluirBancos = this;
    connectHandler(ui->BitBtn1, &QPushButton::clicked, this, &DropDatabasesDialog::BitBtn1Click);
    connectHandler(ui->BitBtn2, &QPushButton::clicked, this, &DropDatabasesDialog::BitBtn2Click);
    FormCreate();
}

DropDatabasesDialog::~DropDatabasesDialog()
{
    if (fExcluirBancos == this)
        fExcluirBancos = nullptr;
}

void DropDatabasesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void DropDatabasesDialog::FormCreate()
{
    setWindowTitle(Idioma->value("ddbexc_titulo"));
    ui->Label1->setText(Idioma->value("ddbexc_1"));
    ui->BitBtn1->setText(Idioma->value("ddbexc_2"));
    ui->BitBtn2->setText(Idioma->value("ddbexc_3"));
}

void DropDatabasesDialog::FormShow() {}

void DropDatabasesDialog::setDatabases(const QStringList &names)
{
    const QStringList ticked = tickedDatabases();
    const QSet<QString> keep(ticked.cbegin(), ticked.cend());
    ui->CheckListBox1->clear();
    for (const QString &name : names) {
        if (isServerOwnSchema(name))
            continue;
        auto *item = new QListWidgetItem(name, ui->CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(keep.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList DropDatabasesDialog::tickedDatabases() const
{
    QStringList names;
    for (int i = 0; i < ui->CheckListBox1->count(); ++i) {
        const QListWidgetItem *item = ui->CheckListBox1->item(i);
        if (item->checkState() == Qt::Checked)
            names << item->text();
    }
    return names;
}

void DropDatabasesDialog::BitBtn1Click()
{
    // 1.
    const QStringList bancos = tickedDatabases();
    if (bancos.isEmpty()) {
        showInformation(Idioma->value("ddbexc_4"));
        return;
    }
    // 2. The question names what it drops.
    if (!askYesNo(Idioma->value("ddbexc_5") + kCrLf + kCrLf + bancos.join(kCrLf)))
        return;
    // 3.
    const sql::Family familia = familyOf(TipoBanco);
    const QString script = sql::dropDatabasesScript(bancos, familia);
    // The statements run in list order and stop at the first failure: the count of those that
    // ran tells which databases are gone.
    int executados = 0;
    const int antesDosDrops = familia == sql::Family::PostgreSQL ? 1 : 0;
    try {
        // 4. PostgreSQL drops outside a transaction block, with auto-commit off.
        Conexao->setAutoCommit(familia != sql::Family::PostgreSQL);
        const auto autoCommit = qScopeGuard([] { Conexao->setAutoCommit(true); });
        // 5.
        ProcessadorSQL->clear();
        ProcessadorSQL->setScript(script);
        ProcessadorSQL->setAfterExecute([&executados](int, const QString &) { ++executados; });
        const auto semContagem = qScopeGuard([] { ProcessadorSQL->setAfterExecute({}); });
        WaitCursor cursor;
        ProcessadorSQL->execute();
    } catch (...) {
        // 6. The statements before the failing one have run: what the lists show follows the
        // server before the error says what failed.
        const QString mensagem = currentFailureMessage();
        Conexao->setAutoCommit(true);
        if (RecarregaBancos) {
            try {
                setDatabases(RecarregaBancos());
            } catch (...) {
                // The drop's own failure is the one to show.
            }
        }
        restoreDefaultCursor();
        const qsizetype excluidos = qBound(qsizetype(0), qsizetype(executados - antesDosDrops), bancos.size());
        if (excluidos == 0) {
            showError(systemFailureText(Idioma->value("ddbexc_7"), mensagem));
            return;
        }
        const QString separador = QStringLiteral(", ");
        showError(systemFailureText(Idioma->value("ddbexc_8") + kCrLf
                                        + formatPercentS(Idioma->value("ddbexc_9"), {bancos.mid(0, excluidos).join(separador)})
                                        + kCrLf
                                        + formatPercentS(Idioma->value("ddbexc_10"), {bancos.mid(excluidos).join(separador)}),
                                    mensagem));
        return;
    }
    restoreDefaultCursor();
    showInformation(Idioma->value("ddbexc_6"));
    accept();
}

void DropDatabasesDialog::BitBtn2Click()
{
    reject();
}
