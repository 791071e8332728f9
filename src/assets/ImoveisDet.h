#pragma once

// The real-estate line detail window ("Imóveis" pages): one window for the
// real-estate pages of the tied, free and total assets masters, configured by
// a row of MembrosImoveis(). The line reports a property of the company's
// register (Imoveis); a property is offered only when no free or tied line of
// the month reports it, the line's own excepted, and a new property can be
// registered from the line. docs/assets.md.

#include "assets/DetalheBens.h"
#include "assets/JanelaDetalheBens.h"

#include <span>

class QGroupBox;
class QLineEdit;
class QToolButton;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

// How the master numbers and stores a new line (0 in an empty month): the
// tied masters' GravaLinha, GravaLinhaNova for the others.
using TGravaLinhaImovel = int (*)(vek::data::DataSet &linha, bool acoes);

// The coverage value of a tied line.
enum class TCoberturaImovel { Ausente, SomenteLeitura, Editavel };

struct TMembroImoveis {
    const char *Classe;          // the window's key
    const char *Mestre;          // a row of MembrosBens(): its family decides the group controls
    const char *Legenda;
    int Quadro;                  // QuadroBase and ValidaQuadros
    const char *Operacao;        // bmvOperacaoVinculada of a new line
    const char *Situacao;        // bmvSituPlano of a new line
    TCoberturaImovel Cobertura;
    int TamanhoValor;            // characters of the property's value
    bool ReleTipo;               // the line's type is read again from the type list on saving
    bool FocoSairAoGravar;       // the exit button takes the focus before saving
    TGravaLinhaImovel Grava;
};

std::span<const TMembroImoveis> MembrosImoveis();
// The row of a window class; throws when there is none.
const TMembroImoveis &MembroImoveis(const QString &classe);
// The detail class a master gives its real-estate page.
TClasseDetalhe ClasseImoveisDet(const char *classe);

// --- plain rules of the window
// The groups that hold a real-estate type: "2" and "3" before June 2002 in
// the tied windows, "0" otherwise.
QString SqlGruposImoveis(TFamiliaBens familia, QDate mes);
// The company's properties (:entCodigo) that no free or tied line of the
// month (:mrfMesAno) reports, and the line's own (:imoCodigoAtual, -1: none),
// by RGI and address.
QString SqlImoveisOferecidos();
// The one property (:imoCodigo, :entCodigo) of a line being viewed.
QString SqlImovelLinha();
// A new line must name a property: Null, 0 or less refuses it.
TFalhaLinha ValidaImovel(const QVariant &imoCodigo);
// The columns a new line of the member takes when saved (besides its number).
std::vector<std::pair<QString, QVariant>> ValoresLinhaImovel(const TMembroImoveis &membro, const QString &grupo,
                                                             const QString &empresa, QDate mes);

class TFrmDetalheImoveis : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheImoveis(const TMembroImoveis &membro, QWidget *owner = nullptr);

    const TMembroImoveis &Membro;
    const TMembroBens &Base;

    // --- components (the group controls: tied and free windows; the coverage: tied and free windows)
    vek::data::DBLookupComboBox *cmbGrupoImoveis = nullptr, *cmbBemImoveis, *cmbRGI;
    QLineEdit *txtGrupoImoveis = nullptr, *txtBemImoveis;
    QToolButton *btnIncluiImovel;
    QGroupBox *pnlImoveis;
    vek::data::DBEdit *edtEndereco, *edtBairro, *edtCidade, *edtUF, *edtCEP, *edtMetragem, *edtCartorio;
    TKERVODBDateEdit *edtAquisicao;
    vek::data::DBEdit *txtValor, *txtValorCobertura = nullptr;
    TKERVODBDateEdit *txtDataAvaliacao;
    vek::data::DataSet *SqlGrupos = nullptr, *sqlBemImoveis, *sqlImoveis;
    vek::data::DataSource *srcDadosImoveis;

    void btnIncluiImovelClick();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    void NavegadorClicado() override;

private:
    void RegistraCampos();
    void AbreImoveis();
    void MostraImovelDaLinha();
    void DataSource1DataChange(vek::data::Field *campo);
    void cmbGrupoImoveisClick();
    void cmbBemImoveisClick();
    void cmbRGIClick();
    void MostraNomeBem();

    vek::data::DataSource *srcGrupos = nullptr, *srcBemImoveis, *srcImoveis;
    QVariant imoCodigoAtual_;        // the line's property when shown (-1: none)
    bool atualizandoBem_ = false;    // the group handler is writing the line's type
    bool mostrado_ = false;
};
