/*
 * Reads, checks and deletes reinsurance contracts and the rows that hang on them, for two
 * generations of tables: one by insurance branch, the other by reinsurance group. A
 * TGeracaoContratos carries the table names, item columns, messages and switches of a generation,
 * so the same functions serve both. A TChaveContrato (company, month, contract number) becomes the
 * parameters of one shared condition, which the counting and deleting helpers extend for an item,
 * a reinsurer or a movement type. VerificaContrato returns the first step that fails and can be
 * resumed from a later one. The remaining functions give list queries, display texts and the tests
 * for opening the register.
 */
#include "reinsurance/ContratosRsg.h"

#include "platform/sql/Query.h"
#include "platform/text/Characters.h"

namespace contratosrsg_detail {

// Begins with a space and ends without one, so it can follow a table name directly and be followed
// by further " AND ..." pieces. The columns have no alias, so it suits statements on a single
// table; the joined query in ItemRetencaoMaxima writes its own condition.
const QString Onde = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsID");

// The names must stay equal to the placeholders in Onde. Callers that narrow the condition append
// their own values to the returned list.
vek::sql::Params Chave(const TChaveContrato &k)
{
    return {{QStringLiteral("entCodigo"), k.Empresa}, {QStringLiteral("mrfMesAno"), k.MesAno},
            {QStringLiteral("crsID"), k.CrsID}};
}

// Table names go into the SQL text itself, since they cannot be bound as parameters. They must
// therefore come from the constants of the descriptor and not from input.
QString Tabela(const char *t)
{
    return QString::fromLatin1(t);
}

// True selects the accepted movements and false the ceded ones; the functions below that take
// aceite follow the same rule.
const char *Movimentos(const TGeracaoContratos &g, bool aceite)
{
    return aceite ? g.Aceites : g.Cessoes;
}

// The item's columns as a condition and its values as parameters.
QString CondicaoItem(const TGeracaoContratos &g, const QString &item, vek::sql::Params &p)
{
    // The parts must come in the order of ColunasItem. By branch, the item "1;31" gives " AND
    // graCodigo = :item0 AND ramCodigo = :item1", with item0 = 1 and item1 = 31 added to p.
    const QStringList valores = item.split(QLatin1Char(';'));
    QString onde;
    for (int i = 0; i < g.ColunasItem.size(); ++i) {
        const QString nome = QStringLiteral("item%1").arg(i);
        onde += QStringLiteral(" AND %1 = :%2").arg(g.ColunasItem.at(i), nome);
        // value(i) yields an empty string when the item has too few parts, where at(i) would be
        // out of range. The column thus stays in the condition, and a short item does not widen a
        // deletion to other items. Surplus parts are ignored.
        p.append({nome, valores.value(i)});
    }
    return onde;
}

// resto is either empty or starts with a space, as it is joined to the condition without a
// separator. The same holds for Exclui below.
int Conta(vek::sql::Connection &c, const QString &tabela, const QString &resto, const vek::sql::Params &p)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + Onde + resto, p).toInt();
}

void Exclui(vek::sql::Connection &c, const QString &tabela, const QString &resto, const vek::sql::Params &p)
{
    c.execute(QStringLiteral("DELETE FROM ") + tabela + Onde + resto, p);
}

} // namespace contratosrsg_detail

const TGeracaoContratos &GeracaoPorRamo()
{
    // Built at the first call and kept until the program ends, so the returned reference can be
    // stored. The values are matched to the members by position: a member added to
    // TGeracaoContratos needs its value at the same place here and in GeracaoPorGrupo.
    static const TGeracaoContratos g{
        "ContratosResseguro",
        "ContratosResseguroRamosSeguros",
        "ContratosResseguroResseguradoras",
        "ContrRsgResseguradRamosSeguros",
        "TransferenciasContratosResseguro",
        "ValoresTiposContrRsg",
        "Cessoes",
        "Aceites",
        {QStringLiteral("graCodigo"), QStringLiteral("ramCodigo")},
        {},
        1073,
        1077,
        "51",
        "51A",
        "126",
        126,
        "Os ramos de seguros deste contrato precisam ser indicados.",
        "O campo \"Retenção máxima\" precisa ter um valor para cada Ramo de Seguro.",
        "As informações de Participação e Movimentação Financeira relacionadas com esse Ramo de Seguro serão "
        "removidas! Confirma remoção do Ramo de Seguro?",
        "As informações de Movimentação Financeira, Retenção por Ramo de Seguro e Participação serão removidas. "
        "Confirma mudança da cobertura para global?",
        false,
        false,
        "Ramos cobertos",
        "Cobertura por ramos",
        "Ramos",
        "Relação de Cobertura por Ramos",
        "Relação para Ramos de Cobertura Global",
        "Ramo:",
        "cobertura por ramo",
        "Ramo com maior Retenção Máxima",
        "Não foram selecionados ramos de operação no quadro de dados cadastrais.",
        false,
        false,
        false,
        true,
    };
    return g;
}

