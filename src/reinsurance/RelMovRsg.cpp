/*
 * Prints five variants of the monthly reinsurance movements from one report class driven by a
 * table. A row of Membros gives the titles, the source tables and the amount columns; SqlMovRsg
 * turns it into a query and the TfrmRelatMovRsg constructor into headings and detail columns. The
 * number of amounts decides between two sets of column widths. The month is read once while the
 * report is built, and the page header uses it to decide whether the modality column stays.
 */
#include "reinsurance/RelMovRsg.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "platform/sql/Values.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rpt = vek::report;

namespace relmovrsg_detail {

// Each entry pairs a heading with a field of the movement table, in printing order from left to
// right. The same field name goes into the SELECT list, the display format and the item names, so
// a change here reaches all three.
const TColunaMovRsg Cedidos[] = {{"Cessões", "cesCessoes"},
                                 {"Recuperações", "cesRecuperacoes"},
                                 {"Comissão Resseguradora", "cesComissaoResseg"},
                                 {"Lucro", "cesLucro"},
                                 {"Corretagem", "cesCorretagem"},
                                 {"Outros", "cesOutros"}};
const TColunaMovRsg Aceitos[] = {{"Aceites", "actAceites"},
                                 {"Indenizações", "actIndenizacao"},
                                 {"Comissão Resseguradora", "actComissaoResseg"},
                                 {"Lucro", "actLucro"},
                                 {"Broken", "actBroker"},
                                 {"Outros", "actOutros"}};
// Reads three of the fields of Aceitos under other headings. With only three amounts the report
// takes the wide layout.
const TColunaMovRsg AceitosRating[] = {{"Prêmios Aceitos", "actAceites"},
                                       {"Indenizações", "actIndenizacao"},
                                       {"Comissões Devidas", "actComissaoResseg"}};

// Quadro is the key MembroMovRsg searches by, so it must stay unique: the first match wins. The
// three flags are, in order, Aceite, PorGrupo and TrocaModalidade. Valores is a span that only
// refers to the arrays above, which therefore need static storage.
const TMembroMovRsg Membros[] = {
    {133, "Quadro 51 - Mapas Demonstrativos - Movimento de Resseguro - Repasse",
     "Não foram preenchidas informações sobre Quadro 51 - Mapas Demonstrativos - Movimento de Resseguro.", false,
     false, true, "Ramo", "Resseguradora", Cedidos},
    {318, "Quadro 51A - Mapas Demonstrativos - Movimento de Resseguro Aceite",
     "Não foram preenchidas informações sobre Quadro 51A - Mapas Demonstrativos - Movimento de Resseguro Aceites.",
     true, false, false, "Ramos", "Resseguradora / Seguradoras", Aceitos},
    {332, "Quadro 51R - Mapas Demonstrativos por Grupos - Movimento de Resseguro - Repasse",
     "Não foram preenchidas informações sobre Quadro 51R - Mapas Demonstrativos por Grupos - Movimento de "
     "Resseguro.",
     false, true, true, "Grupo", "Resseguradora", Cedidos},
    {333, "Quadro 51AR - Mapas Demonstrativos por Grupos - Movimento de Resseguro - Aceite",
     "Não foram preenchidas informações sobre Quadro 51AR - Mapas Demonstrativos por Grupos - Movimento de "
     "Resseguro - Aceites.",
     true, true, false, "Ramos", "Resseguradora / Seguradoras", Aceitos},
    {321, "Quadro 100 - Mapas Demonstrativos - Movimento de Resseguros- Aceites",
     "Não foram preenchidas informações sobre Quadro Quadro 100 - Movimentação de Resseguros - Aceites.", true,
     false, true, "Ramo", "Resseguradora", AceitosRating},
};

// Where the columns sit on the landscape page: line or group, contract,
// reinsurer, modality, then the amounts side by side, a blank apart, sharing
// what the texts leave of the line. An amount's column holds the widest its
// field holds ("-999.999.999.999.999,00", 123 units at 8 points) where the
// line has room; six amounts take room from the texts, which wrap, and
// print it a little smaller.
struct TColunasMovRsg {
    double XRamo, LRamo, XContrato, LContrato, XResseguradora, LResseguradora, XModalidade, LModalidade, XValores;
};
// Each text column starts 5 units after the end of the one before: 0 + 155 gives 160, and 405 +
// 120 gives 530 for the first amount.
constexpr TColunasMovRsg Largas{0, 155, 160, 85, 250, 150, 405, 120, 530};
// The same columns with gaps of 4 units, so that the amounts can start at 432 instead of 530.
constexpr TColunasMovRsg Estreitas{0, 120, 124, 85, 213, 105, 322, 106, 432};
constexpr double LarguraLinha = 1047, Intervalo = 3, LarguraMaiorValor = 123;

double PassoValores(const TColunasMovRsg &c, qsizetype valores)
{
    // Width of one amount column including its gap. Intervalo is added once because the last
    // column needs no gap after it: six narrow columns get (1047 + 3 - 432) / 6 = 103, and the
    // last ends at 432 + 6 * 103 - 3 = 1047. The maximum with 1 avoids dividing by zero when there
    // are no amounts.
    return std::floor((LarguraLinha + Intervalo - c.XValores) / double(std::max<qsizetype>(valores, 1)));
}

const TColunasMovRsg &ColunasMovRsg(qsizetype valores)
{
    // Three amounts get a step of 173 in the wide layout, 170 without the gap, which is at least
    // 123, so Largas is kept. Six would get 86, or 83 without the gap, so Estreitas is taken and
    // gives them 100 each.
    return PassoValores(Largas, valores) - Intervalo >= LarguraMaiorValor ? Largas : Estreitas;
}

const QDate InicioModalidade(2008, 4, 1);

} // namespace relmovrsg_detail

