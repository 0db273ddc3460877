/*
 * A dialog for creating or editing a table key. The constructor builds the in-memory dataset
 * mCamposChave with a fixed column layout. Each row holds the tick mark ("sim"/"nao"), the field
 * name, the prefix length, a hidden flag for whether a length is allowed, and the sort order. The
 * dataset is bound to GridCampos with a before-post hook. CarregaCampos fills it with the stored
 * key columns first. FormShow applies texts and calls CarregaDados, whose family overrides show
 * that family's widgets and, in edit mode, fill them from DadosChave name=value lines.
 * MontaScriptMySQL sets the stored values in DadosChave against the edited widgets and the ticked
 * rows.
 */
#include "tabledesigner/uinserireditarchaves.h"

#include "core/CreateTableKeys.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Dataset.h"
#include "sql/KeyStatements.h"
#include "tabledesigner/KeyFieldGrid.h"
#include "tabledesigner/NewObjectName.h"

#include "ui_uinserireditarchaves.h"

TfInserirEditarChave *fInserirEditarChave = nullptr;

namespace {

const StructureEditorTexts kMoldura{languageKey("dchav_1"), languageKey("dchav_2"), languageKey("dchav_3"),
                                    languageKey("dchav_4"), languageKey("dchav_5"), languageKey("dchav_6"),
                                    languageKey("dchav_7"), languageKey("dchav_21"), languageKey("dchav_22"),
                                    languageKey("dchav_23")};

const InterfaceText kTextos[] = {
    tabTitle("TabSheet1", "dchav_8"),
    caption("Label1", "dchav_9"),
    caption("Label7", "dchav_10"),
    caption("cbUnico", "dchav_14"),
    caption("cbChavePrimaria", "dchav_15"),
    caption("Label34", "dchav_16"),
    caption("Label18", "dchav_17"),
    caption("Label2", "dchav_18"),
};

// Types whose columns take a prefix length in a key.
bool aceitaTamanho(const QString &tipo)
{
    // The whole type name is compared, lower-cased. "VARCHAR" matches, but "varchar(20)" does not.
    static const QStringList tipos = {
        QStringLiteral("char"), QStringLiteral("varchar"), QStringLiteral("tinytext"), QStringLiteral("text"),
        QStringLiteral("mediumtext"), QStringLiteral("longtext"), QStringLiteral("tinyblob"), QStringLiteral("blob"),
        QStringLiteral("mediumblob"), QStringLiteral("longblob")};
    return tipos.contains(tipo.toLower());
}

bool verdadeiro(const QString &texto)
{
    // Only "true" in any case or "1" count; "t" or "yes" are false.
    return texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || texto == QLatin1String("1");
}

void mostra(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->setVisible(true);
}

} // namespace

TfInserirEditarChave::TfInserirEditarChave(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::TfInserirEditarChave>())
{
    ui->setupUi(this);
    montaMoldura(ui->PageControl1, kMoldura);

    // The dataset has this dialog as its parent.
    mCamposChave = new db::Dataset(this);
    mCamposChave->setObjectName(QStringLiteral("mCamposChave"));
    db::FieldDef marca;
    marca.name = QStringLiteral("marca");
    marca.type = db::FieldType::String;
    // Three characters are enough for the marks "sim" and "nao".
    marca.size = 3;
    marca.displayLabel = QStringLiteral(" ");
    db::FieldDef campo;
    campo.name = QStringLiteral("campo");
    campo.type = db::FieldType::String;
    campo.size = 2500;
    // The field name is read-only; the user can still tick a row, set its length and set its
    // order.
    campo.readOnly = true;
    db::FieldDef tamanho;
    tamanho.name = QStringLiteral("tamanho");
    tamanho.type = db::FieldType::Integer;
    db::FieldDef permitir;
    permitir.name = QStringLiteral("permitir");
    permitir.type = db::FieldType::Boolean;
    // The hidden permitir flag is set for each row by CarregaCampos and read by
    // mCamposChaveBeforePost.
    permitir.visible = false;
    db::FieldDef ordem;
    ordem.name = QStringLiteral("ordem");
    ordem.type = db::FieldType::String;
    ordem.size = 20;
    // Columns are reached by index elsewhere: 0 marca, 1 campo, 2 tamanho, 4 ordem. Reordering
    // this list breaks CarregaCampos, FormShow and MontaScriptMySQL.
    mCamposChave->setFields({marca, campo, tamanho, permitir, ordem});
    mCamposChave->setActive(true);
    KeyFieldGrid::bind(ui->GridCampos, mCamposChave, [this] { mCamposChaveBeforePost(); });

    connectHandler(ui->SpeedButton11, &QToolButton::clicked, this, &TfInserirEditarChave::SpeedButton11Click);
    connectHandler(ui->SpeedButton12, &QToolButton::clicked, this, &TfInserirEditarChave::SpeedButton12Click);
    connectHandler(ui->SpeedButton13, &QToolButton::clicked, this, &TfInserirEditarChave::SpeedButton13Click);
    connectHandler(ui->SpeedButton14, &QToolButton::clicked, this, &TfInserirEditarChave::SpeedButton14Click);
    connectHandler(ui->cbChavePrimaria, &QCheckBox::toggled, this, &TfInserirEditarChave::cbChavePrimariaChange);
}

