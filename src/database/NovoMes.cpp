/*
 * Creates a new reference month for a company and, when that month directly follows one the
 * company has, carries over the data the user picks. A table of options feeds both the option
 * state, whose rules let one mark enable or set others, and the check boxes, which mirror that
 * state. The dialog reads the month, finds the month to copy from, refuses an existing one, then
 * either creates at once or shows the option page. Both ways end in one request, written in one
 * transaction. DefineEmpresa must run before the dialog is executed, as the later steps use the
 * company and market it stores.
 */
#include "database/NovoMes.h"

#include "database/NovoMesCopias.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "frame/VerificaBase.h"
#include "frame/Vigencia.h"
#include "platform/data/EditMask.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TypingLimit.h"

#include <QFormLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace novomes_detail {
// The group names serve both as box titles and as keys: options are matched to groups by comparing
// the text, so a changed name must stay identical wherever it is compared.
const char *const DadosCadastrais = "Dados cadastrais";
const char *const Cadastros = "Cadastros";
const char *const BensVinculados = "Bens vinculados";
const char *const OperacaoResseguro = "Operação com Resseguro";
const char *const BensLivres = "Bens Livres";
const char *const Derivativos = "Derivativos";
const char *const Composicao = "Composição dos Fundos Exclusivos de Títulos Públicos";
const char *const AtivosFundos = "Ativos de Fundos";
const char *const AtivosTotais = "Ativos Totais";
// The spaces around the word are part of the key, since the comparisons are exact.
const char *const Ouvidoria = " Ouvidoria ";
const char *const SinistrosPremios = "Sinistros e Prêmios Projetados";
const char *const AdmFundos = "Administradores de Fundos";
const char *const Fies = "FIES's - Ativos";

// The order in which the options are offered for a market and months.
const char *const OrdemHabilitacao[] = {
    "chkCadastro", "chkOperacoes", "chkDadosBasicos", "chkRamos", "chkGruposOpera", "chkAdministradores",
    "chkParticipacoes", "chkDependencias", "chkRegioes", "chkRat", "chkContas", "chkRepresentacao", "chkApolice",
    "chkApoliceEndosso", "chkOperacao", "chkBensAcoes", "chkBensTitulos", "chkAdmFundos", "chkBensOutras",
    "chkBensImoveis", "ChkTitulosLivres", "ChkAcoesLivres", "ChkImoveisLivres", "ChkOutrasLivres", "ChkTotaisTitulos",
    "ChkTotaisAcoes", "ChkTotaisOutras", "ChkFundosAcoes", "ChkFundosTitulos", "ChkFundosOutras", "chkFiesAcoes",
    "chkFiesTitulos", "chkFiesOutras", "chkDFuturos", "chkDOpcoes", "chkCSwaps", "chkCOpcoes", "chkCAtivos",
    "chkCOutrosValores", "chkCSwapsA", "chkCOpcoesA", "chkCAtivosA", "chkCOutrosValoresA", "chkCSwapsB", "chkCOpcoesB",
    "chkCAtivosB", "chkCOutrosValoresB", "chkCSwapsC", "chkCOpcoesC", "chkCAtivosC", "chkCOutrosValoresC",
    "chkCSwapsD", "chkCOpcoesD", "chkCAtivosD", "chkCOutrosValoresD", "chkCadPessoas", "chkCadContratos",
    "chkSinistrosPremios", "chkRating", "chkCartas", "chkContatos", "chkOuvidoria"};

// The groups that "Marca todos" and "Desmarca todos" walk, in their order.
const char *const GruposMarcados[] = {DadosCadastrais, BensVinculados, BensLivres,   Derivativos,
                                      Composicao,      AtivosFundos,   Cadastros,    OperacaoResseguro,
                                      AtivosTotais,    Ouvidoria,      SinistrosPremios};

// Linear search by control name, nullptr when the table lacks it. HabilitaOpcoes uses the result
// without a test, so a name added to OrdemHabilitacao needs its entry in DefinicaoOpcoesNovoMes
// too.
const TDefinicaoOpcao *definicao(const QString &controle)
{
    for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes)
        if (controle == QLatin1String(d.Controle))
            return &d;
    return nullptr;
}

// The market condition of the options that have one.
bool condicaoMercado(const QString &c, int mercado)
{
    // These conditions come on top of the quadro being in force: HabilitaOpcoes requires both
    // before it marks and enables the option.
    if (c == QLatin1String("chkOperacoes") || c == QLatin1String("chkRamos") || c == QLatin1String("chkOperacao"))
        return mercado != 6;
    if (c == QLatin1String("chkRat") || c == QLatin1String("chkRepresentacao"))
        return mercado == 4;
    if (c == QLatin1String("chkApolice"))
        return mercado == 8;
    if (c == QLatin1String("chkGruposOpera"))
        return mercado == 3 || mercado == 4;
    // An option with no condition of its own is offered in whatever market, as far as this test
    // goes.
    return true;
}
} // namespace novomes_detail

namespace novomes_d = novomes_detail;

