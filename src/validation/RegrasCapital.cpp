// Programmed rules over the additional capital for credit risk: the credits
// declared by reinsurer against the balance sheet, and each provision for
// credit risk against the credits it covers.
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ProgRegras.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace regrascapital_detail {

// Insurers: a credit of quadro 84 summed over the reinsurers (Credito) must
// cover its balance-sheet accounts of quadro 22A (Balanco) when the company
// has claims with reinsurers (5498 or 5501 not zero), and equal them when it
// has none. Both as displayed.
void creditoContraBalanco(TContextoRegra &r, int Credito, const QString &Balanco, const QString &TextoOp1,
                          const QString &TextoOp2)
{
    // Market 2 alone is checked; for the others the rule ends with no report and before the first
    // query runs.
    if (MercadoAtual != 2)
        return;
    const QString mes = MesDaRegra(0);
    // SUM runs over the rows of all reinsurers, because the statement has no RSSID condition. The
    // month and field are pasted in as text, while :ENTCODIGO stays a named parameter that no
    // caller here passes.
    const double esquerda = ArredondaExibicao(r.ValorDaConsulta(
        QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESCACRED1RESS WHERE ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = %1 AND CMPID = %2")
            .arg(mes)
            .arg(Credito)));
    // Decides which comparison applies. One non-null, non-zero row of 5498 or 5501 is enough: rows
    // are tested singly, so 10 in one and -10 in the other still count as claims. With no rows it
    // stays false and equality is required.
    bool sinistros = false;
    {
        // The extra braces end the life of this query before the balance-sheet sum is read.
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT VDRVALOR FROM VALORESBALANDEMON WHERE ENTCODIGO = "
                                                          ":ENTCODIGO AND MRFMESANO = %1 AND CMPID IN (5498, 5501)")
                                               .arg(mes));
        while (q->next() && !sinistros)
            sinistros = !vek::sql::isNull(q->value(0)) && NumeroDaRegra(q->value(0)) != 0;
    }
    // Balanco is a ready comma-separated list such as "7147, 7231" that goes straight into IN
    // (...), so it must hold at least one field id.
    const double direita = ArredondaExibicao(r.ValorDaConsulta(
        QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESBALANDEMON WHERE ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = %1 AND CMPID IN (%2)")
            .arg(mes, Balanco)));
    // With claims, a credit of 100 against a balance of 80 passes and 70 against 80 is reported.
    // Without claims both are reported. The exact == works on doubles here because both sides went
    // through the same display rounding.
    if (sinistros ? !(esquerda < direita) : esquerda == direita)
        return;
    // The sentence comes in three parts: left operand, required relation, right operand. The
    // relation follows the same flag as the test, so the message states the comparison that
    // failed. Everything in Variaveis must be set before Reporta, which takes no arguments.
    r.Variaveis.DefineTextos(TextoOp1,
                             sinistros ? QStringLiteral("deveria ser maior ou igual a")
                                       : QStringLiteral("deveria ser igual a"),
                             TextoOp2);
    // The rounded sums are reported, so the figures shown are the ones that were compared.
    r.Variaveis.ValorOp1 = esquerda;
    r.Variaveis.ValorOp2 = direita;
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Reporta();
}

} // namespace regrascapital_detail

// The credits for claims and benefits to recover (7361) against the claims
// and benefits to recover of the balance sheet (7147, 7231).
void Regra6861(TContextoRegra &r)
{
    // Field 7361 is also the credit of rules 7010 and 7113 below, which set it against other
    // balance-sheet lists and with another relation. A change to the field's meaning touches all
    // three.
    regrascapital_detail::creditoContraBalanco(
        r, 7361, QStringLiteral("7147, 7231"),
        QStringLiteral("Somatório do campo Créditos Referentes aos Sinistros/Benefícios a Recuperar (Q84)"),
        QStringLiteral("Somatório dos campos Sinistros mais o valor de Sinistros (Q22A)"));
}
REGISTRA_REGRA_PROGRAMADA(6861, Regra6861);

// The commissions and other credits to recover (7362) against the selling
// and other credits of the balance sheet (7224, 7225, 7236, 7237).
void Regra6862(TContextoRegra &r)
{
    // The field ids and the two texts are independent arguments: a field added to the list must
    // also be named in the second text, or the report describes a different sum.
    regrascapital_detail::creditoContraBalanco(
        r, 7362, QStringLiteral("7224, 7225, 7236, 7237"),
        QStringLiteral("Somatório do campo Créditos Referentes às Comissões e Outros Créditos a Recuperar (Q84)"),
        QStringLiteral("Somatório dos campos Comercialização mais o valor de Outros Créditos mais o valor de "
                       "Comercialização mais o valor de Outros Créditos (Q22A)"));
}
REGISTRA_REGRA_PROGRAMADA(6862, Regra6862);

