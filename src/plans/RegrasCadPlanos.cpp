/*
 * Works out how the plan detail reacts to its event, payment and income, checks a plan before it
 * is saved, looks for duplicates and chooses the table groups of the print-out. AjustaPlano copies
 * the record's values into a TRegras, runs the rules for the trigger over it and returns the
 * collected effect; the caller's values are not touched. The rules share that working copy, so
 * their order matters: a value written by one is read by the next. GruposTabuas makes a similar
 * choice for the report, but from the stored values and without running the rules.
 */
#include "plans/RegrasCadPlanos.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "plans/RegrasPlanos.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

#include <QStringList>

namespace regrascadplanos_detail {

constexpr TTipoCadPlanos Tipos[] = {
    {1, "Cadastro de Planos/Benefícios", "Cadastro de Planos / Benefícios", 2, "2", true},
    {2, "Cadastro de Planos de Vida Individual/Dotal", "Cadastro de Planos de Vida Individual/Dotal", 212, "212", false},
};

// The rules' working copy of the record: what they read and what they did.
class TRegras {
public:
    // Keys are lowered here and again on lookup, so \"Tpevid\" and \"tpevid\" reach the same
    // value.
    TRegras(TEstadoPlano estado, const QVariantHash &valores) : estado_(estado)
    {
        for (auto it = valores.begin(); it != valores.end(); ++it)
            valores_.insert(it.key().toLower(), it.value());
    }

    int Inteiro(const char *campo) const { return int(vek::sql::toInt(Valor(campo))); }
    QString Texto(const char *campo) const
    {
        const QVariant v = Valor(campo);
        return vek::sql::isNull(v) ? QString() : vek::sql::toText(v);
    }
    bool Vazio(const char *campo) const { return vek::sql::isNull(Valor(campo)) || Texto(campo).isEmpty(); }

    // A later call for the same field replaces the earlier one, which lets RegraTabuas set a
    // general case first and then override it.
    void Habilita(std::initializer_list<const char *> campos, bool sim)
    {
        for (const char *c : campos)
            efeito.Habilitados.insert(QLatin1String(c), sim);
    }
    // A value is set only on insert (forcado: also on edit).
    void Define(const char *campo, const QVariant &valor, bool forcado = false)
    {
        if (estado_ == TEstadoPlano::Inserindo || (forcado && estado_ == TEstadoPlano::Editando))
            Grava(campo, valor);
    }
    // A value is cleared only while the record is inserted or edited.
    void Limpa(std::initializer_list<const char *> campos)
    {
        if (estado_ != TEstadoPlano::Vendo)
            for (const char *c : campos)
                Grava(c, QVariant());
    }
    bool Editando() const { return estado_ == TEstadoPlano::Editando; }

