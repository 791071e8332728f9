#pragma once

// The share line detail window ("Ações" pages): one window for the shares page
// of every asset master, configured by a row of MembrosAcoes() (the tied, free
// and total assets, the fund asset masters and the fund register). A share
// line holds listed shares, or quotas of a fund listed among the share types;
// a fund-quota line names no share. docs/assets.md.

#include "assets/DetalheBens.h"
#include "assets/JanelaDetalheBens.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <span>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TKERVODBCPFCNPJ;
class TKERVOFloatEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

// A master's class function numbering a new share line (0 in an empty month).
using TProximoBmvIDAcoes = int (*)(const QString &empresa);

// One share window: its class name (the window's key), its master, caption
// and quadro, the help section of the valuation, whether a quantity that is
// not a number is reported while typed, the unit price's length and the
// master's numbering of share lines (nullptr: the open fund master's, else
// the line table's).
struct TMembroAcoes {
    const char *Classe;
    const char *Mestre;        // a row of MembrosBens()
    const char *Legenda;
    int Quadro;                // QuadroBase and ValidaQuadros
    int SecaoAvaliacao;
    bool ErroAposQuantidade;
    int TamanhoUnitario;
    TProximoBmvIDAcoes Proximo;
};

std::span<const TMembroAcoes> MembrosAcoes();
// The row of a window class; throws when there is none.
const TMembroAcoes &MembroAcoes(const QString &classe);
// The detail class a master gives its shares page.
TClasseDetalhe ClasseAcoesDet(const char *classe);

// --- the rules of a share line, without the window
// The share types that carry a value at risk (bmvVAR) on tied and free lines.
bool TipoComValorEmRisco(const QString &bemCodigo);
// The tied and free windows show and keep the value at risk; the others never touch it.
bool FamiliaComValorEmRisco(TFamiliaBens familia);
// The groups of share types a window offers: "2" and "3" to a tied window
// before June 2002, "0" otherwise.
QString SqlGruposAcoes(TFamiliaBens familia, QDate mes);
// The shares listed in :MesRef (started by then, not ended before it), by trading name.
QString SqlAcoesMes();

// How a line of a fund-quota type or of a share type is entered.
struct TApresentacaoAcoes {
    int Casas;           // decimals of the quantity
    QString Rotulo;      // the quantity's label
    QString Emissor;     // the issuer box's title
    const char *Formato; // the quantity rewritten when the kind changes
};
TApresentacaoAcoes ApresentacaoAcoes(bool fundo);

// The checks of a store, in order: a share type with its share box open needs
// a share; the quantity must be typed (worded by the type chosen in the
// list); a type must be chosen from the month's list.
TFalhaLinha ValidaAcoes(bool tipoDaLinhaFundo, bool acaoHabilitada, const QVariant &acCodigo,
                        const QString &quantidade, bool tipoDaListaFundo, const QVariant &tipoDaLista);
// Whether the stored asset type is a fund quota (false when the type is unknown).
bool TipoBemFundo(const QVariant &bemCodigo);

// The columns a new share line takes when it is stored (company, fund columns,
// month, code, situation, group).
std::vector<std::pair<QString, QVariant>> ValoresLinhaNovaAcoes(const TMembroBens &membro, const QString &grupo,
                                                                const QString &empresa, QDate mes,
                                                                const TFundoEscolhido &fundo);
// The number of the member's new share line.
int ProximoBmvIDAcoesMembro(const TMembroAcoes &membro, const QString &empresa);

class TFrmDetalheAcoes : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheAcoes(const TMembroAcoes &membro, QWidget *owner = nullptr);

    const TMembroAcoes &Membro;
    const TMembroBens &Base;

    // --- components (group: tied and free windows; value at risk: tied and free windows)
    vek::data::DBLookupComboBox *cmbBemAcoes, *cmbGrupoAcoes = nullptr, *cmbAcao, *DlCbMarcacao;
    QLineEdit *txtBemAcoes, *txtGrupoAcoes = nullptr, *txtNomeAcao, *txtPapel, *edtnegociacao;
    QGroupBox *pnlAcoes, *pnlEmitente, *gbxnegociacao;
    TKERVODBCPFCNPJ *KERVODBCPFCNPJ1;
    vek::data::DBEdit *txtNomeEmitente, *txtValorUnitAcoes, *txtAvalAcoes, *TxtPerVar = nullptr;
    QLabel *lblQtdAcoes;
    TKERVOFloatEdit *txtQtdAcoes;
    vek::data::DataSet *sqlBemAcoes, *sqlAcoes, *SqlGrupos = nullptr, *QryNegociacao;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void RegistraCampos();
    void ListaBensReaberta() override;
    void DataSource1DataChange(vek::data::Field *campo);
    void srcBemAcoesDataChange();
    void cmbBemAcoesClick();
    void cmbGrupoAcoesClick();
    void txtQtdAcoesChange();
    void MostraAcao();
    void MostraNegociacao();
    void AbreAcao(bool aberta);
    void Avalia(bool mostraErro);
    void GravaAtualizando(const char *campo, const QVariant &valor);

    vek::data::DataSource *srcBemAcoes, *srcAcoes, *srcGrupos = nullptr, *Dsnegociacao;
    QVariant bemDaLista_;          // the asset list's type last handled by srcBemAcoesDataChange
    bool atualizando_ = false;     // the window itself writes the line's share or type
    bool mostrado_ = false;
};