std::span<const TMembroMovRsg> MembrosMovRsg()
{
    return relmovrsg_detail::Membros;
}

const TMembroMovRsg &MembroMovRsg(int quadro)
{
    // An unknown number throws instead of returning a default, so callers must pass a Quadro found
    // in the table.
    for (const TMembroMovRsg &m : MembrosMovRsg())
        if (m.Quadro == quadro)
            return m;
    throw std::out_of_range("MembroMovRsg");
}

QString SqlMovRsg(const TMembroMovRsg &m)
{
    // Alias of the movement table throughout the query. The contract table is called C1 so that it
    // doesn't clash with the C used for cessions.
    const QString mov = m.Aceite ? QStringLiteral("Ace") : QStringLiteral("C");
    QString valores;
    // Each field brings its own leading comma, because the list is appended straight after crsID
    // in the final SELECT.
    for (const TColunaMovRsg &c : m.Valores)
        valores += QStringLiteral(", %1.%2").arg(mov, QLatin1String(c.Campo));
    const QString tabela = QLatin1String(m.Aceite ? (m.PorGrupo ? "AceitesR" : "Aceites")
                                                  : (m.PorGrupo ? "CessoesR" : "Cessoes"));
    const QString contratos = m.PorGrupo ? QStringLiteral("ContratosResseguroR") : QStringLiteral("ContratosResseguro");
    // The accepted members leave out the rows without a catalogue modality.
    const QString modalidade = m.Aceite ? QStringLiteral("INNER") : QStringLiteral("LEFT");
    QString item, itens, ordem;
    if (m.PorGrupo) {
        // This fragment holds the last selected column as well as the FROM and its first join, so
        // it must stay right after the SELECT list. Both branches name the column RamNome, which
        // lets the report print a group or a line through the same item.
        item = QStringLiteral("R.grrNome AS RamNome\n"
                              "  FROM %1 %2\n"
                              " INNER JOIN GruposResseguros R ON R.grrCodigo = %2.grrCodigo\n")
                   .arg(tabela, mov);
        // Keeps a row when its group belongs to some contract of the company and month; the
        // subquery does not compare the contract itself.
        itens = QStringLiteral("%1.grrCodigo IN (SELECT grrCodigo FROM ContratosResseguroGruposR\n"
                               "                 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno)")
                    .arg(mov);
        ordem = QStringLiteral("R.grrCodigo");
    } else {
        // The accepted rows find their line by its code alone.
        item = QStringLiteral("R.graCodigo || ' - ' || R.ramNome AS RamNome\n"
                              "  FROM %1 %2\n"
                              " INNER JOIN RamosSeguros R ON R.ramCodigo = %2.ramCodigo%3\n")
                   .arg(tabela, mov,
                        m.Aceite ? QString() : QStringLiteral(" AND R.graCodigo = %1.graCodigo").arg(mov));
        itens = QStringLiteral("%1.ramCodigo IN (SELECT ramCodigo FROM ContratosResseguroRamosSeguros\n"
                               "                 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno)")
                    .arg(mov);
        ordem = QStringLiteral("R.ramCodigo");
    }
    // The contract must match in company and month as well as in crsID, and the reinsurer must be
    // in V_OPERACAORESSEGURADORAS for that same month, or the row is left out. All seven pieces go
    // in through one arg call, so text already inserted is not searched again for place markers.
    return QStringLiteral("SELECT V.rsgNome, %1.rsgID, %1.crsID%2, C1.crsNumero, %1.CmpId, BDC.cmpTitulo,\n"
                          "       %3"
                          " INNER JOIN %4 C1 ON C1.crsID = %1.crsID AND C1.entCodigo = %1.entCodigo\n"
                          "                  AND C1.mrfMesAno = %1.mrfMesAno\n"
                          " %5 JOIN bib_DefCampos BDC ON BDC.cmpID = %1.CmpId\n"
                          " INNER JOIN V_OPERACAORESSEGURADORAS V ON V.mrfMesAno = %1.mrfMesAno\n"
                          "                  AND V.entCodigo = %1.entCodigo AND V.rsgID = %1.rsgID\n"
                          " WHERE C1.entCodigo = :entCodigo AND C1.mrfMesAno = :mrfMesAno\n"
                          "   AND %6\n"
                          " ORDER BY %7, %1.crsID, %1.rsgID")
        .arg(mov, valores, item, contratos, modalidade, itens, ordem);
}