    TEfeitoRegras efeito;

private:
    QVariant Valor(const char *campo) const { return valores_.value(QString::fromLatin1(campo).toLower()); }
    // Records the change for the caller and updates the working copy, so that later rules see it.
    // Alterados keeps the spelling it is given and is case-sensitive: a field must be spelt alike
    // in all rules, or it would get two entries.
    void Grava(const char *campo, const QVariant &valor)
    {
        efeito.Alterados.insert(QLatin1String(campo), valor);
        valores_.insert(QString::fromLatin1(campo).toLower(), valor);
    }
    TEstadoPlano estado_;
    QVariantHash valores_;
};

// Events 1 and 2 use Tpcbid and close tpdid; other events do the reverse. Only event 3 opens
// tppsid. The field that closes is also cleared, unless the record is just being viewed.
void RegraEvento(TRegras &r)
{
    const int evento = r.Inteiro("Tpevid");
    if (evento == 1 || evento == 2) {
        r.Habilita({"Tpcbid"}, true);
        // On insert this puts the payment back to 1 before RegraTabuas reads it. A new plan
        // switched to event 2 with payment 2 therefore takes the payment 1 branch there, while a
        // plan being edited keeps 2 and takes the other.
        r.Define("tppgid", 1);
        r.Define("Tpcbid", 1);
        r.Define("tpcid", 1);
        r.Habilita({"tpdid"}, false);
        r.Limpa({"tpdid"});
    } else {
        r.Habilita({"Tpcbid"}, false);
        r.Limpa({"Tpcbid"});
        r.Habilita({"tpdid"}, true);
        r.Define("tpdid", 1);
        // The Define above does nothing in edit, so a stored plan with an empty or zero tpdid gets
        // its 1 here; a value already chosen is kept.
        if (r.Editando() && (r.Vazio("tpdid") || r.Inteiro("tpdid") == 0))
            r.Define("tpdid", 1, true);
    }
    if (evento == 3) {
        r.Habilita({"tppsid"}, true);
        r.Define("tppsid", 1);
    } else {
        r.Habilita({"tppsid"}, false);
        r.Limpa({"tppsid"});
    }
}

// Only payment 2 has an income. On insert \"01\" replaces whatever tprenid held; in edit the
// stored income stays. With another payment both states clear it.
void RegraPagamento(TRegras &r)
{
    const bool renda = r.Inteiro("tppgid") == 2;
    r.Habilita({"tprenid"}, renda);
    if (renda)
        r.Define("tprenid", QStringLiteral("01"));
    else
        r.Limpa({"tprenid"});
}

// The blocks are not exclusive: event 1 with payment 2 passes through the first and is then
// corrected by the second. Event 2 with a payment other than 1 or 2, and events outside 1 to 3,
// leave the table fields alone.
void RegraTabuas(TRegras &r)
{
    const int evento = r.Inteiro("Tpevid");
    const int pagamento = r.Inteiro("tppgid");
    if (evento == 1 || evento == 3) {
        r.Habilita({"tboidMortFem", "tboidMortMasc"}, true);
        r.Define("tboidMortFem", 1);
        r.Define("tboidMortMasc", 1);
        r.Habilita({"tboidBenFem", "tboidBenMasc", "tboidMortInv", "tboidEntrInv"}, false);
        r.Limpa({"tboidMortInv", "tboidEntrInv"});
    }
    if (evento == 1 && pagamento == 2) {
        // With income \"01\" both the Ben and the Mort tables are open. With any other income the
        // Mort pair is closed, and on insert the null written below undoes the 1 that the first
        // block has just set.
        const bool geral = r.Texto("tprenid") == QLatin1String("01");
        r.Habilita({"tboidBenFem", "tboidBenMasc"}, true);
        r.Habilita({"tboidMortFem", "tboidMortMasc"}, geral);
        r.Define("tboidBenFem", 1);
        r.Define("tboidBenMasc", 1);
        r.Define("tboidMortFem", geral ? QVariant(1) : QVariant());
        r.Define("tboidMortMasc", geral ? QVariant(1) : QVariant());
        r.Habilita({"tboidMortInv", "tboidEntrInv"}, false);
        r.Limpa({"tboidMortInv", "tboidEntrInv"});
    }
    if (evento == 2 && pagamento == 2) {
        r.Habilita({"tboidMortInv", "tboidEntrInv"}, true);
        r.Define("tboidMortInv", 31);
        r.Define("tboidEntrInv", 39);
        r.Habilita({"tboidBenFem", "tboidBenMasc", "tboidMortFem", "tboidMortMasc"}, false);
        r.Limpa({"tboidBenFem", "tboidBenMasc", "tboidMortFem", "tboidMortMasc"});
    }
    if (evento == 2 && pagamento == 1) {
        r.Habilita({"tboidEntrInv"}, true);
        r.Define("tboidEntrInv", 39);
        r.Habilita({"tboidMortInv", "tboidBenFem", "tboidBenMasc", "tboidMortFem", "tboidMortMasc"}, false);
        r.Limpa({"tboidMortInv", "tboidBenFem", "tboidBenMasc", "tboidMortFem", "tboidMortMasc"});
    }
}

// The text of a value, empty for null.
QString TextoOuVazio(const QVariant &v)
{
    return vek::sql::isNull(v) ? QString() : vek::sql::toText(v).trimmed();
}

} // namespace regrascadplanos_detail

// The reference points into a constant table, so it stays valid for the whole run.
const TTipoCadPlanos &TipoCadPlanos(int tipo)
{
    for (const TTipoCadPlanos &t : regrascadplanos_detail::Tipos)
        if (t.Tipo == tipo)
            return t;
    throw EVekError(QStringLiteral("Tipo de plano inválido: %1").arg(tipo));
}

