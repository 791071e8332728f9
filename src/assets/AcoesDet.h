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
class TKERVODBCPFCNPJ;
class TKERVOFloatEdit;

// One share window: its class name (the window's key), its master, caption
// and quadro, the help section of the valuation, whether a quantity that is
// not a number is reported while typed and the unit price's length.
struct TMembroAcoes : TMembroLinhaBens {
    int SecaoAvaliacao;
    bool ErroAposQuantidade;
    int TamanhoUnitario;
};

std::span<const TMembroAcoes> MembrosAcoes();
// The row of a window class; throws when there is none.
inline const TMembroAcoes &MembroAcoes(const QString &classe)
{
    return MembroPorClasse(MembrosAcoes(), classe, "ações");
}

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
// The number of the member's new share line (0 in an empty month).
int ProximoBmvIDAcoesMembro(const TMembroAcoes &membro, const QString &empresa);

class TFrmDetalheAcoes : public TFrmDetalheMembroBens<TMembroAcoes> {
    Q_OBJECT
public:
    TFrmDetalheAcoes(const TMembroAcoes &membro, QWidget *owner = nullptr);

    // --- components (the group row and the value at risk: tied and free windows; the
    // trading type's box is named DlCbMarcacao)
    vek::data::DBLookupComboBox *cmbAcao;
    QLineEdit *txtNomeAcao, *txtPapel;
    QGroupBox *pnlAcoes, *pnlEmitente, *gbxnegociacao;
    TKERVODBCPFCNPJ *KERVODBCPFCNPJ1;
    vek::data::DBEdit *txtNomeEmitente, *txtValorUnitAcoes, *txtAvalAcoes, *TxtPerVar = nullptr;
    QLabel *lblQtdAcoes;
    TKERVOFloatEdit *txtQtdAcoes;
    vek::data::DataSet *sqlAcoes;

protected:
    void CampoMudou(vek::data::Field *campo) override;
    void FormShow() override;
    void VerificaGravacao() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The list stands on another type: a fund quota names no share and counts
    // quotas; a share type names a share. Tied and free lines keep a value at
    // risk only for the types that have one.
    void TipoDaListaMudou(const QVariant &tipo) override;
    // A fund quota chosen leaves the line without a share.
    void TipoEscolhido() override;

private:
    void RegistraCampos();
    void txtQtdAcoesChange();
    void MostraAcao();
    void AbreAcao(bool aberta);
    void Avalia(bool mostraErro);

    vek::data::DataSource *srcAcoes;
};

// The detail class a master gives its shares page.
inline TClasseDetalhe ClasseAcoesDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheAcoes>(&MembroAcoes(QLatin1String(classe)));
}
