/*
 * Prints the register of the company's plans of one kind, one band per plan. The constructor
 * composes the query, adds the calculated fields, opens the data and lays out the band with every
 * item any plan may need. Two hooks then adapt that layout: one before the report removes the
 * blocked status where it does not apply, the other before each band picks the captions and fields
 * that suit the current plan. The query builder is a separate function, so other callers can add
 * columns, joins and conditions of their own.
 */
#include "plans/RelCadPlanos.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "plans/RegrasCadPlanos.h"

namespace rpt = vek::report;

QString SqlPlanosComAtributos(const QString &colunas, const QString &juncoes)
{
    // The extra columns land directly after tabEntrInv, so a non-empty text must bring its own
    // leading comma. The inner joins drop a plan whose company has no row in the month, while the
    // left joins keep a plan that lacks the attribute.
    QString sql = QStringLiteral(
        "SELECT P.*, E.entNome, E.mrfMesAno, B.tpbDescricao, R.trgDescricao, EV.tpevnome, PG.tppgnome, RE.tprenome,\n"
        "       S.tppsnome, C.tpcbnome, CJ.tpcnome, DF.tpdnome,\n"
        "       T1.ttbinome AS tabMortFem, T2.ttbinome AS tabMortMasc, T3.ttbinome AS tabBenFem,\n"
        "       T4.ttbinome AS tabBenMasc, T5.ttbinome AS tabMortInv, T6.ttbinome AS tabEntrInv%1\n"
        "FROM Planos P\n"
        "JOIN Entidades E ON E.entCodigo = P.entCodigo AND E.mrfMesAno = :mrfMesAno\n"
        "JOIN TiposPlanosBeneficios B ON B.tpbSeq = P.tpbSeq\n"
        "JOIN TiposRegimes R ON R.trgCodigo = P.trgCodigo\n"
        "LEFT JOIN TiposEventosPrev EV ON EV.Tpevid = P.tpevid\n"
        "LEFT JOIN TiposPagamentos PG ON PG.tppgid = P.tppgid\n"
        "LEFT JOIN TipoRenda RE ON RE.tprenid = P.tprenid\n"
        "LEFT JOIN TiposPlanosSobrevivencia S ON S.tppsid = P.tppsid\n"
        "LEFT JOIN TiposCoberturas C ON C.Tpcbid = P.tpcbid\n"
        "LEFT JOIN TiposPlanosConjugacao CJ ON CJ.tpcid = P.tpcid\n"
        "LEFT JOIN TiposPlanosDiferimento DF ON DF.tpdid = P.tpdid\n").arg(colunas);
    // The position here fixes the alias: the first entry is joined as T1, which the select list
    // calls tabMortFem, and the sixth as T6, tabEntrInv. Reordering one list without the other
    // would print tables under the wrong names.
    const char *const tabuas[] = {"tboidMortFem", "tboidMortMasc", "tboidBenFem", "tboidBenMasc", "tboidMortInv", "tboidEntrInv"};
    // The first arg fills both %1 marks and the second the %2, so i = 0 gives "T1 ON T1.tboid =
    // P.tboidMortFem".
    for (int i = 0; i < 6; ++i)
        sql += QStringLiteral("LEFT JOIN TabuaBiometrica T%1 ON T%1.tboid = P.%2\n").arg(i + 1).arg(QLatin1String(tabuas[i]));
    return sql + juncoes;
}

