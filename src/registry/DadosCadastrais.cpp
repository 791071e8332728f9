/*
 * Runs the registration window, in which an outline of entries selects pages of a notebook and the
 * pages work on the datasets of one shared data module. A change of company, month or market goes
 * through DoChangeFilter, which stores pending edits, reopens the datasets for the new reference,
 * lets the pages react and ends in outPaginasClick. That handler checks the selected entry, stores
 * what is being left, then loads and shows the chosen page. PaginaAtual remembers the entry last
 * entered and tells the storing steps which page to store, so it has to move after the old page is
 * stored. Validating and closing also store the pending edits first, and closing then shuts the
 * datasets.
 */
#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Esboco.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"
#include "registry/PaginaCadastroAcionistas.h"
#include "registry/PaginaCadastroAdministradores.h"
#include "registry/PaginaCadastroApolice.h"
#include "registry/PaginaCadastroDadosBasicos.h"
#include "registry/PaginaCadastroEmpresa.h"
#include "registry/PaginaCadastroOperacoes.h"
#include "registry/PaginaCadastroOrganograma.h"
#include "registry/PaginaCadastroOuvidoria.h"
#include "registry/PaginaCadastroContatos.h"
#include "registry/PaginaCadastroLista.h"
#include "registry/PaginaCadastroRamos.h"
#include "registry/PaginaCadastroRegioes.h"
#include "registry/PaginaCadastroResseguradoras.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Static, so one page switch in progress holds back the switch in all instances of the window.
// outPaginasClick sets it while it stores and loads, and returns early when it finds it set.
bool TfrmDadosCadastrais::TrocandoPagina = false;

namespace dadoscadastrais_detail {

// The constructor copies this list to ValidaQuadros, which btnValidarClick hands to the
// validation.
const QString Quadros = QStringLiteral("12,13,14,9,10,11,63,64,65,132,139,260,304,305,308,314,315,313,320,335");

// Accepts null, closed or merely browsing datasets and does nothing for them, so callers can pass
// a dataset without testing its state. An error from post goes on to the caller.
void Posta(vek::data::DataSet *d)
{
    if (d && d->isActive() && d->isEditing())
        d->post();
}

} // namespace dadoscadastrais_detail

using dadoscadastrais_detail::Posta;

