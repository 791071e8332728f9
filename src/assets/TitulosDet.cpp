#include "assets/TitulosDet.h"

#include "assets/DerivativosRegras.h"
#include "assets/JanelaDetalheBens.h"
#include "assets/LinhasBens.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <array>

namespace titulosdet_detail {

// Class, master, caption, quadro, help section of the valuation, valuation
// errors shown after a quantity change and after a unit-price change. The
// last six rows leave a valuation that cannot be worked out as it was.
constexpr std::array<TMembroTitulos, 21> Membros{{
    {{"TFrmBensVinculadosPnTitulosDet", "TFrmBensVinculadosPn", "Quadro 17 - Títulos Públicos", 31}, 0, false, true},
    {{"TFrmBensVinculadosPbTitulosDet", "TFrmBensVinculadosPb", "Quadro 17 - Títulos Públicos", 31}, 0, false, true},
    {{"TFrmBensLivresTitulosDet", "TFrmBensLivres", "Quadro 17A - Títulos Públicos", 243}, 0, true, true},
    {{"TFrmAtivosTotaisTitulosDet", "TFrmAtivosTotais", "Quadro 17T - Títulos Públicos", 275}, 0, false, false},
    {{"TFrmPGBLTitulosDet", "TFrmAtivosFundosPGBL", "Quadro 47 - Títulos Públicos", 56}, 1, false, true},
    {{"TFrmPAGPTitulosDet", "TFrmAtivosFundosPAGP", "Quadro 47 - Títulos Públicos", 56}, 1, false, true},
    {{"TFrmPRGPTitulosDet", "TFrmAtivosFundosPRGP", "Quadro 47 - Títulos Públicos", 56}, 1, false, true},
    {{"TFrmVGBLTitulosDet", "TFrmAtivosFundosVGBL", "Quadro 47 - Títulos Públicos", 56}, 1, false, true},
    {{"TFrmVAGPTitulosDet", "TFrmAtivosFundosVAGP", "Quadro 47 - Títulos Públicos", 56}, 1, false, true},
    {{"TFrmVRGPTitulosDet", "TFrmAtivosFundosVRGP", "Quadro 47 - Títulos Públicos", 56}, 1, false, true},
    {{"TFrmVRSATitulosDet", "TFrmAtivosFundosVRSA", "Quadro 47 - Títulos Públicos", 56}, 1, false, false},
    {{"TFrmPRSATitulosDet", "TFrmAtivosFundosPRSA", "Quadro 47 - Títulos Públicos", 56}, 1, false, false},
    {{"TFrmPRIPREVTitulosDet", "TFrmAtivosFundosPRIPREV", "Quadro 47 - Títulos Públicos", 56}, 1, false, false},
    {{"TFrmPRIVITitulosDet", "TFrmAtivosFundosPRIVI", "Quadro 47 - Títulos Públicos", 56}, 1, false, false},
    {{"TFrmTitulosDet", "TFrmAtivosFundos", "Quadro 47A - Títulos Públicos", 347}, 1, false, false},
    {{"TFrmTitulosdetFIE", "TFrmAtivosFundosFIE", "Quadro 47B - Títulos Públicos", 351}, 1, false, false},
    // The exclusive funds' assets: the code of the lines and the master's fund routine.
    {{"TFrmDerivativosDet", "TfrmFundosExclusivos", "Quadro 80 - Composição dos Fundos - Ativos", 267}, 0, false,
     false, "A", "CNPJFundoAtivos"},
    {{"TFrmComposicaoFundosAtivosA", "TFrmComposicaoFundos", "Quadro 80A - Ativos", 283}, 0, false, false, "G",
     "CNPJFundoAtivosA"},
    {{"TFrmComposicaoFundosAtivosB", "TFrmComposicaoFundos", "Quadro 80B - Ativos", 288}, 0, false, false, "J",
     "CNPJFundoAtivosB"},
    {{"TFrmComposicaoFundosAtivosC", "TFrmComposicaoFundos", "Quadro 80C - Ativos", 293}, 0, false, false, "P",
     "CNPJFundoAtivosC"},
    {{"TFrmComposicaoFundosAtivosD", "TFrmComposicaoFundos", "Quadro 80D - Ativos", 299}, 0, false, false, "U",
     "CNPJFundoAtivosD"},
}};

} // namespace titulosdet_detail

std::span<const TMembroTitulos> MembrosTitulos()
{
    return titulosdet_detail::Membros;
}

// --- the window ----------------------------------------------------------------------------

