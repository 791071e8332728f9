/*
 * Runs the entry window for one line of other investments, configured for sixteen windows by the
 * rows of one table. The free functions hold the rules that need no window: the list query, the
 * value-at-risk ranges, the decimals, the starting values and the store checks. The constructor
 * builds the controls, FormShow opens the lists and fills a new line, and VerificaGravacao
 * completes, checks and writes the values before a post. Quantity and unit price sit in edits that
 * are not bound to the line: AvaliaOutros turns them into the valuation, and CampoMudou loads them
 * back from the line.
 */
#include "assets/OutrasDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ReadingOrder.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <algorithm>
#include <array>

namespace outrasdet_detail {

// Class, master, caption, quadro.
constexpr std::array<TMembroOutras, 16> Membros{{
    {{"TFrmBensVinculadospnOutrasDet", "TFrmBensVinculadosPn", "Quadro 20 - Outras Aplicações", 61}},
    {{"TFrmBensVinculadospbOutrasDet", "TFrmBensVinculadosPb", "Quadro 20 - Outras Aplicações", 61}},
    {{"TFrmBensLivresOutrasDet", "TFrmBensLivres", "Quadro 20A - Outras Aplicações", 246}},
    {{"TFrmAtivosTotaisOutrasDet", "TFrmAtivosTotais", "Quadro 20T - Outras Aplicações", 277}},
    {{"TFrmPGBLOutrasDet", "TFrmAtivosFundosPGBL", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmPAGPOutrasDet", "TFrmAtivosFundosPAGP", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmPRGPOutrasDet", "TFrmAtivosFundosPRGP", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmVGBLOutrasDet", "TFrmAtivosFundosVGBL", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmVAGPOutrasDet", "TFrmAtivosFundosVAGP", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmVRSAOutrasDet", "TFrmAtivosFundosVRSA", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmPRSAOutrasDet", "TFrmAtivosFundosPRSA", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmPRIPREVOutrasDet", "TFrmAtivosFundosPRIPREV", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmPRIVIOutrasDet", "TFrmAtivosFundosPRIVI", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmVRGPOutrasDet", "TFrmAtivosFundosVRGP", "Quadro 48 - Outras Aplicações", 57}},
    {{"TFrmOutrasDet", "TFrmAtivosFundos", "Quadro 48A - Outras Aplicações", 348}},
    {{"TFrmOutrasDetFIE", "TFrmAtivosFundosFIE", "Quadro 48B - Outras Aplicações", 352}},
}};

// Asset types whose lines carry a value at risk, by ranges of codes.
struct TFaixaVar {
    // Both ends belong to the range; a single code is written with De equal to Ate.
    int De, Ate;
};
// Shared by the tied and the free windows: 4421 opens the edit there, 4422 does not.
constexpr std::array<TFaixaVar, 3> VarVinculados{{{4405, 4405}, {4421, 4421}, {4456, 4456}}};
// For the total window: 1190 lies inside 1188 to 1192, while 4411 falls between two ranges and
// stays out. The array size must match the rows, since a row left unfilled would be {0, 0} and
// match code 0.
constexpr std::array<TFaixaVar, 10> VarTotais{{{1188, 1192}, {4405, 4410}, {4421, 4426}, {4448, 4448},
                                               {4456, 4458}, {5064, 5067}, {5107, 5108}, {5207, 5208},
                                               {5311, 5312}, {5326, 5326}}};

// Tries the ranges one by one and stops at the first hit, so their order in the table does not
// matter.
template <std::size_t N>
bool NaFaixa(const std::array<TFaixaVar, N> &faixas, int codigo)
{
    return std::any_of(faixas.begin(), faixas.end(), [codigo](const TFaixaVar &f) { return codigo >= f.De && codigo <= f.Ate; });
}

// A stored number, kept whole by the edit while it is not typed over (0 when null).
void MostraGuardado(TKERVOFloatEdit *edit, const QVariant &valor)
{
    // A stored null and a stored 0 look the same in the edit.
    edit->SetValor(vek::sql::isNull(valor) ? 0.0 : valor.toDouble());
}

} // namespace outrasdet_detail

std::span<const TMembroOutras> MembrosOutras()
{
    // The table has static storage, so the span and the row addresses handed out by
    // ClasseOutrasDet stay valid for the whole run.
    return outrasdet_detail::Membros;
}

// Picks the query by family and, for the fund windows, by month. The month stays a parameter in
// the text built here, so the caller has to bind :MesAnoReferencia before opening.
QString SqlBemOutros(TFamiliaBens familia, QDate mes)
{
    if (familia != TFamiliaBens::Fundos)
        return SqlTiposBensMes("V_BemOutros", true);
    // The comparison is strict: February 2009 still takes the shared query, 1 March 2009 already
    // takes the one below without type 4600.
    if (mes < FimTipo4600Fundos)
        return SqlTiposBensMes("V_BemOutros", false);
    return QStringLiteral(" Select bemCodigo, bemNome, bemFundo  From V_BemOutros   WHERE ")
           + CondicaoVigente(TCatalogoVigencia::TiposBens, QString(), QStringLiteral(":MesAnoReferencia"))
           + QStringLiteral("  And bemcodigo <> '4600'  Order By bemCodigo ");
}

// The constructor creates TxtPerVar and lblPerVar only when this is true, which is why other
// methods test the pointer first.
bool TemVar(TFamiliaBens familia)
{
    return familia != TFamiliaBens::Fundos;
}

// RegistraCampos reads this text back from the label, so the registered caption follows it.
QString RotuloVar(TFamiliaBens familia)
{
    return familia == TFamiliaBens::Totais ? QStringLiteral("VaR (Value at Risk): (%)")
                                           : QStringLiteral("Percentual do VAR:");
}

// The same code can answer differently by window: 4406 opens the edit in the total window, through
// 4405 to 4410, but not in the tied or free ones, which list 4405 alone.
bool VarAberto(TFamiliaBens familia, const QVariant &bemCodigo)
{
    bool numero = false;
    // Surrounding blanks are trimmed before the conversion. A null code leaves numero false, as a
    // text that is no number does, and both answer closed.
    const int codigo = vek::sql::isNull(bemCodigo) ? 0 : bemCodigo.toString().trimmed().toInt(&numero);
    if (!numero)
        return false;
    switch (familia) {
    case TFamiliaBens::Vinculados:
    case TFamiliaBens::Livres:
        return outrasdet_detail::NaFaixa(outrasdet_detail::VarVinculados, codigo);
    case TFamiliaBens::Totais:
        return outrasdet_detail::NaFaixa(outrasdet_detail::VarTotais, codigo);
    case TFamiliaBens::Fundos:
    // The Exclusivos windows have the edit, by TemVar, but no code opens it; the Fundos windows
    // have no edit at all.
    case TFamiliaBens::Exclusivos:
        break;
    }
    return false;
}

// Keeps the caption of the shared quantity rule and replaces only its decimals; TipoDaListaMudou
// applies both to the controls.
TQuantidadeBens QuantidadeOutras(bool fundo)
{
    TQuantidadeBens q = QuantidadeBens(fundo);
    q.Casas = fundo ? 9 : 6;
    return q;
}

std::vector<std::pair<QString, QVariant>> ValoresLinhaNovaOutras(const TMembroBens &membro, const QString &grupo,
                                                                 const QString &empresa, QDate mes,
                                                                 const TFundoEscolhido &fundo)
{
    // A bond line's values without its trading type and purchase price; the
    // valuation, quantity and unit price start at 0.
    std::vector<std::pair<QString, QVariant>> v;
    // Names are compared with regard to case, so they must be spelt as ValoresLinhaNova spells
    // them. The unit price is dropped here and appended below, which leaves it in the result once,
    // as 0.
    for (auto &c : ValoresLinhaNova(membro, grupo, empresa, mes, fundo))
        if (c.first != QLatin1String("tpnID") && c.first != QLatin1String("bmvValorCompra")
            && c.first != QLatin1String("bmvValorUnitario"))
            v.push_back(std::move(c));
    v.emplace_back(QStringLiteral("bmvValorAvaliacao"), 0.0);
    v.emplace_back(QStringLiteral("bmvQuantidade"), 0.0);
    v.emplace_back(QStringLiteral("bmvValorUnitario"), 0.0);
    return v;
}

// Asks the database instead of the open asset list, so a type can be judged even when the list
// stands on another one.
bool TipoEhFundo(const QVariant &bemCodigo)
{
    const QVariant f = ConexaoBase->scalar(QStringLiteral("SELECT BEMFUNDO FROM TIPOSBENS WHERE BEMCODIGO = :TIPOBEM"),
                                           {{QStringLiteral("TIPOBEM"), vek::sql::isNull(bemCodigo)
                                                                            ? QVariant()
                                                                            : QVariant(bemCodigo.toString())}});
    // A missing row and a null flag both count as no fund; a flag other than 0 counts as one.
    return !vek::sql::isNull(f) && f.toInt() != 0;
}

// Works on plain values, so it needs no window. An empty result means the line is accepted, and
// the caller tests it as a condition.
TFalhaLinha ValidaOutras(const TLinhaOutras &l)
{
    // The CNPJ is demanded only while its edit is open; otherwise the focus would go to a control
    // that takes no typing. Blanks alone count as empty.
    if (l.FundoLinha && l.CnpjFundoAberto && l.CnpjFundo.toString().trimmed().isEmpty())
        return {QStringLiteral("txtCGCFundo"), QStringLiteral("Entre com o CNPJ do fundo")};
    // The dates and the quantity as on a bond line, on this window's controls.
    if (TFalhaLinha f = ValidaTitulo(l.Emissao, l.Aquisicao, l.Vencimento, l.Quantidade, l.FundoLista)) {
        // The shared check answers with the bond window's control names. A name such as
        // txtQtdTitulos becomes txtQtdOutros, which exists here; a name without that word passes
        // unchanged.
        f.Controle.replace(QLatin1String("Titulos"), QLatin1String("Outros"));
        return f;
    }
    // Only a blank text is refused at this point; a typed 0 goes through.
    if (l.Unitario.trimmed().isEmpty())
        return {QStringLiteral("txtValorUnitOutros"), QStringLiteral("Entre com o valor unitário")};
    return {};
}

// --- the window ----------------------------------------------------------------------------

TFrmDetalheOutras::TFrmDetalheOutras(const TMembroOutras &membro, QWidget *owner)
    : TFrmDetalheMembroBens(membro, owner)
{
    using namespace outrasdet_detail;
    using vek::data::createBound;
    auto *d = DataSource1;

    // The controls, in tab order; the group row stands above the asset type.
    CriaBens("sqlBemOutros", SqlBemOutros(Base.Familia, MesAnoAtual), Base.Familia != TFamiliaBens::Fundos,
             "cmbBemOutros", "txtBemOutros");
    // Windows without groups skip this block, and FormShow then uses "0" as the group.
    if (TemGrupo(Base.Familia)) {
        CriaGrupos(SqlGruposTitulos(Base.Familia, MesAnoAtual, "O"), "cmbGrupoOutros", "txtGrupoOutros", 270,
                   Base.Familia == TFamiliaBens::Vinculados, true);
        layCampos->addRow(QStringLiteral("Grupo:"), Lado(cmbGrupo, txtGrupo));
        // Tab reaches the asset type first and the group after it, above.
        vek::ui::setTabSequence(this, {QStringLiteral("cmbBemOutros"), QStringLiteral("cmbGrupoOutros"),
                                       QStringLiteral("txtGrupoOutros")});
    }
    layCampos->addRow(QStringLiteral("Bem:"), Lado(cmbBem, txtBem));

    pnlPrefixadoOutros = AdicionaPrefixado("pnlPrefixadoOutros", QStringLiteral("Opções de Rendimento"));
    txtTaxaOutros = AdicionaTaxa("txtTaxaOutros");

    auto *negociacao = new QGroupBox(QStringLiteral("Tipo de Negociação "), pnlCampos);
    negociacao->setObjectName(QStringLiteral("grpNegociacao"));
    CriaNegociacao(SqlTiposNegociacao(Base.Familia == TFamiliaBens::Totais), "DlCbNegociacao", negociacao);
    auto *layNegociacao = new QHBoxLayout(negociacao);
    layNegociacao->addWidget(new QLabel(QStringLiteral("Código"), negociacao));
    layNegociacao->addLayout(Lado(DlCbNegociacao, edtnegociacao), 1);
    layCampos->addRow(negociacao);

    // The issuer, or the administrator of a fund quota, and the fund whose quotas are held.
    pnlEmitenteOutros = new QGroupBox(QStringLiteral("Emitente"), pnlCampos);
    pnlEmitenteOutros->setObjectName(QStringLiteral("pnlEmitenteOutros"));
    auto *layEmitente = new QFormLayout(pnlEmitenteOutros);
    // Each call adds one row to the group box, so the order of the calls is the order on screen.
    auto cnpj = [this, d, layEmitente](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = createBound<TKERVODBCPFCNPJ>(pnlEmitenteOutros, QLatin1String(nome), d, QLatin1String(campo));
        e->SetMode(mCNPJ);
        layEmitente->addRow(rotulo, e);
        return e;
    };
    txtCGC = cnpj("txtCGC", "bmvCGCEmitente", QStringLiteral("CNPJ:"));
    txtCGCFundo = cnpj("txtCGCFundo", "bmvCGCFundo", QStringLiteral("CNPJ do Fundo:"));
    txtNome = createBound<vek::data::DBEdit>(pnlEmitenteOutros, QStringLiteral("txtNome"), d,
                                             QStringLiteral("bmvNomeEmitente"));
    layEmitente->addRow(QStringLiteral("Nome:"), txtNome);
    layCampos->addRow(pnlEmitenteOutros);
    // Lets eventFilter see the mouse release on this edit, which copies quantity and unit price to
    // a new line.
    txtCGC->installEventFilter(this);

    // Quantity and unit price are typed apart from the line, which they reach through the valuation and the store.
    lblQtdOutros = new QLabel(QStringLiteral("Quantidade de Títulos:"), pnlCampos);
    lblQtdOutros->setObjectName(QStringLiteral("lblQtdOutros"));
    auto numero = [this](const char *nome) {
        auto *e = new TKERVOFloatEdit(pnlCampos);
        e->setObjectName(QLatin1String(nome));
        e->SetAlignment(Qt::AlignRight);
        // Starts at nine, the wider of the two precisions; TipoDaListaMudou sets the one that fits
        // the asset type.
        e->SetDecimalPlaces(9);
        return e;
    };
    txtQtdOutros = numero("txtQtdOutros");
    layCampos->addRow(lblQtdOutros, txtQtdOutros);
    txtValorUnitOutros = numero("txtValorUnitOutros");
    layCampos->addRow(QStringLiteral("Valor Unitário:"), txtValorUnitOutros);
    txtAvalOutros = AdicionaAvaliacao("txtAvalOutros", QStringLiteral("Valor de avaliação:"));

    txtSelicCetipOutros = AdicionaDatas("Outros", QStringLiteral("Código CETIP/SELIC:"));
    if (TemVar(Base.Familia)) {
        lblPerVar = new QLabel(RotuloVar(Base.Familia), pnlCampos);
        lblPerVar->setObjectName(QStringLiteral("lblPerVar"));
        TxtPerVar = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("TxtPerVar"), d, QStringLiteral("bmvVAR"));
        layCampos->addRow(lblPerVar, TxtPerVar);
    }

    MostraAoTrocarDados();
    // Connected after all the controls exist, because the handler reads both edits. The signal
    // also fires for text set by code, not just for typing.
    for (TKERVOFloatEdit *e : {txtQtdOutros, txtValorUnitOutros}) {
        connect(e, &QLineEdit::textChanged, this, [this] { txtQtdOutrosChange(); });
        ConfereAvaliacao(e, [this] { AvaliaOutros(); });
    }
    resize(470, 620);
}

// The group comes first because the asset list is opened with it. A new line gets its starting
// columns before the lists open, and its trading and asset types only afterwards, from their first
// rows.
void TFrmDetalheOutras::FormShow()
{
    // Running the rest again would put a new line back to its starting values.
    if (!PrimeiraExibicao())
        return;
    txtQtdOutros->SetDecimalPlaces(9);
    txtValorUnitOutros->SetDecimalPlaces(9);

    // The groups of the month (tied and free windows).
    const QString grupo = SqlGrupos ? AbreGrupos(SqlGruposTitulos(Base.Familia, MesAnoAtual, "O")) : QStringLiteral("0");

    if (Inserindo()) {
        // Emptied first, so that the numbers shown afterwards are those the line has just been
        // given, 0 and 0.
        txtQtdOutros->clear();
        txtValorUnitOutros->clear();
        for (const auto &[campo, valor] :
             ValoresLinhaNovaOutras(Base, grupo, EmpresaAtual, MesAnoAtual, FundoDoMestre(Base)))
            Dados()->fieldByName(campo).setValue(valor);
        outrasdet_detail::MostraGuardado(txtQtdOutros, Linha("bmvQuantidade"));
        outrasdet_detail::MostraGuardado(txtValorUnitOutros, Linha("bmvValorUnitario"));
    }

    // The asset types of the month (and group).
    AbreBens(grupo);
    txtBem->setText(ValorAtualLista(sqlBem, "bemNome").toString());

    // The trading types; a new line takes the first of them and the first asset type.
    QryNegociacao->close();
    QryNegociacao->open();
    if (Inserindo()) {
        // Each list is moved to its first row before its value is copied; without that the line
        // would take the type of whatever row the list stood on.
        QryNegociacao->first();
        Grava("tpnid", ValorAtualLista(QryNegociacao, "TpnID"));
        sqlBem->first();
        Grava("bemCodigo", ValorAtualLista(sqlBem, "bemCodigo"));
    } else {
        // On an existing line the direction is reversed: the list is moved to the type the line
        // holds.
        PosicionaLista(*QryNegociacao, QStringLiteral("TpnID"), Linha("tpnid"));
    }
    edtnegociacao->setText(TextoNegociacao(Linha("tpnid"), ValorAtualLista(QryNegociacao, "TpnDescricao")));
    // Called at the end because it reads label texts, and the quantity label changes with the
    // asset type.
    RegistraCampos();
}

// Ties control names to a table or view, a column and a caption. The names repeat those given in
// the constructor, so a renamed control must be changed in both places.
void TFrmDetalheOutras::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    const QString visao = QStringLiteral("v_BVOutras_Seguros");
    RegistraCampo(QStringLiteral("txtAvalOutros"), bens, QStringLiteral("bmvValorAvaliacao"),
                  QStringLiteral("Valor de avaliação:"), Base.Familia == TFamiliaBens::Fundos ? 1 : 0);
    RegistraCampo(QStringLiteral("txtCGC"), visao, QStringLiteral("bmvCGCEmitente"), QStringLiteral("CNPJ:"), 0);
    RegistraCampo(QStringLiteral("txtCGCFundo"), visao, QStringLiteral("bmvCGCFundo"), QStringLiteral("CNPJ do Fundo:"), 0);
    RegistraCampo(QStringLiteral("txtQtdOutros"), bens, QStringLiteral("bmvQuantidade"), lblQtdOutros->text(), 0);
    RegistraCampo(QStringLiteral("txtValorUnitOutros"), bens, QStringLiteral("bmvValorUnitario"),
                  QStringLiteral("Valor Unitário:"), 0);
    // The label is created together with the edit, so this test also guards the reading of its
    // text.
    if (TxtPerVar)
        RegistraCampo(QStringLiteral("TxtPerVar"), bens, QStringLiteral("bmvVar"), lblPerVar->text(), 0);
    RegistraDatas(bens);
    RegistraCampo(QStringLiteral("txtTaxaOutros"), bens, QStringLiteral("bmvTaxaJuros"),
                  QStringLiteral("Taxa de Juros / Indexador:"), 0);
}

