/*
 * Builds the monthly reports on plans by kind: contributions, benefits, redemptions and
 * provisions, the last also by fund. A table of kinds supplies titles, quadros and type filters,
 * and looking a kind up there rejects unknown ones. The constructors of the concrete reports set
 * the SQL, the subtitle and the parts by plan situation, lay out the bands and end with Abre(),
 * which binds the parameters, opens the data and then notifies the parts. Contributions, benefits
 * and redemptions share a base with one row per plan, while the provisions adapt a catalogue
 * report to blocks of lines per plan or fund. The print functions at the end build a report and
 * print it when it has data.
 */
#include "reports/RelProcessosPlano.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatLista.h"
#include "platform/sql/Parameters.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <limits>
#include <vector>

namespace rpt = vek::report;

namespace relprocessos_detail {

using P = TProcessoPlano;

// Titles by report: contributions, benefits, redemptions, provisions, provisions by fund.
const TTipoPlanoRelatorio Tipos[] = {
    {1,
     {1, 0, 0, 0, 0},
     {47, 48, 49, 50, 0},
     {"Quadro 40 - Movimento por Plano/Benefício - Contribuições Arrecadadas",
      "Quadro 41 - Movimento por Plano/Benefício - Benefícios Pagos",
      "Quadro 42 - Movimento por Plano/Benefício - Resgates Pagos",
      "Quadro 43 - Mov. por Plano/Benefício - Prov. Matemáticas", nullptr},
     "Contribuição"},
    {2,
     {2, 0, 0, 0, 0},
     {201, 200, 202, 214, 0},
     {"Quadro 57 - Movimento por Plano de Vida Individual/Dotal - Prêmios Retidos",
      "Quadro 58 - Movimento por Plano de Vida Individual/Dotal - Benefícios Pagos",
      "Quadro 59 - Movimento por Plano de Vida Individual/Dotal - Resgates Pagos",
      "Quadro 60 - Mov. por Plano de Vida Ind. - Prov. Matemáticas", nullptr},
     "Prêmio Retido"},
    {4,
     {4, 5, 6, 15, 16},
     {216, 217, 218, 219, 365},
     {"Quadro 61 - Mov. por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Contribuições Arrecadadas",
      "Quadro 62 - Movimento por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Benefícios Pagos",
      "Quadro 63 - Movimento por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Resgates Pagos",
      "Quadro 64 - Mov. por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Prov. Matemáticas",
      "Quadro 64A - Mov. por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Prov. Matemáticas por Fundo"},
     "Contribuição"},
    {7,
     {7, 8, 9, 17, 18},
     {227, 228, 229, 230, 366},
     {"Quadro 71 - Mov. por Plano VGBL/VAGP/VRGP/VRSA/PRI-VIDA - Contribuições Arrecadadas",
      "Quadro 72 - Movimento por Plano VGBL/VAGP/VRGP/PRSA/PRI-VIDA - Benefícios Pagos",
      "Quadro 73 - Movimento por Plano VGBL/VAGP/VRGP/VRSA/PRI-VIDA - Resgates Pagos",
      "Quadro 74 - Mov. por Plano VGBL/VAGP/VRGP/VRSA/PRI-VIDA - Prov. Matemáticas",
      "Quadro 74A - Mov. por Plano VGBL/VAGP/VRGP/VRSA/PRI-VIDA - Prov. Matemáticas por Fundo"},
     "Contribuição"},
};

// Kinds 1 and 2 list the kind itself, bound; the families list their types.
bool Vinculado(const TTipoPlanoRelatorio &t)
{
    // The second slot decides: {2, 0, 0, 0, 0} is a kind with a single type, {4, 5, 6, 15, 16} a
    // family. For a single type, DefineTipoPlano binds tipo itself and not the value in the table,
    // so the first slot must equal tipo.
    return t.tpCodigos[1] == 0;
}

// The value table of the plan-row reports.
const char *Tabela(P processo)
{
    switch (processo) {
    case P::Contribuicoes: return "Contribuicoes";
    case P::Beneficios: return "Beneficios";
    case P::Resgates: return "Resgates";
    case P::ProvMat: return "ValoresProvMat";
    case P::ProvMatFundo: return "ValoresProvMatFundo";
    }
    // Reached only by a value without a case above. A new report needs its case, or the SQL would
    // be built with no table name.
    return "";
}

// The step between table lines. Items are 14 high, which leaves 1 between two lines.
constexpr double AlturaLinha = 15;

// Rotulo and Dado both fix the height at 14 and force top alignment, so a caption and a value
// given the same y share a line. Callers pass the horizontal alignment alone.
rpt::Item *Rotulo(rpt::Band *b, const QString &nome, double x, double y, double w, const QString &texto,
                  Qt::Alignment a = Qt::AlignLeft)
{
    rpt::Item *it = RotuloRelatorio(b, nome, QRectF(x, y, w, 14), texto);
    it->alignment = a | Qt::AlignTop;
    return it;
}

// The item is named "db" plus the field, so placing the same field twice in one band would repeat
// the name.
rpt::Item *Dado(rpt::Band *b, rpt::DataSource *ds, const QString &campo, double x, double y, double w,
                const QString &mascara = {}, Qt::Alignment a = Qt::AlignLeft)
{
    rpt::Item *it = DadoRelatorio(b, QStringLiteral("db") + campo, QRectF(x, y, w, 14), ds, campo, mascara);
    it->alignment = a | Qt::AlignTop;
    return it;
}

// "Nº do processo:", "Plano/Benefício:", "Regime:", "Ativo:" of the current plan, on two lines.
void CabecalhoPlano(rpt::Band *b, rpt::DataSource *ds, double y)
{
    // The block takes 30 units from y: lines at y and y + 16, each 14 high. The callers start
    // their next content below that, at 44 for y = 6 and at 40 for y = 4.
    Rotulo(b, QStringLiteral("lblNumProc"), 10, y, 95, QStringLiteral("Nº do processo:"));
    Dado(b, ds, QStringLiteral("plnNumProc"), 108, y, 160);
    Rotulo(b, QStringLiteral("lblPlanoBeneficio"), 290, y, 95, QStringLiteral("Plano/Benefício:"));
    Dado(b, ds, QStringLiteral("tpbDescricao"), 388, y, 320);
    Rotulo(b, QStringLiteral("lblRegime"), 10, y + 16, 95, QStringLiteral("Regime:"));
    Dado(b, ds, QStringLiteral("trgDescricao"), 108, y + 16, 178); // up to "Ativo:", wrapping
    Rotulo(b, QStringLiteral("lblAtivo"), 290, y + 16, 95, QStringLiteral("Ativo:"));
    Dado(b, ds, QStringLiteral("plnAtivo"), 388, y + 16, 40);
}

} // namespace relprocessos_detail

