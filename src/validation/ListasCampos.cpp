/*
 * Fills two lists in memory and looks them up: the field ids of a month, read from a query, and
 * the titles of required fields, stored under a key joined from name and quadro.
 */
#include "validation/ListasCampos.h"

#include "platform/sql/FieldType.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

void TCamposVigentes::Carrega(vek::sql::Query &consulta, QDate MesAno)
{
    Mes = MesAno;
    consulta.bind(QStringLiteral("MRFMESANO"), MesAno, vek::FieldType::Date);
    consulta.bind(QStringLiteral("CMPREQVG"), true, vek::FieldType::Boolean);
    consulta.exec();
    // Ids from an earlier call stay in the set, so switching to another month needs Limpa first.
    while (consulta.next())
        ids_.insert(vek::sql::toText(consulta.value(0)));
    consulta.close();
}

void TListaCamposObrigInterface::Adiciona(const QString &campo, int QuaId, const QString &titulo)
{
    const QString k = chave(campo, QString::number(QuaId));
    if (!titulos_.contains(k))
        titulos_.insert(k, titulo);
}

bool TListaCamposObrigInterface::Obrigatorio(const QString &campo, const QString &QuaIds, QString *titulo) const
{
    const auto it = titulos_.constFind(chave(campo, QuaIds));
    const bool existe = it != titulos_.constEnd();
    if (titulo)
        *titulo = existe ? *it : QString();
    return existe;
}
