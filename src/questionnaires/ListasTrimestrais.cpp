/*
 * Holds the rules of the quarterly list pages as free functions that keep no changing state:
 * callers pass in the connection and the key values. For the property pages the path is sum, then
 * compare: SomaSituacao and SomaNegociacao both read their totals through one helper, and
 * ConfereSituacao and ConfereNegociacao set them against what the user typed. The checks answer
 * with a text to show, where an empty text lets the row through, so a caller must test for
 * emptiness before storing. The column lists, the sums and the messages are matched by position,
 * so their order has to change together.
 */
#include "questionnaires/ListasTrimestrais.h"

#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/text/Decimal.h"
#include "questionnaires/GradeTotais.h"

namespace listastrimestrais_detail {

// The sum goes through Decimal and the tolerance is left to TotalConfere, so the situation totals
// and the negotiation totals are judged by the same rule.
bool Confere(double soma, double digitado)
{
    return TotalConfere(vek::text::Decimal::fromDouble(soma), digitado);
}

// Sums of the columns over the rows a condition picks (our own names only;
// the values are bound).
QList<double> Somas(vek::sql::Connection &conexao, const QString &tabela, const QStringList &campos,
                    const QString &condicao, const vek::sql::Params &valores)
{
    // Table and column names are pasted into the text because an SQL parameter can't stand for an
    // identifier. SUM over no rows gives NULL, which IFNULL turns into 0, so a quarter without
    // rows agrees with typed totals of zero.
    QStringList somas;
    for (const QString &c : campos)
        somas << QStringLiteral("IFNULL(SUM(%1), 0)").arg(c);
    // The three parts are put in by a single arg call, so a "%" sequence inside the condition or
    // the names is not taken for a marker.
    vek::sql::Query q(conexao, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(somas.join(QStringLiteral(", ")),
                                                                               tabela, condicao));
    q.bind(valores);
    q.exec();
    QList<double> r;
    // An aggregate without GROUP BY returns one row even when nothing matches. The fallback to 0
    // still keeps the result as long as campos, and callers rely on that because they read it by
    // position.
    const bool tem = q.next();
    for (int i = 0; i < campos.size(); ++i)
        r << (tem ? q.value(i).toDouble() : 0.0);
    return r;
}

} // namespace listastrimestrais_detail