QString TTipoPlanoRelatorio::Titulo(TProcessoPlano p) const
{
    // The titles stand in the order of TProcessoPlano, whose value is the index. A null title, as
    // kinds 1 and 2 have for the provisions by fund, gives an empty string.
    const char *t = titulos[size_t(p)];
    return t ? QString::fromUtf8(t) : QString();
}

// The search goes by the number of the kind and not by the types it contains: 4 finds the PGBL
// family, while 5 raises the error although it is one of that family's types. The reference points
// into the constant table and stays valid for the whole run.
const TTipoPlanoRelatorio &TipoPlanoRelatorio(int tipo)
{
    for (const TTipoPlanoRelatorio &t : relprocessos_detail::Tipos)
        if (t.tipo == tipo)
            return t;
    throw EVekError(QStringLiteral("Tipo de plano desconhecido: %1.").arg(tipo));
}

// Also rejects a report the kind does not have, marked by a zero quadro. Kind 1 with ProvMatFundo
// raises here, before any SQL is built, so constructors can rely on a usable title and quadro
// afterwards.
const TTipoPlanoRelatorio &TipoPlanoRelatorio(int tipo, TProcessoPlano processo)
{
    const TTipoPlanoRelatorio &t = TipoPlanoRelatorio(tipo);
    if (!t.Quadro(processo))
        throw EVekError(QStringLiteral("O tipo de plano %1 não tem este relatório.").arg(tipo));
    return t;
}

