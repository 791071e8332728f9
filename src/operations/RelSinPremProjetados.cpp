/*
 * Builds and prints a quadro whose columns are not fixed: the catalogue fields valid in the month
 * decide both the query's text and the printed lines. The constructor reads the premium and claim
 * titles, writes one SQL column per title, opens the query and lays out the fixed captions.
 * MontaCampos then adds a caption, a value and a total for each title, finding its column by name.
 * The two title vectors are the shared state and must stay unchanged from the building of the
 * query to the end of MontaCampos. ImprimeSinistrosPremiosProjetados runs these steps in order and
 * stops with a message when the query has no rows.
 */
#include "operations/RelSinPremProjetados.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/InsereControlesQR.h"
#include "operations/SinPremProjetados.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"

namespace rpt = vek::report;

namespace relsinpremprojetados_detail {

// Joins the field ids with commas for an SQL IN list: fields 5 and 7 give "5,7".
QString Lista(const std::vector<TTituloProjecao> &titulos)
{
    QStringList ids;
    for (const TTituloProjecao &t : titulos)
        ids << QString::number(t.cmpID);
    return ids.join(QLatin1Char(','));
}

// Where each side's lines go: the left position of its captions.
struct Lado {
    double x;
    // Becomes part of the names of the printed items: field 5 on the premium side gives
    // lblPremio5, lblTotalPremio5, dbPremio5 and qrxPremio5.
    const char *nome;
    // A pointer to member, so that one constant table serves whichever report object MontaCampos
    // runs on.
    std::vector<TTituloProjecao> TRptSinistrosPremiosProjetados::*titulos;
};
const Lado Lados[] = {{10, "Premio", &TRptSinistrosPremiosProjetados::TitulosPremios},
                      {390, "Sinistro", &TRptSinistrosPremiosProjetados::TitulosSinistros}};

// The lines start at 60, just below the side headings, which end at 55 (40 plus 15), and step down
// by 20. A value starts 125 to the right of its caption: at 135 for premiums and at 515 for
// claims.
constexpr double TopoLinhas = 60, AlturaLinha = 20, DistanciaValor = 125;
const QString Mascara = QStringLiteral("#,##0.00");

} // namespace relsinpremprojetados_detail

std::vector<TTituloProjecao> TitulosProjecoes(vek::sql::Connection &conexao, QDate mes, int grupamento)
{
    // Grouping by cmpID gives a field one line even if several of its VigenciaCampos rows are
    // valid in the month; the lowest cmpNumero then sets its place and cmpID settles ties. NULLIF
    // turns a blank short title into NULL, so that COALESCE moves on to the full title.
    vek::data::DataSet q(conexao,
                         QStringLiteral("SELECT D.cmpID, COALESCE(NULLIF(D.cmpTituloResumido, ''), D.cmpTitulo) AS Titulo "
                                        "FROM bib_DefCampos D INNER JOIN VigenciaCampos V ON V.cmpID = D.cmpID "
                                        "WHERE D.quaID = :quaID AND D.cmpGrupamento = :cmpGrupamento "
                                        "AND ")
                                        + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":mrfMesAno"))
                                        + QStringLiteral(" "
                                        "GROUP BY D.cmpID ORDER BY MIN(V.cmpNumero), D.cmpID"));
    DefineParametro(q, QStringLiteral("quaID"), QuadroSinPremProjetados, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("cmpGrupamento"), grupamento, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    q.open();
    std::vector<TTituloProjecao> titulos;
    for (q.first(); !q.eof(); q.next())
        titulos.push_back({static_cast<int>(q.fieldByName(QStringLiteral("cmpID")).asInteger()),
                           q.fieldByName(QStringLiteral("Titulo")).asString()});
    return titulos;
}

QString ColunaProjecao(int cmpID)
{
    // The query's alias, the field lookup and the total's expression take the name from here, so
    // they cannot drift apart. Field 12 gives ID_12.
    return QStringLiteral("ID_%1").arg(cmpID);
}