// Differs from the generation by branch in more than names: an item has a single key column, and
// two further tables are cleared when a contract's dependents are deleted.
const TGeracaoContratos &GeracaoPorGrupo()
{
    static const TGeracaoContratos g{
        "ContratosResseguroR",
        "ContratosResseguroGruposR",
        "ContratosResseguroResseguradorasR",
        "ContrRsgResseguradGruposR",
        "TransferenciasContratosResseguroR",
        "ValoresTiposContrRsgR",
        "CessoesR",
        "AceitesR",
        {QStringLiteral("grrCodigo")},
        // The movements by contract and reinsurer hang on the contract too.
        {QStringLiteral("ValoresMovResAceite"), QStringLiteral("ValoresMovResRepasse")},
        6938,
        6934,
        "51R",
        "51AR",
        "334",
        334,
        "Os Grupos de Resseguros deste contrato precisam ser indicados.",
        "O campo \"Retenção máxima\" precisa ter um valor para cada Grupo de Resseguro.",
        "As informações de Participação e Movimentação Financeira relacionadas com esse Grupo de Resseguros serão "
        "removidas! Confirma remoção do Grupo de Resseguro?",
        "As informações de Movimentação Financeira, Retenção por Grupo de Resseguro e Participação serão removidas. "
        "Confirma mudança da cobertura para global?",
        true,
        true,
        "Grupos cobertos",
        "Cobertura por Grupos",
        "Grupos",
        "Relação de Cobertura por Grupos",
        "Relação para Grupos de Cobertura Global",
        "Grupo:",
        "cobertura por Grupos",
        "Grupo com maior Retenção Máxima",
        "Não existem Grupos de Resseguros cadastrados.",
        true,
        true,
        true,
        false,
    };
    return g;
}

// The three queries take the same parameters (company, month, contract) and return the retentions,
// Legenda and Marcado, so the caller can treat them alike. The left join keeps items outside the
// contract in the list; for them Marcado and the retentions are null.
QString SqlFonteItens(const TGeracaoContratos &g, QDate mesAno)
{
    if (!g.PorGrupo)
        return QStringLiteral(
            "SELECT O.graCodigo, O.ramCodigo, O.graCodigo || ' - ' || S.ramNome AS Legenda, C.crrsRetencaoMinima,\n"
            "       C.crrsRetencaoMaxima, C.ramCodigo AS Marcado\n"
            "FROM RamosOperacao O\n"
            "JOIN RamosSeguros S ON S.ramCodigo = O.ramCodigo AND S.graCodigo = O.graCodigo\n"
            "LEFT JOIN ContratosResseguroRamosSeguros C ON C.entCodigo = O.entCodigo AND C.mrfMesAno = O.mrfMesAno\n"
            "  AND C.crsID = :crsID AND C.ramCodigo = O.ramCodigo AND C.graCodigo = O.graCodigo\n"
            "  AND C.graCodigo IN (SELECT graCodigo FROM GruposRamos)\n"
            "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno\n"
            "ORDER BY O.graCodigo, O.ramCodigo");
    // The contract's rows are those of the company and month: contract
    // numbers repeat across companies and months.
    if (mesAno < Janeiro2009)
        return QStringLiteral(
            "SELECT G.grrCodigo, G.grrNome AS Legenda, C.crrsRetencaoMinima, C.crrsRetencaoMaxima,\n"
            "       C.grrCodigo AS Marcado\n"
            "FROM GruposResseguros G\n"
            "LEFT JOIN ContratosResseguroGruposR C ON C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno\n"
            "  AND C.crsID = :crsID AND C.grrCodigo = G.grrCodigo\n"
            "ORDER BY G.grrCodigo");
    // From Janeiro2009 on, that month included, only the groups the company operates with in the
    // month are offered. For earlier months the query above lists the whole of GruposResseguros.
    return QStringLiteral(
        "SELECT O.GRRCODIGO AS grrCodigo, G.GRRNOME AS Legenda, C.crrsRetencaoMinima, C.crrsRetencaoMaxima,\n"
        "       C.grrCodigo AS Marcado\n"
        "FROM GruposOperacao O\n"
        "JOIN GruposResseguros G ON G.grrCodigo = O.GRRCODIGO\n"
        "LEFT JOIN ContratosResseguroGruposR C ON C.entCodigo = O.ENTCODIGO AND C.mrfMesAno = O.MRFMESANO\n"
        "  AND C.crsID = :crsID AND C.grrCodigo = O.GRRCODIGO\n"
        "WHERE O.ENTCODIGO = :entCodigo AND O.MRFMESANO = :mrfMesAno\n"
        "ORDER BY O.GRRCODIGO");
}