TFrmDetalheTitulos::TFrmDetalheTitulos(const TMembroTitulos &membro, QWidget *owner)
    : TFrmDetalheMembroBens(membro, owner)
{
    using namespace titulosdet_detail;
    using vek::data::createBound;
    const bool total = Base.Familia == TFamiliaBens::Totais;
    const bool exclusivo = Exclusivo();
    auto *d = DataSource1;

    // The controls, in tab order.
    CriaBens("sqlBemTitulos", SqlTiposBensMes("V_BemPublicos", Base.Familia != TFamiliaBens::Fundos),
             Base.Familia != TFamiliaBens::Fundos, "cmbBemTitulos", "txtBemTitulos");
    auto *linhaBem = Lado(cmbBem, txtBem);
    if (exclusivo) {
        // The fund of the line heads the window.
        grpCNPJ = new QGroupBox(QStringLiteral("CNPJ do Fundo: "), pnlCampos);
        grpCNPJ->setObjectName(QStringLiteral("grpCNPJ"));
        cmbBem->setParent(grpCNPJ);
        txtBem->setParent(grpCNPJ);
        auto *layCNPJ = new QHBoxLayout(grpCNPJ);
        layCNPJ->addWidget(new QLabel(QStringLiteral("Bem:"), grpCNPJ));
        layCNPJ->addLayout(linhaBem, 1);
        layCampos->addRow(grpCNPJ);
    } else {
        layCampos->addRow(QStringLiteral("Bem:"), linhaBem);
    }
    if (TemGrupo(Base.Familia)) {
        CriaGrupos(SqlGruposTitulos(Base.Familia, MesAnoAtual), "cmbGrupoTitulos", "txtGrupoTitulos", 270,
                   Base.Familia == TFamiliaBens::Vinculados, true);
        txtGrupo->setFocusPolicy(Qt::StrongFocus);
        layCampos->addRow(QStringLiteral("Grupo:"), Lado(cmbGrupo, txtGrupo));
    }
    pnlPrefixadoTitulos = AdicionaPrefixado("pnlPrefixadoTitulos", QStringLiteral("Opções de rendimento"));
    txtTaxaTitulos = AdicionaTaxa("txtTaxaTitulos");

    auto tipo = [this](const char *nomeGrupo, const QString &titulo, QWidget *combo, QLineEdit *descricao) {
        auto *g = new QGroupBox(titulo, pnlCampos);
        g->setObjectName(QLatin1String(nomeGrupo));
        combo->setParent(g);
        descricao->setParent(g);
        auto *l = new QHBoxLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Código"), g));
        l->addWidget(combo);
        l->addWidget(descricao, 1);
        layCampos->addRow(g);
    };
    CriaNegociacao(SqlTiposNegociacao(true));
    tipo("grpNegociacao", QStringLiteral("Tipo de Negociação "), DlCbNegociacao, edtnegociacao);
    CriaMarcacao();
    tipo("grpMarcacao", QStringLiteral("Tipo de Marcação"), DlCbMarcacao, edtmarcacao);
    DlCbMarcacao->installEventFilter(this);

    lblQtdTitulos = new QLabel(QStringLiteral("Quantidade de Títulos:"), pnlCampos);
    lblQtdTitulos->setObjectName(QStringLiteral("lblQtdTitulos"));
    txtQtdTitulos = new TKERVOFloatEdit(pnlCampos);
    txtQtdTitulos->setObjectName(QStringLiteral("txtQtdTitulos"));
    txtQtdTitulos->SetAlignment(Qt::AlignRight);
    txtQtdTitulos->setText(QStringLiteral("0,00"));
    layCampos->addRow(lblQtdTitulos, txtQtdTitulos);
    txtValorUnitTitulos = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("txtValorUnitTitulos"), d,
                                                         QStringLiteral("bmvValorUnitario"));
    // No length limit on the formatted prices: the edit would cut the text it shows
    // ("1.234.567,500000") and store the cut number.
    layCampos->addRow(QStringLiteral("Preço Unitário:"), txtValorUnitTitulos);
    if (total || exclusivo) {
        txtValorCompra = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("txtValorCompra"), d,
                                                        QStringLiteral("bmvValorCompra"));
        layCampos->addRow(QStringLiteral("Preço de Compra:"), txtValorCompra);
    }
    txtAvalTitulos = AdicionaAvaliacao("txtAvalTitulos", QStringLiteral("Valor de Avaliação:"));

    txtSelicCetipTitulos = AdicionaDatas("Titulos", QStringLiteral("Código SELIC/CETIP:"));

    // Created: the marking closed until a trading type opens it, quantities of up to nine decimals.
    DlCbMarcacao->setEnabled(false);
    txtQtdTitulos->SetDecimalPlaces(9);
    QryNegociacao->open();
    qrymarcacao->open();

    MostraAoTrocarDados();
    connect(DlCbNegociacao, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this] { vek::ui::runGuarded([this] { DlCbNegociacaoClick(); }, this); });
    connect(txtQtdTitulos, &QLineEdit::textChanged, this, [this] { txtQtdTitulosChange(); });
    ConfereAvaliacao(txtQtdTitulos, [this] { Avalia(false); });
    resize(470, 560);
}

