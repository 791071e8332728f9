/*
 * Lays out one reinsurance contract as a printed report, with one body of code serving both
 * contracts by line and contracts by group. The entry points hand a table description to
 * MontaContratoResseguro, which constructs the report, gives up when the contract query is empty,
 * and only then asks for the participation. The constructor opens the queries, ticks the kinds and
 * fills the bands; PreparaParticipacao later swaps in a crosstab when the cover is by items. That
 * order matters, because the crosstab heading hangs from a band the constructor creates and reuses
 * a query it has already opened. Current company, month and contract id filter each query through
 * the same three parameters.
 */
#include "reinsurance/RelContratosRsg.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatLista.h"
#include "frame/RelatUtilU.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

namespace rpt = vek::report;

namespace relcontratosrsg_detail {

// The values are positional, in the order of the struct's fields, and five of them are plain
// strings, so swapping two compiles and merely prints the wrong captions. The closing false sends
// this generation to the printer.
const TRelContratosGeracao PorRamo{"Ramos Cobertos:", "Cobertura por ramo", "(informada para cada ramo)",
                                   "Ramo de Seguro:", "Resseguradora \\ Ramos de Seguro", false};
// Same positions as above, with the group wording. The closing true opens the preview instead of
// printing at once.
const TRelContratosGeracao PorGrupo{"Grupos Cobertos:", "Cobertura por Grupo", "(informada para cada Grupo)",
                                    "Grupo:", "Companhias \\ Grupo de Resseguro", true};

// The seven kinds, in the order of their marks.
const char *const NomesTipos[7] = {"Quota-parte",
                                   "Excedente de responsabilidade",
                                   "Facultativo-obrigatório",
                                   "Excesso de danos por risco/por evento",
                                   "Excesso de danos por catástrofe",
                                   "Excesso de danos por stop loss",
                                   "Excesso de danos agregado"};
constexpr int TipoStopLoss = 5; // index of the stop-loss mark

// Reads a table name through a pointer to member, so a query can be written once with a
// placeholder and pointed at the tables of either generation.
QString Tab(const TGeracaoContratos &g, const char *TGeracaoContratos::*membro)
{
    return QLatin1String(g.*membro);
}

// Binds the three parameters that Onde puts into a query. Company and month come from globals at
// the moment of the call, and both the constructor and PreparaParticipacao call this, so the two
// globals must keep their values between those steps or the report would mix two months.
void Vincula(rpt::QueryDataSource &q, int crsID)
{
    DefineParametro(q, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("crsID"), crsID, vek::FieldType::Integer);
}

// The first column carries no alias because Onde writes it together with the WHERE; the other two
// take theirs from the placeholder.
const char *const DoContrato = "entCodigo = :entCodigo AND %1.mrfMesAno = :mrfMesAno AND %1.crsID = :crsID";

// Builds the filter for one table alias. With "X" the result is "WHERE X.entCodigo = :entCodigo
// AND X.mrfMesAno = :mrfMesAno AND X.crsID = :crsID" and a line break, so an ORDER BY can be
// appended directly.
QString Onde(const QString &alias)
{
    return QStringLiteral("WHERE %1.").arg(alias) + QString::fromLatin1(DoContrato).arg(alias) + QLatin1Char('\n');
}

// The covered items: their text, retentions and crosstab column (id, caption).
QString SqlItens(const TGeracaoContratos &g)
{
    // Both branches must return the same five column names, since LinhasRamos and the crosstab
    // read them without knowing the generation. For groups the code serves as both column key and
    // column caption.
    if (g.PorGrupo)
        return QStringLiteral("SELECT G.grrNome AS Item, X.crrsRetencaoMinima, X.crrsRetencaoMaxima, "
                              "X.grrCodigo AS ColunaID, X.grrCodigo AS Coluna\n"
                              "FROM ContratosResseguroGruposR X INNER JOIN GruposResseguros G ON G.grrCodigo = X.grrCodigo\n")
               + Onde(QStringLiteral("X")) + QStringLiteral("ORDER BY G.grrNome");
    // A line is identified by two codes together. For codes 01 and 14 the key ColunaID is "0114"
    // and the caption Coluna is "01 - 14"; the key has to match the expression PreparaParticipacao
    // uses to spread the participations over the columns.
    return QStringLiteral("SELECT R.graCodigo || ' - ' || R.ramNome AS Item, X.crrsRetencaoMinima, X.crrsRetencaoMaxima, "
                          "X.graCodigo || X.ramCodigo AS ColunaID, X.graCodigo || ' - ' || X.ramCodigo AS Coluna\n"
                          "FROM ContratosResseguroRamosSeguros X INNER JOIN RamosSeguros R "
                          "ON R.ramCodigo = X.ramCodigo AND R.graCodigo = X.graCodigo\n")
           + Onde(QStringLiteral("X")) + QStringLiteral("ORDER BY R.ramNome");
}

} // namespace relcontratosrsg_detail

