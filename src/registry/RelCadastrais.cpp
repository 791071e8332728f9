/*
 * Puts the caller's ending straight after a fixed opening, adding no punctuation.
 */
#include "registry/RelCadastrais.h"

QString MensagemQuadro1(const QString &complemento)
{
    return QStringLiteral("Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - ") + complemento;
}
