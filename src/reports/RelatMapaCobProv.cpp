/*
 * Builds and prints a one-page study comparing the assets offered by a company with the provisions
 * they must cover, for two groups of provisions. The TRptMapaCobProv constructor does the work in
 * a fixed order: it lays out the form, reads the provisions and tied assets into Dados, has
 * CalculaCobProv turn them into named cells, and copies each cell to the form item of the same
 * name. Those names are the only link between calculation and layout, so a label renamed on one
 * side must be renamed on the other. ImprimeMapaCobProv then prints, or shows a notice when the
 * net provisions have no row.
 */
#include "reports/RelatMapaCobProv.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "operations/BalancoRegras.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

namespace rpt = vek::report;

namespace relatmapacobprov_detail {

// The rows of the form: the kind of asset, its caption (one or two lines) and
// the limit of each group as a fraction of the group's base (0: no limit).
struct LinhaCobProv {
    // Last part of the cell names: kind 'A' in group 2 gives "lblOferecido2A". It also selects the
    // amount in Oferta.
    char tipo;
    const char *titulo;
    const char *subtitulo;
    // Printed text only. The calculation uses the fraction beside it, and nothing derives one from
    // the other, so a changed limit means changing both.
    const char *limite2;
    double fracao2;
    const char *limite3;
    double fracao3;
};
// The row order is the print order. Four rows of 32 units starting at 112 end at 240, where the
// closing line is drawn, so another row means moving that line and the totals. A new letter also
// needs its own case in Oferta, or it would show the amount of 'O'.
const LinhaCobProv Linhas[] = {
    {'T', "Títulos Públicos Federais", nullptr, "--------", 0, "--------", 0},
    {'A', "Ações e Quotas de Fundos", "Mútuos de Ações", "Máx. 50", 0.5, "Máx. 50", 0.5},
    {'I', "Imóveis e Dir Res da Venda", "Terrenos e Dir Res da Venda", "Máx. 30", 0.3, "--------", 0},
    {'O', "Outras Aplicações", nullptr, "Máx. 80", 0.8, "Máx. 60", 0.6},
};

// Each digit serves as name suffix, as heading text ("2º Grupo") and as the test that picks the
// group's base. The position in the array also indexes XGrupo, so both arrays keep the same order.
const char *const Grupos[] = {"2", "3"};

// %1 is the name given to the value column, so one text serves both provisions. The join needs the
// company's Entidades row in the same month: without it no row comes back, even when the value
// exists.
const char *const SqlProvisao =
    "SELECT VP.entCodigo AS ENTCODIGO, VP.mrfMesAno AS MRFMESANO, VP.vdrValor AS %1, E.entNome AS ENTNOME "
    "FROM ValoresProvTec VP, Entidades E "
    "WHERE VP.cmpID = :CMPID AND VP.mrfMesAno = :MRFMESANO AND E.mrfMesAno = :MRFMESANO "
    "AND VP.entCodigo = :ENTCODIGO AND VP.entCodigo = E.entCodigo AND VP.valSituPlano = :SITUPLANO";

// The tied assets of both groups by kind: the cover value of real estate ("I"),
// the valuation of every other kind.
const char *const SqlBensOferecidos =
    "SELECT BV.grpCodigo AS GRUPO, TB.bemIndicador AS TIPOBEM, "
    "EXACTSUM(IIF((TB.bemIndicador <> 'I'), BV.bmvValorAvaliacao, BV.bmvValorCobertura)) AS TOTAL "
    "FROM BensVinculados BV, TiposBens TB "
    "WHERE BV.entCodigo = :ENTCODIGO AND BV.mrfMesAno = :MRFMESANO "
    "AND BV.bmvOperacaoVinculada = :VINCULO AND BV.bemCodigo = TB.bemCodigo "
    "AND BV.grpCodigo IN (:GRUPO2, :GRUPO3)%1 "
    "GROUP BY BV.grpCodigo, TB.bemIndicador";

// Codes that stopped counting as cover in 2008.
const char *const CodigosExcluidos[] = {"3034", "3035", "3027"};

// Shared starting text: the form's amounts show it before the study runs, and a group without a
// positive base keeps it in its excess and total cells, apart from the offered total.
const QString Zero = QStringLiteral("0,00");

using vek::text::Decimal;

// Plain cell in black. A negative amount passed here keeps its minus sign instead of getting the
// parentheses of Contra.
TCelulaCobProv Valor(const Decimal &v)
{
    return {vek::text::formatDecimal(QStringLiteral("#,##0.00"), v), false};
}

// An amount against the company, between parentheses, in red.
TCelulaCobProv Contra(const Decimal &v)
{
    // Expects the size of the amount as a positive number, since the parentheses already stand for
    // the sign. Callers negate a shortfall before passing it.
    return {QLatin1Char('(') + vek::text::formatDecimal(QStringLiteral("#,##0.00"), v) + QLatin1Char(')'), true};
}

// A limit: the fraction of the base, taken as it is shown (15 significant
// digits), so that an amount equal to its limit is no excess, whatever the
// binary product.
Decimal Limite(double fracao, const Decimal &base)
{
    return Decimal::fromDouble(fracao * base.toDouble());
}

// Maps a form row to the amounts read. The default branch serves 'O', and would also catch a
// letter without a case.
Decimal Oferta(const TOfertaCobProv &o, char tipo)
{
    switch (tipo) {
    case 'T': return o.T;
    case 'A': return o.A;
    case 'I': return o.I + o.M; // real estate and land are one row
    default: return o.O;
    }
}

// Form geometry (landscape, report units).
constexpr double XDiscriminacao = 10, LarguraDiscriminacao = 215;
// Each group takes 390 units, as its last column starts at 285 and is 105 wide. The first
// therefore runs from 235 to 625 and the second from 640 to 1030.
constexpr double XGrupo[] = {235, 640};
// Offsets from the left edge of a group, not page positions, so both groups share them.
constexpr double XLimite = 0, XLimiteRS = 65, XOferecido = 175, XExcesso = 285, LarguraValor = 105;
constexpr double YLinhas = 112, AlturaLinhaBem = 32, YTotais = 246, AlturaTotal = 18;

} // namespace relatmapacobprov_detail

