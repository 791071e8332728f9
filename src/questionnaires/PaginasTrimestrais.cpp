// The detail pages of the quarterly questionnaire window: each page adds its
// line here, RegistraPaginaQuestao(name of its notebook page, factory).

#include "questionnaires/PaginaGrade.h"
#include "questionnaires/PaginaPeriodos.h"
#include "questionnaires/Trimestral.h"

void RegistraPaginasTrimestrais()
{
    // Q03, Q12, Q09, Q14: the grid pages with control totals.
    RegistraPaginasGrade();
    // Q16, Q17, Q17a, Q13c: the age-bucket pages.
    RegistraPaginasPeriodos();
}