// Works as a pair with DefineTipoPlano. For kind 2 and "t3.tpCodigo" the result is "t3.tpCodigo =
// :tpCodigo", which needs the parameter bound; for kind 7 it is "t3.tpCodigo IN (7, 8, 9, 17,
// 18)", which has none. coluna goes into the SQL text as it is, so it must be a column name and
// not a value.
QString FiltroTipoPlano(int tipo, const QString &coluna)
{
    const TTipoPlanoRelatorio &t = TipoPlanoRelatorio(tipo);
    if (relprocessos_detail::Vinculado(t))
        return coluna + QStringLiteral(" = :tpCodigo");
    QStringList tipos;
    // Zeros only pad the array and would otherwise end up in the list as a type.
    for (int c : t.tpCodigos)
        if (c)
            tipos << QString::number(c);
    return coluna + QStringLiteral(" IN (") + tipos.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void DefineTipoPlano(vek::sql::Parameters &parametros, int tipo)
{
    // For a family the SQL has no :tpCodigo, so nothing is bound.
    if (relprocessos_detail::Vinculado(TipoPlanoRelatorio(tipo)))
        DefineParametro(parametros, QStringLiteral("tpCodigo"), tipo, vek::FieldType::Integer);
}

QString TextoAtivo(const QVariant &plnAtivo)
{
    // Upper and lower case count the same; anything but these two letters prints "N/A".
    const QString a = vek::sql::toText(plnAtivo).toUpper();
    if (a == QLatin1String("A"))
        return QStringLiteral("Sim");
    if (a == QLatin1String("I"))
        return QStringLiteral("Não");
    return QStringLiteral("N/A");
}

qint32 SomaQuantidades(std::initializer_list<QVariant> quantidades)
{
    // The sum runs in 64 bits so that an overflow can be seen instead of wrapping: 2,000,000,000 +
    // 2,000,000,000 gives 4,000,000,000, above the limit of 2,147,483,647, and raises the error.
    // The limits themselves still pass.
    qint64 soma = 0;
    for (const QVariant &q : quantidades)
        soma += vek::sql::toInt(q);
    if (soma > std::numeric_limits<qint32>::max() || soma < std::numeric_limits<qint32>::min())
        throw EVekError(QStringLiteral("A soma das quantidades de resgatantes (%1) excede o limite de um número inteiro.")
                            .arg(soma));
    return qint32(soma);
}

QString TextoOuTracos(const QVariant &valor, const QString &mascara)
{
    // Only a null turns into dashes. A zero is a value that was entered and goes through the mask.
    if (vek::sql::isNull(valor))
        return QStringLiteral("    --");
    return vek::text::formatFloat(mascara, vek::sql::toDouble(valor));
}

QString TextoSomaOuTracos(const vek::text::Decimal &soma)
{
    // Unlike TextoOuTracos, this one turns zero into dashes, whether nothing was added or the
    // amounts cancel out, as 5.00 and -5.00 do.
    return soma.isZero() ? QStringLiteral("--") : vek::text::formatDecimal(QStringLiteral("#,##0.00"), soma);
}

// The label is returned because PartesPlano rewrites its caption as the situation changes. Its
// first text also serves there as the caption to fall back on.
rpt::Item *SubtituloPlano(TfrmRelat &rel)
{
    // Under the title, centred as it is (also on a landscape page).
    const QRectF titulo = rel.lblTitulo->rect;
    rpt::Item *it = rel.qrbHeader->addLabel(QStringLiteral("lblPlanoTit"), QRectF(titulo.left(), 82, titulo.width(), 18),
                                            QStringLiteral("Planos Novos"));
    it->font = rpt::designFont(QStringLiteral("Arial"), 10, true);
    it->alignment = Qt::AlignCenter;
    return it;
}

std::unique_ptr<TPartesSituacao> PartesPlano(TfrmRelat &rel, const QString &campo, rpt::Item *subtitulo)
{
    // A situation other than "N" and "B" keeps the subtitle of the part before.
    auto partes = std::make_unique<TPartesSituacao>(
        rel, campo, TTitulosSituacao{QStringLiteral("Planos Novos"), QStringLiteral("Planos Bloqueados"), QString()},
        TNumeracaoPartes::PorParte, 0, subtitulo);
    // Saved after the parts object is built, so that whatever handler the header has by then is
    // kept and still runs. It is called without a test, so the header must have one at this point.
    auto cabecalho = rel.qrbHeader->beforePrint;
    // The earlier handler runs first and may leave the caption empty, since the third title is
    // empty. anterior lives inside the closure and carries the last text from one header to the
    // next: after "Planos Bloqueados", a header with an empty caption prints "Planos Bloqueados"
    // again. The closure holds the label by pointer, so the label must last as long as the header
    // band.
    rel.qrbHeader->beforePrint = [subtitulo, cabecalho, anterior = subtitulo->caption](rpt::Band &b, bool &imprime) mutable {
        cabecalho(b, imprime);
        if (subtitulo->caption.isEmpty())
            subtitulo->caption = anterior;
        anterior = subtitulo->caption;
    };
    return partes;
}

// --- one row per plan

TRptProcessoPlano::TRptProcessoPlano(TProcessoPlano processo, int tipo) : Processo(processo), TipoPlano(tipo)
{
    const TTipoPlanoRelatorio &t = TipoPlanoRelatorio(tipo, processo);
    // The orientation comes before the subtitle, because SubtituloPlano copies the title's
    // position and width, which must be final by then.
    if (processo == TProcessoPlano::Resgates)
        DefinePaisagem();
    lblTitulo->caption = t.Titulo(processo);
    lblPlanoTit = SubtituloPlano(*this);
    sqlEntidade.setSql(SqlPlanos(processo, tipo));
    qrBasico.dataSource = &sqlEntidade;
    // The data stay closed here. The derived constructors still have to add calculated fields and
    // bands, and they call Abre() themselves.
    Partes = PartesPlano(*this, QStringLiteral("plnSituPlano"), lblPlanoTit);
}

// The join to the company decides what happens without its record. With the inner join, a month
// lacking the company's row in Entidades gives no plans at all; the redemptions use a left join,
// so their rows stay and at worst the name is null.
QString TRptProcessoPlano::SqlPlanos(TProcessoPlano processo, int tipo)
{
    // The redemptions name the company as in its latest month; the month printed is the reference's.
    const QString entidade =
        processo == TProcessoPlano::Resgates
            ? QStringLiteral("LEFT JOIN Entidades E ON E.entCodigo = t1.entCodigo AND E.mrfMesAno = "
                             "(SELECT MAX(E2.mrfMesAno) FROM Entidades E2 WHERE E2.entCodigo = t1.entCodigo)\n")
            : QStringLiteral("INNER JOIN Entidades E ON E.entCodigo = t1.entCodigo AND E.mrfMesAno = t1.mrfMesAno\n");
    // A value row without its plan is dropped by the inner join to Planos, while a plan without a
    // benefit type or regime stays with a null description. The situation leads the order because
    // the parts follow it, and plnCodigo comes last to settle equal process numbers. All four
    // texts go in through one arg() call, so a percent sign in an inserted piece is not taken for
    // a marker.
    return QStringLiteral("SELECT t1.*, E.entNome, t3.plnNumProc, t3.plnAtivo, t3.plnSituPlano, "
                          "t4.tpbDescricao, t5.trgDescricao\n"
                          "FROM %1 t1\n%2"
                          "INNER JOIN Planos t3 ON t3.plnCodigo = t1.plnCodigo AND t3.entCodigo = t1.entCodigo\n"
                          "LEFT JOIN TiposPlanosBeneficios t4 ON t4.tpbSeq = t3.tpbSeq\n"
                          "LEFT JOIN TiposRegimes t5 ON t5.trgCodigo = t3.trgCodigo\n"
                          "WHERE %3 AND t1.mrfMesAno = :mrfMesAno AND t1.entCodigo = :entCodigo\n"
                          "ORDER BY %4, t3.plnNumProc, t3.plnCodigo")
        .arg(QLatin1String(relprocessos_detail::Tabela(processo)), entidade,
             FiltroTipoPlano(tipo, QStringLiteral("t3.tpCodigo")), OrdemSituacao(QStringLiteral("t3.plnSituPlano")));
}

void TRptProcessoPlano::Abre()
{
    // sqlEntidade holds both the company name and the plan rows here, so the kind has to be bound
    // before AbreEntidade. The parts are notified last, when the rows can be read.
    DefineTipoPlano(sqlEntidade.params(), TipoPlano);
    AbreEntidade();
    Partes->AoAbrir();
}

// One layout serves contributions and benefits. The names chosen below are stems to which the band
// number 1 to 4 is added: band 3 reads ctaContribuicao3, ctaIdade3, ctaFrequencia3 and
// ctaTempoCont3. Any process other than Contribuicoes gets the benefit fields, so only those two
// fit this class.
TRptFaixasPlano::TRptFaixasPlano(TProcessoPlano processo, int tipo) : TRptProcessoPlano(processo, tipo)
{
    namespace d = relprocessos_detail;
    const bool contribuicoes = processo == TProcessoPlano::Contribuicoes;
    const QString valor = contribuicoes ? QStringLiteral("ctaContribuicao") : QStringLiteral("benBeneficio");
    const QString idade = contribuicoes ? QStringLiteral("ctaIdade") : QStringLiteral("benIdade");
    const QString frequencia = contribuicoes ? QStringLiteral("ctaFrequencia") : QStringLiteral("benFrequencia");
    const QString tempo = contribuicoes ? QStringLiteral("ctaTempoCont") : QStringLiteral("benTempoPerm");
    const QString faixa = contribuicoes ? QStringLiteral("Faixa %1") : QStringLiteral("Faixa%1");
    rpt::DataSource *ds = &sqlEntidade;

    // The plan, the table of the four bands, then the loading and the counts.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 222);
    d::CabecalhoPlano(qrbDetalhe, ds, 6);
    constexpr double yTabela = 44, xValor = 90, xIdade = 250, xFrequencia = 350, xTempo = 470;
    lblContrib = d::Rotulo(qrbDetalhe, QStringLiteral("lblContrib"), xValor, yTabela, 130,
                           contribuicoes ? QString::fromUtf8(TipoPlanoRelatorio(tipo).cabecalhoContribuicao)
                                         : QStringLiteral("Benefício"),
                           Qt::AlignRight);
    d::Rotulo(qrbDetalhe, QStringLiteral("lblIdade"), xIdade, yTabela, 80, QStringLiteral("Idade"), Qt::AlignRight);
    d::Rotulo(qrbDetalhe, QStringLiteral("lblFrequencia"), xFrequencia, yTabela, 100, QStringLiteral("Frequência"),
              Qt::AlignRight);
    d::Rotulo(qrbDetalhe, QStringLiteral("lblTempo"), xTempo, yTabela, 150, QStringLiteral("Tempo de Permanência"),
              Qt::AlignRight);
    for (int n = 1; n <= 4; ++n) {
        // With the table at 44, the four lines fall at 61, 76, 91 and 106, under the headings.
        const double y = yTabela + n * d::AlturaLinha + 2;
        const QString s = QString::number(n);
        d::Rotulo(qrbDetalhe, QStringLiteral("lblFaixa") + s, 10, y, 75, faixa.arg(n));
        d::Dado(qrbDetalhe, ds, valor + s, xValor, y, 130, QStringLiteral("#,##0.00"), Qt::AlignRight);
        d::Dado(qrbDetalhe, ds, idade + s, xIdade, y, 80, QStringLiteral("#,##0"), Qt::AlignRight);
        d::Dado(qrbDetalhe, ds, frequencia + s, xFrequencia, y, 100, QStringLiteral("#,##0"), Qt::AlignRight);
        d::Dado(qrbDetalhe, ds, tempo + s, xTempo, y, 150, QStringLiteral("#,##0"), Qt::AlignRight);
    }
    // Starts at 127, below the fourth band, which ends at 120. Contributions put five lines from
    // here, the last ending at 205; benefits put the total first and then four lines from 146,
    // ending at 208. Both stay above the rule at 219, so a further line needs a higher band.
    double y = yTabela + 5 * d::AlturaLinha + 8;
    struct Contagem {
        const char *rotulo, *campo, *mascara;
    };
    std::vector<Contagem> contagens;
    if (contribuicoes) {
        contagens = {{"Carregamento:", "ctaCarregamento", "#,##0.00"},
                     {"Número de contribuintes anterior:", "ctaQtdPartAnterior", "#,##0"},
                     {"Número de contribuintes inclusos:", "ctaQtdPartInclusos", "#,##0"},
                     {"Número de contribuintes exclusos:", "ctaQtdPartExclusos", "#,##0"},
                     {"Número de contribuintes cancelados:", "ctaQtdPartCancelados", "#,##0"}};
    } else {
        // The plan's total of the four benefits, under their column.
        qrbDetalhe->addShape(QStringLiteral("shpTotalPlano"), QRectF(xValor, y - 4, 130, 1),
                             rpt::ShapeKind::HorizontalLine);
        rpt::Item *total = qrbDetalhe->addExpression(
            QStringLiteral("qrxTotalPlano"), QRectF(xValor, y, 130, 14),
            [this, valor] {
                // Added when the item prints, from the plan then current in sqlEntidade. Decimals
                // keep the cents exact, which doubles would not guarantee.
                vek::text::Decimal soma;
                for (int n = 1; n <= 4; ++n)
                    soma += vek::sql::toDecimal(sqlEntidade.value(valor + QString::number(n)));
                return QVariant::fromValue(soma);
            },
            QStringLiteral("#,##0.00"));
        total->alignment = Qt::AlignRight | Qt::AlignTop;
        y += d::AlturaLinha + 4;
        contagens = {{"Número de beneficiários anterior:", "benQtdBeneAnterior", "#,##0"},
                     {"Número de beneficiários inclusos:", "benQtdBeneInclusos", "#,##0"},
                     {"Número de beneficiários inclusões/part.:", "benQtdBeneInclusosPart", "#,##0"},
                     {"Número de beneficiários exclusos:", "benQtdBeneExclusos", "#,##0"}};
    }
    for (const Contagem &c : contagens) {
        const QString campo = QLatin1String(c.campo);
        d::Rotulo(qrbDetalhe, QStringLiteral("lbl") + campo, 10, y, 220, QString::fromUtf8(c.rotulo));
        if (contribuicoes) {
            // An empty count prints dashes.
            const QString mascara = QLatin1String(c.mascara);
            // The expression returns finished text, so the mask goes to TextoOuTracos and not to
            // the item. A data item with a mask, as the benefits use, would not write these
            // dashes.
            rpt::Item *it = qrbDetalhe->addExpression(
                QStringLiteral("db") + campo, QRectF(235, y, 110, 14),
                [this, campo, mascara] { return QVariant(TextoOuTracos(sqlEntidade.value(campo), mascara)); });
            it->alignment = Qt::AlignRight | Qt::AlignTop;
        } else {
            d::Dado(qrbDetalhe, ds, campo, 235, y, 110, QLatin1String(c.mascara), Qt::AlignRight);
        }
        y += d::AlturaLinha + 1;
    }
    qrbDetalhe->addShape(QStringLiteral("shpDetalhe"), QRectF(0, qrbDetalhe->height - 3, qrbDetalhe->width(), 1),
                         rpt::ShapeKind::HorizontalLine);

    // The sums of the bands (and of the loading).
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), contribuicoes ? 118 : 90);
    d::Rotulo(qrbResumo, QStringLiteral("lblTotalFaixas"), 10, 4, 250,
              contribuicoes ? QStringLiteral("Total das Contribuições:") : QStringLiteral("Total dos Benefícios:"));
    for (int n = 1; n <= 4; ++n) {
        // The sums fall at 21, 36, 51 and 66, ending at 80, inside the 90 units that the benefits
        // have.
        const double yf = 4 + n * d::AlturaLinha + 2;
        d::Rotulo(qrbResumo, QStringLiteral("lblTotalFaixa%1").arg(n), 10, yf, 75, QStringLiteral("Faixa %1").arg(n));
        rpt::Item *it = qrbResumo->addAggregate(QStringLiteral("qrTotalFaixa%1").arg(n), QRectF(xValor, yf, 130, 14),
                                                rpt::Aggregate::Sum, valor + QString::number(n),
                                                contribuicoes ? QStringLiteral("#,##0.00") : QString(), &sqlEntidade);
        it->alignment = Qt::AlignRight | Qt::AlignTop;
        if (contribuicoes)
            it->onPrint = [](rpt::Item &item, QString &texto) {
                // The text is rebuilt from the aggregate's own result and replaces what the mask
                // produced, so that a zero sum shows as dashes.
                texto = TextoSomaOuTracos(vek::sql::toDecimal(item.aggregateResult()));
            };
    }
    if (contribuicoes) {
        // Gives 91, below the fourth sum and past the height of the benefits' summary; the 118
        // units given to contributions make room for this line.
        const double yc = 4 + 5 * d::AlturaLinha + 12;
        d::Rotulo(qrbResumo, QStringLiteral("lblTotalCarregamento"), 10, yc, 200, QStringLiteral("Total do Carregamento:"));
        rpt::Item *it = qrbResumo->addAggregate(QStringLiteral("qrTotalCarregamento"), QRectF(235, yc, 110, 14),
                                                rpt::Aggregate::Sum, QStringLiteral("ctaCarregamento"),
                                                QStringLiteral("#,##0.00"), &sqlEntidade);
        it->alignment = Qt::AlignRight | Qt::AlignTop;
        it->onPrint = [](rpt::Item &item, QString &texto) {
            texto = TextoSomaOuTracos(vek::sql::toDecimal(item.aggregateResult()));
        };
    }
    // Comes last because opening also notifies the parts; every band and expression is in place by
    // then.
    Abre();
}

