/*
 * Validates, stores and logs ombudsman registrations, and builds the SQL for their register and
 * report. For the history, LeDadosOuvidoria reads a row's old or new values by the column aliases
 * of SqlCadastroOuvidoria, ValoresHistoricoOuvidoria lays them out as a list, and
 * GravaHistoricoOuvidoria compares two such lists and logs the differences. That list and
 * RotulosHistoricoOuvidoria are matched by position alone. New ids are the highest stored one plus
 * one. Some statements match a company by the first five characters of entCodigo and others by the
 * whole code, so the two forms are not interchangeable.
 */
#include "registry/RegrasOuvidoria.h"

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

const QString MsgProcessosOuvidoriaAbertura = QStringLiteral(
    "Somente é permitido um número de processo de Ouvidoria cadastrado para cada Entidade. Verificar as tabelas "
    "ProcessosKervo e Ouvidorias na base de dados Vek.mdb");
const QString MsgProcessosOuvidoriaLista = QStringLiteral(
    "Somente é permitido um processo de Ouvidorias cadastrado para cada Empresa. Verificar a tabela ProcessosKervo na "
    "base de dados Vek.mdb");

const QString MsgCanalCaixaPostal = QStringLiteral("Preencha todos os campos referentes a \"CAIXA POSTAL\"");
const QString MsgCanalEndereco = QStringLiteral("Preencha todos os campos referentes a \"ENDEREÇO\"");
const QString MsgCanalSite = QStringLiteral("Preencha o campo referente ao \"SITE\"");
const QString MsgCanalTelefone = QStringLiteral("Você deve preencher pelo menos um número de \"TELEFONE\"");
const QString MsgCanalNenhum = QStringLiteral("Você deve preencher pelo menos um Canal de Acesso");
const QString MsgOuvidoriaDuplicada = QStringLiteral("Esta Ouvidoria já foi cadastrada");

// Entry i names element i of ValoresHistoricoOuvidoria, for example entry 6 and CepCxPostal, so a
// field must be added or moved in both places and counted in CamposHistoricoOuvidoria. The texts
// go into HTOCAMPO exactly as written, spaces included, and are read as UTF-8.
const char *const RotulosHistoricoOuvidoria[CamposHistoricoOuvidoria] = {
    " Nome ",
    " CPF ",
    " Atual",
    " Cargo ",
    " Acumula Cargo",
    " Caixa Postal - Número ",
    " Caixa Postal - CEP ",
    " Caixa Postal - Cidade ",
    " Caixa Postal - UF ",
    " Endereço - Rua ",
    " Endereço - Bairro ",
    " Endereço - Cidade ",
    " Endereço - UF ",
    " Endereço - E-mail ",
    " Endereço - Fax ",
    " Endereço - CEP ",
    " Site",
    " Telefones - DDD1 ",
    " Telefones - Telefone 1 ",
    " Telefones - DDD2 ",
    " Telefones - Telefone 2 ",
    " Telefones - DDD3 ",
    " Telefones - Telefone 3 ",
};

namespace regrasouvidoria_detail {

// Each holder once: its latest person row and its latest ombudsman row, in any month.
const char *const UltimosRegistros =
    "  AND PE.mrfMesAno IN (SELECT MAX(P2.mrfMesAno) FROM Pessoas P2\n"
    "                        WHERE P2.entCodigo = O.entCodigo AND P2.pesID = O.pesID)\n"
    "  AND O.mrfMesAno IN (SELECT MAX(O2.mrfMesAno) FROM Ouvidorias O2\n"
    "                       WHERE substr(O2.entCodigo, 1, 5) = substr(PE.entCodigo, 1, 5) AND O2.pesID = PE.pesID)\n"
    "  AND O.pesID IN (SELECT MAX(OV.pesID) FROM Ouvidorias OV WHERE OV.entCodigo = PE.entCodigo AND OV.pesID = PE.pesID)\n";

bool Preenchido(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

bool AlgumPreenchido(std::initializer_list<const QString *> textos)
{
    for (const QString *t : textos)
        if (Preenchido(*t))
            return true;
    return false;
}

// Not the opposite of AlgumPreenchido: for "123" and "" both answer true, and that is how
// VerificaCanaisOuvidoria spots a half-filled group.
bool AlgumVazio(std::initializer_list<const QString *> textos)
{
    for (const QString *t : textos)
        if (!Preenchido(*t))
            return true;
    return false;
}

QString SimNao(bool valor)
{
    return valor ? QStringLiteral("sim") : QStringLiteral("não");
}

} // namespace regrasouvidoria_detail

// Rows of every entCodigo that shares the first five characters are counted together. COUNT(*)
// returns a row even without a match, so the answer is then 0.
int ContaProcessosOuvidoria(vek::sql::Connection &conexao, const QString &empresa)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ProcessosKervo WHERE substr(entCodigo, 1, 5) = :empresa "
                               "AND tprID = :tipo"),
                {{QStringLiteral("empresa"), empresa.left(5)}, {QStringLiteral("tipo"), TipoProcessoOuvidoria}})
        .toInt();
}