QString SqlFonteResseguradoras(const TGeracaoContratos &g, QDate mesAno)
{
    const bool desde2008 = mesAno >= Setembro2008;
    QString legenda, tipo = QStringLiteral("K.trsCodigo");
    // A null trsCodigo would make the whole concatenated caption null, and null <> 'C' is not true
    // in SQL, so the row would vanish. From Setembro2008 on such a reinsurer counts as 'S' in both
    // places; for earlier months the plain column is compared and a null leaves the list.
    if (desde2008) {
        legenda = QStringLiteral("K.RSSCODIGO || '  -  ' || K.rssNome || ' (' || IFNULL(K.trsCodigo, 'S') || ')'");
        tipo = QStringLiteral("IFNULL(K.trsCodigo, 'S')");
    } else if (g.PorGrupo) {
        legenda = QStringLiteral("K.RSSCODIGO || ' - ' || K.rssNome || ' (' || K.trsCodigo || ')'");
    } else {
        legenda = QStringLiteral("K.trsCodigo || '  -  ' || K.rssNome");
    }
    // Offers the reinsurers the company operates with in the month, except kind 'C', and marks
    // through the left join those already in the contract. Only the joined table changes with the
    // generation; the names come from RessegKervo in both.
    return QStringLiteral("SELECT K.rssID AS rsgID, %1 AS Legenda, R.rsgID AS Marcado\n"
                          "FROM RessegKervo K\n"
                          "LEFT JOIN %2 R ON R.entCodigo = :entCodigo AND R.mrfMesAno = :mrfMesAno AND R.crsID = :crsID "
                          "AND R.rsgID = K.rssID\n"
                          "WHERE %3 <> 'C'\n"
                          "  AND K.rssID IN (SELECT RSGID FROM OperacaoResseguradoras WHERE ENTCODIGO = :entCodigo "
                          "AND MRFMESANO = :mrfMesAno)\n"
                          "ORDER BY K.trsCodigo, K.rssNome")
        .arg(legenda, QLatin1String(g.Resseguradoras), tipo);
}

// Takes the number just below the lowest one in use for the company and month, so it cannot meet
// an existing contract there. With no contracts the result is -1, with a lowest number of -3 it is
// -4, and with 12 it is 11. Nothing is reserved: the number counts as used only once the contract
// row is stored.
int NovoCrsID(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mesAno)
{
    const QVariant menor = c.scalar(
        QStringLiteral("SELECT MIN(crsID) AS CODIGO FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno")
            .arg(contratosrsg_detail::Tabela(g.Contratos)),
        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mesAno}});
    return (menor.isNull() ? 0 : menor.toInt()) - 1;
}

bool PedeFormalizacao(QDate inicioVigencia, QDate mesAtual)
{
    // Only year and month of mesAtual count, and the days are measured up to the first of that
    // month. For July 2023, a start on 2 January gives 180 days and asks for the formalization,
    // while 3 January gives 179 and does not. An invalid start date never asks.
    const QDate primeiro(mesAtual.year(), mesAtual.month(), 1);
    return inicioVigencia.isValid() && inicioVigencia.daysTo(primeiro) >= 180;
}

