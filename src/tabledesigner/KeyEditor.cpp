#include "tabledesigner/KeyEditor.h"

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

#include "ui_KeyEditor.h"

KeyEditor *activeKeyEditor = nullptr;

namespace {

const StructureEditorTexts kFrameTexts{languageKey("dchav_1"), languageKey("dchav_2"), languageKey("dchav_3"),
                                       languageKey("dchav_4"), languageKey("dchav_5"), languageKey("dchav_6"),
                                       languageKey("dchav_7"), languageKey("dchav_21"), languageKey("dchav_22"),
                                       languageKey("dchav_23")};

const InterfaceText kTexts[] = {
    tabTitle("keyPage", "dchav_8"),
    caption("nameLabel", "dchav_9"),
    caption("fieldsLabel", "dchav_10"),
    caption("uniqueCheck", "dchav_14"),
    caption("primaryKeyCheck", "dchav_15"),
    caption("kindLabel", "dchav_16"),
    caption("algorithmLabel", "dchav_17"),
    caption("commentLabel", "dchav_18"),
};

// Types whose columns take a prefix length in a key.
bool takesPrefixLength(const QString &tipo)
{
    static const QStringList tipos = {
        QStringLiteral("char"), QStringLiteral("varchar"), QStringLiteral("tinytext"), QStringLiteral("text"),
        QStringLiteral("mediumtext"), QStringLiteral("longtext"), QStringLiteral("tinyblob"), QStringLiteral("blob"),
        QStringLiteral("mediumblob"), QStringLiteral("longblob")};
    return tipos.contains(tipo.toLower());
}

bool isTrue(const QString &texto)
{
    return texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || texto == QLatin1String("1");
}

void showAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->setVisible(true);
}

} // namespace

KeyEditor::KeyEditor(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::KeyEditor>())
{
    ui->setupUi(this);
    buildFrame(ui->pages, kFrameTexts);

    keyFields = new db::Dataset(this);
    keyFields->setObjectName(QStringLiteral("keyFields"));
    db::FieldDef marca;
    marca.name = QStringLiteral("marca");
    marca.type = db::FieldType::String;
    marca.size = 3;
    marca.displayLabel = QStringLiteral(" ");
    db::FieldDef campo;
    campo.name = QStringLiteral("campo");
    campo.type = db::FieldType::String;
    campo.size = 2500;
    campo.readOnly = true;
    db::FieldDef tamanho;
    tamanho.name = QStringLiteral("tamanho");
    tamanho.type = db::FieldType::Integer;
    db::FieldDef permitir;
    permitir.name = QStringLiteral("permitir");
    permitir.type = db::FieldType::Boolean;
    permitir.visible = false;
    db::FieldDef ordem;
    ordem.name = QStringLiteral("ordem");
    ordem.type = db::FieldType::String;
    ordem.size = 20;
    keyFields->setFields({marca, campo, tamanho, permitir, ordem});
    keyFields->setActive(true);
    KeyFieldGrid::bind(ui->fieldsGrid, keyFields, [this] { onKeyFieldPosting(); });

    connectHandler(ui->moveUpButton, &QToolButton::clicked, this, &KeyEditor::onMoveUp);
    connectHandler(ui->moveDownButton, &QToolButton::clicked, this, &KeyEditor::onMoveDown);
    connectHandler(ui->tickAllButton, &QToolButton::clicked, this, &KeyEditor::onTickAll);
    connectHandler(ui->untickAllButton, &QToolButton::clicked, this, &KeyEditor::onUntickAll);
    connectHandler(ui->primaryKeyCheck, &QCheckBox::toggled, this, &KeyEditor::onPrimaryKeyToggled);
}

KeyEditor::~KeyEditor() = default;

QString KeyEditor::dataValue(const QString &nome) const
{
    return lineValue(keyData, nome);
}