// Each line merges three sets of redemption figures into one amount and one count, for total and
// for partial redemptions. With 100.10, 20.20 and 0.05 in the three total amounts, VlTotalCalc is
// 120.35. The merged figures are calculated fields, so the detail line and the summary name them
// as they would a column of the query.
TRptResgatesPagos::TRptResgatesPagos(int tipo) : TRptProcessoPlano(TProcessoPlano::Resgates, tipo)
{
    namespace d = relprocessos_detail;
    // This helper and the next are captured by copy further down, because the calculated fields
    // run after the constructor has returned. A capture by reference would point at variables that
    // are gone.
    auto v = [](const rpt::DataSource &ds, const char *campo) { return ds.value(QLatin1String(campo)); };
    // The plan's redemptions summed as decimals: three figures of 13 digits
    // keep their cents in the line and in the report's total.
    auto soma = [v](const rpt::DataSource &ds, std::initializer_list<const char *> campos) {
        vek::text::Decimal s;
        for (const char *c : campos)
            s += vek::sql::toDecimal(v(ds, c));
        return QVariant::fromValue(s);
    };
    sqlEntidade.addCalculatedField(QStringLiteral("Ativo"), [v](const rpt::DataSource &ds) -> QVariant {
        return TextoAtivo(v(ds, "plnAtivo"));
    });
    sqlEntidade.addCalculatedField(
        QStringLiteral("VlTotalCalc"),
        [soma](const rpt::DataSource &ds) -> QVariant {
            return soma(ds, {"rgtTotalValor", "rgtPremiosTotal", "rgtGanhosTotal"});
        },
        vek::FieldType::Float);
    sqlEntidade.addCalculatedField(
        QStringLiteral("VlParcialCalc"),
        [soma](const rpt::DataSource &ds) -> QVariant {
            return soma(ds, {"rgtParcialValor", "rgtPremiosParcial", "rgtGanhosParcial"});
        },
        vek::FieldType::Float);
    // Goes through SomaQuantidades, so three counts that together pass 32 bits raise an error
    // instead of printing a wrong number.
    sqlEntidade.addCalculatedField(
        QStringLiteral("QtTotalCalc"),
        [v](const rpt::DataSource &ds) -> QVariant {
            return SomaQuantidades({v(ds, "rgtQtdTotal"), v(ds, "rgtQuantResgatantesPremiosTotal"),
                                    v(ds, "rgtQuantResgatantesGanhosTotal")});
        },
        vek::FieldType::Integer);
    sqlEntidade.addCalculatedField(
        QStringLiteral("QtParcialCalc"),
        [v](const rpt::DataSource &ds) -> QVariant {
            return SomaQuantidades({v(ds, "rgtQtdParcial"), v(ds, "rgtQuantResgatantesPremiosParcial"),
                                    v(ds, "rgtQuantResgatantesGanhosParcial")});
        },
        vek::FieldType::Integer);

    // mascara has two uses: with a mask the column is a number, with heading and value aligned
    // right; a null one means text, aligned left. soma adds the column to the summary, so it
    // belongs on numeric fields only.
    struct Coluna {
        const char *titulo, *campo;
        double x, largura;
        const char *mascara;
        bool soma;
    };
    // The columns stand 5 units apart, for instance 545 + 105 = 650 and the next at 655. The last
    // ends at 1047, on the landscape page that the base class sets for redemptions. Widening one
    // means moving all those to its right.
    const Coluna colunas[] = {
        {"Número do Processo", "plnNumProc", 0, 150, nullptr, false},
        {"Regime", "trgDescricao", 155, 160, nullptr, false},
        {"Plano Benefício", "tpbDescricao", 320, 180, nullptr, false},
        {"Ativo", "Ativo", 505, 35, nullptr, false},
        {"Resgate Total", "VlTotalCalc", 545, 105, "#,##0.00", true},
        {"Resgate Total\nNúmero de\nResgatantes", "QtTotalCalc", 655, 85, "#,##0", true},
        {"Resgate Parcial", "VlParcialCalc", 745, 105, "#,##0.00", true},
        {"Resgate Parcial\nNúmero de\nResgatantes", "QtParcialCalc", 855, 85, "#,##0", true},
        {"Carregamento", "rgtCarregPost", 945, 102, "#,##0.00", true},
    };
    qrbColunas = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbColunas"), 48);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 17);
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 22);
    qrbResumo->addShape(QStringLiteral("shpResumo"), QRectF(0, 1, qrbResumo->width(), 1), rpt::ShapeKind::HorizontalLine);
    d::Rotulo(qrbResumo, QStringLiteral("lblTotal"), 0, 5, 100, QStringLiteral("TOTAL:"));
    for (const Coluna &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        const Qt::Alignment a = c.mascara ? Qt::AlignRight : Qt::AlignLeft;
        // Each line break in a title starts a new label 14 lower. Three lines fall at 2, 16 and 30
        // and end at 44, just above the rule at 45, so a fourth would run over it.
        const QStringList linhas = QString::fromUtf8(c.titulo).split(QLatin1Char('\n'));
        // The first line keeps the plain name and the others add their index, as in
        // lblQtTotalCalc, lblQtTotalCalc1 and lblQtTotalCalc2, which keeps the names distinct.
        for (int i = 0; i < linhas.size(); ++i)
            d::Rotulo(qrbColunas, QStringLiteral("lbl") + campo + (i ? QString::number(i) : QString()), c.x, 2 + i * 14,
                      c.largura, linhas.at(i), a);
        d::Dado(qrbDetalhe, &sqlEntidade, campo, c.x, 1, c.largura, c.mascara ? QLatin1String(c.mascara) : QString(), a);
        if (c.soma) {
            rpt::Item *s = qrbResumo->addAggregate(QStringLiteral("qrx") + campo, QRectF(c.x, 5, c.largura, 14),
                                                   rpt::Aggregate::Sum, campo, QString(), &sqlEntidade);
            s->alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }
    qrbColunas->addShape(QStringLiteral("shpColunas"), QRectF(0, 45, qrbColunas->width(), 1),
                         rpt::ShapeKind::HorizontalLine);
    Abre();
}