// The read-only state does more than block typing: VerificaGravacao reads it to decide whether the
// CNPJ may be demanded.
void TFrmDetalheOutras::AbreCnpjFundo(bool aberto)
{
    txtCGCFundo->setReadOnly(!aberto);
    AplicaCorEdicao(txtCGCFundo, aberto);
}

// The asset list stands on another type: how quantity and unit price are
// entered, who the group box names, the fund CNPJ and the value at risk.
void TFrmDetalheOutras::TipoDaListaMudou(const QVariant &atual)
{
    const bool fundo = ListaFundo();
    const TQuantidadeBens q = QuantidadeOutras(fundo);
    lblQtdOutros->setText(q.Rotulo);
    pnlEmitenteOutros->setTitle(fundo ? QStringLiteral("Administrador") : QStringLiteral("Emitente"));
    // Shown again with them: a stored value from its whole value.
    for (TKERVOFloatEdit *e : {txtQtdOutros, txtValorUnitOutros})
        e->SetDecimalPlaces(q.Casas);
    // Closing happens in any state, opening only while the line is being edited.
    if (!fundo)
        AbreCnpjFundo(false);
    else if (Editando())
        AbreCnpjFundo(true);
    // An empty type is passed over; VarAberto would answer closed for it and the stored value at
    // risk would be cleared.
    if (TxtPerVar && Editando() && !atual.toString().isEmpty()) {
        const bool aberto = VarAberto(Base.Familia, atual);
        TxtPerVar->setReadOnly(!aberto);
        AplicaCorEdicao(TxtPerVar, aberto);
        // Keeps a value typed for the earlier type from staying on one that takes none. In the
        // total window, going from 4405 to 4411 closes the edit and sets the column to null.
        if (!aberto)
            Grava("bmvVAR", QVariant());
    }
}