namespace regrascapital_detail {

// Which markets a rule runs for: all but Excluido, or only the Permitidos.
struct TMercados {
    // Read only while Permitidos is empty.
    int Excluido = 0;
    // A non-empty list takes precedence over Excluido; an empty one means that no allow list
    // applies.
    std::vector<int> Permitidos;
    bool aceita(int mercado) const
    {
        if (!Permitidos.empty())
            return std::find(Permitidos.begin(), Permitidos.end(), mercado) != Permitidos.end();
        return mercado != Excluido;
    }
};

// The empty list is what makes aceita fall through to the exclusion test.
TMercados todosMenos(int mercado) { return {mercado, {}}; }
// The 0 in Excluido has no effect as long as the list holds at least one market.
TMercados somente(std::initializer_list<int> mercados) { return {0, std::vector<int>(mercados)}; }

// One provision rule: the provision field must not exceed the credit fields
// (summed). Per reinsurer, TextoOp1 holds "%1" where the reinsurer's name goes.
struct TRegraProvisao {
    // Key by which RegraProvisao<Id> finds its row; it must equal the number the rule is
    // registered under.
    int Id;
    TMercados Mercados;
    // The name also selects the path in regraProvisao: VALORESCACRED1RESS gives one comparison per
    // reinsurer, the others a single comparison for the company.
    const char *Tabela; // VALORESCACRED1RESS (per reinsurer), VALORESCACRED1 or VALORESCACRED2
    // Expected as a positive amount although the texts show "(-)": it is compared directly with
    // the credits, without a change of sign.
    int Provisao;
    // Summed by the database in one query; needs at least one field, because an empty list would
    // leave IN () in the statement.
    std::vector<int> Creditos;
    // Both texts are UTF-8 literals and are converted with fromUtf8; a Latin-1 conversion would
    // garble the accents.
    const char *TextoOp1;
    const char *TextoOp2;
};

// One row per provision rule. The rows are filled by position, so a new member in TRegraProvisao
// must be added in the same place in each row, and two swapped field ids would still compile.
const std::vector<TRegraProvisao> &regrasProvisao()
{
    // Built on the first call and kept until the program ends, so the returned reference and the
    // rows passed on from it stay valid.
    static const std::vector<TRegraProvisao> regras{
        {6878, todosMenos(2), "VALORESCACRED1RESS", 7365, {7360, 7361, 7362, 7363},
         "Valores de (-) Provisão para risco de crédito para a %1 (Q84)",
         "Valor de Créditos referentes aos prêmios a receber de parcelas vencidas mais o valor de Créditos referentes aos "
         "sinistros/ benefícios a recuperar  mais o valor de Créditos referentes às comissões e outros créditos a "
         "recuperar mais o valor de Prêmios de resseguros diferidos  para a mesma (Q84)"},
        {6879, todosMenos(2), "VALORESCACRED1", 7374, {7367, 7368, 7369, 7370, 7371, 7373},
         "Valor de (-) Provisão para risco de crédito (Q85)",
         "Valor de Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro aceito mais o valor de "
         "Créditos referentes aos sinistros a recuperar Créditos referentes às comissões e outros créditos a a recuperar "
         "mais o valor de Créditos a receber - transferência de carteira de seguros mais o valor de Créditos a receber - "
         "transferência de carteira de previdência complementar mais o valor de Créditos a receber - operações de "
         "repasse (Q85)"},
        {6880, todosMenos(3), "VALORESCACRED1", 7380, {7375, 7376, 7377, 7378},
         "Valor de (-) Provisão para risco de crédito (Q86)",
         "Valor de Créditos referentes aos prêmios a receber de parcelas vencidas Créditos referentes aos sinistros a "
         "recuperar mais o valor de Créditos referentes às comissões e outros créditos a recuperar mais o valor de "
         "Prêmios de retrocessão diferidos (Q86) "},
        {6881, todosMenos(1), "VALORESCACRED1", 7384, {7382, 7383}, "Valor de (-) Provisão para risco de crédito (Q87)",
         "Valor de Créditos a receber - transferência de carteira de previdência complementar mais o valor de Créditos "
         "a receber - operações de repasse (Q87)"},
        {6882, todosMenos(6), "VALORESCACRED1", 7386, {7385}, "Valor de (-) Provisão para risco de crédito (Q88)",
         "Valor de Créditos a receber - transferência de carteira de capitalização (Q88)"},
        {6883, todosMenos(3), "VALORESCACRED1RESS", 7393, {7388, 7389, 7390, 7391},
         "Valores de (-) Provisão para risco de crédito para a %1 (Q89)",
         "Valor de Créditos referentes aos prêmios a receber de parcelas vencidas mais o valor de mais o valor de "
         "Créditos referentes aos sinistros a recuperar mais o valor de mais o valor de Créditos referentes às "
         "comissões e outros créditos a recuperar mais o valor de Prêmios de retrocessão diferidos  para a mesma (Q89) "},
        {6884, somente({1, 2, 3, 6}), "VALORESCACRED2", 7399, {7398},
         "Valor de (-) Provisão para riscos de créditos dos depósitos judiciais e fiscais (Q90)",
         "Valor de Depósitos judiciais e fiscais (Q90)"},
        {6885, somente({1, 2, 3, 6}), "VALORESCACRED2", 7401, {7400},
         "Valor de (-) Prov p desvalorização - Titulos priv de RF, c prazo de venc até 3 meses (Q90)",
         "Valor de Títulos Privados de renda fixa, com prazo de venc até 3 meses (Q90)"},
        {6886, somente({1, 2, 3, 6}), "VALORESCACRED2", 7403, {7402},
         "Valor de (-) Prov p desval - DPGE garantidos pelo FGC ou com prazo de venc em até 3 meses (Q90)",
         "Valor de Val aplicados em DPGE garantidos pelo FGC ou com prazo de venc em até 3 meses (Q90)"},
        {6887, somente({1, 2, 3, 6}), "VALORESCACRED2", 7405, {7404},
         "Valor de (-) Prov p desval - DPGE não garant pelo FGC e com prazo de venc sup. a 3 meses (Q90)",
         "Valor de Val aplicados em DPGE não garant pelo FGC e com prazo de venc superior a 3 meses (Q90)"},
        {6888, somente({1, 2, 3, 6}), "VALORESCACRED2", 7407, {7406},
         "Valor de (-) Prov desv tít priv RF, prazo de vencto sup  3 meses, emit por inst finan (Q90)",
         "Valor de Tít priv de renda fixa, com prazo de vencto sup a 3 meses, emit por inst finan (Q90)"},
        {6889, somente({1, 2, 3, 6}), "VALORESCACRED2", 7410, {7409},
         "Valor de (-) Provisão para risco de crédito dos prêmios a receber de parcelas vencidas (Q90)",
         "Valor de Prêmios a receber de parcelas vencidas referentes a prêmios de seguro direto (Q90)"},
        {6890, somente({1, 2, 3, 6}), "VALORESCACRED2", 7412, {7411},
         "Valor de (-) Prov para risco de créd das contrib. a receb de parcelas venc. Prev Compl. (Q90)",
         "Valor de Contribuições a receber de parcelas vencidas - previdência complementar (Q90)"},
        {6891, somente({1, 2, 3, 6}), "VALORESCACRED2", 7414, {7413},
         "Valor de (-) Prov p risco de crédito - assist finan de planos em regime finan de repart. (Q90)",
         "Valor de Créd. a receb. de assistência financeira - planos em reg.  financ. de repartição (Q90)"},
        {6892, somente({1, 2, 3, 6}), "VALORESCACRED2", 7417, {7416},
         "Valor de (-) Provisão para desvalorização - títulos públicos de renda fixa não federais (Q90)",
         "Valor de Títulos públicos de renda fixa não federais (Q90)"},
        {6893, somente({1, 2, 3, 6}), "VALORESCACRED2", 7419, {7418},
         "Valor de (-) Prov p desval. Tít. priv de RF emitidos por instituições não financeiras (Q90)",
         "Valor de Títulos privados de renda fixa emitidos por instituições não financeiras (Q90)"},
        {6894, somente({1, 2, 3, 6}), "VALORESCACRED2", 7421, {7420},
         "Valor de (-) Prov p desval. Tít de renda variável, não classif como ações, deriv. e ouro (Q90)",
         "Valor de Títulos de renda variável, não classificados como ações, derivativos e ouro (Q90)"},
        {6895, somente({1, 2, 3, 6}), "VALORESCACRED2", 7423, {7422},
         "Valor de (-) Provisão para desvalorização - outras aplicações (Q90)", "Valor de Outras aplicações (Q90)"},
        {6896, somente({1, 2, 3, 6}), "VALORESCACRED2", 7425, {7424},
         "Valor de (-) Prov para risco de crédito dos valores a receber - operações com prev comp (Q90)",
         "Valor de Valores a receber - operações com previdência complementar (Q90)"},
        {6897, somente({1, 2, 3, 6}), "VALORESCACRED2", 7427, {7426},
         "Valor de (-) Provisão para risco de crédito - operações de capitalização (Q90)",
         "Valor de Créditos com operações de capitalização (Q90)"},
        {6898, somente({1, 2, 3, 6}), "VALORESCACRED2", 7429, {7428},
         "Valor de (-) Provisão para risco de crédito - outros créditos operacionais (Q90)",
         "Valor de Outros Créditos Operacionais (Q90)"},
        {6899, somente({1, 2, 3, 6}), "VALORESCACRED2", 7431, {7430},
         "Valor de (-) Provisão para risco de crédito - Títulos e créditos a receber (Q90)",
         "Valor de Títulos e créditos a receber (Q90)"},
        {6900, somente({1, 2, 3, 6}), "VALORESCACRED2", 7434, {7433},
         "Valor de (-) Provisão p risco de crédito - créd. tributários decorrentes de ajustes temp. (Q90)",
         "Valor de Créditos tributários decorrentes de ajustes temporais (Q90)"},
        {6901, somente({1, 2, 3, 6}), "VALORESCACRED2", 7436, {7435},
         "Valor de (-) Provisão para risco de crédito - demais créd. tributários e previdenciários (Q90)",
         "Valor de Demais créditos tributários e previdenciários (Q90)"},
    };
    return regras;
}

// {7365, 7360} becomes "7365, 7360", ready for an IN clause. QString::number ignores the locale,
// so no thousands separator can slip into the SQL.
QString listaCampos(const std::vector<int> &campos)
{
    QStringList texto;
    for (int c : campos)
        texto << QString::number(c);
    return texto.join(QStringLiteral(", "));
}

// The reinsurers with a row of the company and month for one of the fields,
// by rssID: their ids and names.
std::vector<std::pair<QString, QString>> resseguradoresComCampos(TContextoRegra &r, const std::vector<int> &campos)
{
    std::vector<std::pair<QString, QString>> resseguradores;
    // DISTINCT leaves one entry for a reinsurer that has rows for several of the fields. The inner
    // join supplies the name and leaves out ids that have no row in RESSEGKERVO.
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT DISTINCT V.RSSID, K.RSSNOME FROM VALORESCACRED1RESS V INNER JOIN RESSEGKERVO K "
                       "ON K.RSSID = V.RSSID WHERE V.ENTCODIGO = :ENTCODIGO AND V.MRFMESANO = %1 "
                       "AND V.CMPID IN (%2) ORDER BY V.RSSID")
            .arg(MesDaRegra(0), listaCampos(campos)));
    // The id passes through an integer before it becomes text, so it holds digits only (with a
    // possible sign) and can be pasted into SQL by comparaProvisao or read back with toInt by
    // debitosContraDiferidos. The list is complete before callers open their own queries for each
    // reinsurer.
    while (q->next())
        resseguradores.emplace_back(QString::number(InteiroDaRegra(q->value(0))), vek::sql::toText(q->value(1)));
    return resseguradores;
}

