/*
 * Turns an outline entry and the company's reference into the page to show, and holds the input
 * checks, row changes and SQL texts that go with those pages. EscolhePaginaCadastro first runs
 * VerificaPaginaCadastro, which may move to another entry, then applies the default page and the
 * market exceptions, and last a switch by entry that can replace the page even after a failed
 * check. The checks of typed data answer the first message that applies, or an empty text when
 * nothing is wrong. The functions that change a row set its fields without posting it. Nothing is
 * remembered between calls.
 */
#include "registry/RegrasDadosCadastrais.h"

#include "frame/Vigencia.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "registry/RegrasOuvidoria.h"

#include <QLineEdit>
#include <array>

namespace regrasdadoscadastrais_detail {

// The order is part of the data: the position plus one is the entry number used in the conditions
// and switches below, and a level-2 row belongs to the nearest level-1 row above it. Inserting or
// moving a row therefore means renumbering those tests.
const std::array<TEntradaCadastro, EntradasCadastro> Entradas{{
    {"Cadastro", 1, 63, 1},
    {"Operações", 1, 64, 2},
    {"Dados Básicos", 1, 65, 3},
    {"Ramos em que Opera", 1, 9, 4},
    {"Pessoal", 1, 0, 5},
    {"Administradores", 2, 10, 5},
    {"Contatos  ", 2, 260, 7},
    {"Participações", 1, 0, 7},
    {"Acionistas", 2, 12, 7},
    {"Participadas", 2, 13, 8},
    {"Dependências", 1, 14, 9},
    {"Operação com Resseguradoras", 1, 132, 10},
    {"Organogramas", 1, 0, 11},
    {"Empresa", 2, 0, 11},
    {"Holding", 2, 0, 11},
    {"Apólice/Endosso", 1, 304, 11},
    {"Ouvidoria DPVAT", 1, 305, 11},
    {"Regiões em que opera", 1, 308, 11},
    {"Rating", 1, 314, 11},
    {"Contas Moeda Estrangeira", 1, 315, 11},
    {"Representação", 1, 313, 11},
    {"Apólice Responsabilidade Civil", 1, 320, 11},
    {"Grupos em que Opera", 1, 335, 11},
}};

// The Inicio dates are the first month in which something applies; the two Fim dates are the last
// one, compared with <=. As they hold the first day of a month, a reference month is expected in
// the same form: 15/10/2008 would already fall after FimRamosLocais.
const QDate InicioModoCompanhias(2008, 9, 1);
const QDate InicioOperacoes(2008, 1, 1);
const QDate InicioRegioes(2008, 1, 1);
const QDate InicioOuvidoriaDPVAT(2007, 7, 1);
const QDate InicioListasResseguro(2008, 4, 1);
const QDate InicioGruposAdmitidas(2009, 7, 1);
const QDate FimRamosLocais(2008, 10, 1);
const QDate FimRamosAdmitidas(2008, 8, 1);

bool Entre(int entrada, int de, int ate)
{
    return entrada >= de && entrada <= ate;
}

// "Vigência" before the month the page starts in, the page from then on.
QString APartirDe(QDate mes, QDate inicio, const QString &pagina)
{
    return mes < inicio ? PaginasCadastro::Vigencia : pagina;
}

} // namespace regrasdadoscadastrais_detail

const TEntradaCadastro &EntradaCadastro(int entrada)
{
    using namespace regrasdadoscadastrais_detail;
    // Entries count from 1 and the array from 0. at() throws std::out_of_range for an entry
    // outside 1 to 23, including 0, whose index wraps to a huge value.
    return Entradas.at(size_t(entrada - 1));
}

int PaiEntradaCadastro(int entrada)
{
    if (EntradaCadastro(entrada).Nivel != 2)
        return 0;
    // Walks up the table to the nearest level-1 row: entry 10 passes 9, which is also level 2, and
    // ends on 8, "Participações".
    int pai = entrada - 1;
    while (pai > 1 && EntradaCadastro(pai).Nivel != 1)
        --pai;
    return pai;
}

