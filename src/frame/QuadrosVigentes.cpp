#include "frame/GradeCatalogo.h"
#include "frame/QuadrosVigentes.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QSet>

QStringList QuadrosValidos;
QStringList CamposVigentes;

namespace quadrosvigentes_detail {
QSet<QString> CamposTabelas; // lower-case "campo=tabela"
QSet<QString> NomesCampos;   // lower-case "campo"
} // namespace quadrosvigentes_detail

bool QuadroValido(int quaId)
{
    return QuadrosValidos.contains(QString::number(quaId));
}

bool CampoVigente(const QString &campo, const QString &tabela)
{
    if (!tabela.isEmpty())
        return quadrosvigentes_detail::CamposTabelas.contains((campo + QLatin1Char('=') + tabela).toLower());
    return quadrosvigentes_detail::NomesCampos.contains(campo.toLower());
}

void LimpaReferenciaVigente()
{
    QuadrosValidos.clear();
    CamposVigentes.clear();
    quadrosvigentes_detail::CamposTabelas.clear();
    quadrosvigentes_detail::NomesCampos.clear();
}

void CarregaCamposVigentes(vek::sql::Connection &conexao, QDate mesAno)
{
    CamposVigentes.clear();
    quadrosvigentes_detail::CamposTabelas.clear();
    quadrosvigentes_detail::NomesCampos.clear();
    vek::sql::Query sqlTodosCamposVigentes(
        conexao, QStringLiteral("SELECT tabNome, cmpNome FROM bib_DefCampos WHERE cmpReqVg = :False "
                                "UNION "
                                "SELECT B.tabNome, B.cmpNome FROM bib_DefCampos B "
                                "INNER JOIN VigenciaCampos V ON B.cmpID = V.cmpID "
                                "WHERE B.cmpReqVg = :True AND ")
                       + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":mrfMesAno")));
    DefineParametro(sqlTodosCamposVigentes, QStringLiteral("mrfMesAno"), mesAno, vek::FieldType::Date);
    DefineParametro(sqlTodosCamposVigentes, QStringLiteral("True"), true, vek::FieldType::Boolean);
    DefineParametro(sqlTodosCamposVigentes, QStringLiteral("False"), false, vek::FieldType::Boolean);
    sqlTodosCamposVigentes.exec();
    while (sqlTodosCamposVigentes.next()) {
        const QString tabela = vek::sql::toText(sqlTodosCamposVigentes.value(0));
        const QString campo = vek::sql::toText(sqlTodosCamposVigentes.value(1));
        CamposVigentes << campo + QLatin1Char('=') + tabela;
        quadrosvigentes_detail::CamposTabelas.insert((campo + QLatin1Char('=') + tabela).toLower());
        quadrosvigentes_detail::NomesCampos.insert(campo.toLower());
    }
}

const QString EmpresasPlanosBloqueados = QStringLiteral("10065,10235");

QString QuadrosParaSql(const QStringList &quadros)
{
    QStringList ids;
    for (const QString &q : quadros) {
        bool ok = false;
        const qint64 id = q.trimmed().toLongLong(&ok);
        if (!ok)
            throw EVekError(QStringLiteral("Quadro inválido na lista de quadros: \"%1\".").arg(q));
        ids << QString::number(id);
    }
    return ids.isEmpty() ? QStringLiteral("NULL") : ids.join(QLatin1Char(','));
}

