#include "tabledesigner/FieldEditor.h"

#include "core/ColumnDetails.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Dataset.h"
#include "sql/NameLists.h"
#include "tabledesigner/NewObjectName.h"

#include "ui_FieldEditor.h"

#include <QDateTime>
#include <stdexcept>

FieldEditor *activeFieldEditor = nullptr;

namespace {

const StructureEditorTexts kFrameTexts{languageKey("dcamp_18"), languageKey("dcamp_19"), languageKey("dcamp_20"),
                                       languageKey("dcamp_21"), languageKey("dcamp_22"), languageKey("dcamp_23"),
                                       languageKey("dcamp_24"), languageKey("dcamp_27"), languageKey("dcamp_28"),
                                       languageKey("dcamp_29")};

// Only the MySQL page is translated.
const InterfaceText kTexts[] = {
    caption("mysqlNameLabel", "dcamp_1"),
    caption("mysqlPositionGroup", "dcamp_2"),
    caption("mysqlAtStartRadio", "dcamp_3"),
    caption("mysqlAfterRadio", "dcamp_4"),
    caption("mysqlTypeGroup", "dcamp_5"),
    caption("mysqlTypeLabel", "dcamp_6"),
    caption("mysqlSizeLabel", "dcamp_7"),
    caption("mysqlDecimalsLabel", "dcamp_8"),
    caption("mysqlValuesLabel", "dcamp_9"),
    tabTitle("mysqlOptionsPage", "dcamp_10"),
    tabTitle("mysqlCommentPage", "dcamp_11"),
    caption("mysqlCollationLabel", "dcamp_12"),
    caption("mysqlAttributesLabel", "dcamp_13"),
    caption("mysqlDefaultLabel", "dcamp_14"),
    caption("mysqlNullCheck", "dcamp_15"),
    caption("mysqlOnUpdateCheck", "dcamp_16"),
    caption("mysqlAutoIncrementCheck", "dcamp_17"),
};

bool oneOf(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

// Selects the item of a drop-down list that equals text (ignoring case); a value the list
// lacks (a type or collation of a newer server) is added so that it is written back as it is.
void selectOrAdd(QComboBox *combo, const QString &text)
{
    int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Replaces the items of an editable combo box and keeps the text typed in it.
void replaceItems(QComboBox *combo, const QStringList &items)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

void setEnabledAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

void enableOrClear(QLineEdit *edit, bool enabled)
{
    edit->setEnabled(enabled);
    if (!enabled)
        edit->clear();
}

void enableOrClear(QComboBox *combo, bool enabled)
{
    combo->setEnabled(enabled);
    if (!enabled) {
        if (combo->isEditable())
            combo->setEditText(QString());
        else
            combo->setCurrentIndex(-1);
    }
}

QStringList mysqlTypes()
{
    return TiposMySQL.toLower().split(QLatin1Char(','));
}

} // namespace

FieldEditor::FieldEditor(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::FieldEditor>())
{
    ui->setupUi(this);
    buildFrame(ui->pages, kFrameTexts);

    connectHandler(ui->mysqlTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onMySqlTypeChanged(); });
    connectHandler(ui->postgresTypeCombo, &QComboBox::currentTextChanged, this, [this] { onPostgresTypeChanged(); });
    connectHandler(ui->sqliteTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onSqliteTypeChanged(); });
    connectHandler(ui->firebirdTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onFirebirdTypeChanged(); });
    connectHandler(ui->firebirdSubTypeCombo, &QComboBox::currentIndexChanged, this, [this] { onFirebirdSubTypeChanged(); });
    connectHandler(ui->firebirdCharsetCombo, &QComboBox::currentIndexChanged, this, [this] { onFirebirdCharsetChanged(); });
    connectHandler(ui->domainCombo, &QComboBox::currentIndexChanged, this, [this] { onDomainChanged(); });
    connectHandler(ui->firebirdBasicRadio, &QRadioButton::toggled, this, &FieldEditor::onBasicKindChosen);
    connectHandler(ui->firebirdDomainRadio, &QRadioButton::toggled, this, &FieldEditor::onDomainKindChosen);
    connectHandler(ui->firebirdComputedRadio, &QRadioButton::toggled, this, &FieldEditor::onComputedKindChosen);
    connectHandler(ui->basicNewGeneratorRadio, &QRadioButton::toggled, this, &FieldEditor::onBasicGeneratorChoiceChanged);
    connectHandler(ui->domainNewGeneratorRadio, &QRadioButton::toggled, this, &FieldEditor::onDomainGeneratorChoiceChanged);
    connectHandler(ui->basicAutoIncrementCheck, &QCheckBox::toggled, this, &FieldEditor::onBasicAutoIncrementToggled);
    connectHandler(ui->basicTriggerCheck, &QCheckBox::toggled, this, &FieldEditor::onBasicTriggerToggled);
    connectHandler(ui->basicProcedureCheck, &QCheckBox::toggled, this, &FieldEditor::onBasicProcedureToggled);
    connectHandler(ui->domainAutoIncrementCheck, &QCheckBox::toggled, this, &FieldEditor::onDomainAutoIncrementToggled);
    connectHandler(ui->domainTriggerCheck, &QCheckBox::toggled, this, &FieldEditor::onDomainTriggerToggled);
    connectHandler(ui->domainProcedureCheck, &QCheckBox::toggled, this, &FieldEditor::onDomainProcedureToggled);
    connectHandler(ui->basicTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->basicTabs->widget(index) == ui->basicAutoIncrementPage)
            onBasicAutoIncrementPageShown();
    });
    connectHandler(ui->domainTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->domainTabs->widget(index) == ui->domainAutoIncrementPage)
            onDomainAutoIncrementPageShown();
    });
    // The design-time state of the Firebird page.
    onBasicAutoIncrementToggled();
    onBasicTriggerToggled();
    onBasicProcedureToggled();
    onDomainAutoIncrementToggled();
    onDomainTriggerToggled();
    onDomainProcedureToggled();
    onBasicGeneratorChoiceChanged();
    onDomainGeneratorChoiceChanged();
    onFirebirdTypeChanged();
}