QString SqlCadPlanos()
{
    // LEFT JOIN keeps plans without a regime or benefit type in the list, with an empty
    // description.
    return QStringLiteral("SELECT P.*, R.trgDescricao, B.tpbDescricao FROM Planos P\n"
                          "LEFT JOIN TiposRegimes R ON R.trgCodigo = P.trgCodigo\n"
                          "LEFT JOIN TiposPlanosBeneficios B ON B.tpbSeq = P.tpbSeq\n"
                          "WHERE P.entCodigo = :entCodigo AND P.tpCodigo = :tpCodigo");
}

QString SqlTiposPlanoBeneficio()
{
    // The validity condition is built for the alias L, the link between kind and benefit type.
    // DISTINCT drops the repeats when several links lead to the same type.
    return QStringLiteral("SELECT DISTINCT B.tpbSeq, B.tpbDescricao FROM TiposPlanosBeneficios B "
                          "JOIN TiposPlanosPlanosBeneficios L ON L.tpbSeq = B.tpbSeq "
                          "JOIN TiposPlanos T ON T.tpCodigo = L.tpCodigo "
                          "WHERE ")
           + CondicaoVigente(TCatalogoVigencia::TiposPlanosBeneficios, QStringLiteral("L"), QStringLiteral(":mes"))
           + QStringLiteral(" AND L.tpCodigo = :tpCodigo ORDER BY B.tpbDescricao");
}

// Agrees with RegraEvento for event 3: tpdid starts at 1, and Tpcbid is absent because that event
// clears it.
QVariantHash ValoresNovoPlano()
{
    return {{QStringLiteral("plnSituPlano"), QStringLiteral("N")},
            {QStringLiteral("plnAtivo"), QStringLiteral("A")},
            {QStringLiteral("trgCodigo"), 1},
            {QStringLiteral("pnltabsecessao"), false},
            {QStringLiteral("Tpevid"), 3},
            {QStringLiteral("tppgid"), 1},
            {QStringLiteral("tpcid"), 1},
            {QStringLiteral("tpdid"), 1}};
}

TEfeitoRegras AjustaPlano(TGatilhoPlano gatilho, TEstadoPlano estado, const QVariantHash &valores)
{
    using namespace regrascadplanos_detail;
    TRegras r(estado, valores);
    if (gatilho == TGatilhoPlano::Exibicao || gatilho == TGatilhoPlano::Evento) {
        RegraEvento(r);
        RegraTabuas(r);
    }
    if (gatilho == TGatilhoPlano::Exibicao || gatilho == TGatilhoPlano::Pagamento) {
        // The payment rule has to come before the table rule. On insert with event 1, payment 2
        // and no income yet, it writes \"01\" and the table rule then opens the Mort pair; the
        // other way round the pair would be closed.
        RegraPagamento(r);
        RegraTabuas(r);
    }
    if (gatilho == TGatilhoPlano::Renda)
        RegraTabuas(r);
    return r.efeito;
}

// Stops at the first failure, so the user is sent to one field at a time. The two rates are tested
// for null and not for zero, and a TipoPlano of -1 counts as not chosen. SituPlano is required
// only where the kind's row has Comercializacao, which is kind 1.
TFalhaPlano VerificaCadPlano(const TTipoCadPlanos &tipo, const TDadosCadPlano &dados)
{
    if (vek::sql::isNull(dados.TaxaJuros))
        return {QStringLiteral("plnTaxaJuros"), QStringLiteral("Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\"")};
    if (vek::sql::isNull(dados.Carregamento))
        return {QStringLiteral("pnlCarregamento"),
                QStringLiteral("Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\"")};
    if (vek::sql::isNull(dados.TipoPlano) || vek::sql::toInt(dados.TipoPlano) == -1)
        return {QStringLiteral("tpbSeq"), QStringLiteral("Tipo de Plano/Benefício deve ser preenchido.")};
    if (dados.NumProc.trimmed().isEmpty())
        return {QStringLiteral("plnNumProc"), QStringLiteral("O campo \"Número de Processo\" deve ser preenchido.")};
    if (tipo.Comercializacao && dados.SituPlano.trimmed().isEmpty())
        return {QStringLiteral("plnSituPlano"), QStringLiteral("O campo \"Comercialização\" deve ser preenchido.")};
    return {};
}