// Each entry gives the group, the control name, the caption, the initial mark and the quadro whose
// validity decides the offer. The control name is the key of the option state and the object name
// of the check box, so it must be unique. A quadro of -1 is resolved by market in HabilitaOpcoes;
// the entries with 0 are absent from OrdemHabilitacao, so their number is not looked up there.
const QList<TDefinicaoOpcao> DefinicaoOpcoesNovoMes = {
    {novomes_d::DadosCadastrais, "chkDadosBasicos", "Dados &básicos", true, 65},
    {novomes_d::DadosCadastrais, "chkAdministradores", "&Administradores", true, 10},
    {novomes_d::DadosCadastrais, "chkParticipacoes", "&Participações acionárias", true, 12},
    {novomes_d::DadosCadastrais, "chkOperacoes", "&Operações", true, 64},
    {novomes_d::DadosCadastrais, "chkCadastro", "&Cadastro", true, 63},
    {novomes_d::DadosCadastrais, "chkRamos", "&Ramos em que opera", true, 9},
    {novomes_d::DadosCadastrais, "chkDependencias", "&Dependências", true, 14},
    {novomes_d::DadosCadastrais, "chkOperacao", "Operação com resseg&uradoras", true, 132},
    {novomes_d::DadosCadastrais, "chkDiretor", "Diretor de Relações", true, 0},
    {novomes_d::DadosCadastrais, "chkContatos", "Contatos ", true, 260},
    {novomes_d::DadosCadastrais, "chkOrganogramas", "Or&ganogramas", true, 0},
    {novomes_d::DadosCadastrais, "chkApoliceEndosso", "Apólice/Endosso", true, 304},
    {novomes_d::DadosCadastrais, "chkRegioes", "Regiões", true, 308},
    {novomes_d::DadosCadastrais, "chkRat", "Rating", false, 314},
    {novomes_d::DadosCadastrais, "chkRepresentacao", "Representação", false, 313},
    {novomes_d::DadosCadastrais, "chkContas", "Contas Moeda Estrangeira", false, 315},
    {novomes_d::DadosCadastrais, "chkApolice", "Apólice Resp. Civil", false, 320},
    {novomes_d::DadosCadastrais, "chkGruposOpera", "Grupos em que Opera", false, 335},
    {novomes_d::Cadastros, "chkCadPessoas", "Pessoas &físicas/jurídicas", true, 1},
    {novomes_d::Cadastros, "chkCadContratos", "Co&ntratos de resseguro", true, -1},
    {novomes_d::BensVinculados, "chkBensImoveis", "I&móveis", true, 60},
    {novomes_d::BensVinculados, "chkBensTitulos", "Tít&ulos públicos", true, 31},
    {novomes_d::BensVinculados, "chkBensOutras", "Outra&s aplicações", true, 61},
    {novomes_d::BensVinculados, "chkBensAcoes", "Açõ&es", true, 32},
    {novomes_d::OperacaoResseguro, "chkRating", "Rat&ing de resseguradoras eventuais", true, 137},
    {novomes_d::OperacaoResseguro, "chkCartas", "Cartas de crédito/depósito garantia de resseguradora &estrangeira", true, 151},
    {novomes_d::BensLivres, "ChkImoveisLivres", "Imóveis", true, 245},
    {novomes_d::BensLivres, "ChkTitulosLivres", "Títulos públicos", true, 243},
    {novomes_d::BensLivres, "ChkOutrasLivres", "Outras aplicações", true, 246},
    {novomes_d::BensLivres, "ChkAcoesLivres", "Ações", true, 244},
    {novomes_d::Derivativos, "chkDOpcoes", "Opções", true, 263},
    {novomes_d::Derivativos, "chkDFuturos", "Futuros e Swaps", true, 262},
    {novomes_d::Composicao, "chkCOpcoes", "Opções", true, 266},
    {novomes_d::Composicao, "chkCSwaps", "Futuros e Swaps", true, 265},
    {novomes_d::Composicao, "chkCAtivos", "Ativos", true, 267},
    {novomes_d::Composicao, "chkCOutrosValores", "Resultados e Outros Valores", true, 268},
    {novomes_d::Composicao, "chkCSwapsA", "Investimentos de Curto Prazo - Futuros e Swaps", true, 281},
    {novomes_d::Composicao, "chkCOpcoesA", "Investimentos de Curto Prazo - Opções", true, 282},
    {novomes_d::Composicao, "chkCAtivosA", "Investimentos de Curto Prazo - Ativos", true, 283},
    {novomes_d::Composicao, "chkCOutrosValoresA", "Investimentos de Curto Prazo - Resultados e Outros Valores", true, 284},
    {novomes_d::Composicao, "chkCSwapsB", "Investimento Referenciado - Futuros e Swaps", true, 286},
    {novomes_d::Composicao, "chkCOpcoesB", "Investimento Referenciado - Opções", true, 287},
    {novomes_d::Composicao, "chkCAtivosB", "Investimento Referenciado - Ativos", true, 288},
    {novomes_d::Composicao, "chkCOutrosValoresB", "Investimento Referenciado - Resultados e Outros Valores", true, 289},
    {novomes_d::Composicao, "chkCSwapsC", "Investimento Cambial - Futuros e Swaps", true, 291},
    {novomes_d::Composicao, "chkCOpcoesC", "Investimento Cambial - Opções", true, 292},
    {novomes_d::Composicao, "chkCAtivosC", "Investimento Cambial - Ativos", true, 293},
    {novomes_d::Composicao, "chkCOutrosValoresC", "Investimento Cambial - Resultados e Outros Valores", true, 294},
    {novomes_d::Composicao, "chkCSwapsD", "Investimento de Renda Fixa - Futuros e Swaps", true, 297},
    {novomes_d::Composicao, "chkCOpcoesD", "Investimento de Renda Fixa - Opções", true, 298},
    {novomes_d::Composicao, "chkCAtivosD", "Investimento de Renda Fixa - Ativos", true, 299},
    {novomes_d::Composicao, "chkCOutrosValoresD", "Investimento de Renda Fixa - Resultados e Outros Valores", true, 300},
    {novomes_d::AtivosFundos, "ChkFundosTitulos", "Títulos Públicos", true, 56},
    {novomes_d::AtivosFundos, "ChkFundosAcoes", "Ações", true, 55},
    {novomes_d::AtivosFundos, "ChkFundosOutras", "Outras Aplicações", true, 57},
    {novomes_d::AtivosTotais, "ChkTotaisAcoes", "Ações", true, 276},
    {novomes_d::AtivosTotais, "ChkTotaisTitulos", "Títulos Públicos", true, 275},
    {novomes_d::AtivosTotais, "ChkTotaisOutras", "Outras Aplicações", true, 277},
    {novomes_d::Ouvidoria, "chkOuvidoria", "Cadastro de Ouvidorias", false, 278},
    {novomes_d::SinistrosPremios, "chkSinistrosPremios", "Cadastro de Sinistros e Prêmios Projetados", true, 309},
    {novomes_d::AdmFundos, "chkAdmFundos", "Administradores de Fundos", true, 30},
    {novomes_d::Fies, "chkFiesAcoes", "Ações", true, 350},
    {novomes_d::Fies, "chkFiesTitulos", "Títulos Públicos", true, 351},
    {novomes_d::Fies, "chkFiesOutras", "Outras Aplicações", true, 352},
};