TfInserirEditarChave::~TfInserirEditarChave() = default;

QString TfInserirEditarChave::dado(const QString &nome) const
{
    return valorDaLinha(DadosChave, nome);
}

void TfInserirEditarChave::defineDado(const QString &nome, const QString &valor)
{
    // The prefix includes '=', so "nome" never matches a line such as "nome_x=…". The first match
    // is replaced, otherwise a line is appended. For example, defineDado("tipo", "KEY") on
    // {"nome=a"} appends "tipo=KEY".
    const QString prefixo = nome + QLatin1Char('=');
    for (QString &linha : DadosChave)
        if (linha.startsWith(prefixo)) {
            linha = prefixo + valor;
            return;
        }
    DadosChave << prefixo + valor;
}

void TfInserirEditarChave::CarregaCampos(const QList<QPair<QString, QString>> &campos, const QString &camposDaChave)
{
    QStringList nomes;
    for (const auto &campo : campos)
        nomes << campo.first;
    const QList<sql::KeyPart> partes = sql::parseKeyColumns(camposDaChave, nomes);
    const bool mysql = TipoBanco == QLatin1String("mysql");
    mCamposChave->beginLoad();
    // A length is kept only for a stored part that has one, on a MySQL prefix type. A stored
    // "b(10)" on a varchar gives 10; on an int it gives null.
    auto acrescenta = [&](const QString &nome, const QString &tipo, const sql::KeyPart *parte) {
        const bool permitir = mysql && aceitaTamanho(tipo);
        const QVariant tamanho = parte && !parte->length.isEmpty() && permitir ? QVariant(parte->length.toInt()) : QVariant();
        mCamposChave->appendRow({parte ? QStringLiteral("sim") : QStringLiteral("nao"), nome, tamanho, permitir,
                                 parte ? parte->order : QString()});
    };
    // Stored parts come first, in stored order, each at most once; a part that names no field is
    // skipped. The other fields follow unticked, in table order. With fields id, a, b and stored
    // "b, a", the rows are b(sim), a(sim), id(nao).
    QStringList usados;
    for (const sql::KeyPart &parte : partes) {
        for (const auto &campo : campos)
            if (campo.first == parte.name && !usados.contains(parte.name)) {
                acrescenta(campo.first, campo.second, &parte);
                usados << parte.name;
            }
    }
    for (const auto &campo : campos)
        if (!usados.contains(campo.first))
            acrescenta(campo.first, campo.second, nullptr);
    mCamposChave->endLoad();
    // The sort order is offered for SQLite only, the prefix length for MySQL only; both are
    // kept as loaded.
    if (TipoBanco == QLatin1String("firebird") || mysql || TipoBanco == QLatin1String("postgresql"))
        mCamposChave->field(4).visible = false;
    if (!mysql)
        mCamposChave->field(2).visible = false;
    mCamposChave->notifyFieldLayout();
    mCamposChave->first();
}