vek::text::Decimal DiferencaCortada(const vek::text::Decimal &a, const vek::text::Decimal &b)
{
    using vek::text::Decimal;
    // The cut is made on the text, so this conversion must write a decimal comma and all the
    // decimals that Decimal keeps.
    QString texto = (a - b).toText(Decimal::Scale, false);
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    // Keeps the comma and two digits. In "12,3456" the comma is at index 2, so the text is cut to
    // 5 characters, "12,34". Text without a comma stays whole.
    if (virgula >= 0)
        texto.truncate(virgula + 3);
    Decimal cortada; // "-0,00" is zero: no shortfall
    Decimal::parse(QByteArrayView(texto.toLatin1()), &cortada);
    return cortada;
}

// Pure calculation: it reads no database and touches no form item, so it can be run on any
// TDadosCobProv. Both groups go through the same steps and differ only in base and limit
// fractions.
TCelulasCobProv CalculaCobProv(const TDadosCobProv &d)
{
    namespace x = relatmapacobprov_detail;
    TCelulasCobProv c;
    using vek::text::Decimal;
    // Base of group 2: the net provisions less the PGBL part. With C = 1,000 and P = 200 it is
    // 800. Group 3 uses K directly.
    const Decimal n2 = d.C - d.P;
    c[QStringLiteral("lblProvNaoComp")] = x::Valor(n2);
    c[QStringLiteral("lblProvComp")] = x::Valor(d.K);
    c[QStringLiteral("lblProvLiq")] = x::Valor(d.C);
    c[QStringLiteral("lblProvPGBL")] = x::Valor(d.P);
    for (const char *grupo : x::Grupos) {
        const bool segundo = *grupo == '2';
        const QString g = QLatin1String(grupo);
        const TOfertaCobProv &oferta = segundo ? d.grupo2 : d.grupo3;
        const Decimal base = segundo ? n2 : d.K;
        const Decimal soma = oferta.Soma();
        // Gives every cell of the group a value before the base is tested, so that leaving early
        // below still yields a complete set. The limit amount starts blank rather than zero, and
        // stays blank for kinds without a limit.
        for (const x::LinhaCobProv &l : x::Linhas) {
            const QString k = g + QLatin1Char(l.tipo);
            c[QStringLiteral("lblOferecido") + k] = x::Valor(x::Oferta(oferta, l.tipo));
            c[QStringLiteral("lblLimiteRS") + k] = {};
            c[QStringLiteral("lblExcesso") + k] = {x::Zero};
        }
        c[QStringLiteral("lblTotalOferecido") + g] = x::Valor(soma);
        for (const char *nome : {"lblDeclarado", "lblIrregularidades", "lblAceitos", "lblApurado"})
            c[QLatin1String(nome) + g] = {x::Zero};
        // A zero or negative base gives no meaningful limits or coverage. The group then shows
        // only what was offered, with zeros in the other totals.
        if (!(base > Decimal()))
            continue;
        Decimal irregularidades;
        for (const x::LinhaCobProv &l : x::Linhas) {
            const double fracao = segundo ? l.fracao2 : l.fracao3;
            // Zero means no limit, not a limit of nothing: the whole offer is accepted and adds
            // nothing to the irregularities.
            if (fracao <= 0)
                continue;
            const QString k = g + QLatin1Char(l.tipo);
            const Decimal limite = x::Limite(fracao, base);
            const Decimal oferecido = x::Oferta(oferta, l.tipo);
            c[QStringLiteral("lblLimiteRS") + k] = x::Valor(limite);
            // Only the part above the limit is refused. With a base of 1,000 and a fraction of 0.5
            // the limit is 500, so an offer of 620 has an excess of 120, while exactly 500 has
            // none.
            if (oferecido > limite) {
                irregularidades += oferecido - limite;
                c[QStringLiteral("lblExcesso") + k] = x::Contra(oferecido - limite);
            }
        }
        // Two results are shown: declared counts all that was offered, verified counts only what
        // was accepted. With a base of 1,000, a sum of 1,020 and irregularities of 120, declared
        // is 20, accepted is 900 and verified is -100.
        const Decimal declarado = DiferencaCortada(soma, base);
        // The sign is dropped for Contra: a sum of 900 against a base of 1,000 gives -100, shown
        // as 100 in red parentheses.
        c[QStringLiteral("lblDeclarado") + g] = declarado.isNegative() ? x::Contra(-declarado) : x::Valor(declarado);
        if (irregularidades > Decimal())
            c[QStringLiteral("lblIrregularidades") + g] = x::Contra(irregularidades);
        c[QStringLiteral("lblAceitos") + g] = x::Valor(soma - irregularidades);
        c[QStringLiteral("lblApurado") + g] = x::Valor(soma - irregularidades - base);
    }
    return c;
}

