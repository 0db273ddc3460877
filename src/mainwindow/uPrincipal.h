#pragma once
// The main window `TfrmInicial` (instance `frmInicial`). One class; its handlers are spread
// over one .cpp per concern:
//   uPrincipal.cpp          construction and wiring
//   uPrincipal_startup.cpp  FormCreate, FormShow, FormResize, FormClose, FormDestroy
//   uPrincipal_idioma.cpp   the nine language handlers and TraduzInterface
//   uPrincipal_popups.cpp   the pop-up menus of the lists
//   uPrincipal_erros.cpp    the application-wide handler of unexpected failures
#include "db/DatasetModel.h"
#include "db/Query.h"

#include <QMainWindow>
#include <QMenu>
#include <exception>
#include <memory>

namespace Ui {
class TfrmInicial;
}

class TfrmInicial : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate. `dm` must exist (the splash creates it).
    explicit TfrmInicial(QWidget *parent = nullptr);
    // Runs FormDestroy.
    ~TfrmInicial() override;

    std::unique_ptr<Ui::TfrmInicial> ui;

    // 0 until the first show has finished, then 1: a language switch while it is 0 is part
    // of start-up and saves nothing.
    int Tag = 0;

    // The registered connections shown in GridConexoes.
    db::Query *mConexoes = nullptr;
    db::DatasetModel *mConexoesModel = nullptr;

    // Pop-up menus of the lists.
    QMenu *PopupConexoes = nullptr;
    QMenu *PopupServidor = nullptr;
    QMenu *PopupTabelas = nullptr;
    QMenu *PopupDDL = nullptr;
    QMenu *PopupDados = nullptr;
    QAction *MenuItem89 = nullptr;  // connect the selected connection
    QAction *MenuItem205 = nullptr; // refresh the connections
    QAction *MenuItem234 = nullptr; // delete the selected connection
    QAction *MenuItem211c = nullptr; // reconnect (connections pop-up)
    QAction *MenuItem212c = nullptr; // disconnect (connections pop-up)
    QAction *MenuItem204c = nullptr; // open the connection manager (connections pop-up)
    QAction *MenuItemNovoBancoConexoes = nullptr;
    QAction *MenuItem214 = nullptr; // make the selected database current
    QAction *MenuItemAtBancos = nullptr;
    QAction *MenuItemNovoBancoServidor = nullptr;
    QAction *MenuItemManutencoes = nullptr;
    QAction *MenuItem41 = nullptr; // show the table's data
    QAction *MenuItemExcluirDados = nullptr;
    QAction *MenuItemScriptEditor = nullptr;
    QAction *MenuItemScriptArea = nullptr;
    QAction *MenuItemRenomear = nullptr;
    QAction *MenuItemEditComent = nullptr;
    QAction *MenuItemVoDDL = nullptr;
    QAction *MenuItem1 = nullptr; // save the DDL
    QAction *MenuItem3 = nullptr; // select all
    QAction *MenuItem4 = nullptr; // copy
    QAction *MenuItem29 = nullptr;  // copy cell
    QAction *MenuItem210 = nullptr; // paste
    QAction *MenuItem211 = nullptr; // set to NULL

    void FormCreate();
    void FormShow();
    void FormResize();
    // False when a tool window refused to close: the window stays open.
    bool FormClose();
    void FormDestroy();

    void mPortuguesClick();
    void mInglesClick();
    void mEspanholClick();
    void mAlemaoClick();
    void mRussoClick();
    void mFrancesClick();
    void mItalianoClick();
    void mJaponesClick();
    void mChinesClick();
    void TraduzInterface();

    // Handles a failure that escaped an event handler.
    void TrataErros(std::exception_ptr error);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct LanguageEntry {
        const char *arquivo;     // language file in "linguagens"
        const char *codigoQt;    // language code of Qt's own translations
        const char *palavra;     // word saved in "idioma_atual"
        int larguraIrParaPagina; // width of btIrParaPagina
    };
    void trocaIdioma(QAction *item, const LanguageEntry &idioma, bool portuguesBrasil);
    QList<QAction *> itensIdioma() const;
    void criaMenusSuspensos();
    // Column titles and visible columns of GridConexoes (after every open and every switch).
    void configuraGridConexoes();

    QString m_tituloNome, m_tituloBanco, m_tituloTipo;
    bool m_destroyed = false;
};

extern TfrmInicial *frmInicial;
