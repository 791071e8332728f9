/*
 * Holds the fixed descriptions and small decisions that the regional distribution windows work
 * from, without a control or an open query. The kinds of quadro and the PGBL members are static
 * tables built on first use and handed out by reference or pointer, so their rows stay valid
 * between calls. The grid functions build a new catalogue description on each call. The Sql
 * functions return only text, which the caller has to run, binding :mrfMesAno where it appears.
 */
#include "operations/DistribRegionalRegras.h"

#include <QStringList>
#include "frame/Vigencia.h"

const std::vector<TTipoDistribRegional> &TiposDistribRegional()
{
    static const std::vector<TTipoDistribRegional> tipos{
        {2, QuadroDistRegSeguros, QStringLiteral("Quadro 14A - Distribuição Regional"), PaginasDistReg::Seguros, true},
        {1, QuadroDistRegPrevidencia, QStringLiteral("Quadro 14B - Distribuição Regional"), PaginasDistReg::Previdencia,
         false},
        {6, QuadroDistRegCapitalizacao, QStringLiteral("Quadro 14C - Distribuição Regional"),
         PaginasDistReg::Capitalizacao, false},
    };
    return tipos;
}

const TTipoDistribRegional *TipoDistribRegionalDe(int tipo)
{
    // A kind outside the table, such as 3, falls through to null, so the result must be tested
    // before use.
    for (const TTipoDistribRegional &t : TiposDistribRegional())
        if (t.Tipo == tipo)
            return &t;
    return nullptr;
}

TGradeCatalogo GradeDistRegional(bool porRamo, int grupamento)
{
    TGradeCatalogo g;
    g.Tabela = porRamo ? QStringLiteral("ValoresDistRegRamo") : QStringLiteral("ValoresDistReg");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("ufSigla")};
    // The insurance table is also keyed by line and group; without these two keys the values of
    // different lines in one state would not be told apart.
    if (porRamo)
        g.Chaves << QStringLiteral("ramCodigo") << QStringLiteral("graCodigo");
    g.Grupamento = grupamento;
    g.FormatoZero = true;
    return g;
}

bool SinistroBloqueadoDistReg(const QString &grupo, const QString &ramo, int cmpID)
{
    return cmpID == CampoSinistroDistReg && (grupo == QLatin1String("09") || grupo == QLatin1String("13"))
           && ramo == QLatin1String("91");
}

QString SqlUFsDistReg()
{
    // The validity condition is the whole WHERE clause. ufRegiao only orders rows that share a
    // ufSigla.
    return QStringLiteral("SELECT ufSigla, ufNome, ufRegiao, ufInicioVigencia, ufFimVigencia FROM UFs WHERE ")
           + CondicaoVigente(TCatalogoVigencia::UFs, QString(), QStringLiteral(":mrfMesAno"))
           + QStringLiteral(" ORDER BY ufSigla, ufRegiao");
}

const TMembroPGBLDistReg &MembroPGBLDistReg(const QString &letra)
{
    // The last list is the one for the old plans: empty here, so 50A offers no plan type when
    // planosNovos is false.
    static const TMembroPGBLDistReg a{QLatin1Char('A'),
                                      QuadroDistRegVGBL,
                                      QStringLiteral("Quadro 50A - Distribuição Regional - VGBL/VRGP/VAGP/VRSA/PRI"),
                                      true,
                                      true,
                                      {7, 8, 9, 17, 18},
                                      {}};
    static const TMembroPGBLDistReg b{QLatin1Char('B'),
                                      QuadroDistRegPGBL,
                                      QStringLiteral("Quadro 14D - Distribuição Regional - PGBL/PRGP/PAGP/PRSA/PRI"),
                                      false,
                                      false,
                                      {4, 5, 6, 15, 16},
                                      {4}};
    // The comparison is exact, so a lower-case "a" or an empty text also gives 14D.
    return letra == QLatin1String("A") ? a : b;
}

QList<int> TiposPlanosDistReg(const TMembroPGBLDistReg &m, bool planosNovos)
{
    return planosNovos ? m.Tipos : m.TiposAntigos;
}

QString SqlTiposPlanosDistReg(const QList<int> &tipos)
{
    QStringList codigos;
    for (int t : tipos)
        codigos << QString::number(t);
    // An empty list becomes IN (NULL), which is valid SQL and matches no row, where IN () would be
    // a syntax error. The list 4, 5, 6 gives IN (4, 5, 6).
    return QStringLiteral("SELECT TPCODIGO, TPNOME FROM TIPOSPLANOS WHERE TPCODIGO IN (%1) ORDER BY TPCODIGO")
        .arg(codigos.isEmpty() ? QStringLiteral("NULL") : codigos.join(QStringLiteral(", ")));
}

TGradeCatalogo GradePGBLUF(int grupamento)
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresPGBLUF");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("ufSigla"),
                QStringLiteral("TPCODIGO")};
    g.Grupamento = grupamento;
    g.FormatoZero = true;
    return g;
}

bool RecusaPGBLDistReg(const TMembroPGBLDistReg &m, quint8 operacoes)
{
    // Tests one bit: operacoes 12 (8 + 4) is accepted and 7 (4 + 2 + 1) is refused. 14D has
    // SoQuemOperaVida false, so it refuses no company.
    return m.SoQuemOperaVida && !(operacoes & 8);
}