// The provision and the credits it covers (of one reinsurer when rss is set),
// each 0 when missing and rounded as displayed; a report when the provision is
// the greater.
void comparaProvisao(TContextoRegra &r, const TRegraProvisao &regra, const QString &TextoOp1, const QString &rss)
{
    // Filled in two stages: this call replaces %1 to %3 and leaves %4 open, so the same text
    // serves the provision and then the credits. Without a reinsurer %3 becomes empty and the sum
    // covers the whole company.
    const QString base = QStringLiteral("SELECT SUM(VDRVALOR) FROM %1 WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = %2%3 "
                                        "AND CMPID IN (%4)")
                             .arg(QLatin1String(regra.Tabela), MesDaRegra(0),
                                  rss.isEmpty() ? QString() : QStringLiteral(" AND RSSID = ") + rss);
    // A single field id fills the IN list here. SUM also adds up the rows if the field has more
    // than one for the month.
    const double provisao = ArredondaExibicao(r.ValorDaConsulta(base.arg(regra.Provisao)));
    const double creditos = ArredondaExibicao(r.ValorDaConsulta(base.arg(listaCampos(regra.Creditos))));
    // Equality passes. For rule 6885, a provision (7401) of 50 against a credit (7400) of 50 is
    // accepted, and 60 against 50 is reported. There is no tolerance beyond the rounding, and a
    // provision without a credit row is compared with 0.
    if (provisao <= creditos)
        return;
    // TextoOp1 arrives with the reinsurer's name already in it; the second text says "para a
    // mesma" in the rules by reinsurer and so needs no name.
    r.Variaveis.DefineTextos(TextoOp1, QStringLiteral("deveria ser menor ou igual a"), QString::fromUtf8(regra.TextoOp2));
    r.Variaveis.ValorOp1 = provisao;
    r.Variaveis.ValorOp2 = creditos;
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Reporta();
}

