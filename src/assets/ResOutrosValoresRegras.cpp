/*
 * Holds the rules behind the windows of the funds' results: which funds a member offers, which
 * keys its values have, how it is captioned and when missing values become zeros. A constant table
 * describes the four members, and its two flags, by plan type and with linked fund, steer the SQL
 * and the parameters. The SQL texts and parameter lists are built by separate functions that
 * branch on the same flags, so a change in one must be matched in the other. Apart from the fund
 * count and the zero fill, the functions just build texts and lists without touching the database.
 */
#include "assets/ResOutrosValoresRegras.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QStringList>
#include <array>

namespace resoutrosvalores_detail {

// The first flag is PorTipoPlano, the second FundoLigado; their four combinations are the four
// members. The class names are look-up keys repeated in the window constructors and opening
// functions, so they must change together.
constexpr std::array<TResOutrosValores, 4> Membros{{
    {"TFrmResOutrosValores", "75A", 247, "ValoresResOutros", true, false,
     "Quadro 75A - Resultados e Outros Valores - FIE", "Resultados e Outros Valores - FIE"},
    {"TFrmResOutrosValoresFIFE", "75B", 340, "ValoresResOutrosFIFE", true, true,
     "Quadro 75B - Resultados e Outros Valores - FIFE", "Resultados e Outros Valores - FIFE"},
    {"TFrmResOutrosValoresFIE", "75C", 344, "ValoresResOutrosFIE", false, false,
     "Quadro 75C - Resultados e Outros Valores - FIE", ""},
    {"TFrmResOutrosValoresFIF", "75D", 345, "ValoresResOutrosFIF", false, true,
     "Quadro 75D - Resultados e Outros Valores - FIFE", ""},
}};

// The acronym of a plan type in the captions, with what separates it from
// the rest ("PRI- " for type 16, as the captions always had it).
struct SiglaTipo {
    int Tipo;
    const char *Texto;
};
// A type not listed, such as 10, gets the member's general caption.
constexpr std::array<SiglaTipo, 10> Siglas{{
    {4, "PGBL - "}, {5, "PAGP - "}, {6, "PRGP - "}, {7, "VGBL - "}, {8, "VAGP - "},
    {9, "VRGP - "}, {15, "PRSA - "}, {16, "PRI- "}, {17, "VRSA - "}, {18, "PRI - "},
}};

// Tells whether the funds come from the register CNPJFIE. Quadro 75A is the one member for which
// the month matters: it uses the register from InicioCadastroResOutros on, that month included,
// and the plans' own funds before it.
bool DoCadastro(const TResOutrosValores &m, QDate mes)
{
    return !m.PorTipoPlano || m.FundoLigado || mes >= InicioCadastroResOutros;
}

// The register's funds: "N" funds not investing in quotas, "S" funds of
// quotas that the links table lists as such.
QString CondicaoCadastro(const TResOutrosValores &m)
{
    // Both texts begin with AND and use the alias C, so they must follow a WHERE that already has
    // a condition on CNPJFIE.
    if (!m.FundoLigado)
        return QStringLiteral(" AND C.CNFFUNDOCOTAS = 'N'");
    return QStringLiteral(" AND C.CNFFUNDOCOTAS = 'S' AND EXISTS (SELECT * FROM CnpjFiqe CFQ "
                          "WHERE CFQ.CNPJFIQE = C.CNPJFUNDO AND CFQ.CNPJFIQE IS NOT NULL)");
}

// FROM and WHERE of the member's funds; the fund is F.
QString Origem(const TResOutrosValores &m, QDate mes, bool contagem)
{
    // Companies are matched on the first five characters of the code: 1234501 and 1234502 would
    // see the same funds. This is the branch that uses :mrfMesAno.
    if (!m.PorTipoPlano)
        return QStringLiteral(" FROM CNPJFIE C WHERE substr(C.ENTCODIGO, 1, 5) = substr(:ENTCODIGO, 1, 5)")
               + CondicaoCadastro(m)
               + QStringLiteral(" AND ")
               + CondicaoVigente(TCatalogoVigencia::FundosCNPJ, QStringLiteral("C"), QStringLiteral(":mrfMesAno"));
    QString s = QStringLiteral(" FROM PlanosCNPJ Pl INNER JOIN Planos P ON P.entCodigo = Pl.entCodigo "
                               "AND P.plnCodigo = Pl.plnCodigo");
    // Here the plan type must agree in the register and in the plan. No month is bound in this
    // branch; the month has merely decided whether to enter it.
    if (DoCadastro(m, mes))
        return s + QStringLiteral(" INNER JOIN CNPJFIE C ON C.CNPJFUNDO = Pl.funCGC "
                                  "AND substr(C.ENTCODIGO, 1, 5) = substr(Pl.entCodigo, 1, 5) "
                                  "WHERE Pl.entCodigo = :ENTCODIGO AND C.TPCODIGO = :tpCodigo "
                                  "AND P.tpCodigo = :tpCodigo")
               + CondicaoCadastro(m);
    // Before the register the count also asks the fund to be one of the company's funds.
    if (contagem)
        s += QStringLiteral(" INNER JOIN Fundos F ON F.entCodigo = Pl.entCodigo AND F.funCGC = Pl.funCGC");
    return s + QStringLiteral(" WHERE Pl.entCodigo = :ENTCODIGO AND P.tpCodigo = :tpCodigo");
}

// The alias must exist in the FROM that Origem builds: Pl is there for the members by plan type, C
// for the others.
QString ColunaFundo(const TResOutrosValores &m)
{
    return m.PorTipoPlano ? QStringLiteral("Pl.funCGC") : QStringLiteral("C.CNPJFUNDO");
}

} // namespace resoutrosvalores_detail