// Chooses the field codes and rules in force for a month. The limits are first days of months, so
// mes should be one too: 15 June 2000 would already get the newer codes.
TMesCobProv MesCobProv(QDate mes)
{
    // June 2000 is a month of its own kind: it still reads the older codes, but no longer shows
    // the net provisions, whose test below is strict. From July 2000 the codes are 385 and 387,
    // with 0 for the PGBL field.
    const bool antigos = mes <= QDate(2000, 6, 1);
    return {antigos ? 373 : 385, antigos ? 378 : 387, antigos ? 1398 : 0, mes < QDate(2000, 6, 1),
            mes >= QDate(2008, 1, 1)};
}

TRptMapaCobProv::TRptMapaCobProv()
{
    namespace x = relatmapacobprov_detail;
    // Comes before the layout, because MontaFormulario measures its lines and boxes from the width
    // of the detail band.
    DefinePaisagem();
    lblTitulo->caption = QStringLiteral("Mapa de Estudo da Cobertura das Provisões");
    const TMesCobProv mes = MesCobProv(Referencia.MesAno);
    // The company's net provisions are the form's one row and its header.
    sqlEntidade.setSql(QString::fromLatin1(x::SqlProvisao).arg(QLatin1String("VALSGPROVTECPROVLIQ")));
    // The detail band holds the whole form, so the single row of this query prints it once.
    qrBasico.dataSource = &sqlEntidade;
    // Must precede the filling of the cells at the end, which looks items up by name. It also
    // precedes the early return, so the form is laid out even when nothing is read.
    MontaFormulario(mes.mostraLiquidas);

    // Nothing is read when the market has no quadro 16.
    if (!BuscaIdQuadro(*ConexaoBase, QStringLiteral("16"), Referencia.Mercado))
        return;
    DefineParametro(sqlEntidade, QStringLiteral("ENTCODIGO"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("MRFMESANO"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(sqlEntidade, QStringLiteral("CMPID"), mes.campoLiquidas, vek::FieldType::Integer);
    DefineParametro(sqlEntidade, QStringLiteral("SITUPLANO"), QStringLiteral("N"), vek::FieldType::String);
    sqlEntidade.open();
    // Only the net provisions decide whether there is something to print. Missing committed
    // provisions, PGBL values or assets count as zero and do not stop the report.
    Imprimir = !sqlEntidade.isEmpty();
    // The column is read only when there is a row. Its name must equal the alias put into the SQL
    // text above.
    Dados.C = Imprimir ? vek::sql::toDecimal(sqlEntidade.value(QStringLiteral("VALSGPROVTECPROVLIQ"))) : vek::text::Decimal();
    Dados.K = LeProvisao(mes.campoComprometidas, "VALSGPROVTECNCOMP");
    {
        vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT EXACTSUM(vdrValor) AS TOTALBENEFACONC FROM ValoresPGBLMov "
                                                       "WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MRFMESANO "
                                                       "AND cmpID = :CMPID"));
        DefineParametro(q, QStringLiteral("ENTCODIGO"), Referencia.Empresa, vek::FieldType::String);
        DefineParametro(q, QStringLiteral("MRFMESANO"), Referencia.MesAno, vek::FieldType::DateTime);
        DefineParametro(q, QStringLiteral("CMPID"), mes.campoBeneficiosPgbl, vek::FieldType::Integer);
        q.exec();
        Dados.P = q.next() ? vek::sql::toDecimal(q.value(0)) : vek::text::Decimal(); // no row sums to null: 0
    }
    // Fills Dados.grupo2 and Dados.grupo3, so it has to run before CalculaCobProv.
    LeBensOferecidos(mes.excluiCodigos);

    Celulas = CalculaCobProv(Dados);
    for (auto it = Celulas.cbegin(); it != Celulas.cend(); ++it) {
        rpt::Item *item = qrbDetalhe->item(it.key());
        // A cell without a form item is passed over silently. A misspelt name therefore raises no
        // error: the item just keeps the caption it was laid out with.
        if (!item)
            continue;
        item->caption = it->texto;
        item->color = it->vermelho ? QColor(Qt::red) : QColor(Qt::black);
    }
}

// Reads one provision of the current company and month, or zero when there is no row. The column
// name goes straight into the SQL text as an alias and is used again to fetch the value, so it
// must be a constant of the code, not data.
vek::text::Decimal TRptMapaCobProv::LeProvisao(int campo, const char *coluna)
{
    vek::sql::Query q(*ConexaoBase, QString::fromLatin1(relatmapacobprov_detail::SqlProvisao).arg(QLatin1String(coluna)));
    DefineParametro(q, QStringLiteral("ENTCODIGO"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MRFMESANO"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(q, QStringLiteral("CMPID"), campo, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("SITUPLANO"), QStringLiteral("N"), vek::FieldType::String);
    q.exec();
    return q.next() ? vek::sql::toDecimal(q.value(QLatin1String(coluna))) : vek::text::Decimal();
}

void TRptMapaCobProv::LeBensOferecidos(bool excluiCodigos)
{
    namespace x = relatmapacobprov_detail;
    // Stays empty for months before 2008, so the query then has no BEM parameters. That is why
    // they are bound further down under the same condition.
    QString exclusao;
    if (excluiCodigos)
        exclusao = QStringLiteral(" AND TB.bemCodigo NOT IN (:BEM1, :BEM2, :BEM3)");
    vek::sql::Query q(*ConexaoBase, QString::fromLatin1(x::SqlBensOferecidos).arg(exclusao));
    DefineParametro(q, QStringLiteral("ENTCODIGO"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MRFMESANO"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(q, QStringLiteral("VINCULO"), QStringLiteral("S"), vek::FieldType::String);
    DefineParametro(q, QStringLiteral("GRUPO2"), QStringLiteral("2"), vek::FieldType::String);
    DefineParametro(q, QStringLiteral("GRUPO3"), QStringLiteral("3"), vek::FieldType::String);
    // The loop count, the three placeholders in the exclusion text and the size of
    // CodigosExcluidos go together: another code means changing all three.
    if (excluiCodigos)
        for (int i = 0; i < 3; ++i)
            DefineParametro(q, QStringLiteral("BEM%1").arg(i + 1), QLatin1String(x::CodigosExcluidos[i]),
                            vek::FieldType::String);
    q.exec();
    // Rows may come in any order, and a kind without assets has no row, leaving its amount as it
    // was. The grouping in the query is what lets totals be assigned instead of added up.
    while (q.next()) {
        // The query admits only groups 2 and 3, so whatever is not "2" belongs to group 3.
        // Trimming allows for padded codes.
        TOfertaCobProv &o = vek::sql::toText(q.value(QStringLiteral("GRUPO"))).trimmed() == QLatin1String("2") ? Dados.grupo2
                                                                                                               : Dados.grupo3;
        // Brought to the form of the letters tested below. A kind other than these five is ignored
        // and does not enter the study.
        const QString tipo = vek::sql::toText(q.value(QStringLiteral("TIPOBEM"))).trimmed().toUpper();
        const vek::text::Decimal total = vek::sql::toDecimal(q.value(QStringLiteral("TOTAL")));
        if (tipo == QLatin1String("T"))
            o.T = total;
        else if (tipo == QLatin1String("A"))
            o.A = total;
        else if (tipo == QLatin1String("I"))
            o.I = total;
        else if (tipo == QLatin1String("M"))
            o.M = total;
        else if (tipo == QLatin1String("O"))
            o.O = total;
    }
}

// Creates all the items with fixed names and starting texts, without reading data. The month
// matters only for whether the net provisions are shown.
void TRptMapaCobProv::MontaFormulario(bool mostraLiquidas)
{
    namespace x = relatmapacobprov_detail;
    // Created first, since the helpers below add their items to this band. Its height of 340
    // leaves room for the last line, at 336.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 340);
    const double largura = qrbDetalhe->width();
    auto rotulo = [this](const QString &nome, const QRectF &r, const QString &texto, bool negrito = true) {
        return RotuloRelatorio(qrbDetalhe, nome, r, texto, negrito);
    };
    // An amount: right-aligned, "0,00" until the study fills it.
    auto valor = [&](const QString &nome, double xv, double y, double w = x::LarguraValor) {
        // The item's name is the key under which CalculaCobProv delivers its amount.
        rpt::Item *it = rotulo(nome, QRectF(xv, y, w, 15), x::Zero, false);
        it->alignment = Qt::AlignRight | Qt::AlignTop;
        return it;
    };
    auto linha = [this, largura](const QString &nome, double y) {
        qrbDetalhe->addShape(nome, QRectF(0, y, largura, 1), rpt::ShapeKind::HorizontalLine);
    };

    // The bases of the groups.
    for (int i = 0; i < 2; ++i) {
        const double gx = x::XGrupo[i];
        const QString g = QLatin1String(x::Grupos[i]);
        rotulo(QStringLiteral("lblGrupo") + g, QRectF(gx, 0, 390, 15), g + QStringLiteral("º Grupo"));
    }
    rotulo(QStringLiteral("lblCapProvNaoComp"), QRectF(x::XGrupo[0], 18, 190, 15), QStringLiteral("Provisões Não Comprometidas :"));
    valor(QStringLiteral("lblProvNaoComp"), x::XGrupo[0] + 175, 18);
    rotulo(QStringLiteral("lblCapProvComp"), QRectF(x::XGrupo[1], 18, 190, 15), QStringLiteral("Provisões Comprometidas :"));
    valor(QStringLiteral("lblProvComp"), x::XGrupo[1] + 175, 18);
    // Until May 2000 the base of the second group is shown with its parts.
    rpt::Item *capLiq = rotulo(QStringLiteral("lblCapProvLiq"), QRectF(x::XGrupo[0], 34, 190, 15),
                               QStringLiteral("Provisões Líquidas :"));
    rpt::Item *liq = valor(QStringLiteral("lblProvLiq"), x::XGrupo[0] + 175, 34);
    rpt::Item *capPgbl = rotulo(QStringLiteral("lblCapProvPGBL"), QRectF(x::XGrupo[0], 50, 190, 15),
                                QStringLiteral("Provisões Líquidas de PGBL :"));
    rpt::Item *pgbl = valor(QStringLiteral("lblProvPGBL"), x::XGrupo[0] + 175, 50);
    // The items are always created and filled, and only hidden in later months, so the calculation
    // need not know which month it serves.
    for (rpt::Item *it : {capLiq, liq, capPgbl, pgbl})
        it->enabled = mostraLiquidas;
    linha(QStringLiteral("shpBases"), 70);

    // Column headings.
    rotulo(QStringLiteral("lblDiscriminacao"), QRectF(x::XDiscriminacao, 76, x::LarguraDiscriminacao, 15),
           QStringLiteral("Discriminação "));
    rotulo(QStringLiteral("lblDeAtivos"), QRectF(x::XDiscriminacao, 90, x::LarguraDiscriminacao, 15),
           QStringLiteral("de Ativos"));
    for (int i = 0; i < 2; ++i) {
        const double gx = x::XGrupo[i];
        const QString g = QLatin1String(x::Grupos[i]);
        rpt::Item *lim = rotulo(QStringLiteral("lblColLimite") + g, QRectF(gx + x::XLimite, 83, 60, 15), QStringLiteral("Limite"));
        lim->alignment = Qt::AlignHCenter | Qt::AlignTop;
        int n = 0;
        for (const auto &[xc, titulo] : {std::pair{x::XLimiteRS, "Limite em R$"}, std::pair{x::XOferecido, "Bens Oferecidos"},
                                         std::pair{x::XExcesso, "Excesso"}}) {
            // The number tells the three columns apart and the suffix the groups: "lblCol1_2" is
            // the limit amount heading of group 2.
            rpt::Item *it = rotulo(QStringLiteral("lblCol%1_").arg(++n) + g, QRectF(gx + xc, 83, x::LarguraValor, 15),
                                   QString::fromUtf8(titulo));
            it->alignment = Qt::AlignRight | Qt::AlignTop;
        }
        // Stands 5 units left of the group, in the gap between the columns, and runs down to the
        // last horizontal line.
        qrbDetalhe->addShape(QStringLiteral("shpGrupo") + g, QRectF(gx - 5, 0, 1, 336), rpt::ShapeKind::VerticalLine);
    }
    linha(QStringLiteral("shpTitulos"), 106);

    // The kinds of asset.
    for (std::size_t r = 0; r < std::size(x::Linhas); ++r) {
        const x::LinhaCobProv &l = x::Linhas[r];
        const double y = x::YLinhas + double(r) * x::AlturaLinhaBem;
        const QString k(QLatin1Char(l.tipo));
        rotulo(QStringLiteral("lblBem") + k, QRectF(x::XDiscriminacao, y, x::LarguraDiscriminacao, 15),
               QString::fromUtf8(l.titulo), false);
        // The second line starts 14 units lower and is 15 high, so it ends at 29, inside the 32
        // units of the row.
        if (l.subtitulo)
            rotulo(QStringLiteral("lblBemSub") + k, QRectF(x::XDiscriminacao, y + 14, x::LarguraDiscriminacao, 15),
                   QString::fromUtf8(l.subtitulo), false);
        for (int i = 0; i < 2; ++i) {
            const double gx = x::XGrupo[i];
            const QString gk = QLatin1String(x::Grupos[i]) + k;
            rpt::Item *lim = rotulo(QStringLiteral("lblLimite") + gk, QRectF(gx + x::XLimite, y, 60, 15),
                                    QString::fromUtf8(i == 0 ? l.limite2 : l.limite3), false);
            lim->alignment = Qt::AlignHCenter | Qt::AlignTop;
            // Starts blank instead of "0,00", because a zero here would read as a limit of nothing
            // for the kinds that have no limit.
            valor(QStringLiteral("lblLimiteRS") + gk, gx + x::XLimiteRS, y)->caption.clear();
            valor(QStringLiteral("lblOferecido") + gk, gx + x::XOferecido, y);
            valor(QStringLiteral("lblExcesso") + gk, gx + x::XExcesso, y);
        }
    }
    linha(QStringLiteral("shpBens"), 240);

    // The totals: offered and accepted under the offer, the rest under the excess.
    const struct {
        // Start of the cell name, completed with the group digit. It must match the names
        // CalculaCobProv uses. The caption at the left adds "Titulo" instead, which keeps the two
        // apart.
        const char *nome;
        const char *titulo;
        double coluna;
    } totais[] = {
        {"lblTotalOferecido", "Total de Bens Oferecidos", x::XOferecido},
        {"lblDeclarado", "Excesso/Insuf. Declarados", x::XExcesso},
        {"lblIrregularidades", "Total das Irregularidades", x::XExcesso},
        {"lblAceitos", "Total de Bens Aceitos", x::XOferecido},
        {"lblApurado", "Excesso/Insuf. Apurados", x::XExcesso},
    };
    for (std::size_t t = 0; t < std::size(totais); ++t) {
        // Five rows of 18 units from 246 end at 336, exactly where the closing line is drawn.
        const double y = x::YTotais + double(t) * x::AlturaTotal;
        rotulo(QLatin1String(totais[t].nome) + QStringLiteral("Titulo"),
               QRectF(x::XDiscriminacao, y, x::LarguraDiscriminacao, 15), QString::fromUtf8(totais[t].titulo));
        for (int i = 0; i < 2; ++i)
            valor(QLatin1String(totais[t].nome) + QLatin1String(x::Grupos[i]), x::XGrupo[i] + totais[t].coluna, y);
    }
    linha(QStringLiteral("shpTotais"), 336);

    // Sign-off boxes and the notice.
    qrbAssinaturas = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbAssinaturas"), 196);
    // Four equal boxes with three gaps of 8 fill the width: a band of 1,024 gives boxes of 250,
    // the second starting at 258.
    const double caixa = (largura - 3 * 8) / 4;
    const char *const responsaveis[] = {"Elaborado por :", "Chefe da Divisão", "Coordenador(a)", "Chefe do Departamento"};
    for (int i = 0; i < 4; ++i) {
        const double cx = i * (caixa + 8);
        const QString n = QString::number(i + 1);
        qrbAssinaturas->addShape(QStringLiteral("shpAssinatura") + n, QRectF(cx, 6, caixa, 84), rpt::ShapeKind::Rectangle);
        RotuloRelatorio(qrbAssinaturas, QStringLiteral("lblResponsavel") + n, QRectF(cx + 5, 10, caixa - 10, 15),
                        QString::fromUtf8(responsaveis[i]));
        RotuloRelatorio(qrbAssinaturas, QStringLiteral("lblRubrica") + n, QRectF(cx + 5, 34, caixa - 10, 15),
                        QStringLiteral("Rubrica"), false);
        // Only the first box asks for the post of the signer, since the captions of the others
        // already name one. The line fits between Rubrica at 34 and Data at 70.
        if (i == 0)
            RotuloRelatorio(qrbAssinaturas, QStringLiteral("lblCargo"), QRectF(cx + 5, 52, caixa - 10, 15),
                            QStringLiteral("Cargo"), false);
        RotuloRelatorio(qrbAssinaturas, QStringLiteral("lblData") + n, QRectF(cx + 5, 70, caixa - 10, 15),
                        QStringLiteral("Data"), false);
    }
    // Begins 8 units below the signature boxes, which end at 90, and ends at 194, within the
    // band's 196.
    qrbAssinaturas->addShape(QStringLiteral("shpObservacoes"), QRectF(0, 98, largura, 96), rpt::ShapeKind::Rectangle);
    RotuloRelatorio(qrbAssinaturas, QStringLiteral("lblObservacoes"), QRectF(5, 102, 100, 15), QStringLiteral("Observações :"));
    // The leading line breaks push the notice down inside the box, leaving space above it for
    // handwritten remarks.
    memAviso = RotuloRelatorio(qrbAssinaturas, QStringLiteral("memAviso"), QRectF(110, 102, 500, 90),
                               QStringLiteral("\n\n\nEste relatório representa uma análise prévia e não\n"
                                              "abrange a resolução 2286/96 em sua totalidade."),
                               false);
}

// Building the object already lays out the form and reads the data, so Imprimir can be tested at
// once. The report lives only until this function returns.
void ImprimeMapaCobProv()
{
    TRptMapaCobProv rel;
    if (!rel.Imprimir) {
        AvisoRelatorio(QStringLiteral("Não existem informações preenchidas para exibição do relatório"));
        return;
    }
    rel.Imprime(false);
}
