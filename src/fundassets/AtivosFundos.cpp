/*
 * Builds the windows that list the assets of funds, one window class per member of
 * MembrosAtivosFundos, each with three pages of lines: shares, public bonds and other investments.
 * A table of definitions, built on first use, gives the base form its pages and query bindings.
 * Above the pages sit two linked choosers: the fund picked in sqlFundos decides what sqlFundosFIQE
 * lists, and both picks are copied to fundo_ and fiqe_, which the pages' filters compare with each
 * line. Every refresh therefore goes in that order: fund list, feeder list, copied keys, pages.
 */
#include "fundassets/AtivosFundos.h"

#include "assets/LinhasBens.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <array>
#include <memory>
#include <vector>

namespace ativosfundos_detail {

constexpr TColunaMestre Codigo{"bemCodigo", "Código", 60};
constexpr TColunaMestre Tipo{"bemNome", "Tipo", 210};
constexpr TColunaMestre Acao{"acCodigo", "Ação", 80};
constexpr TColunaMestre EmitenteAcoes{"bmvCGCEmitente", "Emitente/administrador", 150};
constexpr TColunaMestre CetipSelic{"bmvCodSelicCetip", "CETIP/SELIC", 120};
// Reads the same field as EmitenteAcoes; only the caption differs, so the two stay separate to
// keep each page's own header text.
constexpr TColunaMestre EmitenteOutras{"bmvCGCEmitente", "Emitente / administrador", 150};

// Pages in outline order: shares, public bonds, other investments.

constexpr std::array<TPaginaMestre, 3> PaginasFundos(const char *acoes, const char *titulos, const char *outras,
                                                     std::array<int, 3> quadros)
{
    // Only the outline texts and the quadro numbers vary between the three sets. The frame and
    // dataset names are shared by all of them, and the form's constructor looks them up by these
    // exact strings, so a name changed here must change there and in Ligacoes too. The numbers go
    // in page order: with {55, 56, 57} shares get 55, public bonds 56 and other investments 57.
    return {{
        {acoes, TListaMestre::Linhas, "Ações", "FrameFiltroCadastro1", "cdsBensTiposAcoes", quadros[0],
         {Codigo, Tipo, Acao, EmitenteAcoes}},
        {titulos, TListaMestre::Linhas, "Títulos públicos", "FrameFiltroCadastro4", "cdsBensTiposMoedas", quadros[1],
         {Codigo, Tipo, CetipSelic}},
        {outras, TListaMestre::Linhas, "Outras aplicações", "FrameFiltroCadastro5", "cdsBensTipos", quadros[2],
         {Codigo, Tipo, EmitenteOutras}},
    }};
}

// The outline texts as the quadros are captioned: the plan types' share and
// other-investment items carry two blanks before the dash.
constexpr auto PaginasTipoPlano = PaginasFundos("Quadro 46  - Ações", "Quadro 47 - Titulos Públicos",
                                                "Quadro 48  - Outras Aplicações", {55, 56, 57});
constexpr auto PaginasProprios = PaginasFundos("Quadro 46A - Ações", "Quadro 47A - Titulos Públicos",
                                               "Quadro 48A - Outras Aplicações", {346, 347, 348});
constexpr auto PaginasCadastro = PaginasFundos("Quadro 46B - Ações", "Quadro 47B - Titulos Públicos",
                                               "Quadro 48B - Outras Aplicações", {350, 351, 352});

// The returned span points into constexpr arrays at namespace scope, so it stays valid for the
// whole run. TipoPlano shares the final return with any value outside the enumeration.
std::span<const TPaginaMestre> Paginas(const TMembroAtivosFundos &m)
{
    switch (m.Lista) {
    case TListaFundos::Proprios: return PaginasProprios;
    case TListaFundos::Cadastro: return PaginasCadastro;
    case TListaFundos::TipoPlano: break;
    }
    return PaginasTipoPlano;
}

// Each member's bindings of the shared line query: its code and table; the
// situation "N" with the lines that have none, but where the member takes "N" alone.
std::array<TLigacaoBens, 3> Ligacoes(const TMembroAtivosFundos &m)
{
    // Shares and public bonds pass true whatever the member is; only the third binding depends on
    // it, and inverted: OutrasSoN true gives false here, leaving out the lines without a
    // situation.
    return {{
        {m.Classe, "cdsBensTiposAcoes", TEspecieBens::Acoes, "A", nullptr, "N", true, m.Operacao, m.Tabela},
        {m.Classe, "cdsBensTiposMoedas", TEspecieBens::Titulos, "T", nullptr, "N", true, m.Operacao, m.Tabela},
        {m.Classe, "cdsBensTipos", TEspecieBens::Outras, "O", "M", "N", !m.OutrasSoN, m.Operacao, m.Tabela},
    }};
}

// Keeps a member's bindings next to the master definition that uses them, so both live equally
// long.
struct TDefinicao {
    std::array<TLigacaoBens, 3> Ligacoes;
    TMestreBens Mestre;
};

// The local static is filled once, at the first call. Each definition is held by pointer, so it
// keeps its address while the vector grows, and the references MestreAtivosFundos hands out stay
// good until the program ends.
const std::vector<std::unique_ptr<TDefinicao>> &Definicoes()
{
    static const std::vector<std::unique_ptr<TDefinicao>> definicoes = [] {
        std::vector<std::unique_ptr<TDefinicao>> r;
        for (const TMembroAtivosFundos &m : MembrosAtivosFundos()) {
            auto d = std::make_unique<TDefinicao>(
                TDefinicao{Ligacoes(m), {m.Classe, m.Legenda, m.ValidaQuadros, m.QuadroBase, "N", Paginas(m), {724, 432}}});
            // Assigned only now, from the array of the object already on the heap, so that nothing
            // in Mestre refers to the temporary it was built from.
            d->Mestre.Ligacoes = d->Ligacoes;
            r.push_back(std::move(d));
        }
        return r;
    }();
    return definicoes;
}

// The column the chooser shows, declared so that the list shows it formatted from the first read.
void MostraCNPJ(vek::data::DataSet &lista, const char *campo)
{
    // Formatting happens only when the field is read for display; any other reading returns the
    // stored text, so comparisons and keys are not affected by the punctuation.
    lista.addField(QLatin1String(campo), vek::FieldType::String, 14).onGetText = [](vek::data::Field &c, bool exibicao) {
        return exibicao ? FormataCPFCNPJ(c.asString()) : c.asString();
    };
}

QString Texto(const vek::data::DataSet *lista, const char *campo)
{
    // Null becomes an empty string, which is how fundo_ and fiqe_ express that nothing is chosen.
    const QVariant v = ValorAtualLista(lista, campo);
    return v.isNull() ? QString() : v.toString();
}

} // namespace ativosfundos_detail

