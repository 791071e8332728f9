/*
 * Holds the rules of the fund-linked plan registers, driven by two constant family tables that say
 * which kinds, names and switches belong to each family. The checks work on plain values and stop
 * at the first failure, returning the field to focus and a message; an empty message means the
 * check passed. The database functions put table names and kind lists from this file's constants
 * into the SQL text and bind what the caller passes as parameters. A delete runs through
 * ExcluiPlano: the guard throws while the plan still has positive values, then the dependent rows
 * go, then the plan row.
 */
#include "plans/RegrasPlanos.h"

#include "frame/Global.h"
#include "plans/Fundos.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QSet>
#include <QSqlRecord>

// The members are filled by position, so the order here must follow the struct. Tipos and Siglas
// are read with the same index: kind 4 is "PGBL", 5 is "PAGP" and 16 is "PRI". TiposSoberanoVazio
// is padded with 0 after its single kind.
const TFamiliaPlanos FamiliaPGBL{
    "PGBL",
    {4, 5, 6, 15, 16},
    {"PGBL", "PAGP", "PRGP", "PRSA", "PRI"},
    "Cadastro de Planos PGBL, PAGP, PRGP, PRSA, PRI",
    "Cadastro de Planos PGBL, PAGP, PRGP, PRSA, PRI",
    4,
    4,
    false,
    true,
    true,
    {4, 0, 0},
    "Já existe um PGBL/PAGP/PRGP/PRSA/PRI com este Número de Processo, Pagamento de Benefícios e Renda"};

// Shares no kind number with FamiliaPGBL, although both end in "PRI" (16 there, 18 here), so a
// short name alone does not identify a kind. TiposPorVigencia is false, which makes TiposListados
// return all five kinds for every month.
const TFamiliaPlanos FamiliaVGBL{
    "VGBL",
    {7, 8, 9, 17, 18},
    {"VGBL", "VAGP", "VRGP", "VRSA", "PRI"},
    "Cadastro de Planos VGBL, VAGP, VRGP, VRSA e PRI",
    "Cadastro de Planos VGBL, VAGP, VRGP, VRSA, PRI",
    226,
    0,
    true,
    false,
    false,
    {7, 17, 18},
    "Já existe um VGBL/VAGP/VRGP/VRSA/PRI com este Número de Processo, Pagamento de Benefícios e Renda"};

bool TFamiliaPlanos::Contem(int tipo) const
{
    // Kind 0, which TiposListados uses for a slot that is not listed, belongs to neither family
    // and gives false.
    return std::find(Tipos.begin(), Tipos.end(), tipo) != Tipos.end();
}

QString TFamiliaPlanos::SiglaTipo(int tipo) const
{
    // Relies on Tipos and Siglas having the same order; a kind outside the family gives an empty
    // string.
    for (size_t i = 0; i < Tipos.size(); ++i)
        if (Tipos[i] == tipo)
            return QString::fromUtf8(Siglas[i]);
    return {};
}

QString TFamiliaPlanos::TiposSql() const
{
    // The result is placed as literal text inside IN (...) by PlanoDuplicado and DadosProcesso,
    // which works unquoted because the list holds only integers. VGBL gives "7,8,9,17,18".
    QStringList r;
    for (int t : Tipos)
        r << QString::number(t);
    return r.join(QLatin1Char(','));
}

std::array<int, 5> TiposListados(const TFamiliaPlanos &familia, QDate mes)
{
    std::array<int, 5> r = familia.Tipos;
    // Both ends are inclusive: 1 March 2002 counts as new, 28 February 2002 does not. An invalid
    // date sorts below every valid one and so is treated as earlier.
    const bool novos = mes >= QDate(2002, 3, 1) && mes <= QDate(2100, 1, 1);
    // Slots are zeroed, not removed, because the list statement has exactly five kind parameters.
    // For February 2002 the PGBL family gives {4, 0, 0, 0, 0}; the loop starts at 1 so that the
    // base kind stays.
    if (familia.TiposPorVigencia && !novos)
        for (size_t i = 1; i < r.size(); ++i)
            r[i] = 0;
    return r;
}