// Applies one table row: first the market filter, then either a single comparison or one for each
// reinsurer found.
void regraProvisao(TContextoRegra &r, const TRegraProvisao &regra)
{
    if (!regra.Mercados.aceita(MercadoAtual))
        return;
    const QString texto = QString::fromUtf8(regra.TextoOp1);
    // Tabela is a plain char pointer, so both sides are wrapped to compare the characters; == on
    // the bare pointers would compare addresses. The text of these rules has no "%1" and is passed
    // on unchanged.
    if (QLatin1String(regra.Tabela) != QLatin1String("VALORESCACRED1RESS")) {
        comparaProvisao(r, regra, texto, QString());
        return;
    }
    // The provision field joins the search list so that a reinsurer with a provision but no credit
    // row is found too. Searching by credits alone would miss that case, where any positive
    // provision is too high.
    std::vector<int> campos = regra.Creditos;
    campos.push_back(regra.Provisao);
    // Each reinsurer is judged alone: a surplus of credits with one does not make up for an excess
    // provision with another, and each failure gives its own report.
    for (const auto &[rss, nome] : resseguradoresComCampos(r, campos))
        comparaProvisao(r, regra, texto.arg(nome), rss);
}

// The registered function receives only the context, so the rule number travels as a template
// argument and is looked up in the table. An Id without a row makes the rule do nothing, with no
// message.
template <int Id> void RegraProvisao(TContextoRegra &r)
{
    for (const auto &regra : regrasProvisao())
        if (regra.Id == Id)
            regraProvisao(r, regra);
}

} // namespace regrascapital_detail