// Matches by the text of the class name, not by address, and the first match wins. The constructor
// calls this while initialising its base, so an unknown class throws before any of the form
// exists.
const TMestreBens &MestreAtivosFundos(const TMembroAtivosFundos &membro)
{
    for (const auto &d : ativosfundos_detail::Definicoes())
        if (QLatin1String(d->Mestre.Classe) == QLatin1String(membro.Classe))
            return d->Mestre;
    throw EVek(QStringLiteral("Janela de ativos de fundos desconhecida: %1.").arg(QLatin1String(membro.Classe)));
}

TFrmAtivosFundosMestre::TFrmAtivosFundosMestre(const TMembroAtivosFundos &membro, QWidget *owner)
    : TFrmMestreBens(MestreAtivosFundos(membro), owner), TMestreFundosBens(QLatin1String(membro.Classe)),
      membro_(membro)
{
    using namespace ativosfundos_detail;
    // sqlFundos gets no SQL here because its text depends on the month; AbreFundos sets it at each
    // opening. The feeder query below has a fixed text and only its parameter changes.
    sqlFundos = new vek::data::DataSet(this);
    sqlFundos->setObjectName(QStringLiteral("sqlFundos"));
    sqlFundos->setConnection(ConexaoBase);
    MostraCNPJ(*sqlFundos, "Fundo");
    srcFundos = new vek::data::DataSource(sqlFundos, this);
    sqlFundosFIQE = new vek::data::DataSet(this);
    sqlFundosFIQE->setObjectName(QStringLiteral("sqlFundosFIQE"));
    sqlFundosFIQE->setConnection(ConexaoBase);
    sqlFundosFIQE->setSql(SqlFundosFIQE());
    MostraCNPJ(*sqlFundosFIQE, "fundo");
    srcFundosFIQE = new vek::data::DataSource(sqlFundosFIQE, this);

    PnlCNPJFundo = new QFrame(this);
    PnlCNPJFundo->setObjectName(QStringLiteral("PnlCNPJFundo"));
    LblFundo = new QLabel(QStringLiteral("CNPJ do FIE:"), PnlCNPJFundo);
    LblFundo->setObjectName(QStringLiteral("LblFundo"));
    cmbCGCFundo = new vek::data::DBLookupComboBox(PnlCNPJFundo);
    cmbCGCFundo->setObjectName(QStringLiteral("cmbCGCFundo"));
    // The key field differs by member, so every locate or read on sqlFundos must also go through
    // CampoFundoAtivos; the feeder list always uses cnpjfundo.
    cmbCGCFundo->setList(srcFundos, CampoFundoAtivos(membro), QStringLiteral("Fundo"));
    Label2 = new QLabel(QStringLiteral("CNPJ do FIFE:"), PnlCNPJFundo);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbCGCFundoFIQE = new vek::data::DBLookupComboBox(PnlCNPJFundo);
    cmbCGCFundoFIQE->setObjectName(QStringLiteral("cmbCGCFundoFIQE"));
    cmbCGCFundoFIQE->setList(srcFundosFIQE, QStringLiteral("cnpjfundo"), QStringLiteral("fundo"));
    auto *grade = new QGridLayout(PnlCNPJFundo);
    grade->setContentsMargins(6, 4, 6, 4);
    grade->addWidget(LblFundo, 0, 0);
    grade->addWidget(cmbCGCFundo, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(cmbCGCFundoFIQE, 1, 1);
    grade->setColumnStretch(2, 1);
    if (auto *principal = qobject_cast<QBoxLayout *>(layout()))
        principal->insertWidget(0, PnlCNPJFundo);
    vek::ui::connectGuarded(cmbCGCFundo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbCGCFundoClick(); });
    vek::ui::connectGuarded(cmbCGCFundoFIQE, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbCGCFundoFIQEClick(); });

    // The pages show the lines of the chosen fund and feeder fund.
    for (const char *nome : {"cdsBensTiposAcoes", "cdsBensTiposMoedas", "cdsBensTipos"}) {
        vek::data::DataSet *d = Dados(QLatin1String(nome));
        // The filter reads fundo_ and fiqe_ when it runs, not when it is set. LeEscolha must
        // therefore have run before a page is read, or the lines are matched against the previous
        // choice.
        d->onFilterRecord = [this](vek::data::DataSet &l) {
            return LinhaDoFundo(l.fieldByName(QStringLiteral("funCGC")).asString(),
                                l.fieldByName(QStringLiteral("cnpjfiqe")).asString(), fundo_, fiqe_);
        };
        d->setFiltered(true);
    }
    // A new line needs a fund to be listed under.
    for (const char *nome : {"FrameFiltroCadastro1", "FrameFiltroCadastro4", "FrameFiltroCadastro5"}) {
        TFrameFiltroCadastro *frame = Frame(QLatin1String(nome));
        // The capture copies the handler already in place before the assignment replaces it, so
        // the check runs first and then the earlier action; reading OnInsereClick inside the
        // lambda would call itself without end. The exception keeps the insertion from starting.
        frame->OnInsereClick = [this, insere = frame->OnInsereClick] {
            if (!sqlFundos->isActive() || sqlFundos->isEmpty())
                throw EVekError(QStringLiteral("Escolha um CNPJ"));
            insere();
        };
    }

    Disposicao();
    AbreFundos();
    AtualizaFundosFIQE();
    CarregaLinhas();
}