QString SqlListaPlanos()
{
    // The LEFT JOIN keeps a plan whose tpbSeq has no match, with a null description. TipoPlano1 to
    // TipoPlano5 correspond to the five slots of TiposListados, and plnCodigo as last sort key
    // fixes the order of plans sharing a process number.
    return QStringLiteral(
        "SELECT P.entCodigo, P.plnCodigo, P.tpCodigo, P.plnNumProc, P.tpbSeq, P.plnSituPlano, P.plnAtivo, "
        "P.plnDataAprovacao, P.plnDataComercializacao, P.plnNomeFantasia, P.plnTipo, P.plnPercRendaMin, "
        "P.plnPartRV, P.plnPercRendaMax, P.plnPrazoResgates, P.plnPrazoCarencia, P.tppgid, P.tprenid, P.tpcid, "
        "P.tpdid, P.trgCodigo, P.plnTaxaJuros, P.pnlCarregamento, P.pnltabsecessao, P.tboidMortFem, "
        "P.tboidMortMasc, P.tboidBenFem, P.tboidBenMasc, P.tboidMortInv, P.tboidEntrInv, P.tpevid, P.tppsid, "
        "P.tpcbid, P.funCGC, T.tpbDescricao "
        "FROM Planos P LEFT JOIN TiposPlanosBeneficios T ON T.tpbSeq = P.tpbSeq "
        "WHERE P.entCodigo = :entCodigo AND P.tpCodigo IN (:TipoPlano1, :TipoPlano2, :TipoPlano3, :TipoPlano4, "
        ":TipoPlano5) "
        "ORDER BY P.entCodigo, P.plnNumProc, P.plnCodigo");
}

QString TipoPlanoTexto(const TFamiliaPlanos &familia, int tipo)
{
    return familia.SiglaTipo(tipo);
}

QString TipoTexto(const TFamiliaPlanos &familia, int tipo, const QString &plnTipo)
{
    // The kind is tested before the stored text, so a PGBL-family row of kind 5 shows "N/A" even
    // when its plnTipo is "F".
    if (tipo != familia.TipoBase())
        return QStringLiteral("N/A");
    if (plnTipo == QLatin1String("F"))
        return QStringLiteral("Renda Fixa");
    if (plnTipo == QLatin1String("C"))
        return QStringLiteral("Composto");
    // Every remaining value ends here, an empty plnTipo included, so the list shows a base-kind
    // row without a type as "Soberano".
    return QStringLiteral("Soberano");
}

QString TipoExibido(const TFamiliaPlanos &familia, int tipo, const QString &plnTipo)
{
    // A stored type wins for every kind; the family table is consulted only when the row has none.
    if (!plnTipo.isEmpty())
        return plnTipo;
    const auto &s = familia.TiposSoberanoVazio;
    // The test for 0 is needed because TiposSoberanoVazio is padded with zeros: with {4, 0, 0},
    // kind 0 would otherwise match the padding. In the VGBL family an empty type gives "S" for
    // kind 17 and nothing for kind 8.
    return tipo != 0 && std::find(s.begin(), s.end(), tipo) != s.end() ? QStringLiteral("S") : QString();
}

TFalhaPlano VerificaPlano(const TDadosPlano &dados)
{
    // This names the fund list control, not a column; both fund failures send the focus to it.
    const QString fundos = QString::fromLatin1(CampoFundosDiferimento);
    if (!dados.TemTipoBeneficio)
        return {QStringLiteral("tpbSeq"), QStringLiteral("É obrigatório o preenchimento do campo \"Tipo de Plano/Benefício\"")};
    if (dados.NumProc.trimmed().isEmpty())
        return {QStringLiteral("plnNumProc"), QStringLiteral("É obrigatório o preenchimento do campo \"Processo\"")};
    // Has to precede the ticked count: an empty list has nothing ticked either, and would
    // otherwise get the message about selecting a fund instead of the one about including it.
    if (dados.FundosDiferimento == 0)
        return {fundos, QStringLiteral("É obrigatório incluir \"CNPJ do Fundo\"")};
    if (dados.FundosMarcados == 0)
        return {fundos, QStringLiteral("É obrigatório selecionar pelo menos um \"CNPJ do Fundo\"")};
    // Only a missing value is refused here; whether the number is acceptable is left to
    // VerificaFaixasPlano.
    if (vek::sql::isNull(dados.TaxaJuros))
        return {QStringLiteral("plnTaxaJuros"), QStringLiteral("Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\"")};
    if (vek::sql::isNull(dados.Carregamento))
        return {QStringLiteral("pnlCarregamento"),
                QStringLiteral("Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\"")};
    return {};
}

