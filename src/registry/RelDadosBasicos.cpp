/*
 * Lays out the basic data of the company for the month on a single tall band, at fixed positions.
 * One query brings the entity's row together with the names of the people it refers to, and
 * calculated fields turn its one-letter codes into words. The constructor adds those fields, opens
 * the data and then places the sections from top to bottom; the share table is generated from two
 * small arrays whose texts also form the field names.
 */
#include "registry/RelDadosBasicos.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "registry/RelCadastrais.h"

namespace rpt = vek::report;

namespace reldadosbasicos_detail {

// Everything hangs on the one row of Entidades. The accountant, actuary, auditor and act come from
// subqueries and the relations officer from left joins, so a missing reference leaves an empty
// name and does not lose the report. The officer takes two steps: dirSeq finds the row in
// Diretores, and its pesID the name in Pessoas.
const char *const SqlDadosBasicos =
    "SELECT E.*, PD.pesRazaoSocial AS PDENOMEDIRREL,\n"
    "  (SELECT X.pesRazaoSocial FROM Pessoas X WHERE X.entCodigo = E.entCodigo AND X.mrfMesAno = E.mrfMesAno\n"
    "     AND X.pesID = E.pesIDContador) AS NOMECONTADOR,\n"
    "  (SELECT X.pesRazaoSocial FROM Pessoas X WHERE X.entCodigo = E.entCodigo AND X.mrfMesAno = E.mrfMesAno\n"
    "     AND X.pesID = E.pesIDAtuario) AS NOMEATUARIO,\n"
    "  (SELECT X.pesRazaoSocial FROM Pessoas X WHERE X.entCodigo = E.entCodigo AND X.mrfMesAno = E.mrfMesAno\n"
    "     AND X.pesID = E.pesIDAuditor) AS NOMEAUDITOR,\n"
    "  (SELECT A.atnDescricao FROM AtosNormativos A WHERE A.atnID = E.atnID) AS AtoNormativo\n"
    "FROM Entidades E\n"
    "LEFT JOIN Diretores D ON D.entCodigo = E.entCodigo AND D.mrfMesAno = E.mrfMesAno AND D.dirSeq = E.dirSeq\n"
    "LEFT JOIN Pessoas PD ON PD.entCodigo = D.entCodigo AND PD.mrfMesAno = D.mrfMesAno AND PD.pesID = D.pesID\n"
    "WHERE E.entCodigo = :entCodigo AND E.mrfMesAno = :mrfMesAno";

// The share composition: row, caption, the columns' field suffixes.
struct LinhaAcoes {
    // nome only names the caption's item; prefixo is the part that goes into the field names, so
    // it must match the columns of Entidades.
    const char *nome, *titulo, *prefixo;
};
const LinhaAcoes Acoes[] = {{"Ord", "AÇÕES ORDINÁRIAS", "AcOrd"}, {"Pref", "AÇÕES PREFERENCIAIS", "AcPref"}};
// Each pair is the ending of the field names and the heading. The index of a pair is also the
// index of its position in colunaX, so both have to keep the same order and length.
const char *const Origens[][2] = {{"EmpNacPri", "Nacional Privada"}, {"EmpNacEst", "Nacional Estatal"},
                                  {"EmpEstr", "Estrangeira"}};

} // namespace reldadosbasicos_detail

// The comparison is exact: "A" gives "ABERTO", while "a", a blank or a null string gives an empty
// text.
QString TextoTipoCapital(const QString &tipo)
{
    return tipo == QLatin1String("A") ? QStringLiteral("ABERTO") : tipo == QLatin1String("F") ? QStringLiteral("FECHADO") : QString();
}

QString TextoAbertura(const QString &abertura)
{
    return abertura == QLatin1String("S") ? QStringLiteral("SIM") : abertura == QLatin1String("N") ? QStringLiteral("NÃO") : QString();
}