TRptCadPlanosBeneficios::TRptCadPlanosBeneficios(int tipo) : Bloqueada(PrevidenciaBloqueada)
{
    const TTipoCadPlanos &t = TipoCadPlanos(tipo);
    // SQL, kind parameter and calculated fields are all defined before AbreEntidade is called
    // below. With no extra columns or joins, the WHERE follows the last biometric join directly,
    // which ends in a line break.
    sqlEntidade.setSql(SqlPlanosComAtributos(QString(), QString()) +
                       QStringLiteral("WHERE P.entCodigo = :entCodigo AND P.tpCodigo = :tpCodigo\n"
                                      "ORDER BY B.tpbDescricao, P.trgCodigo"));
    DefineParametro(sqlEntidade, QStringLiteral("tpCodigo"), t.Tipo, vek::FieldType::Integer);
    // Only an exact "N" reads as Novo; any other value, an empty one included, prints as
    // Bloqueado.
    sqlEntidade.addCalculatedField(QStringLiteral("Bloqueado"), [](const rpt::DataSource &ds) {
        return QVariant(ds.value(QStringLiteral("plnSituPlano")).toString() == QLatin1String("N") ? QStringLiteral("Novo")
                                                                                                  : QStringLiteral("Bloqueado"));
    });
    // Here the case is ignored: "a" and "A" both read as Ativo, everything else as Inativo.
    sqlEntidade.addCalculatedField(QStringLiteral("Ativo"), [](const rpt::DataSource &ds) {
        return QVariant(ds.value(QStringLiteral("plnAtivo")).toString().toUpper() == QLatin1String("A") ? QStringLiteral("Ativo")
                                                                                                      : QStringLiteral("Inativo"));
    });
    CampoSimNao(sqlEntidade, QStringLiteral("Secessao"), QStringLiteral("pnltabsecessao"));
    AbreEntidade();
    lblTitulo->caption = QString::fromUtf8(t.TituloRelatorio);
    qrBasico.dataSource = &sqlEntidade;

    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 220);
    rpt::Band *b = qrbDetalhe;
    DadoRelatorio(b, QStringLiteral("dbplnCodigo"), QRectF(0, 4, 40, 15), &sqlEntidade, QStringLiteral("plnCodigo"));
    // Planos and Cobertura share the position 400, 58 on purpose: qrbDetalheBeforePrint enables
    // one of them per plan. The hooks find these items by "lbl" or "db" plus the field name, so
    // renaming a field here means changing the lookups too.
    CamposRelatorio(b, &sqlEntidade,
                    {{"Número do Processo:", "plnNumProc", 50, 4, 140, 200},
                     {"Plano/Benefício:", "tpbDescricao", 50, 22, 140, 200},
                     {"Regime Financeiro:", "trgDescricao", 50, 40, 140, 200},
                     {"Bloqueado:", "Bloqueado", 400, 4, 140, 120},
                     {"Situação:", "Ativo", 400, 22, 140, 120},
                     {"Eventos:", "tpevnome", 50, 58, 140, 200},
                     {"Pagamento de Benefícios:", "tppgnome", 50, 76, 140, 200},
                     {"Renda:", "tprenome", 50, 94, 140, 200},
                     {"Planos:", "tppsnome", 400, 58, 140, 175},
                     {"Cobertura:", "tpcbnome", 400, 58, 140, 175},
                     {"Diferimento:", "tpdnome", 400, 76, 140, 175},
                     {"Conjugação:", "tpcnome", 400, 94, 140, 175},
                     // The rates as wide as the widest their fields hold.
                     {"Taxa de Juros (%):", "plnTaxaJuros", 50, 112, 140, 120, "#,##0.00"},
                     {"Carregamento Máximo(%):", "pnlCarregamento", 400, 112, 140, 120, "#,##0.00"},
                     {"Tábua de Secessão:", "Secessao", 50, 130, 140, 60}});
    RotuloRelatorio(b, QStringLiteral("lblTabuas"), QRectF(50, 150, 100, 15), QStringLiteral("Tábuas"));
    // Two groups of a title and two values; their texts and fields are set per plan.
    for (int g = 1; g <= 2; ++g) {
        const double x = g == 1 ? 50 : 400;
        RotuloRelatorio(b, QStringLiteral("lblGrupo%1").arg(g), QRectF(x, 166, 280, 15), QString());
        for (int v = 1; v <= 2; ++v) {
            // The values sit 16 below each other, at 182 and 198; the second ends at 213, just
            // above the separator at 216.
            const double y = 166 + 16 * v;
            RotuloRelatorio(b, QStringLiteral("lblGrupo%1Valor%2").arg(g).arg(v), QRectF(x, y, 70, 15), QString(), false);
            // tabMortFem is only an initial field that the query is sure to have;
            // qrbDetalheBeforePrint sets the real one for each plan.
            DadoRelatorio(b, QStringLiteral("dbGrupo%1Valor%2").arg(g).arg(v), QRectF(x + 72, y, 230, 15), &sqlEntidade,
                          QStringLiteral("tabMortFem"));
        }
    }
    b->addShape(QStringLiteral("shpSeparador"), QRectF(0, 216, b->width(), 2), rpt::ShapeKind::HorizontalLine);

    // Runs once for the report, since Bloqueada concerns the company and not a single plan.
    // Without blocked plans both the label and the value are cleared and disabled.
    qrBasico.beforePrint = [this](rpt::Report &) {
        if (Bloqueada)
            return;
        for (const char *nome : {"lblBloqueado", "dbBloqueado"})
            if (rpt::Item *it = qrbDetalhe->item(QLatin1String(nome))) {
                it->caption.clear();
                it->enabled = false;
            }
    };
    qrbDetalhe->beforePrint = [this](rpt::Band &banda, bool &) { qrbDetalheBeforePrint(banda); };
}