// Runs the steps from desde to 13 in order and returns the first failure, with its step number,
// page and field. An empty result means that no step failed. After a failure that is only a
// question, the caller can go on by passing the next step as desde.
TFalhaContrato VerificaContrato(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &chave,
                                const TContratoEditado &e, QDate mesAtual, int desde)
{
    using P = TPaginaContrato;
    // The two flags sort the failures. Steps 1 and 3 to 6 are marked as warnings, 11 and 12 as
    // questions, and 7 to 10 and 13 carry neither mark. Page and field tell the caller where to
    // take the user.
    auto falha = [](int passo, const QString &msg, P pagina, const QString &campo, bool aviso = false,
                    bool pergunta = false) {
        TFalhaContrato f;
        f.Passo = passo;
        f.Mensagem = msg;
        f.Pagina = pagina;
        f.Campo = campo;
        f.Aviso = aviso;
        f.Pergunta = pergunta;
        return f;
    };
    // Any value other than "G" is treated as cover by items. An empty one counts that way too, but
    // a run from the start stops at step 5 before this matters.
    const bool global = e.Cobertura == QLatin1String("G");
    for (int passo = desde; passo <= 13; ++passo) {
        switch (passo) {
        case 1:
            // A negative type stands for no choice made; 0 and 1 are the real values.
            if (e.Tipo < 0)
                return falha(1, QStringLiteral("Informe o tipo de Contrato Cessão/Aceite."), P::Nenhuma,
                             QStringLiteral("crsCessaoAceite"), true);
            break;
        case 2: break; // the type is taken into the row by the editor
        case 3:
            if (e.Numero.trimmed().isEmpty())
                return falha(3, QStringLiteral("Especifique o código do contrato."), P::Nenhuma,
                             QStringLiteral("crsNumero"), true);
            break;
        case 4:
            if (e.Operacao.isEmpty())
                return falha(4, QStringLiteral("Especifique a operação do contrato."), P::Cobertura,
                             QStringLiteral("crsOperacao"), true);
            break;
        case 5:
            if (e.Cobertura.isEmpty())
                return falha(5, QStringLiteral("Especifique os Ramos Cobertos do contrato."), P::Cobertura,
                             QStringLiteral("crsRamosCobertura"), true);
            break;
        case 6:
            // The flag is tested first, so the transfers are counted only for a contract marked as
            // finished. A single transfer naming it as origin is enough to refuse.
            if (e.Finalizado
                && c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = "
                                           ":mrfMesAno AND crsIDOrigem = :crsID")
                                .arg(contratosrsg_detail::Tabela(g.Transferencias)),
                            contratosrsg_detail::Chave(chave))
                           .toInt()
                       > 0)
                return falha(6,
                             QStringLiteral("Este contrato não pode ser marcado como finalizado. Existe(m) "
                                            "contrato(s) com transferência."),
                             P::Informacoes, QStringLiteral("crsFinalizado"), true);
            break;
        // Applies to global cover only. Where RetencaoGlobalSoRepasse is set, just type 0 must
        // have a maximum; otherwise type 1 needs one too, provided the user and not the market
        // chose it.
        case 7:
            // An accepted global cover locks its maximum retention; when the
            // market fixes the type as accepted the user could never unlock
            // it, so the maximum is not asked for then.
            if (global && !e.RetencaoMaxima && (!g.RetencaoGlobalSoRepasse || e.Tipo == 0)
                && !(e.TipoDoMercado && e.Tipo == 1))
                return falha(7, QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor."), P::Cobertura,
                             QStringLiteral("crsRetencaoMaxima"));
            break;
        case 8:
            // Steps 8 and 9 are the counterpart of step 7 for cover by items: first at least one
            // item must be marked, then no marked item may lack its maximum.
            if (!global && e.ItensMarcados == 0)
                return falha(8, QString::fromUtf8(g.MsgItensFaltando), P::Ramos, {});
            break;
        case 9:
            if (!global && e.ItemSemRetencaoMaxima)
                return falha(9, QString::fromUtf8(g.MsgRetencaoItem), P::Ramos, {});
            break;
        case 10:
            if (e.ResseguradorasMarcadas == 0)
                return falha(10, QStringLiteral("As Resseguradoras envolvidas no contrato precisam ser indicadas."),
                             P::Resseguradoras, {});
            break;
        case 11:
            // A missing date does not forbid saving: the failure is returned as a question, and a
            // caller that gets a no continues from step 12.
            if (!e.NotaCobertura.isValid())
                return falha(11,
                             QStringLiteral("O campo \"Nota de cobertura\" não foi preenchido. Deseja preencher?"),
                             P::Informacoes, QStringLiteral("crsDataNotaCobertura"), false, true);
            break;
        case 12:
            // Also a question, raised only for contracts old enough by PedeFormalizacao.
            if (PedeFormalizacao(e.InicioVigencia, mesAtual) && !e.Formalizacao.isValid())
                return falha(12,
                             QStringLiteral("Já se passaram 6 ou mais meses desde a data de início de vigência e o "
                                            "campo \"Formalização Contratual\" não foi preenchido. Deseja preencher?"),
                             P::Informacoes, QStringLiteral("crsFormalizacao"), false, true);
            break;
        case 13:
            // Comes after the two questions, so a run resumed at step 12 or 13 still checks the
            // currency.
            if (e.Moeda.isEmpty())
                return falha(13, QStringLiteral("O campo \"Moeda\" precisa ter um valor."), P::Cobertura,
                             QStringLiteral("moeCodigo"));
            break;
        }
    }
    return {};
}