QString SqlProjecoesRelatorio(const std::vector<TTituloProjecao> &premios,
                              const std::vector<TTituloProjecao> &sinistros)
{
    namespace d = relsinpremprojetados_detail;
    // The ids are the catalogue's integers: they are written into the text.
    QString colunas;
    for (const auto *lado : {&premios, &sinistros}) {
        const QString ids = d::Lista(*lado);
        // With premium fields 5 and 7 and claim field 9, a block that holds just a value of 100
        // for field 5 gives ID_5 = 100, ID_7 = 0 and ID_9 = NULL. The outer CASE counts the rows
        // of the whole side and has no ELSE, hence the NULL; the inner one picks out the single
        // field.
        for (const TTituloProjecao &t : *lado)
            colunas += QStringLiteral(", CASE WHEN SUM(V.cmpID IN (%1)) > 0 THEN "
                                      "SUM(CASE WHEN V.cmpID = %2 THEN COALESCE(V.sppValor, 0) ELSE 0 END) END AS %3")
                           .arg(ids)
                           .arg(t.cmpID)
                           .arg(ColunaProjecao(t.cmpID));
    }
    // The filter takes the ids of both sides, so a block with values on one side still gets its
    // row, while values of other fields create none.
    std::vector<TTituloProjecao> todos = premios;
    todos.insert(todos.end(), sinistros.begin(), sinistros.end());
    // The start row is joined without RegOperacao: the regions of a line share its start date and
    // NTA type. Being an inner join, it drops a line that has no start row.
    return QStringLiteral("SELECT V.graCodigo, R.ramNome, V.ramCodigo, V.RegOperacao, I.sppDataInicio, I.sppTipoNTA%1 "
                          "FROM ValoresSinPremProjetados V "
                          "INNER JOIN SinPremProjetadosDataInicio I ON I.entCodigo = V.entCodigo "
                          "AND I.mrfMesAno = V.mrfMesAno AND I.graCodigo = V.graCodigo AND I.ramCodigo = V.ramCodigo "
                          "INNER JOIN RamosSeguros R ON R.ramCodigo = V.ramCodigo AND R.graCodigo = V.graCodigo "
                          "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND V.cmpID IN (%2) "
                          "GROUP BY V.graCodigo, V.ramCodigo, V.RegOperacao, I.sppDataInicio, I.sppTipoNTA "
                          "ORDER BY V.graCodigo, V.ramCodigo, V.RegOperacao")
        .arg(colunas, d::Lista(todos));
}