TRptDadosBasicos::TRptDadosBasicos()
    : TRelDadosMes(QStringLiteral("Quadro 1 - Dados Cadastrais - Dados Básicos"),
                    QLatin1String(reldadosbasicos_detail::SqlDadosBasicos))
{
    using namespace reldadosbasicos_detail;
    // These three names exist only as calculated fields; the layout below refers to them as it
    // does to the query's own columns.
    CampoTexto(qryDados, QStringLiteral("TipoCapital"), QStringLiteral("pdeTipoCapital"), TextoTipoCapital);
    CampoTexto(qryDados, QStringLiteral("AbRamo"), QStringLiteral("entAbRamo"), TextoAbertura);
    CampoTexto(qryDados, QStringLiteral("AbRegiao"), QStringLiteral("entAbRegiao"), TextoAbertura);
    AbreDados();

    rpt::Band *b = Detalhe(310);
    rpt::DataSource *d = &qryDados;
    // A section title with a rule right under it: the text is 15 high, so the line starts at y +
    // 15. nome has to be different for each section, as it names both items.
    auto secao = [b](const char *nome, double y, const char *texto) {
        RotuloRelatorio(b, QLatin1String(nome), QRectF(0, y, 400, 15), QString::fromUtf8(texto));
        b->addShape(QLatin1String(nome) + QStringLiteral("Linha"), QRectF(0, y + 15, b->width(), 2),
                    rpt::ShapeKind::HorizontalLine);
    };

    secao("lblAtoGovernamental", 4, "Ato Governamental de Autorização");
    CamposRelatorio(b, d,
                    {{"Ato Normativo:", "AtoNormativo", 0, 24, 90, 210},
                     {"Número:", "pdeCartaPatente", 310, 24, 50, 140},
                     {"Data de Publicação:", "pdeDataAssembleia", 510, 24, 110, 80, "dd/mm/yyyy"},
                     {"Qtde de Funcionários:", "pdeQtdFuncionarios", 0, 48, 130, 80, "#,##0"},
                     {"Data da Fundação:", "pdeDataFundacao", 240, 48, 100, 80, "dd/mm/yyyy"},
                     {"Tipo de Capital:", "TipoCapital", 460, 48, 90, 100},
                     {"Capital Social Aprovado:", "pdeValorCapitalSocial", 0, 66, 170, 120, "#,##0.00"},
                     {"Capital Social (em Aprovação):", "pdeValorCapitalSocialAprov", 340, 66, 170, 120, "#,##0.00"}});

    // Two rows of shares, three origins, each a quantity and a percentage;
    // each column holds the widest figure its field takes (13 digits, in a
    // smaller type where it must), with a gap before the next.
    const double colunaX[] = {136, 330, 524};
    // The heading spans both figures of its origin: 88 for the quantity, 5 of gap and 94 for the
    // percentage make 187. With columns 194 apart, 7 remain before the next one.
    for (int i = 0; i < 3; ++i) {
        rpt::Item *t = RotuloRelatorio(b, QStringLiteral("lbl") + QLatin1String(Origens[i][0]),
                                       QRectF(colunaX[i], 92, 187, 15), QString::fromUtf8(Origens[i][1]));
        t->alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // The rows fall at 110 and 128, the second ending at 143, clear of the section at 158. A third
    // row would start at 146 and run into it.
    double y = 110;
    for (const LinhaAcoes &linha : Acoes) {
        RotuloRelatorio(b, QStringLiteral("lbl") + QLatin1String(linha.nome), QRectF(0, y, 130, 15),
                        QString::fromUtf8(linha.titulo));
        for (int i = 0; i < 3; ++i) {
            // For the first row and origin this gives "AcOrdEmpNacPri", hence the fields
            // pdeQtdAcOrdEmpNacPri and pdePerAcOrdEmpNacPri, shown by items with the same suffix
            // after dbQtd and dbPer.
            const QString sufixo = QLatin1String(linha.prefixo) + QLatin1String(Origens[i][0]);
            rpt::Item *q = DadoRelatorio(b, QStringLiteral("dbQtd") + sufixo, QRectF(colunaX[i], y, 88, 15), d,
                                         QStringLiteral("pdeQtd") + sufixo, QStringLiteral("#,##0"));
            q->alignment = Qt::AlignRight | Qt::AlignTop;
            rpt::Item *p = DadoRelatorio(b, QStringLiteral("dbPer") + sufixo, QRectF(colunaX[i] + 93, y, 94, 15), d,
                                         QStringLiteral("pdePer") + sufixo, QStringLiteral("#,##0.000%"));
            p->alignment = Qt::AlignRight | Qt::AlignTop;
        }
        y += 18;
    }

    secao("lblResponsaveis", 158, "Responsáveis");
    CamposRelatorio(b, d,
                    {{"Contador:", "NOMECONTADOR", 0, 178, 70, 330},
                     {"Registro CRC do Contador:", "pdeNumRegContador", 420, 178, 160, 120},
                     {"Atuário:", "NOMEATUARIO", 0, 196, 70, 330},
                     {"Registro MPTS do Atuário:", "pdeNumRegAtuario", 420, 196, 160, 120},
                     {"Auditor:", "NOMEAUDITOR", 0, 214, 70, 330},
                     {"Número CRC do Auditor:", "pdeNumRegAudiInde", 420, 214, 160, 120},
                     {"Diretor de Relações:", "PDENOMEDIRREL", 0, 238, 120, 400}});
    // The relations officer belongs to the months before 11/2003.
    if (MesAnoAtual >= QDate(2003, 11, 1)) {
        // The items are switched off after being placed, so the section at 266 keeps its position
        // and the row at 238 stays blank. October 2003 still shows the officer; 1 November 2003
        // does not.
        b->item(QStringLiteral("lblPDENOMEDIRREL"))->enabled = false;
        b->item(QStringLiteral("dbPDENOMEDIRREL"))->enabled = false;
    }

    secao("lblAbertura", 266, "PRÊMIOS SINISTROS RETIDOS - ABERTURA POR");
    CamposRelatorio(b, d, {{"Ramo:", "AbRamo", 0, 286, 50, 60}, {"Região:", "AbRegiao", 200, 286, 50, 60}});
}

void ImprimeDadosBasicos(bool Preview)
{
    TRptDadosBasicos rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Dados Básicos.")));
}