TFalhaPlano VerificaFaixasPlano(const TFaixasPlano &v)
{
    // The rows refer to the caller's values without copying them, so the table is usable only
    // during this call. Its order decides which field is reported when several are out of range.
    const struct {
        const QVariant &valor;
        const char *campo, *titulo;
        bool percentual;
    } campos[] = {
        {v.PrazoResgates, "plnPrazoResgates", "Prazo entre Resgates", false},
        {v.PrazoCarencia, "plnPrazoCarencia", "Prazo de carência", false},
        {v.PercRendaMin, "plnPercRendaMin", "Perc. Renda Variável - Mínimo", true},
        {v.PartRV, "plnPartRV", "Perc. Renda Variável - Máximo", true},
        {v.TaxaJuros, "plnTaxaJuros", "Taxa de Juros(%)", true},
        {v.Carregamento, "pnlCarregamento", "Carregamento Máximo(%)", true},
    };
    for (const auto &c : campos) {
        // An empty field is no range failure; the mandatory ones are caught by VerificaPlano.
        if (vek::sql::isNull(c.valor))
            continue;
        const double x = vek::sql::toDouble(c.valor);
        // Zero passes for every field.
        if (x < 0)
            return {QLatin1String(c.campo),
                    QStringLiteral("Não é permitido valor negativo no campo \"%1\"").arg(QString::fromUtf8(c.titulo))};
        // The upper limit applies to percentages alone and includes 100: a rate of 100 passes and
        // 100.5 fails, while a term of 120 is accepted.
        if (c.percentual && x > 100)
            return {QLatin1String(c.campo),
                    QStringLiteral("O campo \"%1\" deve estar entre 0 e 100").arg(QString::fromUtf8(c.titulo))};
    }
    return {};
}

int ProximoPlnCodigo(vek::sql::Connection &conexao, const QString &empresa)
{
    // There is no filter on kind because plan codes are numbered per company across all of them; a
    // family filter could hand out a code already used by another kind.
    const QVariant maior = conexao.scalar(QStringLiteral("SELECT MAX(plnCodigo) AS Codigo FROM Planos WHERE entCodigo = :entCodigo"),
                                          {{QStringLiteral("entCodigo"), empresa}});
    // Codes 3 and 7 give 8, so gaps are not refilled. Nothing is reserved: two calls without an
    // insert between them return the same number.
    return int(vek::sql::toInt(maior)) + 1;
}

bool PlanoDuplicado(vek::sql::Connection &conexao, const TFamiliaPlanos &familia, const QString &empresa,
                    const QString &numProc, const QVariant &tppgid, const QVariant &tprenid,
                    std::optional<int> editando)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND plnNumProc = :plnNumProc "
                                 "AND tpCodigo IN (%1) AND tppgid = :tppgid")
                      .arg(familia.TiposSql());
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa},
                       {QStringLiteral("plnNumProc"), numProc},
                       {QStringLiteral("tppgid"), tppgid}};
    // Without an income type the condition is left out, which widens the test: any plan of the
    // family with the same process and payment type then counts, whatever its income type.
    if (!vek::sql::isNull(tprenid) && !vek::sql::toText(tprenid).isEmpty()) {
        sql += QStringLiteral(" AND tprenid = :tprenid");
        p << qMakePair(QStringLiteral("tprenid"), tprenid);
    }
    // A plan being edited would otherwise find its own stored row and be reported as a duplicate
    // of itself.
    if (editando) {
        sql += QStringLiteral(" AND plnCodigo <> :plnCodigo");
        p << qMakePair(QStringLiteral("plnCodigo"), QVariant(*editando));
    }
    return conexao.scalar(sql, p).toInt() > 0;
}