FieldEditor::~FieldEditor() = default;

QString FieldEditor::dataValue(const QString &nome) const
{
    return lineValue(fieldData, nome);
}

void FieldEditor::prepare()
{
    applyInterfaceTexts(this, kTexts, *Idioma);
    applyFrameTexts();
    loadData();
}

QString FieldEditor::newFieldName() const
{
    const QString nome = QStringLiteral("new_field");
    if (!ListaCampos.contains(nome))
        return nome;
    return nomeComDataHora(nome + QLatin1Char('_'));
}

void FieldEditor::loadMySql()
{
    const int pagina = ui->pages->indexOf(ui->mysqlPage);
    ui->pages->setTabText(pagina, Idioma->value("dcamp_25"));
    const bool editando = operation == QLatin1String("E");
    const QString nome = dataValue(QStringLiteral("nome_campo"));
    ui->mysqlNameEdit->setText(editando ? nome : QStringLiteral("novo_campo"));
    ui->mysqlAfterCombo->clear();
    ui->mysqlAfterCombo->addItems(sql::splitQuotedNames(ListaCampos));
    {
        const QSignalBlocker bloqueio(ui->mysqlTypeCombo);
        ui->mysqlTypeCombo->clear();
        ui->mysqlTypeCombo->addItems(mysqlTypes());
    }
    ui->mysqlCollationCombo->clear();
    ui->mysqlCollationCombo->addItem(QString());
    ui->mysqlCollationCombo->addItems(ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts));

    if (editando) {
        ui->pages->setTabText(pagina, Idioma->value("dcamp_26") + QStringLiteral(" `") + nome + u'`');
        const int proprio = ui->mysqlAfterCombo->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (proprio >= 0)
            ui->mysqlAfterCombo->removeItem(proprio);
        if (proprio <= 0) {
            ui->mysqlAtStartRadio->setChecked(true);
            ui->mysqlAfterCombo->setCurrentIndex(-1);
        } else {
            ui->mysqlAfterCombo->setCurrentIndex(proprio - 1);
            ui->mysqlAfterRadio->setChecked(true);
        }

        const ColumnDetails detalhes = LeDetalhesColunaMariaDB(tableName, nome);
        m_defaultExpression = detalhes.defaultExpression;
        m_onUpdateFunction = detalhes.onUpdateFunction;
        m_generatedExpression = detalhes.generationExpression;
        m_generatedKind = detalhes.generationKind;
        m_invisible = detalhes.invisible;
        m_compressed = detalhes.compressed;
        m_srid = detalhes.srid;
        m_check = detalhes.check;
        m_defaultIsLiteral = detalhes.literalDefault;
        m_literalDefault = dataValue(QStringLiteral("valor_padrao"));

        const QString tipo = dataValue(QStringLiteral("tipo_campo"));
        {
            const QSignalBlocker bloqueio(ui->mysqlTypeCombo);
            selectOrAdd(ui->mysqlTypeCombo, tipo);
        }
        onMySqlTypeChanged();
        const QString tipoMinusculo = tipo.toLower();
        if (tipoMinusculo == QLatin1String("enum") || tipoMinusculo == QLatin1String("set"))
            ui->mysqlValuesEdit->setText(dataValue(QStringLiteral("atributos")));
        if (ui->mysqlSizeEdit->isEnabled()) {
            // Integers: the display width of the column type, not the numeric precision.
            const QString largura = columndetails::displayWidth(detalhes.columnType);
            QString tamanho = largura.isEmpty() ? dataValue(QStringLiteral("tamanho")) : largura;
            if (detalhes.found && largura.isEmpty()
                && oneOf(tipoMinusculo, {"int", "tinyint", "smallint", "mediumint", "bigint"}))
                tamanho.clear();
            ui->mysqlSizeEdit->setText(tamanho == QLatin1String("0") ? QString() : tamanho);
        }
        if (ui->mysqlDecimalsEdit->isEnabled())
            ui->mysqlDecimalsEdit->setText(dataValue(QStringLiteral("decimal")));
        if (ui->mysqlCollationCombo->isEnabled())
            selectOrAdd(ui->mysqlCollationCombo, dataValue(QStringLiteral("collation")));
        if (ui->mysqlAttributesCombo->isEnabled())
            ui->mysqlAttributesCombo->setCurrentIndex(ui->mysqlAttributesCombo->findText(dataValue(QStringLiteral("atributos")),
                                                                                         Qt::MatchFixedString));
        ui->mysqlDefaultCombo->setEditText(m_defaultExpression.isEmpty() ? dataValue(QStringLiteral("valor_padrao"))
                                                                         : m_defaultExpression);
        ui->mysqlNullCheck->setChecked(dataValue(QStringLiteral("aceita_nulo")) == QLatin1String("YES"));
        const QString extra = dataValue(QStringLiteral("extra"));
        ui->mysqlAutoIncrementCheck->setChecked(extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive));
        ui->mysqlOnUpdateCheck->setChecked(extra.contains(QLatin1String("on update"), Qt::CaseInsensitive));
        ui->mysqlCommentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
        referenceScript = sql::mysqlFieldClause(mysqlField(), mysqlLiteral);
    } else {
        selectOrAdd(ui->mysqlTypeCombo, QStringLiteral("INT"));
        if (ui->mysqlAfterCombo->count() > 0) {
            ui->mysqlAfterCombo->setCurrentIndex(ui->mysqlAfterCombo->count() - 1);
            ui->mysqlAfterRadio->setChecked(true);
        } else {
            ui->mysqlAtStartRadio->setChecked(true);
        }
        ui->mysqlNameEdit->setText(newFieldName());
        onMySqlTypeChanged();
    }
    for (int i = 0; i < 3; ++i)
        ui->pages->removeTab(1);
}