// Gives the order in which the option page builds its group boxes. An option whose group is
// missing from this list would keep its state but get no check box.
const QStringList GruposNovoMes = {
    QString::fromUtf8(novomes_d::DadosCadastrais),   QString::fromUtf8(novomes_d::Cadastros),    QString::fromUtf8(novomes_d::BensVinculados),
    QString::fromUtf8(novomes_d::OperacaoResseguro), QString::fromUtf8(novomes_d::BensLivres),   QString::fromUtf8(novomes_d::Derivativos),
    QString::fromUtf8(novomes_d::Composicao),        QString::fromUtf8(novomes_d::AtivosFundos), QString::fromUtf8(novomes_d::AtivosTotais),
    QString::fromUtf8(novomes_d::Ouvidoria),         QString::fromUtf8(novomes_d::SinistrosPremios),
    QString::fromUtf8(novomes_d::AdmFundos),         QString::fromUtf8(novomes_d::Fies)};

// --- the options ---------------------------------------------------------------------

TOpcoesNovoMes::TOpcoesNovoMes()
{
    // The table supplies the initial marks, and options start enabled; HabilitaOpcoes replaces
    // most of this once the months are known.
    for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes)
        estado_.insert(QString::fromLatin1(d.Controle), Estado{d.Padrao, true});
    // Never changed by the user.
    estado_[QStringLiteral("chkContas")].Habilitada = false;
    estado_[QStringLiteral("chkSinistrosPremios")].Habilitada = false;
}

bool TOpcoesNovoMes::Marcada(const QString &controle) const
{
    // value() returns a default state for an unknown name and, unlike operator[], adds no entry
    // that Copiar would later walk over.
    return estado_.value(controle).Marcada;
}

bool TOpcoesNovoMes::Habilitada(const QString &controle) const
{
    return estado_.value(controle).Habilitada;
}

// Changes only whether the user may touch the option. The mark stays as it was and no rule runs,
// so a disabled option can still be marked.
void TOpcoesNovoMes::Habilita(const QString &controle, bool habilitada)
{
    const auto it = estado_.find(controle);
    // A name outside the table is ignored instead of creating an option.
    if (it != estado_.end())
        it->Habilitada = habilitada;
}

// Sets the mark and then lets Regras adjust the dependent options, which may call back here for
// each of them. The chain ends because the options marked by a rule have no rule that marks
// others.
void TOpcoesNovoMes::Marca(const QString &controle, bool marcada)
{
    const auto it = estado_.find(controle);
    // An unchanged mark runs no rules, so a caller that needs a certain enabled state must set it
    // itself, as HabilitaOpcoes does after marking.
    if (it == estado_.end() || it->Marcada == marcada)
        return;
    it->Marcada = marcada;
    Regras(controle);
}

// Reads Mercado, which HabilitaOpcoes stores before it marks anything. With chkOperacao marked and
// chkRamos not, the result is true in market 3 and false in the others.
bool TOpcoesNovoMes::RegraContratos() const
{
    // A local reinsurer's group contracts need only its reinsurers; line
    // contracts also need the lines it operates.
    const bool resseguradoras = Marcada(QStringLiteral("chkOperacao"));
    return Mercado == 3 ? resseguradoras : resseguradoras && Marcada(QStringLiteral("chkRamos"));
}

// Runs after the mark of the given option has changed, so the marks it reads are already the new
// ones. Options without a branch here affect no others.
void TOpcoesNovoMes::Regras(const QString &c)
{
    const QString contratos = QStringLiteral("chkCadContratos"), cartas = QStringLiteral("chkCartas");
    if (c == QLatin1String("chkOperacoes")) {
        Habilita(contratos, RegraContratos());
        Habilita(QStringLiteral("chkRating"), RegraContratos());
        Habilita(cartas, Marcada(QStringLiteral("chkOperacao")) && Marcada(contratos));
    } else if (c == QLatin1String("chkRamos")) {
        Habilita(contratos, RegraContratos());
    } else if (c == contratos) {
        // The letters of credit hang on the contracts: without a contract mark they are disabled,
        // and Copiar then leaves them out even if their own mark remains.
        Habilita(cartas, Marcada(contratos));
    } else if (c == QLatin1String("chkCadPessoas")) {
        // What hangs on the persons follows them.
        const bool pessoas = Marcada(c);
        for (const char *o : {"chkContatos", "chkAdministradores", "chkDiretor", "chkOuvidoria"}) {
            // Enabled state and mark move together here. Unmarking the persons clears and locks
            // the four options; marking them again restores all four as marked, whatever the user
            // had chosen before.
            Habilita(QString::fromLatin1(o), pessoas);
            Marca(QString::fromLatin1(o), pessoas);
        }
    }
}

// Sets each listed option from the validity of its quadro and from the market. The order of the
// list matters: Marca runs the rules, which may alter other options, and an option that comes
// later then gets its own result on top. For example, chkCadContratos comes before chkCartas, so
// the final state of chkCartas is the one set by its own branch.
void TOpcoesNovoMes::HabilitaOpcoes(int mercado, const std::function<bool(int)> &vigente, bool previdencia)
{
    // Stored first, because marking options below can reach RegraContratos, which depends on it.
    Mercado = mercado;
    for (const char *nome : novomes_d::OrdemHabilitacao) {
        const QString c = QString::fromLatin1(nome);
        const TDefinicaoOpcao *d = novomes_d::definicao(c);
        // Contracts are the one option whose quadro depends on the market: -1 becomes 334 in
        // market 3 and 126 in the others.
        const int quadro = d->Quadro == -1 ? (mercado == 3 ? 334 : 126) : d->Quadro;
        const bool valido = vigente(quadro);
        if (c == QLatin1String("chkContas")) {
            // Only the mark is set: the option stays disabled from the constructor on, so the user
            // sees whether it will be copied but cannot change it.
            Marca(c, valido && mercado != 1 && mercado != 6 && mercado != 7);
        } else if (c == QLatin1String("chkAdmFundos")) {
            if (previdencia) {
                // For a company that operates previdência the mark does not depend on the quadro,
                // and the enabled state is left as it stands.
                Marca(c, true);
            } else {
                Marca(c, valido);
                Habilita(c, valido);
            }
        } else if (c == QLatin1String("chkSinistrosPremios")) {
            // Marked whatever the quadro or market, and left disabled, so Copiar includes it in
            // the result.
            Marca(c, true);
        } else if (c == QLatin1String("chkCartas")) {
            // This option needs two quadros in force, its own 151 and also 152; one alone does not
            // offer it.
            const bool ambos = valido && vigente(152);
            Marca(c, ambos);
            Habilita(c, ambos);
        } else if (c == QLatin1String("chkOuvidoria")) {
            // The mark also needs the persons, whose turn in the list comes earlier, so their mark
            // is already settled. The user may still mark the option by hand if only the quadro is
            // in force.
            Marca(c, valido && Marcada(QStringLiteral("chkCadPessoas")));
            Habilita(c, valido);
        } else {
            // The general case: an option that cannot be offered is both unmarked and locked, so
            // no old mark survives from a month tried before.
            const bool oferecida = valido && novomes_d::condicaoMercado(c, mercado);
            Marca(c, oferecida);
            Habilita(c, oferecida);
        }
    }
}

