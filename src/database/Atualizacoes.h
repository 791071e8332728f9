#pragma once

// The release notes the database carries in Atualizacoes: the newest is shown
// at start-up while CONSTS.cntMostraAtualizacao is set, and the help menu
// lists them all. The program only reads the notes. docs/maintenance.md.

#include "platform/sql/Connection.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class TKERVODBGrid;
namespace vek::data {
class DataSet;
class DataSource;
class DBEdit;
class DBMemo;
} // namespace vek::data

// The notes query both windows show, and its source; the main window
// creates them over its connection (CriaConsultaAtualizacoes) and owns them.
extern vek::data::DataSet *sqlAtualizacao;
extern vek::data::DataSource *dsAtualizacao;
void CriaConsultaAtualizacoes(vek::sql::Connection &db, QObject *dono);

// One note: its versions, date and text, and the choice of showing the newest
// note at the next start, which may be changed only on the newest note.
class TfrmAtualizacoes : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAtualizacoes(QWidget *parent = nullptr);
    ~TfrmAtualizacoes() override;

    QLabel *lblTitulo, *imgLogo;
    vek::data::DBEdit *edtBase, *edtCompilacao, *edtData;
    vek::data::DBMemo *memAtualiza;
    QCheckBox *cbxMostra;
    QPushButton *btnSair;

    // cntMostraAtualizacao as the window read it.
    bool MostraNaInicializacao() const;
    // Puts the CONSTS row in edit: it is written when the window closes.
    void EditaConsts() { editandoConsts_ = true; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    vek::sql::Connection &db_;
    int maxAtual_ = 0;
    bool editandoConsts_ = false;
};

// The list of every note, newest first; a double click opens a note.
class TfrmSelAtualizacao : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSelAtualizacao(QWidget *parent = nullptr);
    ~TfrmSelAtualizacao() override;

    QLabel *lblSeleciona;
    TKERVODBGrid *dbgAtualizacao;
    QPushButton *btnSair;

    void dbgAtualizacaoDblClick();

protected:
    void closeEvent(QCloseEvent *e) override;
};

// The windows while they are open, else null.
extern TfrmAtualizacoes *frmAtualizacoes;
extern TfrmSelAtualizacao *frmSelAtualizacao;

// Whether the main window's activation still shows the newest note; "Sair"
// of the list clears it.
extern bool AtivacaoMostraAtualizacao;

// The start-up display, on an activation of the main window while its
// start-up flag is set: the newest note, maximised with the main window, when
// CONSTS asks for it. Clears the flag: it happens once per run.
void MostraAtualizacaoInicial(QWidget *principal, bool &mostraAtualizacao);

// The help-menu command "A&tualizações das Publicações...".
void mnuAtualizacoesClick(QWidget *principal);
