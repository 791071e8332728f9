#include "validation/ListasCampos.h"

#include "platform/sql/FieldType.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QStringList>

void TCamposVigentes::Carrega(vek::sql::Query &consulta, QDate MesAno)
{
    Mes = MesAno;
    consulta.bind(QStringLiteral("MRFMESANO"), MesAno, vek::FieldType::Date);
    consulta.bind(QStringLiteral("CMPREQVG"), true, vek::FieldType::Boolean);
    consulta.exec();
    while (consulta.next())
        ids_.insert(vek::sql::toText(consulta.value(0)));
    consulta.close();
}

void TListaCamposObrigInterface::Adiciona(const QString &campo, int QuaId, const QString &titulo)
{
    const QString k = chave(campo, QString::number(QuaId));
    if (!entradas_.contains(k))
        entradas_.insert(k, Entrada{QuaId, titulo});
}

bool TListaCamposObrigInterface::Obrigatorio(const QString &campo, const QString &QuaIds, QString *titulo) const
{
    const auto it = entradas_.constFind(chave(campo, QuaIds));
    if (it == entradas_.constEnd()) {
        if (titulo)
            titulo->clear();
        return false;
    }
    if (titulo)
        *titulo = it->Titulo;
    const QStringList quadros = QuaIds.split(QLatin1Char(','));
    for (const QString &q : quadros)
        if (q.trimmed() == QString::number(it->QuaId))
            return true;
    return false;
}