void TOpcoesNovoMes::MarcaOpcoes(bool marcada)
{
    for (const char *grupo : novomes_d::GruposMarcados)
        for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes)
            if (qstrcmp(d.Grupo, grupo) == 0 && Habilitada(QString::fromLatin1(d.Controle)))
                Marca(QString::fromLatin1(d.Controle), marcada);
    // The contracts are enabled explicitly because the rules run in the loop may have locked them.
    // Marking them last also sets the enabled state of chkCartas when the mark changes.
    Habilita(QStringLiteral("chkCadContratos"), true);
    Marca(QStringLiteral("chkCadContratos"), marcada);
}

// Gives the names to copy. A locked option normally still counts if marked, as chkSinistrosPremios
// does; contracts, rating and letters of credit count only when enabled as well, since the rules
// lock them without clearing their marks.
QSet<QString> TOpcoesNovoMes::Copiar() const
{
    QSet<QString> r;
    for (auto it = estado_.cbegin(); it != estado_.cend(); ++it) {
        const bool soHabilitada = it.key() == QLatin1String("chkCadContratos") || it.key() == QLatin1String("chkRating")
            || it.key() == QLatin1String("chkCartas");
        if (it->Marcada && (!soHabilitada || it->Habilitada))
            r.insert(it.key());
    }
    return r;
}

// --- the month -------------------------------------------------------------------------

bool MesNaoDigitado(const QString &texto)
{
    // The input mask keeps its slash in the text of an untouched field, so an empty test would not
    // do; the presence of a digit decides.
    return !texto.contains(QRegularExpression(QStringLiteral("\\d")));
}

// Turns typed text into the first day of the month, or throws. "3/24" gives 01/03/2024, "12/98"
// gives 01/12/1998 and "5/97" gives 01/05/2097; "13/2024" and "05/202" are refused.
QDate LeMesDigitado(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,4})\\s*$"));
    // Underscores count as blanks, so "_3/2024" reads as month 3. A blank between digits does not
    // match the pattern.
    const QRegularExpressionMatch m = formato.match(QString(texto).replace(QLatin1Char('_'), QLatin1Char(' ')));
    QDate d;
    if (m.hasMatch()) {
        const int mes = m.captured(1).toInt();
        // The number of digits is kept apart from the value, because "05" and "0005" are both 5
        // but only the first is a short year.
        const qsizetype digitos = m.captured(2).length();
        int ano = m.captured(2).toInt();
        // Two-digit years: below 98 this century, 98 and 99 the last one.
        if (digitos <= 2)
            ano += ano < 98 ? 2000 : 1900;
        // Four digits within the years the system has months for; three are a typo.
        const bool anoValido = digitos <= 2 || (digitos == 4 && ano >= 1998 && ano <= 2099);
        // A month outside 1 to 12 needs no test here: QDate becomes invalid and falls into the
        // refusal below, as does a year that left the date unset.
        if (anoValido)
            d = QDate(ano, mes, 1);
    }
    if (!d.isValid())
        throw EVek(QStringLiteral("Digite um mês válido."));
    return d;
}

// Prefers the nearest earlier month and falls back to the nearest later one. With rows for 01/2024
// and 03/2024, a new 05/2024 gives 03/2024 and a new 12/2023 gives 01/2024. The result is an
// invalid date when the company has no other month; the new month itself is not considered, as
// both comparisons are strict.
QDate BuscaMesOrigem(vek::sql::Connection &db, const QString &empresa, QDate novoMes)
{
    const vek::sql::Params p{{QStringLiteral("Entidade"), empresa}, {QStringLiteral("NovoMesAno"), novoMes}};
    QDate origem = vek::sql::toDate(
        db.scalar(QStringLiteral("SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = :Entidade AND mrfMesAno < :NovoMesAno"), p));
    // MAX over no rows still returns one row, holding null, so the date is what tells whether an
    // earlier month was found.
    if (!origem.isValid())
        origem = vek::sql::toDate(db.scalar(
            QStringLiteral("SELECT MIN(mrfMesAno) FROM Entidades WHERE entCodigo = :Entidade AND mrfMesAno > :NovoMesAno"), p));
    return origem;
}

// The two months may come in either order, since the month copied from can be later than the new
// one; they are sorted before they reach the validity condition. Only the existence of a row
// counts: the selected id equals the number asked for and so cannot be null.
bool QuadroVigenteNosMeses(vek::sql::Connection &db, int quadro, int mercado, QDate mes1, QDate mes2)
{
    return db.scalar(QStringLiteral("SELECT Q.quaID FROM QUADROS AS Q INNER JOIN QUADROSMERCADO AS QM ON Q.QUAID = QM.QUAID "
                                    "WHERE Q.quaID = :quaID AND QM.MERCODIGO = :Mercado AND ")
                         + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"),
                                           QStringLiteral(":MesAnterior"), QStringLiteral(":MesAtual")),
                     {{QStringLiteral("quaID"), quadro},
                      {QStringLiteral("Mercado"), mercado},
                      {QStringLiteral("MesAnterior"), qMin(mes1, mes2)},
                      {QStringLiteral("MesAtual"), qMax(mes1, mes2)}})
        .isValid();
}

