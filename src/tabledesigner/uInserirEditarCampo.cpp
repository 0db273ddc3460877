/*
 * Fills and reads the insert-or-edit-field dialog of the table structure editor, with one page per
 * database family. On show, a loader fills its family's page, either from the stored field's
 * key=value lines in DadosCampo, or, for SQLite, from the current row of the Campos dataset;
 * Operacao "E" means editing, anything else inserting. After loading, the loader removes the other
 * families' pages from PageControl1. The type handlers turn size, decimals, collation and
 * attribute controls on or off, and most of them clear what they turn off. camposMySQL and
 * camposFirebird then gather the controls, the stored values and the server's hidden column
 * details into structs for the sql builders.
 */
#include "tabledesigner/uInserirEditarCampo.h"

#include "core/ColumnDetails.h"
#include "core/Handlers.h"
#include "core/InterfaceTexts.h"
#include "core/LanguageTexts.h"
#include "core/uDados.h"
#include "core/uMetadadosMariaDB_ddl.h"
#include "db/Dataset.h"
#include "sql/NameLists.h"
#include "tabledesigner/NewObjectName.h"

#include "ui_uInserirEditarCampo.h"

#include <QDateTime>
#include <stdexcept>

TfInserirEditarCampo *fInserirEditarCampo = nullptr;

namespace {

// Ten language keys for the frame's texts, given to montaMoldura in the constructor and applied
// again on each show by aplicaTextosMoldura.
const StructureEditorTexts kMoldura{languageKey("dcamp_18"), languageKey("dcamp_19"), languageKey("dcamp_20"),
                                    languageKey("dcamp_21"), languageKey("dcamp_22"), languageKey("dcamp_23"),
                                    languageKey("dcamp_24"), languageKey("dcamp_27"), languageKey("dcamp_28"),
                                    languageKey("dcamp_29")};

// Only the MySQL page is translated.
const InterfaceText kTextos[] = {
    caption("Label18", "dcamp_1"),
    caption("GroupBox1", "dcamp_2"),
    caption("rbMyInicio", "dcamp_3"),
    caption("rbMyDepois", "dcamp_4"),
    caption("GroupBox2", "dcamp_5"),
    caption("Label1", "dcamp_6"),
    caption("Label3", "dcamp_7"),
    caption("Label4", "dcamp_8"),
    caption("Label2", "dcamp_9"),
    tabTitle("TabSheet10", "dcamp_10"),
    tabTitle("TabSheet13", "dcamp_11"),
    caption("Label5", "dcamp_12"),
    caption("Label6", "dcamp_13"),
    caption("Label7", "dcamp_14"),
    caption("cbMyAceitaNulo", "dcamp_15"),
    caption("cbMyOnUpdate", "dcamp_16"),
    caption("cbMyAutoIncremento", "dcamp_17"),
};

// The comparison is exact and case-sensitive, so callers first lowercase or uppercase the value:
// "INT" does not match {"int"}, but "int" does.
bool umDe(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

// Selects the item of a drop-down list that equals text (ignoring case); a value the list
// lacks (a type or collation of a newer server) is added so that it is written back as it is.
void selecionaOuAcrescenta(QComboBox *combo, const QString &text)
{
    // MatchFixedString matches whole text without regard to case, so "VARCHAR" selects "varchar";
    // an empty text that is not found leaves index -1, which means no selection.
    int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Replaces the items of an editable combo box and keeps the text typed in it.
void trocaItens(QComboBox *combo, const QStringList &items)
{
    // clear() also empties the edit text, so the typed text is saved first and put back
    // afterwards.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

void ativa(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

void ativaELimpa(QLineEdit *edit, bool enabled)
{
    // A field that is turned off is emptied, so its old value cannot reach the builders while it
    // is off; turning a field on keeps its content.
    edit->setEnabled(enabled);
    if (!enabled)
        edit->clear();
}

void ativaELimpa(QComboBox *combo, bool enabled)
{
    combo->setEnabled(enabled);
    if (!enabled) {
        // An editable combo loses its text, while a fixed list loses its selection.
        if (combo->isEditable())
            combo->setEditText(QString());
        else
            combo->setCurrentIndex(-1);
    }
}

QStringList tiposMySQL()
{
    // Lowercased, so that umDe's lowercase tests and the tiposMySQL().contains check match the
    // items of cbMyTipo.
    return TiposMySQL.toLower().split(QLatin1Char(','));
}

} // namespace

TfInserirEditarCampo::TfInserirEditarCampo(QWidget *parent)
    : StructureEditorFrame(parent), ui(std::make_unique<Ui::TfInserirEditarCampo>())
{
    ui->setupUi(this);
    montaMoldura(ui->PageControl1, kMoldura);

    connectHandler(ui->cbMyTipo, &QComboBox::currentIndexChanged, this, [this] { cbMyTipoChange(); });
    // The PostgreSQL type is typed text in an editable combo whose items are cleared on load, so
    // it is followed by text changes rather than index changes.
    connectHandler(ui->cbPgTipo, &QComboBox::currentTextChanged, this, [this] { cbPgTipoChange(); });
    connectHandler(ui->cbSqTipo, &QComboBox::currentIndexChanged, this, [this] { cbSqTipoChange(); });
    connectHandler(ui->cbFbTipo, &QComboBox::currentIndexChanged, this, [this] { cbFbTipoChange(); });
    connectHandler(ui->cbFbSubTipo, &QComboBox::currentIndexChanged, this, [this] { cbFbSubTipoChange(); });
    connectHandler(ui->cbFbTabCaracteres, &QComboBox::currentIndexChanged, this, [this] { cbFbTabCaracteresChange(); });
    connectHandler(ui->cbFbDominios, &QComboBox::currentIndexChanged, this, [this] { cbFbDominiosChange(); });
    connectHandler(ui->rbFbTipoBasico, &QRadioButton::toggled, this, &TfInserirEditarCampo::rbFbTipoBasicoChange);
    connectHandler(ui->rbFbDominio, &QRadioButton::toggled, this, &TfInserirEditarCampo::rbFbDominioChange);
    connectHandler(ui->rbFbProcessado, &QRadioButton::toggled, this, &TfInserirEditarCampo::rbFbProcessadoChange);
    connectHandler(ui->RadioButton1, &QRadioButton::toggled, this, &TfInserirEditarCampo::RadioButton1Change);
    connectHandler(ui->RadioButton3, &QRadioButton::toggled, this, &TfInserirEditarCampo::RadioButton3Change);
    connectHandler(ui->CheckBox1, &QCheckBox::toggled, this, &TfInserirEditarCampo::CheckBox1Change);
    connectHandler(ui->CheckBox2, &QCheckBox::toggled, this, &TfInserirEditarCampo::CheckBox2Change);
    connectHandler(ui->CheckBox3, &QCheckBox::toggled, this, &TfInserirEditarCampo::CheckBox3Change);
    connectHandler(ui->CheckBox4, &QCheckBox::toggled, this, &TfInserirEditarCampo::CheckBox4Change);
    connectHandler(ui->CheckBox5, &QCheckBox::toggled, this, &TfInserirEditarCampo::CheckBox5Change);
    connectHandler(ui->CheckBox6, &QCheckBox::toggled, this, &TfInserirEditarCampo::CheckBox6Change);
    // The auto-increment pages fill in their generator, trigger and procedure names each time they
    // are shown.
    connectHandler(ui->PageControl4, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->PageControl4->widget(index) == ui->TabSheet8)
            TabSheet8Show();
    });
    connectHandler(ui->PageControl6, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->PageControl6->widget(index) == ui->TabSheet11)
            TabSheet11Show();
    });
    // The design-time state of the Firebird page.
    CheckBox1Change();
    CheckBox2Change();
    CheckBox3Change();
    CheckBox4Change();
    CheckBox5Change();
    CheckBox6Change();
    RadioButton1Change();
    RadioButton3Change();
    // Among the initial states, this also hides the auto-increment page, unless the type shown in
    // the form is an integer or exact numeric type.
    cbFbTipoChange();
}