void KeyEditor::setDataValue(const QString &nome, const QString &valor)
{
    const QString prefixo = nome + QLatin1Char('=');
    for (QString &linha : keyData)
        if (linha.startsWith(prefixo)) {
            linha = prefixo + valor;
            return;
        }
    keyData << prefixo + valor;
}

void KeyEditor::loadFields(const QList<QPair<QString, QString>> &campos, const QString &camposDaChave)
{
    QStringList nomes;
    for (const auto &campo : campos)
        nomes << campo.first;
    const QList<sql::KeyPart> partes = sql::parseKeyColumns(camposDaChave, nomes);
    const bool mysql = TipoBanco == QLatin1String("mysql");
    keyFields->beginLoad();
    auto acrescenta = [&](const QString &nome, const QString &tipo, const sql::KeyPart *parte) {
        const bool permitir = mysql && takesPrefixLength(tipo);
        const QVariant tamanho = parte && !parte->length.isEmpty() && permitir ? QVariant(parte->length.toInt()) : QVariant();
        keyFields->appendRow({parte ? QStringLiteral("sim") : QStringLiteral("nao"), nome, tamanho, permitir,
                              parte ? parte->order : QString()});
    };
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
    keyFields->endLoad();
    // The sort order is offered for SQLite only, the prefix length for MySQL only; both are
    // kept as loaded.
    if (TipoBanco == QLatin1String("firebird") || mysql || TipoBanco == QLatin1String("postgresql"))
        keyFields->field(4).visible = false;
    if (!mysql)
        keyFields->field(2).visible = false;
    keyFields->notifyFieldLayout();
    keyFields->first();
}

void KeyEditor::prepare()
{
    applyInterfaceTexts(this, kTexts, *Idioma);
    applyFrameTexts();
    keyFields->field(1).displayLabel = Idioma->value("dchav_11");
    keyFields->field(2).displayLabel = Idioma->value("dchav_12");
    keyFields->field(4).displayLabel = Idioma->value("dchav_13");
    keyFields->notifyFieldLayout();
    loadData();
}

void KeyEditor::loadMySql()
{
    showAll({ui->kindLabel, ui->kindCombo, ui->algorithmLabel, ui->algorithmCombo});
    if (operation == QLatin1String("E")) {
        const QString nome = dataValue(QStringLiteral("nome"));
        ui->nameEdit->setText(nome);
        ui->kindCombo->setCurrentText(QStringLiteral("KEY"));
        if (nome == QLatin1String("PRIMARY")) {
            ui->kindCombo->setCurrentText(QStringLiteral("PRIMARY"));
            ui->nameEdit->setEnabled(false);
            ui->kindCombo->setEnabled(false);
        } else if (isTrue(dataValue(QStringLiteral("indice_unico")))) {
            ui->kindCombo->setCurrentText(QStringLiteral("UNIQUE"));
        }
        const QString tipoIndice = dataValue(QStringLiteral("tipo_indice"));
        if (tipoIndice == QLatin1String("SPATIAL") || tipoIndice == QLatin1String("FULLTEXT"))
            ui->kindCombo->setCurrentText(tipoIndice);
        else
            ui->algorithmCombo->setCurrentIndex(ui->algorithmCombo->findText(tipoIndice));
        ui->commentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
        QString ddl;
        ObtemDDLTabelaMariaDB(tableName, ddl);
        for (const TableKey &chave : keysOfCreateTable(ddl))
            if (chave.name == nome)
                m_options = chave.options;
        setDataValue(QStringLiteral("nome"), ui->nameEdit->text());
        setDataValue(QStringLiteral("tipo"), ui->kindCombo->currentText());
        setDataValue(QStringLiteral("algoritmo"), ui->algorithmCombo->currentText());
        setDataValue(QStringLiteral("comentario"), ui->commentEdit->toPlainText());
    } else {
        ui->nameEdit->setText(nomeComDataHora(QStringLiteral("new_key_")));
    }
    if (ui->nameEdit->isEnabled())
        ui->nameEdit->setFocus();
}

