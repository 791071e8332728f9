#pragma once

// What the printed reports of the registration data share on top of the
// frame's report helpers (frame/RelatLista.h): the message of an empty
// Quadro 1 report.

#include "frame/RelatLista.h"

#include <QString>

// "Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - " + complemento.
QString MensagemQuadro1(const QString &complemento);