void TfInserirEditarChave::FormShow()
{
    applyInterfaceTexts(this, kTextos, *Idioma);
    aplicaTextosMoldura();
    // Headers for columns 1, 2 and 4 are set before CarregaDados so that the grid shows them from
    // the start.
    mCamposChave->field(1).displayLabel = Idioma->value("dchav_11");
    mCamposChave->field(2).displayLabel = Idioma->value("dchav_12");
    mCamposChave->field(4).displayLabel = Idioma->value("dchav_13");
    mCamposChave->notifyFieldLayout();
    CarregaDados();
}

void TfInserirEditarChave::CarregaDadosMySQL()
{
    mostra({ui->Label34, ui->cbTipo, ui->Label18, ui->cbAlgoritmoOrdem});
    if (Operacao == QLatin1String("E")) {
        const QString nome = dado(QStringLiteral("nome"));
        ui->edNome->setText(nome);
        // The type starts as KEY. The name PRIMARY forces PRIMARY and locks name and type;
        // otherwise a unique flag gives UNIQUE.
        ui->cbTipo->setCurrentText(QStringLiteral("KEY"));
        if (nome == QLatin1String("PRIMARY")) {
            ui->cbTipo->setCurrentText(QStringLiteral("PRIMARY"));
            ui->edNome->setEnabled(false);
            ui->cbTipo->setEnabled(false);
        } else if (verdadeiro(dado(QStringLiteral("indice_unico")))) {
            ui->cbTipo->setCurrentText(QStringLiteral("UNIQUE"));
        }
        const QString tipoIndice = dado(QStringLiteral("tipo_indice"));
        // SPATIAL or FULLTEXT overrides the kind chosen above. Any other tipo_indice is looked up
        // as an algorithm, and one that is not listed leaves the index at -1.
        if (tipoIndice == QLatin1String("SPATIAL") || tipoIndice == QLatin1String("FULLTEXT"))
            ui->cbTipo->setCurrentText(tipoIndice);
        else
            ui->cbAlgoritmoOrdem->setCurrentIndex(ui->cbAlgoritmoOrdem->findText(tipoIndice));
        ui->edComentario->setPlainText(dado(QStringLiteral("comentario")));
        QString ddl;
        // The key's options are read from the table's DDL by matching the name; the last match
        // wins. m_opcoes reaches the script unchanged.
        ObtemDDLTabelaMariaDB(NomeTabela, ddl);
        for (const TableKey &chave : keysOfCreateTable(ddl))
            if (chave.name == nome)
                m_opcoes = chave.options;
        // The stored values are overwritten with what the widgets show, so an untouched dialog has
        // stored and edited values equal when MontaScriptMySQL compares them.
        defineDado(QStringLiteral("nome"), ui->edNome->text());
        defineDado(QStringLiteral("tipo"), ui->cbTipo->currentText());
        defineDado(QStringLiteral("algoritmo"), ui->cbAlgoritmoOrdem->currentText());
        defineDado(QStringLiteral("comentario"), ui->edComentario->toPlainText());
    } else {
        // A new key gets a name from nomeComDataHora with the prefix "new_key_".
        ui->edNome->setText(nomeComDataHora(QStringLiteral("new_key_")));
    }
    // Focus is skipped when the name is locked, as it is for PRIMARY.
    if (ui->edNome->isEnabled())
        ui->edNome->setFocus();
}

void TfInserirEditarChave::CarregaDadosPostgreSQL()
{
    mostra({ui->cbClustered, ui->cbUnico, ui->cbChavePrimaria, ui->Label18, ui->cbAlgoritmoOrdem, ui->Label2,
            ui->edComentario});
    if (Operacao == QLatin1String("E")) {
        ui->edNome->setText(dado(QStringLiteral("nome")));
        ui->cbAlgoritmoOrdem->clear();
        // The list is rebuilt with an empty first item, so an empty stored algorithm selects index
        // 0. A name that is not listed gives -1.
        ui->cbAlgoritmoOrdem->addItems({QString(), QStringLiteral("btree"), QStringLiteral("hash"), QStringLiteral("gist"),
                                        QStringLiteral("gin"), QStringLiteral("spgist")});
        ui->cbAlgoritmoOrdem->setCurrentIndex(ui->cbAlgoritmoOrdem->findText(dado(QStringLiteral("algoritmo"))));
        ui->cbChavePrimaria->setChecked(verdadeiro(dado(QStringLiteral("pri"))));
        ui->cbUnico->setChecked(verdadeiro(dado(QStringLiteral("indice_unico"))));
        ui->cbClustered->setChecked(verdadeiro(dado(QStringLiteral("clustered"))));
        ui->edComentario->setPlainText(dado(QStringLiteral("comentario")));
    } else {
        ui->edNome->setText(nomeComDataHora(QStringLiteral("new_key_")));
    }
    if (ui->edNome->isEnabled())
        ui->edNome->setFocus();
}

