/*
 * Builds and runs the window that edits one share or fund quota line of the asset tables, a single
 * class serving sixteen members whose differences sit in the table Membros. The constructor
 * creates the controls and opens the group and type lists, and FormShow then opens the shares and
 * trading types and loads the line or fills in a new one. After that the type on the asset list
 * decides whether the line names a share or counts quotas. The quantity box is not bound to the
 * data, so changes of text and of record are carried between box and line by hand, and each edit
 * revalues the line. VerificaGravacao validates first, then completes the columns and, for a new
 * line, stores it.
 */
#include "assets/AcoesDet.h"

#include "assets/JanelaDetalheBens.h"

#include "assets/LinhasBens.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <algorithm>
#include <array>

namespace acoesdet_detail {

// Class, master, caption, quadro, help section of the valuation, a quantity
// that is not a number reported while typed, length of the unit price.
constexpr std::array<TMembroAcoes, 16> Membros{{
    {{"TFrmBensVinculadosPnAcoesDet", "TFrmBensVinculadosPn", "Quadro 18 - Ações", 32}, 0, false, 10},
    {{"TFrmBensVinculadosPbAcoesDet", "TFrmBensVinculadosPb", "Quadro 18 - Ações", 32}, 0, false, 10},
    {{"TFrmBensLivresAcoesDet", "TFrmBensLivres", "Quadro 18A - Ações", 244}, 0, true, 10},
    {{"TFrmAtivosTotaisAcoesDet", "TFrmAtivosTotais", "Quadro 18T - Ações", 276}, 0, false, 15},
    {{"TFrmPGBLAcoesDet", "TFrmAtivosFundosPGBL", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmPAGPAcoesDet", "TFrmAtivosFundosPAGP", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmPRGPAcoesDet", "TFrmAtivosFundosPRGP", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmVGBLAcoesDet", "TFrmAtivosFundosVGBL", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmVAGPAcoesDet", "TFrmAtivosFundosVAGP", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmVRGPAcoesDet", "TFrmAtivosFundosVRGP", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmVRSAAcoesDet", "TFrmAtivosFundosVRSA", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmPRSAAcoesDet", "TFrmAtivosFundosPRSA", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmPRIPREVAcoesDet", "TFrmAtivosFundosPRIPREV", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmPRIVIAcoesDet", "TFrmAtivosFundosPRIVI", "Quadro 46 - Ações", 55}, 1, false, 10},
    {{"TFrmAcoesDet", "TFrmAtivosFundos", "Quadro 46A - Ações", 346}, 1, false, 10},
    {{"TFrmAcoesDetFIE", "TFrmAtivosFundosFIE", "Quadro 46B - Ações", 350}, 1, false, 10},
}};

// Options, forward and loan markets of shares and the derivative markets of
// private securities: the types whose lines report a value at risk.
constexpr std::array<int, 8> TiposValorEmRisco{2038, 2097, 2101, 5027, 5061, 5104, 5159, 5215};

// Both bounds are exclusive: groups '2' and '3' pass, '1' and '4' do not. The joins also drop a
// group that holds no asset type with indicator 'A', and Distinct folds the several types of one
// group into one row.
constexpr const char *GruposAntigos =
    "Select Distinct G.grpCodigo, grpNome, grpMesAnoFim From Grupos G, GruposBens GB, TiposBens B "
    "Where G.grpCodigo = GB.grpCodigo AND GB.bemCodigo = B.bemCodigo AND (B.bemIndicador = 'A') "
    "AND (g.grpcodigo < '4' ) AND (G.GRPCODIGO > '1') Order By G.grpCodigo ";
// Returns the same columns as the query above, so the code that reads grpCodigo and grpNome from
// the list need not know which one was opened.
constexpr const char *GrupoUnico =
    "Select Distinct G.grpCodigo, grpNome, grpMesAnoFim From Grupos G, GruposBens GB, TiposBens B "
    "Where G.grpCodigo = GB.grpCodigo AND GB.bemCodigo = B.bemCodigo AND (B.bemIndicador = 'A') "
    "AND (g.grpcodigo = '0' )";

// Null and empty text both count as no value, while a numeric 0 does not, since it reads as "0".
bool Vazio(const QVariant &v)
{
    return vek::sql::isNull(v) || v.toString().isEmpty();
}

} // namespace acoesdet_detail

// The span points at a constant array with static storage, so callers may keep it for the whole
// run.
std::span<const TMembroAcoes> MembrosAcoes()
{
    return acoesdet_detail::Membros;
}

// The code is compared as a number, not as text: " 2038 " and "02038" both match 2038. Text that
// is not a whole number, such as "2038A" or an empty code, gives false instead of an error.
bool TipoComValorEmRisco(const QString &bemCodigo)
{
    bool numero = false;
    const int codigo = bemCodigo.trimmed().toInt(&numero);
    const auto &tipos = acoesdet_detail::TiposValorEmRisco;
    return numero && std::find(tipos.begin(), tipos.end(), codigo) != tipos.end();
}

// Decides in the constructor whether TxtPerVar is created at all; for the other families there is
// no such box, which is why later code tests the pointer first.
bool FamiliaComValorEmRisco(TFamiliaBens familia)
{
    return familia == TFamiliaBens::Vinculados || familia == TFamiliaBens::Livres;
}

// The same GrupoEscolhivel test also enables the group box, so a list with a real choice and an
// open box go together.
QString SqlGruposAcoes(TFamiliaBens familia, QDate mes)
{
    return QLatin1String(GrupoEscolhivel(familia, mes) ? acoesdet_detail::GruposAntigos : acoesdet_detail::GrupoUnico);
}

// The start date is inclusive and the end date exclusive. With MesRef 01/05/2010, a share starting
// that day is listed and one ending that day is not; a null end date means still listed. MesRef
// appears twice but is a single named parameter, set in FormShow.
QString SqlAcoesMes()
{
    return QStringLiteral("SELECT acCodigo, acNomeFantasia, acEspPapel FROM Acoes WHERE acDataInicio <= :MesRef "
                          "AND (acDataFim IS NULL OR acDataFim > :MesRef) ORDER BY acNomeFantasia");
}

// Quotas are counted with nine decimals and shares with two; the label, the title of the issuer's
// box and the display mask change along with them.
TApresentacaoAcoes ApresentacaoAcoes(bool fundo)
{
    if (fundo)
        return {9, QStringLiteral("Quantidade de Quotas:"), QStringLiteral("Administrador"), ",#0.000000000"};
    return {2, QStringLiteral("Quantidade de Ações:"), QStringLiteral("Emitente"), ",#0.00"};
}

// The rules run in order and the first one broken is returned with the control it concerns; an
// empty result means the line passes. The two fund flags differ in origin: the first comes from
// the type stored in the line, the second from the type the list stands on.
TFalhaLinha ValidaAcoes(bool tipoDaLinhaFundo, bool acaoHabilitada, const QVariant &acCodigo,
                        const QString &quantidade, bool tipoDaListaFundo, const QVariant &tipoDaLista)
{
    // A closed share box excuses the missing share, so an old line stored without one can be saved
    // again while its type is not changed.
    if (!tipoDaLinhaFundo && acaoHabilitada && acoesdet_detail::Vazio(acCodigo))
        return {QStringLiteral("cmbAcao"), QStringLiteral("Selecione um Código de ação")};
    // Only an empty quantity is caught here. Text that is not a number passes and is stopped later
    // in VerificaGravacao, when the box is converted.
    if (quantidade.trimmed().isEmpty())
        return {QStringLiteral("txtQtdAcoes"), tipoDaListaFundo ? QStringLiteral("Entre com a Quantidade de Quotas")
                                                                : QStringLiteral("Entre com a Quantidade de Ações")};
    // The type is stored as the list holds it; with no share type in force there is none to store.
    if (acoesdet_detail::Vazio(tipoDaLista))
        return {QStringLiteral("cmbBemAcoes"),
                QStringLiteral("Não há tipo de bem de ações vigente neste mês de referência.")};
    return {};
}

// Asks the database on each call; a null answer counts as not a fund, and any value other than 0
// as a fund.
bool TipoBemFundo(const QVariant &bemCodigo)
{
    const QVariant fundo = ConexaoBase->scalar(QStringLiteral("SELECT bemFundo FROM TiposBens WHERE bemCodigo = :TipoBem"),
                                               {{QStringLiteral("TipoBem"), bemCodigo.toString()}});
    return !vek::sql::isNull(fundo) && fundo.toInt() != 0;
}

std::vector<std::pair<QString, QVariant>> ValoresLinhaNovaAcoes(const TMembroBens &membro, const QString &grupo,
                                                                const QString &empresa, QDate mes,
                                                                const TFundoEscolhido &fundo)
{
    // A bond line's columns less what a share line sets otherwise (its trading type) or not at all.
    std::vector<std::pair<QString, QVariant>> v = ValoresLinhaNova(membro, grupo, empresa, mes, fundo);
    // These values are written over the line at saving time, after the user has typed. Leaving the
    // unit price among them would replace the typed price, and leaving tpnID would replace the
    // chosen trading type. Case is ignored because column names are spelled in several ways, such
    // as TpnID and tpnid.
    std::erase_if(v, [](const auto &c) {
        for (const char *fora : {"tpnID", "bmvValorCompra", "bmvValorUnitario"})
            if (c.first.compare(QLatin1String(fora), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    });
    return v;
}

// The number is sought through the entry of the master window, found by the name in Mestre, for
// the given company and the current month.
int ProximoBmvIDAcoesMembro(const TMembroAcoes &membro, const QString &empresa)
{
    return ProximoBmvIDMembro(MembroBens(QLatin1String(membro.Mestre)), empresa, MesAnoAtual, true);
}

// --- the window ----------------------------------------------------------------------------

TFrmDetalheAcoes::TFrmDetalheAcoes(const TMembroAcoes &membro, QWidget *owner)
    : TFrmDetalheMembroBens(membro, owner)
{
    using namespace acoesdet_detail;
    using vek::data::createBound;
    auto *d = DataSource1;

    // The query is not opened here: it needs MesRef, which FormShow supplies. Until then the code
    // that reads the shares must test isActive first.
    srcAcoes = Lista("sqlAcoes", SqlAcoesMes());
    sqlAcoes = srcAcoes->dataSet();

    // The controls, in tab order.
    CriaBens("sqlBemAcoes", SqlTiposBensMes("V_BemAcoes", Base.Familia != TFamiliaBens::Fundos),
             Base.Familia != TFamiliaBens::Fundos, "cmbBemAcoes", "txtBemAcoes");
    layCampos->addRow(QStringLiteral("Bem:"), Lado(cmbBem, txtBem));
    if (TemGrupo(Base.Familia)) {
        CriaGrupos(SqlGruposAcoes(Base.Familia, MesAnoAtual), "cmbGrupoAcoes", "txtGrupoAcoes", 0,
                   Base.Familia == TFamiliaBens::Vinculados, Base.Familia == TFamiliaBens::Vinculados);
        layCampos->addRow(QStringLiteral("Grupo:"), Lado(cmbGrupo, txtGrupo));
    }

    pnlAcoes = new QGroupBox(QStringLiteral("Ação"), pnlCampos);
    pnlAcoes->setObjectName(QStringLiteral("pnlAcoes"));
    auto *layAcoes = new QFormLayout(pnlAcoes);
    cmbAcao = LookupDetalheBens(pnlAcoes, "cmbAcao", d, "acCodigo", srcAcoes, "acCodigo", "acCodigo;acNomeFantasia", 250);
    layAcoes->addRow(QStringLiteral("Código"), cmbAcao);
    txtNomeAcao = DescricaoDetalheBens(pnlAcoes, "txtNomeAcao", QString());
    layAcoes->addRow(QStringLiteral("Nome"), txtNomeAcao);
    txtPapel = DescricaoDetalheBens(pnlAcoes, "txtPapel", QString());
    layAcoes->addRow(QStringLiteral("Tipo"), txtPapel);
    layCampos->addRow(pnlAcoes);

    pnlEmitente = new QGroupBox(QStringLiteral("Emitente"), pnlCampos);
    pnlEmitente->setObjectName(QStringLiteral("pnlEmitente"));
    auto *layEmitente = new QFormLayout(pnlEmitente);
    KERVODBCPFCNPJ1 = createBound<TKERVODBCPFCNPJ>(pnlEmitente, QStringLiteral("KERVODBCPFCNPJ1"), d,
                                                   QStringLiteral("bmvCGCEmitente"));
    KERVODBCPFCNPJ1->SetMode(mCNPJ);
    layEmitente->addRow(QStringLiteral("CNPJ:"), KERVODBCPFCNPJ1);
    txtNomeEmitente = createBound<vek::data::DBEdit>(pnlEmitente, QStringLiteral("txtNomeEmitente"), d,
                                                     QStringLiteral("bmvNomeEmitente"));
    layEmitente->addRow(QStringLiteral("Nome:"), txtNomeEmitente);
    layCampos->addRow(pnlEmitente);
    // The filter lets eventFilter see mouse presses on the two issuer boxes.
    KERVODBCPFCNPJ1->installEventFilter(this);
    txtNomeEmitente->installEventFilter(this);

    gbxnegociacao = new QGroupBox(QStringLiteral("Tipo de Negociação "), pnlCampos);
    gbxnegociacao->setObjectName(QStringLiteral("gbxnegociacao"));
    auto *layNegociacao = new QHBoxLayout(gbxnegociacao);
    // The trading type's box is named as the marking's.
    CriaNegociacao(SqlTiposNegociacao(false), "DlCbMarcacao", gbxnegociacao);
    layNegociacao->addWidget(new QLabel(QStringLiteral("Código:"), gbxnegociacao));
    layNegociacao->addWidget(DlCbNegociacao);
    layNegociacao->addWidget(edtnegociacao, 1);
    layCampos->addRow(gbxnegociacao);

    lblQtdAcoes = new QLabel(QStringLiteral("Quantidade de Ações:"), pnlCampos);
    lblQtdAcoes->setObjectName(QStringLiteral("lblQtdAcoes"));
    // Created without a data source, unlike the unit price below. FormShow and CampoMudou load it
    // from bmvQuantidade, and VerificaGravacao writes it back.
    txtQtdAcoes = new TKERVOFloatEdit(pnlCampos);
    txtQtdAcoes->setObjectName(QStringLiteral("txtQtdAcoes"));
    txtQtdAcoes->SetAlignment(Qt::AlignRight);
    txtQtdAcoes->SetDecimalPlaces(9);
    txtQtdAcoes->setText(QStringLiteral("0,00"));
    layCampos->addRow(lblQtdAcoes, txtQtdAcoes);
    txtValorUnitAcoes = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("txtValorUnitAcoes"), d,
                                                       QStringLiteral("bmvValorUnitario"));
    // The limit comes from the member's table entry: 15 characters for the total assets window, 10
    // for the others.
    txtValorUnitAcoes->setMaxChars(membro.TamanhoUnitario);
    layCampos->addRow(QStringLiteral("Valor Unitário:"), txtValorUnitAcoes);
    // No length limit: it would cut the valuation it shows.
    txtAvalAcoes = AdicionaAvaliacao("txtAvalAcoes", QStringLiteral("Valor de avaliação:"));
    if (FamiliaComValorEmRisco(Base.Familia)) {
        auto *Panel1 = new QWidget(pnlCampos);
        Panel1->setObjectName(QStringLiteral("Panel1"));
        auto *layVar = new QFormLayout(Panel1);
        layVar->setContentsMargins(0, 0, 0, 0);
        TxtPerVar = createBound<vek::data::DBEdit>(Panel1, QStringLiteral("TxtPerVar"), d, QStringLiteral("bmvVAR"));
        layVar->addRow(QStringLiteral("Percentual do VAR:"), TxtPerVar);
        layCampos->addRow(Panel1);
    }
    // Must follow the creation of the controls, because it reads the text of lblQtdAcoes and
    // registers TxtPerVar only if that box exists.
    RegistraCampos();

    // The groups of the month; the asset types of the first group (free,
    // total and fund windows: group "0" or none).
    QString grupo = QStringLiteral("0");
    // The pointer is null for families without groups. The list has to be open before its first
    // group can be read, and that group is needed by AbreBens below.
    if (SqlGrupos) {
        SqlGrupos->open();
        txtGrupo->setText(ValorAtualLista(SqlGrupos, "grpNome").toString());
        if (Base.Familia == TFamiliaBens::Vinculados)
            grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
        cmbGrupo->setEnabled(GrupoEscolhivel(Base.Familia, MesAnoAtual));
    }
    AbreBens(grupo);
    txtBem->setText(ValorAtualLista(sqlBem, "bemNome").toString());

    MostraAoTrocarDados();
    connect(cmbAcao, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] {
        vek::ui::runGuarded([this] { MostraAcao(); }, this);
    });
    connect(DlCbNegociacao, &vek::data::DBLookupComboBox::keyValueChanged, this, [this](const QVariant &tipo) {
        vek::ui::runGuarded(
            [this, tipo] {
                // The trading list follows the box.
                PosicionaLista(*QryNegociacao, QStringLiteral("TpnID"), tipo);
                edtnegociacao->setText(ValorAtualLista(QryNegociacao, "TpnDescricao").toString());
            },
            this);
    });
    // textChanged also fires when the code itself fills the box, so the handler has to check the
    // editing state before touching the line.
    connect(txtQtdAcoes, &QLineEdit::textChanged, this, [this] { txtQtdAcoesChange(); });
    ConfereAvaliacao(txtQtdAcoes, [this] { Avalia(false); });
    resize(460, 520);
}

void TFrmDetalheAcoes::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    const QString outras = QStringLiteral("v_BVOutras_Seguros");
    const QString acoes = QStringLiteral("acoes");
    RegistraCampo(QStringLiteral("cmbAcao"), bens, QStringLiteral("acCodigo"), QStringLiteral("Código"), 0);
    RegistraCampo(QStringLiteral("txtNomeAcao"), acoes, QStringLiteral("acNomeFantasia"), QStringLiteral("Nome"), 0);
    RegistraCampo(QStringLiteral("txtPapel"), acoes, QStringLiteral("acEspPapel"), QStringLiteral("Tipo"), 0);
    RegistraCampo(QStringLiteral("KERVODBCPFCNPJ1"), outras, QStringLiteral("bmvCGCEmitente"), QStringLiteral("CNPJ:"), 0);
    RegistraCampo(QStringLiteral("txtNomeEmitente"), outras, QStringLiteral("bmvNomeEmitente"), QStringLiteral("Nome:"), 0);
    // The only field here with a help section; the others pass 0.
    RegistraCampo(QStringLiteral("txtAvalAcoes"), bens, QStringLiteral("bmvValorAvaliacao"),
                  QStringLiteral("Valor de avaliação:"), Membro.SecaoAvaliacao);
    RegistraCampo(QStringLiteral("txtQtdAcoes"), bens, QStringLiteral("bmvQuantidade"), lblQtdAcoes->text(), 0);
    RegistraCampo(QStringLiteral("txtValorUnitAcoes"), bens, QStringLiteral("bmvValorUnitario"),
                  QStringLiteral("Valor Unitário:"), 0);
    if (TxtPerVar)
        RegistraCampo(QStringLiteral("TxtPerVar"), bens, QStringLiteral("bmvVar"), QStringLiteral("Percentual do VAR:"), 0);
}

// Switches the box and its colour together, so that a closed box also looks closed.
void TFrmDetalheAcoes::AbreAcao(bool aberta)
{
    cmbAcao->setEnabled(aberta);
    AplicaCorEdicao(cmbAcao, aberta);
}

void TFrmDetalheAcoes::FormShow()
{
    // Everything below belongs to the first showing. Running it again on a new line would write
    // the defaults over what was already entered.
    if (!PrimeiraExibicao())
        return;

    // The groups: chosen before June 2002 only; the free window's is group "0".
    if (cmbGrupo)
        cmbGrupo->setEnabled(Editando() && GrupoEscolhivel(Base.Familia, MesAnoAtual));

    // The shares listed in the month.
    sqlAcoes->close();
    // The parameter has to be set between close and open, since the query reads it when it is
    // opened.
    DefineParametro(*sqlAcoes, QStringLiteral("MesRef"), MesAnoAtual, vek::FieldType::Date);
    sqlAcoes->open();
    if (!Inserindo()) {
        MostraAcao();
        // A line without a share keeps its box closed until another type is chosen.
        AbreAcao(!acoesdet_detail::Vazio(Linha("acCodigo")));
        // The stored quantity, kept whole while it is not typed over.
        const QVariant q = Linha("bmvQuantidade");
        // A null quantity is handed on as null and not as 0, so the box can tell a missing
        // quantity from a stored zero.
        txtQtdAcoes->SetValor(vek::sql::isNull(q) ? QVariant() : QVariant(q.toDouble()));
    }

    // The trading types.
    QryNegociacao->close();
    // Opened before the branch below because both sides rely on it: a new line takes its first
    // trading type from this list.
    QryNegociacao->open();
    if (Inserindo()) {
        edtnegociacao->setText(ValorAtualLista(QryNegociacao, "TpnDescricao").toString());
        // A new line: the group and type on the lists, the first trading type, no marking.
        Grava("grpCodigo", Base.Familia == TFamiliaBens::Vinculados ? ValorAtualLista(SqlGrupos, "grpCodigo")
                                                                     : QVariant(QStringLiteral("0")));
        // Taken from the row the asset list stands on, which the constructor already opened for
        // the starting group.
        Grava("bemCodigo", ValorAtualLista(sqlBem, "bemCodigo"));
        Grava("bmvQuantidade", 0.0);
        Grava("tpnid", ValorAtualLista(QryNegociacao, "TpnID"));
        Grava("tpmid", MarcacaoNaoInformada);
        // The box is left empty although the line holds 0, so that ValidaAcoes refuses the line
        // until a quantity is typed. If there was text to clear, the change also runs Avalia,
        // which writes a valuation of 0 for an empty box.
        txtQtdAcoes->clear();
        // The type's rules once more, now with the shares open: a share type takes the first share.
        ReaplicaTipoDaLista();
    } else {
        MostraNegociacao();
    }
    // Comes last because the steps above may have opened the share box; outside editing it has to
    // end up closed.
    if (!Editando())
        cmbAcao->setEnabled(false);
}

// The asset list stands on another type: a fund quota names no share and
// counts quotas; a share type names a share. Tied and free lines keep a value
// at risk only for the types that have one.
void TFrmDetalheAcoes::TipoDaListaMudou(const QVariant &atual)
{
    // The type on the list is used here, not the one stored in the line, as the two may differ
    // until the line is saved.
    const bool fundo = ListaFundo();
    if (fundo) {
        cmbAcao->setCurrentIndex(-1);
        cmbAcao->setEnabled(false);
    } else {
        if (Editando())
            cmbAcao->setEnabled(true);
        // Needs open shares and a line in edit. While the constructor runs the shares are still
        // closed, which is why FormShow applies the type's rules again for a new line.
        if (sqlAcoes->isActive() && Editando())
            Grava("acCodigo", ValorAtualLista(sqlAcoes, "acCodigo"));
    }
    const TApresentacaoAcoes a = ApresentacaoAcoes(fundo);
    lblQtdAcoes->setText(a.Rotulo);
    txtQtdAcoes->SetDecimalPlaces(a.Casas); // the quantity shown again with them
    pnlEmitente->setTitle(a.Emissor);
    txtQtdAcoes->update();
    MostraAcao();

    // Outside editing, or with no type on the list, the value at risk is left alone. In edit,
    // moving from type 2038 to one missing from TiposValorEmRisco makes the box read-only and sets
    // bmvVAR to null, so no old percentage stays in the line.
    if (TxtPerVar && Editando() && !acoesdet_detail::Vazio(atual)) {
        const bool comVar = TipoComValorEmRisco(atual.toString());
        TxtPerVar->setReadOnly(!comVar);
        AplicaCorEdicao(TxtPerVar, comVar);
        if (!comVar)
            Grava("bmvVAR", QVariant());
    }
}

// The share of the line with its name and kind, or nothing.
void TFrmDetalheAcoes::MostraAcao()
{
    // Reads the share from the line and not from the box, so the texts follow the data even when
    // the change came from code.
    const QVariant acao = Linha("acCodigo");
    if (acoesdet_detail::Vazio(acao) || !sqlAcoes->isActive()) {
        cmbAcao->setCurrentIndex(-1);
        txtNomeAcao->clear();
        txtPapel->clear();
        return;
    }
    // The list must be moved to the line's share first, as the name and kind are read from its
    // current row.
    PosicionaLista(*sqlAcoes, QStringLiteral("acCodigo"), acao);
    txtNomeAcao->setText(ValorAtualLista(sqlAcoes, "acNomeFantasia").toString());
    txtPapel->setText(ValorAtualLista(sqlAcoes, "acEspPapel").toString());
}

void TFrmDetalheAcoes::TipoEscolhido()
{
    // The list's rules run first; the colour and the clearing of the share below are then settled
    // on the type just chosen.
    TipoDaLista();
    AplicaCorEdicao(cmbAcao, true);
    // A fund quota names no share, so the line's share is set to null; without this a share from
    // the earlier type could be saved with the quota.
    if (ListaFundo() && Editando()) {
        Grava("acCodigo", QVariant());
        AplicaCorEdicao(cmbAcao, false);
    }
}

void TFrmDetalheAcoes::CampoMudou(vek::data::Field *campo)
{
    // Notices can arrive with no data set or with a closed one, and reading the line would then
    // make no sense.
    if (!Dados() || !Dados()->isActive())
        return;
    // A null field means the record as a whole changed, not one column, so the unbound quantity
    // box is loaded again, with a null shown as 0.
    if (!campo) {
        const QVariant q = Linha("bmvQuantidade");
        txtQtdAcoes->SetValor(vek::sql::isNull(q) ? 0.0 : q.toDouble());
    }
    // Only quantity and unit price trigger a new valuation. The column Avalia writes,
    // bmvValorAvaliacao, is not among them, so its own write does not start another round.
    if (campo && Editando() && (Mudou(campo, "bmvQuantidade") || Mudou(campo, "bmvValorUnitario")))
        Avalia(Membro.ErroAposQuantidade);
    if (Mudou(campo, "acCodigo"))
        MostraAcao();
    // The base class handles the notice last, after this window's boxes agree with the line.
    TFrmDetalheLinhaBens::CampoMudou(campo);
}

void TFrmDetalheAcoes::Avalia(bool mostraErro)
{
    // An empty box is worth 0 and is not converted, so clearing the quantity gives no conversion
    // error.
    if (txtQtdAcoes->text().isEmpty()) {
        Grava("bmvValorAvaliacao", 0.0);
        return;
    }
    // Half-typed text fails to convert. It is then either reported by rethrowing or passed over in
    // silence, and in both cases the valuation already in the line stays.
    double quantidade = 0;
    try {
        quantidade = txtQtdAcoes->Value();
    } catch (const vek::ConvertError &) {
        if (mostraErro)
            throw; // the line keeps its valuation; the guard shows the error
        return;
    }
    // A valuation its field cannot hold is refused, and said, whatever the member.
    const vek::data::Field &unitario = Dados()->fieldByName(QStringLiteral("bmvValorUnitario"));
    // A null unit price is taken as 0.
    GravaAvaliacao(quantidade, unitario.isNull() ? 0.0 : unitario.asFloat(), {txtQtdAcoes});
}

void TFrmDetalheAcoes::txtQtdAcoesChange()
{
    // Without this check, loading a record for viewing would change the text and try to write a
    // valuation into a line not being edited.
    if (!Editando())
        return;
    // An error is reported while typing only if the member asks for it, which in the table is the
    // free assets window alone, and ErroAoMudar agrees; otherwise it waits until the line is
    // saved.
    vek::ui::runGuarded([this] { Avalia(Membro.ErroAposQuantidade && ErroAoMudar({txtQtdAcoes})); }, this);
}

bool TFrmDetalheAcoes::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click into the issuer's boxes shows the trading type again; the line stays as it is.
    if ((objeto == KERVODBCPFCNPJ1 || objeto == txtNomeEmitente) && evento->type() == QEvent::MouseButtonPress
        && Dados())
        MostraNegociacao();
    // The event is passed on and not swallowed here, so the click still reaches the box.
    return TfrmNovoModelCadDetalhe::eventFilter(objeto, evento);
}