std::optional<QVariantHash> DadosProcesso(vek::sql::Connection &conexao, const TFamiliaPlanos &familia,
                                          const QString &empresa, const QString &numProc)
{
    // Ordering by plnCodigo makes the plan with the lowest code the source when several share the
    // process number.
    vek::sql::Query q(conexao, QStringLiteral("SELECT * FROM Planos WHERE entCodigo = :entCodigo AND plnNumProc = :plnNumProc "
                                              "AND tpCodigo IN (%1) ORDER BY plnCodigo")
                                   .arg(familia.TiposSql()));
    q.bind(QStringLiteral("entCodigo"), empresa);
    q.bind(QStringLiteral("plnNumProc"), numProc);
    q.exec();
    // No match is reported as nullopt, which keeps it apart from a row whose columns are null.
    if (!q.next())
        return std::nullopt;
    QVariantHash r;
    const QSqlRecord rec = q.record();
    // Keys are lower-cased, so a caller must look up "plnnumproc" and not "plnNumProc".
    for (int i = 0; i < rec.count(); ++i)
        r.insert(rec.fieldName(i).toLower(), q.value(i));
    return r;
}

namespace regrasplanos_detail {

const char *TabelaFase(TFaseFundos fase)
{
    // Reading and rewriting both take the table name from here, so they cannot disagree on where a
    // phase is stored. A table name cannot be a bound parameter, hence the text substitution by
    // the callers.
    return fase == TFaseFundos::Diferimento ? "PlanosCNPJ" : "PlanosCNPJEFBEN";
}

} // namespace regrasplanos_detail

QStringList FundosDoPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo, TFaseFundos fase)
{
    return LeFundos(conexao,
                    QStringLiteral("SELECT funCGC FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo "
                                   "ORDER BY entCodigo, funCGC")
                        .arg(QLatin1String(regrasplanos_detail::TabelaFase(fase))),
                    {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plnCodigo}});
}

void GravaFundosPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo, QDate mes,
                      const QStringList &fundosDiferimento, const QStringList &marcadosDiferimento,
                      const QStringList &marcadosBeneficio)
{
    // Reduces each CNPJ to its digits, dropping empty results and repeats. Two spellings of one
    // fund become one entry, so the comparison below matches and the fund is inserted once per
    // table.
    auto digitos = [](const QStringList &l) {
        QStringList r;
        for (const QString &c : l)
            if (const QString d = DigitosCNPJ(c); !d.isEmpty() && !r.contains(d))
                r << d;
        return r;
    };
    const QStringList marcados = digitos(marcadosDiferimento);
    const vek::sql::Params plano{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plnCodigo}};
    // Covers the provision deletes and both link rewrites, so that they are committed together.
    // With funds A, B and C listed and only A ticked, B and C lose their provisions of this month;
    // other months stay.
    vek::sql::Transaction t(conexao);
    // Provisions by fund are kept for the funds of the deferral phase only.
    for (const QString &fundo : digitos(fundosDiferimento))
        if (!marcados.contains(fundo))
            conexao.execute(QStringLiteral("DELETE FROM ValoresProvMatFundo WHERE entCodigo = :entCodigo "
                                           "AND plnCodigo = :plnCodigo AND mrfMesAno = :mrfMesAno AND funCGC = :funCGC"),
                            vek::sql::Params(plano)
                                << qMakePair(QStringLiteral("mrfMesAno"), QVariant(mes))
                                << qMakePair(QStringLiteral("funCGC"), QVariant(fundo)));
    const std::pair<TFaseFundos, QStringList> fases[] = {{TFaseFundos::Diferimento, marcados},
                                                         {TFaseFundos::Beneficio, digitos(marcadosBeneficio)}};
    // For each phase the old links must go before the new ones are inserted, or the delete would
    // take those too. An empty list therefore leaves the plan without links in that table.
    for (const auto &[fase, lista] : fases) {
        const QString tabela = QLatin1String(regrasplanos_detail::TabelaFase(fase));
        conexao.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo").arg(tabela),
                        plano);
        for (const QString &fundo : lista)
            conexao.execute(QStringLiteral("INSERT INTO %1 (entCodigo, plnCodigo, funCGC) VALUES (:entCodigo, :plnCodigo, :funCGC)")
                                .arg(tabela),
                            vek::sql::Params(plano) << qMakePair(QStringLiteral("funCGC"), QVariant(fundo)));
    }
    t.commit();
}