// The titles are read in the initialiser list because the body builds the query's text from them;
// 0 selects the premiums and 1 the claims.
TRptSinistrosPremiosProjetados::TRptSinistrosPremiosProjetados()
    : TRelDadosMes(QStringLiteral("Quadro 82 - Sinistros e Prêmios Projetados"), QString()),
      TitulosPremios(TitulosProjecoes(*ConexaoBase, MesAnoAtual, 0)),
      TitulosSinistros(TitulosProjecoes(*ConexaoBase, MesAnoAtual, 1))
{
    // Its columns follow the catalogue of the month: the text is set, then bound.
    qryDados.setSql(SqlProjecoesRelatorio(TitulosPremios, TitulosSinistros));
    DefineParametro(qryDados, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(qryDados, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    AbreDados();

    banDados = Detalhe(80);
    banDados->addShape(QStringLiteral("shpDados"), QRectF(0, 0, banDados->width(), 1), rpt::ShapeKind::HorizontalLine);
    CamposRelatorio(banDados, &qryDados,
                    {{"Grupo:", "graCodigo", 10, 4, 40, 30},
                     {"Nome do Ramo: ", "ramNome", 100, 4, 88, 394},
                     {"Reg. Oper.:", "RegOperacao", 10, 22, 60, 30},
                     {"Data de Inicio:", "sppDataInicio", 120, 22, 80, 70, "dd/mm/yyyy"},
                     {"Tipo NTA:", "sppTipoNTA", 300, 22, 55, 300}});
    RotuloRelatorio(banDados, QStringLiteral("lblPremios"), QRectF(10, 40, 100, 15), QStringLiteral("Prêmios "));
    RotuloRelatorio(banDados, QStringLiteral("lblSinistros"), QRectF(390, 40, 100, 15), QStringLiteral("Sinistros"));

    banTotais = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("banTotais"), 100);
    banTotais->addShape(QStringLiteral("shpTotais"), QRectF(0, 0, banTotais->width(), 1), rpt::ShapeKind::HorizontalLine);
    RotuloRelatorio(banTotais, QStringLiteral("lblTotais"), QRectF(10, 20, 100, 15), QStringLiteral("Totais"));
    RotuloRelatorio(banTotais, QStringLiteral("lblTotaisPremios"), QRectF(10, 60, 100, 15), QStringLiteral("Prêmios"));
    RotuloRelatorio(banTotais, QStringLiteral("lblTotaisSinistros"), QRectF(390, 60, 100, 15),
                    QStringLiteral("Sinistros"));
}

void TRptSinistrosPremiosProjetados::MontaCampos(TInsereControlesQR &fabrica, const QFont &fonte)
{
    namespace d = relsinpremprojetados_detail;
    const QString consulta = QStringLiteral("qryDados");
    // The totals' expressions refer to the query by this name, so it is registered before any of
    // them is added.
    fabrica.DefineConsulta(consulta, &qryDados);
    const QStringList campos = qryDados.fieldNames();
    for (const d::Lado &lado : d::Lados) {
        const QString nome = QLatin1String(lado.nome);
        // Each side starts again from the top, so lists of different lengths print side by side.
        double t = d::TopoLinhas;
        for (const TTituloProjecao &titulo : this->*lado.titulos) {
            const QString id = QString::number(titulo.cmpID), coluna = ColunaProjecao(titulo.cmpID);
            const QString rotulo = titulo.Titulo + QLatin1Char(':');
            fabrica.InsereLabel(100, false, banDados->color, lado.x, t, 15, banDados, rotulo, fonte, Qt::AlignRight)
                ->name = QStringLiteral("lbl") + nome + id;
            fabrica.InsereLabel(100, false, banTotais->color, lado.x, t + 20, 15, banTotais, rotulo, fonte,
                                Qt::AlignRight)
                ->name = QStringLiteral("lblTotal") + nome + id;
            // The value is bound by the column's position in the open query, found by name. The
            // query was written from the same titles, so the column is there.
            fabrica.InsereDBText(&qryDados, int(campos.indexOf(coluna)), lado.x + d::DistanciaValor, t, banDados,
                                 d::Mascara, fonte, Qt::AlignRight)
                ->name = QStringLiteral("db") + nome + id;
            // Adds the column up over the report's rows, for example SUM(qryDados.ID_5). It stands
            // 22 below the detail's position, since the summary band has its own heading lines
            // above.
            fabrica.InsereExpr(lado.x + d::DistanciaValor, t + 22, banTotais, d::Mascara,
                               QStringLiteral("SUM(%1.%2)").arg(consulta, coluna), Qt::AlignRight, fonte)
                ->name = QStringLiteral("qrx") + nome + id;
            t += d::AlturaLinha;
        }
    }
}

void ImprimeSinistrosPremiosProjetados(bool Preview)
{
    TRptSinistrosPremiosProjetados rel;
    // The constructor has already opened the query, so the test comes before the run-time lines
    // are built.
    if (rel.qryDados.isEmpty()) {
        AvisoRelatorio(QStringLiteral(
            "Não foram preenchidas informações sobre Quadro 82 - Sinistros / Prêmios Projetados."));
        return;
    }
    TInsereControlesQR fabrica;
    const QFont fonte = rpt::designFont(QStringLiteral("Arial"), 8);
    rel.MontaCampos(fabrica, fonte);
    rel.Imprime(Preview);
}