TFrmAtivosFundosMestre::~TFrmAtivosFundosMestre() = default;

// Numbers are taken from the member's own table. This and ProximoBmvIDAcoes differ only in the
// flag passed on, and both store into UltimoBmvID, which thus holds the result of whichever ran
// last.
int TFrmAtivosFundosMestre::ProximoBmvID(const QString &empresa, QDate mes)
{
    Q_UNUSED(mes) // the current month is numbered
    const int numero = ProximoBmvIDLinha(*ConexaoBase, empresa, MesAnoAtual, false, membro_.Tabela);
    UltimoBmvID = numero;
    return numero;
}

int TFrmAtivosFundosMestre::ProximoBmvIDAcoes(const QString &empresa)
{
    const int numero = ProximoBmvIDLinha(*ConexaoBase, empresa, MesAnoAtual, true, membro_.Tabela);
    UltimoBmvID = numero;
    return numero;
}

void TFrmAtivosFundosMestre::Disposicao()
{
    // The feeder label and its chooser are shown or hidden together, and the panel height comes
    // from the same month's layout, so this must run again whenever the month changes.
    const TDisposicaoFundos d = DisposicaoFundos(MesAnoAtual);
    Label2->setVisible(d.FIQE);
    cmbCGCFundoFIQE->setVisible(d.FIQE);
    PnlCNPJFundo->setFixedHeight(d.Painel);
    // The pages' button strips keep their own height under the taller fund panel:
    // stretched to the panel's band they would only show an empty strip.
}

// The fund list of the company and month, on the fund chosen before when it
// still holds it, else on its first.
void TFrmAtivosFundosMestre::AbreFundos()
{
    const QString campo = CampoFundoAtivos(membro_);
    // The current key is read before closing, since the closed list no longer has a current record
    // to return to.
    const QVariant anterior = ValorAtualLista(sqlFundos, campo.toLatin1().constData());
    sqlFundos->close();
    sqlFundos->setSql(SqlFundosAtivos(membro_, MesAnoAtual));
    // The parameter type follows the value held: a QDate goes as Date, an int as Integer, anything
    // else as String. They are defined after setSql, whose text they belong to.
    for (const auto &[nome, valor] : ParametrosFundosAtivos(membro_, EmpresaAtual, MesAnoAtual))
        DefineParametro(*sqlFundos, nome, valor,
                        valor.typeId() == QMetaType::QDate  ? vek::FieldType::Date
                        : valor.typeId() == QMetaType::Int ? vek::FieldType::Integer
                                                            : vek::FieldType::String);
    sqlFundos->open();
    PosicionaLista(*sqlFundos, campo, anterior);
    cmbCGCFundo->setKeyValue(ValorAtualLista(sqlFundos, campo.toLatin1().constData()));
}