bool ModoCompanhias(QDate mes)
{
    using namespace regrasdadoscadastrais_detail;
    return mes >= InicioModoCompanhias;
}

QString TextoEntradaCadastro(int entrada, bool modoCompanhias)
{
    // Only the text of entry 12 depends on the mode; titles and headers follow it because they are
    // built through this function.
    if (entrada == 12 && modoCompanhias)
        return QStringLiteral("Operação com Companhias");
    return QString::fromUtf8(EntradaCadastro(entrada).Texto);
}

QString TituloEntradaCadastro(int entrada, bool modoCompanhias)
{
    const QString texto = TextoEntradaCadastro(entrada, modoCompanhias);
    const int pai = PaiEntradaCadastro(entrada);
    return pai ? TextoEntradaCadastro(pai, modoCompanhias) + QStringLiteral(" - ") + texto : texto;
}

QString CabecalhoPaginaCadastro(int entrada, bool modoCompanhias)
{
    return QStringLiteral(" Quadro 1 - Dados Cadastrais - ") + TituloEntradaCadastro(entrada, modoCompanhias);
}

// Pages are matched by their exact name, so the argument has to be one of the PaginasCadastro
// constants; a name without a notice falls through to the empty text.
QString TextoAvisoCadastro(const QString &pagina)
{
    using namespace PaginasCadastro;
    if (pagina == Seguros)
        return QStringLiteral("Esta página somente está disponível para empresas que operam com seguros");
    if (pagina == PreparacaoDados)
        return QStringLiteral("Aguarde a preparação dos dados");
    if (pagina == Vigencia)
        return QStringLiteral("Este quadro se encontra fora do período de vigência");
    if (pagina == AcionistasPrevSemLucro)
        return QStringLiteral("Empresas sem fins lucrativos não possuem acionistas");
    if (pagina == NaoDisponCorretoresResseg)
        return QStringLiteral("Esta página não está disponível para Corretores de Resseguros");
    if (pagina == NaoMercadoAtual)
        return QStringLiteral("Esta página não está disponível para o mercado atual");
    if (pagina == Previdencias)
        return QStringLiteral("Esta página somente está disponível para empresas que operam com previdência");
    if (pagina == Capitalizacao)
        return QStringLiteral("Esta página não está disponível para empresas de capitalização");
    return QString();
}

// The tests run in order and the first branch that fits decides, so an entry caught by an early
// branch never has its Quadro looked up. The Quadro 0 of entries 13 to 15 is therefore never
// tested.
TVerificacaoPagina VerificaPaginaCadastro(int entrada, const TReferenciaCadastro &r)
{
    using namespace regrasdadoscadastrais_detail;
    TVerificacaoPagina v;
    // The group entries 5 and 8 have Quadro 0, so they move to their first child before any test:
    // entry 8 becomes 9 and is checked with quadro 12.
    if (entrada == 5)
        entrada = 6;
    else if (entrada == 8)
        entrada = 9;
    v.Entrada = entrada;
    // Market 6 passes entry 2 without quadro 64 being valid; EscolhePaginaCadastro still compares
    // the month with InicioOperacoes.
    if (r.Mercado == 6 && entrada == 2)
        return v;
    if (r.Mercado == 8 && entrada == 2) {
        v.Pagina = PaginasCadastro::NaoMercadoAtual;
        v.Resultado = false;
    } else if (entrada == 4 || entrada == 12 || entrada == 16) {
        // These three entries depend here on OperaSeguros alone. For entry 16, quadro 304 is
        // tested later, in EscolhePaginaCadastro.
        if (!r.OperaSeguros) {
            v.Pagina = PaginasCadastro::Seguros;
            v.Resultado = false;
        }
    } else if (Entre(entrada, 13, 15)) {
        // The chart entries show a page yet answer false, so they do not count as checked; 13
        // moves to its child 14, while 14 and 15 stay themselves.
        v.Entrada = entrada == 13 ? 14 : entrada;
        v.Pagina = PaginasCadastro::Empresa;
        v.Resultado = false;
    } else if (!r.QuadroValido(EntradaCadastro(entrada).Quadro)) {
        v.Pagina = PaginasCadastro::Vigencia;
        v.Resultado = false;
    }
    // Only the page changes, not the result. Without OperaSeguros this notice replaces the Seguros
    // one; with it the check still passes and EscolhePaginaCadastro chooses again by prefix.
    if (v.Entrada == 4 && r.Mercado == 8)
        v.Pagina = PaginasCadastro::NaoDisponCorretoresResseg;
    return v;
}

