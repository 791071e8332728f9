/*
 * Compares the retention limits that companies declared for a month with a band taken from their
 * liquid assets and retained premiums, and prints the lines with a verdict. ValidaLimites runs the
 * statement of MontaSqlLimites, judges each row with CalculaFaixaLimite, keeps the lines to print
 * as text in LimitesEmpresas and gives sqlEntidades a statement for just those companies. Printing
 * then walks sqlEntidades and finds each company's lines again by code through PosicaoEmpresa.
 * Modo has to be set before ValidaLimites, and MRFMESANO bound before sqlEntidades is opened.
 */
#include "validation/RelValidaLimiteRet.h"

#include "frame/DlgAguarde.h"
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"

#include <cmath>

namespace rpt = vek::report;

namespace relvalidalimite_detail {

// campo is both the field name in sqlLinhas and the suffix of the item names, so Ramo gives
// lblRamo and txtRamo. The array's order is also the field order.
struct ColunaLimite {
    const char *titulo;
    const char *campo;
    double x, largura;
    Qt::Alignment alinhamento;
};

// The columns over the landscape page's width (1047).
const ColunaLimite Colunas[] = {
    {"Ramos", "Ramo", 0, 262, Qt::AlignLeft},
    {"Prêmios Retidos", "Premio", 262, 112, Qt::AlignRight},
    {"Limite Min.", "LimiteMin", 374, 172, Qt::AlignRight},
    {"Limite Max.", "LimiteMax", 546, 152, Qt::AlignRight},
    {"LR Calculado", "Limite", 698, 106, Qt::AlignRight},
    {"Status", "Status", 816, 124, Qt::AlignLeft},
    {"LR Aprovado", "Aprovado", 940, 107, Qt::AlignRight},
};

QString Valor(double v)
{
    return vek::text::formatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace relvalidalimite_detail

// For positive assets, Minimo ends up as the premium held between 0.075% and 0.3% of them, and
// Maximo is a fixed 3%. Assets of 10,000,000 start with a band of 30,000 to 300,000; a premium of
// 20,000 lowers the minimum to 20,000 (0.2%), one of 5,000 lowers it only to 7,500 (0.075%).
TFaixaLimite CalculaFaixaLimite(const QVariant &AtivoLiquido, double Premio, double Limite, bool Compara,
                                double LimiteAnterior)
{
    TFaixaLimite f;
    const double al = vek::sql::toDouble(AtivoLiquido);
    const bool semAtivo = vek::sql::isNull(AtivoLiquido) || al == 0;
    f.Minimo = 0.003 * al;
    f.PercentualMinimo = 0.3;
    f.Maximo = 0.03 * al;
    f.PercentualMaximo = 3;
    if (Premio < f.Minimo) {
        if (0.00075 * al >= Premio) {
            f.Minimo = 0.00075 * al;
            f.PercentualMinimo = 0.075;
        } else {
            f.Minimo = Premio;
            f.PercentualMinimo = semAtivo ? 0 : Premio / al * 100;
        }
    }
    // The chain below takes the first match. The band has a tolerance of 2 on both sides: for
    // 20,000 to 300,000 a limit of 19,998 or 300,002 is still Ok, 19,997 or 300,003 is not. The
    // case without assets has to precede the band tests, because against a band of 0 to 0 that
    // tolerance would let a declared 1.50 through.
    auto veredicto = [&f](const char *status, double aprovado) {
        f.Status = QString::fromUtf8(status);
        f.Aprovado = aprovado;
    };
    // Tested first so that a limit unchanged from the earlier one passes even when it lies outside
    // the band. Aprovado is 0 here, while the last branch approves the declared limit itself.
    if (Compara && std::fabs(LimiteAnterior - Limite) <= 0.005)
        veredicto("Ok", 0);
    else if (Limite == 0)
        veredicto("Ok", 0);
    else if (semAtivo) // a band of nothing: no declared limit fits it
        veredicto("Acima do Limite Máximo", f.Maximo);
    else if (Limite + 2 < f.Minimo)
        veredicto("Abaixo do Limite Mínimo", f.Minimo);
    else if (Limite > f.Maximo + 2)
        veredicto("Acima do Limite Máximo", f.Maximo);
    else
        veredicto("Ok", Limite);
    return f;
}

// The percentages arrive in percent, not as fractions, so 0.3 is written as 0.3% without scaling.
TRecLimite FormataLimite(const QString &Ramo, const vek::text::Decimal &Premio, double Limite,
                         const TFaixaLimite &Faixa)
{
    using relvalidalimite_detail::Valor;
    TRecLimite r;
    r.Ramo = Ramo;
    r.Premio = vek::text::formatDecimal(QStringLiteral("#,##0.00"), Premio);
    r.LimiteMin = Valor(Faixa.Minimo) + QStringLiteral(" - (")
                  + vek::text::formatFloat(QStringLiteral("0.000"), Faixa.PercentualMinimo) + QStringLiteral("%)");
    r.LimiteMax = Valor(Faixa.Maximo) + QStringLiteral(" - (")
                  + vek::text::formatFloat(QStringLiteral("0"), Faixa.PercentualMaximo) + QStringLiteral("%)");
    r.Limite = Valor(Limite);
    r.Status = Faixa.Status;
    r.Aprovado = Valor(Faixa.Aprovado);
    return r;
}

bool MesValidaLimiteRet()
{
    const int mes = MesAnoAtual.month();
    return mes == 2 || mes == 5 || mes == 8 || mes == 11;
}

TrptValidaLimiteRet::TrptValidaLimiteRet() : sqlEntidades(ConexaoBase)
{
    using namespace relvalidalimite_detail;
    lblTitulo->caption = QStringLiteral("Limite de Retenção");
    DefinePaisagem();

    // The header reads the company being printed.
    sqlEntidades.addCalculatedField(QStringLiteral("EntCodigoCalc"), [](const rpt::DataSource &ds) {
        return ds.value(QStringLiteral("ENTCODIGO"));
    });
    sqlEntidades.addCalculatedField(QStringLiteral("UsrLoginCalc"), [](const rpt::DataSource &ds) {
        return FormataCodigoEntidade(vek::sql::toText(ds.value(QStringLiteral("ENTCODIGO"))));
    });
    sqlEntidades.addCalculatedField(QStringLiteral("MesFormat"), [](const rpt::DataSource &ds) {
        return vek::text::formatDate(QStringLiteral("mm/yyyy"), vek::sql::toDate(ds.value(QStringLiteral("MRFMESANO"))));
    });
    // The statement of sqlEntidades has no such column: the value comes from the list
    // ValidaLimites filled, matched by the row's code. A code not found there gives an empty
    // QVariant instead of an index past the end.
    sqlEntidades.addCalculatedField(
        QStringLiteral("ATIVOLIQUIDO"),
        [this](const rpt::DataSource &) {
            const int i = PosicaoEmpresa();
            return i < LimitesEmpresas.size() ? QVariant::fromValue(LimitesEmpresas.at(i).AtivoLiquido) : QVariant();
        },
        vek::FieldType::Float);
    LigaCabecalho(&sqlEntidades);
    qrBasico.dataSource = &sqlEntidades;

    auto rotulo = [this](const char *nome, const QRectF &r, const QString &texto) {
        rpt::Item *it = qrbHeader->addLabel(QLatin1String(nome), r, texto);
        it->font = rpt::designFont(QStringLiteral("Arial"), 9);
        return it;
    };
    lblEntNome->rect.translate(12, 0);
    lblEntNome->rect.setWidth(lblEntNome->rect.width() - 12);
    rotulo("lblTraco", QRectF(196, 13, 10, 16), QStringLiteral("-"));
    lblAtivoLiquido = rotulo("lblAtivoLiquido", QRectF(0, 84, 90, 16), QStringLiteral("Ativo Líquido:"));
    txtAtivoLiquido = qrbHeader->addDataText(QStringLiteral("txtAtivoLiquido"), QRectF(92, 84, 160, 16),
                                             &sqlEntidades, QStringLiteral("ATIVOLIQUIDO"), QStringLiteral("#,##0.00"));
    txtAtivoLiquido->font = rpt::designFont(QStringLiteral("Arial"), 9);
    lblRef->caption = QStringLiteral("Ref: ");

    // Each company on a page of its own.
    qrgEmpresa = qrBasico.addGroup(QStringLiteral("qrgEmpresa"), 0, QStringLiteral("ENTCODIGO"));
    qrgEmpresa->forceNewPage = true;
    // Has to run before the detail's beforeRows, which takes its lines from the IndiceEmpresa set
    // here.
    qrgEmpresa->beforePrint = [this](rpt::Band &, bool &) {
        IndiceEmpresa = PosicaoEmpresa();
        LinhaLimite = 0;
    };

    QStringList campos;
    for (const ColunaLimite &c : Colunas)
        campos << QString::fromLatin1(c.campo);
    sqlLinhas.setFields(campos);

    qrbTitulos = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbTitulos"), 20);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbDetalhe"), 17);
    qrbDetalhe->dataSource = &sqlLinhas;
    // Clearing first keeps the previous company's lines off this page. The values are given in the
    // order of Colunas, since they carry no field names. An index equal to the list's length
    // leaves the table without rows.
    qrbDetalhe->beforeRows = [this](rpt::Band &) {
        sqlLinhas.clearRows();
        if (IndiceEmpresa < LimitesEmpresas.size())
            for (const TRecLimite &l : LimitesEmpresas.at(IndiceEmpresa).Limites)
                sqlLinhas.appendRow({l.Ramo, l.Premio, l.LimiteMin, l.LimiteMax, l.Limite, l.Status, l.Aprovado});
    };
    qrbDetalhe->afterPrint = [this](rpt::Band &) { ++LinhaLimite; };
    for (const ColunaLimite &c : Colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        rpt::Item *t = qrbTitulos->addLabel(QStringLiteral("lbl") + campo, QRectF(c.x + 2, 2, c.largura - 4, 16),
                                            QString::fromUtf8(c.titulo));
        t->font = rpt::designFont(QStringLiteral("Arial"), 9, true);
        t->alignment = c.alinhamento | Qt::AlignVCenter;
        rpt::Item *d = qrbDetalhe->addDataText(QStringLiteral("txt") + campo,
                                               QRectF(c.x + 2, 1, c.largura - 4, 15), &sqlLinhas, campo);
        d->font = rpt::designFont(QStringLiteral("Arial"), 8);
        d->alignment = c.alinhamento | Qt::AlignVCenter;
    }
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, 19, qrbTitulos->width(), 1),
                         rpt::ShapeKind::HorizontalLine);
}