// --- the provisions

namespace relprocessos_detail {

// The catalogue member of each provisions report: the kind's quadro, its lines numbered per block.
const TMembroCatalogo &MembroProvMat(int tipo, bool porFundo)
{
    // Filled once, on the first call, and not changed afterwards, so the references returned stay
    // valid. Each kind puts in two members, even where it has no provisions by fund; that member
    // has quadro 0 and an empty title.
    static const std::vector<TMembroCatalogo> membros = [] {
        std::vector<TMembroCatalogo> m;
        for (const TTipoPlanoRelatorio &t : Tipos)
            for (const P p : {P::ProvMat, P::ProvMatFundo})
                m.push_back({.cabecalho = TCabecalhoCatalogo::Empresa, .numero = nullptr, .quadro = t.Quadro(p),
                             .tabela = Tabela(p), .chave = nullptr, .valor = TValorCatalogo::Campo,
                             .titulo = t.titulos[size_t(p)] ? t.titulos[size_t(p)] : "", .colunaTitulos = "Provisões",
                             .colunaValores = "Valores"});
        return m;
    }();
    // Raises for a kind without this report, so quadro cannot be 0 below and the search cannot
    // stop at a member that stands for no report.
    const TTipoPlanoRelatorio &t = TipoPlanoRelatorio(tipo, porFundo ? P::ProvMatFundo : P::ProvMat);
    const int quadro = t.Quadro(porFundo ? P::ProvMatFundo : P::ProvMat);
    // The quadro alone identifies the member because the table gives each provisions report its
    // own: 50, 214, 219, 230, 365 and 366. If two shared a number, the first would be returned for
    // both.
    for (const TMembroCatalogo &m : membros)
        if (m.quadro == quadro)
            return m;
    throw EVekError(QStringLiteral("Quadro %1 sem relatório.").arg(quadro));
}

} // namespace relprocessos_detail