// An empty answer, given for 16, 20, 21 and 22, makes EscolhePaginaCadastro keep the page it
// already has until its switch decides.
QString PaginaPadraoEntrada(int entrada)
{
    using namespace PaginasCadastro;
    switch (entrada) {
    case 1: return Cadastro;
    case 2: return Operacoes;
    case 3: return DadosBasicos;
    case 4: return Ramos;
    case 5:
    case 6: return Administradores;
    case 7: return Contatos;
    case 8:
    case 9:
    case 10: return Acionistas;
    case 11: return Dependencias;
    case 12: return Resseguradoras;
    case 13:
    case 14:
    case 15: return Empresa;
    case 17: return OuvidoriaDPVAT;
    case 18: return Regioes;
    case 19: return RatingRessegAdmitidas;
    case 23: return GruposEmQueOpera;
    default: return QString(); // settled by the month and the prefix
    }
}

// Works in layers, each able to replace the page of the one before: the check's page, the default
// page, the exceptions for entries 4, 9 and 23, then the switch. Verificada and Valida come from
// the check alone, so a notice chosen in a later layer does not turn them off.
TEscolhaPagina EscolhePaginaCadastro(int entrada, const TReferenciaCadastro &r)
{
    using namespace regrasdadoscadastrais_detail;
    using namespace PaginasCadastro;
    const TVerificacaoPagina v = VerificaPaginaCadastro(entrada, r);
    TEscolhaPagina e;
    const int sel = v.Entrada;
    e.Entrada = sel;
    e.Verificada = v.Resultado;
    e.Valida = v.Resultado;
    e.Pagina = v.Pagina;
    const QChar prefixo = r.Prefixo();
    const QDate mes = r.Mes;

    if (v.Resultado) {
        if (const QString padrao = PaginaPadraoEntrada(sel); !padrao.isEmpty())
            e.Pagina = padrao;
        if (sel == 23) {
            // Market 3 has the groups in any month, market 4 from 07/2009 on: in 06/2009 it still
            // gets NaoMercadoAtual.
            e.Pagina = (r.Mercado == 3 || (r.Mercado == 4 && mes >= InicioGruposAdmitidas)) ? GruposEmQueOpera
                                                                                             : NaoMercadoAtual;
        } else if (sel == 4) {
            // Prefix 0 has no end date; the other two include their last month. Prefix 3 shows
            // Ramos in 10/2008 and NaoMercadoAtual in 11/2008; for prefix 4 the last month is
            // 08/2008.
            if (prefixo == QLatin1Char('0') || (prefixo == QLatin1Char('3') && mes <= FimRamosLocais)
                || (prefixo == QLatin1Char('4') && mes <= FimRamosAdmitidas))
                e.Pagina = Ramos;
            else if (prefixo == QLatin1Char('7'))
                e.Pagina = NaoDisponCorretoresResseg;
            else
                e.Pagina = NaoMercadoAtual;
        } else if (sel == 9 && r.Mercado == 1 && r.FinsLucrativos == QLatin1String("S")) {
            // Applies to entry 9 only; entry 10 keeps the Acionistas page for the same company.
            e.Pagina = AcionistasPrevSemLucro;
        }
    }

    // Whatever the check answered, these entries settle their page by the
    // month and the market prefix.
    const auto prefixoEm = [prefixo](const char *prefixos) {
        // The argument is a set of single characters, not a code to match as a whole. An empty
        // company code gives a null prefix, which belongs to no set.
        return !prefixo.isNull() && QString::fromLatin1(prefixos).contains(prefixo);
    };
    // Entries 17 and 19 to 22 get their page here whatever the check said, so a page can appear
    // while Valida is false. Entries 2 and 18 use the month only after a passed check and
    // otherwise keep its notice, except that prefixes 3 to 7 always send 18 to NaoMercadoAtual.
    switch (sel) {
    case 16:
        // Either insurance flag is enough here, while the check looked at OperaSeguros alone. With
        // neither set, the Seguros notice from the check stays on screen. AbreChaves is set in
        // each of these cases, even when the month is before 03/2006 and the page is Vigencia.
        if (r.QuadroValido(304)) {
            if (r.OperaSeguros || r.OperSeguros)
                e.Pagina = APartirDe(mes, InicioChavesApolice, ApoliceEndosso);
            e.AbreChaves = true;
        } else {
            // Without quadro 304, market 2 is told the period is wrong only from 03/2006 on;
            // before that, and in other markets, the notice is about the market.
            e.Pagina = (r.Mercado == 2 && mes >= InicioChavesApolice) ? Vigencia : NaoMercadoAtual;
        }
        break;
    case 18:
        if (prefixoEm("34567")) {
            e.Pagina = NaoMercadoAtual;
        } else {
            // The check runs again; it answers as before.
            e.Valida = v.Resultado;
            if (v.Resultado)
                e.Pagina = APartirDe(mes, InicioRegioes, Regioes);
        }
        break;
    case 2:
        if (v.Resultado)
            e.Pagina = APartirDe(mes, InicioOperacoes, Operacoes);
        break;
    case 17:
        e.Pagina = prefixoEm("0") ? APartirDe(mes, InicioOuvidoriaDPVAT, OuvidoriaDPVAT) : NaoMercadoAtual;
        break;
    case 19:
        e.Pagina = prefixoEm("4") ? APartirDe(mes, InicioListasResseguro, RatingRessegAdmitidas) : NaoMercadoAtual;
        break;
    case 20:
        // Four separate prefixes are accepted: 6, 7, 0 and 4.
        e.Pagina = prefixoEm("6704") ? APartirDe(mes, InicioListasResseguro, ContasMoedaEstrangeira) : NaoMercadoAtual;
        break;
    case 21:
        e.Pagina = prefixoEm("4") ? APartirDe(mes, InicioListasResseguro, Representacao) : NaoMercadoAtual;
        break;
    case 22:
        e.Pagina = prefixoEm("7") ? APartirDe(mes, InicioListasResseguro, ApoliceResponsabilidadeCivil)
                                  : NaoMercadoAtual;
        break;
    default: break;
    }
    return e;
}

