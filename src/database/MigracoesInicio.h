#pragma once

// Data migrations the main window runs at every start. Each first tests
// whether its change is still needed, so that once done it costs a query or
// two. docs/reference-update.md.

namespace vek::sql {
class Connection;
}

// A ProcessosKervo of the old layout (one row per process and month, with
// the ombudsman's channel in PRCTIPO...) becomes the company's processes,
// each with the values of its newest month, and one Ouvidorias row per old
// row. In one transaction; a failure is reported and rolled back.
void AtualizaProcessosKervo(vek::sql::Connection &db);

// Fills an empty PlanosCNPJ with the fund each plan names in Planos.funCGC.
// In one transaction; a failure is reported and rolled back.
void AtualizaPlanosCNPJ(vek::sql::Connection &db);

// Line of business 49 moved from group 09 to group 07: while RamosOperacao
// holds 49/09, every company's month with it gets 49/07 (when missing), the
// rows of the tables keyed by line move to 49/07, and 49/09 goes. In one
// transaction; a failure rolls back and raises an EVek with the message.
void CorrigeGrupoRamo49(vek::sql::Connection &db);
