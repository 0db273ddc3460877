/*
 * Edits a table's key or index in a five-column grid: tick, field name, prefix length, a hidden
 * prefix-allowed flag and sort order. loadFields puts the stored key parts first, ticked and in
 * key order. prepare applies the texts and then calls loadData. The MySQL loader fills the widgets
 * from keyData, reads the key's extra options from the table's DDL, and writes the shown values
 * back into keyData. buildMySqlScript can therefore compare the stored key with the current one,
 * so loadMySql must run before it.
 */
#include "tabledesigner/KeyEditor.h"

#include "core/CreateTableKeys.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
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
bool takesPrefixLength(const QString &type)
{
    // The type must be the bare name: "VARCHAR" matches after toLower, while "varchar(20)" does
    // not.
    static const QStringList types = {
        QStringLiteral("char"), QStringLiteral("varchar"), QStringLiteral("tinytext"), QStringLiteral("text"),
        QStringLiteral("mediumtext"), QStringLiteral("longtext"), QStringLiteral("tinyblob"), QStringLiteral("blob"),
        QStringLiteral("mediumblob"), QStringLiteral("longblob")};
    return types.contains(type.toLower());
}

bool isTrue(const QString &text)
{
    // "True", "TRUE" and "1" count as true; "False", "0" and "" count as false.
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

void showAll(std::initializer_list<QWidget *> widgets)
{
    // Widgets are only shown here, never hidden, so those not listed keep the visibility the form
    // gave them.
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
    db::FieldDef tick;
    tick.name = QStringLiteral("marca");
    tick.type = db::FieldType::String;
    tick.size = 3;
    tick.displayLabel = QStringLiteral(" ");
    db::FieldDef field;
    field.name = QStringLiteral("campo");
    field.type = db::FieldType::String;
    field.size = 2500;
    field.readOnly = true;
    db::FieldDef length;
    length.name = QStringLiteral("tamanho");
    length.type = db::FieldType::Integer;
    db::FieldDef prefixAllowed;
    prefixAllowed.name = QStringLiteral("permitir");
    prefixAllowed.type = db::FieldType::Boolean;
    prefixAllowed.visible = false;
    db::FieldDef order;
    order.name = QStringLiteral("ordem");
    order.type = db::FieldType::String;
    order.size = 20;
    // Column indexes matter: 0 marca, 1 campo, 2 tamanho, 3 permitir and 4 ordem are used by
    // position in loadFields, prepare and buildMySqlScript.
    keyFields->setFields({tick, field, length, prefixAllowed, order});
    keyFields->setActive(true);
    // The posting hook clears a prefix length on rows that may not have one.
    KeyFieldGrid::bind(ui->fieldsGrid, keyFields, [this] { onKeyFieldPosting(); });

    connectHandler(ui->moveUpButton, &QToolButton::clicked, this, &KeyEditor::onMoveUp);
    connectHandler(ui->moveDownButton, &QToolButton::clicked, this, &KeyEditor::onMoveDown);
    connectHandler(ui->tickAllButton, &QToolButton::clicked, this, &KeyEditor::onTickAll);
    connectHandler(ui->untickAllButton, &QToolButton::clicked, this, &KeyEditor::onUntickAll);
    connectHandler(ui->primaryKeyCheck, &QCheckBox::toggled, this, &KeyEditor::onPrimaryKeyToggled);
}

KeyEditor::~KeyEditor() = default;

QString KeyEditor::dataValue(const QString &name) const
{
    return lineValue(keyData, name);
}

void KeyEditor::setDataValue(const QString &name, const QString &value)
{
    // The prefix includes "=", so "nome" never matches a "nome_x=" line. Only the first matching
    // line is replaced, otherwise the pair is appended; e.g. setDataValue("tipo", "UNIQUE") on
    // {"nome=k"} appends "tipo=UNIQUE".
    const QString prefix = name + QLatin1Char('=');
    for (QString &line : keyData)
        if (line.startsWith(prefix)) {
            line = prefix + value;
            return;
        }
    keyData << prefix + value;
}

void KeyEditor::loadFields(const QList<QPair<QString, QString>> &fields, const QString &keyColumns)
{
    QStringList names;
    for (const auto &field : fields)
        names << field.first;
    const QList<sql::KeyPart> parts = sql::parseKeyColumns(keyColumns, names);
    const bool mysql = serverFamily == QLatin1String("mysql");
    keyFields->beginLoad();
    auto appendField = [&](const QString &name, const QString &type, const sql::KeyPart *part) {
        const bool prefixAllowed = mysql && takesPrefixLength(type);
        // A length survives only when the part has one and the row allows a prefix, otherwise it
        // is null; a non-numeric length becomes 0 through toInt.
        const QVariant length = part && !part->length.isEmpty() && prefixAllowed ? QVariant(part->length.toInt()) : QVariant();
        keyFields->appendRow({part ? QStringLiteral("sim") : QStringLiteral("nao"), name, length, prefixAllowed,
                              part ? part->order : QString()});
    };
    // used keeps a part named twice, or a field listed twice, to a single row; parts naming no
    // table field are dropped. On MySQL, fields {id int, email varchar, n int} with parts n DESC
    // and email(20) give rows sim n (no length, DESC), sim email 20, nao id.
    QStringList used;
    for (const sql::KeyPart &part : parts) {
        for (const auto &field : fields)
            if (field.first == part.name && !used.contains(part.name)) {
                appendField(field.first, field.second, &part);
                used << part.name;
            }
    }
    for (const auto &field : fields)
        if (!used.contains(field.first))
            appendField(field.first, field.second, nullptr);
    keyFields->endLoad();
    // The sort order is offered for SQLite only, the prefix length for MySQL only; both are
    // kept as loaded.
    if (serverFamily == QLatin1String("firebird") || mysql || serverFamily == QLatin1String("postgresql"))
        keyFields->field(4).visible = false;
    // The prefix length column is shown only for MySQL.
    if (!mysql)
        keyFields->field(2).visible = false;
    keyFields->notifyFieldLayout();
    keyFields->first();
}

void KeyEditor::prepare()
{
    applyInterfaceTexts(this, kTexts, *languageTexts);
    applyFrameTexts();
    keyFields->field(1).displayLabel = languageTexts->value("dchav_11");
    keyFields->field(2).displayLabel = languageTexts->value("dchav_12");
    keyFields->field(4).displayLabel = languageTexts->value("dchav_13");
    keyFields->notifyFieldLayout();
    // The column labels are set before loadData, so the grid shows them when the family's widgets
    // are filled.
    loadData();
}

void KeyEditor::loadMySql()
{
    showAll({ui->kindLabel, ui->kindCombo, ui->algorithmLabel, ui->algorithmCombo});
    if (operation == QLatin1String("E")) {
        const QString name = dataValue(QStringLiteral("nome"));
        ui->nameEdit->setText(name);
        // The kind starts as KEY; a key named PRIMARY locks both name and kind, and a true
        // indice_unico makes it UNIQUE.
        ui->kindCombo->setCurrentText(QStringLiteral("KEY"));
        if (name == QLatin1String("PRIMARY")) {
            ui->kindCombo->setCurrentText(QStringLiteral("PRIMARY"));
            ui->nameEdit->setEnabled(false);
            ui->kindCombo->setEnabled(false);
        } else if (isTrue(dataValue(QStringLiteral("indice_unico")))) {
            ui->kindCombo->setCurrentText(QStringLiteral("UNIQUE"));
        }
        const QString indexKind = dataValue(QStringLiteral("tipo_indice"));
        // tipo_indice holds either a kind (SPATIAL, FULLTEXT), which overrides the kind set above,
        // or an algorithm name; an algorithm not in the combo leaves none selected.
        if (indexKind == QLatin1String("SPATIAL") || indexKind == QLatin1String("FULLTEXT"))
            ui->kindCombo->setCurrentText(indexKind);
        else
            ui->algorithmCombo->setCurrentIndex(ui->algorithmCombo->findText(indexKind));
        ui->commentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
        QString ddl;
        fetchTableDdl(tableName, ddl);
        // m_options comes from the DDL key with the edited name; with no match it stays empty, and
        // with several the last one wins.
        for (const TableKey &key : keysOfCreateTable(ddl))
            if (key.name == name)
                m_options = key.options;
        // The values are taken from the widgets after they were set, so the stored reference
        // equals what an unchanged dialog shows, even where a combo found no match.
        setDataValue(QStringLiteral("nome"), ui->nameEdit->text());
        setDataValue(QStringLiteral("tipo"), ui->kindCombo->currentText());
        setDataValue(QStringLiteral("algoritmo"), ui->algorithmCombo->currentText());
        setDataValue(QStringLiteral("comentario"), ui->commentEdit->toPlainText());
    } else {
        ui->nameEdit->setText(newObjectName(QStringLiteral("new_key_")));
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
        // The leading empty entry lets a key have no method; a stored method not in the list
        // leaves no entry selected.
        ui->algorithmCombo->addItems({QString(), QStringLiteral("btree"), QStringLiteral("hash"), QStringLiteral("gist"),
                                      QStringLiteral("gin"), QStringLiteral("spgist")});
        ui->algorithmCombo->setCurrentIndex(ui->algorithmCombo->findText(dataValue(QStringLiteral("algoritmo"))));
        ui->primaryKeyCheck->setChecked(isTrue(dataValue(QStringLiteral("pri"))));
        ui->uniqueCheck->setChecked(isTrue(dataValue(QStringLiteral("indice_unico"))));
        ui->clusteredCheck->setChecked(isTrue(dataValue(QStringLiteral("clustered"))));
        ui->commentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
    } else {
        ui->nameEdit->setText(newObjectName(QStringLiteral("new_key_")));
    }
    if (ui->nameEdit->isEnabled())
        ui->nameEdit->setFocus();
}

void KeyEditor::loadFirebird()
{
    // The algorithm combo is reused for the sort direction, with the first entry chosen.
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
    // For example, a 10 typed on an int row is cleared when the row is posted, so it never reaches
    // the key parts.
    if (!keyFields->fieldValue(QStringLiteral("permitir")).toBool()
        && !keyFields->fieldValue(QStringLiteral("tamanho")).isNull())
        keyFields->setFieldValue(QStringLiteral("tamanho"), QVariant());
}

void KeyEditor::onMoveUp()
{
    // Row order is the key's column order in buildMySqlScript, so moving a row reorders the key.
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
    sql::MySqlKey key;
    // The stored members come from keyData; tipo and algoritmo are there only after loadMySql
    // wrote them. The others come from the widgets, and m_options carries the options the editor
    // does not show back into the statement.
    key.edit = operation == QLatin1String("E");
    key.table = tableName;
    key.storedName = dataValue(QStringLiteral("nome"));
    key.storedColumns = dataValue(QStringLiteral("campos"));
    key.storedKind = dataValue(QStringLiteral("tipo"));
    key.storedAlgorithm = dataValue(QStringLiteral("algoritmo"));
    key.storedComment = dataValue(QStringLiteral("comentario"));
    key.name = ui->nameEdit->text();
    key.kind = ui->kindCombo->currentText();
    key.algorithm = ui->algorithmCombo->currentText();
    key.comment = ui->commentEdit->toPlainText();
    key.options = m_options;
    for (int row = 0; row < keyFields->rowCount(); ++row) {
        // Only ticked rows become parts, in grid order, each with its name, prefix length and sort
        // order columns.
        if (keyFields->text(row, 0) != QLatin1String("sim"))
            continue;
        key.parts << sql::KeyPart{keyFields->text(row, 1), keyFields->text(row, 2),
                                  keyFields->text(row, 4)};
    }
    return sql::mysqlKeyStatement(key);
}