QString NomeQuadroMovimento(const TGeracaoContratos &g, int mercado, bool aceite)
{
    // Market 4 has one form for both directions and both generations, so the descriptor is not
    // consulted.
    if (mercado == 4)
        return QStringLiteral("100");
    return QString::fromLatin1(aceite ? g.QuadroAceite : g.QuadroCessao);
}

int ContaParticipacoes(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    using namespace contratosrsg_detail;
    // With an empty resto only the contract key restricts the count, so the rows of all its items
    // and reinsurers are included.
    return Conta(c, Tabela(g.Participacoes), {}, Chave(k));
}

int ContaItens(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    using namespace contratosrsg_detail;
    return Conta(c, Tabela(g.Ramos), {}, Chave(k));
}

// Counts one direction only; a contract with rows in the other table can still give 0.
int ContaMovimentos(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite)
{
    using namespace contratosrsg_detail;
    return Conta(c, Tabela(Movimentos(g, aceite)), {}, Chave(k));
}

int ContaMovimentosTipo(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                        int cmpID)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    // The name must match the :cmpID placeholder in the condition below.
    p.append({QStringLiteral("cmpID"), cmpID});
    return Conta(c, Tabela(Movimentos(g, aceite)), QStringLiteral(" AND CmpId = :cmpID"), p);
}

int ContaParticipacoesItem(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k,
                           const QString &item)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    // Has to run before p is used, because it appends the item's values to p while it builds the
    // text.
    const QString onde = CondicaoItem(g, item, p);
    return Conta(c, Tabela(g.Participacoes), onde, p);
}

int ContaMovimentosItem(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                        const QString &item)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    const QString onde = CondicaoItem(g, item, p);
    return Conta(c, Tabela(Movimentos(g, aceite)), onde, p);
}

// Adds up the three tables that ExcluiResseguradora clears, in both directions, so 0 means that
// removing the reinsurer would delete none of these rows.
int ContaDadosResseguradora(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, int rsgID)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    p.append({QStringLiteral("rsgID"), rsgID});
    const QString r = QStringLiteral(" AND rsgID = :rsgID");
    return Conta(c, Tabela(g.Participacoes), r, p) + Conta(c, Tabela(g.Cessoes), r, p) + Conta(c, Tabela(g.Aceites), r, p);
}

void ExcluiParticipacoes(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    using namespace contratosrsg_detail;
    vek::sql::Transaction t(c);
    Exclui(c, Tabela(g.Participacoes), {}, Chave(k));
    t.commit();
}

// The participations go first because they are kept per item and would otherwise refer to items
// already gone. One transaction covers both deletions, so they take effect together at the commit.
void ExcluiParticipacoesEItens(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    using namespace contratosrsg_detail;
    vek::sql::Transaction t(c);
    Exclui(c, Tabela(g.Participacoes), {}, Chave(k));
    Exclui(c, Tabela(g.Ramos), {}, Chave(k));
    t.commit();
}

// Removes the movements of one type in one direction; other types and the other direction's table
// are left alone.
void ExcluiMovimentosTipo(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                          int cmpID)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    p.append({QStringLiteral("cmpID"), cmpID});
    vek::sql::Transaction t(c);
    Exclui(c, Tabela(Movimentos(g, aceite)), QStringLiteral(" AND CmpId = :cmpID"), p);
    t.commit();
}

