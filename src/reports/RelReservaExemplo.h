#pragma once

// The report of the example quadro of docs/adding-a-return.md (Quadro 93, the
// tests' own): its fields and values as an account list (reports/RelCatalogo.h),
// printed by the report chooser's row of the quadro.

#include "reports/RelCatalogo.h"

extern const TMembroCatalogo MembroReservaExemplo;