void FieldEditor::loadPostgres()
{
    ui->pages->setTabText(ui->pages->indexOf(ui->postgresPage), Idioma->value("dcamp_25"));
    ui->postgresTypeCombo->clear();
    ui->postgresCollationCombo->clear();
    ui->postgresCollationCombo->addItem(QString());
    ui->postgresCollationCombo->addItems(ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts));
    if (operation == QLatin1String("E")) {
        const QString nome = dataValue(QStringLiteral("nome_campo"));
        ui->postgresNameEdit->setText(nome);
        ui->pages->setTabText(ui->pages->indexOf(ui->postgresPage),
                              Idioma->value("dcamp_26") + u' ' + nome);
        QString tipo = dataValue(QStringLiteral("tipo_campo"));
        if (tipo.startsWith(QLatin1Char('_'))) {
            tipo.remove(0, 1);
            for (QString &linha : fieldData)
                if (linha.startsWith(QLatin1String("tipo_campo=")))
                    linha = QStringLiteral("tipo_campo=") + tipo;
        }
        ui->postgresTypeCombo->setEditText(tipo);
        onPostgresTypeChanged();
        const QString tamanho = dataValue(QStringLiteral("tamanho"));
        if (ui->postgresSizeEdit->isEnabled() && tamanho != QLatin1String("0"))
            ui->postgresSizeEdit->setText(tamanho);
        if (ui->postgresDecimalsEdit->isEnabled())
            ui->postgresDecimalsEdit->setText(dataValue(QStringLiteral("decimal")));
        if (ui->postgresCollationCombo->isEnabled())
            selectOrAdd(ui->postgresCollationCombo, dataValue(QStringLiteral("collation")));
        ui->postgresDefaultCombo->setEditText(dataValue(QStringLiteral("valor_padrao")));
        ui->postgresNullCheck->setChecked(dataValue(QStringLiteral("aceita_nulo")) == QLatin1String("YES"));
        ui->postgresArraySpin->setValue(dataValue(QStringLiteral("n_dim_matriz")).toInt());
        ui->postgresCommentEdit->setPlainText(dataValue(QStringLiteral("comentario")));
    } else {
        fieldData << QStringLiteral("aceita_nulo=no");
        ui->postgresNullCheck->setChecked(false);
        ui->postgresTypeCombo->setEditText(QStringLiteral("int4"));
        ui->postgresNameEdit->setText(newFieldName());
        onPostgresTypeChanged();
    }
    ui->pages->removeTab(0);
    ui->pages->removeTab(1);
    ui->pages->removeTab(1);
}

