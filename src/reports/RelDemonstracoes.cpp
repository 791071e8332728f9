/*
 * Defines the financial statements as rows of one member table and adds the three reports that
 * need more than a row. Plain statements go from Demonstracao through MontaCatalogo to
 * ImprimeCatalogo. The subclasses build on the same base but open themselves in their
 * constructors, after changing the layout, the statement, the title or the quadro, so their print
 * procedures only construct them and call ImprimeCatalogo. The base's steps keep their order
 * throughout: statement and Numero first, then the header, then the lines.
 */
#include "reports/RelDemonstracoes.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatLista.h"
#include "frame/Vigencia.h"
#include "operations/BalancoRegras.h"
#include "platform/sql/Values.h"

#include <QScopeGuard>

namespace rpt = vek::report;

namespace reldemonstracoes_detail {

using C = TCabecalhoCatalogo;
using V = TValorCatalogo;

// In the order of TDemonstracao.
const TMembroCatalogo Demonstracoes[] = {
    {.cabecalho = C::Quadro, .numero = "Q22A", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Rotulo,
     .titulo = "Quadro 22A - Balanço Patrimonial - Ativo"},
    {.cabecalho = C::Quadro, .numero = "Q22P", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 22P - Balanço Patrimonial - Passivo"},
    {.cabecalho = C::Quadro, .numero = "Q22PN", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 22PN - Balanço Patrimonial - Passivo Não Operacional"},
    {.cabecalho = C::Quadro, .numero = "Q23", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Rotulo,
     .titulo = "Quadro 23 - Demonstração Resultado no Período"},
    {.cabecalho = C::Quadro, .numero = "Q23R", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 23R - Resultado no Período - Resseguros"},
    {.cabecalho = C::Empresa, .numero = nullptr, .quadro = 38,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 25 - Demonstração Origens e Aplicações de Receitas"},
    {.cabecalho = C::Empresa, .numero = nullptr, .quadro = 338,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 25B- Demonstração - Fluxos de Caixa"},
    {.cabecalho = C::Quadro, .numero = "Q27", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 27- Demonstração - Margem de Solvência"},
    {.cabecalho = C::Quadro, .numero = "Q28", .quadro = 0,
     .tabela = "ValoresBalanDemon", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 28 - Demonstração - Patrimônio Líquido Ajustado", .colunaTitulos = "Nome da Conta",
     .colunaValores = "Societária",
     .tituloAnterior = "Quadro 28 - Demonstração - Limite Operacional", .tituloDesde = 200012},
    {.cabecalho = C::Empresa, .numero = nullptr, .quadro = 150,
     .tabela = "ValoresProvTec", .chave = "valSituPlano", .valor = V::Campo,
     .titulo = "Quadro 16A - Provisões Técnicas em Moeda Estrangeira", .colunaTitulos = "Especificação",
     .colunaValores = "Valor"},
};
// Only the number of rows is checked here. Demonstracao indexes the table by the enum's value, so
// two rows in the wrong order would compile and print each other's statement.
static_assert(std::size(Demonstracoes) == size_t(TDemonstracao::Quantidade),
              "a member for every TDemonstracao, in its order");

// The quaID bound as :quaResultado in SqlModelo. SqlResultado uses :quaId instead, the id that the
// header lookup found.
constexpr int QuadroResultado = 36;
// Takes the place of the member's quadro 38 when TRptOrigensAplicacoesReceitas finds a non-profit
// company.
constexpr int QuadroOrigensSemFins = 223;

// The income statement of the quadro found for the market: its catalogue
// fields of a version of the quadro in force in the month.
const QString SqlResultado = QStringLiteral(
    "SELECT B.cmpID, B.cmpNome, B.cmpTitulo, V.vdrValor, VC.cmpNumero, B.cmpFormatacao "
    "FROM bib_DefCampos B INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
    "LEFT JOIN ValoresBalanDemon V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo "
    "AND V.mrfMesAno = :mrfMesAno AND V.valSituPlano = :chave "
    "WHERE B.quaID = :quaId AND ")
    + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"))
    + QStringLiteral(
        " AND EXISTS (SELECT * FROM QuadrosMercado QM INNER JOIN bib_DefCampos X "
        "ON X.quaID = QM.quaID AND X.vpcVersao = QM.vpcVersao "
        "WHERE QM.quaID = :quaId AND ")
    + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mrfMesAno"))
    + QStringLiteral(" AND X.cmpID = B.cmpID) ORDER BY VC.cmpNumero");

// A publication model: its fields in its order, under its own titles where it
// has them, of a version of quadro 23 in force in the month, whatever quadro
// the header found.
const QString SqlModelo = QStringLiteral(
    "SELECT B.cmpID, B.cmpNome, IIF(MC.cpdTitulo IS NOT NULL, MC.cpdTitulo, B.cmpTitulo) AS cmpTitulo, "
    "MC.cpdTitulo, V.vdrValor, VC.cmpNumero, B.cmpFormatacao "
    "FROM ModelosCampos MC INNER JOIN bib_DefCampos B ON B.cmpID = MC.cmpID "
    "INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
    "LEFT JOIN ValoresBalanDemon V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo "
    "AND V.mrfMesAno = :mrfMesAno AND V.valSituPlano = :chave "
    "WHERE MC.modID = :modID AND ")
    + CondicaoVigente(TCatalogoVigencia::ModelosCampos, QStringLiteral("MC"), QStringLiteral(":mrfMesAno"))
    + QStringLiteral(" AND ")
    + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"))
    + QStringLiteral(
        " AND EXISTS (SELECT * FROM QuadrosMercado QM INNER JOIN bib_DefCampos X "
        "ON X.quaID = QM.quaID AND X.vpcVersao = QM.vpcVersao "
        "WHERE QM.quaID = :quaResultado AND ")
    + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mrfMesAno"))
    + QStringLiteral(" AND X.cmpID = B.cmpID) ORDER BY MC.cpdOrder");

// Models 1 to 6 read their lines from ModelosCampos through SqlModelo; 0 and any other number use
// SqlResultado. NumeroQuadroModelo covers the same range, so a new model must be added in both
// places.
bool ModeloComLinhas(int modelo)
{
    return modelo >= 1 && modelo <= 6;
}

} // namespace reldemonstracoes_detail

// Builds the base report, so it suits only members without a subclass: BalPassivoNaoOp printed
// this way would lack its justification column.
void ImprimeDemonstracao(TDemonstracao d, bool Preview)
{
    std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(Demonstracao(d));
    ImprimeCatalogo(*rel, Preview);
}

// The value is used as an index without a range check, so Quantidade must not be passed.
const TMembroCatalogo &Demonstracao(TDemonstracao d)
{
    return reldemonstracoes_detail::Demonstracoes[static_cast<int>(d)];
}

// The number serves the header lookup in AbreCabecalho, which drops the Q: model 1 is searched as
// "23C". For models 1 to 6 it decides whether the market has the quadro, while the lines
// themselves are chosen by modID.
QString NumeroQuadroModelo(int modelo)
{
    switch (modelo) {
    case 1: return QStringLiteral("Q23C");
    case 2: return QStringLiteral("Q23P");
    case 3: return QStringLiteral("Q23S");
    case 4: return QStringLiteral("Q23PS");
    case 5: return QStringLiteral("Q23SP");
    case 6: return QStringLiteral("Q23R");
    default: return QStringLiteral("Q23");
    }
}

// The base has already laid out two columns and installed its handlers. This constructor narrows
// those columns, adds a third one and opens the report last.
TRptBalPassivoNaoOp::TRptBalPassivoNaoOp()
    : TRptCatalogo(Demonstracao(TDemonstracao::BalPassivoNaoOp)),
      qryJustific(ConexaoBase, QStringLiteral("SELECT CmpID, EntCodigo, mrfMesAno, pnoJustificativa FROM PassivoNaoOperacional "
                                              "WHERE CmpID = :CmpId AND mrfMesAno = :MrfMesAno AND EntCodigo = :Entcodigo"))
{
    // Three columns: the title, the value and the justification.
    dbcmpTitulo->rect = QRectF(10, 1, 290, 15);
    lblColunaValores->rect = QRectF(305, 3, 110, 15);
    // The value and its dash share one rectangle because they take each other's place on a line.
    // Both exist here since the member uses the Campo way; in the Rotulo way these pointers would
    // be null. The columns now run from 10 to 300, 305 to 415 and 430 to 718.
    dbvdrValor->rect = lblTraco->rect = QRectF(305, 1, 110, 15);
    lblColunaJustificativa = RotuloRelatorio(qrbColunas, QStringLiteral("lblColunaJustificativa"), QRectF(430, 3, 200, 15),
                                             QStringLiteral("Justificativa"));
    lblJustificativa = RotuloRelatorio(qrbDetalhe, QStringLiteral("lblJustificativa"), QRectF(430, 1, 288, 15), QString(),
                                       false);
    // A long justification wraps within its 288 width and stretches downwards instead of being cut
    // at one line.
    lblJustificativa->wordWrap = true;
    lblJustificativa->autoStretch = true;
    // The base handler is copied before being replaced, and it runs first in the new one because
    // it resets the dash and decides whether the line prints. Without it, lines without a title
    // would appear.
    auto linha = qrbDetalhe->beforePrint;
    qrbDetalhe->beforePrint = [this, linha](rpt::Band &banda, bool &imprime) {
        linha(banda, imprime);
        // A hidden line is skipped, which spares it a query.
        if (imprime)
            lblJustificativa->caption = Justificativa(int(vek::sql::toInt(sqlLinhas.value(QStringLiteral("cmpID")))));
    };
    Abre();
}

// Runs one query per printed line, keyed by field, month and company. A field without a row gives
// an empty text.
QString TRptBalPassivoNaoOp::Justificativa(int cmpId)
{
    DefineParametro(qryJustific, QStringLiteral("CmpId"), cmpId, vek::FieldType::Integer);
    DefineParametro(qryJustific, QStringLiteral("MrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(qryJustific, QStringLiteral("Entcodigo"), Referencia.Empresa, vek::FieldType::String);
    qryJustific.open();
    // The text is taken out before the query is closed, and closing it lets the next line open it
    // again with another field.
    const QString texto = qryJustific.isEmpty() ? QString() : vek::sql::toText(qryJustific.value(QStringLiteral("pnoJustificativa")));
    qryJustific.close();
    return texto;
}

// Model 0 is the plain income statement under the member's title; other numbers take their title
// from ModelosPublicacao. The base's Abre is not called, because the title and two more parameters
// are settled between the header and the lines.
TRptResultadoPeriodo::TRptResultadoPeriodo(int modelo)
    : TRptCatalogo(Demonstracao(TDemonstracao::ResultadoPeriodo)), Modelo(modelo),
      sqlModelo(ConexaoBase, QStringLiteral("SELECT modDescricao FROM ModelosPublicacao WHERE modID = :mod"))
{
    namespace d = reldemonstracoes_detail;
    // Must be set before AbreCabecalho, which would otherwise fill in the member's own "Q23".
    Numero = NumeroQuadroModelo(Modelo);
    // Replaces the statement the base constructor set, while the query is still closed.
    sqlLinhas.setSql(d::ModeloComLinhas(Modelo) ? d::SqlModelo : d::SqlResultado);
    AbreCabecalho();
    // Without a header row nothing will be printed, so the description is not looked up.
    if (Modelo != 0 && !sqlEntidade.isEmpty()) {
        // A model without its row prints no title.
        DefineParametro(sqlModelo, QStringLiteral("mod"), Modelo, vek::FieldType::Integer);
        sqlModelo.open();
        lblTitulo->caption = sqlModelo.isEmpty() ? QString() : vek::sql::toText(sqlModelo.value(QStringLiteral("modDescricao")));
    }
    // AbreLinhas binds only the parameters common to the catalogue reports, so the two that
    // SqlModelo adds must be defined before it opens the query.
    DefineParametro(sqlLinhas, QStringLiteral("modID"), Modelo, vek::FieldType::Integer);
    DefineParametro(sqlLinhas, QStringLiteral("quaResultado"), d::QuadroResultado, vek::FieldType::Integer);
    AbreLinhas();
}

TRptOrigensAplicacoesReceitas::TRptOrigensAplicacoesReceitas()
    : TRptCatalogo(Demonstracao(TDemonstracao::OrigensAplicacoesReceitas))
{
    // The header query is replaced to bring the company's profit status along, since the choice of
    // quadro below depends on it.
    sqlEntidade.setSql(QStringLiteral("SELECT entCodigo, entNome, mrfMesAno, entFinsLucrativos AS ENTFINSLUCRATIVOS "
                                      "FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    AbreCabecalho();
    // The data decide which of the two quadros prints.
    if (EntidadeSemFinsLucrativos(Referencia.Mercado, vek::sql::toText(sqlEntidade.value(QStringLiteral("ENTFINSLUCRATIVOS"))))) {
        // This must come after AbreCabecalho, which sets QuaId to the member's 38, and before
        // AbreLinhas, which binds it. The title changes with it, so that heading and lines belong
        // to the same quadro.
        QuaId = reldemonstracoes_detail::QuadroOrigensSemFins;
        lblTitulo->caption = QStringLiteral("Quadro 25A- Demonstração Origens e Aplicações de Receitas");
    }
    AbreLinhas();
}

void ImprimeBalPassivoNaoOp(bool Preview)
{
    TRptBalPassivoNaoOp rel;
    ImprimeCatalogo(rel, Preview);
}

void ImprimeResultadoPeriodo(bool Preview)
{
    // Model 0 selects quadro "Q23", the SqlResultado lines and the title from the member table.
    ImprimeResultadoModelo(0, Preview);
}

void ImprimeOrigensAplicacoesReceitas(bool Preview)
{
    TRptOrigensAplicacoesReceitas rel;
    ImprimeCatalogo(rel, Preview);
}

void ImprimeResultadoModelo(int modelo, bool Preview)
{
    // The constructor has already opened header and lines, so ImprimeCatalogo can test at once
    // whether there is something to print.
    TRptResultadoPeriodo rel(modelo);
    ImprimeCatalogo(rel, Preview);
}