void TFrmDetalheAcoes::VerificaGravacao()
{
    // The order matters: the rules are checked before anything is written, the new line's fixed
    // columns come next, then valuation and quantity, and the insertion last. An exception at any
    // step keeps the later ones from running.
    vek::data::DataSet &d = *Dados();
    const QVariant tipo = ValorAtualLista(sqlBem, "bemCodigo");
    if (const TFalhaLinha falha = ValidaAcoes(TipoBemFundo(Linha("bemCodigo")), cmbAcao->isEnabled(),
                                              Linha("acCodigo"), txtQtdAcoes->text(), ListaFundo(), tipo)) {
        Recusa(falha);
    }
    if (Inserindo()) {
        const QString grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
        for (const auto &[campo, valor] :
             ValoresLinhaNovaAcoes(Base, grupo, EmpresaAtual, MesAnoAtual, FundoDoMestre(Base)))
            d.fieldByName(campo).setValue(valor);
    }
    Avalia(false);                                 // a valuation its field cannot hold stops here
    Grava("bmvQuantidade", txtQtdAcoes->Value()); // a text that is not a number stops here
    Grava("bemCodigo", tipo.toString());           // as the list holds it: "0123" stays "0123"
    // A line may reach this point without a trading type; it is stored with the code for not
    // informed instead of null.
    if (d.fieldByName(QStringLiteral("tpnid")).isNull())
        Grava("tpnid", NegociacaoNaoInformada);
    // This window offers no choice of marking, so the column is set to not informed on every save,
    // edited lines included.
    Grava("tpmid", MarcacaoNaoInformada);
    // A new line is numbered by its master and stored in one transaction; the navigator then finds nothing pending.
    if (Inserindo())
        GravaLinhaMembro(d, Base, true);
}