void TFrmDetalheTitulos::FormShow()
{
    if (!PrimeiraExibicao())
        return;
    const bool exclusivo = Exclusivo();

    // The trading type of the line.
    PosicionaLista(*QryNegociacao, QStringLiteral("TpnID"), Linha("tpnid"));
    edtnegociacao->setText(TextoNegociacao(Linha("tpnid"), ValorAtualLista(QryNegociacao, "TpnDescricao")));

    // The groups of the month.
    const QString grupo = SqlGrupos ? AbreGrupos(SqlGruposTitulos(Base.Familia, MesAnoAtual)) : QStringLiteral("0");

    // The asset types; an edited line whose type the list no longer holds takes its first.
    AbreBens(grupo);
    txtBem->setText(ValorAtualLista(sqlBem, "bemNome").toString());
    // The quantity once its type has set the edit up (nine decimals for a fund quota, two else).
    if (!Inserindo())
        MostraQuantidade();
    if (Editando()) {
        GravaBemDaLista();
    }

    if (Inserindo()) {
        txtQtdTitulos->clear();
        AplicaCorEdicao(DlCbMarcacao, false);
        if (exclusivo) {
            // The rest of an exclusive fund's line is written when it is stored.
            QryNegociacao->first();
            Grava("tpnID", ValorAtualLista(QryNegociacao, "TpnID"));
            Grava("bemCodigo", ValorAtualLista(sqlBem, "bemCodigo"));
            const bool livre = !MarcacaoAberta(Linha("tpnid"));
            txtValorCompra->setReadOnly(!livre);
            AplicaCorEdicao(txtValorCompra, livre);
        } else {
            for (const auto &[campo, valor] :
                 ValoresLinhaNova(Base, grupo, EmpresaAtual, MesAnoAtual, FundoDoMestre(Base)))
                Dados()->fieldByName(campo).setValue(valor);
        }
        txtQtdTitulos->setText(QStringLiteral("0,00"));
        QryNegociacao->first();
        qrymarcacao->first();
    } else if (Editando() && (Base.Familia == TFamiliaBens::Totais || Base.Familia == TFamiliaBens::Fundos || exclusivo)) {
        // The marking opens with the line's trading type, whatever the edit enabled.
        const bool livre = !MarcacaoAberta(Linha("tpnid"));
        DlCbMarcacao->setEnabled(!livre);
        AplicaCorEdicao(DlCbMarcacao, !livre);
        if (txtValorCompra) {
            txtValorCompra->setReadOnly(!livre);
            AplicaCorEdicao(txtValorCompra, livre);
        }
    }
    if (exclusivo) {
        grpCNPJ->setTitle(QStringLiteral("CNPJ do Fundo: ")
                          + FormataCPFCNPJ(FundoDerivativo(Base.Mestre, Membro.RotinaCNPJ).toString()));
        RegistraCamposFundo();
        return;
    }
    RegistraCampos();
}

void TFrmDetalheTitulos::RegistraCamposFundo()
{
    const QString bens = QStringLiteral("BensVinculados");
    const std::pair<const char *, const char *> campos[] = {
        {"txtTaxaTitulos", "bmvTaxaJuros"},
        {"txtValorUnitTitulos", "bmvValorUnitario"},
        {"txtValorCompra", "bmvValorCompra"}};
    const QString titulos[] = {QStringLiteral("Taxa de Juros / Indexador:"), QStringLiteral("Preço Unitário:"),
                               QStringLiteral("Preço de Compra:")};
    RegistraCampo(QStringLiteral("txtQtdTitulos"), bens, QStringLiteral("bmvQuantidade"), lblQtdTitulos->text(), 0);
    for (size_t i = 0; i < std::size(campos); ++i)
        RegistraCampo(QLatin1String(campos[i].first), bens, QLatin1String(campos[i].second), titulos[i], 0);
    RegistraDatas(bens);
}

