#include "questionnaires/Questoes.h"

#include <QPushButton>

// The answer grids of the current question: one slot per table in tqtid
// order, a "Memo" table leaving its slot empty.
void TformQuestoes::CriaGrid()
{
    AbreTabelas();
    grades_.assign(tabelas_.size(), nullptr);
    btnZerarCampos->show();
    gradeTocada_ = false;
}