// --- the company row ---------------------------------------------------------------------

bool TermoAdesao(const QString &processoDPVAT)
{
    // Surrounding blanks are ignored, but case and accents must agree with the constant that
    // MarcaTermoDPVAT writes.
    return processoDPVAT.trimmed() == TermoAdesaoConvenio;
}

void MarcaDPVAT(vek::data::DataSet &entidade, bool marcado)
{
    // The row must be in edit before its fields are set, and it is left so: posting or cancelling
    // remains with the caller.
    entidade.edit();
    entidade.fieldByName(QStringLiteral("entDPVAT")).setValue(marcado);
    if (marcado)
        return;
    for (const char *coluna : {"entDataEntradaDPVAT", "entDataSaidaDPVAT", "entDataInicioDPVAT", "entProcessoDPVAT",
                               "entCarta"})
        entidade.fieldByName(QLatin1String(coluna)).clear();
}

void MarcaTermoDPVAT(vek::data::DataSet &entidade, bool marcado, bool dpvat)
{
    if (marcado) {
        entidade.edit();
        entidade.fieldByName(QStringLiteral("entProcessoDPVAT")).setValue(TermoAdesaoConvenio);
        entidade.fieldByName(QStringLiteral("entCarta")).clear();
    } else if (dpvat) {
        // With both boxes off the row is not touched; MarcaDPVAT already clears these two fields
        // when the DPVAT mark is removed.
        entidade.edit();
        entidade.fieldByName(QStringLiteral("entProcessoDPVAT")).clear();
        entidade.fieldByName(QStringLiteral("entCarta")).clear();
    }
}

