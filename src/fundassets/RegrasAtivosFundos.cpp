/*
 * Works out which funds each fund asset window offers, from one constant table of members. A row
 * is looked up by class name and passed to the other functions, which branch on its Lista and on
 * whether the month has reached InicioFundosFIQE. SqlFundosAtivos and ParametrosFundosAtivos must
 * get the same row, since the parameters follow the names used in the text; ExistemPlanosComFundos
 * runs the two together.
 */
#include "fundassets/RegrasAtivosFundos.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"

#include <array>

namespace regrasativosfundos_detail {

constexpr const char *Vinculados = "BensVinculados";
constexpr const char *AtivosFIE = "BensAtivosFIE";
constexpr const char *PlanosTipo = "55,56,57,138";
constexpr TListaFundos Tipo = TListaFundos::TipoPlano;

// The members that share BensVinculados each have their own Operacao, which tells their lines
// apart in that table. The two rows with "0" are kept apart by Tabela.
constexpr std::array<TMembroAtivosFundos, 12> Membros{{
    {"TFrmAtivosFundosPGBL", "PGBL1", "PGBL - Ativos", 4, Tipo, "4", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosPAGP", "PAGP1", "PAGP - Ativos", 5, Tipo, "5", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosPRGP", "PRGP1", "PRGP - Ativos", 6, Tipo, "6", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosVGBL", "VGBL1", "VGBL - Ativos", 7, Tipo, "7", Vinculados, 55, 56, 57, PlanosTipo, 0, true},
    {"TFrmAtivosFundosVAGP", "VAGP1", "VAGP - Ativos", 8, Tipo, "8", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosVRGP", "VRGP1", "VRGP - Ativos", 9, Tipo, "9", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosVRSA", "VRSA3", "VRSA - Ativos", 17, Tipo, "Z", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosPRSA", "PRSA3", "PRSA - Ativos", 15, Tipo, "V", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosPRIPREV", "PRI5", "PRI - Ativos", 16, Tipo, "X", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundosPRIVI", "PRI2", "PRI - Ativos", 18, Tipo, "K", Vinculados, 55, 56, 57, PlanosTipo, 0, false},
    {"TFrmAtivosFundos", "Ativos4", "Ativos", 0, TListaFundos::Proprios, "0", Vinculados, 346, 347, 348,
     "346,347,348", 349, false},
    {"TFrmAtivosFundosFIE", "AtivosB1", "Ativos", 0, TListaFundos::Cadastro, "0", AtivosFIE, 350, 351, 352,
     "350,351,352", 353, false},
}};

// The plan funds that stand in the company's fund register (the company
// matched on its first five characters): (a) as funds that do not invest in
// quotas, (b) as funds of quotas that the feeder table lists.
QString PlanosNoCadastro(bool porTipo)
{
    const QString tipo = porTipo ? QStringLiteral(" AND P.tpCodigo = :TipoPlano AND CF.TPCODIGO = :TipoPlano") : QString();
    const QString base = QStringLiteral(
        "SELECT DISTINCT Pl.funCGC AS funCGC, Pl.funCGC AS Fundo FROM Planos P, PlanosCNPJ Pl, CNPJFIE CF%1 "
        "WHERE Pl.entCodigo = P.entCodigo AND Pl.plnCodigo = P.plnCodigo AND Pl.entCodigo = :Entidade "
        "AND substr(CF.ENTCODIGO, 1, 5) = substr(Pl.entCodigo, 1, 5) AND CF.CNPJFUNDO = Pl.funCGC") + tipo;
    // %1 is the place for one more table in FROM: empty in the first half, CnpjFiqe in the second.
    // UNION drops repeats, so a fund that meets both conditions is listed once, and ORDER BY 1
    // sorts the joined result.
    return base.arg(QString()) + QStringLiteral(" AND CF.CNFFUNDOCOTAS = 'N'\nUNION\n")
           + base.arg(QStringLiteral(", CnpjFiqe CFQ"))
           + QStringLiteral(" AND CF.CNPJFUNDO = CFQ.cnpjfiqe AND CFQ.cnpjfiqe IS NOT NULL\nORDER BY 1");
}

// The company's register funds in force in the month, the same two ways.
QString Cadastro()
{
    // The validity condition compares with :MesAtual, which is why ParametrosFundosAtivos adds
    // that parameter for Cadastro alone.
    const QString base = QStringLiteral(
        "SELECT DISTINCT CF.CNPJFUNDO AS cnpjFundo, CF.CNPJFUNDO AS Fundo FROM CNPJFIE CF%1 "
        "WHERE CF.ENTCODIGO = substr(:Entidade, 1, 5) AND ")
        + CondicaoVigente(TCatalogoVigencia::FundosCNPJ, QStringLiteral("CF"), QStringLiteral(":MesAtual"));
    return base.arg(QString()) + QStringLiteral(" AND CF.CNFFUNDOCOTAS = 'N'\nUNION\n")
           + base.arg(QStringLiteral(", CnpjFiqe CFQ"))
           + QStringLiteral(" AND CF.CNPJFUNDO = CFQ.cnpjfiqe AND CFQ.cnpjfiqe IS NOT NULL\nORDER BY 1");
}

} // namespace regrasativosfundos_detail

std::span<const TMembroAtivosFundos> MembrosAtivosFundos()
{
    return regrasativosfundos_detail::Membros;
}

const TMembroAtivosFundos &MembroAtivosFundos(const QString &classe)
{
    // The result refers into the constant table, so a caller may keep the reference for the whole
    // run.
    for (const TMembroAtivosFundos &m : regrasativosfundos_detail::Membros)
        if (classe.compare(QLatin1String(m.Classe), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de ativos de fundos desconhecida: %1.").arg(classe));
}

bool ComFundosFIQE(QDate mes)
{
    return mes >= InicioFundosFIQE;
}

QString CampoFundoAtivos(const TMembroAtivosFundos &membro)
{
    // Must agree with the first alias in the list's SQL: cnpjFundo in Cadastro(), funCGC in the
    // others.
    return membro.Lista == TListaFundos::Cadastro ? QStringLiteral("cnpjFundo") : QStringLiteral("funCGC");
}

QString SqlFundosAtivos(const TMembroAtivosFundos &membro, QDate mes)
{
    using namespace regrasativosfundos_detail;
    // Only the plan-type members go on past the switch, as theirs is the one query whose text
    // changes with the month.
    switch (membro.Lista) {
    case TListaFundos::Cadastro:
        return Cadastro();
    case TListaFundos::Proprios:
        return PlanosNoCadastro(false);
    case TListaFundos::TipoPlano:
        break;
    }
    if (ComFundosFIQE(mes))
        return PlanosNoCadastro(true);
    return QStringLiteral("SELECT DISTINCT Pl.funCGC AS funCGC, Pl.funCGC AS Fundo FROM Planos P, PlanosCNPJ Pl "
                          "WHERE Pl.entCodigo = P.entCodigo AND Pl.plnCodigo = P.plnCodigo "
                          "AND Pl.entCodigo = :Entidade AND P.tpCodigo = :TipoPlano\nORDER BY Pl.funCGC");
}

vek::sql::Params ParametrosFundosAtivos(const TMembroAtivosFundos &membro, const QString &empresa, QDate mes)
{
    vek::sql::Params p{{QStringLiteral("Entidade"), empresa}};
    // The own funds' query has no :TipoPlano, so the value is bound for plan-type members only.
    if (membro.Lista == TListaFundos::TipoPlano)
        p.append({QStringLiteral("TipoPlano"), membro.TipoPlano});
    if (membro.Lista == TListaFundos::Cadastro)
        p.append({QStringLiteral("MesAtual"), mes});
    return p;
}

QString SqlFundosFIQE()
{
    return QStringLiteral("SELECT DISTINCT cnpjfundo, cnpjfundo AS fundo FROM CnpjFiqe WHERE cnpjfiqe = :cnpjfiqe "
                          "ORDER BY cnpjfundo");
}

bool ExistemPlanosComFundos(vek::sql::Connection &c, const TMembroAtivosFundos &membro, const QString &empresa,
                            QDate mes)
{
    // The list becomes a subquery, so the check counts by the same rules as the list itself.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + SqlFundosAtivos(membro, mes) + QLatin1Char(')'),
                    ParametrosFundosAtivos(membro, empresa, mes))
               .toInt()
           != 0;
}

bool LinhaDoFundo(const QString &funCGC, const QString &cnpjfiqe, const QString &fundo, const QString &fiqe)
{
    // Without a fund the feeder choice is not looked at. With fund A and feeder B chosen, a line
    // (A, B) shows, while (A, C) and (D, B) do not; with the feeder empty, (A, C) shows too.
    if (fundo.isEmpty())
        return true;
    if (funCGC != fundo)
        return false;
    return fiqe.isEmpty() || cnpjfiqe == fiqe;
}

TDisposicaoFundos DisposicaoFundos(QDate mes)
{
    // The second chooser takes the panel from 33 to 71 and the strip from 38 to 81.
    if (ComFundosFIQE(mes))
        return {true, 71, 81};
    return {false, 33, 38};
}