// Joins three subselects: LA has the companies and their liquid assets, XP the retained premiums
// summed per company, RAMCODIGO and GRACODIGO over a span of months, LR the declared limits of the
// month. They are inner joins, so a line lacking a premium row or a limit row does not appear. In
// mode 1 the ENTCODIGO filter goes into all three.
QString TrptValidaLimiteRet::MontaSqlLimites()
{
    const bool modo1 = Modo == 1;
    QStringList s;
    s << QStringLiteral("SELECT LA.ENTCODIGO, LA.ATIVOLIQUIDO, LA.ENTNOME, XP.RAMCODIGO, XP.RAMNOME, "
                        "XP.GRACODIGO,XP.PREMIORETIDO, LR.LIMITERETENCAO");
    // The liquid assets are summed from field 1617 up to July 2003 and from field 5046 from August
    // 2003 on.
    s << (MesAnoAtual < QDate(2003, 8, 1)
              ? QStringLiteral("  FROM (SELECT L.ENTCODIGO, L.ENTNOME, (SELECT EXACTSUM(X.VDRVALOR) As VALOR "
                               "FROM VALORESBALANDEMON X WHERE X.CMPID=1617")
              : QStringLiteral("  FROM (SELECT L.ENTCODIGO, L.ENTNOME, (SELECT EXACTSUM(X.VDRVALOR) As VALOR "
                               "FROM VALORESBALANDEMON X WHERE X.CMPID=5046"));
    s << QStringLiteral("  AND X.ENTCODIGO = L.ENTCODIGO AND X.MRFMESANO = :MRFMESANOLRATIVOLIQUIDO) AS ATIVOLIQUIDO");
    s << (modo1 ? QStringLiteral("  FROM ENTIDADES L WHERE L.MRFMESANO = :MRFMESANO AND L.ENTCODIGO = :ENTCODIGO "
                                 "AND LEFT(L.ENTCODIGO, 1) = '0') AS LA, ")
                : QStringLiteral("  FROM ENTIDADES L WHERE L.MRFMESANO = :MRFMESANO AND LEFT(L.ENTCODIGO, 1) = '0') AS LA, "));
    s << QStringLiteral("  (SELECT E.ENTCODIGO, VMR.RAMCODIGO, VMR.GRACODIGO,");
    // As a scalar subselect this gives null for a pair of codes absent from RAMOSSEGUROS and the
    // line is still listed; an inner join would drop it.
    s << QStringLiteral("  (SELECT R.RAMNOME FROM RAMOSSEGUROS R WHERE R.RAMCODIGO = VMR.RAMCODIGO "
                        "AND R.GRACODIGO=VMR.GRACODIGO) AS RAMNOME,");
    s << QStringLiteral("  EXACTSUM(VMR.VDRVALOR) AS PREMIORETIDO");
    s << QStringLiteral("    FROM ENTIDADES E, VALORESMOVRAMOS VMR ");
    s << QStringLiteral("    WHERE E.ENTCODIGO = VMR.ENTCODIGO AND E.MRFMESANO = VMR.MRFMESANO");
    if (modo1)
        s << QStringLiteral("  AND E.ENTCODIGO = :ENTCODIGO");
    // The premium fields are 993 and 994 up to December 2008, 7022 and 7049 from January 2009; the
    // pair is chosen once, from MesAnoAtual.
    s << QStringLiteral("    AND VMR.CMPID in (%1) AND E.MRFMESANO >= :MRFMESANOMINPREMIORETIDO "
                        "AND E.MRFMESANO <= :MRFMESANOMAXPREMIORETIDO")
             .arg(MesAnoAtual < QDate(2009, 1, 1) ? QStringLiteral("993,994") : QStringLiteral("7022,7049"));
    s << QStringLiteral("    GROUP BY E.ENTCODIGO, VMR.RAMCODIGO, VMR.GRACODIGO) AS XP, ");
    s << QStringLiteral("  (SELECT VX.ENTCODIGO, VX.RAMCODIGO,VX.GRACODIGO, VX.CMPID, VX.VDRVALOR AS LIMITERETENCAO");
    s << QStringLiteral("    FROM VALORESMOVRAMOS VX WHERE VX.CMPID = 2011");
    if (modo1)
        s << QStringLiteral("  AND VX.ENTCODIGO = :ENTCODIGO");
    s << QStringLiteral("    AND VX.MRFMESANO = :MRFMESANO) AS LR");
    s << QStringLiteral("  WHERE LA.ENTCODIGO = XP.ENTCODIGO") << QStringLiteral("  AND LA.ENTCODIGO = LR.ENTCODIGO")
      << QStringLiteral("  AND XP.RAMCODIGO = LR.RAMCODIGO") << QStringLiteral("  AND XP.GRACODIGO = LR.GRACODIGO")
      << QStringLiteral("  ORDER BY LA.ENTNOME, XP.RAMCODIGO, XP.GRACODIGO");
    return ModuloValidacao().ParametrosExecucao.SubstituiParametros(*ConexaoBase, s.join(QLatin1Char('\n')));
}