// The base class is built from the catalogue member, so an unsuitable kind raises before anything
// is laid out. The body then reshapes what the base made: its column headings are turned off, its
// value items are moved and its line handler is wrapped.
TrptValoresProvMat::TrptValoresProvMat(int tipo, bool porFundo)
    : TRptCatalogo(relprocessos_detail::MembroProvMat(tipo, porFundo)), TipoPlano(tipo), PorFundo(porFundo)
{
    namespace d = relprocessos_detail;
    lblPlanoTit = SubtituloPlano(*this);
    sqlLinhas.setSql(SqlProvisoes(tipo, porFundo));
    Partes = PartesPlano(*this, QStringLiteral("plnSituPlano"), lblPlanoTit);

    // The headings print over each block, under its plan.
    qrbColunas->enabled = false;
    // A block is a plan, or a plan with one fund, and a change in Bloco starts a new one. The
    // extra 16 units by fund hold the CNPJ line: the rule under the headings falls at 56 of 60, or
    // at 72 of 76.
    qrgPlano = Partes->Grupo(QStringLiteral("Bloco"), porFundo ? 76 : 60);
    // Without funds every plan begins on a new page; the blocks by fund follow one another on the
    // same page.
    qrgPlano->forceNewPage = !porFundo;
    d::CabecalhoPlano(qrgPlano, &sqlLinhas, 4);
    double y = 40;
    if (porFundo) {
        d::Rotulo(qrgPlano, QStringLiteral("lblFunCgc"), 10, y, 95, QStringLiteral("Cnpj do Fundo:"));
        rpt::Item *cnpj = qrgPlano->addExpression(QStringLiteral("dbFunCgc"), QRectF(108, y, 160, 14), [this] {
            return QVariant(FormataCPFCNPJ(vek::sql::toText(sqlLinhas.value(QStringLiteral("FUNCGC")))));
        });
        cnpj->font = rpt::designFont(QStringLiteral("Arial"), 8);
        // Moves the headings and their rule below the CNPJ line.
        y += 16;
    }
    constexpr double xValor = 430, larguraValor = 150, xNumero = 590, larguraNumero = 118;
    d::Rotulo(qrgPlano, QStringLiteral("lblProvisoes"), 10, y, 200, QStringLiteral("Provisões"));
    d::Rotulo(qrgPlano, QStringLiteral("lblValores"), xValor, y, larguraValor, QStringLiteral("Valores"), Qt::AlignRight);
    d::Rotulo(qrgPlano, QStringLiteral("lblNumBenef"), xNumero, y, larguraNumero, QStringLiteral("Nº Benef."),
              Qt::AlignRight);
    qrgPlano->addShape(QStringLiteral("shpColunas"), QRectF(0, y + 16, qrgPlano->width(), 1),
                       rpt::ShapeKind::HorizontalLine);
    // Numbering and sum belong to one block. Both are cleared as its header prints, before the
    // first line adds to them; otherwise a block would carry on from the one before.
    qrgPlano->beforePrint = [this](rpt::Band &, bool &) {
        ReiniciaNumeracao();
        total_ = {};
    };

    // The line: numbered title, value and count, "---" for what is missing.
    dbcmpTitulo->rect.setWidth(xValor - 20);
    // The value and its dashes share one rectangle, so they must move together; the count below
    // follows the same scheme with lblTracoNumero.
    dbvdrValor->rect = QRectF(xValor, 1, larguraValor, 15);
    lblTraco->rect = dbvdrValor->rect;
    dbvdrValor->mask = QStringLiteral("#,##0.00");
    dbvdrNumero = DadoRelatorio(qrbDetalhe, QStringLiteral("dbvdrNumero"), QRectF(xNumero, 1, larguraNumero, 15),
                                &sqlLinhas, QStringLiteral("vdrNumero"), QStringLiteral("#0"));
    dbvdrNumero->font.setBold(false);
    dbvdrNumero->alignment = Qt::AlignRight | Qt::AlignTop;
    // A count that prints wipes the dashes that share its place. The label is created only in the
    // next statement, which is fine because the handler reaches it through this when a line
    // prints.
    dbvdrNumero->onPrint = [this](rpt::Item &, QString &) { lblTracoNumero->caption.clear(); };
    lblTracoNumero = RotuloRelatorio(qrbDetalhe, QStringLiteral("lblTracoNumero"), dbvdrNumero->rect, QString(), false);
    lblTracoNumero->alignment = Qt::AlignRight | Qt::AlignTop;
    auto linha = qrbDetalhe->beforePrint;
    // The base's handler runs first because it can refuse the line, and a refused line must not
    // enter the sum. With lines of 100.00, null and 50.00 the block's total is 150.00, and the
    // null line still prints, with its dashes.
    qrbDetalhe->beforePrint = [this, linha](rpt::Band &b, bool &imprime) {
        linha(b, imprime);
        // The dashes are put back for every line, since the line before may have cleared them.
        lblTraco->caption = QStringLiteral("---");
        lblTracoNumero->caption = QStringLiteral("---");
        const QVariant v = sqlLinhas.value(QStringLiteral("vdrValor"));
        if (imprime && !vek::sql::isNull(v))
            total_ += vek::sql::toDecimal(v);
    };

    // "TOTAL:" and the block's sum, 0,00 when the block has no value.
    qrbTotal = qrgPlano->addFooter(QStringLiteral("qrbTotal"), 24);
    qrbTotal->addShape(QStringLiteral("shpTotal"), QRectF(xValor, 1, larguraValor, 1), rpt::ShapeKind::HorizontalLine);
    d::Rotulo(qrbTotal, QStringLiteral("lblTotal"), 10, 4, 100, QStringLiteral("TOTAL:"));
    // Read when the footer prints: the block's lines have been added by then, and the next header
    // has not yet cleared the sum.
    lblValorTotal = qrbTotal->addExpression(
        QStringLiteral("qrxValorTotal"), QRectF(xValor, 4, larguraValor, 14),
        [this] { return QVariant::fromValue(total_); }, QStringLiteral("#,##0.00"));
    lblValorTotal->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
    lblValorTotal->alignment = Qt::AlignRight | Qt::AlignTop;
    Abre();
}