bool OperaPrevidencia(vek::sql::Connection &db, const QString &empresa)
{
    // Reads the flag from the company's earliest month, not from the month copied from.
    return vek::sql::toBool(db.scalar(QStringLiteral("SELECT pdeOperPrevidencia FROM Entidades WHERE entCodigo = :entcodigo "
                                                     "ORDER BY mrfMesAno LIMIT 1"),
                                      {{QStringLiteral("entcodigo"), empresa}}));
}

void RecusaMesExistente(vek::sql::Connection &db, const QString &empresa, QDate mes)
{
    // EXISTS returns 1 or 0, so the number serves directly as the condition. The dialog calls this
    // before showing the options, and CriaMes calls it again before writing.
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Entidades WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno)"),
                  {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("MesAno"), mes}})
            .toInt())
        throw EVekError(QStringLiteral("O mês já existe para a empresa."));
}

QString FalhaNovoMes(const QString &causa)
{
    // Shared by the early refusal in the dialog and by CriaMes, so the user reads the same heading
    // wherever the creation stops.
    return QStringLiteral("Não foi possível criar o novo mês.\n\n") + causa;
}

// Writes the month in a fixed order: the shared reference tables, the company row, its person row,
// then the optional copies. An exception at whatever step skips commit() and leaves as an EVek
// carrying the cause.
void CriaMes(vek::sql::Connection &db, const TPedidoNovoMes &p)
{
    const AmpulhetaEscopo ampulheta;
    try {
        // Declared inside the try, so on failure the transaction object is destroyed before the
        // catch below logs and translates the error.
        vek::sql::Transaction transacao(db);
        // Straight on the engine, as the copies: a handful of statements run once.
        auto valor = [&db](const QString &sql, const vek::sql::Params &params) {
            return vek::sql::Statement(db, sql, params).scalar();
        };
        auto executa = [&db](const QString &sql, const vek::sql::Params &params) {
            vek::sql::Statement(db, sql, params).execute();
        };
        const vek::sql::Params empresaMes{{QStringLiteral("Entidade"), p.Empresa}, {QStringLiteral("MesAno"), p.NovoMes}};
        // Checked again here because time may have passed on the option page since the dialog's
        // own check, and because CriaMes can be called without the dialog.
        RecusaMesExistente(db, p.Empresa, p.NovoMes);
        // Months are shared between companies, so the row may already exist; the NOT EXISTS makes
        // the insert do nothing then.
        executa(QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) SELECT :MesAno WHERE NOT EXISTS "
                               "(SELECT 1 FROM MesesReferencia WHERE mrfMesAno = :MesAno)"),
                empresaMes);

        // The caller's CNPJ is used only when there is no month to take it from. Otherwise the
        // value of that month's row replaces it, even when nothing is to be copied, and it goes
        // into both the company and the person row.
        QVariant cnpj = p.CNPJ;
        if (p.MesOrigem.isValid())
            cnpj = valor(QStringLiteral("SELECT E.entCGC FROM Entidades E INNER JOIN ListaEntidades L "
                                        "ON L.entCodigo = E.entCodigo WHERE E.entCodigo = :Entidade "
                                        "AND E.mrfMesAno = :MesAno"),
                         {{QStringLiteral("Entidade"), p.Empresa}, {QStringLiteral("MesAno"), p.MesOrigem}});
        executa(QStringLiteral("INSERT INTO ListaEntidades (entCodigo) SELECT :Entidade WHERE NOT EXISTS "
                               "(SELECT 1 FROM ListaEntidades WHERE entCodigo = :Entidade)"),
                empresaMes);

        // The company row: address and contact from its latest row that has
        // an economic group (empty text taken as none for the state and the
        // two abbreviations); the fields the options copy come from its row
        // of the month copied from (none there: null), in the same statement.
        QStringList colunas{QStringLiteral("entCodigo"), QStringLiteral("entNome"), QStringLiteral("entCGC"),
                            QStringLiteral("mrfMesAno")},
            valores{QStringLiteral(":entCodigo"), QStringLiteral(":entNome"), QStringLiteral(":entCGC"),
                    QStringLiteral(":mrfMesAno")};
        for (const char *c : {"entEndereco", "entCidade", "entBairro", "entCEP", "entInternet", "entInternetVEK",
                              "dirSeq", "ufSigla", "entAbRamo", "entAbRegiao", "entDDI", "entEstEstrangeiro",
                              "entNumPortaria"}) {
            // colunas and valores run in parallel: position k of one belongs to position k of the
            // other, so whatever is added to one must be added to the other. A field added to this
            // loop must also be added to the U subselect below, which lists its columns by name.
            colunas << QString::fromLatin1(c);
            const bool vazioNulo = qstrcmp(c, "ufSigla") == 0 || qstrcmp(c, "entAbRamo") == 0 || qstrcmp(c, "entAbRegiao") == 0;
            valores << (vazioNulo ? QStringLiteral("NULLIF(U.%1, '')") : QStringLiteral("U.%1")).arg(QLatin1String(c));
        }
        // Without a copy the list is empty, and the join with O is then left out of the statement
        // altogether.
        const QStringList copiados = p.Copia ? TCopiaMes::CamposEntidade(p.Opcoes) : QStringList();
        for (const QString &c : copiados) {
            const QString origem = QStringLiteral("O.") + vek::sql::identifierLiteral(c);
            qsizetype j = -1;
            // Looks for the field among the columns already listed, ignoring case, so that a
            // column is not named twice in the INSERT.
            for (qsizetype k = 0; k < colunas.size() && j < 0; ++k)
                if (colunas.at(k).compare(c, Qt::CaseInsensitive) == 0)
                    j = k;
            // A field already listed keeps its place and only changes its source: entCidade, for
            // instance, would go from U.entCidade to O.entCidade. A field not yet listed is
            // appended to both lists.
            if (j >= 0) {
                valores[j] = origem;
            } else {
                colunas << c;
                valores << origem;
            }
        }
        // Converted only now, because the search above compares the plain names.
        for (QString &c : colunas)
            c = vek::sql::identifierLiteral(c);
        // The SELECT 1 supplies one row whatever the joins find, so the company row is inserted
        // even for a first month, with nulls where U or O has no match. U takes the latest month
        // with an economic group, which may be later than the new one: with rows for 01/2024 and
        // 05/2024, a new 02/2024 gets its address from 05/2024.
        executa(QStringLiteral("INSERT INTO Entidades (%1) SELECT %2 "
                               "FROM (SELECT 1) LEFT JOIN (SELECT entEndereco, entCidade, entBairro, entCEP, entInternet, entInternetVEK, "
                               "dirSeq, ufSigla, entAbRamo, entAbRegiao, entDDI, entEstEstrangeiro, entNumPortaria "
                               "FROM Entidades WHERE gecCodigo IS NOT NULL "
                               "AND entCodigo = :entCodigo ORDER BY mrfMesAno DESC LIMIT 1) U%3")
                    .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                         copiados.isEmpty() ? QString()
                                            : QStringLiteral(" LEFT JOIN Entidades O ON O.entCodigo = :entCodigo "
                                                             "AND O.mrfMesAno = :origem")),
                {{QStringLiteral("entCodigo"), p.Empresa},
                 {QStringLiteral("entNome"), p.Nome},
                 {QStringLiteral("entCGC"), cnpj},
                 {QStringLiteral("mrfMesAno"), p.NovoMes},
                 {QStringLiteral("origem"), p.MesOrigem.isValid() ? QVariant(p.MesOrigem) : QVariant()}});

        // The company's own person row, with the state and activity of its
        // own row of the month copied from ("063" when it has none).
        executa(QStringLiteral(
                    "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesCPFCGC, aecCodigo, ufSigla, pesRazaoSocial, "
                    "pesNatureza, pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV, paisID) "
                    "SELECT :entCodigo, :mrfMesAno, 0, :pesCPFCGC, COALESCE(O.aecCodigo, '063'), NULLIF(O.ufSigla, ''), "
                    ":pesRazaoSocial, 'J', 0, 0, 0, 29 "
                    "FROM (SELECT 1) LEFT JOIN (SELECT ufSigla, aecCodigo FROM Pessoas WHERE entCodigo = :entCodigo "
                    "AND mrfMesAno = :origem ORDER BY pesID LIMIT 1) O"),
                {{QStringLiteral("entCodigo"), p.Empresa},
                 {QStringLiteral("mrfMesAno"), p.NovoMes},
                 {QStringLiteral("origem"), p.MesOrigem.isValid() ? QVariant(p.MesOrigem) : QVariant()},
                 {QStringLiteral("pesCPFCGC"), cnpj},
                 {QStringLiteral("pesRazaoSocial"), p.Nome}});

        // Comes after the company and person rows exist and before the commit, on the same
        // connection, so that the copies and those rows are committed together.
        if (p.Copia)
            TCopiaMes(db, p.Empresa, p.MesOrigem, p.NovoMes, p.Mercado).Copia(p.Opcoes, true);
        transacao.commit();
    } catch (const std::exception &e) {
        // The log keeps the company and month, which the message shown to the user does not carry.
        qWarning("Novo mês %s de %s: %s", qPrintable(p.NovoMes.toString(QStringLiteral("MM/yyyy"))),
                 qPrintable(p.Empresa), e.what());
        // The cause goes into the box: the user can act on it.
        const auto *v = dynamic_cast<const vek::Exception *>(&e);
        // A vek::Exception has its text as a QString already; what() of other exceptions is read
        // as UTF-8.
        throw EVek(FalhaNovoMes(v ? v->message() : QString::fromUtf8(e.what())));
    }
}