bool ModalidadeVisivel(const TMembroMovRsg &m, QDate mes)
{
    // An unknown month counts as visible. For a member with TrocaModalidade, March 2008 gives
    // false and 1 April 2008 gives true; the other members show the column in every month.
    return !m.TrocaModalidade || !mes.isValid() || mes >= relmovrsg_detail::InicioModalidade;
}

TfrmRelatMovRsg::TfrmRelatMovRsg(const TMembroMovRsg &m) : Membro(m), sqlMovRsg(ConexaoBase, SqlMovRsg(m))
{
    using namespace relmovrsg_detail;
    // The columns laid out below reach 1047 units across and need the landscape page.
    DefinePaisagem();
    lblTitulo->caption = QString::fromUtf8(m.Titulo);
    qrBasico.title = lblTitulo->caption;
    AbreEntidade();
    DefineParametro(sqlMovRsg, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlMovRsg, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    sqlMovRsg.open();
    // Left invalid for members without TrocaModalidade or when the header query has no row;
    // ModalidadeVisivel then answers true.
    if (m.TrocaModalidade && !sqlEntidade.isEmpty())
        MesReferencia = vek::sql::toDate(sqlEntidade.value(QStringLiteral("mrfMesAno")));
    for (const TColunaMovRsg &c : m.Valores)
        sqlMovRsg.setDisplayFormat(QLatin1String(c.Campo), QStringLiteral("#,##0.00"));
    qrBasico.dataSource = &sqlMovRsg;

    // The column headings, under the page header of every page.
    qrbTitulos = qrbHeader->addChild(QStringLiteral("qrbTitulos"), 32);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 16);
    // Makes a heading and its data item with the same x and width, named "lbl" and "db" plus the
    // field. The header's beforePrint finds items by these names, so the prefixes and the field
    // spelling must match there. Amounts are right-aligned and stay on one line.
    auto coluna = [this](const QString &campo, const QString &titulo, double x, double largura,
                         Qt::Alignment alinhamento) {
        rpt::Item *t = RotuloRelatorio(qrbTitulos, QStringLiteral("lbl") + campo, QRectF(x, 2, largura, 28), titulo);
        t->wordWrap = true;
        t->alignment = alinhamento | Qt::AlignBottom;
        rpt::Item *d = DadoRelatorio(qrbDetalhe, QStringLiteral("db") + campo, QRectF(x, 1, largura, 14), &sqlMovRsg,
                                     campo);
        d->alignment = alinhamento | Qt::AlignTop;
        // A name longer than its column goes on over more lines; the row grows.
        if (alinhamento & Qt::AlignLeft) {
            d->wordWrap = true;
            d->autoStretch = true;
        }
    };
    const TColunasMovRsg &l = ColunasMovRsg(m.Valores.size());
    coluna(QStringLiteral("RamNome"), QString::fromUtf8(m.PrimeiroTitulo), l.XRamo, l.LRamo, Qt::AlignLeft);
    coluna(QStringLiteral("crsNumero"), QStringLiteral("Contrato de Resseguro"), l.XContrato, l.LContrato,
           Qt::AlignLeft);
    coluna(QStringLiteral("rsgNome"), QString::fromUtf8(m.TituloResseguradora), l.XResseguradora, l.LResseguradora,
           Qt::AlignLeft);
    coluna(QStringLiteral("cmpTitulo"), QStringLiteral("Modalidade"), l.XModalidade, l.LModalidade, Qt::AlignLeft);
    // The step includes the gap, so each column is drawn Intervalo narrower. In the narrow layout
    // six amounts start at 432, 535 and so on up to 947.
    const double passo = PassoValores(l, m.Valores.size());
    double x = l.XValores;
    for (const TColunaMovRsg &c : m.Valores) {
        coluna(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), x, passo - Intervalo, Qt::AlignRight);
        x += passo;
    }
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, 30, qrbTitulos->width(), 2),
                         rpt::ShapeKind::HorizontalLine);

    // Before the modality was asked for, its column goes and the reinsurer's widens.
    qrbHeader->beforePrint = [this, larga = l.XModalidade + l.LModalidade - l.XResseguradora](rpt::Band &, bool &) {
        // Runs whenever the header prints. The sizes set below are absolute, so repeating them on
        // later pages changes nothing more. The widened reinsurer column is 405 + 120 - 250 = 275
        // units in the wide layout and 322 + 106 - 213 = 215 in the narrow one.
        if (ModalidadeVisivel(Membro, MesReferencia))
            return;
        // Heading and detail bands are changed together so the columns stay aligned; the amounts
        // keep their places.
        for (rpt::Band *b : {qrbTitulos, qrbDetalhe}) {
            for (const char *nome : {"lblcmpTitulo", "dbcmpTitulo"})
                if (rpt::Item *it = b->item(QLatin1String(nome)))
                    it->rect.setSize(QSizeF(0, 0));
            for (const char *nome : {"lblrsgNome", "dbrsgNome"})
                if (rpt::Item *it = b->item(QLatin1String(nome)))
                    it->rect.setWidth(larga);
        }
    };
}

void ImprimeMovRsg(const TMembroMovRsg &m, bool Preview)
{
    // The report keeps a reference to m, which has to live until printing is over.
    TfrmRelatMovRsg rel(m);
    ImprimeSeHouverDados(rel, Preview, QString::fromUtf8(m.Vazio));
}