// Each provision for credit risk at most the credits it covers: one table
// drives the rules.
REGISTRA_REGRA_PROGRAMADA(6878, regrascapital_detail::RegraProvisao<6878>);
// Each number is written twice here and once in the table, and the three must agree. A new rule
// needs both a table row and a line in this list.
REGISTRA_REGRA_PROGRAMADA(6879, regrascapital_detail::RegraProvisao<6879>);
REGISTRA_REGRA_PROGRAMADA(6880, regrascapital_detail::RegraProvisao<6880>);
REGISTRA_REGRA_PROGRAMADA(6881, regrascapital_detail::RegraProvisao<6881>);
REGISTRA_REGRA_PROGRAMADA(6882, regrascapital_detail::RegraProvisao<6882>);
REGISTRA_REGRA_PROGRAMADA(6883, regrascapital_detail::RegraProvisao<6883>);
// From 6884 to 6901 the rows share one pattern: table VALORESCACRED2, a single credit field per
// provision, and markets 1, 2, 3 and 6.
REGISTRA_REGRA_PROGRAMADA(6884, regrascapital_detail::RegraProvisao<6884>);
REGISTRA_REGRA_PROGRAMADA(6885, regrascapital_detail::RegraProvisao<6885>);
REGISTRA_REGRA_PROGRAMADA(6886, regrascapital_detail::RegraProvisao<6886>);
REGISTRA_REGRA_PROGRAMADA(6887, regrascapital_detail::RegraProvisao<6887>);
REGISTRA_REGRA_PROGRAMADA(6888, regrascapital_detail::RegraProvisao<6888>);
REGISTRA_REGRA_PROGRAMADA(6889, regrascapital_detail::RegraProvisao<6889>);
REGISTRA_REGRA_PROGRAMADA(6890, regrascapital_detail::RegraProvisao<6890>);
REGISTRA_REGRA_PROGRAMADA(6891, regrascapital_detail::RegraProvisao<6891>);
REGISTRA_REGRA_PROGRAMADA(6892, regrascapital_detail::RegraProvisao<6892>);
REGISTRA_REGRA_PROGRAMADA(6893, regrascapital_detail::RegraProvisao<6893>);
REGISTRA_REGRA_PROGRAMADA(6894, regrascapital_detail::RegraProvisao<6894>);
REGISTRA_REGRA_PROGRAMADA(6895, regrascapital_detail::RegraProvisao<6895>);
REGISTRA_REGRA_PROGRAMADA(6896, regrascapital_detail::RegraProvisao<6896>);
REGISTRA_REGRA_PROGRAMADA(6897, regrascapital_detail::RegraProvisao<6897>);
REGISTRA_REGRA_PROGRAMADA(6898, regrascapital_detail::RegraProvisao<6898>);
REGISTRA_REGRA_PROGRAMADA(6899, regrascapital_detail::RegraProvisao<6899>);
REGISTRA_REGRA_PROGRAMADA(6900, regrascapital_detail::RegraProvisao<6900>);
REGISTRA_REGRA_PROGRAMADA(6901, regrascapital_detail::RegraProvisao<6901>);

namespace regrascapital_detail {

// The debts to each reinsurer (Debito) at most the deferred premiums ceded to
// it (Diferido), as stored. A reinsurer without debts is not reported;
// missing deferred premiums count as 0 (shown "0,00").
void debitosContraDiferidos(TContextoRegra &r, int Debito, int Diferido, const QString &TextoOp1,
                            const QString &TextoOp2)
{
    // Only the month is fixed in the text; reinsurer and field are bound on each call, so one
    // statement serves all the lookups below.
    const QString sql = QStringLiteral("SELECT VDRVALOR FROM VALORESCACRED1RESS WHERE ENTCODIGO = :ENTCODIGO "
                                       "AND MRFMESANO = %1 AND RSSID = :RSSID AND CMPID = :CMPID")
                            .arg(MesDaRegra(0));
    // Returns the first row's value as a QVariant, not a number, so that the caller can tell a
    // missing debt from a debt of 0. There is no SUM: one row per reinsurer and field is expected.
    const auto valor = [&](const QString &rss, int campo) {
        const auto q = r.AbreConsultaRegra(sql, {{QStringLiteral("RSSID"), rss.toInt()}, {QStringLiteral("CMPID"), campo}});
        return q->next() ? q->value(0) : QVariant();
    };
    // The list holds reinsurers with either field, so one that has only deferred premiums also
    // turns up and is dropped by the null test on the debt.
    for (const auto &[rss, nome] : resseguradoresComCampos(r, {Debito, Diferido})) {
        const QVariant debito = valor(rss, Debito);
        if (vek::sql::isNull(debito))
            continue;
        // A missing row gives an empty QVariant, which counts as 0 here, so any positive debt
        // without deferred premiums is reported.
        const double diferido = NumeroDaRegra(valor(rss, Diferido));
        // Debts of 120 against deferred premiums of 100 are reported, and 100 against 100 passes.
        // Nothing is rounded, so even a difference too small to show on screen counts.
        if (!(NumeroDaRegra(debito) > diferido))
            continue;
        // Variaveis is shared by all passes of the loop; each report sets all its fields again so
        // that nothing of the previous reinsurer remains.
        r.Variaveis.DefineTextos(TextoOp1.arg(nome), QStringLiteral("deveria ser menor ou igual a"), TextoOp2);
        r.Variaveis.ValorOp1 = NumeroDaRegra(debito);
        r.Variaveis.ValorOp2 = diferido;
        r.Variaveis.Pivot = QStringLiteral(" ");
        r.Variaveis.Detalhe = QStringLiteral(" ");
        r.Reporta();
    }
}

} // namespace regrascapital_detail

