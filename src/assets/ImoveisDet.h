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
class QToolButton;

// The coverage value of a tied line.
enum class TCoberturaImovel { Ausente, SomenteLeitura, Editavel };

struct TMembroImoveis : TMembroLinhaBens {
    const char *Operacao;        // bmvOperacaoVinculada of a new line
    const char *Situacao;        // bmvSituPlano of a new line
    TCoberturaImovel Cobertura;
    int TamanhoValor;            // characters of the property's value
    bool ReleTipo;               // the line's type is read again from the type list on saving
    bool FocoSairAoGravar;       // the exit button takes the focus before saving
};

std::span<const TMembroImoveis> MembrosImoveis();
// The row of a window class; throws when there is none.
inline const TMembroImoveis &MembroImoveis(const QString &classe)
{
    return MembroPorClasse(MembrosImoveis(), classe, "imóveis");
}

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

class TFrmDetalheImoveis : public TFrmDetalheMembroBens<TMembroImoveis> {
    Q_OBJECT
public:
    TFrmDetalheImoveis(const TMembroImoveis &membro, QWidget *owner = nullptr);

    // --- components (the group row: tied and free windows; the coverage: tied and free windows)
    vek::data::DBLookupComboBox *cmbRGI;
    QToolButton *btnIncluiImovel;
    QGroupBox *pnlImoveis;
    vek::data::DBEdit *edtEndereco, *edtBairro, *edtCidade, *edtUF, *edtCEP, *edtMetragem, *edtCartorio;
    TKERVODBDateEdit *edtAquisicao;
    vek::data::DBEdit *txtValor, *txtValorCobertura = nullptr;
    TKERVODBDateEdit *txtDataAvaliacao;
    vek::data::DataSet *sqlImoveis;
    vek::data::DataSource *srcDadosImoveis;

    void btnIncluiImovelClick();

protected:
    void CampoMudou(vek::data::Field *campo) override;
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    void VerificaGravacao() override;
    void NavegadorClicado() override;
    // The line's type: the list stands on it; a type it does not hold is
    // looked for again in the group's list (tied windows).
    void MostraBem() override;
    // The list stands on the line's type (whatever the box shows).
    void BemEscolhido() override;
    // The type's name only while the list stands on the line's type.
    void MostraNomeBem() override;

private:
    void RegistraCampos();
    void AbreImoveis();
    void MostraImovelDaLinha();
    void cmbRGIClick();

    vek::data::DataSource *srcImoveis;
    QVariant imoCodigoAtual_;        // the line's property when shown (-1: none)
};

// The detail class a master gives its real-estate page.
inline TClasseDetalhe ClasseImoveisDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheImoveis>(&MembroImoveis(QLatin1String(classe)));
}