// TipoDaListaMudou only closes the CNPJ edit; the stored CNPJ is cleared here, when a type is
// chosen, so that merely showing a line does not alter it.
void TFrmDetalheOutras::TipoEscolhido()
{
    if (!ListaFundo() && Editando())
        Grava("bmvCGCFundo", QVariant());
    TipoDaLista();
}

void TFrmDetalheOutras::CampoMudou(vek::data::Field *campo)
{
    // The edits are reloaded only when no single column is named. Reloading on each column change
    // would put the stored quantity back over the one being typed as soon as the valuation is
    // written.
    if (!campo && Dados() && Dados()->isActive()) {
        outrasdet_detail::MostraGuardado(txtQtdOutros, Linha("bmvQuantidade"));
        outrasdet_detail::MostraGuardado(txtValorUnitOutros, Linha("bmvValorUnitario"));
    }
    TFrmDetalheLinhaBens::CampoMudou(campo);
}

// Quantity or unit price typed: the valuation follows; a new line also takes both values.
void TFrmDetalheOutras::txtQtdOutrosChange()
{
    // Text set by code arrives here too, and outside editing it must not write to the line.
    if (!Editando())
        return;
    // Exceptions must not pass through a Qt signal, so the guard stops them here.
    vek::ui::runGuarded([this] { AvaliaOutros(); }, this);
}