// The next number is the highest one stored plus 1, not a count of rows. With 1, 2 and 3 stored,
// deleting 2 still gives 4, while deleting 3 gives 3 again. Nothing is reserved by the call: the
// number counts as taken once the row is stored.
int ProximaSequencia(vek::sql::Connection &conexao, const QString &tabela, const QString &coluna,
                     const QList<QPair<QString, QVariant>> &chave)
{
    QStringList condicoes;
    vek::sql::Params valores;
    for (const auto &[nome, valor] : chave) {
        // Both markers take the same name, so "entCodigo" becomes "entCodigo IS :entCodigo" and
        // the column name doubles as the parameter name; a column may therefore appear once in the
        // key. IS also matches NULL with NULL, where "=" would find no row and the numbering would
        // start again at 1.
        condicoes << QStringLiteral("%1 IS :%1").arg(nome);
        valores << qMakePair(nome, valor);
    }
    // Without a key there is no WHERE, and the number follows the largest of the whole table.
    const QString sql = QStringLiteral("SELECT IFNULL(MAX(%1), 0) + 1 FROM %2%3")
                            .arg(coluna, tabela,
                                 condicoes.isEmpty() ? QString()
                                                     : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")));
    return conexao.scalar(sql, valores).toInt();
}

// With the answer "Não" the document is not looked at, so a leftover or half-typed number doesn't
// hold up the row.
QString FalhaCNPJ(bool respostaSim, const QString &cnpj)
{
    if (!respostaSim)
        return {};
    // Emptiness is tested before validity, so a blank box is reported as missing and not as
    // invalid.
    if (cnpj.isEmpty())
        return QStringLiteral("Entre com o CNPJ");
    if (!ValidaCPFCNPJ(cnpj))
        return QStringLiteral("CNPJ inválido");
    return {};
}

// Takes the same steps as FalhaCNPJ, with the claimant's own messages.
QString FalhaReclamante(bool respostaSim, const QString &documento)
{
    if (!respostaSim)
        return {};
    if (documento.isEmpty())
        return QStringLiteral("Entre com o CGC");
    if (!ValidaCPFCNPJ(documento))
        return QStringLiteral("CGC/CPF inválido");
    return {};
}

QString FalhaCreditoTributario(const vek::data::DataSet &credito)
{
    // The order of this table decides which message comes first when several columns are empty.
    // The messages have accents and are read as UTF-8; the column names are plain ASCII.
    static const std::pair<const char *, const char *> colunas[] = {
        {"ctrDataConst", "Entre com a Data da Constituição"},
        {"ctrOrigem", "Entre com a Origem"},
        {"ctrValorConst", "Entre com o Valor Constituído"},
        {"ctrValorExistente", "Entre com o Valor existente na data do balancete"},
        {"ctrAmortizacao", "Entre com a Perspectiva de amortização do saldo"},
    };
    // The test is for NULL, so an amount of 0 counts as filled in. With ctrOrigem and
    // ctrAmortizacao both empty, the user is told of the origin first.
    for (const auto &[campo, mensagem] : colunas)
        if (credito.fieldByName(QString::fromLatin1(campo)).isNull())
            return QString::fromUtf8(mensagem);
    return {};
}

// Meant for a data set's beforeInsert: the exception leaves the handler before the row is made.
// The flag comes from TInclusaoPermitida, which raises it around the append of an "Incluir".
void ImpedeInclusaoDireta(bool permiteInclusao)
{
    if (!permiteInclusao)
        throw vek::Abort();
}

// --- properties ----------------------------------------------------------------------------

const char *const CamposSituacao[NumTotaisSituacao] = {"stiCustoAquisicao", "stiDepreciacao", "stiSaldoResidual",
                                                       "stiProvisaoPerda", "stiValorContabil"};

// The flag is compared as (stiVinculado <> 0), so any nonzero value counts as tied and not just 1.
// A NULL flag makes the comparison NULL, and such a row enters neither sum.
TTotaisSituacao SomaSituacao(vek::sql::Connection &conexao, const QString &empresa, int trimestre, bool vinculado)
{
    QStringList campos;
    for (const char *c : CamposSituacao)
        campos << QString::fromLatin1(c);
    const QList<double> s = listastrimestrais_detail::Somas(
        conexao, QStringLiteral("TrimSituacaoImoveis"), campos,
        QStringLiteral("entCodigo = :e AND dtrTrimestre = :t AND (stiVinculado <> 0) = :v"),
        {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), trimestre}, {QStringLiteral("v"), vinculado ? 1 : 0}});
    TTotaisSituacao r{};
    // The sums come back in the order of CamposSituacao, so index i means the same amount here, in
    // the typed totals and in the names used by ConfereSituacao.
    for (int i = 0; i < NumTotaisSituacao; ++i)
        r[size_t(i)] = s.value(i);
    return r;
}

// Reports one wrong total at a time. If the tied rows sum to 20 of depreciation and 25 was typed,
// while the acquisition cost agrees, the answer is "O total da depreciação (vinculados) está
// incorreto" and the remaining totals are not looked at.
QString ConfereSituacao(const TTotaisSituacao &somasVinc, const TTotaisSituacao &digitadosVinc,
                        const TTotaisSituacao &somasNaoVinc, const TTotaisSituacao &digitadosNaoVinc)
{
    // Must stay in the order of CamposSituacao, or a message would name the wrong amount.
    static const char *const nomes[NumTotaisSituacao] = {"do custo de aquisição", "da depreciação",
                                                         "do saldo residual", "da provisão", "do valor contábil"};
    const auto confere = [](const TTotaisSituacao &somas, const TTotaisSituacao &digitados,
                            const char *grupo) -> QString {
        for (int i = 0; i < NumTotaisSituacao; ++i)
            if (!listastrimestrais_detail::Confere(somas[size_t(i)], digitados[size_t(i)]))
                return QStringLiteral("O total %1 (%2) está incorreto")
                    .arg(QString::fromUtf8(nomes[i]), QString::fromUtf8(grupo));
        return {};
    };
    // The group that is not tied is compared once the tied one agrees in full.
    const QString vinc = confere(somasVinc, digitadosVinc, "vinculados");
    return vinc.isEmpty() ? confere(somasNaoVinc, digitadosNaoVinc, "não vinculados") : vinc;
}