TfInserirEditarCampo::~TfInserirEditarCampo() = default;

// Looks the name up in DadosCampo, the stored field's key=value lines.
QString TfInserirEditarCampo::dado(const QString &nome) const
{
    return valorDaLinha(DadosCampo, nome);
}

void TfInserirEditarCampo::FormShow()
{
    // The translated captions go first, because the loaders then overwrite the page's tab title
    // with the insert or edit caption.
    applyInterfaceTexts(this, kTextos, *Idioma);
    aplicaTextosMoldura();
    CarregaDados();
}

// Gives "new_field" when ListaCampos does not contain that text; otherwise it gives the result of
// nomeComDataHora for "new_field_".
QString TfInserirEditarCampo::nomeNovoCampo() const
{
    const QString nome = QStringLiteral("new_field");
    if (!ListaCampos.contains(nome))
        return nome;
    return nomeComDataHora(nome + QLatin1Char('_'));
}

void TfInserirEditarCampo::CarregaDadosMySQL()
{
    const int pagina = ui->PageControl1->indexOf(ui->TabSheet1);
    ui->PageControl1->setTabText(pagina, Idioma->value("dcamp_25"));
    const bool editando = Operacao == QLatin1String("E");
    const QString nome = dado(QStringLiteral("nome_campo"));
    ui->edMyNome->setText(editando ? nome : QStringLiteral("novo_campo"));
    ui->cbMyPosicao->clear();
    ui->cbMyPosicao->addItems(sql::splitQuotedNames(ListaCampos));
    {
        // Signals are blocked so cbMyTipoChange does not run while the list is half rebuilt; it is
        // called explicitly once the type is chosen.
        const QSignalBlocker bloqueio(ui->cbMyTipo);
        ui->cbMyTipo->clear();
        ui->cbMyTipo->addItems(tiposMySQL());
    }
    ui->cbMyColacao->clear();
    // The empty first item means no collation clause.
    ui->cbMyColacao->addItem(QString());
    ui->cbMyColacao->addItems(ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts));

    if (editando) {
        ui->PageControl1->setTabText(pagina, Idioma->value("dcamp_26") + QStringLiteral(" `") + nome + u'`');
        // The field's own name is removed from the position list, and its former index picks the
        // position. For example, editing b among a, b, c gives proprio 1; the list becomes a, c,
        // and index 0 (a) is selected with "after". At index 0, or when the name is not found, "at
        // start" is used instead.
        const int proprio = ui->cbMyPosicao->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (proprio >= 0)
            ui->cbMyPosicao->removeItem(proprio);
        if (proprio <= 0) {
            ui->rbMyInicio->setChecked(true);
            ui->cbMyPosicao->setCurrentIndex(-1);
        } else {
            ui->cbMyPosicao->setCurrentIndex(proprio - 1);
            ui->rbMyDepois->setChecked(true);
        }

        // The server's details for the column, which the page has no controls for, are kept in
        // members so that camposMySQL can pass them on unchanged.
        const ColumnDetails detalhes = LeDetalhesColunaMariaDB(NomeTabela, nome);
        m_padraoExpressao = detalhes.defaultExpression;
        m_funcaoOnUpdate = detalhes.onUpdateFunction;
        m_expressaoGerada = detalhes.generationExpression;
        m_tipoGerada = detalhes.generationKind;
        m_invisivel = detalhes.invisible;
        m_comprimida = detalhes.compressed;
        m_srid = detalhes.srid;
        m_check = detalhes.check;
        m_padraoEhLiteral = detalhes.literalDefault;
        // The stored literal default is kept, so camposMySQL can tell whether its text is still
        // unchanged.
        m_padraoLiteral = dado(QStringLiteral("valor_padrao"));

        const QString tipo = dado(QStringLiteral("tipo_campo"));
        {
            const QSignalBlocker bloqueio(ui->cbMyTipo);
            // The type is set with signals blocked and then applied once, so the enabled states
            // are right before the controls below are filled; each control is filled only when it
            // is enabled.
            selecionaOuAcrescenta(ui->cbMyTipo, tipo);
        }
        cbMyTipoChange();
        const QString tipoMinusculo = tipo.toLower();
        if (tipoMinusculo == QLatin1String("enum") || tipoMinusculo == QLatin1String("set"))
            ui->edMyEnumSetValores->setText(dado(QStringLiteral("atributos")));
        if (ui->edMyTamanho->isEnabled()) {
            // Integers: the display width of the column type, not the numeric precision.
            const QString largura = columndetails::displayWidth(detalhes.columnType);
            // A display width from the column type wins over the stored size. An integer type
            // found on the server with no width gets an empty size, and a size of "0" is also
            // shown empty.
            QString tamanho = largura.isEmpty() ? dado(QStringLiteral("tamanho")) : largura;
            if (detalhes.found && largura.isEmpty()
                && umDe(tipoMinusculo, {"int", "tinyint", "smallint", "mediumint", "bigint"}))
                tamanho.clear();
            ui->edMyTamanho->setText(tamanho == QLatin1String("0") ? QString() : tamanho);
        }
        if (ui->edMyDecimal->isEnabled())
            ui->edMyDecimal->setText(dado(QStringLiteral("decimal")));
        if (ui->cbMyColacao->isEnabled())
            selecionaOuAcrescenta(ui->cbMyColacao, dado(QStringLiteral("collation")));
        if (ui->cbMyAtributos->isEnabled())
            ui->cbMyAtributos->setCurrentIndex(ui->cbMyAtributos->findText(dado(QStringLiteral("atributos")),
                                                                           Qt::MatchFixedString));
        // An expression default from the server is shown in place of the stored value.
        ui->cbMyValorPadrao->setEditText(m_padraoExpressao.isEmpty() ? dado(QStringLiteral("valor_padrao"))
                                                                     : m_padraoExpressao);
        ui->cbMyAceitaNulo->setChecked(dado(QStringLiteral("aceita_nulo")) == QLatin1String("YES"));
        const QString extra = dado(QStringLiteral("extra"));
        // Both flags are read from the extra text without regard to case, for example
        // "auto_increment" or "on update CURRENT_TIMESTAMP".
        ui->cbMyAutoIncremento->setChecked(extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive));
        ui->cbMyOnUpdate->setChecked(extra.contains(QLatin1String("on update"), Qt::CaseInsensitive));
        ui->edMyComentario->setPlainText(dado(QStringLiteral("comentario")));
        // The clause is built from the controls right after loading, before the user changes
        // anything, and MontaScriptMySQL hands it to the statement builder as ScriptReferencia.
        ScriptReferencia = sql::mysqlFieldClause(camposMySQL(), mysqlLiteral);
    } else {
        // A new field starts as INT; the index change runs cbMyTipoChange, and the explicit call
        // below runs it again after the name is set.
        selecionaOuAcrescenta(ui->cbMyTipo, QStringLiteral("INT"));
        // A new field goes after the last existing field, or at the start when the table has no
        // fields.
        if (ui->cbMyPosicao->count() > 0) {
            ui->cbMyPosicao->setCurrentIndex(ui->cbMyPosicao->count() - 1);
            ui->rbMyDepois->setChecked(true);
        } else {
            ui->rbMyInicio->setChecked(true);
        }
        ui->edMyNome->setText(nomeNovoCampo());
        cbMyTipoChange();
    }
    // Each removal moves the next page into index 1, so three calls remove the three pages after
    // the first, which leaves the MySQL page alone.
    for (int i = 0; i < 3; ++i)
        ui->PageControl1->removeTab(1);
}