void KeyEditor::loadPostgres()
{
    showAll({ui->clusteredCheck, ui->uniqueCheck, ui->primaryKeyCheck, ui->algorithmLabel, ui->algorithmCombo, ui->commentLabel,
             ui->commentEdit});
    if (operation == QLatin1String("E")) {
        ui->nameEdit->setText(dataValue(QStringLiteral("nome")));
        ui->algorithmCombo->clear();
        ui->algorithmCombo->addItems({QString(), QStringLiteral("btree"), QStringLiteral("hash"), QStringLiteral("gist"),
                                      QStringLiteral("gin"), QStringLiteral("spgist")});
        ui->algorithmCombo->setCurrentIndex(ui->algorithmCombo->findText(dataValue(QStringLiteral("algoritmo"))));
        ui->primaryKeyCheck->setChecked(isTrue(dataValue(QStringLiteral("pri"))));
        ui->uniqueCheck->setChecked(isTrue(dataValue(QStringLiteral("indice_unico"))));
        ui->clusteredCheck->setChecked(isTrue(dataValue(QStringLiteral("clustered"))));
        ui->commentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
    } else {
        ui->nameEdit->setText(nomeComDataHora(QStringLiteral("new_key_")));
    }
    if (ui->nameEdit->isEnabled())
        ui->nameEdit->setFocus();
}

void KeyEditor::loadFirebird()
{
    ui->nameLabel->setText(QStringLiteral("Nome da Chave (Restrição):"));
    ui->kindLabel->setText(QStringLiteral("Nome do Índice"));
    showAll({ui->kindLabel, ui->indexNameEdit, ui->algorithmLabel, ui->algorithmCombo});
    ui->algorithmLabel->setText(QStringLiteral("Ordenação"));
    ui->algorithmCombo->clear();
    ui->algorithmCombo->addItems({QStringLiteral("Ascendente"), QStringLiteral("Descendente")});
    ui->algorithmCombo->setCurrentIndex(0);
}

void KeyEditor::loadSqlite()
{
    showAll({ui->uniqueCheck});
}

void KeyEditor::onKeyFieldPosting()
{
    if (!keyFields->fieldValue(QStringLiteral("permitir")).toBool()
        && !keyFields->fieldValue(QStringLiteral("tamanho")).isNull())
        keyFields->setFieldValue(QStringLiteral("tamanho"), QVariant());
}

void KeyEditor::onMoveUp()
{
    KeyFieldGrid::moveCurrent(*keyFields, -1);
}

void KeyEditor::onMoveDown()
{
    KeyFieldGrid::moveCurrent(*keyFields, 1);
}

void KeyEditor::onTickAll()
{
    KeyFieldGrid::tickAll(*keyFields, true);
}

void KeyEditor::onUntickAll()
{
    KeyFieldGrid::tickAll(*keyFields, false);
}

void KeyEditor::onPrimaryKeyToggled() {}

QString KeyEditor::buildMySqlScript()
{
    sql::MySqlKey chave;
    chave.edit = operation == QLatin1String("E");
    chave.table = tableName;
    chave.storedName = dataValue(QStringLiteral("nome"));
    chave.storedColumns = dataValue(QStringLiteral("campos"));
    chave.storedKind = dataValue(QStringLiteral("tipo"));
    chave.storedAlgorithm = dataValue(QStringLiteral("algoritmo"));
    chave.storedComment = dataValue(QStringLiteral("comentario"));
    chave.name = ui->nameEdit->text();
    chave.kind = ui->kindCombo->currentText();
    chave.algorithm = ui->algorithmCombo->currentText();
    chave.comment = ui->commentEdit->toPlainText();
    chave.options = m_options;
    for (int linha = 0; linha < keyFields->rowCount(); ++linha) {
        if (keyFields->text(linha, 0) != QLatin1String("sim"))
            continue;
        chave.parts << sql::KeyPart{keyFields->text(linha, 1), keyFields->text(linha, 2),
                                    keyFields->text(linha, 4)};
    }
    return sql::mysqlKeyStatement(chave);
}