// The feeder funds of the chosen fund, from April 2009, on the feeder fund
// chosen before when the fund has it too, else on the first.
void TFrmAtivosFundosMestre::AtualizaFundosFIQE()
{
    const QVariant anterior = ValorAtualLista(sqlFundosFIQE, "cnpjfundo");
    sqlFundosFIQE->close();
    // Disabled first, so the chooser stays off when the month has no feeder funds or no fund is
    // chosen; in those cases the list also stays closed. It is enabled again only if the query
    // returns records.
    cmbCGCFundoFIQE->setEnabled(false);
    const QVariant fundo = ValorAtualLista(sqlFundos, CampoFundoAtivos(membro_).toLatin1().constData());
    if (ComFundosFIQE(MesAnoAtual) && !fundo.isNull()) {
        // Despite its name, the cnpjfiqe parameter receives the key of the chosen fund; the feeder
        // funds' own keys come back in cnpjfundo.
        DefineParametro(*sqlFundosFIQE, QStringLiteral("cnpjfiqe"), fundo, vek::FieldType::String);
        sqlFundosFIQE->open();
        PosicionaLista(*sqlFundosFIQE, QStringLiteral("cnpjfundo"), anterior);
        cmbCGCFundoFIQE->setEnabled(!sqlFundosFIQE->isEmpty());
    }
    cmbCGCFundoFIQE->setKeyValue(ValorAtualLista(sqlFundosFIQE, "cnpjfundo"));
}

void TFrmAtivosFundosMestre::LeEscolha()
{
    // The keys come from the lists' current records, not from the choosers, so both lists must
    // already be positioned.
    fundo_ = ativosfundos_detail::Texto(sqlFundos, CampoFundoAtivos(membro_).toLatin1().constData());
    fiqe_ = ativosfundos_detail::Texto(sqlFundosFIQE, "cnpjfundo");
}

void TFrmAtivosFundosMestre::CarregaLinhas()
{
    LeEscolha();
    for (int pagina = 0; pagina < 3; ++pagina)
        AbreDados(pagina);
}

void TFrmAtivosFundosMestre::cmbCGCFundoClick()
{
    // Moving the list to the picked key comes first, because AtualizaFundosFIQE and LeEscolha read
    // the fund from its current record.
    sqlFundos->locate(CampoFundoAtivos(membro_), cmbCGCFundo->keyValue());
    AtualizaFundosFIQE();
    CarregaLinhas();
}

void TFrmAtivosFundosMestre::cmbCGCFundoFIQEClick()
{
    // The fund stays as it is, so only the pages are read again.
    sqlFundosFIQE->locate(QStringLiteral("cnpjfundo"), cmbCGCFundoFIQE->keyValue());
    CarregaLinhas();
}

void TFrmAtivosFundosMestre::DoChangeFilter()
{
    Disposicao();
    // Edits in progress are discarded, not saved, before the fund lists are reopened for the new
    // filter.
    for (const char *nome : {"cdsBensTipos", "cdsBensTiposAcoes", "cdsBensTiposMoedas"})
        if (vek::data::DataSet *d = Dados(QLatin1String(nome)); d->isEditing())
            d->cancel();
    AbreFundos();
    AtualizaFundosFIQE();
    // Only the keys are refreshed here, not CarregaLinhas, as the base call that follows reads the
    // pages and would otherwise repeat the work. The keys must be set before it for the filters to
    // match.
    LeEscolha();
    // Reads the pages again and returns to the first item.
    TFrmMestreBens::DoChangeFilter();
}

void TFrmAtivosFundosMestre::FormShow()
{
    // The base goes first, so the panel ends up with the current month's layout whatever the base
    // does on showing.
    TFrmMestreBens::FormShow();
    Disposicao();
}

void AbreAtivosFundosMembro(const QString &classe)
{
    const TMembroAtivosFundos &membro = MembroAtivosFundos(classe);
    // Checked before the form is created, so a company and month without such plans ends in the
    // message and no window is opened.
    if (!ExistemPlanosComFundos(*ConexaoBase, membro, EmpresaAtual, MesAnoAtual))
        throw EVekError(SemPlanosComFundos);
    TFrmAtivosFundosMestre *frm = nullptr;
    AbreFormulario(frm, QLatin1String(membro.Classe), membro);
    MostraMDI(frm);
}
