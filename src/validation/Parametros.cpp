#include "validation/Parametros.h"

void TParametros::Define(const QString &nome, const QVariant &valor)
{
    valores_.insert(chave(nome), valor);
}

QVariant TParametros::Valor(const QString &nome) const
{
    return valores_.value(chave(nome));
}

bool TParametros::Existe(const QString &nome) const
{
    return valores_.contains(chave(nome));
}

void TParametros::Limpa()
{
    valores_.clear();
}

void TParametros::Copia(const TParametros &outra)
{
    valores_ = outra.valores_;
}