// Debts to the reinsurer (7366) against deferred premiums (7363), both of quadro 84. Field 7363 is
// also one of the credits that cover the provision in rule 6878. No market filter applies, and the
// first text needs its "%1" for the name.
void Regra6863(TContextoRegra &r)
{
    regrascapital_detail::debitosContraDiferidos(
        r, 7366, 7363,
        QStringLiteral("Valor de Débitos com o ressegurador referentes aos valores registrados como prêmios de "
                       "resseguro diferidos mais ainda não pagos para %1 (Q84)"),
        QStringLiteral("Valor de Prêmios de resseguro diferidos para a mesma (Q84)"));
}
REGISTRA_REGRA_PROGRAMADA(6863, Regra6863);

// The same check for retrocession in quadro 89: debts 7394 against deferred premiums 7391, the
// latter also a credit in rule 6883.
void Regra6867(TContextoRegra &r)
{
    regrascapital_detail::debitosContraDiferidos(
        r, 7394, 7391,
        QStringLiteral("Valores de Debitos com o Ressegurador Referentes aos Valores Registrados como Prêmios de "
                       "Retrocessão Diferidos mas ainda não Pagos para a %1 (Q89)"),
        QStringLiteral("Valor de Prêmios de Retrocessão Diferidos para a mesma (Q89)"));
}
REGISTRA_REGRA_PROGRAMADA(6867, Regra6867);