// Both queries return one row per line to print, with the same names for the block, the title, the
// value and the count, so the layout works with either. The order starts with the situation, which
// the parts follow, then keeps the rows of a block together and ends with the field number, which
// sets the order of the lines.
QString TrptValoresProvMat::SqlProvisoes(int tipo, bool porFundo)
{
    const QString tabela = QLatin1String(relprocessos_detail::Tabela(porFundo ? TProcessoPlano::ProvMatFundo
                                                                                : TProcessoPlano::ProvMat));
    const QString plano = QStringLiteral(
        "P.plnCodigo, P.plnNumProc, P.plnAtivo, P.plnSituPlano, P.trgCodigo, P.tpbSeq, TR.trgDescricao, "
        "TB.tpbDescricao");
    // Left joins, so that a plan without a regime or benefit type still prints, with those texts
    // empty.
    const QString tipos = QStringLiteral("LEFT JOIN TiposRegimes TR ON TR.trgCodigo = P.trgCodigo\n"
                                         "LEFT JOIN TiposPlanosBeneficios TB ON TB.tpbSeq = P.tpbSeq\n");
    // The plans of the kind with a value row in the month.
    const QString filtro = QStringLiteral("WHERE P.entCodigo = :entCodigo AND %1\n"
                                          "AND EXISTS (SELECT 1 FROM %2 X WHERE X.entCodigo = P.entCodigo "
                                          "AND X.mrfMesAno = :mrfMesAno AND X.plnCodigo = P.plnCodigo)\n")
                               .arg(FiltroTipoPlano(tipo, QStringLiteral("P.tpCodigo")), tabela);
    const QString ordem = OrdemSituacao(QStringLiteral("P.plnSituPlano"));
    // By plan, this condition sits on the join to the fields. By fund it goes inside the subquery,
    // so that a fund without values keeps one row with null fields; in the outer WHERE it would
    // remove that fund from the report.
    const QString campos = QStringLiteral("B.quaID = :quaId AND B.cmpSuperNormal = :superNormal AND ")
                           + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"));
    // A plan with one value in a quadro of ten fields gives ten rows, nine of them with a null
    // value. CampoExcluido is not null where PlanosCriticas lists the field for the plan's benefit
    // type and regime together; a plan with either of them null matches nothing there.
    if (!porFundo)
        // Every field of the quadro for every plan, with the plan's value where there is one.
        return QStringLiteral("SELECT %1, P.plnCodigo AS Bloco, B.cmpID, B.cmpTitulo, B.cmpFormatacao, VC.cmpNumero, "
                              "V.vdrValor, V.vdrNumero, PC.cmpID AS CampoExcluido\n"
                              "FROM Planos P\n%2"
                              "INNER JOIN bib_DefCampos B ON %3\n"
                              "INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID\n"
                              "LEFT JOIN ValoresProvMat V ON V.cmpID = B.cmpID AND V.entCodigo = P.entCodigo "
                              "AND V.mrfMesAno = :mrfMesAno AND V.plnCodigo = P.plnCodigo\n"
                              "LEFT JOIN PlanosCriticas PC ON PC.cmpID = B.cmpID AND PC.tpbSeq = P.tpbSeq "
                              "AND PC.trgCodigo = P.trgCodigo\n"
                              "%4ORDER BY %5, P.plnNumProc, P.plnCodigo, VC.cmpNumero")
            .arg(plano, tipos, campos, filtro, ordem);
    // Every fund of the plan, with the fields the fund has values for.
    return QStringLiteral("SELECT %1, F.funCGC AS FUNCGC, P.plnCodigo || '/' || F.funCGC AS Bloco, L.cmpID, "
                          "L.cmpTitulo, L.cmpFormatacao, L.cmpNumero, L.vdrValor, L.vdrNumero\n"
                          "FROM Planos P\n"
                          "INNER JOIN PlanosCNPJ F ON F.entCodigo = P.entCodigo AND F.plnCodigo = P.plnCodigo\n%2"
                          "LEFT JOIN (SELECT V.entCodigo, V.plnCodigo, V.funCGC, B.cmpID, B.cmpTitulo, B.cmpFormatacao, "
                          "VC.cmpNumero, V.vdrValor, V.vdrNumero FROM ValoresProvMatFundo V\n"
                          "  INNER JOIN bib_DefCampos B ON B.cmpID = V.cmpID\n"
                          "  INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID\n"
                          "  WHERE V.mrfMesAno = :mrfMesAno AND %3) L\n"
                          "  ON L.entCodigo = P.entCodigo AND L.plnCodigo = P.plnCodigo AND L.funCGC = F.funCGC\n"
                          "%4ORDER BY %5, P.plnNumProc, P.plnCodigo, F.funCGC, L.cmpNumero")
        .arg(plano, tipos, campos, filtro, ordem);
}

