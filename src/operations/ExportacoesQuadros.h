#pragma once

// The quadros of the balance sheet and the statements that the main menu
// exports to a spreadsheet: each one's title and where its values are.

#include "frame/ExportaQuadro.h"

#include <vector>

const std::vector<TExportacaoQuadro> &ExportacoesQuadros();
// The row of quadro; throws for a quadro that is not exported.
const TExportacaoQuadro &ExportacaoDoQuadro(int quadro);