// Accepts five digits, a dot, six digits, a slash, four digits, a hyphen and two digits:
// 5+1+6+1+4+1+2 = 20 characters, as in "12345.678901/2007-12". Only the shape is tested; no check
// digit is calculated.
bool NumeroProcessoOuvidoriaValido(const QString &numero)
{
    // Without the length test a shorter text such as "12345" would pass, because the loop would
    // end before reaching a separator.
    if (numero.size() != 20)
        return false;
    for (int i = 0; i < numero.size(); ++i) {
        const QChar c = numero[i];
        switch (i) {
        case 5: if (c != QLatin1Char('.')) return false; break;
        case 12: if (c != QLatin1Char('/')) return false; break;
        case 17: if (c != QLatin1Char('-')) return false; break;
        default:
            // A plain range test admits only ASCII digits; QChar::isDigit() would also accept
            // digits of other scripts.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}

// Updates the row when prcID is given, otherwise inserts one, and answers the id in both cases.
// tipo is used only by the insert; an update leaves tprID as it is.
qint64 GravaProcessoOuvidoria(vek::sql::Connection &conexao, const QString &empresa, const QVariant &prcID,
                              const QString &numero, QDate data, const QString &carta, int tipo)
{
    // Empty texts and invalid dates are bound as null variants, so an emptied field is not stored
    // as ''.
    auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const QVariant quando = data.isValid() ? QVariant(data) : QVariant();
    if (prcID.isValid() && !prcID.isNull()) {
        // The company condition keeps a row that belongs to another company from being changed
        // through its id.
        conexao.execute(QStringLiteral("UPDATE ProcessosKervo SET prcNumProcesso = :numero, prcDataProcesso = :data, "
                                       "prcCartaGabinete = :carta WHERE prcID = :prcID AND substr(entCodigo, 1, 5) = :empresa"),
                        {{QStringLiteral("numero"), texto(numero)},
                         {QStringLiteral("data"), quando},
                         {QStringLiteral("carta"), texto(carta)},
                         {QStringLiteral("prcID"), prcID},
                         {QStringLiteral("empresa"), empresa.left(5)}});
        return vek::sql::toInt(prcID);
    }
    const int novo = NovoPrcID(conexao);
    conexao.execute(QStringLiteral("INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso, prcDataProcesso, "
                                   "prcCartaGabinete) VALUES (:prcID, :empresa, :tipo, :numero, :data, :carta)"),
                    {{QStringLiteral("prcID"), novo},
                     {QStringLiteral("empresa"), empresa},
                     {QStringLiteral("tipo"), tipo},
                     {QStringLiteral("numero"), texto(numero)},
                     {QStringLiteral("data"), quando},
                     {QStringLiteral("carta"), texto(carta)}});
    return novo;
}

// Numbers run separately for each full entCodigo, so the same ouvID can occur under two companies.
// With no row MAX is NULL, which converts to 0, and the first id is 1.
int NovoOuvID(vek::sql::Connection &conexao, const QString &empresa)
{
    return conexao
               .scalar(QStringLiteral("SELECT MAX(ouvID) AS Codigo FROM Ouvidorias WHERE entCodigo = :CodEnt"),
                       {{QStringLiteral("CodEnt"), empresa}})
               .toInt()
           + 1;
}

// The maximum is taken over the whole table, so all companies share one sequence of prcID numbers.
int NovoPrcID(vek::sql::Connection &conexao)
{
    return conexao.scalar(QStringLiteral("SELECT MAX(prcid) AS Codigo FROM ProcessosKervo")).toInt() + 1;
}

// GravaHistoricoOuvidoria calls this once per batch and counts on from the result itself.
int NovoHTOID(vek::sql::Connection &conexao)
{
    return conexao.scalar(QStringLiteral("SELECT MAX(htoid) AS campo FROM HISTOUVIDORIAS")).toInt() + 1;
}

// Leaves the mark only in the latest month that has a marked row. With marked rows in May and June
// the subquery yields June and the May rows are cleared; several marks within June all stay. Later
// months without a mark do not count, because MAX sees marked rows only.
void LimpaOuvidoriaAtual(vek::sql::Connection &conexao, const QString &empresa)
{
    // Without a marked row the subquery is NULL: NOT IN holds for no row.
    conexao.execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = 0\n"
                                   "WHERE mrfMesAno NOT IN (SELECT MAX(mrfMesAno)\n"
                                   "FROM Ouvidorias WHERE substr(entCodigo, 1, 5) = :empresa\n"
                                   "AND ouvAtual <> 0)\n"
                                   "AND substr(entCodigo, 1, 5) = :empresa"),
                    {{QStringLiteral("empresa"), empresa.left(5)}});
}

// Runs on the global connection and company; ConexaoBase is dereferenced unchecked, so it must be
// set before the call.
void LimpaOuvidoriaAtual()
{
    LimpaOuvidoriaAtual(*ConexaoBase, EmpresaAtual);
}

// Clears the mark of every other person in all months, but only under the exact entCodigo. The
// rows of pesID are left untouched, so this call does not mark the new holder.
void LimpaOutrasOuvidoriasAtuais(vek::sql::Connection &conexao, const QString &empresa, qint64 pesID)
{
    conexao.execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = 0\n"
                                   "WHERE pesID <> :pesID\n"
                                   "AND entCodigo = :entcodigo"),
                    {{QStringLiteral("pesID"), pesID}, {QStringLiteral("entcodigo"), empresa}});
}