void TfInserirEditarCampo::CarregaDadosPostgreSQL()
{
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->TabSheet2), Idioma->value("dcamp_25"));
    ui->cbPgTipo->clear();
    ui->cbPgColacao->clear();
    ui->cbPgColacao->addItem(QString());
    ui->cbPgColacao->addItems(ListaColacoes.split(QLatin1Char(','), Qt::SkipEmptyParts));
    if (Operacao == QLatin1String("E")) {
        const QString nome = dado(QStringLiteral("nome_campo"));
        ui->edPgNome->setText(nome);
        ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->TabSheet2),
                                     Idioma->value("dcamp_26") + u' ' + nome);
        QString tipo = dado(QStringLiteral("tipo_campo"));
        // A leading underscore is dropped from the type, and the tipo_campo line in DadosCampo is
        // rewritten to match, so later dado reads agree; for example "_int4" becomes "int4".
        if (tipo.startsWith(QLatin1Char('_'))) {
            tipo.remove(0, 1);
            for (QString &linha : DadosCampo)
                if (linha.startsWith(QLatin1String("tipo_campo=")))
                    linha = QStringLiteral("tipo_campo=") + tipo;
        }
        ui->cbPgTipo->setEditText(tipo);
        // Called explicitly, so the enabled states are set before the size, decimals and collation
        // are filled in.
        cbPgTipoChange();
        const QString tamanho = dado(QStringLiteral("tamanho"));
        if (ui->edPgTamanho->isEnabled() && tamanho != QLatin1String("0"))
            ui->edPgTamanho->setText(tamanho);
        if (ui->edPgDecimal->isEnabled())
            ui->edPgDecimal->setText(dado(QStringLiteral("decimal")));
        if (ui->cbPgColacao->isEnabled())
            selecionaOuAcrescenta(ui->cbPgColacao, dado(QStringLiteral("collation")));
        ui->edPgValorPadrao->setEditText(dado(QStringLiteral("valor_padrao")));
        ui->cbPgAceitaNulo->setChecked(dado(QStringLiteral("aceita_nulo")) == QLatin1String("YES"));
        // toInt gives 0 for an empty or non-numeric value.
        ui->edPgMatriz->setValue(dado(QStringLiteral("n_dim_matriz")).toInt());
        ui->edPgComentario->setPlainText(dado(QStringLiteral("comentario")));
    } else {
        // A new field starts as not accepting nulls, both in DadosCampo and in the check box.
        DadosCampo << QStringLiteral("aceita_nulo=no");
        ui->cbPgAceitaNulo->setChecked(false);
        ui->cbPgTipo->setEditText(QStringLiteral("int4"));
        ui->edPgNome->setText(nomeNovoCampo());
        cbPgTipoChange();
    }
    // For pages A, B, C and D: removing index 0 leaves B, C, D; removing index 1 twice leaves only
    // B, the page that was second.
    ui->PageControl1->removeTab(0);
    ui->PageControl1->removeTab(1);
    ui->PageControl1->removeTab(1);
}