void TFrmDetalheTitulos::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    const QString visao = QStringLiteral("v_BVTitulos_Seguros");
    RegistraCampo(QStringLiteral("txtQtdTitulos"), bens, QStringLiteral("bmvQuantidade"), lblQtdTitulos->text(), 0);
    RegistraCampo(QStringLiteral("txtValorUnitTitulos"), visao, QStringLiteral("bmvValorUnitario"),
                  QStringLiteral("Preço Unitário:"), 0);
    RegistraCampo(QStringLiteral("txtAvalTitulos"), bens, QStringLiteral("bmvValorAvaliacao"),
                  QStringLiteral("Valor de Avaliação:"), Membro.SecaoAvaliacao);
    if (txtValorCompra)
        RegistraCampo(QStringLiteral("txtValorCompra"), bens, QStringLiteral("bmvValorCompra"),
                      QStringLiteral("Preço de Compra:"), 0);
    RegistraCampo(QStringLiteral("txtDataEmissaoTitulos"), visao, QStringLiteral("bmvDataEmissao"),
                  QStringLiteral("Emissão"), 0);
    RegistraCampo(QStringLiteral("txtTaxaTitulos"), bens, QStringLiteral("bmvTaxaJuros"),
                  QStringLiteral("Taxa de Juros / Indexador:"), 0);
    RegistraCampo(QStringLiteral("txtSelicCetipTitulos"), bens, QStringLiteral("bmvCodSelicCetip"),
                  QStringLiteral("Código SELIC/CETIP:"), 0);
}

// The asset list stands on another type: the unit price's formats and how the quantity is entered.
void TFrmDetalheTitulos::TipoDaListaMudou(const QVariant &)
{
    // The prices with six decimals; the formats stay on the master's fields.
    if (Dados() && Dados()->isActive())
        for (vek::data::DBEdit *preco : {txtValorUnitTitulos, txtValorCompra})
            if (vek::data::Field *f = preco ? preco->field() : nullptr) {
                f->setDisplayFormat(QStringLiteral(",#0.000000"));
                f->setEditFormat(QStringLiteral("#0.000000"));
                if (!preco->dataLink().isModified())
                    preco->dataLink().reset(); // shown in the new format
            }
    const TQuantidadeBens q = QuantidadeBens(ListaFundo());
    lblQtdTitulos->setText(q.Rotulo);
    // Shown again with them: a stored quantity from its whole value.
    txtQtdTitulos->SetDecimalPlaces(q.Casas);
    txtQtdTitulos->update();
}

void TFrmDetalheTitulos::CampoMudou(vek::data::Field *campo)
{
    if (!Dados() || !Dados()->isActive())
        return;
    // A stored line's quantity is shown, and its valuation looked at, as the
    // window shows (FormShow); a price set before that writes nothing.
    if (campo && Mudou(campo, "bmvValorUnitario") && (Inserindo() || quantidadeMostrada_)) {
        if (txtQtdTitulos->text().isEmpty())
            Grava("bmvValorAvaliacao", 0.0);
        else
            Avalia(Membro.ErroAposPreco);
    }
    TFrmDetalheLinhaBens::CampoMudou(campo);
    // Another line: its type first, then its quantity (before the window
    // shows, FormShow shows it once the types are open).
    if (!campo && Mostrada())
        MostraQuantidade();
}

void TFrmDetalheTitulos::MostraQuantidade()
{
    const QVariant q = Linha("bmvQuantidade");
    quantidadeMostrada_ = true;
    // The stored quantity, kept whole while it is not typed over.
    txtQtdTitulos->SetValor(vek::sql::isNull(q) ? 0.0 : q.toDouble());
}

void TFrmDetalheTitulos::Avalia(bool mostraErro)
{
    double quantidade = 0;
    try {
        quantidade = txtQtdTitulos->Value();
    } catch (const vek::ConvertError &) {
        if (mostraErro)
            throw; // the line keeps its valuation; the guard shows the error
        return;
    }
    // A valuation its field cannot hold is refused, and said, whatever the member.
    const vek::data::Field &unitario = Dados()->fieldByName(QStringLiteral("bmvValorUnitario"));
    GravaAvaliacao(quantidade, unitario.isNull() ? 0.0 : unitario.asFloat(), {txtQtdTitulos});
}

void TFrmDetalheTitulos::txtQtdTitulosChange()
{
    // Before a stored line's quantity is shown, the edit says nothing of it.
    if (!Editando() || (!Inserindo() && !quantidadeMostrada_))
        return;
    vek::ui::runGuarded(
        [this] {
            if (txtQtdTitulos->text().isEmpty())
                Grava("bmvValorAvaliacao", 0.0);
            else
                Avalia(Membro.ErroAposQuantidade && ErroAoMudar({txtQtdTitulos}));
        },
        this);
}