void FieldEditor::loadSqlite()
{
    ui->pages->setTabText(ui->pages->indexOf(ui->sqlitePage), Idioma->value("dcamp_25"));
    if (operation == QLatin1String("E") && fieldList) {
        const int linha = fieldList->recNo();
        auto valor = [&](const char *campo) {
            const int coluna = fieldList->fieldIndex(QLatin1String(campo));
            if (coluna < 0)
                throw std::runtime_error(std::string("the field list has no column ") + campo);
            return fieldList->text(linha, coluna);
        };
        const QString nome = valor("nome_campo");
        ui->sqliteNameEdit->setText(nome);
        ui->pages->setTabText(ui->pages->indexOf(ui->sqlitePage),
                              Idioma->value("dcamp_26") + u' ' + nome);
        QString tipo = valor("tipo");
        if (tipo.startsWith(QLatin1Char('_')))
            tipo.remove(0, 1);
        ui->sqliteTypeCombo->setCurrentIndex(ui->sqliteTypeCombo->findText(tipo, Qt::MatchFixedString));
        onSqliteTypeChanged();
        const QString tamanho = valor("tamanho");
        if (ui->sqliteSizeEdit->isEnabled() && tamanho != QLatin1String("0"))
            ui->sqliteSizeEdit->setText(tamanho);
        if (ui->sqliteDecimalsEdit->isEnabled())
            ui->sqliteDecimalsEdit->setText(valor("decimal"));
        if (ui->sqliteCollationCombo->isEnabled())
            ui->sqliteCollationCombo->setCurrentIndex(ui->sqliteCollationCombo->findText(valor("collation"), Qt::MatchFixedString));
        ui->sqliteDefaultCombo->setEditText(valor("valor_padrao"));
        ui->sqliteNotNullCheck->setChecked(valor("nao_nulo") == QLatin1String("1"));
        ui->sqlitePrimaryKeyCheck->setChecked(valor("chave") == QLatin1String("PRI"));
    } else {
        ui->sqliteNotNullCheck->setChecked(false);
        ui->sqliteTypeCombo->setCurrentIndex(ui->sqliteTypeCombo->findText(QStringLiteral("INTEGER")));
        ui->sqliteNameEdit->setText(newFieldName());
        onSqliteTypeChanged();
    }
    for (int i = 0; i < 3; ++i)
        ui->pages->removeTab(0);
}

// The Firebird page keeps its design-time state: its lists have no source on these servers.
void FieldEditor::loadFirebird() {}

void FieldEditor::onMySqlTypeChanged()
{
    const QString tipo = ui->mysqlTypeCombo->currentText().toLower();
    setEnabledAll({ui->mysqlAttributesLabel, ui->mysqlAttributesCombo, ui->mysqlCollationLabel, ui->mysqlCollationCombo, ui->mysqlAutoIncrementCheck}, false);
    replaceItems(ui->mysqlDefaultCombo,
                 tipo == QLatin1String("timestamp")
                     ? QStringList{QString(), QStringLiteral("NULL"), QStringLiteral("CURRENT_TIMESTAMP")}
                     : QStringList{QString(), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("NULL")});
    if (oneOf(tipo, {"char", "varchar", "tinytext", "text", "mediumtext", "longtext", "enum", "set"}))
        setEnabledAll({ui->mysqlCollationLabel, ui->mysqlCollationCombo}, true);
    // The server takes ON UPDATE on these two types only.
    ui->mysqlOnUpdateCheck->setEnabled(oneOf(tipo, {"timestamp", "datetime"}));

    const bool conhecido = mysqlTypes().contains(tipo);
    if (!conhecido
        || oneOf(tipo, {"date", "year", "tinyblob", "blob", "mediumblob", "longblob", "tinytext", "text", "mediumtext",
                        "longtext", "geometry", "point", "linestring", "polygon", "multipoint", "multilinestring",
                        "multipolygon", "geometrycollection", "boolean", "serial"})) {
        // A type outside the list is written as it is, without a size.
        setEnabledAll({ui->mysqlSizeEdit, ui->mysqlDecimalsEdit, ui->mysqlValuesEdit}, false);
    } else if (oneOf(tipo, {"set", "enum"})) {
        ui->mysqlValuesEdit->setEnabled(true);
        setEnabledAll({ui->mysqlSizeEdit, ui->mysqlDecimalsEdit}, false);
    } else {
        // time, datetime and timestamp take their fractional-second precision here.
        ui->mysqlValuesEdit->setEnabled(false);
        ui->mysqlSizeEdit->setEnabled(true);
    }

    if (oneOf(tipo, {"int", "tinyint", "smallint", "mediumint", "integer", "bigint", "real", "double", "float",
                     "decimal", "numeric"})) {
        setEnabledAll({ui->mysqlAttributesLabel, ui->mysqlAttributesCombo, ui->mysqlAutoIncrementCheck}, true);
        ui->mysqlAttributesCombo->clear();
        ui->mysqlAttributesCombo->addItems({QString(), QStringLiteral("unsigned"), QStringLiteral("unsigned zerofill")});
    } else if (oneOf(tipo, {"tinytext", "text", "mediumtext", "longtext"})) {
        setEnabledAll({ui->mysqlAttributesLabel, ui->mysqlAttributesCombo}, true);
        ui->mysqlAttributesCombo->clear();
        ui->mysqlAttributesCombo->addItems({QString(), QStringLiteral("binary")});
    }
    if (oneOf(tipo, {"float", "double", "decimal"})) {
        ui->mysqlDecimalsEdit->setEnabled(true);
        ui->mysqlAutoIncrementCheck->setEnabled(false);
    } else {
        ui->mysqlDecimalsEdit->setEnabled(false);
    }
}