// Returns a reference to one of two constants that live as long as the program, so the report can
// keep it as a member.
const TRelContratosGeracao &RelContratosGeracao(const TGeracaoContratos &g)
{
    return g.PorGrupo ? relcontratosrsg_detail::PorGrupo : relcontratosrsg_detail::PorRamo;
}

// Pads each code with blanks to an equal share of the line. Three columns give 93 / 3 - 7 = 24
// characters each; from 13 columns on the share is zero or less and the codes follow one another
// without blanks. A code longer than its share is kept whole, which shifts the ones after it.
QString RotuloColunasParticipacao(const QStringList &codigos)
{
    // Without this return an empty list would divide by zero below.
    if (codigos.isEmpty())
        return {};
    const int largura = 93 / int(codigos.size()) - 7;
    QString r;
    for (const QString &c : codigos)
        r += c + QString(std::max<qsizetype>(0, largura - c.size()), QLatin1Char(' '));
    return r;
}

// Builds everything except the crosstab, whether or not the contract exists, so Encontrado has to
// be asked afterwards. The description g is kept by reference and must outlive the report. The
// bands hold functions that capture this object and pointers to its queries, so the report has to
// stay at one address.
TRptContratosResseguro::TRptContratosResseguro(int crsID, const TGeracaoContratos &g)
    : g_(g), r_(RelContratosGeracao(g)), crsID_(crsID)
{
    using namespace relcontratosrsg_detail;
    // All six queries get the connection here, including sqlTitulos, whose text is set only when a
    // crosstab is prepared.
    for (rpt::QueryDataSource *q : {&sqlContrato, &sqlRamos, &sqlTipos, &sqlParticipacao, &sqlTitulos, &sqlTransferencias})
        q->setConnection(ConexaoBase);
    const QString contratos = Tab(g, &TGeracaoContratos::Contratos);
    // The lookups are LEFT JOINs, so a contract with an unset cover type or broker still prints
    // with that value blank. Entidades is an INNER JOIN: without a row for the company in that
    // month the contract counts as not found. The name printed as broker is rssNome, looked up by
    // brkId, and not brkNome.
    sqlContrato.setSql(QStringLiteral("SELECT C.*, T.tcrNome, CR.crcrNome, B.brkNome, P.tpcNome, E.entNome,\n"
                                      "       (SELECT K.rssNome FROM RessegKervo K WHERE K.rssID = C.brkId) AS rssNome\n"
                                      "FROM %1 C\n"
                                      "INNER JOIN Entidades E ON E.entCodigo = C.entCodigo AND E.mrfMesAno = C.mrfMesAno\n"
                                      "LEFT JOIN TiposCoberturaResseguro T ON T.tcrID = C.tcrID\n"
                                      "LEFT JOIN TiposClausulaReintegracao CR ON CR.crcrID = C.crcrID\n"
                                      "LEFT JOIN CorretorasResseguro B ON B.brkCodigo = C.brkCodigo\n"
                                      "LEFT JOIN TiposPrestacaoContas P ON P.tpcID = C.tpcID\n")
                           .arg(contratos)
                       + Onde(QStringLiteral("C")));
    sqlRamos.setSql(SqlItens(g));
    // The kind fields of the catalogue in force in the month, in its order.
    TGradeCatalogo tipos;
    // One table name fills both fields because the values and the list of their fields come from
    // the same table here.
    tipos.Tabela = tipos.TabelaCampos = Tab(g, &TGeracaoContratos::Tipos);
    tipos.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID")};
    tipos.CondicaoCampos = QStringLiteral("EXISTS (SELECT * FROM bib_Tabelas TB WHERE TB.tabNome = B.tabNome "
                                          "AND TB.TABSUPERNORMAL <> 0)");
    sqlTipos.setSql(SqlGradeCatalogo(tipos).Fonte);
    sqlTransferencias.setSql(QStringLiteral("SELECT O.crsNumero, T.trcPremio, T.trcSinistro\n"
                                            "FROM %1 T\n"
                                            "LEFT JOIN %2 O ON O.entCodigo = T.entCodigoOrigem "
                                            "AND O.mrfMesAno = T.mrfMesAnoOrigem AND O.crsID = T.crsIDOrigem\n")
                                 .arg(Tab(g, &TGeracaoContratos::Transferencias), contratos)
                             + Onde(QStringLiteral("T")) + QStringLiteral("ORDER BY O.crsNumero"));
    // The global participation; a cover by items replaces it by the crosstab.
    sqlParticipacao.setSql(QStringLiteral("SELECT V.rsgNome, P.rrsParticipacao\n"
                                          "FROM %1 X\n"
                                          "LEFT JOIN %2 P ON P.entCodigo = X.entCodigo AND P.mrfMesAno = X.mrfMesAno "
                                          "AND P.crsID = X.crsID AND P.rsgID = X.rsgID\n"
                                          "LEFT JOIN V_OPERACAORESSEGURADORAS V ON V.entCodigo = X.entCodigo "
                                          "AND V.mrfMesAno = X.mrfMesAno AND V.rsgID = X.rsgID\n")
                               .arg(Tab(g, &TGeracaoContratos::Resseguradoras), Tab(g, &TGeracaoContratos::Participacoes))
                           + Onde(QStringLiteral("X")) + QStringLiteral("ORDER BY V.rsgNome"));
    // sqlTitulos is left out because it has no text yet. The contract must be open before the
    // layout starts, since Global and the transfer flag are read from it while the bands are being
    // built.
    for (rpt::QueryDataSource *q : {&sqlContrato, &sqlRamos, &sqlTipos, &sqlTransferencias, &sqlParticipacao}) {
        Vincula(*q, crsID);
        q->open();
    }
    // The position of a row decides which kind it ticks, so the catalogue's order must match
    // NomesTipos. The limit of seven protects the array from a longer catalogue; with a shorter
    // one the remaining kinds keep their initial false.
    int n = 0;
    for (sqlTipos.first(); !sqlTipos.eof() && n < 7; sqlTipos.next())
        Tipos[n++] = sqlTipos.value(QStringLiteral("vdrValor")).toDouble() == 1;

    AbreEntidade();
    lblTitulo->caption = QStringLiteral("Contratos de Resseguros");
    qrBasico.title = QStringLiteral("Contratos de Resseguro");

    // --- the contract ---
    qrbContrato = qrBasico.addBand(rpt::BandType::Title, QStringLiteral("qrbContrato"), 546);
    // The helpers below capture this pointer by value, so everything they add lands on the
    // contract band. Positions are fixed by hand: the last item starts at 526 and is 15 high,
    // which fits the band's 546.
    rpt::Band *b = qrbContrato;
    auto titulo = [b](const char *nome, double y, const QString &texto) {
        RotuloRelatorio(b, QLatin1String(nome), QRectF(0, y, 300, 15), texto);
    };
    // A caption and the text of its value; the second column starts at 370.
    auto par = [b](const char *nome, double x, double y, const QString &rotulo, std::function<QString()> valor,
                   double largura = 190, double larguraRotulo = 160) {
        RotuloRelatorio(b, QStringLiteral("lbl") + QLatin1String(nome), QRectF(x, y, larguraRotulo, 15), rotulo);
        b->addExpression(QStringLiteral("txt") + QLatin1String(nome), QRectF(x + larguraRotulo + 5, y, largura, 15),
                         [valor] { return QVariant(valor()); });
    };
    // These helpers return functions that keep the column name as a bare pointer, so they should
    // be given string literals or other text that outlives the report.
    auto campo = [this](const char *c) { return [this, c] { return Texto(c); }; };
    auto numero = [this](const char *c) { return [this, c] { return Numero(c); }; };
    auto data = [this](const char *c) {
        return [this, c] {
            const QDate d = vek::sql::toDate(sqlContrato.value(QLatin1String(c)));
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        };
    };
    // Draws a box and places the "x" over it as a separate text, blank when the condition is
    // false. The label begins 18 to the right of the box and is 250 wide at most.
    auto marca = [b](const char *nome, double x, double y, const QString &rotulo, std::function<bool()> marcada) {
        b->addShape(QStringLiteral("shp") + QLatin1String(nome), QRectF(x, y + 1, 12, 12), rpt::ShapeKind::Rectangle);
        rpt::Item *m = b->addExpression(QStringLiteral("txt") + QLatin1String(nome), QRectF(x, y, 12, 15),
                                        [marcada] { return QVariant(marcada() ? QStringLiteral("x") : QString()); });
        m->alignment = Qt::AlignHCenter | Qt::AlignTop;
        RotuloRelatorio(b, QStringLiteral("lbl") + QLatin1String(nome), QRectF(x + 18, y, 250, 15), rotulo, false);
    };
    auto ligado = [this](const char *c) { return [this, c] { return vek::sql::toBool(sqlContrato.value(QLatin1String(c))); }; };

    titulo("lblCodigoContrato", 0, QStringLiteral("Código do contrato:"));
    DadoRelatorio(b, QStringLiteral("txtcrsNumero"), QRectF(165, 0, 300, 15), &sqlContrato, QStringLiteral("crsNumero"))
        ->font.setBold(true);
    // Only "C", in either case, reads as Contrato; every other value, null included, prints
    // Facultativo.
    par("Operacao", 0, 22, QStringLiteral("Operação:"), [this] {
        return Texto("crsOperacao").compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Contrato")
                                                                                          : QStringLiteral("Facultativo");
    });
    par("Ambito", 370, 22, QStringLiteral("Âmbito:"), [this] {
        const bool pais = vek::sql::toBool(sqlContrato.value(QStringLiteral("crsAmbitoCoberturaPais")));
        const bool exterior = vek::sql::toBool(sqlContrato.value(QStringLiteral("crsAmbitoCoberturaExterior")));
        return pais && exterior ? QStringLiteral("País e Exterior")
               : pais           ? QStringLiteral("País")
               : exterior       ? QStringLiteral("Exterior")
                                : QStringLiteral("(não informado)");
    });
    par("Moeda", 0, 38, QStringLiteral("Moeda:"), campo("moeCodigo"));
    marca("PartFixa", 370, 38, QStringLiteral("Participações Fixas"), ligado("crsPartFixa"));

    titulo("lblTipoResseguro", 60, QStringLiteral("Tipo de resseguro:"));
    // The first four kinds fill the left column and the other three the right. For i = 5 the mark
    // goes to x = 370, y = 76 + 16 * 1 = 92. The name built by qPrintable lives only until the end
    // of the call, which is enough because marca copies it into its own strings.
    for (int i = 0; i < 7; ++i)
        marca(qPrintable(QStringLiteral("Tipo%1").arg(i + 1)), i < 4 ? 0 : 370, 76 + 16 * (i % 4),
              QString::fromUtf8(NomesTipos[i]), [this, i] { return Tipos[i]; });

    titulo("lblAmplitude", 146, QStringLiteral("Amplitude de Cobertura:"));
    // An insured total applies only to facultative operations, so a "C" contract shows N/A even if
    // a value is stored.
    par("ValorRessegurado", 0, 162, QStringLiteral("Valor ressegurado total:"), [this] {
        return Texto("crsOperacao").compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? QStringLiteral("N/A")
                                                                                          : Numero("crsValorRessegurado");
    });
    par("LimiteIndenizacao", 370, 162, QStringLiteral("Limite de indenização:"), numero("crsLimiteIndenizacao"));
    par("PremioEstimado", 0, 178, QStringLiteral("Prêmio estimado:"), numero("crsPremioEstimado"));
    par("BaseIndenitaria", 370, 178, QStringLiteral("Base indenitária:"), campo("tcrNome"));
    par("RamosCobertos", 0, 194, QString::fromUtf8(r_.RamosCobertos), [this] {
        return Global() ? QStringLiteral("Cobertura global da carteira") : QString::fromUtf8(r_.CoberturaPorItens);
    }, 400);
    // Only a global cover prints the contract's own retentions. Otherwise the text refers to the
    // items, whose retentions LinhasRamos lists.
    auto retencao = [this](const char *c) {
        return [this, c] { return Global() ? Numero(c) : QString::fromUtf8(r_.RetencaoPorItem); };
    };
    par("RetencaoMinima", 0, 210, QStringLiteral("Retenção mínima:"), retencao("crsRetencaoMinima"));
    par("RetencaoMaxima", 370, 210, QStringLiteral("Retenção máxima:"), retencao("crsRetencaoMaxima"));
    // Gives one of three results: N/A when the percentage does not apply to the contract's kind,
    // blank when it applies but is null, so that no lone "%" appears, and otherwise the number
    // followed by "%".
    auto percentual = [this](const char *c, std::function<bool()> aplica) {
        return [this, c, aplica] {
            if (!aplica())
                return QStringLiteral("N/A");
            const QString v = Numero(c);
            return v.isEmpty() ? v : v + QStringLiteral("%");
        };
    };
    // A proportional cession applies to quota share and surplus, the first two kinds. Ticking
    // either one is enough.
    par("CessaoProporcional", 0, 226, QStringLiteral("Cessão proporcional:"),
        percentual("crsCessaoProp", [this] { return Tipos[0] || Tipos[1]; }));
    par("StopLoss", 370, 226, QStringLiteral("Stop Loss:"), percentual("crsStopLoss", [this] { return Tipos[TipoStopLoss]; }));

    titulo("lblDatas", 248, QStringLiteral("Datas:"));
    struct Data {
        const char *nome;
        double x, y;
        const char *rotulo, *coluna;
    };
    static const Data datas[] = {{"InicioVigencia", 0, 264, "Início de Vigência:", "crsInicioVigenciaCobertura"},
                                 {"FimVigencia", 370, 264, "Término de Vigência:", "crsFimVigenciaCobertura"},
                                 {"NotaCobertura", 0, 280, "Nota de Cobertura:", "crsDataNotaCobertura"},
                                 {"Formalizacao", 370, 280, "Formalização Contratual:", "crsFormalizacao"},
                                 {"Modificacao", 0, 296, "Modificação Contratual:", "crsDataModificacao"},
                                 {"Cancelamento", 370, 296, "Cancelamento:", "crsCancelVigenciaCobertura"}};
    // Each entry supplies its own position and column, so a new date needs only a new row in the
    // table and free space in the layout.
    for (const Data &d : datas)
        par(d.nome, d.x, d.y, QString::fromUtf8(d.rotulo), data(d.coluna));
    b->addExpression(QStringLiteral("txtFinalizado"), QRectF(0, 318, 300, 15), [this] {
         return QVariant(vek::sql::toBool(sqlContrato.value(QStringLiteral("crsFinalizado")))
                             ? QStringLiteral("Contrato finalizado")
                             : QStringLiteral("Contrato não finalizado"));
     })->font.setBold(true);

    titulo("lblClausulas", 340, QStringLiteral("Cláusulas:"));
    marca("Arbitragem", 0, 356, QStringLiteral("Arbitragem"), ligado("crsClausulaArbitragem"));
    marca("Adiantamento", 180, 356, QStringLiteral("Adiantamento de sinistro"), ligado("crsClausulaAdiantamento"));
    marca("ParticipacaoLucros", 370, 356, QStringLiteral("Participação nos lucros"), ligado("crsParticipacaoLucros"));
    marca("Intermediacao", 550, 356, QStringLiteral("Intermediação"), ligado("crsClausulaIntermediacao"));
    par("ClausulaReintegracao", 0, 378, QStringLiteral("Cláusula de reintegração:"), campo("crcrNome"));
    par("NumIntegracoes", 370, 378, QStringLiteral("Número de reintegrações:"), campo("crsNumIntegracoes"));
    par("PrestacaoContas", 0, 394, QStringLiteral("Prazo para prestação de contas:"), campo("tpcNome"), 400, 190);

    // Commissions do not depend on the kind, so with this condition a missing one prints blank and
    // never N/A.
    auto sempre = [] { return true; };
    titulo("lblComissaoResseguro", 416, QStringLiteral("Comissão de resseguro:"));
    par("ComissaoRessegMin", 0, 432, QStringLiteral("Mínima:"), percentual("crsComissaoRessegMin", sempre));
    par("ComissaoRessegMax", 370, 432, QStringLiteral("Máxima:"), percentual("crsComissaoRessegMax", sempre));
    titulo("lblCorretagem", 454, QStringLiteral("Corretagem:"));
    par("Corretora", 0, 470, QStringLiteral("Corretora:"), campo("rssNome"), 540);
    par("ComissaoCorretagemMin", 0, 486, QStringLiteral("Comissão mínima:"), percentual("crsComissaoCorretagemMin", sempre));
    par("ComissaoCorretagemMax", 370, 486, QStringLiteral("Comissão máxima:"), percentual("crsComissaoCorretagemMax", sempre));
    titulo("lblJustificativa", 508, QStringLiteral("Justificativa das Participações:"));
    // The justification comes last in the band because it may wrap and stretch; anything placed
    // below it at a fixed position could be overprinted.
    rpt::Item *just = DadoRelatorio(b, QStringLiteral("txtcrsJustificativa"), QRectF(0, 526, b->width(), 15), &sqlContrato,
                                    QStringLiteral("crsJustificativa"));
    just->wordWrap = true;
    just->autoStretch = true;

    // Needs qrbContrato, to which it attaches the list of items, and creates qrbRamos, to which
    // PreparaParticipacao attaches the crosstab heading.
    LinhasRamos();

    // --- the participation ---
    qrbCabParticipacao = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbCabParticipacao"), 0);
    // Both bands are created for either kind of cover. A global cover fills them just below;
    // otherwise they stay empty for the crosstab.
    qrbParticipacao = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbParticipacao"), 16);
    if (Global()) {
        qrbCabParticipacao->height = 22;
        RotuloRelatorio(qrbCabParticipacao, QStringLiteral("lblResseguradora"), QRectF(0, 4, 400, 15),
                        QStringLiteral("Resseguradora:"));
        RotuloRelatorio(qrbCabParticipacao, QStringLiteral("lblParticipacao"), QRectF(420, 4, 140, 15),
                        QStringLiteral("Participação:"))
            ->alignment = Qt::AlignRight | Qt::AlignTop;
        DadoRelatorio(qrbParticipacao, QStringLiteral("txtrsgNome"), QRectF(0, 0, 400, 15), &sqlParticipacao,
                      QStringLiteral("rsgNome"));
        DadoRelatorio(qrbParticipacao, QStringLiteral("txtrrsParticipacao"), QRectF(420, 0, 140, 15), &sqlParticipacao,
                      QStringLiteral("rrsParticipacao"), QStringLiteral("#,##0.00"))
            ->alignment = Qt::AlignRight | Qt::AlignTop;
        qrBasico.dataSource = &sqlParticipacao;
    } else {
        qrBasico.dataSource = &semLinhas; // until the crosstab is prepared
    }

    // The query has been run in any case, but the section appears only when the contract's own
    // flag is set.
    if (vek::sql::toBool(sqlContrato.value(QStringLiteral("crsTransferencia"))))
        LinhasTransferencias();
}