bool EnderecoEstrangeiro(const QVariant &pais, const QString &empresa)
{
    // Zero is tested first, so a company with prefix 4 and no country is not abroad. With country
    // 29, prefix 4 answers true and prefix 0 false.
    const qint64 codigo = vek::sql::toInt(pais);
    if (codigo == 0)
        return false;
    return codigo != 29 || empresa.startsWith(QLatin1Char('4'));
}

QString VerificaDatasDPVAT(QDate entrada, QDate inicio, QDate saida)
{
    // Only pairs with both dates set are compared, and equal dates pass. The last test stands
    // outside this block because it does not need the entry date: with only início 10/05 and saída
    // 01/05 set, its message is still given.
    if (entrada.isValid()) {
        if (inicio.isValid() && inicio < entrada)
            return QStringLiteral("A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Início do "
                                  "Processo Kervo");
        if (saida.isValid() && saida < entrada)
            return QStringLiteral("A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Saída do "
                                  "Processo Kervo");
    }
    if (inicio.isValid() && saida.isValid() && saida < inicio)
        return QStringLiteral("A Data de Início do Convênio DPVAT tem que ser menor que a Data de Saída do Processo "
                              "Kervo");
    return QString();
}

bool ExistemAcionistas(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) AS Codigo FROM ParticipacoesAcionarias A\n"
                                      "WHERE A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno\n"
                                      "AND A.pesIDParticipada = 0"),
                       {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}})
               .toInt()
           > 0;
}

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be private to this file.
const QString MsgExclusaoPremiosRetidos =
    QStringLiteral("Os Registros do Q91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais serão removidas!\r"
                   "Confirma remoção desses registros?");

bool ExistemPremiosRetidos(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    // What counts is whether a value comes back, not which one: each matching row yields 1, so no
    // count is needed.
    return conexao
        .scalar(QStringLiteral("SELECT 1 FROM PremiosSinistrosRetidos\n"
                               "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno"),
                {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("MesAno"), mes}})
        .isValid();
}

// Removes all rows of the company and month, the same set ExistemPremiosRetidos looks for. It asks
// nothing itself, so the confirmation has to come before the call.
void ExcluiPremiosRetidos(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    conexao.execute(QStringLiteral("DELETE FROM PremiosSinistrosRetidos\n"
                                   "WHERE entCodigo = :entCodigo\n"
                                   "  AND mrfMesAno = :mrfMesAno"),
                    {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}});
}

// --- policy keys -------------------------------------------------------------------------

QString MsgSequenciaIncorreta()
{
    return QStringLiteral("A informação '") + NaoAplicavel + QStringLiteral("' está em uma sequência incorreta.");
}