void TfInserirEditarCampo::CarregaDadosSQLite()
{
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->TabSheet3), Idioma->value("dcamp_25"));
    // Editing reads the current row of Campos by column name. With no Campos, editing falls back
    // to the new-field defaults, and a missing column throws runtime_error.
    if (Operacao == QLatin1String("E") && Campos) {
        const int linha = Campos->recNo();
        auto valor = [&](const char *campo) {
            const int coluna = Campos->fieldIndex(QLatin1String(campo));
            if (coluna < 0)
                throw std::runtime_error(std::string("the field list has no column ") + campo);
            return Campos->text(linha, coluna);
        };
        const QString nome = valor("nome_campo");
        ui->edSqNome->setText(nome);
        ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->TabSheet3),
                                     Idioma->value("dcamp_26") + u' ' + nome);
        QString tipo = valor("tipo");
        if (tipo.startsWith(QLatin1Char('_')))
            tipo.remove(0, 1);
        // The lookup ignores case; a type that is not in the list gives index -1, which leaves no
        // type selected.
        ui->cbSqTipo->setCurrentIndex(ui->cbSqTipo->findText(tipo, Qt::MatchFixedString));
        cbSqTipoChange();
        const QString tamanho = valor("tamanho");
        if (ui->edSqTamanho->isEnabled() && tamanho != QLatin1String("0"))
            ui->edSqTamanho->setText(tamanho);
        if (ui->edSqDecimal->isEnabled())
            ui->edSqDecimal->setText(valor("decimal"));
        if (ui->cbSqColacao->isEnabled())
            ui->cbSqColacao->setCurrentIndex(ui->cbSqColacao->findText(valor("collation"), Qt::MatchFixedString));
        ui->cbSqValorPadrao->setEditText(valor("valor_padrao"));
        // Not-null is read from "1", and the primary key from the key column being "PRI".
        ui->cbSqNaoNulo->setChecked(valor("nao_nulo") == QLatin1String("1"));
        ui->cbSqChavePrimaria->setChecked(valor("chave") == QLatin1String("PRI"));
    } else {
        ui->cbSqNaoNulo->setChecked(false);
        ui->cbSqTipo->setCurrentIndex(ui->cbSqTipo->findText(QStringLiteral("INTEGER")));
        ui->edSqNome->setText(nomeNovoCampo());
        cbSqTipoChange();
    }
    // Three removals at index 0 leave only the last of four pages.
    for (int i = 0; i < 3; ++i)
        ui->PageControl1->removeTab(0);
}

// The Firebird page keeps its design-time state: its lists have no source on these servers.
void TfInserirEditarCampo::CarregaDadosFirebird() {}