// Builds the outline and the pages, then runs a first DoChangeFilter, so the datasets are already
// open for the current reference when FormShow comes.
TfrmDadosCadastrais::TfrmDadosCadastrais(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName(QStringLiteral("frmDadosCadastrais"));
    setWindowTitle(QStringLiteral("Dados Cadastrais"));
    ValidaQuadros = dadoscadastrais_detail::Quadros;
    QuadroBase = 139;

    // A child object of the window, so it is deleted by the base class, after the destructor's
    // body and the members of this class. It has to exist before DoChangeFilter runs below.
    dm = new TdmCadastrais(this);

    RegistraCampo(QStringLiteral("cmbAtivEcon"), QStringLiteral("AtividadesEconomicas"), QStringLiteral("aecNome"),
                  QString(), 0);
    RegistraCampo(QStringLiteral("cmbContador"), QStringLiteral("Pessoas"), QStringLiteral("pesRazaoSocial"), QString(), 2);
    RegistraCampo(QStringLiteral("cmbAtuario"), QStringLiteral("Pessoas"), QStringLiteral("pesRazaoSocial"), QString(), 3);
    RegistraCampo(QStringLiteral("cmbAuditor"), QStringLiteral("Pessoas"), QStringLiteral("pesRazaoSocial"), QString(), 4);

    // --- the outline
    std::vector<TEntradaEsboco> entradas;
    // Entries count from 1, which leaves 0 free to mean "nothing selected" in EntradaSelecionada.
    // Entry 12 gets its provisional text here and is corrected at the end of the constructor.
    for (int i = 1; i <= EntradasCadastro; ++i)
        entradas.push_back({TextoEntradaCadastro(i, false), EntradaCadastro(i).Nivel});
    TEsboco esboco = MontaEsboco(this, entradas, {230, 24, false});
    outPaginas = esboco.outPaginas;
    pnlNomePagina = esboco.pnlNomePagina;
    bokDados = esboco.bokDados;
    // The copy checks no bounds: itens_ must have room for as many items as the outline returns,
    // so its size has to follow EntradasCadastro.
    std::copy(esboco.Itens.begin(), esboco.Itens.end(), itens_.begin());

    // --- the 28 pages, in the notebook's order
    Registra<TPaginaEmpresaCadastro>();
    Registra<TPaginaOperacoes>();
    Registra<TPaginaDadosBasicos>();
    Registra<TPaginaRamos>();
    Registra<TPaginaResseguradoras>();
    Registra<TPaginaMarcavel>(ListasMarcaveis::Grupos);
    Registra<TPaginaOrganograma>();
    Registra<TPaginaHolding>();
    Registra<TPaginaAcionistas>();
    Registra<TPaginaAdministradores>();
    Registra<TPaginaContatos>();
    for (const TListaCadastro &l : ListasCadastro())
        Registra<TPaginaListaCadastro>(l);
    Registra<TPaginaApoliceEndosso>();
    Registra<TPaginaOuvidoriaDPVAT>();
    Registra<TPaginaRegioes>();
    using namespace PaginasCadastro;
    // These pages just show a text. They are made directly in the notebook instead of through
    // Registra, and the null tests after paginas_.Pagina allow for such names.
    for (const QString &aviso : {Seguros, PreparacaoDados, Vigencia, AcionistasPrevSemLucro, NaoDisponCorretoresResseg,
                                 NaoMercadoAtual, Previdencias, Capitalizacao})
        bokDados->PaginaAviso(aviso, TextoAvisoCadastro(aviso));

    FechaEsboco(this, esboco, QStringLiteral("Valida os quadros deste formulário"), QStringLiteral("Fecha a tela"),
                {900, 620}, {[this] { outPaginasClick(); }, [this] { btnValidarClick(); }, [this] { btnSairClick(); }});
    btnValidar = esboco.btnValidar;
    btnSair = esboco.btnSair;

    {
        const AmpulhetaEscopo ampulheta;
        // No page has been entered yet. GravaListaDaPagina and VoltaPaginaAnterior ignore values
        // below 1, so the first DoChangeFilter has no page list to store.
        PaginaAtual = -1;
        MarcaCamposObrigatorios(*dm->cdsDiretores, 10);
        DoChangeFilter();
    }
    AjustaTextoEntrada12();
}

TfrmDadosCadastrais::~TfrmDadosCadastrais()
{
    // The data module goes with the children, and its datasets clear the
    // controls bound to them as they go: no handler of this window, which is
    // no longer whole by then, may answer the controls' signals.
    for (QObject *filho : findChildren<QObject *>())
        disconnect(filho, nullptr, this, nullptr);
    // Nor may the pages, which go before the data module.
    dm->srcParticipacoes->onDataChange = {};
}

// --- pages -------------------------------------------------------------------------------

QString TfrmDadosCadastrais::PaginaMostrada() const
{
    return bokDados->Mostrada();
}