// A row's own mark is not enough: its month must also be the latest marked month of the company.
// If that is June, a row still marked in May shows "Não".
QString SituacaoOuvidoria(vek::sql::Connection &conexao, const QString &empresa, QDate mesRegistro, bool atual)
{
    const QDate ultimo = vek::sql::toDate(
        conexao.scalar(QStringLiteral("SELECT MAX(mrfMesAno) AS maxmes FROM Ouvidorias\n"
                                      "WHERE substr(entCodigo, 1, 5) = :entcodigovek AND ouvAtual <> 0"),
                       {{QStringLiteral("entcodigovek"), empresa.left(5)}}));
    // Two invalid QDates compare equal; isValid() keeps an absent month from matching a record
    // without one.
    return atual && ultimo.isValid() && ultimo == mesRegistro ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString TipoOuvidoriaTexto(const QString &tipo)
{
    if (tipo.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Coletiva");
    if (tipo.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Própria");
    return {};
}

// LeDadosOuvidoria finds its fields by these aliases, so renaming one breaks the reading. The
// shared filter UltimosRegistros refers to the tables as PE and O, so both statements must keep
// those names. :empresa must be the five-character code, as it is compared with a five-character
// substr.
QString SqlCadastroOuvidoria()
{
    // ORDER BY (ouvAtual <> 0) keeps what the users of the register know:
    // unmarked holders come before the marked one.
    return QStringLiteral(
               "SELECT DISTINCT O.ouvID AS ouvID, O.entCodigo AS OentCodigo, O.mrfMesAno AS Omrfmesano,\n"
               "  O.prcID AS prcID, O.pesID AS OpesID, O.ouvTipo AS Tipo, O.ouvSite AS Site, O.cgoid AS CodCargo,\n"
               "  O.ouvCargo AS Cargo, O.ouvDDD1 AS DDD1, O.ouvTel1 AS Tel1, O.ouvEnd AS Endereco,\n"
               "  O.ouvBairro AS Bairro, O.ouvCidade AS Cidade, O.ouvUf AS UF, O.ouvEmail AS Email, O.ouvFax AS Fax,\n"
               "  PE.mrfMesAno AS peMrfmesano, O.ouvDDD2 AS DDD2, O.ouvTel2 AS Tel2, O.ouvDDD3 AS DDD3,\n"
               "  O.ouvTel3 AS Tel3, O.ouvAtual AS ouvAtual, O.ouvCxPostal AS cxPostal,\n"
               "  O.ouvCepCxPostal AS CepCxPostal, O.ouvCidadeCxPostal AS CidadeCxPostal,\n"
               "  O.ouvUFCxPostal AS UFCxPostal, O.ouvCepEndereco AS CepEndereco, PE.entCodigo AS peEntcodigo,\n"
               "  PE.pesID AS pepesID, PE.pesRazaoSocial AS pesrazaosocial, PE.pesCPFCGC AS pesCPFCGC,\n"
               "  PE.pesNatureza AS natureza\n"
               "FROM Pessoas AS PE, Ouvidorias AS O\n"
               "WHERE substr(O.entCodigo, 1, 5) = substr(PE.entCodigo, 1, 5)\n")
        + QLatin1String(regrasouvidoria_detail::UltimosRegistros)
        + QStringLiteral("  AND O.pesID = PE.pesID\n"
                         "  AND substr(O.entCodigo, 1, 5) = :empresa\n"
                         "ORDER BY (O.ouvAtual <> 0), O.mrfMesAno DESC, PE.pesRazaoSocial");
}

// WHERE 1 = 1 is needed because UltimosRegistros starts with AND. The LEFT JOIN keeps holders
// without a position in CargosOuvidoria. Unlike in the register, marked holders are listed first,
// and the company parameter is called :entcodigo.
QString SqlRelatorioOuvidoria()
{
    return QStringLiteral(
               "SELECT PE.pesRazaoSocial AS PESRAZAOSOCIAL, O.ouvAtual AS ouvAtual, PE.pesCPFCGC AS pesCPFCGC,\n"
               "  O.ouvTipo AS Tipo, C.cgoDescricao AS Descricao, O.ouvCargo AS Cargo, O.ouvEnd AS endereco,\n"
               "  O.ouvBairro AS bairro, O.ouvCidade AS cidade, O.ouvUf AS ufSigla, O.ouvCepEndereco AS CepEndereco,\n"
               "  O.ouvFax AS Fax, O.ouvEmail AS email, O.ouvSite AS Site, O.ouvCxPostal AS cxPostal,\n"
               "  O.ouvCepCxPostal AS CepCxPostal, O.ouvCidadeCxPostal AS CidadeCxPostal,\n"
               "  O.ouvUFCxPostal AS UFCxPostal, O.ouvDDD1 AS ddd1, O.ouvTel1 AS tel1, O.ouvDDD2 AS DDD2,\n"
               "  O.ouvTel2 AS Tel2, O.ouvDDD3 AS DDD3, O.ouvTel3 AS Tel3,\n"
               "  O.ouvCanalCartaEndereco AS CanalCartaEndereco, O.ouvCanalCartaCxPostal AS CanalCartaCxPostal,\n"
               "  O.ouvCanalEmail AS CanalEmail, O.ouvCanalFax AS CanalFax, O.ouvCanalTel1 AS CanalTel1,\n"
               "  O.ouvCanalTel2 AS CanalTel2, O.ouvCanalTel3 AS CanalTel3, O.ouvCanalSite AS CanalSite,\n"
               "  O.ouvCanalPessoal AS CanalPessoal\n"
               "FROM Pessoas AS PE\n"
               "INNER JOIN Ouvidorias AS O ON substr(PE.entCodigo, 1, 5) = substr(O.entCodigo, 1, 5) AND PE.pesID = O.pesID\n"
               "LEFT JOIN CargosOuvidoria AS C ON C.cgoid = O.cgoid\n"
               "WHERE 1 = 1\n")
        + QLatin1String(regrasouvidoria_detail::UltimosRegistros)
        + QStringLiteral("  AND substr(O.entCodigo, 1, 5) = :entcodigo\n"
                         "ORDER BY (O.ouvAtual <> 0) DESC, PE.pesRazaoSocial");
}

QString DescricaoCargoOuvidoria(vek::sql::Connection &conexao, const QVariant &cgoid)
{
    if (!cgoid.isValid() || cgoid.isNull())
        return {};
    return vek::sql::toText(conexao.scalar(QStringLiteral("SELECT cgoDescricao FROM CargosOuvidoria WHERE cgoid = :id"),
                                           {{QStringLiteral("id"), cgoid}}));
}

// Reading the same row with anteriores true and with false gives the two states that the history
// compares. The dataset must have a connection, which is dereferenced unchecked for the position
// lookup.
TDadosOuvidoria LeDadosOuvidoria(const vek::data::DataSet &cadastro, bool anteriores)
{
    auto valor = [&](const char *campo) {
        const vek::data::Field &f = cadastro.fieldByName(QLatin1String(campo));
        return anteriores ? f.oldValue() : f.value();
    };
    auto texto = [&](const char *campo) { return vek::sql::toText(valor(campo)); };
    TDadosOuvidoria d;
    d.Nome = texto("pesrazaosocial");
    d.CPF = texto("pesCPFCGC");
    d.Atual = vek::sql::toBool(valor("ouvAtual"));
    d.Cargo = DescricaoCargoOuvidoria(*cadastro.connection(), valor("CodCargo"));
    // The alias "Cargo" is the yes/no column ouvCargo; the position itself comes from cgoid,
    // aliased "CodCargo".
    d.AcumulaCargo = vek::sql::toBool(valor("Cargo"));
    d.CxPostal = texto("cxPostal");
    d.CepCxPostal = texto("CepCxPostal");
    d.CidadeCxPostal = texto("CidadeCxPostal");
    d.UFCxPostal = texto("UFCxPostal");
    d.Endereco = texto("Endereco");
    d.Bairro = texto("Bairro");
    d.Cidade = texto("Cidade");
    d.UF = texto("UF");
    d.Email = texto("Email");
    d.Fax = texto("Fax");
    d.CepEndereco = texto("CepEndereco");
    d.Site = texto("Site");
    d.DDD1 = texto("DDD1");
    d.Tel1 = texto("Tel1");
    d.DDD2 = texto("DDD2");
    d.Tel2 = texto("Tel2");
    d.DDD3 = texto("DDD3");
    d.Tel3 = texto("Tel3");
    return d;
}

QStringList ValoresHistoricoOuvidoria(const TDadosOuvidoria &d)
{
    using regrasouvidoria_detail::SimNao;
    return {d.Nome,     d.CPF,         SimNao(d.Atual), d.Cargo,       SimNao(d.AcumulaCargo), d.CxPostal,
            d.CepCxPostal, d.CidadeCxPostal, d.UFCxPostal, d.Endereco,  d.Bairro,               d.Cidade,
            d.UF,       d.Email,       d.Fax,           d.CepEndereco, d.Site,                 d.DDD1,
            d.Tel1,     d.DDD2,        d.Tel2,          d.DDD3,        d.Tel3};
}

// A null anteriores means an insertion: a row is written for each label, with HtoStatusIns true.
// Otherwise only fields whose text changed are written, so an unchanged record returns 0.
int GravaHistoricoOuvidoria(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                            const QStringList *anteriores, const QStringList &novos, const QString &nomePessoa)
{
    // Read once and incremented per row written: with 40 as the highest id, three changes get 41,
    // 42 and 43.
    int id = NovoHTOID(conexao);
    int escritas = 0;
    const QString branco = QStringLiteral(" ");
    for (int i = 0; i < CamposHistoricoOuvidoria; ++i) {
        QString antes, depois = novos.value(i);
        if (anteriores) {
            // The comparison is exact, so a difference in spacing is logged, while a null and an
            // empty QString are equal and are skipped.
            antes = anteriores->value(i);
            if (antes == depois)
                continue;
        } else {
            // An insertion has no former value: a single space stands for it, and for an empty new
            // value too.
            antes = branco;
            if (depois.isEmpty())
                depois = branco;
        }
        conexao.execute(QStringLiteral("INSERT INTO HISTOUVIDORIAS (HTOID, ENTCODIGO, MRFMESANO, HTOCAMPO, HTOVALANT, "
                                       "HTOVALNOVO, HTONOMEPES, HtoStatusIns) VALUES (:id, :empresa, :mes, :campo, "
                                       ":antes, :depois, :nome, :insercao)"),
                        {{QStringLiteral("id"), id++},
                         {QStringLiteral("empresa"), empresa},
                         {QStringLiteral("mes"), mesAno},
                         {QStringLiteral("campo"), QString::fromUtf8(RotulosHistoricoOuvidoria[i])},
                         // An empty text is kept as such, not as NULL: the log shows what the field held.
                         {QStringLiteral("antes"), QVariant(antes.isNull() ? QStringLiteral("") : antes)},
                         {QStringLiteral("depois"), QVariant(depois.isNull() ? QStringLiteral("") : depois)},
                         {QStringLiteral("nome"), nomePessoa},
                         {QStringLiteral("insercao"), anteriores == nullptr}});
        ++escritas;
    }
    return escritas;
}

// A group with one field filled must be complete, and the first telephone is required in both
// modes. The first failing test gives the message; an empty answer means the channels pass.
QString VerificaCanaisOuvidoria(const TDadosOuvidoria &d, bool insercao)
{
    using namespace regrasouvidoria_detail;
    const bool caixaPostal = AlgumPreenchido({&d.CxPostal, &d.CepCxPostal, &d.CidadeCxPostal, &d.UFCxPostal});
    const bool endereco =
        AlgumPreenchido({&d.CepEndereco, &d.Endereco, &d.Bairro, &d.Cidade, &d.UF, &d.Email, &d.Fax});
    const bool site = Preenchido(d.Site);
    // An insert counts every telephone as a channel; an edit only the first.
    const bool telefones = insercao ? AlgumPreenchido({&d.DDD1, &d.Tel1, &d.DDD2, &d.Tel2, &d.DDD3, &d.Tel3})
                                    : AlgumPreenchido({&d.DDD1, &d.Tel1});
    const bool algum = caixaPostal || endereco || site || telefones;
    // Only an edit stops here. An insertion with nothing filled goes on and gets MsgCanalTelefone
    // from the DDD1 and Tel1 test.
    if (!insercao && !algum)
        return MsgCanalNenhum;
    if (caixaPostal && AlgumVazio({&d.CxPostal, &d.CepCxPostal, &d.CidadeCxPostal, &d.UFCxPostal}))
        return MsgCanalCaixaPostal;
    // Email and Fax belong to this group, so a record with only Email filled is refused until the
    // whole address is given.
    if (endereco && AlgumVazio({&d.Endereco, &d.Bairro, &d.Cidade, &d.UF, &d.Email, &d.Fax, &d.CepEndereco}))
        return MsgCanalEndereco;
    if (site && !Preenchido(d.Site))
        return MsgCanalSite;
    // Runs even when other channels are complete. On an insertion with just Tel2 filled, telefones
    // is true, yet this test refuses it.
    if (!Preenchido(d.DDD1) || !Preenchido(d.Tel1))
        return MsgCanalTelefone;
    if (!algum)
        return MsgCanalNenhum;
    return {};
}

// A registration in any month counts, since the join ties person and ombudsman rows of the same
// month without fixing which one. empresa is matched against the whole entCodigo, and cpfcgc must
// be written as it is stored.
bool OuvidoriaJaCadastrada(vek::sql::Connection &conexao, const QString &empresa, const QString &cpfcgc)
{
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias O, Pessoas P\n"
                                      "WHERE P.pesID = O.pesID AND P.mrfMesAno = O.mrfMesAno\n"
                                      "AND P.entCodigo = O.entCodigo\n"
                                      "AND P.entCodigo = :entidade AND P.pesCPFCGC = :cpf"),
                       {{QStringLiteral("entidade"), empresa}, {QStringLiteral("cpf"), cpfcgc}})
               .toInt()
           > 0;
}