// Runs on each change and once more before the post. On an existing line only the valuation is
// written here, and quantity and price wait for VerificaGravacao.
void TFrmDetalheOutras::AvaliaOutros()
{
    // Half an entry has no valuation: with quantity 10 and a blank price the column becomes null
    // instead of keeping the earlier amount.
    if (txtQtdOutros->text().isEmpty() || txtValorUnitOutros->text().isEmpty()) {
        Grava("bmvValorAvaliacao", QVariant());
        return;
    }
    double quantidade = 0, unitario = 0;
    try {
        quantidade = txtQtdOutros->Value();
        unitario = txtValorUnitOutros->Value();
    } catch (const vek::ConvertError &) {
        // Text that is not yet a number is normally passed over and the valuation stays. Only the
        // free window passes the error on, and only when ErroAoMudar agrees.
        if (Base.Familia == TFamiliaBens::Livres && ErroAoMudar({txtQtdOutros, txtValorUnitOutros}))
            throw; // the line stays as it was; the guard shows why
        return;
    }
    // A valuation its field cannot hold is refused, and said: the line stays as it was.
    if (GravaAvaliacao(quantidade, unitario, {txtQtdOutros, txtValorUnitOutros}) && Inserindo()) {
        // Reached only after the valuation was accepted, so a refused pair is not copied to the
        // line from here.
        Grava("bmvQuantidade", quantidade);
        Grava("bmvValorUnitario", unitario);
    }
}