void TFrmDetalheTitulos::FechaMarcacao()
{
    DlCbMarcacao->setEnabled(false);
    DlCbMarcacao->setCurrentIndex(-1); // shows no type; the line's tpmid is stored as 3 on the post
    edtmarcacao->clear();
}

void TFrmDetalheTitulos::DlCbNegociacaoClick()
{
    if (txtValorCompra) {
        txtValorCompra->setReadOnly(true);
        AplicaCorEdicao(txtValorCompra, false);
        // An exclusive fund's line keeps the price typed under trading type 1.
        if (!Exclusivo() || (Editando() && MarcacaoAberta(DlCbNegociacao->keyValue())))
            Grava("bmvValorCompra", 0.0);
    }
    PosicionaLista(*QryNegociacao, QStringLiteral("TpnID"), DlCbNegociacao->keyValue());
    if (!MarcacaoAberta(DlCbNegociacao->keyValue())) {
        if (Editando()) {
            AplicaCorEdicao(DlCbMarcacao, false);
            if (txtValorCompra) {
                txtValorCompra->setReadOnly(false);
                AplicaCorEdicao(txtValorCompra, true);
            }
        }
        FechaMarcacao();
        return;
    }
    DlCbMarcacao->setEnabled(true);
    AplicaCorEdicao(DlCbMarcacao, true);
    PosicionaLista(*qrymarcacao, QStringLiteral("TpmID"), Linha("tpmid"));
    const QVariant marcacao = ValorAtualLista(qrymarcacao, "TpmID");
    edtmarcacao->setText(ValorAtualLista(qrymarcacao, "TpmDescricao").toString());
    if (Editando())
        Grava("tpmid", marcacao);
    // The box shows the type also when the line held it already (no change to show).
    for (int i = 0; i < DlCbMarcacao->count() && DlCbMarcacao->currentIndex() < 0; ++i)
        if (DlCbMarcacao->itemData(i, Qt::UserRole).toString() == marcacao.toString())
            DlCbMarcacao->setCurrentIndex(i);
}

bool TFrmDetalheTitulos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering the marking while the trading type is 1 closes it again.
    if (objeto == DlCbMarcacao && evento->type() == QEvent::FocusIn && DlCbNegociacao->currentIndex() >= 0
        && !MarcacaoAberta(DlCbNegociacao->keyValue()))
        FechaMarcacao();
    return TfrmNovoModelCadDetalhe::eventFilter(objeto, evento);
}

void TFrmDetalheTitulos::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    if (!Exclusivo() && d.fieldByName(QStringLiteral("bmvTipoFixado")).isNull()) {
        vek::ui::showError(QStringLiteral("O campo \"Pré/Pós Fixado\" não foi preenchido."), this);
        throw vek::Abort();
    }
    if (!txtQtdTitulos->text().isEmpty())
        Avalia(false); // a valuation its field cannot hold stops the post
    Grava("bmvQuantidade", txtQtdTitulos->text().isEmpty() ? 0.0 : txtQtdTitulos->Value());

    // What the boxes show: nothing for a type the list leaves out or a closed marking.
    const auto mostrado = [](vek::data::DBLookupComboBox *c) {
        return c->currentIndex() >= 0 ? c->keyValue() : QVariant();
    };
    const auto [negociacao, marcacao] = TiposAoGravar(mostrado(DlCbNegociacao), mostrado(DlCbMarcacao));
    if (DlCbNegociacao->currentIndex() < 0)
        Grava("tpnid", negociacao);
    if (DlCbMarcacao->currentIndex() < 0)
        Grava("tpmid", marcacao);
    if (const TFalhaLinha falha = ValidaTitulo(Linha("bmvDataEmissao"), Linha("bmvDataAquisicao"),
                                               Linha("bmvDataVencimento"), txtQtdTitulos->text(), ListaFundo())) {
        Recusa(falha);
    }
    // A new line is numbered and stored in one transaction; the navigator then finds nothing pending.
    if (Inserindo() && Exclusivo()) {
        for (const auto &[campo, valor] :
             ValoresAtivoFundoNovo(Membro.Operacao, EmpresaAtual, MesAnoAtual,
                                   FundoDerivativo(Base.Mestre, Membro.RotinaCNPJ)))
            d.fieldByName(campo).setValue(valor);
        // The master's numbering: 0 in an empty month; the master stands on the new line.
        GravaLinhaNumerada(d, [this] { return ProximoBmvIDDerivativo(Base.Mestre, EmpresaAtual, MesAnoAtual); });
    } else if (Inserindo()) {
        GravaLinhaMembro(d, Base);
    }
}
