#include "validation/ServicosValidacao.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/Parametros.h"

void ParametrosPadraoCompilacao(vek::sql::Connection &conexao, TParametros &p)
{
    const QString Entidade = EmpresaAtual;
    const QDate MesAno = MesAnoAtual;
    p.Limpa();
    for (const char *nome : {"ENTCODIGO", "ENTCODIGOCIRCULANTEANTERIOR", "ENTCODIGO_X1"})
        p.Define(QString::fromLatin1(nome), Entidade);
    for (const char *nome : {"MRFMESANO", "MRFMESANOLRATIVOLIQUIDO", "MRFMESANOLRTRIMANTERIOR"})
        p.Define(QString::fromLatin1(nome), MesAno);
    p.Define(QStringLiteral("MRFMESANOCIRCULANTEANTERIOR"),
             MesAno.isValid() ? QVariant(QDate(MesAno.year() - 1, 12, MesAno.day())) : QVariant());
    p.Define(QStringLiteral("VALSITUPLANO"), QStringLiteral("N"));

    bool bloqueada = false;
    if (!Entidade.isEmpty() && MesAno.isValid())
        bloqueada = vek::sql::toBool(conexao.scalar(QStringLiteral("SELECT pdeOperPrevidenciaBloq FROM Entidades "
                                                                   "WHERE entCodigo = :e AND mrfMesAno = :m"),
                                                    {{QStringLiteral("e"), Entidade}, {QStringLiteral("m"), MesAno}}));
    p.Define(QStringLiteral("PERMITEBLOQ"), bloqueada ? QVariant(QStringLiteral("B")) : QVariant());
    const bool planosBloqueados =
        !Entidade.isEmpty() && QStringLiteral("10065,10235").contains(Entidade.left(5));
    p.Define(QStringLiteral("PERMITEBLOQBV"), planosBloqueados ? QVariant(QStringLiteral("B")) : QVariant());
    p.Define(QStringLiteral("TRUE"), true);
    p.Define(QStringLiteral("FALSE"), false);

    // Retained premium: in February, May, August and November the twelve
    // months that end two months before; otherwise the month itself.
    QVariant minimo = MesAno.isValid() ? QVariant(MesAno) : QVariant();
    QVariant maximo = minimo;
    if (MesAno.isValid() && MesAno.month() % 3 == 2) {
        minimo = SomaMeses(-13, MesAno);
        maximo = SomaMeses(-2, MesAno);
    }
    p.Define(QStringLiteral("MRFMESANOMINPREMIORETIDO"), minimo);
    p.Define(QStringLiteral("MRFMESANOMAXPREMIORETIDO"), maximo);
    p.Define(QStringLiteral("ENTCODIGOLRTRIMANTERIOR"), CodigoEmpresaAtual);
}

QStringList QuadrosVigentesAtuais(vek::sql::Connection &conexao)
{
    QStringList lista;
    if (EmpresaAtual.isEmpty())
        return lista;
    vek::sql::Query q(conexao, QStringLiteral("SELECT Q.QUAID FROM QUADROS AS Q INNER JOIN QUADROSMERCADO AS QM "
                                              "ON Q.QUAID = QM.QUAID INNER JOIN MERCADOS AS M "
                                              "ON M.MERCODIGO = QM.MERCODIGO "
                                              "WHERE M.MERPREFIXO = :prefixo AND QM.QUAINICIOVIGENCIA <= :mes "
                                              "AND QM.QUAFIMVIGENCIA >= :mes ORDER BY Q.QUAORDEM"));
    q.bind(QStringLiteral("prefixo"), EmpresaAtual.left(1), vek::FieldType::String)
        .bind(QStringLiteral("mes"), MesAnoAtual, vek::FieldType::Date);
    q.exec();
    while (q.next())
        lista << vek::sql::toText(q.value(0));
    return lista;
}
