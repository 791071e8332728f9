// The detail pages of the quarterly questionnaire window: each page adds its
// line here, RegistraPaginaQuestao(name of its notebook page, factory).

#include "questionnaires/Trimestral.h"

void RegistraPaginasTrimestrais()
{
}