void TrptValoresProvMat::Abre()
{
    // The company and the lines are separate queries here, unlike in the plan-row reports, so the
    // company and month are also bound to sqlLinhas below. The quadro comes from the catalogue
    // member and selects the fields of the kind.
    QuaId = Membro.quadro;
    AbreEntidade();
    DefineParametro(sqlLinhas, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(sqlLinhas, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(sqlLinhas, QStringLiteral("quaId"), QuaId, vek::FieldType::Integer);
    DefineParametro(sqlLinhas, QStringLiteral("superNormal"), true, vek::FieldType::Boolean);
    // Adds a parameter for kinds 1 and 2 only; the families carry their types in the SQL text.
    DefineTipoPlano(sqlLinhas.params(), TipoPlano);
    sqlLinhas.open();
    // Must follow the opening of sqlLinhas, which holds the situation that the parts read.
    Partes->AoAbrir();
}

// --- the print procedures

void ImprimeContribuicoesArrecadadas(bool Preview, int TipoPlano)
{
    // The constructor lays out and opens the report, so an unknown kind raises here, before any
    // preview or printing. The print functions below work the same way.
    TRptFaixasPlano rel(TProcessoPlano::Contribuicoes, TipoPlano);
    ImprimeSeHouverDados(rel, Preview, TReacaoVazio::TituloSobre);
}

void ImprimeBeneficiosPagos(bool Preview, int TipoPlano)
{
    TRptFaixasPlano rel(TProcessoPlano::Beneficios, TipoPlano);
    ImprimeSeHouverDados(rel, Preview, TReacaoVazio::TituloSobre);
}

void ImprimeResgatesPagos(bool Preview, int TipoPlano)
{
    TRptResgatesPagos rel(TipoPlano);
    ImprimeSeHouverDados(rel, Preview, TReacaoVazio::TituloSobre);
}

void ImprimeValoresProvMat(bool Preview, int TipoPlano)
{
    // false selects the report by plan, which every kind in the table has.
    TrptValoresProvMat rel(TipoPlano, false);
    ImprimeSeHouverDados(rel, Preview, TReacaoVazio::TituloSobre);
}

void ImprimeValoresProvMatFundo(bool Preview, int TipoPlano)
{
    // Only kinds 4 and 7 have a quadro by fund; for 1 and 2 the constructor raises the error that
    // the kind does not have this report.
    TrptValoresProvMat rel(TipoPlano, true);
    ImprimeSeHouverDados(rel, Preview, TReacaoVazio::TituloSobre);
}