// --- the dialog ----------------------------------------------------------------------------

TfrmNovoMes::TfrmNovoMes(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmNovoMes"));
    setWindowTitle(QStringLiteral("Novo Mês de Referência"));

    pgcNovoMes = new QStackedWidget(this);
    pgcNovoMes->setObjectName(QStringLiteral("pgcNovoMes"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcNovoMes);

    pgData = new QWidget;
    pgData->setObjectName(QStringLiteral("pgData"));
    txtMesAno = new QLineEdit(pgData);
    txtMesAno->setObjectName(QStringLiteral("txtMesAno"));
    txtMesAno->setInputMask(vek::data::EditMask(QStringLiteral("##/####;1; ")).inputMask());
    // Seven characters are the full "MM/yyyy": two digits, the slash and four digits.
    vek::ui::limitTyping(txtMesAno, 7);
    btnCriar = controles::Botao(pgData, "btnCriar", QStringLiteral("C&riar"),
                                QStringLiteral("Cria um novo mês de referência"), true);
    btnCancelar = controles::Botao(pgData, "btnCancelar", QStringLiteral("&Cancelar"),
                                   QStringLiteral("Aborta todas as ações realizadas na tela"));
    controles::Disposicao(pgData, {btnCriar, btnCancelar})->addRow(QStringLiteral("Novo Mês:"), txtMesAno);
    pgcNovoMes->addWidget(pgData);

    // Must come before the connections below, because the copy, cancel and mark buttons are
    // created inside it, and before MostraPagina, which touches both pages.
    pgCheck = CriaPaginaOpcoes();
    pgcNovoMes->addWidget(pgCheck);
    MostraPagina(pgData);

    // The handlers that run the form's own code are connected through connectGuarded, as creating
    // and copying can throw an EVek; the two cancel buttons only call reject.
    vek::ui::connectGuarded(btnCriar, &QPushButton::clicked, this, [this] { btnCriarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    vek::ui::connectGuarded(btnCopiar, &QPushButton::clicked, this, [this] { btnCopiarClick(); });
    connect(btnNaoCopiar, &QPushButton::clicked, this, &QDialog::reject);
    vek::ui::connectGuarded(BtnTodos, &QPushButton::clicked, this, [this] { MarcaOpcoes(true); });
    vek::ui::connectGuarded(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { MarcaOpcoes(false); });
}

// Builds one check box per table entry inside its group box and registers it in Opcoes by control
// name, which is how MostraOpcoes finds its state. Needs the option state already constructed,
// since it ends by showing it.
QWidget *TfrmNovoMes::CriaPaginaOpcoes()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("pgCheck"));
    grpCopia = new QGroupBox(QStringLiteral("Copiar os seguintes dados do mês anterior "));
    grpCopia->setObjectName(QStringLiteral("grpCopia"));
    // Three columns of groups: the registration data, the assets, the
    // reinsurance operation with the compositions. Sized to show every option
    // on a 1024 by 768 screen; scrolled on a smaller one.
    auto *rolagem = new QScrollArea(pagina);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(grpCopia);
    auto *colunas = new QHBoxLayout(grpCopia);
    QVBoxLayout *coluna[3];
    for (QVBoxLayout *&c : coluna) {
        c = new QVBoxLayout;
        colunas->addLayout(c);
    }
    for (int g = 0; g < GruposNovoMes.size(); ++g) {
        const QString &nomeGrupo = GruposNovoMes.at(g);
        auto *grupo = new QGroupBox(nomeGrupo, grpCopia);
        auto *opcoes = new QVBoxLayout(grupo);
        opcoes->setSpacing(1);
        opcoes->setContentsMargins(6, 2, 6, 2);
        for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes) {
            if (QString::fromUtf8(d.Grupo) != nomeGrupo)
                continue;
            const QString nome = QString::fromLatin1(d.Controle);
            auto *chk = new QCheckBox(QString::fromUtf8(d.Titulo), grupo);
            chk->setObjectName(nome);
            opcoes->addWidget(chk);
            Opcoes.insert(nome, chk);
            // clicked comes from the user and not from setChecked, so refreshing the boxes does
            // not lead back here. The whole page is refreshed because the rules may have changed
            // other options. The name and the box are captured by value, as the lambda outlives
            // the loop.
            vek::ui::connectGuarded(chk, &QCheckBox::clicked, this, [this, nome, chk] {
                EstadoOpcoes.Marca(nome, chk->isChecked());
                MostraOpcoes();
            });
        }
        const QByteArray n = nomeGrupo.toUtf8();
        // Groups named in neither test go to the middle column, which is where a new group would
        // land until it is placed here.
        const int c = n == novomes_d::DadosCadastrais || n == novomes_d::Cadastros || n == novomes_d::Ouvidoria
                || n == novomes_d::SinistrosPremios
            ? 0
            : n == novomes_d::OperacaoResseguro || n == novomes_d::Composicao || n == novomes_d::AdmFundos ? 2 : 1;
        coluna[c]->addWidget(grupo);
    }
    // The stretch takes up the spare height, so shorter columns keep their groups at the top.
    for (QVBoxLayout *c : coluna)
        c->addStretch();

    btnCopiar = controles::Botao(pagina, "btnCopiar", QStringLiteral("&Copiar"),
                                 QStringLiteral("Copia dados do mês anterior para o novo mês de referência."));
    btnNaoCopiar = controles::Botao(pagina, "btnNaoCopiar", QStringLiteral("C&ancelar"),
                                    QStringLiteral("Cancela criação do mês."));
    BtnTodos = controles::Botao(pagina, "BtnTodos", QStringLiteral("Marca todos"), {});
    btnDesmarcaTodos = controles::Botao(pagina, "btnDesmarcaTodos", QStringLiteral("Desmarca todos"), {});
    auto *layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0); // the dialog's margins are enough
    layout->addWidget(rolagem);
    layout->addLayout(controles::LinhaBotoes({BtnTodos, btnDesmarcaTodos}, {btnCopiar, btnNaoCopiar}));
    MostraOpcoes();
    return pagina;
}

