/*
 * Lists the fields of one quadro, or of one publication model, that are in force in a month, a
 * numbered row for each. The constructor lays out the bands and binds the detail items to columns
 * by name, without reading any data. Each layout first runs a handler that resets the counter,
 * copies the title and opens the query afresh; the detail handler then counts the rows and sets
 * their weight. TituloQuadro starts empty, so it must be set between construction and layout to
 * appear.
 */
#include "validation/RelQuadrosOperadores.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatBase.h"
#include "frame/Vigencia.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

namespace rpt = vek::report;

namespace relquadrosop_detail {

// One column of the table, from which both its heading and its detail item are made. Adding a
// column means making room among the others: the last one ends at 980 + 67 = 1047, the full width.
struct ColunaOperador {
    const char *titulo;
    // Needs its three-letter prefix, which the constructor cuts off to name the heading; handlers
    // also find items by these names.
    const char *item;
    // Must be a column or alias that both queries select, as the same items serve either.
    const char *campo;   // nullptr: the counter
    double x, largura;
};

// Over the landscape page's width (1047).
const ColunaOperador Colunas[] = {
    {"Número", "txtContador", nullptr, 0, 56},
    {"cmpID", "txtCampo", "campo", 58, 56},
    {"Campo", "txtTitulo", "titulo", 116, 470},
    {"Parcela De", "txtParcela", "parcela", 588, 76},
    {"cmpNumero", "txtNumero", "numero", 666, 80},
    {"Nome do Campo", "txtNome", "nome", 748, 230},
    {"Operador", "txtOperador", "vgcoperador", 980, 67},
};

// The fields of a quadro valid in the month, in their order in the quadro.
const QString SqlCampos = QStringLiteral(
    "SELECT DISTINCT Quadros.quaID, Quadros.quaNum, Quadros.quaNome, bib_DefCampos.cmpID AS campo, "
    "bib_DefCampos.cmpNome AS nome, VigenciaCampos.cmpID, VigenciaCampos.cmpIDParcelaDe AS parcela, "
    "VigenciaCampos.cmpNumero AS numero, VigenciaCampos.cmpNumero, bib_DefCampos.cmpTitulo AS titulo, "
    "bib_DefCampos.cmpFormatacao, VigenciaCampos.vgcOperador "
    "FROM VigenciaCampos LEFT JOIN bib_DefCampos ON bib_DefCampos.cmpID = VigenciaCampos.cmpID "
    "LEFT JOIN Quadros ON Quadros.quaID = bib_DefCampos.quaID "
    "WHERE bib_DefCampos.quaID = :quaID AND ")
    + CondicaoCampoVigente(QStringLiteral("VigenciaCampos"), QStringLiteral(":mes"))
    + QStringLiteral(" ORDER BY VigenciaCampos.cmpNumero");

// The fields of a publication model, in the model's order, restricted to the
// fields of the version of quadro 23 (id 36) in force in the month. The values
// are not printed, so none are read: a join on the month's values would repeat
// each field once per company of the database.
const QString SqlModelo = QStringLiteral(
    "SELECT bib_DefCampos.cmpID AS campo, bib_DefCampos.cmpNome AS nome, VigenciaCampos.cmpNumero, "
    "bib_DefCampos.cmpFormatacao, MC.cpdOrder AS numero, VigenciaCampos.cmpIDParcelaDe AS parcela, "
    "VigenciaCampos.vgcOperador, MC.cpdTitulo, "
    "IIF(MC.cpdTitulo IS NOT NULL, MC.cpdTitulo, bib_DefCampos.cmpTitulo) AS titulo "
    "FROM ModelosCampos AS MC "
    "INNER JOIN bib_DefCampos ON MC.cmpID = bib_DefCampos.cmpID "
    "INNER JOIN VigenciaCampos ON bib_DefCampos.cmpID = VigenciaCampos.cmpID "
    "WHERE EXISTS (SELECT * FROM QuadrosMercado AS QM INNER JOIN bib_DefCampos AS B "
    "ON QM.quaID = B.quaID AND QM.vpcVersao = B.vpcVersao "
    "WHERE QM.quaID = 36 AND ")
    + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mes"))
    + QStringLiteral(" AND bib_DefCampos.cmpID = B.cmpID) "
    "AND MC.modID = :modelo AND ")
    + CondicaoVigente(TCatalogoVigencia::ModelosCampos, QStringLiteral("MC"), QStringLiteral(":mes"))
    + QStringLiteral(" AND ")
    + CondicaoCampoVigente(QStringLiteral("VigenciaCampos"), QStringLiteral(":mes"))
    + QStringLiteral(" ORDER BY MC.cpdOrder");

} // namespace relquadrosop_detail