QString TRptContratosResseguro::Texto(const char *campo) const
{
    const QVariant v = sqlContrato.value(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

QString TRptContratosResseguro::Numero(const char *campo) const
{
    const QVariant v = sqlContrato.value(QLatin1String(campo));
    return v.isNull() ? QString() : vek::text::formatFloat(QStringLiteral("#,##0.00"), v.toDouble());
}

// Any value other than "G" or "g", null included, counts as a cover by items and so leads to the
// crosstab.
bool TRptContratosResseguro::Global() const
{
    return Texto("crsRamosCobertura").compare(QLatin1String("G"), Qt::CaseInsensitive) == 0;
}

void TRptContratosResseguro::LinhasRamos()
{
    // The covered items, one line each, right after the contract.
    const int n = sqlRamos.recordCount();
    // The band exists even with no items, at height 0, because the crosstab heading is attached to
    // it later. With three items the height is 24 + 16 * 3 = 72.
    qrbRamos = qrbContrato->addChild(QStringLiteral("qrbRamos"), n > 0 ? 24 + 16 * n : 0);
    if (n > 0) {
        RotuloRelatorio(qrbRamos, QStringLiteral("lblItem"), QRectF(0, 6, 400, 15), QString::fromUtf8(r_.CabecalhoItem));
        for (const auto &[nome, x, texto] :
             {std::tuple{"lblRetencaoMinimaItem", 420.0, "Retenção Mínima:"}, std::tuple{"lblRetencaoMaximaItem", 570.0, "Retenção Máxima:"}})
            RotuloRelatorio(qrbRamos, QLatin1String(nome), QRectF(x, 6, 140, 15), QString::fromUtf8(texto))->alignment =
                Qt::AlignRight | Qt::AlignTop;
        int i = 0;
        // The rows become fixed labels at construction time, since the report's data source walks
        // the participation and not these items. The third item (i = 2) sits at y = 24 + 32 = 56.
        for (sqlRamos.first(); !sqlRamos.eof(); sqlRamos.next(), ++i) {
            const double y = 24 + 16 * i;
            RotuloRelatorio(qrbRamos, QStringLiteral("txtItem"), QRectF(0, y, 400, 15),
                            sqlRamos.value(QStringLiteral("Item")).toString(), false);
            for (const auto &[coluna, x] : {std::pair{"crrsRetencaoMinima", 420.0}, std::pair{"crrsRetencaoMaxima", 570.0}}) {
                // A null retention prints blank, while a stored zero prints as a formatted number,
                // so the two can be told apart.
                const QVariant v = sqlRamos.value(QLatin1String(coluna));
                RotuloRelatorio(qrbRamos, QStringLiteral("txt") + QLatin1String(coluna), QRectF(x, y, 140, 15),
                                v.isNull() ? QString() : vek::text::formatFloat(QStringLiteral("#,##0.00"), v.toDouble()),
                                false)
                    ->alignment = Qt::AlignRight | Qt::AlignTop;
            }
        }
    }
}

void TRptContratosResseguro::LinhasTransferencias()
{
    const int n = sqlTransferencias.recordCount();
    // A summary band comes after the participation rows. Two transfers need 44 + 16 * 2 = 76; with
    // none, the title and captions still print.
    rpt::Band *b = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbTransferencias"), 44 + 16 * n);
    RotuloRelatorio(b, QStringLiteral("lblTransferencias"), QRectF(0, 8, 400, 15),
                    QStringLiteral("Transferências de outros contratos:"));
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x;
    };
    static const Coluna colunas[] = {{"ContratoOrigem", "Contrato de origem:", "crsNumero", 0},
                                     {"CarteiraPremios", "Carteira de prêmios:", "trcPremio", 270},
                                     {"CarteiraSinistros", "Carteira de sinistros:", "trcSinistro", 440}};
    for (const Coluna &c : colunas) {
        rpt::Item *t = RotuloRelatorio(b, QStringLiteral("lbl") + QLatin1String(c.nome), QRectF(c.x, 26, 160, 15),
                                       QString::fromUtf8(c.titulo));
        if (c.x > 0)
            t->alignment = Qt::AlignRight | Qt::AlignTop;
    }
    int i = 0;
    for (sqlTransferencias.first(); !sqlTransferencias.eof(); sqlTransferencias.next(), ++i)
        for (const Coluna &c : colunas) {
            const QVariant v = sqlTransferencias.value(QLatin1String(c.campo));
            // The horizontal position doubles as the type of the column: the one at 0 is text,
            // those further right are amounts. A column added at another position would be
            // formatted as a number and right-aligned.
            const bool numero = c.x > 0;
            rpt::Item *t = RotuloRelatorio(b, QStringLiteral("txt") + QLatin1String(c.nome), QRectF(c.x, 44 + 16 * i, 160, 15),
                                           numero && !v.isNull() ? vek::text::formatFloat(QStringLiteral("#,##0.00"), v.toDouble())
                                                                 : v.toString(),
                                           false);
            if (numero)
                t->alignment = Qt::AlignRight | Qt::AlignTop;
        }
}

// Replaces the simple participation query with a crosstab of reinsurers by covered item. For a
// global cover it changes nothing, as the constructor has already laid out the list.
void TRptContratosResseguro::PreparaParticipacao()
{
    using namespace relcontratosrsg_detail;
    if (Global())
        return;
    TParametrosConsultas params;
    AddCrosstabParam(params, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    AddCrosstabParam(params, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    AddCrosstabParam(params, QStringLiteral("crsID"), crsID_, vek::FieldType::Integer);
    // The columns come from the covered items and not from the participations, so an item without
    // any participation is still offered as a column.
    const QString colunas = QStringLiteral("SELECT ColunaID, Coluna FROM (%1)").arg(SqlItens(g_));
    // The inner join leaves out participations whose reinsurer is missing from the month's view,
    // unlike the global list, which keeps such a row with a blank name.
    const QString de = QStringLiteral("FROM %1 P\n"
                                      "INNER JOIN V_OPERACAORESSEGURADORAS V ON V.entCodigo = P.entCodigo "
                                      "AND V.mrfMesAno = P.mrfMesAno AND V.rsgID = P.rsgID\n")
                           .arg(Tab(g_, &TGeracaoContratos::Participacoes))
                       + Onde(QStringLiteral("P"));
    QString sql;
    // The column expression must produce the same keys as ColunaID in SqlItens. Rows are grouped
    // by rsgNome, so participations under one name are added together for each column. On false
    // the report keeps semLinhas as its data, set by the constructor.
    if (!BuildCrosstabQuery(*ConexaoBase, QStringLiteral("V.rsgNome"),
                            g_.PorGrupo ? QStringLiteral("P.grrCodigo") : QStringLiteral("P.graCodigo || P.ramCodigo"),
                            QStringLiteral("P.rrsParticipacao"), QStringLiteral("Sum"), colunas, de,
                            QStringLiteral(" GROUP BY V.rsgNome"), QStringLiteral(" ORDER BY V.rsgNome"), 0, params, false,
                            false, true, sql))
        return; // nothing covered: no participation to show
    // The constructor left this query open with the text of the global list, so it is closed
    // before it gets the crosstab's text.
    sqlParticipacao.close();
    sqlParticipacao.setSql(sql);
    // Uses the same SqlItens as the crosstab's columns, so titles and columns describe the same
    // set of items.
    sqlTitulos.setSql(QStringLiteral("SELECT Coluna, ColunaID FROM (%1)").arg(SqlItens(g_)));
    QStringList codigos;
    for (rpt::QueryDataSource *q : {&sqlParticipacao, &sqlTitulos}) {
        // The filter of both statements comes from Onde, so the three parameters have to be bound
        // before either is opened.
        Vincula(*q, crsID_);
        q->open();
    }
    for (sqlTitulos.first(); !sqlTitulos.eof(); sqlTitulos.next())
        codigos << sqlTitulos.value(QStringLiteral("Coluna")).toString();

    // The heading of the crosstab, right after the covered items.
    rpt::Band *t = qrbRamos->addChild(QStringLiteral("qrbTituloParticipacao"), 42);
    RotuloRelatorio(t, QStringLiteral("lblTituloParticipacao"), QRectF(0, 6, 200, 15), QStringLiteral("Participação"));
    RotuloRelatorio(t, QStringLiteral("lblNomeResseguradora"), QRectF(0, 24, 290, 15),
                    QStringLiteral("Nome da Resseguradora"), false);
    rpt::Item *lista = RotuloRelatorio(t, QStringLiteral("lblColunas"), QRectF(301, 24, t->width() - 301, 15),
                                       RotuloColunasParticipacao(codigos), false);
    // The label is aligned with blanks alone, which works only in a font where every character has
    // the same width.
    lista->font = vek::report::designFont(QStringLiteral("Courier New"), 8);

    // Takes the place of semLinhas, so the detail band now runs once for each reinsurer of the
    // crosstab.
    qrBasico.dataSource = &sqlParticipacao;
    BuildCrosstabReport(qrBasico, QString::fromUtf8(r_.TituloCruzado), sqlParticipacao, 8, sqlTitulos);
}

// The caller owns the returned report. The existence check comes before the participation, so no
// crosstab is built for a contract that was not found.
std::unique_ptr<TRptContratosResseguro> MontaContratoResseguro(const TGeracaoContratos &g, int crsID)
{
    auto rel = std::make_unique<TRptContratosResseguro>(crsID, g);
    if (!rel->Encontrado())
        return nullptr;
    rel->PreparaParticipacao();
    return rel;
}

namespace relcontratosrsg_detail {

void Imprime(const TGeracaoContratos &g, int crsID)
{
    // A null report ends the call silently. The report lives until the end of this statement, so
    // it is still there for the whole call to Imprime.
    if (const auto rel = MontaContratoResseguro(g, crsID))
        rel->Imprime(RelContratosGeracao(g).Visualiza);
}

} // namespace relcontratosrsg_detail

void ImprimeContratosResseguro(int crsID)
{
    relcontratosrsg_detail::Imprime(GeracaoPorRamo(), crsID);
}

void ImprimeContratosResseguroR(int crsID)
{
    relcontratosrsg_detail::Imprime(GeracaoPorGrupo(), crsID);
}
