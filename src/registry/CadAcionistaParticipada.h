#pragma once

// The holding window of the shareholder and participation trees: it adds a
// node (a holding) under a node of the tree, or edits the holding of a node:
// who holds whose shares, how many of each class against the totals of the
// company whose shares are held, the corporate-act process behind a
// shareholding, and two marks of the other side's own subtree (its holders or
// holdings are dispersed, or there are none to report), each stored at once.
// Nothing else is stored until "OK", which writes the node, its edge and the
// totals in one transaction.

#include "frame/FormVEK.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TKERVOFloatEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}
namespace vek::sql {
class Connection;
}

// --- the rules, apart from the window ------------------------------------------------------

// Who holds whose shares: in the shareholder tree (3) the chosen person holds
// shares of the base person, in the participation tree (4) the base person
// holds shares of the chosen company.
struct TPapeisParticipacao {
    qint64 Acionista = 0;
    qint64 Participada = 0;
};
TPapeisParticipacao PapeisParticipacao(int tipo, qint64 pessoaBase, qint64 pessoaEscolhida);

// Quantity × 100 / total, both as the boxes show them ("1.000,5"; empty is
// 0), rounded to 4 places; 0 when the total is not above 0.
double PercentualAcoes(const QString &total, const QString &quantidade);
double PercentualAcoes(double total, double quantidade);
// Writes into percentual the percentage of a class from its two boxes, as
// they change: a box showing what its field gave it stands for the field's
// value (a wide one may not show whole in the box), a box typed into for
// its text, read as every input reads a number; while a typed text is no
// number (yet) no percentage shows: the box refuses it as it is left.
void MostraPercentualAcoes(QLineEdit *percentual, vek::data::DBEdit *total, vek::data::DBEdit *quantidade);

// The person already has nodes below it in the tree: shareholders of its
// own (3) or companies it holds shares of (4).
bool PessoaTemFilhos(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, int tipo, qint64 pessoa);
// Why a mark may not be set while the person has nodes below it.
QString MensagemMarcaRecusada(int tipo, bool pulverizado);
// Stores the mark of the person's subtree of the tree type: "Pulverizado" or
// the not-applicable mark. Setting one clears the other.
void GravaMarcaParticipacao(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, qint64 pessoa,
                            int tipo, bool pulverizado, bool marcado);

// What "OK" writes.
struct TGravacaoParticipacao {
    int Tipo = 3;
    bool Inserir = true;          // a new node under UnidadePai; otherwise the node's holding is edited
    qint64 PessoaBase = 0, PessoaEscolhida = 0;
    qint64 UnidadePai = 0;
    QVariant QtdON, QtdPNSDV, QtdPNCDV;
    bool GravaProcesso = false;   // the shareholder page names the holding's process
    QVariant Atsid;
    bool GravaTotais = false;     // the share totals of the company whose shares are held
    QVariant TotalON, TotalPNSDV, TotalPNCDV;
};
// Writes the holding (a new row numbered after the tree's largest node, or
// the pair's row of the tree, whose node is kept), the edge from UnidadePai to
// the node when inserting (numbered after the tree's largest edge; the first
// node and edge of a company, month and tree are 1) and the totals, in one
// transaction; nothing is left written when a statement fails. Answers the
// node's number.
qint64 GravaParticipacao(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                         const TGravacaoParticipacao &g);

// --- the window ----------------------------------------------------------------------------

// The boxes of one class of shares.
struct TAcoesClasse {
    vek::data::DBEdit *Total = nullptr;
    vek::data::DBEdit *Quantidade = nullptr;
    TKERVOFloatEdit *Percentual = nullptr;
};

class TfrmCadAcionistaParticipada : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmCadAcionistaParticipada(QWidget *owner = nullptr);

    // --- set by the caller before the window shows
    int TipoRelacionamento = 3;    // 3 with the "Acionista" page, 4 with "Participada"
    QString Modo;                  // "inserir" or "alterar"
    qint64 PessoaBase = 0;         // inserting: the selected node's person; editing: its parent's
    qint64 UnidadePai = 0;         // inserting: the selected node
    qint64 PessoaEscolhida = 0;    // editing: the selected node's person; inserting: the one chosen here
    void DefinePagina(const QString &pagina); // "Acionista" or "Participada"

    // --- components
    QStackedWidget *bokPreenchimento;
    QWidget *pgAcionista, *pgParticipada;
    vek::data::DBEdit *txtPessoa, *txtparticipada;
    QToolButton *btnIncluiAcionista, *bbtnIncluiParticipada;
    QCheckBox *chkPulverizadoAcionista, *chkNAAcionista, *chkPulverizadoParticipadas, *chkNAParticipadas;
    TAcoesClasse AcoesAcionista[3], AcoesParticipada[3];  // ON, PN without vote, PN with vote
    vek::data::DBLookupComboBox *dbProcesso;
    QPushButton *ok, *btnCancelar;

    vek::data::DataSet *qryTotalAcionista, *sqlTotaisParticipada, *sqlDadosAcionistaParticipadas, *sqlAtoProcesso;
    vek::data::DataSource *srcTotalAcionista, *srcTotaisParticipadas, *srcDadosParticipadas, *srcAtoProcesso;

    bool PaginaAcionista() const;
    void btnEscolheClick();
    void chkMarcaClick(QCheckBox *caixa);
    void okClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    QWidget *CriaPagina(bool acionista);
    void habilitaAlteracao();
    void AbrePessoa(vek::data::DataSet *dados, qint64 pesID);
    void AbreParticipacao();
    void MostraMarcas();
    void HabilitaCampos(bool habilita);
    void CalculaPercentual(const TAcoesClasse &classe);
    void FechaDados();
    TAcoesClasse *Acoes();
    QCheckBox *Pulverizado() const;
    QCheckBox *NaoAplicavel() const;
};

// Shows the window modally for the tree type (3 shareholders, 4
// participations) and frees it; true when "OK" stored the holding.
bool AbreCadAcionistaParticipada(int tipoRelacionamento, const QString &modo, qint64 pessoaBase, qint64 unidadePai,
                                 qint64 pessoaEscolhida);