// The handlers capture this and the report points at the sqlCampos member, so the object must stay
// in place while the report is used. The month label is formatted here once: changing Mes later
// would alter the query but not the printed month.
TrptQuadrosOperadores::TrptQuadrosOperadores(int Quadro_, const QDate &Mes_)
    : sqlCampos(ConexaoBase), Quadro(Quadro_), Mes(Mes_)
{
    using namespace relquadrosop_detail;
    qrQuadros.name = QStringLiteral("qrQuadros");
    qrQuadros.page.orientation = rpt::Orientation::Landscape;
    qrQuadros.printIfEmpty = true;
    qrQuadros.firstPageHeader = true;
    qrQuadros.dataSource = &sqlCampos;
    qrQuadros.exportFilters = {rpt::ExportFormat::Csv, rpt::ExportFormat::Html, rpt::ExportFormat::Text};
    // Runs at the start of each layout, so a second preview counts from 1 again and reads current
    // rows.
    qrQuadros.beforePrint = [this](rpt::Report &) {
        Contador = 0;
        lblTitulo->caption = TituloQuadro;
        MontaConsulta();
    };

    qrbCabecalho = qrQuadros.addBand(rpt::BandType::PageHeader, QStringLiteral("qrbCabecalho"), 118);
    const double largura = qrbCabecalho->width();
    auto rotulo = [this](const char *nome, const QRectF &r, const QString &texto, double pontos, bool negrito = false) {
        rpt::Item *it = qrbCabecalho->addLabel(QLatin1String(nome), r, texto);
        it->font = rpt::designFont(QStringLiteral("Arial"), pontos, negrito);
        return it;
    };
    const QImage logo = LogoRelatorio();
    qrbCabecalho->addPicture(QStringLiteral("imgLogo"), QRectF(4, 4, 53, 69), logo, true);
    qrbCabecalho->addPicture(QStringLiteral("imgLogo2"), QRectF(largura - 57, 4, 53, 69), logo, true);
    lblTitulo = rotulo("lblTitulo", QRectF(70, 6, largura - 140, 36), QString(), 12, true);
    lblTitulo->alignment = Qt::AlignCenter;
    lblTitulo->wordWrap = true;
    rotulo("lblMesReferencia", QRectF(70, 50, 120, 16), QStringLiteral("Mês de Referência : "), 9);
    lblMes = rotulo("lblMes", QRectF(192, 50, 60, 16),
                    vek::text::formatDate(QStringLiteral("mm/yyyy"), Mes), 9);
    rpt::Item *data = qrbCabecalho->addSystemData(QStringLiteral("lblData"), QRectF(largura - 330, 50, 140, 16),
                                                  rpt::SystemField::DateTime);
    data->font = rpt::designFont(QStringLiteral("Arial"), 9);
    data->onPrint = [this](rpt::Item &, QString &texto) {
        texto = vek::text::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), qrQuadros.runTime());
    };
    rotulo("lblPag", QRectF(largura - 170, 50, 30, 16), QStringLiteral("Pág:"), 9);
    rpt::Item *pagina = qrbCabecalho->addSystemData(QStringLiteral("lblPagina"), QRectF(largura - 138, 50, 40, 16),
                                                    rpt::SystemField::PageNumber);
    pagina->font = rpt::designFont(QStringLiteral("Arial"), 9);
    qrbCabecalho->addShape(QStringLiteral("shpTitulos"), QRectF(0, 96, largura, 1), rpt::ShapeKind::HorizontalLine);

    qrbDetalhe = qrQuadros.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 17);
    for (const ColunaOperador &c : Colunas) {
        const QString nome = QString::fromLatin1(c.item);
        // The item txtCampo gets the heading lblTituloCampo, for example. Heading and value are
        // inset by 2 on each side, so the column at 58 with width 56 has its items from 60 to 112.
        rpt::Item *t = qrbCabecalho->addLabel(QStringLiteral("lblTitulo") + nome.mid(3), QRectF(c.x + 2, 99, c.largura - 4, 16),
                                              QString::fromUtf8(c.titulo));
        t->font = rpt::designFont(QStringLiteral("Arial"), 9, true);
        // A column without a field takes the running count instead. It is evaluated as the row
        // prints, after the band's handler has counted it, so the third row shows "3 - ".
        rpt::Item *d = c.campo ? qrbDetalhe->addDataText(nome, QRectF(c.x + 2, 1, c.largura - 4, 15), &sqlCampos,
                                                         QString::fromLatin1(c.campo))
                               : qrbDetalhe->addExpression(nome, QRectF(c.x + 2, 1, c.largura - 4, 15),
                                                           [this] { return QString::number(Contador) + QStringLiteral(" - "); });
        d->font = rpt::designFont(QStringLiteral("Arial"), 8);
    }
    txtContador = qrbDetalhe->item(QStringLiteral("txtContador"));
    qrbDetalhe->beforePrint = [this](rpt::Band &banda, bool &) {
        ++Contador;
        // A field with cmpFormatacao 1 has its number, id and title in bold. The weight is set on
        // each row, bold or not, because the items are reused and would otherwise keep that of the
        // row before.
        const bool negrito = vek::sql::toInt(sqlCampos.value(QStringLiteral("cmpFormatacao"))) == 1;
        for (const char *nome : {"txtContador", "txtCampo", "txtTitulo"})
            banda.item(QLatin1String(nome))->font.setBold(negrito);
    };
}

void TrptQuadrosOperadores::MontaConsulta()
{
    using namespace relquadrosop_detail;
    sqlCampos.close();
    // Quadros 236 to 240 stand for models 1 to 5: 238 is listed as model 3. Other ids go to the
    // plain query as they are.
    const bool modelo = Quadro >= 236 && Quadro <= 240;
    sqlCampos.setSql(modelo ? SqlModelo : SqlCampos);
    // The queries have different placeholders, modelo or quaID, so only the one present is set;
    // mes is common to both.
    if (modelo)
        DefineParametro(sqlCampos, QStringLiteral("modelo"), Quadro - 235, vek::FieldType::Integer);
    else
        DefineParametro(sqlCampos, QStringLiteral("quaID"), Quadro, vek::FieldType::Integer);
    DefineParametro(sqlCampos, QStringLiteral("mes"), Mes, vek::FieldType::Date);
    sqlCampos.open();
}

rpt::Document TrptQuadrosOperadores::Documento()
{
    qrQuadros.title = TituloQuadro;
    return rpt::layout(qrQuadros);
}

void TrptQuadrosOperadores::Visualiza()
{
    rpt::preview(Documento());
}