void TfInserirEditarCampo::cbMyTipoChange()
{
    const QString tipo = ui->cbMyTipo->currentText().toLower();
    // Attributes, collation and auto-increment start disabled, and the tests below turn them on
    // for each type. For example, "int" gets size, attributes and auto-increment; "varchar" gets
    // collation and size; "decimal" gets size, decimals and attributes, but auto-increment is
    // turned off again at the end.
    ativa({ui->Label6, ui->cbMyAtributos, ui->Label5, ui->cbMyColacao, ui->cbMyAutoIncremento}, false);
    trocaItens(ui->cbMyValorPadrao,
               tipo == QLatin1String("timestamp")
                   ? QStringList{QString(), QStringLiteral("NULL"), QStringLiteral("CURRENT_TIMESTAMP")}
                   : QStringList{QString(), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("NULL")});
    if (umDe(tipo, {"char", "varchar", "tinytext", "text", "mediumtext", "longtext", "enum", "set"}))
        ativa({ui->Label5, ui->cbMyColacao}, true);
    // The server takes ON UPDATE on these two types only.
    ui->cbMyOnUpdate->setEnabled(umDe(tipo, {"timestamp", "datetime"}));

    // A type outside the list, such as one added by selecionaOuAcrescenta, gets no size, decimals
    // or value list.
    const bool conhecido = tiposMySQL().contains(tipo);
    if (!conhecido
        || umDe(tipo, {"date", "year", "tinyblob", "blob", "mediumblob", "longblob", "tinytext", "text", "mediumtext",
                       "longtext", "geometry", "point", "linestring", "polygon", "multipoint", "multilinestring",
                       "multipolygon", "geometrycollection", "boolean", "serial"})) {
        // A type outside the list is written as it is, without a size.
        ativa({ui->edMyTamanho, ui->edMyDecimal, ui->edMyEnumSetValores}, false);
    } else if (umDe(tipo, {"set", "enum"})) {
        ui->edMyEnumSetValores->setEnabled(true);
        ativa({ui->edMyTamanho, ui->edMyDecimal}, false);
    } else {
        // time, datetime and timestamp take their fractional-second precision here.
        ui->edMyEnumSetValores->setEnabled(false);
        ui->edMyTamanho->setEnabled(true);
    }

    if (umDe(tipo, {"int", "tinyint", "smallint", "mediumint", "integer", "bigint", "real", "double", "float",
                    "decimal", "numeric"})) {
        ativa({ui->Label6, ui->cbMyAtributos, ui->cbMyAutoIncremento}, true);
        // The attribute list is rebuilt on each type change, which drops the chosen attribute; for
        // this reason CarregaDadosMySQL sets the attribute only after calling this handler.
        ui->cbMyAtributos->clear();
        ui->cbMyAtributos->addItems({QString(), QStringLiteral("unsigned"), QStringLiteral("unsigned zerofill")});
    } else if (umDe(tipo, {"tinytext", "text", "mediumtext", "longtext"})) {
        ativa({ui->Label6, ui->cbMyAtributos}, true);
        ui->cbMyAtributos->clear();
        ui->cbMyAtributos->addItems({QString(), QStringLiteral("binary")});
    }
    // Only float, double and decimal take a decimals value; "numeric" and "real" keep it disabled
    // even though size is enabled for them.
    if (umDe(tipo, {"float", "double", "decimal"})) {
        ui->edMyDecimal->setEnabled(true);
        ui->cbMyAutoIncremento->setEnabled(false);
    } else {
        ui->edMyDecimal->setEnabled(false);
    }
}

void TfInserirEditarCampo::cbPgTipoChange()
{
    const QString tipo = ui->cbPgTipo->currentText().toLower();
    // For example, "numeric" enables size and decimals and clears the collation; "text" enables
    // the collation and clears size and decimals.
    ativaELimpa(ui->cbPgColacao, umDe(tipo, {"bpchar", "char", "character", "text", "varbit", "varchar"}));
    const bool tamanho = umDe(tipo, {"bit", "bpchar", "char", "interval", "numeric", "time", "timestamp", "timestamptz",
                                     "timetz", "varbit", "varchar", "character", "character varying"});
    ativaELimpa(ui->edPgTamanho, tamanho);
    ativaELimpa(ui->edPgDecimal, tamanho && tipo == QLatin1String("numeric"));
}

void TfInserirEditarCampo::cbSqTipoChange()
{
    const QString tipo = ui->cbSqTipo->currentText().toUpper();
    // The collation is only disabled here, not cleared, so its selection stays when the type
    // changes.
    ui->cbSqColacao->setEnabled(umDe(tipo, {"TEXT", "CHAR", "VARCHAR", "BLOB"}));
    const bool tamanho = umDe(tipo, {"CHAR", "NUMERIC", "VARCHAR"});
    ativaELimpa(ui->edSqTamanho, tamanho);
    ativaELimpa(ui->edSqDecimal, tamanho && tipo == QLatin1String("NUMERIC"));
}