namespace regrascapital_detail {

// One rule of the credits of all reinsurers against the balance sheet: the
// field of quadro 84 or 89 summed over the reinsurers, against the sum of the
// balance-sheet fields (those in the catalogue), compared as displayed or as
// stored.
struct TRegraCreditosBalanco {
    // Must match the number in the RegraCreditosBalanco<Id> registration, as with the provision
    // table.
    int Id;
    int Credito;
    // Field ids as ready SQL text. Each list must contain 5498 and 5501, because the rule
    // recognises the absence of claims from the rows of those two fields in this same query.
    const char *Balanco;
    // True in the rules on quadro 84 and false in those on quadro 89.
    bool Arredonda;
    const char *TextoOp1;
    const char *TextoOp2;
};

// These texts are each shared by two rules, so a change of wording shows in both. They are
// constants fixed before any code runs, so the table can use them whenever it is first built.
const char *const TextoSinistros84 =
    "O Valor registrado no campo(02), Créditos referentes aos sinistros / benefícios a recuperar(Q84)";
const char *const TextoSinistros89 =
    "Valor registrado no campo 02, Valor do total de sinistros a recuperar do resseguradors(Q89)";
const char *const TextoCreditosResseguros =
    "Valor de (+) Créditos de Resseguros mais o valor de (+) Benefícios Concedidos mais o valor de (+) Sinistros IBNR "
    "mais o valor de (+) Sinistros IBNER mais o valor de (+) Sinistros Pendentes de Pagamento mais o valor de (+) "
    "Sinistros Pagos mais o valor de (+) Benefícios Concedidos mais o valor de (+) Sinistros IBNR mais o valor de (+) "
    "Créditos de Resseguros mais o valor de (+) Sinistros IBNER mais o valor de (+) Sinistros Pendentes de Pagamento";
const char *const TextoOutrosCreditos = "Valor de (+) Outros Créditos mais o valor de (+) Créditos de Resseguros mais o "
                                        "valor de (+) Outros Créditos mais o valor de (+) Créditos de Resseguros ";

// 7010 and 7113 test the same credit (7361) against different account lists, and 7032 and 7116 do
// so for 7389; each can report on its own.
const std::vector<TRegraCreditosBalanco> &regrasCreditosBalanco()
{
    static const std::vector<TRegraCreditosBalanco> regras{
        {7010, 7361, "5498, 11145, 11146, 11147, 11148, 11172, 11173, 11174, 11175, 5501", true, TextoSinistros84,
         "Soma dos campos referentes a totalidade dos resseguradores registrados no (Q22A)"},
        {7113, 7361, "5498, 11145, 11146, 11147, 11286, 11172, 11173, 11174, 11293, 11288, 5501", true,
         TextoSinistros84, TextoCreditosResseguros},
        {7114, 7362, "11287, 5498, 11292, 5501", true,
         "O Valor registrado no campo(03), Créditos referentes às comissões e outros créditos a recuperar (Q84)",
         TextoOutrosCreditos},
        {7032, 7389, "5498, 11145, 11146, 11147, 11148, 11172, 11173, 11174, 11175, 5501", false, TextoSinistros89,
         "Soma dos valores: \"Benefícios Concedidos, Sinistros IBNR, Sinistros Pendentes de Pagamento e Sinistros "
         "Pagos\" registrados no campo (Q22A)"},
        {7116, 7389, "11286, 5498, 11145, 11146, 11147, 11288, 11172, 11173, 11174, 11293, 5501", false,
         TextoSinistros89, TextoCreditosResseguros},
        {7117, 7390, "11287, 5498, 11292, 5501", false,
         "Valor registrado no campo 03, Créditos referentes às comissões e outros créditos a recuperar (Q89)",
         TextoOutrosCreditos},
    };
    return regras;
}

// Without claims with reinsurers (5498 and 5501 both summing to zero) the
// credits must equal the balance sheet; otherwise not exceed it. Tolerance 3.
// A missing value is reported as 0.
void regraCreditosBalanco(TContextoRegra &r, const TRegraCreditosBalanco &regra)
{
    // Market 4 is left out; every other market is checked.
    if (MercadoAtual == 4)
        return;
    const QString mes = MesDaRegra(0);
    // Kept as a QVariant because a SUM over no rows still returns one row, holding null, and the
    // report at the end distinguishes that from a number.
    QVariant somaCredito;
    {
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESCACRED1RESS WHERE "
                                                          "ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1 AND CMPID = %2")
                                               .arg(mes)
                                               .arg(regra.Credito));
        if (q->next())
            somaCredito = q->value(0);
    }
    double balanco = 0;
    bool semResseguro = false, semRetrocessao = false;
    {
        // The catalogue half gives each listed field a row of 0, so a field without stored values
        // still appears and can set its flag below. UNION ALL matters: a plain UNION would merge
        // two stored rows with equal field and value and lower the sum. A field with neither a
        // catalogue entry nor a value yields no row.
        const auto q = r.AbreConsultaRegra(
            QStringLiteral("SELECT CMPID, SUM(VALOR) FROM (SELECT CMPID, 0 AS VALOR FROM BIB_DEFCAMPOS WHERE CMPID IN "
                           "(%2) UNION ALL SELECT CMPID, VDRVALOR AS VALOR FROM VALORESBALANDEMON WHERE ENTCODIGO = "
                           ":ENTCODIGO AND MRFMESANO = %1 AND CMPID IN (%2)) GROUP BY CMPID ORDER BY CMPID")
                .arg(mes, QLatin1String(regra.Balanco)));
        while (q->next()) {
            // The flags look at the sum per field: rows of 10 and -10 in 5498 count as no claims,
            // whereas creditoContraBalanco tests each row separately.
            const double soma = NumeroDaRegra(q->value(1));
            const qint64 campo = InteiroDaRegra(q->value(0));
            if (campo == 5498 && soma == 0)
                semResseguro = true;
            if (campo == 5501 && soma == 0)
                semRetrocessao = true;
            // 5498 and 5501 are part of the balance as well as being the test for claims.
            balanco += soma;
        }
    }
    const double credito = NumeroDaRegra(somaCredito);
    const double a = regra.Arredonda ? ArredondaExibicao(credito) : credito;
    const double b = regra.Arredonda ? ArredondaExibicao(balanco) : balanco;
    // Both fields must sum to zero. If only one does, claims exist and the looser "<=" applies.
    const bool igualdade = semResseguro && semRetrocessao;
    // Credits of 90 against a balance of 100 pass when there are claims but are reported when
    // there are none. Credits of 110 against 100 are reported in both cases.
    if (ComparaComTolerancia(0, igualdade ? QStringLiteral("=") : QStringLiteral("<="), a, b, 3))
        return;
    r.Variaveis.DefineTextos(QString::fromUtf8(regra.TextoOp1),
                             igualdade ? QStringLiteral("deveria ser igual a")
                                       : QStringLiteral("deveria ser menor ou igual a"),
                             QString::fromUtf8(regra.TextoOp2));
    // The rounded credit is shown only when a rounding rule required equality; in the other cases
    // the stored value appears, even if the rounded one was compared. The second operand is the
    // compared value in all cases.
    r.Variaveis.ValorOp1 = vek::sql::isNull(somaCredito) ? 0.0 : (regra.Arredonda && igualdade ? a : credito);
    r.Variaveis.ValorOp2 = b;
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Reporta();
}

// Same lookup as RegraProvisao, over the other table; a number without a row has no effect.
template <int Id> void RegraCreditosBalanco(TContextoRegra &r)
{
    for (const auto &regra : regrasCreditosBalanco())
        if (regra.Id == Id)
            regraCreditosBalanco(r, regra);
}

} // namespace regrascapital_detail

// The registered number and the template argument must agree, or one rule would run under the
// number of another.
REGISTRA_REGRA_PROGRAMADA(7010, regrascapital_detail::RegraCreditosBalanco<7010>);
REGISTRA_REGRA_PROGRAMADA(7113, regrascapital_detail::RegraCreditosBalanco<7113>);
REGISTRA_REGRA_PROGRAMADA(7114, regrascapital_detail::RegraCreditosBalanco<7114>);
REGISTRA_REGRA_PROGRAMADA(7032, regrascapital_detail::RegraCreditosBalanco<7032>);
REGISTRA_REGRA_PROGRAMADA(7116, regrascapital_detail::RegraCreditosBalanco<7116>);
REGISTRA_REGRA_PROGRAMADA(7117, regrascapital_detail::RegraCreditosBalanco<7117>);