bool PlanoBeneficioDuplicado(vek::sql::Connection &conexao, const QString &empresa, int tipo,
                             const TChavePlano &chave, std::optional<int> editando)
{
    using regrascadplanos_detail::TextoOuVazio;
    // Each value bound; an empty one is compared as empty (IS NULL), never left out.
    auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    // Only a null or blank value is bound as null; a zero stays a number and does not match an
    // empty column.
    auto numero = [](const QVariant &v) { return TextoOuVazio(v).isEmpty() ? QVariant() : QVariant(vek::sql::toInt(v)); };
    // IS matches null with null, where = would match no row. NULLIF(TRIM(...)) turns stored blanks
    // into null too, so they equal an empty value bound from the key.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
                                 "AND NULLIF(TRIM(plnNumProc), '') IS :plnNumProc AND trgCodigo IS :trgCodigo "
                                 "AND NULLIF(TRIM(plnSituPlano), '') IS :plnSituPlano AND tpevid IS :tpevid "
                                 "AND tppgid IS :tppgid");
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa},
                       {QStringLiteral("tpCodigo"), tipo},
                       {QStringLiteral("plnNumProc"), texto(chave.NumProc)},
                       {QStringLiteral("trgCodigo"), numero(chave.Regime)},
                       {QStringLiteral("plnSituPlano"), texto(chave.SituPlano)},
                       {QStringLiteral("tpevid"), numero(chave.Evento)},
                       {QStringLiteral("tppgid"), numero(chave.Pagamento)}};
    // Without an income the condition is left out, so such a plan matches others whatever their
    // income.
    if (!chave.Renda.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND tprenid = :tprenid");
        p << qMakePair(QStringLiteral("tprenid"), QVariant(chave.Renda.trimmed()));
    }
    // A plan being edited is already in the table and would otherwise count as its own duplicate.
    if (editando) {
        sql += QStringLiteral(" AND plnCodigo <> :plnCodigo");
        p << qMakePair(QStringLiteral("plnCodigo"), QVariant(*editando));
    }
    return conexao.scalar(sql, p).toInt() > 0;
}

// Later cases overwrite earlier ones. Event 1 with payment 2 first gets the general group, then
// the beneficiary group in its place; income \"01\" brings the general group back as the second.
// With another income the second group keeps its blank title and empty captions.
TGruposTabuas GruposTabuas(const QVariant &tpevid, const QVariant &tppgid, const QString &tprenid)
{
    const int evento = int(vek::sql::toInt(tpevid));
    const int pagamento = int(vek::sql::toInt(tppgid));
    const QString fem = QStringLiteral("Feminino:"), masc = QStringLiteral("Masculino:"), valor = QStringLiteral("Valor:");
    TGruposTabuas g;
    g.Segundo.Titulo = QStringLiteral(" ");
    if (evento == 1 || evento == 3)
        g.Primeiro = {QStringLiteral("Mortalidade Geral"), fem, QStringLiteral("tabMortFem"), masc,
                      QStringLiteral("tabMortMasc")};
    if (pagamento == 2 && evento == 1) {
        g.Primeiro = {QStringLiteral("Mortalidade Beneficiário"), fem, QStringLiteral("tabBenFem"), masc,
                      QStringLiteral("tabBenMasc")};
        if (tprenid == QLatin1String("01"))
            g.Segundo = {QStringLiteral("Mortalidade Geral "), fem, QStringLiteral("tabMortFem"), masc,
                         QStringLiteral("tabMortMasc")};
    }
    if (pagamento == 2 && evento == 2) {
        g.Primeiro = {QStringLiteral("Mortalidade de Inválidos"), valor, QStringLiteral("tabMortInv"), {}, {}};
        g.Segundo = {QStringLiteral("Entrada em Invalidez"), valor, QStringLiteral("tabEntrInv"), {}, {}};
    }
    if (pagamento == 1 && evento == 2)
        g.Primeiro = {QStringLiteral("Entrada em Invalidez"), valor, QStringLiteral("tabEntrInv"), {}, {}};
    // True for event 3, and also for an event that is neither 1 nor 2.
    g.MostraPlanos = evento != 1 && evento != 2;
    return g;
}