int BuscaMercadoEmpresa(vek::sql::Connection &db, const QString &Entidade, quint8 &Operacoes, QDate MesAno,
                        bool &PrevidenciaBloq, bool &PlanosBloqueados, bool &NaoLucrativo)
{
    int mercado = -1;
    if (!Entidade.isEmpty())
        mercado = int(vek::sql::toInt(db.scalar(QStringLiteral("SELECT MERCODIGO FROM MERCADOS WHERE MERPREFIXO = :PREFIXO"),
                                                {{QStringLiteral("PREFIXO"), Entidade.left(1)}})));

    vek::sql::Query q(db, QStringLiteral("SELECT pdeOperSeguros, pdeOperPrevidencia, pdeOperPrevidenciaBloq, "
                                         "entFinsLucrativos, pdeopervida FROM Entidades "
                                         "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    DefineParametro(q, QStringLiteral("entCodigo"), Entidade, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("mrfMesAno"), MesAno, vek::FieldType::Date);
    q.exec();
    Operacoes = 0;
    PrevidenciaBloq = false;
    PlanosBloqueados = false;
    NaoLucrativo = false;
    if (q.next()) {
        auto flag = [&q](const char *coluna) { return vek::sql::toBool(q.value(QString::fromLatin1(coluna))); };
        if (flag("pdeOperPrevidencia") || flag("pdeOperPrevidenciaBloq"))
            Operacoes |= 2;
        if (flag("pdeOperSeguros"))
            Operacoes |= 1;
        if (flag("pdeopervida"))
            Operacoes |= 8;
        PrevidenciaBloq = flag("pdeOperPrevidenciaBloq");
        PlanosBloqueados = EmpresasPlanosBloqueados.contains(Entidade.left(5));
        NaoLucrativo = vek::sql::toText(q.value(QStringLiteral("entFinsLucrativos"))) != QLatin1String("S");
    }
    if (mercado == 1)
        Operacoes |= 2;
    q.close();
    return mercado;
}

void CarregaQuadrosVigentesMercado(vek::sql::Connection &conexao, int Mercado, quint8 Operacoes, QDate MesAno,
                                   bool NaoLucrativo, QStringList &Lista)
{
    QString sql;
    if (Mercado == 2) {
        // An insurer that also runs pension gets the pension market's quadros
        // that are not chart-of-accounts quadros.
        sql = QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q "
                             "INNER JOIN QuadrosMercado AS QM ON Q.QUAID = QM.QUAID WHERE ((QM.MERCODIGO = 2)");
        if (Operacoes & 2)
            sql += QStringLiteral(" OR (Q.QUAPLANOCONTAS = :PARFALSE AND (QM.MERCODIGO = 1))");
        sql += QStringLiteral(")");
    } else {
        sql = QStringLiteral("SELECT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q "
                             "INNER JOIN QuadrosMercado AS QM ON Q.QUAID = QM.QUAID WHERE (QM.MERCODIGO = :MERCODIGO)");
    }
    // Statistics tables (type "E") come as files; nobody keys them.
    sql += QStringLiteral(" AND ")
           + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":MRFMESANO"))
           + QStringLiteral(" AND COALESCE(Q.QUATIPO, '') <> 'E' ORDER BY Q.QUAORDEM");
    vek::sql::Query q(conexao, sql);
    DefineParametro(q, QStringLiteral("MERCODIGO"), Mercado, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("MRFMESANO"), MesAno, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("PARTRUE"), true, vek::FieldType::Boolean);
    DefineParametro(q, QStringLiteral("PARFALSE"), false, vek::FieldType::Boolean);
    q.exec();
    Lista.clear();
    while (q.next()) {
        const qint64 id = vek::sql::toInt(q.value(0));
        // 358 is the pension form of a quadro that an insurer with pension
        // reports in its insurance form; the current reference's flags decide.
        if (Mercado == 2 && (OperacoesEmpresa & 2) && id == 358)
            continue;
        // 37/38 (non-profit) and 222/223 (profit-making) are two forms of the
        // same reports: the list names the one that suits the company.
        if (Mercado == 1 && !NaoLucrativo && id == 37)
            Lista << QStringLiteral("222");
        else if (Mercado == 1 && !NaoLucrativo && id == 38)
            Lista << QStringLiteral("223");
        else if (NaoLucrativo && id == 222)
            Lista << QStringLiteral("37");
        else if (NaoLucrativo && id == 223)
            Lista << QStringLiteral("38");
        else
            Lista << QString::number(id);
    }
    q.close();
}


TReferenciaEmpresa CarregaReferencia(vek::sql::Connection &conexao, const QString &Entidade, QDate MesAno,
                                     TCargaReferencia Carga)
{
    TReferenciaEmpresa r;
    r.Mercado = BuscaMercadoEmpresa(conexao, Entidade, r.Operacoes, MesAno, r.PrevidenciaBloqueada,
                                    r.PlanosBloqueados, r.NaoLucrativo);
    if (Carga == TCargaReferencia::Vigente) {
        CodigoEmpresaAtual = Entidade;
        EmpresaAtual = Entidade;
        MesAnoAtual = MesAno;
        MercadoAtual = r.Mercado;
        // The quadros below read the current flags.
        OperacoesEmpresa = r.Operacoes;
        PrevidenciaBloqueada = r.PrevidenciaBloqueada;
        EmpresaComPlanosBloqueados = r.PlanosBloqueados;
    }
    if (Carga != TCargaReferencia::Mercado)
        CarregaQuadrosVigentesMercado(conexao, r.Mercado, r.Operacoes, MesAno, r.NaoLucrativo, r.Quadros);
    if (Carga == TCargaReferencia::Vigente) {
        QuadrosValidos = r.Quadros;
        CarregaCamposVigentes(conexao, MesAno);
    }
    return r;
}
