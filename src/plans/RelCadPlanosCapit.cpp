/*
 * Builds and prints the landscape register of capitalisation plans from two queries, one for the
 * plans and one for the sale periods. The constructor opens the plans first, because the period
 * query takes its plan code from the current plan row. While printing, each plan's group resets a
 * flag and the sub-detail band reopens the period query, so the lines below a plan are its own.
 * The band handlers keep the report's address, so the object must stay where it was built until
 * printing ends.
 */
#include "plans/RelCadPlanosCapit.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "plans/RegrasPlanosCapit.h"

namespace rpt = vek::report;

// The comparison is exact and case-sensitive, so "pu" or a blank code gives an empty text.
QString FormaPagamentoCapit(const QString &codigo)
{
    if (codigo == QLatin1String("PU"))
        return QStringLiteral("Pagamento único");
    if (codigo == QLatin1String("PM"))
        return QStringLiteral("Pagamento mensal");
    return {};
}

TrptCadPlanCapit::TrptCadPlanCapit() : sqlPeriodo(ConexaoBase)
{
    DefinePaisagem();
    lblTitulo->caption = QStringLiteral("Cadastro de Planos de Capitalização");
    sqlEntidade.setSql(QStringLiteral(
        "SELECT T2.entNome, T2.mrfMesAno, T1.entCodigo, T1.plnCodigo, T1.plnNumProc, T1.plnNomePlano, "
        "T1.plnNomeFantasia, T1.plnPeriodo, T1.plnFormaPagamento, TM3.tpmdDescricao "
        "FROM Planos T1 JOIN Entidades T2 ON T2.entCodigo = T1.entCodigo AND T2.mrfMesAno = :mrfMesAno "
        "LEFT JOIN TiposPlanosModalidades TM3 ON TM3.tpmdID = T1.tpmdID "
        "WHERE T1.entCodigo = :entCodigo AND T1.tpCodigo = :tpCodigo ORDER BY T1.plnNumProc, T1.plnCodigo"));
    DefineParametro(sqlEntidade, QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao, vek::FieldType::Integer);
    CampoTexto(sqlEntidade, QStringLiteral("FormaPagamento"), QStringLiteral("plnFormaPagamento"), FormaPagamentoCapit);
    // AbrePeriodos reads plnCodigo from this query, so the plans must be open before it is first
    // called below.
    AbreEntidade();
    sqlPeriodo.setSql(QStringLiteral("SELECT * FROM Periodo WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo "
                                     "ORDER BY perInicioComercializacao"));
    AbrePeriodos();
    qrBasico.dataSource = &sqlEntidade;

    qrgPlano = qrBasico.addGroup(QStringLiteral("qrgPlano"), 44, QStringLiteral("plnCodigo"));
    struct Coluna {
        const char *titulo, *campo;
        double x, largura;
    };
    // Each column starts 5 units after the previous one ends: the process ends at 0 + 150 = 150
    // and the name starts at 155. Widening one means shifting those to its right.
    const Coluna colunas[] = {{"N° do Processo", "plnNumProc", 0, 150},
                              {"Nome do Plano", "plnNomePlano", 155, 230},
                              {"Nome Fantasia", "plnNomeFantasia", 390, 200},
                              {"Per. Capit.", "plnPeriodo", 595, 60},
                              {"Forma de Pagamento", "FormaPagamento", 660, 120},
                              {"PLNCodigo", "plnCodigo", 785, 60},
                              {"Tipo de Modalidade", "tpmdDescricao", 850, 195}};
    for (const Coluna &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        RotuloRelatorio(qrgPlano, QStringLiteral("lbl") + campo, QRectF(c.x, 4, c.largura, 15), QString::fromUtf8(c.titulo));
        DadoRelatorio(qrgPlano, QStringLiteral("db") + campo, QRectF(c.x, 22, c.largura, 15), &sqlEntidade, campo);
    }
    qrgPlano->addShape(QStringLiteral("shpPlano"), QRectF(0, 1, qrgPlano->width(), 1), rpt::ShapeKind::HorizontalLine);
    qrgPlano->beforePrint = [this](rpt::Band &, bool &) { PrimeiroPeriodo = true; };

    QRSubDetail1 = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("QRSubDetail1"), 18);
    QRSubDetail1->dataSource = &sqlPeriodo;
    // Runs the period query again for the plan being printed; without it the band would keep the
    // periods loaded in the constructor.
    QRSubDetail1->beforeRows = [this](rpt::Band &) { AbrePeriodos(); };
    rpt::Item *inicio = RotuloRelatorio(QRSubDetail1, QStringLiteral("lblInicio"), QRectF(155, 1, 100, 15),
                                        QStringLiteral("Início de Vigência:"));
    DadoRelatorio(QRSubDetail1, QStringLiteral("dbperInicioComercializacao"), QRectF(260, 1, 70, 15), &sqlPeriodo,
                  QStringLiteral("perInicioComercializacao"));
    rpt::Item *cancelamento = RotuloRelatorio(QRSubDetail1, QStringLiteral("lblCancelamento"), QRectF(390, 1, 80, 15),
                                              QStringLiteral("Cancelamento:"));
    DadoRelatorio(QRSubDetail1, QStringLiteral("dbperCancelamento"), QRectF(475, 1, 70, 15), &sqlPeriodo,
                  QStringLiteral("perCancelamento"));
    QRSubDetail1->beforePrint = [this, inicio, cancelamento](rpt::Band &, bool &) {
        inicio->enabled = cancelamento->enabled = PrimeiroPeriodo;
    };
    // Cleared after the line has printed, so with three periods the first line has captions and
    // dates and the other two have dates only.
    QRSubDetail1->afterPrint = [this](rpt::Band &) { PrimeiroPeriodo = false; };
}

// Depends on the current row of sqlEntidade, so call it only with that query open and placed on
// the wanted plan.
void TrptCadPlanCapit::AbrePeriodos()
{
    DefineParametro(sqlPeriodo, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlPeriodo, QStringLiteral("plnCodigo"), sqlEntidade.value(QStringLiteral("plnCodigo")),
                    vek::FieldType::Integer);
    sqlPeriodo.open();
}

void ImprimeCadPlanCapit(bool Preview)
{
    // The constructor already runs the queries, so the data is loaded before the check for an
    // empty report.
    TrptCadPlanCapit rel;
    ImprimeSeHouverDados(rel, Preview, QString());
}