void TfInserirEditarCampo::cbFbTipoChange()
{
    const QString tipo = ui->cbFbTipo->currentText().toUpper();
    ativa({ui->cbFbTabCaracteres, ui->cbFbColacao, ui->cbFbSubTipo}, false);
    // Whether this page is visible is what camposFirebird passes as the first value of the basic
    // auto-increment.
    ui->PageControl4->setTabVisible(ui->PageControl4->indexOf(ui->TabSheet8),
                                    umDe(tipo, {"SMALLINT", "INTEGER", "BIGINT", "NUMERIC", "DECIMAL"}));
    // For BLOB, the subtype is set to TEXT with signals blocked, so cbFbSubTipoChange does not
    // run; the character-set and collation states are set just below instead.
    if (tipo == QLatin1String("BLOB")) {
        ui->cbFbSubTipo->setEnabled(true);
        const QSignalBlocker bloqueio(ui->cbFbSubTipo);
        ui->cbFbSubTipo->setCurrentIndex(ui->cbFbSubTipo->findText(QStringLiteral("TEXT")));
    }
    if (umDe(tipo, {"CHAR", "VARCHAR", "BLOB"})) {
        ativa({ui->cbFbTabCaracteres, ui->cbFbColacao}, true);
        if (tipo == QLatin1String("BLOB")) {
            if (ui->cbFbSubTipo->currentText() == QLatin1String("TEXT")) {
                ativaELimpa(ui->cbFbColacao, false);
            } else {
                ativaELimpa(ui->cbFbColacao, false);
                ativaELimpa(ui->cbFbTabCaracteres, false);
            }
        }
    } else {
        ativaELimpa(ui->cbFbTabCaracteres, false);
        ativaELimpa(ui->cbFbColacao, false);
    }
    // Size is enabled for BLOB as well as for the character and exact numeric types, and decimals
    // only for NUMERIC and DECIMAL.
    ativaELimpa(ui->edFbTamanho, umDe(tipo, {"CHAR", "DECIMAL", "NUMERIC", "VARCHAR", "BLOB"}));
    ativaELimpa(ui->edFbDecimal, umDe(tipo, {"NUMERIC", "DECIMAL"}));
}

void TfInserirEditarCampo::cbFbSubTipoChange()
{
    // A text subtype keeps the character set and clears the collation; any other subtype turns off
    // and clears the character set.
    if (ui->cbFbSubTipo->currentText() == QLatin1String("TEXT")) {
        ui->cbFbTabCaracteres->setEnabled(true);
        ativaELimpa(ui->cbFbColacao, false);
    } else {
        ui->cbFbColacao->setEnabled(false);
        ativaELimpa(ui->cbFbTabCaracteres, false);
    }
}

void TfInserirEditarCampo::cbFbTabCaracteresChange()
{
    ui->cbFbColacao->clear();
    db::Dataset *colacoes = dm ? dm->CharCollations : nullptr;
    if (!colacoes)
        return;
    // The list is left empty when the data module, its collation dataset or either column is
    // missing.
    const int conjunto = colacoes->fieldIndex(QStringLiteral("CHARSET_NAME"));
    const int colacao = colacoes->fieldIndex(QStringLiteral("COLLATION_NAME"));
    if (conjunto < 0 || colacao < 0)
        return;
    // Only rows whose character set equals the selected one exactly (case-sensitive) are added.
    for (int linha = 0; linha < colacoes->rowCount(); ++linha)
        if (colacoes->text(linha, conjunto) == ui->cbFbTabCaracteres->currentText())
            ui->cbFbColacao->addItem(colacoes->text(linha, colacao));
}

void TfInserirEditarCampo::cbFbDominiosChange() {}

void TfInserirEditarCampo::copiaValoresFirebird(int destino)
{
    // Indices 0, 1 and 2 are the basic, domain and computed pages, matching Notebook1's pages and
    // the radio handlers, which call this before changing m_paginaFirebird.
    const int origem = m_paginaFirebird;
    if (origem == destino)
        return;
    // The comment is always copied; all other values are copied only between the basic and domain
    // pages.
    QPlainTextEdit *comentarios[] = {ui->edFbComentario, ui->edMyComentario3, ui->Memo3};
    comentarios[destino]->setPlainText(comentarios[origem]->toPlainText());
    if (origem == 2 || destino == 2)
        return;
    const bool basico = origem == 0;
    // par orders each pair by the source page. For example, going from domain (1) to basic (0),
    // basico is false, so cbFbValorPadraoPaginaDominio's text goes into cbFbValorPadrao.
    auto par = [basico](auto *a, auto *b) { return basico ? std::pair{a, b} : std::pair{b, a}; };
    auto [padraoDe, padraoPara] = par(ui->cbFbValorPadrao, ui->cbFbValorPadraoPaginaDominio);
    padraoPara->setEditText(padraoDe->currentText());
    for (auto [de, para] : {par(ui->edFbValidador, ui->edMyComentario2), par(ui->Edit1, ui->Edit4),
                            par(ui->Edit2, ui->Edit5), par(ui->Edit3, ui->Edit6)})
        para->setText(de->text());
    for (auto [de, para] : {par(ui->CheckBox1, ui->CheckBox4), par(ui->CheckBox2, ui->CheckBox5),
                            par(ui->CheckBox3, ui->CheckBox6)})
        para->setChecked(de->isChecked());
    for (auto [de, para] : {par(ui->RadioButton1, ui->RadioButton3), par(ui->RadioButton2, ui->RadioButton4)})
        para->setChecked(de->isChecked());
    auto [spinDe, spinPara] = par(ui->SpinEdit1, ui->SpinEdit2);
    spinPara->setValue(spinDe->value());
    auto [geradorDe, geradorPara] = par(ui->ComboBox1, ui->ComboBox2);
    geradorPara->setCurrentText(geradorDe->currentText());
}