// Insurers and others but admitted reinsurers: the premiums receivable of
// overdue instalments of quadro 90 (7409) at most those of the maps (5436,
// every group and line), tolerance 3, as stored.
void Regra7045(TContextoRegra &r)
{
    if (MercadoAtual == 4)
        return;
    const QString mes = MesDaRegra(0);
    // Read without SUM, so a single row for the month is expected. The same field is the credit
    // side of rule 6889, so a wrong value here can also show up there.
    const double cacred = r.ValorDaConsulta(QStringLiteral("SELECT VDRVALOR FROM VALORESCACRED2 WHERE ENTCODIGO = "
                                                           ":ENTCODIGO AND MRFMESANO = %1 AND CMPID = 7409")
                                                .arg(mes));
    // No condition on group or line: all rows of 5436 for the company and month are added up.
    const double mapas = r.ValorDaConsulta(QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESMOVRAMOS WHERE ENTCODIGO = "
                                                          ":ENTCODIGO AND MRFMESANO = %1 AND CMPID = 5436")
                                               .arg(mes));
    // 1,000 overdue in quadro 90 against 900 in the maps is reported, while 900 against 1,000
    // passes because only an excess counts.
    if (ComparaComTolerancia(0, QStringLiteral("<="), cacred, mapas, 3))
        return;
    r.Variaveis.DefineTextos(QStringLiteral("O Valor registrado no campo(15), Prêmios a receber de parcelas vencidas "
                                            "referêntes a prêmios de seguro direto(Q90)"),
                             QStringLiteral("deveria ser menor ou igual a"),
                             QStringLiteral("Soma de todos os \"Prêmios a Receber - parcelas vencidas\"(Q5)"));
    // The values are shown unrounded, as they were compared.
    r.Variaveis.ValorOp1 = cacred;
    r.Variaveis.ValorOp2 = mapas;
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(7045, Regra7045);

// No field of the quadros of the additional capital for credit risk may be
// negative: the fields in force in the month of quadros 85 to 88, then those
// by reinsurer (84, 89, once per reinsurer), then quadro 90.
void Regra6877(TContextoRegra &r)
{
    const QString mes = MesDaRegra(0);
    // One step per table. Quadros holds internal ids (QUAID), not the quadro numbers the user
    // sees: 354 and 360 stand for 84 and 89, 363 for 90. The message takes the visible number from
    // QUANUM.
    const struct {
        const char *Tabela;
        const char *Quadros;
        const char *Ordem;
    } passos[] = {{"VALORESCACRED1", "355, 357, 358, 359", "D.CMPID"},
                  {"VALORESCACRED1RESS", "354, 360", "D.CMPID, V.RSSID"},
                  {"VALORESCACRED2", "363", "D.CMPID"}};
    for (const auto &passo : passos) {
        // The five texts are replaced in one call, so a percent sign inside an inserted piece is
        // not taken for a placeholder; the numbering need not follow the order of appearance. The
        // inner joins restrict the check to fields that have a validity record and a stored value.
        const auto q = r.AbreConsultaRegra(
            QStringLiteral("SELECT D.CMPTITULO, Q.QUANUM, D.CMPID, V.VDRVALOR FROM BIB_DEFCAMPOS D "
                           "INNER JOIN VIGENCIACAMPOS G ON G.CMPID = D.CMPID INNER JOIN %1 V ON V.CMPID = D.CMPID "
                           "INNER JOIN QUADROS Q ON Q.QUAID = D.QUAID WHERE D.QUAID IN (%2) "
                           "AND %5 "
                           "AND V.ENTCODIGO = :ENTCODIGO AND V.MRFMESANO = %3 ORDER BY %4")
                .arg(QLatin1String(passo.Tabela), QLatin1String(passo.Quadros), mes, QLatin1String(passo.Ordem),
                     CondicaoCampoVigente(QStringLiteral("G"), mes)));
        // The loop goes on after a failure, so a company with three negative values gets three
        // reports.
        while (q->next()) {
            const double valor = NumeroDaRegra(q->value(3));
            // Zero passes, and there is neither rounding nor tolerance: the smallest negative
            // amount is reported.
            if (!(valor < 0))
                continue;
            // Joined with + instead of arg because the title comes from the database and may
            // itself contain a percent sign. The name of the reinsurer is not part of the message,
            // so two negative rows of one field differ only in their value.
            r.Variaveis.DefineTextos(QStringLiteral("Valor de ") + vek::sql::toText(q->value(0)) + QStringLiteral(" (")
                                         + vek::sql::toText(q->value(1)) + QStringLiteral(")"),
                                     QStringLiteral("deveria ser maior ou igual a"),
                                     QStringLiteral("Campos dos quadros de \"Riscos de Crédito\" não podem tem valores "
                                                    "negativos"));
            r.Variaveis.ValorOp1 = valor;
            // The right operand is the fixed limit of 0, not a value read from the database.
            r.Variaveis.ValorOp2 = 0.0;
            r.Variaveis.Pivot = QStringLiteral(" ");
            r.Variaveis.Detalhe = QStringLiteral(" ");
            r.Reporta();
        }
    }
}
REGISTRA_REGRA_PROGRAMADA(6877, Regra6877);