// Clears what depends on an item, not the item: its row in g.Ramos stays, and so do movements in
// the direction not given by aceite. The same condition and parameters serve both tables, which
// therefore need the item's columns.
void ExcluiItem(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite,
                const QString &item)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    const QString onde = CondicaoItem(g, item, p);
    vek::sql::Transaction t(c);
    Exclui(c, Tabela(g.Participacoes), onde, p);
    Exclui(c, Tabela(Movimentos(g, aceite)), onde, p);
    t.commit();
}

// Clears the reinsurer's participations and its movements in both directions, which is why there
// is no aceite here. Its row in g.Resseguradoras is not touched.
void ExcluiResseguradora(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, int rsgID)
{
    using namespace contratosrsg_detail;
    vek::sql::Params p = Chave(k);
    p.append({QStringLiteral("rsgID"), rsgID});
    const QString r = QStringLiteral(" AND rsgID = :rsgID");
    vek::sql::Transaction t(c);
    Exclui(c, Tabela(g.Participacoes), r, p);
    Exclui(c, Tabela(g.Cessoes), r, p);
    Exclui(c, Tabela(g.Aceites), r, p);
    t.commit();
}

void ExcluiMovimentos(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k, bool aceite)
{
    using namespace contratosrsg_detail;
    vek::sql::Transaction t(c);
    Exclui(c, Tabela(Movimentos(g, aceite)), {}, Chave(k));
    t.commit();
}

// Empties the tables that hang on the contract but keeps the contract row itself, so a caller can
// clear a contract without removing it.
void ExcluiDependentesContrato(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    using namespace contratosrsg_detail;
    vek::sql::Transaction t(c);
    // Further tables named by the descriptor; the list is empty for the generation by branch. Each
    // table must have the three key columns used by Onde.
    for (const QString &extra : g.ExtrasCascata)
        Exclui(c, extra, {}, Chave(k));
    // The order runs from the detail upwards: types, participations and movements go before the
    // reinsurers and items they refer to.
    for (const char *tabela : {g.Tipos, g.Participacoes, g.Cessoes, g.Aceites, g.Resseguradoras, g.Ramos,
                               g.Transferencias})
        Exclui(c, Tabela(tabela), {}, Chave(k));
    // The loop removed the transfers stored under this contract's own key. This removes those of
    // other contracts that name it as their origin, which are found through the origin columns
    // with the same three values.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigoOrigem = :entCodigo AND mrfMesAnoOrigem = :mrfMesAno "
                             "AND crsIDOrigem = :crsID")
                  .arg(Tabela(g.Transferencias)),
              Chave(k));
    t.commit();
}

void ExcluiContrato(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k)
{
    using namespace contratosrsg_detail;
    vek::sql::Transaction t(c);
    // The dependents go before the contract row they belong to. The called function opens and
    // commits its own transaction while this one is active, so both parts stand or fall together
    // only as long as the inner commit leaves the outer transaction open.
    ExcluiDependentesContrato(c, g, k);
    Exclui(c, Tabela(g.Contratos), {}, Chave(k));
    t.commit();
}

QString TextoOperacao(const QString &crsOperacao)
{
    // Any value other than "C", an empty one included, reads as facultativo.
    return crsOperacao == QLatin1String("C") ? QStringLiteral("contrato") : QStringLiteral("facultativo");
}

QString TextoTipoContrato(const QVariant &crsCessaoAceite)
{
    // Compared as text, so the number 0 and the string "0" both give Repasse. A null turns into an
    // empty string and gives Aceite.
    return crsCessaoAceite.toString() == QLatin1String("0") ? QStringLiteral("Repasse") : QStringLiteral("Aceite");
}

QString TextoCobertura(const QString &crsRamosCobertura)
{
    return TextoCobertura(GeracaoPorRamo(), crsRamosCobertura);
}

QString TextoCobertura(const TGeracaoContratos &g, const QString &crsRamosCobertura)
{
    // As in VerificaContrato, only "G" is global; an empty value gives the text for cover by
    // items.
    return crsRamosCobertura == QLatin1String("G") ? QStringLiteral("cobertura global")
                                                   : QString::fromUtf8(g.TextoPorItens);
}