void TfInserirEditarChave::CarregaDadosFirebird()
{
    // For Firebird, Label34 and the algorithm combo are reused for the index name and the sort
    // direction, which defaults to the first item.
    ui->Label1->setText(QStringLiteral("Nome da Chave (Restrição):"));
    ui->Label34->setText(QStringLiteral("Nome do Índice"));
    mostra({ui->Label34, ui->edNomeIndice, ui->Label18, ui->cbAlgoritmoOrdem});
    ui->Label18->setText(QStringLiteral("Ordenação"));
    ui->cbAlgoritmoOrdem->clear();
    ui->cbAlgoritmoOrdem->addItems({QStringLiteral("Ascendente"), QStringLiteral("Descendente")});
    ui->cbAlgoritmoOrdem->setCurrentIndex(0);
}

void TfInserirEditarChave::CarregaDadosSQLite()
{
    mostra({ui->cbUnico});
}

void TfInserirEditarChave::mCamposChaveBeforePost()
{
    // A length typed on a row that does not allow one is dropped when the row is posted. A null
    // length is left alone, so no needless write is made.
    if (!mCamposChave->fieldValue(QStringLiteral("permitir")).toBool()
        && !mCamposChave->fieldValue(QStringLiteral("tamanho")).isNull())
        mCamposChave->setFieldValue(QStringLiteral("tamanho"), QVariant());
}

void TfInserirEditarChave::SpeedButton11Click()
{
    // Moving rows changes the order of the ticked rows, which is the order of the key's columns in
    // the script.
    KeyFieldGrid::moveCurrent(*mCamposChave, -1);
}

void TfInserirEditarChave::SpeedButton12Click()
{
    KeyFieldGrid::moveCurrent(*mCamposChave, 1);
}

void TfInserirEditarChave::SpeedButton13Click()
{
    KeyFieldGrid::tickAll(*mCamposChave, true);
}

void TfInserirEditarChave::SpeedButton14Click()
{
    KeyFieldGrid::tickAll(*mCamposChave, false);
}

void TfInserirEditarChave::cbChavePrimariaChange() {}

QString TfInserirEditarChave::MontaScriptMySQL()
{
    sql::MySqlKey chave;
    // Stored values come from DadosChave as the MySQL loader rewrote it; the edited values come
    // from the widgets.
    chave.edit = Operacao == QLatin1String("E");
    chave.table = NomeTabela;
    chave.storedName = dado(QStringLiteral("nome"));
    chave.storedColumns = dado(QStringLiteral("campos"));
    chave.storedKind = dado(QStringLiteral("tipo"));
    chave.storedAlgorithm = dado(QStringLiteral("algoritmo"));
    chave.storedComment = dado(QStringLiteral("comentario"));
    chave.name = ui->edNome->text();
    chave.kind = ui->cbTipo->currentText();
    chave.algorithm = ui->cbAlgoritmoOrdem->currentText();
    chave.comment = ui->edComentario->toPlainText();
    chave.options = m_opcoes;
    // Only rows marked "sim" become parts, in grid order. For rows b(sim, 10), a(sim), id(nao),
    // the parts are b with "10", then a.
    for (int linha = 0; linha < mCamposChave->rowCount(); ++linha) {
        if (mCamposChave->text(linha, 0) != QLatin1String("sim"))
            continue;
        chave.parts << sql::KeyPart{mCamposChave->text(linha, 1), mCamposChave->text(linha, 2),
                                    mCamposChave->text(linha, 4)};
    }
    return sql::mysqlKeyStatement(chave);
}
