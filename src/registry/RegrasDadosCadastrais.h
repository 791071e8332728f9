#pragma once

// What the registration window (DadosCadastrais.h) decides without its
// controls: the entries of its outline and the pages of its notebook, which
// page an entry shows for the company, market and month, the titles, the
// checks of the policy keys, the DPVAT dates and the DPVAT ombudsman process,
// the changes the DPVAT boxes make to the company row, and the statements of
// the contact list and of the list deletes.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLineEdit;

namespace vek::data {
class DataSet;
}
namespace vek::sql {
class Connection;
}

// --- the outline -------------------------------------------------------------------------

constexpr int EntradasCadastro = 23;

struct TEntradaCadastro {
    const char *Texto;
    int Nivel;   // 1, or 2 under the level-1 entry above it
    int Quadro;  // 0: none
    int Ajuda;   // help context while the entry's page is shown
};
// Entry 1 to 23.
const TEntradaCadastro &EntradaCadastro(int entrada);
// The level-1 entry a level-2 entry hangs under; 0 for a level-1 entry.
int PaiEntradaCadastro(int entrada);

// From 09/2008 the reinsurers page works on the company lists and entry 12
// reads "Operação com Companhias".
bool ModoCompanhias(QDate mes);
QString TextoEntradaCadastro(int entrada, bool modoCompanhias);
// The page title: the entry's text, under its parent's ("Pessoal - Contatos  ").
QString TituloEntradaCadastro(int entrada, bool modoCompanhias);
// What the title panel shows: " Quadro 1 - Dados Cadastrais - " and the title.
QString CabecalhoPaginaCadastro(int entrada, bool modoCompanhias);

// --- the notebook ------------------------------------------------------------------------

namespace PaginasCadastro {
// Data pages.
inline const QString Cadastro = QStringLiteral("Cadastro");
inline const QString Operacoes = QStringLiteral("Operações");
inline const QString DadosBasicos = QStringLiteral("Dados Básicos");
inline const QString Ramos = QStringLiteral("Ramos em que Opera");
inline const QString Administradores = QStringLiteral("Administradores");
inline const QString Contatos = QStringLiteral("Contatos");
inline const QString Acionistas = QStringLiteral("Acionistas");
inline const QString Dependencias = QStringLiteral("Dependências");
inline const QString Resseguradoras = QStringLiteral("Resseguradoras");
inline const QString Empresa = QStringLiteral("Empresa");
inline const QString ApoliceEndosso = QStringLiteral("Apólice/Endosso");
inline const QString OuvidoriaDPVAT = QStringLiteral("OuvidoriaDPVAT");
inline const QString Regioes = QStringLiteral("Regiões");
inline const QString RatingRessegAdmitidas = QStringLiteral("RatingRessegAdmitidas");
inline const QString RatingRessegDemais = QStringLiteral("RatingRessegDemais");
inline const QString ContasMoedaEstrangeira = QStringLiteral("ContasMoedaEstrangeira");
inline const QString Representacao = QStringLiteral("Representação");
inline const QString ApoliceResponsabilidadeCivil = QStringLiteral("ApoliceResponsabilidadeCivil");
inline const QString GruposEmQueOpera = QStringLiteral("GruposEmQueOpera");
inline const QString Holding = QStringLiteral("Holding");
// Notice pages.
inline const QString Seguros = QStringLiteral("Seguros");
inline const QString PreparacaoDados = QStringLiteral("Preparação de dados");
inline const QString Vigencia = QStringLiteral("Vigência");
inline const QString AcionistasPrevSemLucro = QStringLiteral("AcionistasPrevSemLucro");
inline const QString NaoDisponCorretoresResseg = QStringLiteral("NaoDisponCorretoresResseg");
inline const QString NaoMercadoAtual = QStringLiteral("NaoMercadoAtual");
inline const QString Previdencias = QStringLiteral("Previdencias");
inline const QString Capitalizacao = QStringLiteral("Capitalizacao");
} // namespace PaginasCadastro

// The text of a notice page; empty for a data page.
QString TextoAvisoCadastro(const QString &pagina);

// --- choosing the page of an entry --------------------------------------------------------

// What the choice depends on: the current reference and the company row.
struct TReferenciaCadastro {
    QString Empresa;        // the code; its first character is the market prefix
    QDate Mes;
    int Mercado = -1;
    bool OperaSeguros = false;   // bit 1 of the operation flags
    bool OperSeguros = false;    // pdeOperSeguros of the row
    QString FinsLucrativos;      // entFinsLucrativos of the row
    QStringList QuadrosValidos;
    QChar Prefixo() const { return Empresa.isEmpty() ? QChar() : Empresa.at(0); }
    bool QuadroValido(int quadro) const { return QuadrosValidos.contains(QString::number(quadro)); }
};

// The check step: whether the entry may be edited. "Pessoal" (5) selects
// "Administradores" (6), "Participações" (8) "Acionistas" (9) and
// "Organogramas" (13) "Empresa" (14): Entrada is the entry the check ends on.
// Pagina is the notice page (or the chart page) the check shows, empty when
// it shows none.
struct TVerificacaoPagina {
    int Entrada = 0;
    bool Resultado = true;
    QString Pagina;
};
TVerificacaoPagina VerificaPaginaCadastro(int entrada, const TReferenciaCadastro &r);