namespace regrasplanos_detail {

// The quadros whose positive values keep a plan, in the order they are asked.
struct TVinculoPlano {
    const char *Tabela;
    // Raw SQL. The guard wraps it in parentheses, since a bare OR would escape the company and
    // plan filter and count other plans' rows.
    const char *Condicao;
    const char *Quadro;
};
// These five tables are also in Cascata: rows holding only zeros or nulls do not block the delete
// and are removed with the plan. The other cascade tables are cleared without being asked about.
constexpr TVinculoPlano Vinculos[] = {
    {"Contribuicoes", "ctaContribuicao1 > 0 OR ctaContribuicao2 > 0 OR ctaContribuicao3 > 0 OR ctaContribuicao4 > 0",
     "Contribuições"},
    {"Resgates",
     "rgtTotalValor > 0 OR rgtParcialValor > 0 OR rgtPremiosTotal > 0 OR rgtGanhosTotal > 0 OR rgtPremiosParcial > 0 "
     "OR rgtGanhosParcial > 0",
     "Resgates"},
    {"Beneficios", "benBeneficio1 > 0 OR benBeneficio2 > 0 OR benBeneficio3 > 0 OR benBeneficio4 > 0", "Benefícios"},
    {"Transferencias", "traValor > 0", "Transferências"},
    {"ValoresProvMat", "vdrValor > 0", "Provisões"},
};

// Every table that holds rows of a plan, in the order they are deleted.
constexpr const char *Cascata[] = {"ValoresPGBLMov", "Transferencias",  "Resgates",       "Contribuicoes",
                                   "ValoresProvMat", "ValoresProvMatFundo", "Beneficios", "ValoresProvTit",
                                   "Periodo",        "MovimentoTitulos", "PlanoIndices",  "TrimResgatesTitulos",
                                   "PlanosCNPJEFBEN", "PlanosCNPJ"};

} // namespace regrasplanos_detail

void VerificaExclusaoPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo)
{
    for (const auto &v : regrasplanos_detail::Vinculos) {
        // No month is given, so one positive value in any month is enough to stop the delete.
        const int n = conexao
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo "
                                                 "AND (%2)")
                                      .arg(QLatin1String(v.Tabela), QLatin1String(v.Condicao)),
                                  {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plnCodigo}})
                          .toInt();
        if (n > 0)
            throw EVekError(QStringLiteral("Este plano não pode ser excluído pois existem registros vinculados no Quadro de %1")
                                .arg(QString::fromUtf8(v.Quadro)));
    }
}

void ApagaDependenciasPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo)
{
    // ExcluiPlano calls this with its own transaction already open, so Transaction has to support
    // being opened again on the same connection.
    vek::sql::Transaction t(conexao);
    for (const char *tabela : regrasplanos_detail::Cascata)
        conexao.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo")
                            .arg(QLatin1String(tabela)),
                        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plnCodigo}});
    t.commit();
}

void ExcluiPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo)
{
    vek::sql::Transaction t(conexao);
    // Must come before the cascade, which empties the very tables the guard counts. Its exception
    // leaves the function before any delete has been issued.
    VerificaExclusaoPlano(conexao, empresa, plnCodigo);
    ApagaDependenciasPlano(conexao, empresa, plnCodigo);
    // The plan row goes last, once the rows that refer to it are gone.
    conexao.execute(QStringLiteral("DELETE FROM Planos WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo"),
                    {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plnCodigo}});
    t.commit();
}