void TfInserirEditarCampo::rbFbTipoBasicoChange()
{
    // toggled fires for the button that turns off as well as for the one that turns on; only the
    // one that turns on acts, so each switch copies once.
    if (!ui->rbFbTipoBasico->isChecked())
        return;
    copiaValoresFirebird(0);
    m_paginaFirebird = 0;
    ui->Notebook1->setCurrentIndex(0);
    ui->cbFBAceitaNulo->setVisible(true);
}

void TfInserirEditarCampo::rbFbDominioChange()
{
    if (!ui->rbFbDominio->isChecked())
        return;
    copiaValoresFirebird(1);
    m_paginaFirebird = 1;
    ui->Notebook1->setCurrentIndex(1);
    ui->cbFBAceitaNulo->setVisible(true);
}

void TfInserirEditarCampo::rbFbProcessadoChange()
{
    if (!ui->rbFbProcessado->isChecked())
        return;
    copiaValoresFirebird(2);
    m_paginaFirebird = 2;
    ui->Notebook1->setCurrentIndex(2);
    // The not-null box is hidden on the computed page.
    ui->cbFBAceitaNulo->setVisible(false);
}

void TfInserirEditarCampo::RadioButton1Change()
{
    // A new generator enables its name and initial value; otherwise only the list of existing
    // generators is enabled.
    const bool novo = ui->RadioButton1->isChecked();
    ativa({ui->Edit1, ui->SpinEdit1, ui->LabelGer1, ui->LabelIni1}, novo);
    ativa({ui->ComboBox1, ui->LabelExi1}, !novo);
}

void TfInserirEditarCampo::RadioButton3Change()
{
    const bool novo = ui->RadioButton3->isChecked();
    ativa({ui->Edit4, ui->SpinEdit2, ui->LabelGer2, ui->LabelIni2}, novo);
    ativa({ui->ComboBox2, ui->LabelExi2}, !novo);
}

void TfInserirEditarCampo::CheckBox1Change()
{
    ui->PageControl2->setEnabled(ui->CheckBox1->isChecked());
}

void TfInserirEditarCampo::CheckBox2Change()
{
    ativa({ui->Edit2, ui->LabelTrig1}, ui->CheckBox2->isChecked());
}

void TfInserirEditarCampo::CheckBox3Change()
{
    ativa({ui->Edit3, ui->LabelProc1}, ui->CheckBox3->isChecked());
}

void TfInserirEditarCampo::CheckBox4Change()
{
    ui->PageControl5->setEnabled(ui->CheckBox4->isChecked());
}

void TfInserirEditarCampo::CheckBox5Change()
{
    ativa({ui->Edit5, ui->LabelTrig2}, ui->CheckBox5->isChecked());
}

void TfInserirEditarCampo::CheckBox6Change()
{
    ativa({ui->Edit6, ui->LabelProc2}, ui->CheckBox6->isChecked());
}

void TfInserirEditarCampo::TabSheet8Show()
{
    // The names are rebuilt from the table name each time the page is shown, which replaces typed
    // names; for a table CLIENTES they are GEN_CLIENTES_ID, TG_CLIENTES_BI and SP_CLIENTES_ID.
    ui->Edit1->setText(QStringLiteral("GEN_") + NomeTabela + QStringLiteral("_ID"));
    ui->Edit2->setText(QStringLiteral("TG_") + NomeTabela + QStringLiteral("_BI"));
    ui->Edit3->setText(QStringLiteral("SP_") + NomeTabela + QStringLiteral("_ID"));
}

void TfInserirEditarCampo::TabSheet11Show()
{
    ui->Edit4->setText(QStringLiteral("GEN_") + NomeTabela + QStringLiteral("_ID"));
    ui->Edit5->setText(QStringLiteral("TG_") + NomeTabela + QStringLiteral("_BI"));
    ui->Edit6->setText(QStringLiteral("SP_") + NomeTabela + QStringLiteral("_ID"));
}

sql::MySqlField TfInserirEditarCampo::camposMySQL() const
{
    sql::MySqlField f;
    // Stored values from DadosCampo go together with the current controls, and each value comes
    // with its control's enabled state.
    f.edit = Operacao == QLatin1String("E");
    f.table = NomeTabela;
    f.storedName = dado(QStringLiteral("nome_campo"));
    f.storedType = dado(QStringLiteral("tipo_campo"));
    f.storedComment = dado(QStringLiteral("comentario"));
    f.name = ui->edMyNome->text();
    f.type = ui->cbMyTipo->currentText();
    f.sizeEnabled = ui->edMyTamanho->isEnabled();
    f.size = ui->edMyTamanho->text();
    f.decimalsEnabled = ui->edMyDecimal->isEnabled();
    f.decimals = ui->edMyDecimal->text();
    f.valuesEnabled = ui->edMyEnumSetValores->isEnabled();
    f.values = ui->edMyEnumSetValores->text();
    f.attributesEnabled = ui->cbMyAtributos->isEnabled();
    f.attributes = ui->cbMyAtributos->currentText();
    f.acceptsNull = ui->cbMyAceitaNulo->isChecked();
    f.autoIncrementEnabled = ui->cbMyAutoIncremento->isEnabled();
    f.autoIncrement = ui->cbMyAutoIncremento->isChecked();
    f.defaultText = ui->cbMyValorPadrao->currentText();
    // A default the server holds as an expression stays one while its text is unchanged.
    f.defaultIsExpression = !m_padraoExpressao.isEmpty() && f.defaultText == m_padraoExpressao;
    // So does a text the server holds as a literal, even one that reads NULL or a number.
    f.defaultIsLiteral = m_padraoEhLiteral && f.defaultText == m_padraoLiteral;
    // ON UPDATE is passed only while its box is enabled, which cbMyTipoChange allows for timestamp
    // and datetime only.
    f.onUpdate = ui->cbMyOnUpdate->isEnabled() && ui->cbMyOnUpdate->isChecked();
    f.onUpdateFunction = m_funcaoOnUpdate;
    f.generatedExpression = m_expressaoGerada;
    f.generatedKind = m_tipoGerada;
    f.comment = ui->edMyComentario->toPlainText();
    // A disabled collation is passed as empty, whatever the combo still holds.
    f.collation = ui->cbMyColacao->isEnabled() ? ui->cbMyColacao->currentText() : QString();
    f.atStart = ui->rbMyInicio->isChecked();
    f.after = ui->cbMyPosicao->currentText();
    f.invisible = m_invisivel;
    f.compressed = m_comprimida;
    f.srid = m_srid;
    f.check = m_check;
    return f;
}

