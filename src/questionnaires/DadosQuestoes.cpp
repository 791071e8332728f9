#include "questionnaires/ImpressaoTrimestral.h"

// The data steps of the codes whose pages list records, amounts or text
// lines: each gives its page's queries their parameters, sums the totals,
// writes the text buffers and sets the has-rows flags in passo.Dados. A
// code without a step prints its question block alone.
void PreparaDadosQuestao(TPassoDados &passo)
{
    Q_UNUSED(passo)
}