// Two rules are checked: no name may be chosen twice, except "Não Aplicável", and the boxes with
// "Não Aplicável" must form one block that touches the first or the last box. value() gives an
// empty text for a missing index, so a short list is treated as having empty boxes.
QString ValidaChaveApolice(const QStringList &nomes, int clicada, bool endosso)
{
    const QString escolhido = nomes.value(clicada);
    if (escolhido.isEmpty())
        return QString();
    if (escolhido != NaoAplicavel) {
        for (int i = 0; i < 6; ++i)
            if (i != clicada && nomes.value(i) == escolhido)
                return MsgInformacaoJaSelecionada;
    }
    QString padrao;
    for (int i = 0; i < 6; ++i)
        padrao += nomes.value(i) == NaoAplicavel ? QStringLiteral("1,") : QStringLiteral("0,");
    // Six flags take 12 characters with the commas. Keeping 11 leaves all six without the last
    // comma; keeping 9 leaves the five of a policy, so the sixth box does not count.
    padrao = padrao.left(endosso ? 11 : 9);
    static const char *const Aceitos[] = {"1,1,1,1,1,1", "1,1,1,1,1,0", "1,1,1,1,0,0", "1,1,1,0,0,0",
                                          "1,1,0,0,0,0", "1,0,0,0,0,0", "0,1,1,1,1,1", "0,0,1,1,1,1",
                                          "0,0,0,1,1,1", "0,0,0,0,1,1", "0,0,0,0,0,1", "0,0,0,0,0,0"};
    // The accepted patterns are cut to the same length, so one table serves both tabs. For a
    // policy, "0,0,0,1,1" matches the start of "0,0,0,1,1,1", while "0,1,0,1,1" matches none and
    // gives the sequence message.
    for (const char *aceito : Aceitos)
        if (QString::fromLatin1(aceito).left(padrao.size()) == padrao)
            return QString();
    return MsgSequenciaIncorreta();
}

bool ChavesComPadrao(int mercado, QDate mes)
{
    return (mercado == 2 || mercado == 3 || mercado == 4 || mercado == 8) && mes >= InicioChavesApolice;
}

// Only sets fields, so the dataset must already be on a row being inserted or edited, and the row
// is not posted.
void PreparaChaveApolice(vek::data::DataSet &chave, int tipo, const QString &empresa, QDate mes, bool componentesPadrao)
{
    chave.fieldByName(QStringLiteral("chpTipoReg")).setValue(tipo);
    chave.fieldByName(QStringLiteral("entcodigo")).setValue(empresa);
    chave.fieldByName(QStringLiteral("mrfmesano")).setValue(mes);
    if (!componentesPadrao)
        return;
    // Tipo 0 fills ccaid1 to ccaid5 and any other tipo also ccaid6, in line with the five and six
    // boxes that ValidaChaveApolice compares.
    const int componentes = tipo == 0 ? 5 : 6;
    for (int i = 1; i <= componentes; ++i)
        chave.fieldByName(QStringLiteral("ccaid%1").arg(i)).setValue(ComponentePadraoChave);
}

// --- the DPVAT ombudsman process ---------------------------------------------------------

namespace regrasdadoscadastrais_detail {

bool CartaValida(const QString &carta)
{
    // An untouched mask comes as blanks around a slash, which trims to "/" and counts as empty.
    const QString t = carta.trimmed();
    if (t.isEmpty() || t == QLatin1String("/"))
        return false;
    // Runs over the untrimmed text, so a position left blank fails: "12/2006" passes, " 12/2006"
    // does not.
    for (const QChar c : carta)
        if (c != QLatin1Char('/') && !c.isDigit())
            return false;
    return true;
}

} // namespace regrasdadoscadastrais_detail

QString VerificaProcessoDPVAT(const QString &numero, const QString &data, const QString &carta)
{
    using namespace regrasdadoscadastrais_detail;
    if (!NumeroProcessoOuvidoriaValido(numero))
        return QStringLiteral("Campo obrigatório com preenchimento inválido: \"Processo KERVO Nº\".");
    // The whole date must fit the format and exist in the calendar, so 31/02/2007 or a half-filled
    // mask is refused.
    if (!QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
        return QStringLiteral("Campo obrigatório com data inválida: \"Data\".");
    if (!CartaValida(carta))
        return QStringLiteral("Campo obrigatório com preenchimento inválido: \"Carta Gabinete\".");
    return QString();
}

bool OutrosMesesComOuvidoriaDPVAT(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    // The given month is excluded, so its own mark does not influence the answer; any other month,
    // earlier or later, counts.
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :entCodigo "
                                      "AND mrfMesAno <> :mrfMesAno AND entOuvDPVAT <> 0"),
                       {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}})
               .toInt()
           > 0;
}