// Copies both numbers without working out a valuation. Value() throws on text that is no number,
// so the call from eventFilter is guarded.
void TFrmDetalheOutras::txtCGCClick()
{
    if (!Inserindo())
        return;
    Grava("bmvQuantidade", txtQtdOutros->Value());
    Grava("bmvValorUnitario", txtValorUnitOutros->Value());
}

bool TFrmDetalheOutras::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtCGC && evento->type() == QEvent::MouseButtonRelease)
        vek::ui::runGuarded([this] { txtCGCClick(); }, this);
    // The release is passed on to the base filter, so the click is not swallowed here.
    return TfrmNovoModelCadDetalhe::eventFilter(objeto, evento);
}

// Leaving by an exception is what stops the post. The valuation and the types are written before
// ValidaOutras runs, so a refused line may already carry them.
void TFrmDetalheOutras::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    if (d.fieldByName(QStringLiteral("bmvTipoFixado")).isNull()) {
        vek::ui::showError(QStringLiteral("O campo \"Pré/Pós Fixado\" não foi preenchido."), this);
        throw vek::Abort();
    }
    AvaliaOutros(); // a valuation its field cannot hold stops the post
    // On an existing line this is where the two numbers reach their columns. A blank is skipped,
    // which leaves the stored number alone, and is caught by the checks below.
    if (!txtQtdOutros->text().isEmpty())
        Grava("bmvQuantidade", txtQtdOutros->Value());
    if (!txtValorUnitOutros->text().isEmpty())
        Grava("bmvValorUnitario", txtValorUnitOutros->Value());

    // Marking type always 3; trading type 4 when the box shows none (also for a type the list leaves out).
    const QVariant negociacao = DlCbNegociacao->currentIndex() >= 0 ? DlCbNegociacao->keyValue() : QVariant();
    const auto [tpn, tpm] = TiposAoGravar(negociacao, QVariant());
    // Judged by the type stored on the line; the type the list stands on goes separately into
    // FundoLista.
    const bool fundoLinha = TipoEhFundo(Linha("bemCodigo"));
    Grava("tpmid", tpm);
    if (DlCbNegociacao->currentIndex() < 0)
        Grava("tpnid", tpn);

    // The two numbers are handed over as texts, because the checks look for blanks and the line
    // may still hold an earlier number. The dates and the CNPJ come from the line itself.
    TLinhaOutras linha;
    linha.FundoLinha = fundoLinha;
    linha.CnpjFundoAberto = !txtCGCFundo->isReadOnly();
    linha.CnpjFundo = Linha("bmvCGCFundo");
    linha.Emissao = Linha("bmvDataEmissao");
    linha.Aquisicao = Linha("bmvDataAquisicao");
    linha.Vencimento = Linha("bmvDataVencimento");
    linha.Quantidade = txtQtdOutros->text();
    linha.Unitario = txtValorUnitOutros->text();
    linha.FundoLista = ListaFundo();
    if (const TFalhaLinha falha = ValidaOutras(linha)) {
        Recusa(falha);
    }
    // A new line is numbered and stored in one transaction; the navigator then finds nothing pending.
    if (Inserindo())
        GravaLinhaMembro(d, Base);
}