void FieldEditor::onPostgresTypeChanged()
{
    const QString tipo = ui->postgresTypeCombo->currentText().toLower();
    enableOrClear(ui->postgresCollationCombo, oneOf(tipo, {"bpchar", "char", "character", "text", "varbit", "varchar"}));
    const bool tamanho = oneOf(tipo, {"bit", "bpchar", "char", "interval", "numeric", "time", "timestamp", "timestamptz",
                                      "timetz", "varbit", "varchar", "character", "character varying"});
    enableOrClear(ui->postgresSizeEdit, tamanho);
    enableOrClear(ui->postgresDecimalsEdit, tamanho && tipo == QLatin1String("numeric"));
}

void FieldEditor::onSqliteTypeChanged()
{
    const QString tipo = ui->sqliteTypeCombo->currentText().toUpper();
    ui->sqliteCollationCombo->setEnabled(oneOf(tipo, {"TEXT", "CHAR", "VARCHAR", "BLOB"}));
    const bool tamanho = oneOf(tipo, {"CHAR", "NUMERIC", "VARCHAR"});
    enableOrClear(ui->sqliteSizeEdit, tamanho);
    enableOrClear(ui->sqliteDecimalsEdit, tamanho && tipo == QLatin1String("NUMERIC"));
}

void FieldEditor::onFirebirdTypeChanged()
{
    const QString tipo = ui->firebirdTypeCombo->currentText().toUpper();
    setEnabledAll({ui->firebirdCharsetCombo, ui->firebirdCollationCombo, ui->firebirdSubTypeCombo}, false);
    ui->basicTabs->setTabVisible(ui->basicTabs->indexOf(ui->basicAutoIncrementPage),
                                 oneOf(tipo, {"SMALLINT", "INTEGER", "BIGINT", "NUMERIC", "DECIMAL"}));
    if (tipo == QLatin1String("BLOB")) {
        ui->firebirdSubTypeCombo->setEnabled(true);
        const QSignalBlocker bloqueio(ui->firebirdSubTypeCombo);
        ui->firebirdSubTypeCombo->setCurrentIndex(ui->firebirdSubTypeCombo->findText(QStringLiteral("TEXT")));
    }
    if (oneOf(tipo, {"CHAR", "VARCHAR", "BLOB"})) {
        setEnabledAll({ui->firebirdCharsetCombo, ui->firebirdCollationCombo}, true);
        if (tipo == QLatin1String("BLOB")) {
            if (ui->firebirdSubTypeCombo->currentText() == QLatin1String("TEXT")) {
                enableOrClear(ui->firebirdCollationCombo, false);
            } else {
                enableOrClear(ui->firebirdCollationCombo, false);
                enableOrClear(ui->firebirdCharsetCombo, false);
            }
        }
    } else {
        enableOrClear(ui->firebirdCharsetCombo, false);
        enableOrClear(ui->firebirdCollationCombo, false);
    }
    enableOrClear(ui->firebirdSizeEdit, oneOf(tipo, {"CHAR", "DECIMAL", "NUMERIC", "VARCHAR", "BLOB"}));
    enableOrClear(ui->firebirdDecimalsEdit, oneOf(tipo, {"NUMERIC", "DECIMAL"}));
}

void FieldEditor::onFirebirdSubTypeChanged()
{
    if (ui->firebirdSubTypeCombo->currentText() == QLatin1String("TEXT")) {
        ui->firebirdCharsetCombo->setEnabled(true);
        enableOrClear(ui->firebirdCollationCombo, false);
    } else {
        ui->firebirdCollationCombo->setEnabled(false);
        enableOrClear(ui->firebirdCharsetCombo, false);
    }
}