QString RamoRetencaoMaxima(vek::sql::Connection &c, const TChaveContrato &k, const QString &crsRamosCobertura)
{
    return ItemRetencaoMaxima(c, GeracaoPorRamo(), k, crsRamosCobertura);
}

// Works in two steps: finds the highest retention among the contract's items, then the name of an
// item that has it. With retentions of 250 and 400 the name of the second is returned. Dashes
// stand for no answer.
QString ItemRetencaoMaxima(vek::sql::Connection &c, const TGeracaoContratos &g, const TChaveContrato &k,
                           const QString &crsRamosCobertura)
{
    using namespace contratosrsg_detail;
    const QString nada = QStringLiteral("----");
    // Under global cover the retention belongs to the contract as a whole, so no item can be
    // named.
    if (crsRamosCobertura == QLatin1String("G"))
        return nada;
    const QVariant maior =
        c.scalar(QStringLiteral("SELECT MAX(crrsRetencaoMaxima) FROM ") + Tabela(g.Ramos) + Onde, Chave(k));
    // MAX over no rows, or over nulls only, is null. A highest value of zero names no item either.
    if (maior.isNull() || maior.toDouble() <= 0)
        return nada;
    vek::sql::Params p = Chave(k);
    // Bound as the value the database returned, not as the double used in the test above, because
    // the query below looks for it by equality.
    p.append({QStringLiteral("maior"), maior});
    // The tables are written out here with aliases and not taken from g.Ramos, so a renamed table
    // has to be changed in both places.
    const QString nome =
        g.PorGrupo ? QStringLiteral("SELECT S.grrNome FROM ContratosResseguroGruposR C\n"
                                    "JOIN GruposResseguros S ON S.GrrCodigo = C.grrCodigo\n")
                   : QStringLiteral("SELECT S.ramNome FROM ContratosResseguroRamosSeguros C\n"
                                    "JOIN RamosSeguros S ON S.ramCodigo = C.ramCodigo AND S.graCodigo = C.graCodigo\n");
    // Settles ties: when several items share the highest retention, the first one by code is
    // named, so repeated calls give the same answer.
    const QString ordem = g.PorGrupo ? QStringLiteral("C.grrCodigo") : QStringLiteral("C.graCodigo, C.ramCodigo");
    const QString item = c.scalar(nome
                                      + QStringLiteral("WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno "
                                                       "AND C.crsID = :crsID\n"
                                                       "  AND C.crrsRetencaoMaxima = :maior\n"
                                                       "ORDER BY ")
                                      + ordem + QStringLiteral(" LIMIT 1"),
                                  p)
                             .toString();
    // The name is cut to at most 40 characters for display.
    return vek::text::leftCharacters(item, 40);
}

// Counts the branches the company operates with in the month; RegistroAbre needs at least one for
// the generation by branch.
int ContaRamosOperacao(vek::sql::Connection &c, const QString &empresa, QDate mesAno)
{
    return c
        .scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao V\n"
                               "WHERE V.entCodigo = :Entidade AND\n"
                               "      V.mrfMesAno = :MesAno"),
                {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("MesAno"), mesAno}})
        .toInt();
}

// Tells whether there is anything to build a contract from. By branch, the company needs an
// operating branch in the month. By group, months before Janeiro2009 open without a query, in line
// with SqlFonteItens, which does not look at GruposOperacao for them.
bool RegistroAbre(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mesAno)
{
    if (!g.PorGrupo)
        return ContaRamosOperacao(c, empresa, mesAno) > 0;
    if (mesAno < Janeiro2009)
        return true;
    // Tests for existence, not for a count: it relies on scalar() giving an invalid QVariant when
    // no row is found.
    return c.scalar(QStringLiteral("SELECT 1 FROM GRUPOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO"),
                    {{QStringLiteral("ENTCODIGO"), empresa}, {QStringLiteral("MRFMESANO"), mesAno}})
        .isValid();
}

bool RegistroContinua(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mesAno)
{
    if (!g.PorGrupo)
        return RegistroAbre(c, g, empresa, mesAno);
    // By group it is enough that some group is registered at all; company and month play no part,
    // unlike in RegistroAbre. By branch the opening test is simply repeated.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GruposResseguros V")).toInt() > 0;
}