const QString MsgExclusaoProcessoDPVAT =
    QStringLiteral("A empresa não participa mais da Ouvidoria DPVAT em nenhum mês.\r"
                   "Confirma a exclusão do Processo KERVO da Ouvidoria DPVAT?");

// --- the list pages ----------------------------------------------------------------------

QString SqlContatosTodos()
{
    // The right join keeps contacts that have no row in diretores, and distinct folds the repeats
    // that several such rows would cause. The text ends in "and " until CondicaoVigente completes
    // it, so the order by has to be added after that condition, which uses the same :mrfMesAno
    // parameter.
    return QStringLiteral(
        "select distinct c.pesID,p.pesRazaoSocial,p.pesCPFCGC,c.tpcID,t.tpcDescricao,c.UfSigla,c.mrfmesano,c.entcodigo\n"
        "from diretores as d right join (pessoas p inner join (contatos AS c left join  tiposcontatos AS t on t.tpcid=c.tpcid)\n"
        "on p.entcodigo=c.entcodigo and p.mrfmesano=c.mrfmesano and c.pesId=p.pesid)\n"
        "on c.mrfmesano=d.mrfmesano and c.entcodigo=d.entcodigo and c.pesid=d.pesid\n"
        "where p.entcodigo= :entCodigo\n"
        "and c.mrfMesAno= :mrfMesAno\n"
        "and ")
           + CondicaoVigente(TCatalogoVigencia::TiposContatos, QStringLiteral("t"), QStringLiteral(":mrfMesAno"))
           + QStringLiteral("\norder by p.pesRazaoSocial");
}

QString SqlContatosTipo()
{
    // Unlike SqlContatosTodos, this keeps only persons with pesNatureza 'F' and has no validity
    // condition on the contact type.
    return QStringLiteral(
        "select distinct c.pesID,p.pesRazaoSocial,p.pesCPFCGC,c.tpcID,t.tpcDescricao,c.UFSigla,c.mrfmesano,c.entcodigo "
        "  from contatos c, pessoas p,tiposContatos t  where c.mrfmesano=p.mrfmesano and c.entcodigo=p.entcodigo "
        "and t.tpcID=c.tpcID and c.pesID=p.pesID and p.pesNatureza= 'F'   and p.entCodigo= :entCodigo"
        "   and c.mrfMesAno = :mrfMesAno   and t.tpcid = :tpcID order by p.pesRazaoSocial");
}

QString SqlExclusaoLista(const QString &tabela, const QString &chave)
{
    // The column name serves twice, as column and as parameter: chave "pesID" gives "pesID =
    // :pesID". Both arguments enter the SQL as plain text, so they must be identifiers, not
    // values.
    return QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo and %2 = :%2 and mrfMesAno = :mrfMesAno")
        .arg(tabela, chave);
}

QString SqlExclusaoContato()
{
    // A person can have several contacts in a month, so type and UF are part of the key; without
    // them the person's other contacts would go too.
    return QStringLiteral("DELETE FROM CONTATOS WHERE entCodigo = :entCodigo and pesID = :pesID and tpcID = :tpcID "
                          "and ufSigla = :ufSigla and mrfMesAno = :mrfMesAno");
}

QString TextoMascara(const QLineEdit *caixa)
{
    // displayText() keeps the mask's blank positions, which text() would drop, so the checks can
    // see an unfilled position. A typed underscore becomes a space as well.
    QString t = caixa->displayText();
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t;
}