void FieldEditor::onFirebirdCharsetChanged()
{
    ui->firebirdCollationCombo->clear();
    db::Dataset *colacoes = dm ? dm->CharCollations : nullptr;
    if (!colacoes)
        return;
    const int conjunto = colacoes->fieldIndex(QStringLiteral("CHARSET_NAME"));
    const int colacao = colacoes->fieldIndex(QStringLiteral("COLLATION_NAME"));
    if (conjunto < 0 || colacao < 0)
        return;
    for (int linha = 0; linha < colacoes->rowCount(); ++linha)
        if (colacoes->text(linha, conjunto) == ui->firebirdCharsetCombo->currentText())
            ui->firebirdCollationCombo->addItem(colacoes->text(linha, colacao));
}

void FieldEditor::onDomainChanged() {}

void FieldEditor::copyFirebirdValues(int destino)
{
    const int origem = m_firebirdPage;
    if (origem == destino)
        return;
    QPlainTextEdit *comentarios[] = {ui->firebirdCommentEdit, ui->domainCommentEdit, ui->computedCommentEdit};
    comentarios[destino]->setPlainText(comentarios[origem]->toPlainText());
    if (origem == 2 || destino == 2)
        return;
    const bool basico = origem == 0;
    auto par = [basico](auto *a, auto *b) { return basico ? std::pair{a, b} : std::pair{b, a}; };
    auto [padraoDe, padraoPara] = par(ui->firebirdDefaultCombo, ui->domainDefaultCombo);
    padraoPara->setEditText(padraoDe->currentText());
    for (auto [de, para] : {par(ui->firebirdCheckEdit, ui->domainCheckEdit), par(ui->basicGeneratorNameEdit, ui->domainGeneratorNameEdit),
                            par(ui->basicTriggerNameEdit, ui->domainTriggerNameEdit), par(ui->basicProcedureNameEdit, ui->domainProcedureNameEdit)})
        para->setText(de->text());
    for (auto [de, para] : {par(ui->basicAutoIncrementCheck, ui->domainAutoIncrementCheck), par(ui->basicTriggerCheck, ui->domainTriggerCheck),
                            par(ui->basicProcedureCheck, ui->domainProcedureCheck)})
        para->setChecked(de->isChecked());
    for (auto [de, para] : {par(ui->basicNewGeneratorRadio, ui->domainNewGeneratorRadio), par(ui->basicExistingGeneratorRadio, ui->domainExistingGeneratorRadio)})
        para->setChecked(de->isChecked());
    auto [spinDe, spinPara] = par(ui->basicStartValueSpin, ui->domainStartValueSpin);
    spinPara->setValue(spinDe->value());
    auto [geradorDe, geradorPara] = par(ui->basicExistingGeneratorCombo, ui->domainExistingGeneratorCombo);
    geradorPara->setCurrentText(geradorDe->currentText());
}

void FieldEditor::onBasicKindChosen()
{
    if (!ui->firebirdBasicRadio->isChecked())
        return;
    copyFirebirdValues(0);
    m_firebirdPage = 0;
    ui->firebirdKindPages->setCurrentIndex(0);
    ui->firebirdNotNullCheck->setVisible(true);
}

void FieldEditor::onDomainKindChosen()
{
    if (!ui->firebirdDomainRadio->isChecked())
        return;
    copyFirebirdValues(1);
    m_firebirdPage = 1;
    ui->firebirdKindPages->setCurrentIndex(1);
    ui->firebirdNotNullCheck->setVisible(true);
}

void FieldEditor::onComputedKindChosen()
{
    if (!ui->firebirdComputedRadio->isChecked())
        return;
    copyFirebirdValues(2);
    m_firebirdPage = 2;
    ui->firebirdKindPages->setCurrentIndex(2);
    ui->firebirdNotNullCheck->setVisible(false);
}

void FieldEditor::onBasicGeneratorChoiceChanged()
{
    const bool novo = ui->basicNewGeneratorRadio->isChecked();
    setEnabledAll({ui->basicGeneratorNameEdit, ui->basicStartValueSpin, ui->basicGeneratorNameLabel, ui->basicStartValueLabel}, novo);
    setEnabledAll({ui->basicExistingGeneratorCombo, ui->basicExistingGeneratorLabel}, !novo);
}

void FieldEditor::onDomainGeneratorChoiceChanged()
{
    const bool novo = ui->domainNewGeneratorRadio->isChecked();
    setEnabledAll({ui->domainGeneratorNameEdit, ui->domainStartValueSpin, ui->domainGeneratorNameLabel, ui->domainStartValueLabel}, novo);
    setEnabledAll({ui->domainExistingGeneratorCombo, ui->domainExistingGeneratorLabel}, !novo);
}