QString TfInserirEditarCampo::MontaScriptMySQL()
{
    return sql::mysqlFieldStatement(camposMySQL(), ScriptReferencia, mysqlLiteral);
}

sql::FirebirdField TfInserirEditarCampo::camposFirebird() const
{
    sql::FirebirdField f;
    f.edit = Operacao == QLatin1String("E");
    f.table = NomeTabela;
    f.name = ui->edFbNome->text();
    // The kind comes from the three radio buttons, with basic when neither domain nor computed is
    // checked.
    f.kind = ui->rbFbDominio->isChecked()      ? sql::FirebirdFieldKind::Domain
             : ui->rbFbProcessado->isChecked() ? sql::FirebirdFieldKind::Computed
                                               : sql::FirebirdFieldKind::Basic;
    f.notNull = ui->cbFBAceitaNulo->isChecked();
    f.primaryKey = ui->cbFbChavePri->isChecked();
    f.atStart = ui->rbFbInicio->isChecked();
    f.positionEntry = ui->cbFbPosicao->currentText();
    f.type = ui->cbFbTipo->currentText();
    f.sizeEnabled = ui->edFbTamanho->isEnabled();
    f.size = ui->edFbTamanho->text();
    f.decimalsEnabled = ui->edFbDecimal->isEnabled();
    f.decimals = ui->edFbDecimal->text();
    f.subType = ui->cbFbSubTipo->currentText();
    f.arrayBounds = ui->edFbMatriz->text();
    f.characterSet = ui->cbFbTabCaracteres->currentText();
    f.defaultText = ui->cbFbValorPadrao->currentText();
    f.check = ui->edFbValidador->text();
    f.collation = ui->cbFbColacao->currentText();
    f.comment = ui->edFbComentario->toPlainText();
    auto autoIncremento = [](QTabWidget *abas, QWidget *pagina, QCheckBox *usar, QRadioButton *novo, QLineEdit *gerador,
                             QSpinBox *inicial, QComboBox *existente, QCheckBox *gatilho, QLineEdit *nomeGatilho,
                             QCheckBox *procedimento, QLineEdit *nomeProcedimento) {
        // The first value is the visibility of the auto-increment page on that page's tab widget.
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
    f.basicAutoIncrement = autoIncremento(ui->PageControl4, ui->TabSheet8, ui->CheckBox1, ui->RadioButton1, ui->Edit1,
                                          ui->SpinEdit1, ui->ComboBox1, ui->CheckBox2, ui->Edit2, ui->CheckBox3, ui->Edit3);
    f.domain = ui->cbFbDominios->currentText();
    f.domainDefault = ui->cbFbValorPadraoPaginaDominio->currentText();
    f.domainCheck = ui->edMyComentario2->text();
    f.domainComment = ui->edMyComentario3->toPlainText();
    f.domainAutoIncrement = autoIncremento(ui->PageControl6, ui->TabSheet11, ui->CheckBox4, ui->RadioButton3, ui->Edit4,
                                           ui->SpinEdit2, ui->ComboBox2, ui->CheckBox5, ui->Edit5, ui->CheckBox6, ui->Edit6);
    f.computedSource = ui->Memo1->toPlainText();
    f.computedComment = ui->Memo3->toPlainText();
    // The values stored in DadosCampo go with the current controls for the statement builder.
    f.storedName = dado(QStringLiteral("nome_campo"));
    f.storedPosition = dado(QStringLiteral("posicao"));
    f.storedDescription = dado(QStringLiteral("field_description"));
    f.storedNotNull = dado(QStringLiteral("field_not_null_constraint"));
    f.storedDomain = dado(QStringLiteral("dominio_name"));
    f.storedDefault = dado(QStringLiteral("field_default_value"));
    f.storedType = dado(QStringLiteral("tipo_campo"));
    f.storedSubType = dado(QStringLiteral("subtype"));
    f.storedSize = dado(QStringLiteral("tamanho"));
    return f;
}

QString TfInserirEditarCampo::MontaScriptFirebird()
{
    return sql::firebirdFieldStatements(camposFirebird());
}