// The whole choice of a selected entry.
struct TEscolhaPagina {
    int Entrada = 0;          // the entry selected in the end
    bool Verificada = false;  // the check passed: the entry becomes the current one
    bool Valida = false;      // "Validar" is enabled
    QString Pagina;           // the page on the screen in the end; empty: the previous one stays
    bool AbreChaves = false;  // the policy-key rows are opened and the entry becomes the current one
};
TEscolhaPagina EscolhePaginaCadastro(int entrada, const TReferenciaCadastro &r);

// The page an entry shows once its data are loaded, when the check passed.
QString PaginaPadraoEntrada(int entrada);

// --- dated thresholds --------------------------------------------------------------------
// The page of the shareholders shows the tree from 08/2006, a grid before.
const QDate InicioArvoresParticipacao(2006, 8, 1);
// The policy keys are kept from 03/2006.
const QDate InicioChavesApolice(2006, 3, 1);
// PGBL and VGBL operations are reported from 04/2009.
const QDate InicioOperacoesPlanos(2009, 4, 1);

// --- the company row ---------------------------------------------------------------------

inline const QString TermoAdesaoConvenio = QStringLiteral("TERMO DE ADESÃO AO CONVÊNIO");
// The process of the DPVAT box is the agreement term.
bool TermoAdesao(const QString &processoDPVAT);
// The DPVAT box checked (entDPVAT true) or unchecked (false, and the three
// dates, the process and the letter cleared). The row is put into edit.
void MarcaDPVAT(vek::data::DataSet &entidade, bool marcado);
// The agreement-term box: checked writes the term into the process and clears
// the letter; unchecked while DPVAT is checked clears both. The row is put
// into edit when it changes.
void MarcaTermoDPVAT(vek::data::DataSet &entidade, bool marcado, bool dpvat);
// The address is handled as abroad: a country other than 29 (Brazil), or a
// company whose code begins with "4". False when no country is given.
bool EnderecoEstrangeiro(const QVariant &pais, const QString &empresa);

// The order of the DPVAT dates (invalid: not set): the first broken rule's
// message, or empty.
QString VerificaDatasDPVAT(QDate entrada, QDate inicio, QDate saida);

// The company holds shareholders in the month (holdings of pesID 0).
bool ExistemAcionistas(vek::sql::Connection &conexao, const QString &empresa, QDate mes);
inline const QString MsgFinsLucrativosCorrigido = QStringLiteral(
    "A opção de Tipo de Sociedade está sendo modificada para \"Com fins lucrativos\" porque a entidade possui "
    "acionistas cadastrados neste mês.");
inline const QString MsgSemFinsComAcionistas = QStringLiteral(
    "Não é possível mudar a opção para \"Sem fins lucrativos\" pois a entidade possui acionistas cadastrados.");

// Quadro 91 (retained premiums and claims) of the company and month.
bool ExistemPremiosRetidos(vek::sql::Connection &conexao, const QString &empresa, QDate mes);
void ExcluiPremiosRetidos(vek::sql::Connection &conexao, const QString &empresa, QDate mes);
extern const QString MsgExclusaoPremiosRetidos;

// --- policy keys -------------------------------------------------------------------------

inline const QString NaoAplicavel = QStringLiteral("Não Aplicável");
// The component every component of a new row starts with.
constexpr int ComponentePadraoChave = 7;
inline const QString MsgInformacaoJaSelecionada = QStringLiteral("Informação já selecionada");
QString MsgSequenciaIncorreta(); // "A informação 'Não Aplicável' está em uma sequência incorreta."
// The names in the six boxes of a tab (the policy tab's sixth is empty) and
// the box chosen (0 to 5): the warning to show, or empty. The choice stays.
QString ValidaChaveApolice(const QStringList &nomes, int clicada, bool endosso);
// A new policy (tipo 0) or endorsement (1) row: its key and, when asked, every
// component the default one.
void PreparaChaveApolice(vek::data::DataSet &chave, int tipo, const QString &empresa, QDate mes, bool componentesPadrao);
// The markets whose new rows take the default components, from 03/2006.
bool ChavesComPadrao(int mercado, QDate mes);

// --- the DPVAT ombudsman process ---------------------------------------------------------

// The texts as the masked boxes show them, blanks as spaces: the first
// failure's message, or empty.
QString VerificaProcessoDPVAT(const QString &numero, const QString &data, const QString &carta);
// Another month of the company has the DPVAT ombudsman checked.
bool OutrosMesesComOuvidoriaDPVAT(vek::sql::Connection &conexao, const QString &empresa, QDate mes);
extern const QString MsgExclusaoProcessoDPVAT;

// --- the list pages ----------------------------------------------------------------------

// Every contact of the month whose type is valid in it (:entCodigo, :mrfMesAno).
QString SqlContatosTodos();
// The natural persons with a contact of one type (:entCodigo, :mrfMesAno, :tpcID).
QString SqlContatosTipo();
// The statement that deletes the list's current row: its parameters are
// columns of the row.
QString SqlExclusaoLista(const QString &tabela, const QString &chave);
QString SqlExclusaoContato();

// The masked text of a box as typed, blanks as spaces.
QString TextoMascara(const QLineEdit *caixa);