void TRptCadPlanosBeneficios::qrbDetalheBeforePrint(rpt::Band &banda)
{
    // The current row's event, payment and income type decide the two table groups. An unset
    // income type reaches GruposTabuas as an empty text.
    const TGruposTabuas g = GruposTabuas(sqlEntidade.value(QStringLiteral("tpevid")), sqlEntidade.value(QStringLiteral("tppgid")),
                                         sqlEntidade.value(QStringLiteral("tprenid")).toString());
    // The pointers lead into the local g, so they hold only during this call.
    const TGrupoTabuas *grupos[] = {&g.Primeiro, &g.Segundo};
    for (int i = 0; i < 2; ++i) {
        const TGrupoTabuas &grupo = *grupos[i];
        banda.item(QStringLiteral("lblGrupo%1").arg(i + 1))->caption = grupo.Titulo;
        const QString rotulos[] = {grupo.Rotulo1, grupo.Rotulo2};
        const QString campos[] = {grupo.Campo1, grupo.Campo2};
        for (int v = 0; v < 2; ++v) {
            rpt::Item *rotulo = banda.item(QStringLiteral("lblGrupo%1Valor%2").arg(i + 1).arg(v + 1));
            rpt::Item *dado = banda.item(QStringLiteral("dbGrupo%1Valor%2").arg(i + 1).arg(v + 1));
            rotulo->caption = rotulos[v];
            // The band's items are reused for every plan, so enabled is written each time, true or
            // false; otherwise a value hidden for one plan would stay hidden for the next. Label
            // and value are switched separately, each by its own empty text.
            rotulo->enabled = !rotulos[v].isEmpty();
            dado->enabled = !campos[v].isEmpty();
            // A disabled value keeps the field of an earlier plan, which does not show; the field
            // is replaced before the item is enabled for printing again.
            if (dado->enabled)
                dado->field = campos[v];
        }
    }
    // The two pairs occupy the same place, so they must take opposite values: with MostraPlanos
    // the plans line shows and the coverage line hides, and the reverse without it.
    for (const char *nome : {"lbltpcbnome", "dbtpcbnome"})
        banda.item(QLatin1String(nome))->enabled = !g.MostraPlanos;
    for (const char *nome : {"lbltppsnome", "dbtppsnome"})
        banda.item(QLatin1String(nome))->enabled = g.MostraPlanos;
}

void ImprimeCadPlanosBeneficios(int tipo, bool Preview)
{
    // The constructor has already opened the data, so the next call can tell whether there is
    // anything to print. The report lives on the stack and must not be used after this function
    // returns.
    TRptCadPlanosBeneficios rel(tipo);
    ImprimeSeHouverDados(rel, Preview, QString());
}