// The entry number travels in the item's user data. With no current item the answer is 0, on which
// outPaginasClick returns at once.
int TfrmDadosCadastrais::EntradaSelecionada() const
{
    const QTreeWidgetItem *it = outPaginas->currentItem();
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

// Moves the mark with the outline's signals blocked, so that correcting the selection from inside
// a page switch does not start another one.
void TfrmDadosCadastrais::MarcaEntrada(int entrada)
{
    const QSignalBlocker bloqueio(outPaginas);
    outPaginas->setCurrentItem(ItemEntrada(entrada));
}

// Leaves the signals on, unlike MarcaEntrada, so the move is answered like a choice by the user.
// Qt signals nothing when the item is already current; FormShow handles that case itself.
void TfrmDadosCadastrais::SelecionaEntrada(int entrada)
{
    outPaginas->setCurrentItem(ItemEntrada(entrada));
}

// The text of entry 12 depends on the month. The mode is kept in modoCompanhias_, which
// outPaginasClick also uses for the heading, so the heading is as current as the last call of this
// method.
void TfrmDadosCadastrais::AjustaTextoEntrada12()
{
    modoCompanhias_ = ::ModoCompanhias(MesAnoAtual);
    ItemEntrada(12)->setText(0, TextoEntradaCadastro(12, modoCompanhias_));
}

// A snapshot for the page rules, to be taken again after the reference or the company row changes.
// With the company dataset closed or empty, OperSeguros and FinsLucrativos keep the defaults of
// the structure.
TReferenciaCadastro TfrmDadosCadastrais::Referencia() const
{
    TReferenciaCadastro r;
    r.Empresa = EmpresaAtual;
    r.Mes = MesAnoAtual;
    r.Mercado = MercadoAtual;
    // Tests the lowest bit alone: 5 (binary 101) gives true, 6 (binary 110) gives false.
    r.OperaSeguros = (OperacoesEmpresa & 1) != 0;
    r.QuadrosValidos = QuadrosValidos;
    const vek::data::DataSet &e = *dm->tblEntidades;
    if (e.isActive() && !e.isEmpty()) {
        r.OperSeguros = e.fieldByName(QStringLiteral("pdeOperSeguros")).asBoolean();
        r.FinsLucrativos = e.fieldByName(QStringLiteral("entFinsLucrativos")).asString();
    }
    return r;
}

// Goes by the entry's standard page, not by the one the month or market may put in its place. The
// cast is unchecked, so that page must be registered as a TPaginaCadastro; callers test the result
// for null.
TPaginaCadastro *TfrmDadosCadastrais::PaginaDaEntrada(int entrada) const
{
    return static_cast<TPaginaCadastro *>(paginas_.Pagina(PaginaPadraoEntrada(entrada)));
}

// Decides which of two places loads a page, so that it loads once per switch. True means the end
// of outPaginasClick loads it whatever the check answered; false means CarregaPaginaEscolhida
// loads it, provided the check passed. Names without a TPaginaCadastro give false.
bool TfrmDadosCadastrais::CarregaAoMostrar(const QString &pagina) const
{
    const auto *p = dynamic_cast<const TPaginaCadastro *>(paginas_.Pagina(pagina));
    return p && p->CarregaAoMostrar();
}

int TfrmDadosCadastrais::TipoOrganograma() const
{
    return Pagina<TPaginaOrganograma>(PaginasCadastro::Empresa).Tipo();
}

QString TfrmDadosCadastrais::SiglaSelecionada() const
{
    return Pagina<TPaginaOrganograma>(PaginasCadastro::Empresa).Sigla();
}

int TfrmDadosCadastrais::NoSelecionado() const
{
    return Pagina<TPaginaAcionistas>(PaginasCadastro::Acionistas).NoSelecionado();
}

std::vector<qint64> TfrmDadosCadastrais::PessoasDaArvore() const
{
    return Pagina<TPaginaAcionistas>(PaginasCadastro::Acionistas).PessoasDaArvore();
}

// --- what the pages use of the window ----------------------------------------------------

QWidget *TfrmDadosCadastrais::CriaPagina(const QString &nome)
{
    return bokDados->CriaPagina(nome);
}

void TfrmDadosCadastrais::MostraPagina(const QString &nome)
{
    bokDados->Mostra(nome);
}

QString TfrmDadosCadastrais::TituloPagina() const
{
    return pnlNomePagina->text();
}

// Puts the page, the mark and the heading back without a page switch: nothing is stored or loaded
// and PaginaAtual stays as it is.
void TfrmDadosCadastrais::VoltaAEntrada(int entrada, const QString &pagina, const QString &titulo)
{
    bokDados->Mostra(pagina);
    MarcaEntrada(entrada);
    pnlNomePagina->setText(titulo);
}

// Recomputes the mode before answering, so the result fits MesAnoAtual even if the month changed
// since the last call.
bool TfrmDadosCadastrais::EntradaCompanhias()
{
    AjustaTextoEntrada12();
    return modoCompanhias_;
}

void TfrmDadosCadastrais::MontaMenus()
{
    const vek::data::DataSet &e = *dm->tblEntidades;
    // The menus get true for any value other than "S", an empty string included.
    Pagina<TPaginaOperacoes>(PaginasCadastro::Operacoes)
        .MontaMenus(e.fieldByName(QStringLiteral("entFinsLucrativos")).asString() != QLatin1String("S"));
}

void TfrmDadosCadastrais::PreparaPaginasEmpresa()
{
    ParaCada(&TPaginaCadastro::Prepara);
}

void TfrmDadosCadastrais::PostaEdicoesPaginas()
{
    ParaCada(&TPaginaCadastro::PostaEdicoes);
}

// --- opening and reloading ---------------------------------------------------------------

void TfrmDadosCadastrais::FormShow()
{
    {
        const AmpulhetaEscopo ampulheta;
        if (dm->tblEntidades->isActive()) {
            MarcaCamposObrigatorios(*dm->tblEntidades, 63);
            MarcaCamposObrigatorios(*dm->tblEntidades, 65);
        }
        for (vek::data::DataSet *d : {dm->sqlAtvEconomica, dm->sqlGrpEconomico, dm->sqlTipoVinculacao, dm->sqlCargo,
                                      dm->qryGrupoRamo}) {
            d->close();
            d->open();
        }
        // Called directly to fill the header's boxes now, without waiting for a change in the
        // data.
        dm->srcEntidadesDataChange(nullptr);
        ParaCada(&TPaginaCadastro::AoAbrir);
        AbreDoMes(dm->sqlPessoas);
        outPaginas->expandAll();
        // Selecting entry 1 when it is already current would raise no signal and leave the page
        // unloaded, so the handler is then called by hand.
        if (EntradaSelecionada() != 1)
            SelecionaEntrada(1);
        else
            outPaginasClick();
    }
    // Runs after the block above has ended, and with it the hourglass.
    ParaCada(&TPaginaCadastro::AoExibir);
}

void TfrmDadosCadastrais::DoChangeFilter()
{
    if (RecargaSuspensa)
        return;
    const AmpulhetaEscopo ampulheta;
    ParaCada(&TPaginaCadastro::AntesDaReferencia);

    // What is still being edited belongs to the reference that was shown; an
    // edit that cannot be stored is reported and dropped, and the window goes
    // on to the new reference.
    vek::ui::runGuarded(
        [this] {
            // Must come before any parameter changes. If the company row cannot be posted, the
            // page's list is not stored either, as both share one guarded call; CorrigeEntidade
            // then cancels the row's edit.
            Posta(dm->tblEntidades);
            GravaListaDaPagina(PaginaAtual);
        },
        this);

    dm->sqlUF->close();
    DefineParametro(*dm->sqlUF, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
    dm->sqlUF->open();
    dm->qrycdspaises->close();
    dm->qrycdspaises->open();

    // Comes before the pages' handlers and outPaginasClick, because Referencia() reads two of its
    // values from the company row reloaded here.
    CorrigeEntidade();

    if (TPaginaCadastro *p = PaginaDaEntrada(EntradaSelecionada()))
        p->AoTrocarReferenciaNaEntrada();

    if (TServicosPrincipal *principal = Principal())
        principal->AtualizaMesAnoSQL();
    AbreDoMes(dm->sqlPessoas);

    // The three queries take the same company code, each under its own parameter name.
    for (auto [d, nome] : {std::pair{dm->qryAtoProcesso, "ENTCODIGO"}, std::pair{dm->sqlProcessoDPVAT, "entcodigo"},
                           std::pair{dm->QryProcesso, "entidade"}}) {
        d->close();
        DefineParametro(*d, QLatin1String(nome), EmpresaAtual, vek::FieldType::String);
        d->open();
    }
    ParaCada(&TPaginaCadastro::AoTrocarReferencia);

    // The selected entry may be unchanged, but its page has to be checked, chosen and loaded again
    // for the new reference.
    outPaginasClick();
}

// Reloads the company row and corrects what the company's market and
// shareholders rule out.
void TfrmDadosCadastrais::CorrigeEntidade()
{
    vek::data::DataSet &e = *dm->tblEntidades;
    atualizandoEntidade_ = true;
    // Clears the flag on each way out, including the early return for an empty result and an
    // exception.
    const auto fim = qScopeGuard([this] { atualizandoEntidade_ = false; });
    // An edit that DoChangeFilter could not post is still open here. It belongs to the previous
    // reference and is dropped before the row is reloaded.
    if (e.isEditing())
        e.cancel();
    e.close();
    DefineParametro(e, QStringLiteral("EntCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(e, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    e.open();
    for (const char *campo : {"pdeQtdFuncionarios", "pdeQtdAcOrdEmpNacPri", "pdeQtdAcOrdEmpNacEst", "pdeQtdAcOrdEmpEstr",
                              "pdeQtdAcPrefEmpNacPri", "pdeQtdAcPrefEmpNacEst", "pdeQtdAcPrefEmpEstr"})
        e.fieldByName(QLatin1String(campo)).setDisplayFormat(QStringLiteral(",#0"));
    for (const char *campo : {"pdeValorCapitalSocial", "pdeValorCapitalSocialAprov"})
        e.fieldByName(QLatin1String(campo)).setDisplayFormat(QStringLiteral(",#0.00"));
    for (const char *campo : {"pdePerAcOrdEmpNacPri", "pdePerAcOrdEmpNacEst", "pdePerAcOrdEmpEstr",
                              "pdePerAcPrefEmpNacPri", "pdePerAcPrefEmpNacEst", "pdePerAcPrefEmpEstr"})
        e.fieldByName(QLatin1String(campo)).setDisplayFormat(QStringLiteral(",#0.000"));
    // Without a row for this company and month there is nothing to correct, and the pages get no
    // AoLerEmpresa.
    if (e.isEmpty())
        return;
    ParaCada(&TPaginaCadastro::AoLerEmpresa);

    vek::data::Field &fins = e.fieldByName(QStringLiteral("entFinsLucrativos"));
    // A company with shareholders in the month must carry "C". The user is warned before the value
    // is changed and posted.
    if (fins.asString() != QLatin1String("C") && ExistemAcionistas(*e.connection(), EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(MsgFinsLucrativosCorrigido, this);
        e.edit();
        fins.setValue(QStringLiteral("C"));
        e.post();
    }
    // Cleared ahead of the scope guard, so the two corrections below are posted with the flag off.
    atualizandoEntidade_ = false;

    vek::data::Field &bloqueada = e.fieldByName(QStringLiteral("pdeOperPrevidenciaBloq"));
    // The stored block is lifted once PrevidenciaBloqueada no longer holds; the opposite case is
    // left alone.
    if (!PrevidenciaBloqueada && bloqueada.asBoolean()) {
        e.edit();
        bloqueada.setValue(false);
        e.post();
    }
    // Outside market 1 the value must be "C", and this correction gives no warning. Market 2 with
    // "S" becomes "C", while market 1 with "S" and no shareholders keeps "S".
    if (MercadoAtual != 1 && fins.asString() != QLatin1String("C")) {
        e.edit();
        fins.setValue(QStringLiteral("C"));
        e.post();
    }
}

// --- the page switch ---------------------------------------------------------------------

bool TfrmDadosCadastrais::VerificaPagina()
{
    const int entrada = EntradaSelecionada();
    const TVerificacaoPagina v = VerificaPaginaCadastro(entrada, Referencia());
    // The check may answer with another entry than the selected one. The mark then moves silently,
    // so the caller has to read EntradaSelecionada again afterwards.
    if (v.Entrada != entrada)
        MarcaEntrada(v.Entrada);
    if (!v.Pagina.isEmpty())
        bokDados->Mostra(v.Pagina);
    btnValidar->setEnabled(v.Resultado);
    return v.Resultado;
}

void TfrmDadosCadastrais::GravaEdicoes()
{
    Posta(dm->tblEntidades);
    Posta(dm->cdsDiretores);
    Posta(dm->cdsDependencias);
}

void TfrmDadosCadastrais::GravaListaDaPagina(int pagina)
{
    if (pagina < 1)
        return;
    if (TPaginaCadastro *p = PaginaDaEntrada(pagina))
        p->Grava();
}

// Used when storing fails during a switch. PaginaAtual still names the page being left, so its
// entry is marked again and its page shown; the page is worked out anew because it depends on the
// reference. Before the first page there is nowhere to go back to.
void TfrmDadosCadastrais::VoltaPaginaAnterior()
{
    if (PaginaAtual < 1)
        return;
    MarcaEntrada(PaginaAtual);
    const TEscolhaPagina anterior = EscolhePaginaCadastro(PaginaAtual, Referencia());
    if (!anterior.Pagina.isEmpty())
        bokDados->Mostra(anterior.Pagina);
}

void TfrmDadosCadastrais::outPaginasClick()
{
    const int selecionada = EntradaSelecionada();
    if (selecionada == 0)
        return;
    ParaCada(&TPaginaCadastro::AntesDaTroca);
    const AmpulhetaEscopo ampulheta;
    if (TServicosPrincipal *principal = Principal())
        principal->AtualizaMesAnoSQL();
    // Stops a nested call while an outer switch is storing or loading. AntesDaTroca and the month
    // update above have run even then.
    if (TrocandoPagina)
        return;

    PreparaPaginasEmpresa();
    // Comes before the page is chosen, so that whatever the page changes in the reference or the
    // company row is seen by the Referencia() call below.
    if (TPaginaCadastro *p = PaginaDaEntrada(selecionada))
        p->AoEscolher(selecionada);

    TEscolhaPagina escolha = EscolhePaginaCadastro(selecionada, Referencia());
    // A page without data in the month for the market says so.
    if (TPaginaEsboco *p = paginas_.Pagina(escolha.Pagina); p && !p->Disponivel(MesAnoAtual, MercadoAtual)) {
        // The notice replaces the page, so the steps below neither load the page it stands for nor
        // enable validation.
        escolha.Pagina = PaginasCadastro::Vigencia;
        escolha.Valida = false;
    }
    const bool verificada = VerificaPagina();
    // Read again because VerificaPagina may have moved the mark.
    const int entrada = EntradaSelecionada();
    // The policy keys belong to entry 16, whose page the month decides.
    auto &apolice = Pagina<TPaginaApoliceEndosso>(PaginasCadastro::ApoliceEndosso);
    {
        TrocandoPagina = true;
        const auto libera = qScopeGuard([] { TrocandoPagina = false; });
        if (verificada) {
            GravaListaDaPagina(PaginaAtual);
            // The new page is entered before the old one is left. When both are the same entry, as
            // after a change of month, its AoEntrar runs ahead of its AoSair.
            if (TPaginaCadastro *p = PaginaDaEntrada(entrada))
                p->AoEntrar();
        }
        try {
            if (TPaginaCadastro *p = PaginaDaEntrada(PaginaAtual); p && verificada)
                p->AoSair();
            // The policy keys are stored when their page is left.
            if (PaginaAtual == 16 && entrada != 16)
                apolice.SalvaChaves();
            // Runs even when the check failed, so these edits are stored in either case.
            GravaEdicoes();
        } catch (...) {
            // PaginaAtual has not moved yet, so this returns to the page whose data could not be
            // stored, and the error goes on to the caller.
            VoltaPaginaAnterior();
            throw;
        }
        if (verificada) {
            PostaEdicoesPaginas();
            ContextoAjuda = EntradaCadastro(entrada).Ajuda;
            // Moves after the storing has succeeded; from here on the storing steps apply to the
            // new entry.
            PaginaAtual = entrada;
            CarregaPaginaEscolhida(escolha);
        }
    }

    // Whatever the check answered.
    if (PaginaAtual == 16) {
        // PaginaAtual is 16 here if the entry was just entered, or if a failed check kept it from
        // moving. In the second case, going from 16 to 5, the block above left it at 16 and it
        // becomes 5 here.
        apolice.SalvaChaves();
        PaginaAtual = entrada;
    }
    if (escolha.AbreChaves) {
        // Opens the keys after the save above, not before. Setting 16 afterwards makes the next
        // switch save them, even if the check failed this time.
        apolice.AbreChaves();
        PaginaAtual = 16;
    }
    // January 2008 itself is included; for December 2007 this step is skipped.
    if (PaginaAtual == 17 && MesAnoAtual >= QDate(2008, 1, 1))
        PostaEdicoesPaginas();
    // With an empty name, the page VerificaPagina may have shown stays up.
    if (!escolha.Pagina.isEmpty())
        bokDados->Mostra(escolha.Pagina);
    // Overrides the state VerificaPagina gave the button: a passed check with a notice page in
    // place still ends disabled.
    btnValidar->setEnabled(escolha.Valida);
    if (CarregaAoMostrar(escolha.Pagina))
        paginas_.Pagina(escolha.Pagina)->Carrega();
    pnlNomePagina->setText(CabecalhoPaginaCadastro(entrada, modoCompanhias_));
}

// The loads of an entry whose check passed, after its page is chosen.
void TfrmDadosCadastrais::CarregaPaginaEscolhida(const TEscolhaPagina &escolha)
{
    if (TPaginaEsboco *p = paginas_.Pagina(escolha.Pagina); p && !CarregaAoMostrar(escolha.Pagina))
        p->Carrega();
}

// --- validation and closing --------------------------------------------------------------

void TfrmDadosCadastrais::btnValidarClick()
{
    // Everything pending is stored before the validation starts. An error in any of these steps
    // leaves the method, and the validation does not open.
    ParaCada(&TPaginaEsboco::Grava);
    GravaEmpresaEProcesso();
    Posta(dm->cdsDependencias);
    Posta(dm->cdsDiretores);
    for (vek::data::DataSet *d : {dm->sqlContatos, dm->sqlPessoas, dm->tblTotaisParticip, dm->tblQtdAcoes})
        Posta(d);
    for (vek::data::DataSet *d : {dm->qryChaveApolice, dm->qryChaveApoliceE})
        PostaAlterado(d);
    PostaEdicoesPaginas();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmDadosCadastrais::GravaEmpresaEProcesso()
{
    // Holds the company row and what the pages store with it in one transaction. If either step
    // throws, the commit is not reached.
    vek::sql::Transaction t(*dm->tblEntidades->connection());
    Posta(dm->tblEntidades);
    ParaCada(&TPaginaCadastro::GravaComEmpresa);
    t.commit();
}

void TfrmDadosCadastrais::btnSairClick()
{
    Fecha();
}

void TfrmDadosCadastrais::FormClose(AcaoFechamento &Acao)
{
    // A page can veto the closing. The first non-empty message is thrown before anything is stored
    // or closed, so the window stays as it was.
    for (const TPaginaCadastro *p : ordem_)
        if (const QString erro = p->ImpedeFechamento(); !erro.isEmpty())
            throw EVekError(erro);
    {
        const AmpulhetaEscopo ampulheta;
        Acao = AcaoFechamento::Liberar;
        ParaCada(&TPaginaEsboco::Grava);
        GravaEmpresaEProcesso();
        Posta(dm->cdsDependencias);
        Posta(dm->cdsDiretores);
        for (vek::data::DataSet *d : {dm->tblTotaisParticip, dm->tblQtdAcoes, dm->sqlContatos, dm->sqlPessoas})
            Posta(d);
        // The keys are posted here just when exactly one row is present; with none or several they
        // are left alone.
        for (vek::data::DataSet *d : {dm->qryChaveApolice, dm->qryChaveApoliceE})
            if (d->isActive() && d->recordCount() == 1)
                PostaAlterado(d);
        PostaEdicoesPaginas();
        // Closing follows all the posts above, since the edits need their datasets open. AoFechar
        // then runs with these datasets already closed.
        for (vek::data::DataSet *d :
             {dm->tblTotaisParticip, dm->tblQtdAcoes, dm->sqlEmpresas, dm->sqlAcionistas, dm->sqlParticipadas,
              dm->cdsDiretores, dm->cdsDependencias, dm->tblEntidades, dm->sqlPessoas, dm->QrydadosOuvidor,
              dm->QryProcesso, dm->qryGrupoRamo, dm->sqlAtvEconomica, dm->sqlGrpEconomico, dm->sqlTipoVinculacao,
              dm->sqlUF})
            d->close();
        ParaCada(&TPaginaCadastro::AoFechar);
    }
    TFormVEKMDI::FormClose(Acao);
}

// The pointer starts null and is set by AbreFormulario, so the window must be obtained before
// MostraMDI can show it.
void AbreDadosCadastrais()
{
    TfrmDadosCadastrais *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
