#pragma once

// The registry's list reports of the current company and month, one row each
// of one table (RelListasCadastrais.cpp) printed by ImprimeLista; the named
// print procedures of the report chooser are one-line calls into it.

#include "frame/RelatLista.h"

enum class TListaCadastral {
    RamosOpera,                  // the lines of business operated, by name
    GruposOpera,                 // the reinsurance groups operated, by name
    Rating,                      // an admitted reinsurer's ratings, by agency
    ContasMoedaEstrangeira,      // the foreign-currency accounts, by bank
    Representacao,               // an admitted reinsurer's offices, by street; landscape
    ApoliceResponsabilidadeCivil, // a broker's civil-liability policies, by number
    Quantidade,                   // the number of lists: it stays last
};

const TRelatorioLista &ListaCadastral(TListaCadastral lista);

void ImprimeRamosOpera(bool Preview);
void ImprimeGruposOpera(bool Preview);
void ImprimeRating(bool Preview);
void ImprimeContasMoedaEstrangeira(bool Preview);
void ImprimeRepresentacao(bool Preview);
void ImprimeApoliceResponsabilidadeCivil(bool Preview);