void FieldEditor::onBasicAutoIncrementToggled()
{
    ui->basicAutoIncrementTabs->setEnabled(ui->basicAutoIncrementCheck->isChecked());
}

void FieldEditor::onBasicTriggerToggled()
{
    setEnabledAll({ui->basicTriggerNameEdit, ui->basicTriggerNameLabel}, ui->basicTriggerCheck->isChecked());
}

void FieldEditor::onBasicProcedureToggled()
{
    setEnabledAll({ui->basicProcedureNameEdit, ui->basicProcedureNameLabel}, ui->basicProcedureCheck->isChecked());
}

void FieldEditor::onDomainAutoIncrementToggled()
{
    ui->domainAutoIncrementTabs->setEnabled(ui->domainAutoIncrementCheck->isChecked());
}

void FieldEditor::onDomainTriggerToggled()
{
    setEnabledAll({ui->domainTriggerNameEdit, ui->domainTriggerNameLabel}, ui->domainTriggerCheck->isChecked());
}

void FieldEditor::onDomainProcedureToggled()
{
    setEnabledAll({ui->domainProcedureNameEdit, ui->domainProcedureNameLabel}, ui->domainProcedureCheck->isChecked());
}

void FieldEditor::onBasicAutoIncrementPageShown()
{
    ui->basicGeneratorNameEdit->setText(QStringLiteral("GEN_") + tableName + QStringLiteral("_ID"));
    ui->basicTriggerNameEdit->setText(QStringLiteral("TG_") + tableName + QStringLiteral("_BI"));
    ui->basicProcedureNameEdit->setText(QStringLiteral("SP_") + tableName + QStringLiteral("_ID"));
}

void FieldEditor::onDomainAutoIncrementPageShown()
{
    ui->domainGeneratorNameEdit->setText(QStringLiteral("GEN_") + tableName + QStringLiteral("_ID"));
    ui->domainTriggerNameEdit->setText(QStringLiteral("TG_") + tableName + QStringLiteral("_BI"));
    ui->domainProcedureNameEdit->setText(QStringLiteral("SP_") + tableName + QStringLiteral("_ID"));
}

sql::MySqlField FieldEditor::mysqlField() const
{
    sql::MySqlField f;
    f.edit = operation == QLatin1String("E");
    f.table = tableName;
    f.storedName = dataValue(QStringLiteral("nome_campo"));
    f.storedType = dataValue(QStringLiteral("tipo_campo"));
    f.storedComment = dataValue(QStringLiteral("comentario"));
    f.name = ui->mysqlNameEdit->text();
    f.type = ui->mysqlTypeCombo->currentText();
    f.sizeEnabled = ui->mysqlSizeEdit->isEnabled();
    f.size = ui->mysqlSizeEdit->text();
    f.decimalsEnabled = ui->mysqlDecimalsEdit->isEnabled();
    f.decimals = ui->mysqlDecimalsEdit->text();
    f.valuesEnabled = ui->mysqlValuesEdit->isEnabled();
    f.values = ui->mysqlValuesEdit->text();
    f.attributesEnabled = ui->mysqlAttributesCombo->isEnabled();
    f.attributes = ui->mysqlAttributesCombo->currentText();
    f.acceptsNull = ui->mysqlNullCheck->isChecked();
    f.autoIncrementEnabled = ui->mysqlAutoIncrementCheck->isEnabled();
    f.autoIncrement = ui->mysqlAutoIncrementCheck->isChecked();
    f.defaultText = ui->mysqlDefaultCombo->currentText();
    // A default the server holds as an expression stays one while its text is unchanged.
    f.defaultIsExpression = !m_defaultExpression.isEmpty() && f.defaultText == m_defaultExpression;
    // So does a text the server holds as a literal, even one that reads NULL or a number.
    f.defaultIsLiteral = m_defaultIsLiteral && f.defaultText == m_literalDefault;
    f.onUpdate = ui->mysqlOnUpdateCheck->isEnabled() && ui->mysqlOnUpdateCheck->isChecked();
    f.onUpdateFunction = m_onUpdateFunction;
    f.generatedExpression = m_generatedExpression;
    f.generatedKind = m_generatedKind;
    f.comment = ui->mysqlCommentEdit->toPlainText();
    f.collation = ui->mysqlCollationCombo->isEnabled() ? ui->mysqlCollationCombo->currentText() : QString();
    f.atStart = ui->mysqlAtStartRadio->isChecked();
    f.after = ui->mysqlAfterCombo->currentText();
    f.invisible = m_invisible;
    f.compressed = m_compressed;
    f.srid = m_srid;
    f.check = m_check;
    return f;
}

