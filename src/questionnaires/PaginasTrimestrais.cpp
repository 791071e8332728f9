// The detail pages of the quarterly questionnaire window: each page adds its
// line here, RegistraPaginaQuestao(name of its notebook page, factory).

#include "questionnaires/PaginaComissoes.h"
#include "questionnaires/PaginaContratos.h"
#include "questionnaires/PaginaGrade.h"
#include "questionnaires/PaginaPeriodos.h"
#include "questionnaires/PaginaImoveis.h"
#include "questionnaires/PaginaLista.h"
#include "questionnaires/Trimestral.h"

void RegistraPaginasTrimestrais()
{
    // Q03, Q12, Q09, Q14: the grid pages with control totals.
    RegistraPaginasGrade();
    // Q16, Q17, Q17a, Q13c: the age-bucket pages.
    RegistraPaginasPeriodos();
    // Q05, Q13, Q6p, Q11p: the lists edited in place.
    RegistraPaginasLista();
    // Q15, Q15a, Q15b: the properties.
    RegistraPaginasImoveis();
    // Q8p: the commissions by month.
    RegistraPaginaComissoes();
    // Q25, Q31: the reinsurance contracts and arbitrations.
    RegistraPaginasContratos();
}