// Only "15b", in either case, gives purchases; any other text, the empty one included, gives
// sales. The definitions are static, so the reference stays valid until the program ends.
const TNegociacaoDef &Negociacao(const QString &questao)
{
    static const TNegociacaoDef vendas{"15a",
                                       "V",
                                       2,
                                       {QStringLiteral("ngiValor"), QStringLiteral("ngiLucroPrejuizo"),
                                        QStringLiteral("ngiSaldo")},
                                       {QStringLiteral("O total do valor está incorreto"),
                                        QStringLiteral("O total do lucro/prejuízo está incorreto"),
                                        QStringLiteral("O total do saldo está incorreto")}};
    // Purchases have no profit or loss column, so they carry two totals where sales carry three.
    // Campos and Mensagens need the same length, since one index reads both.
    static const TNegociacaoDef compras{"15b",
                                        "C",
                                        3,
                                        {QStringLiteral("ngiValor"), QStringLiteral("ngiSaldo")},
                                        {QStringLiteral("O total do valor está incorreto"),
                                         QStringLiteral("O total do saldo está incorreto")}};
    return questao.compare(QLatin1String("15b"), Qt::CaseInsensitive) == 0 ? compras : vendas;
}

// Rows are picked by the kind "V" or "C", not by question code. The result has one sum for each
// entry of def.Campos, in that order.
QList<double> SomaNegociacao(vek::sql::Connection &conexao, const TNegociacaoDef &def, const QString &empresa,
                             int trimestre)
{
    return listastrimestrais_detail::Somas(
        conexao, QStringLiteral("TrimNegociacaoImoveis"), def.Campos,
        QStringLiteral("entCodigo = :e AND dtrTrimestre = :t AND ngiCompraVenda = :cv"),
        {{QStringLiteral("e"), empresa},
         {QStringLiteral("t"), trimestre},
         {QStringLiteral("cv"), QString::fromLatin1(def.CompraVenda)}});
}

QString ConfereNegociacao(const TNegociacaoDef &def, const QList<double> &somas, const QList<double> &digitados)
{
    // value(i) gives 0 past the end of a list, so a total missing from digitados is compared as 0.
    // The message is read with at(i), which needs an entry for that column.
    for (int i = 0; i < def.Campos.size(); ++i)
        if (!listastrimestrais_detail::Confere(somas.value(i), digitados.value(i)))
            return def.Mensagens.at(i);
    return {};
}

// The tied flag is not part of the condition, so a property listed in one group is also found when
// it is about to be added to the other.
bool SituacaoIncluida(vek::sql::Connection &conexao, const QString &empresa, int trimestre, int imoCodigo)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TrimSituacaoImoveis WHERE entCodigo = :e AND dtrTrimestre = :t "
                               "AND imoCodigo = :i"),
                {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), trimestre}, {QStringLiteral("i"), imoCodigo}})
        .toInt()
        > 0;
}

// Here the question code is part of the key: a property listed under "15a" is not found when asked
// for under "15b".
bool NegociacaoIncluida(vek::sql::Connection &conexao, const QString &empresa, int trimestre, const QString &questao,
                        int imoCodigo)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TrimNegociacaoImoveis WHERE entCodigo = :e AND dtrTrimestre = :t "
                               "AND qstCodigo = :q AND imoCodigo = :i"),
                {{QStringLiteral("e"), empresa},
                 {QStringLiteral("t"), trimestre},
                 {QStringLiteral("q"), questao},
                 {QStringLiteral("i"), imoCodigo}})
        .toInt()
        > 0;
}

// In SQL, joining text with NULL gives NULL, so each part has its own IFNULL. A property without
// an RGI still shows as " / " followed by its address.
QString ListaImovel(vek::sql::Connection &conexao, const QString &empresa, int imoCodigo)
{
    return conexao
        .scalar(QStringLiteral("SELECT IFNULL(imoRGI, '') || ' / ' || IFNULL(imoEndereco, '') FROM Imoveis "
                               "WHERE entCodigo = :e AND imoCodigo = :i"),
                {{QStringLiteral("e"), empresa}, {QStringLiteral("i"), imoCodigo}})
        .toString();
}

// --- commissions ---------------------------------------------------------------------------------

QStringList MesesDoTrimestre(int trimestre)
{
    // The last digit of the code is the quarter: a code ending in 3 gives Julho, Agosto and
    // Setembro.
    switch (trimestre % 10) {
    case 1:
        return {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};
    case 2:
        return {QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho")};
    case 3:
        return {QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro")};
    case 4:
        return {QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    // Three empty captions keep the list's length, so the month labels are blanked instead of
    // keeping those of another quarter.
    default:
        return {QString(), QString(), QString()};
    }
}