void TfrmNovoMes::MostraPagina(QWidget *pagina)
{
    // The window takes the size of the page shown, not of the largest one.
    for (QWidget *p : {pgData, pgCheck})
        p->setSizePolicy(p == pagina ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                         p == pagina ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // The policies were set just before, so the hidden page, now Ignored, no longer adds to the
    // size the stack asks for.
    pgcNovoMes->setCurrentWidget(pagina);
    // Recomputes the layout at once; otherwise minimumSizeHint below could still reflect the page
    // shown before.
    layout()->activate();
    // Only the month page is sized here. The option page gets its size in btnCriarClick, where the
    // screen is taken into account.
    if (pagina == pgData) {
        resize(QSize(234, 130).expandedTo(minimumSizeHint()));
        // Back from the options, over the main window again.
        if (isVisible())
            Centraliza();
    }
}

void TfrmNovoMes::MostraOpcoes()
{
    for (auto it = Opcoes.cbegin(); it != Opcoes.cend(); ++it) {
        // Signals stay blocked while the state is written, so that showing the state cannot be
        // taken for a change to it.
        const QSignalBlocker bloqueio(*it);
        (*it)->setChecked(EstadoOpcoes.Marcada(it.key()));
        (*it)->setEnabled(EstadoOpcoes.Habilitada(it.key()));
    }
}

// Must run before the dialog is executed: the month search, the validity of the options and the
// final request use what is stored here.
void TfrmNovoMes::DefineEmpresa(const QString &codigo, const QString &nome, const QString &cnpj, bool permiteCopia)
{
    empresa_ = codigo;
    nome_ = nome;
    cnpj_ = cnpj;
    // Locks the group box as a whole without touching the option state. A company without months
    // never reaches that page, because no month to copy from is found.
    grpCopia->setEnabled(permiteCopia);
    mercado_ = CarregaReferencia(*ConexaoBase, codigo, QDate(), TCargaReferencia::Mercado).Mercado;
}

void TfrmNovoMes::FormShow()
{
    // Starts again at the month page with Criado cleared, so a result left from an earlier showing
    // cannot be read as success by AbreNovoMes.
    MostraPagina(pgData);
    Criado = false;
    txtMesAno->setFocus();
}

// Enter in the month field creates, as "Criar" does, instead of moving on.
void TfrmNovoMes::keyPressEvent(QKeyEvent *e)
{
    // The Enter of the numeric keypad arrives with KeypadModifier, which is masked out; with
    // Shift, Ctrl or Alt the key goes on to the base class.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && focusWidget() == txtMesAno) {
        e->accept();
        // Goes through the button, so the guarded connection handles what btnCriarClick throws.
        btnCriar->click();
        return;
    }
    TFormVEK::keyPressEvent(e);
}