std::span<const TResOutrosValores> MembrosResOutrosValores()
{
    return resoutrosvalores_detail::Membros;
}

// Ignores case and returns a reference into the static table, so callers may keep it, as the
// windows do. An unknown name throws.
const TResOutrosValores &MembroResOutrosValores(const QString &classe)
{
    for (const TResOutrosValores &m : resoutrosvalores_detail::Membros)
        if (classe.compare(QLatin1String(m.Classe), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de resultados de fundos desconhecida: %1.").arg(classe));
}

QString LegendaResOutrosValores(const TResOutrosValores &m, int tipoPlano)
{
    // For 75A and type 7 this gives "Quadro 75A - VGBL - Resultados e Outros Valores - FIE".
    // Sufixo is read in this branch alone.
    if (m.PorTipoPlano)
        for (const auto &s : resoutrosvalores_detail::Siglas)
            if (s.Tipo == tipoPlano)
                return QStringLiteral("Quadro %1 - %2%3")
                    .arg(QLatin1String(m.Numero), QLatin1String(s.Texto), QLatin1String(m.Sufixo));
    return QString::fromUtf8(m.Legenda);
}

QString SqlFundosResOutros(const TResOutrosValores &m, QDate mes)
{
    using namespace resoutrosvalores_detail;
    const QString f = ColunaFundo(m);
    // The fund is selected twice: FUNCGC is the key and Fundo the column shown with a mask.
    // DISTINCT is needed because a fund may belong to several plans of the same type.
    return QStringLiteral("SELECT DISTINCT %1 AS FUNCGC, %1 AS Fundo").arg(f) + Origem(m, mes, false)
           + QStringLiteral(" ORDER BY 1");
}

QString SqlContaFundosResOutros(const TResOutrosValores &m, QDate mes)
{
    // Counts rows, not distinct funds: a fund in two plans of the type counts twice. That is
    // enough for telling none from some.
    return QStringLiteral("SELECT COUNT(*) AS Total") + resoutrosvalores_detail::Origem(m, mes, true);
}

vek::sql::Params ParametrosFundosResOutros(const TResOutrosValores &m, const QString &empresa, int tipoPlano,
                                           QDate mes)
{
    vek::sql::Params p{{QStringLiteral("ENTCODIGO"), empresa}};
    // Mirrors the placeholders of Origem: :tpCodigo with plan type, :mrfMesAno without.
    if (m.PorTipoPlano)
        p.append({QStringLiteral("tpCodigo"), tipoPlano});
    else
        p.append({QStringLiteral("mrfMesAno"), mes});
    return p;
}

int ContaFundosResOutros(vek::sql::Connection &c, const TResOutrosValores &m, const QString &empresa,
                         int tipoPlano, QDate mes)
{
    return c.scalar(SqlContaFundosResOutros(m, mes), ParametrosFundosResOutros(m, empresa, tipoPlano, mes)).toInt();
}

QString SqlCnpjFiqeResOutros()
{
    // Mind the direction: the chosen fund is matched against the column CNPJFIQE, and the linked
    // funds come from CNPJFUNDO, renamed cnpjFiqe to suit the key column of the values.
    return QStringLiteral("SELECT DISTINCT CNPJFUNDO AS cnpjFiqe, CNPJFUNDO AS Fundo FROM CnpjFiqe "
                          "WHERE CNPJFIQE = :FUNCGC ORDER BY 1");
}

TGradeCatalogo GradeResOutrosValores(const TResOutrosValores &m)
{
    TGradeCatalogo g;
    g.Tabela = QLatin1String(m.Tabela);
    // Called with empty values just for the names, which keeps the grid's key columns in step with
    // the keys used for loading and zero filling.
    for (const auto &[coluna, valor] : ChavesResOutrosValores(m, {}, {}, 0, {}, {}))
        g.Chaves << coluna;
    g.QuadroVigente = true;
    g.Numerar = true;
    return g;
}

vek::sql::Params ChavesResOutrosValores(const TResOutrosValores &m, const QString &empresa, QDate mes,
                                        int tipoPlano, const QString &fundo, const QString &fundoLigado)
{
    // The company goes in twice, as entCodigo and as ENTCODIGOFUN. In all 75A has five keys, 75B
    // six, 75C four and 75D five.
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
    if (m.PorTipoPlano)
        p.append({QStringLiteral("tpCodigo"), tipoPlano});
    p.append({QStringLiteral("ENTCODIGOFUN"), empresa});
    p.append({QStringLiteral("FUNCGC"), fundo});
    if (m.FundoLigado)
        p.append({QStringLiteral("cnpjFiqe"), fundoLigado});
    return p;
}

// Inserts a zero for the fields of the quadro that lack a value under the keys, provided at least
// one field has one. Returns the number of rows inserted; a second run finds nothing missing and
// returns 0.
int CompletaZerosValores(vek::sql::Connection &c, const QString &tabela, const vek::sql::Params &chaves, int quaID,
                         QDate mes)
{
    vek::sql::Params p = chaves;
    QStringList colunas, valores, condicoes;
    // One pass keeps columns, placeholders and conditions in the same order, so the INSERT pairs
    // them rightly. FUNCGC gives "FUNCGC", ":FUNCGC" and "V.FUNCGC = :FUNCGC".
    for (const auto &[coluna, valor] : chaves) {
        colunas << coluna;
        valores << QLatin1Char(':') + coluna;
        condicoes << QStringLiteral("V.%1 = :%1").arg(coluna);
    }
    // The month of the fields' validity is the keys' month when they have one.
    if (!colunas.contains(QStringLiteral("mrfMesAno"), Qt::CaseInsensitive))
        p.append({QStringLiteral("mrfMesAno"), mes});
    p.append({QStringLiteral("quaID"), quaID});
    TGradeCatalogo g;
    g.Tabela = tabela;
    const QString vigentes = SqlGradeCatalogo(g).Campos;
    // Appended to the fields' FROM and WHERE, where B is the field, it leaves those without a row
    // under these keys. A key bound as null equals nothing in SQL, so then all fields would count
    // as missing.
    const QString semValor = QStringLiteral(" AND NOT EXISTS (SELECT * FROM %1 V WHERE V.cmpID = B.cmpID AND %2)")
                                 .arg(tabela, condicoes.join(QStringLiteral(" AND ")));
    // The counts and the insertion share one transaction; the early return leaves it uncommitted
    // after reading alone.
    vek::sql::Transaction t(c);
    const int total = c.scalar(QStringLiteral("SELECT COUNT(DISTINCT B.cmpID) AS Total") + vigentes, p).toInt();
    const int faltam = c.scalar(QStringLiteral("SELECT COUNT(DISTINCT B.cmpID)") + vigentes + semValor, p).toInt();
    // Without any value of the quadro the keys stay without rows.
    if (faltam == 0 || faltam == total)
        return 0;
    // Reuses the text and parameters of the second count, so it inserts the very fields counted as
    // missing. DISTINCT keeps a field that the joins repeat from being inserted twice.
    const int inseridos = c.execute(QStringLiteral("INSERT INTO %1 (%2, cmpID, vdrValor) SELECT DISTINCT %3, B.cmpID, 0")
                                            .arg(tabela, colunas.join(QStringLiteral(", ")),
                                                 valores.join(QStringLiteral(", ")))
                                        + vigentes + semValor,
                                    p);
    t.commit();
    return inseridos;
}