// One pass groups the rows by company, judges each line and collects the codes to print. In mode 0
// a company whose lines are all Ok stays in LimitesEmpresas with empty Limites, so positions there
// can differ from the row numbers of sqlEntidades; that is why PosicaoEmpresa searches by code.
QString TrptValidaLimiteRet::ValidaLimites()
{
    const AmpulhetaEscopo ampulheta;
    const AguardeEscopo aguarde;
    TdmProcessaValidacao &modulo = ModuloValidacao();
    QString lista;
    LimitesEmpresas.clear();
    codigosImpressos_.clear();

    vek::sql::Query sqlLR(*ConexaoBase, MontaSqlLimites());
    sqlLR.exec();
    bool compara = false;
    while (sqlLR.next()) {
        const QString codigo = vek::sql::toText(sqlLR.value(QStringLiteral("ENTCODIGO")));
        const QVariant ativo = sqlLR.value(QStringLiteral("ATIVOLIQUIDO"));
        // A code different from the last one starts a new entry, so a company's rows have to
        // follow each other; a change to the ORDER BY in MontaSqlLimites affects this grouping.
        if (LimitesEmpresas.isEmpty() || LimitesEmpresas.last().Codigo != codigo) {
            TLREntidades e;
            e.Codigo = codigo;
            e.Nome = vek::sql::toText(sqlLR.value(QStringLiteral("ENTNOME")));
            e.AtivoLiquido = vek::sql::toDecimal(ativo);
            LimitesEmpresas << e;
            compara = modulo.LimiteRetencaoAplicavel(codigo.left(5), MesAnoAtual);
        }
        TLREntidades &empresa = LimitesEmpresas.last();
        const vek::text::Decimal premio = vek::sql::toDecimal(sqlLR.value(QStringLiteral("PREMIORETIDO")));
        const double limite = vek::sql::toDouble(sqlLR.value(QStringLiteral("LIMITERETENCAO")));
        const QString ramo = vek::sql::toText(sqlLR.value(QStringLiteral("RAMCODIGO")));
        const QString grupo = vek::sql::toText(sqlLR.value(QStringLiteral("GRACODIGO")));
        // The 0 is only a filler: CalculaFaixaLimite does not look at LimiteAnterior when Compara
        // is false.
        const double anterior = compara ? modulo.LimiteRetencao(codigo.left(5), ramo, MesAnoAtual, grupo) : 0;
        const TFaixaLimite faixa = CalculaFaixaLimite(ativo, premio.toDouble(), limite, compara, anterior);
        // Mode 1 keeps Ok lines too; a code is collected once however many of its lines are kept.
        if (Modo == 1 || !faixa.Ok()) {
            if (!codigosImpressos_.contains(codigo)) {
                codigosImpressos_ << codigo;
                lista += QStringLiteral(",'") + codigo + QLatin1Char('\'');
            }
            empresa.Limites << FormataLimite(vek::sql::toText(sqlLR.value(QStringLiteral("RAMNOME"))), premio,
                                             limite, faixa);
        }
    }
    sqlLR.close();
    // Each code was added with a comma in front, so ,'00001','00002' loses its first character. An
    // empty list stays empty, which ImprimeLimites takes as nothing to print.
    lista.remove(0, 1);

    // The codes are bound, one parameter each, rather than written into the text.
    QStringList marcadores;
    // Two codes give :ENT0,:ENT1, and the loop after setSql binds the same names. Without codes
    // the text would hold IN (), so it must not be opened then; ImprimeLimites returns before
    // that.
    for (int i = 0; i < codigosImpressos_.size(); ++i)
        marcadores << QStringLiteral(":ENT%1").arg(i);
    sqlEntidades.setSql(QStringLiteral("SELECT E.ENTCODIGO, E.ENTNOME, E.MRFMESANO, E.ENTCODIGO AS ENTCODIGOVEK "
                                       "FROM ENTIDADES E WHERE (E.MRFMESANO = :MRFMESANO) AND ENTCODIGO IN (")
                        + marcadores.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY E.ENTNOME"));
    for (int i = 0; i < codigosImpressos_.size(); ++i)
        DefineParametro(sqlEntidades, QStringLiteral("ENT%1").arg(i), codigosImpressos_.at(i), vek::FieldType::String);
    return lista;
}

// Depends on the current row of sqlEntidades and ignores case. Callers have to test the result
// against the list's size before indexing with it.
int TrptValidaLimiteRet::PosicaoEmpresa()
{
    const QString codigo = vek::sql::toText(sqlEntidades.value(QStringLiteral("ENTCODIGO")));
    for (int i = 0; i < LimitesEmpresas.size(); ++i)
        if (LimitesEmpresas.at(i).Codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return i;
    return int(LimitesEmpresas.size());
}

namespace relvalidalimite_detail {

// In mode 0 an empty result covers both no rows at all and every line being Ok; in mode 1 it means
// the statement returned no row.
void ImprimeLimites(int modo)
{
    if (!MesValidaLimiteRet()) {
        vek::ui::showError(modo == 0
                               ? QStringLiteral("Relatório de validação do limite de retenção disponível apenas nos meses 2, 5, 8 e 11.")
                               : QStringLiteral("Relatório de validação do limite de retenção disponível apenas nos meses 2, 5, 8 e 11"));
        return;
    }
    TrptValidaLimiteRet rel; // closed and freed on every path
    rel.Modo = modo;
    if (rel.ValidaLimites().isEmpty()) {
        AvisoRelatorio(modo == 0 ? QStringLiteral("Não existem empresas com erros.")
                                 : QStringLiteral("Empresa não apresenta limite de retenção preenchido."));
        return;
    }
    // ValidaLimites binds just the ENT parameters, so the month is still open here; it has to be
    // the one the limits were computed for.
    DefineParametro(rel.sqlEntidades, QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::Date);
    rel.sqlEntidades.open();
    rel.Imprime(modo == 0);
}

} // namespace relvalidalimite_detail

void ImprimeValidaLimiteRet()
{
    relvalidalimite_detail::ImprimeLimites(1);
}

void ImprimeValidaLimiteRetComErros()
{
    relvalidalimite_detail::ImprimeLimites(0);
}