QString FieldEditor::buildMySqlScript()
{
    return sql::mysqlFieldStatement(mysqlField(), referenceScript, mysqlLiteral);
}

sql::FirebirdField FieldEditor::firebirdField() const
{
    sql::FirebirdField f;
    f.edit = operation == QLatin1String("E");
    f.table = tableName;
    f.name = ui->firebirdNameEdit->text();
    f.kind = ui->firebirdDomainRadio->isChecked()     ? sql::FirebirdFieldKind::Domain
             : ui->firebirdComputedRadio->isChecked() ? sql::FirebirdFieldKind::Computed
                                                      : sql::FirebirdFieldKind::Basic;
    f.notNull = ui->firebirdNotNullCheck->isChecked();
    f.primaryKey = ui->firebirdPrimaryKeyCheck->isChecked();
    f.atStart = ui->firebirdAtStartRadio->isChecked();
    f.positionEntry = ui->firebirdAfterCombo->currentText();
    f.type = ui->firebirdTypeCombo->currentText();
    f.sizeEnabled = ui->firebirdSizeEdit->isEnabled();
    f.size = ui->firebirdSizeEdit->text();
    f.decimalsEnabled = ui->firebirdDecimalsEdit->isEnabled();
    f.decimals = ui->firebirdDecimalsEdit->text();
    f.subType = ui->firebirdSubTypeCombo->currentText();
    f.arrayBounds = ui->firebirdArrayEdit->text();
    f.characterSet = ui->firebirdCharsetCombo->currentText();
    f.defaultText = ui->firebirdDefaultCombo->currentText();
    f.check = ui->firebirdCheckEdit->text();
    f.collation = ui->firebirdCollationCombo->currentText();
    f.comment = ui->firebirdCommentEdit->toPlainText();
    auto autoIncremento = [](QTabWidget *abas, QWidget *pagina, QCheckBox *usar, QRadioButton *novo, QLineEdit *gerador,
                             QSpinBox *inicial, QComboBox *existente, QCheckBox *gatilho, QLineEdit *nomeGatilho,
                             QCheckBox *procedimento, QLineEdit *nomeProcedimento) {
        return sql::FirebirdAutoIncrement{abas->isTabVisible(abas->indexOf(pagina)),
                                          usar->isChecked(),
                                          novo->isChecked(),
                                          gerador->text(),
                                          inicial->value(),
                                          existente->currentText(),
                                          gatilho->isChecked(),
                                          nomeGatilho->text(),
                                          procedimento->isChecked(),
                                          nomeProcedimento->text()};
    };
    f.basicAutoIncrement = autoIncremento(ui->basicTabs, ui->basicAutoIncrementPage, ui->basicAutoIncrementCheck, ui->basicNewGeneratorRadio, ui->basicGeneratorNameEdit,
                                          ui->basicStartValueSpin, ui->basicExistingGeneratorCombo, ui->basicTriggerCheck, ui->basicTriggerNameEdit, ui->basicProcedureCheck, ui->basicProcedureNameEdit);
    f.domain = ui->domainCombo->currentText();
    f.domainDefault = ui->domainDefaultCombo->currentText();
    f.domainCheck = ui->domainCheckEdit->text();
    f.domainComment = ui->domainCommentEdit->toPlainText();
    f.domainAutoIncrement = autoIncremento(ui->domainTabs, ui->domainAutoIncrementPage, ui->domainAutoIncrementCheck, ui->domainNewGeneratorRadio, ui->domainGeneratorNameEdit,
                                           ui->domainStartValueSpin, ui->domainExistingGeneratorCombo, ui->domainTriggerCheck, ui->domainTriggerNameEdit, ui->domainProcedureCheck, ui->domainProcedureNameEdit);
    f.computedSource = ui->computedSourceEdit->toPlainText();
    f.computedComment = ui->computedCommentEdit->toPlainText();
    f.storedName = dataValue(QStringLiteral("nome_campo"));
    f.storedPosition = dataValue(QStringLiteral("posicao"));
    f.storedDescription = dataValue(QStringLiteral("field_description"));
    f.storedNotNull = dataValue(QStringLiteral("field_not_null_constraint"));
    f.storedDomain = dataValue(QStringLiteral("dominio_name"));
    f.storedDefault = dataValue(QStringLiteral("field_default_value"));
    f.storedType = dataValue(QStringLiteral("tipo_campo"));
    f.storedSubType = dataValue(QStringLiteral("subtype"));
    f.storedSize = dataValue(QStringLiteral("tamanho"));
    return f;
}

QString FieldEditor::buildFirebirdScript()
{
    return sql::firebirdFieldStatements(firebirdField());
}