// Reads the month and settles MesOrigem and NovoMes, which the later steps rely on. Throws when
// the month cannot be used, so btnCriarClick does not go on with old values.
void TfrmNovoMes::BuscaMesOrigem()
{
    try {
        const QDate mes = LeMesDigitado(txtMesAno->text());
        // Shows the month as it was understood: "3/24" becomes "03/2024", so a misread year is
        // visible.
        txtMesAno->setText(mes.toString(QStringLiteral("MM/yyyy")));
        // The leading :: is needed, since the member of the same name hides the free function.
        MesOrigem = ::BuscaMesOrigem(*ConexaoBase, empresa_, mes);
        NovoMes = mes;
    } catch (const std::exception &) {
        vek::ui::returnFocusAfterRefusal(txtMesAno);
        throw EVek(QStringLiteral("Digite um mês válido."));
    }
    // Without a month to copy from there is nothing to offer, and the validity queries are
    // skipped.
    if (MesOrigem.isValid())
        HabilitaOpcoes();
}

void TfrmNovoMes::HabilitaOpcoes()
{
    {
        // The inner block ends the hourglass before the boxes are refreshed.
        const AmpulhetaEscopo ampulheta;
        vek::sql::Connection &db = *ConexaoBase;
        const QDate a = MesOrigem, b = NovoMes;
        // The callback asks the database about one quadro at a time and is used only during this
        // call, so capturing the connection by reference is enough.
        EstadoOpcoes.HabilitaOpcoes(
            mercado_, [&db, this, a, b](int quadro) { return QuadroVigenteNosMeses(db, quadro, mercado_, a, b); },
            OperaPrevidencia(db, empresa_));
    }
    MostraOpcoes();
}

void TfrmNovoMes::MarcaOpcoes(bool marcada)
{
    EstadoOpcoes.MarcaOpcoes(marcada);
    MostraOpcoes();
}

// Takes the month from the field to either immediate creation or the option page. Each check
// leaves by return or exception, so the creation below is reached only with a valid month the
// company does not have.
void TfrmNovoMes::btnCriarClick()
{
    if (MesNaoDigitado(txtMesAno->text())) {
        vek::ui::showInformation(QStringLiteral("Preencha o novo mês."), this);
        return;
    }
    BuscaMesOrigem();
    // A month the company already has is refused now, not after the options.
    try {
        RecusaMesExistente(*ConexaoBase, empresa_, NovoMes);
    } catch (const vek::Exception &e) {
        // The refused month selected, so that the correction replaces it.
        vek::ui::returnFocusAfterRefusal(txtMesAno);
        throw EVek(FalhaNovoMes(e.message()));
    }
    // Only the month right after an existing one leads to the options. With 03/2024 as the latest
    // month, 04/2024 shows them, while 05/2024 is created without copying; a new month before the
    // first one is too. addMonths crosses the year, so 01/2024 follows 12/2023.
    if (MesOrigem.isValid() && MesOrigem == NovoMes.addMonths(-1)) {
        // The month follows one the company has: the user chooses what to carry forward.
        MostraPagina(pgCheck);
        // All the options at once where the screen allows, the frame and its
        // buttons inside the screen's free area, centred over the main window.
        const QRect tela = vek::ui::freeScreenArea(this);
        const QMargins moldura = vek::ui::frameMargins(this, JanelaPrincipal());
        // The extra 40 by 80 leaves room around the groups for the margins and the row of buttons.
        const QSize conteudo = grpCopia->sizeHint() + QSize(40, 80);
        const QSize cabe = tela.size().shrunkBy(moldura) - QSize(8, 8);
        // At least 703 by 647, more if the groups need it, but never beyond the free area. If the
        // content asks for 940 by 780 and 1000 by 680 fits, the window becomes 940 by 680 and the
        // groups scroll.
        resize(QSize(703, 647).expandedTo(conteudo).boundedTo(cabe));
        Centraliza();
        // Nothing has been created yet: btnCopiarClick finishes the work, or the cancel button
        // drops it.
        return;
    }
    Copiar = false;
    // Set before the attempt; the member CriaMes clears it again on failure, and its exception
    // then skips accept().
    Criado = true;
    CriaMes();
    accept();
}

// On failure CriaMes throws, so the option page stays open with its marks and the user can try
// again or cancel.
void TfrmNovoMes::btnCopiarClick()
{
    Copiar = true;
    CriaMes();
    MostraPagina(pgData);
    accept();
}

// Gathers the state of the form into one request for the free function of the same name.
void TfrmNovoMes::CriaMes()
{
    TPedidoNovoMes p;
    p.Empresa = empresa_;
    p.Nome = nome_;
    p.CNPJ = cnpj_;
    p.NovoMes = NovoMes;
    p.MesOrigem = MesOrigem;
    p.Mercado = mercado_;
    p.Copia = Copiar;
    // Filled in both cases; the free function reads the options only when Copia is set.
    p.Opcoes = EstadoOpcoes.Copiar();
    try {
        ::CriaMes(*ConexaoBase, p);
    } catch (...) {
        // Undoes the mark set by btnCriarClick, since AbreNovoMes would otherwise report a month
        // that was not created.
        Criado = false;
        if (pgcNovoMes->currentWidget() == pgData)
            txtMesAno->setFocus();
        // Passed on unchanged, so the button's guarded connection receives the message built by
        // the free function.
        throw;
    }
}

// Returns true when a month was created and only then writes it to mes; after a cancel the
// caller's date is untouched.
bool AbreNovoMes(const QString &codigo, const QString &nome, const QString &cnpj, QDate &mes)
{
    // No month is made from a damaged file: said before anything is typed.
    // The full check: a copy read through an index that lost entries would
    // lack their rows.
    VerificaBaseIntegra(*ConexaoBase, vek::sql::CheckDepth::Full);
    TfrmNovoMes *frm = nullptr;
    AbreFormulario(frm);
    // Owns the dialog until the function returns, because Criado and NovoMes are still read after
    // it has closed.
    const std::unique_ptr<TfrmNovoMes> dono(frm);
    const bool temMeses = ConexaoBase->scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :e"),
                                              {{QStringLiteral("e"), codigo}})
                              .toInt()
        > 0;
    // The options are allowed only to a company with at least one month, as there is nothing to
    // copy otherwise.
    frm->DefineEmpresa(codigo, nome, cnpj, temMeses);
    // Criado also counts, so a month created at once is reported even if the dialog ended with
    // another result.
    const bool criado = vek::ui::execDialog(frm) == QDialog::Accepted || frm->Criado;
    if (criado)
        mes = frm->NovoMes;
    return criado;
}
