#pragma once

// "Apólice/Endosso" of the registration window: how the company numbers its
// policies (five components) and endorsements (six), one row of each for the
// month. The window opens the rows when the entry is chosen (a new row takes
// the market's default components) and stores them when it is left.

#include "registry/PaginaCadastro.h"

#include <array>

class QTabWidget;

namespace vek::data {
class DBMemo;
}

class TPaginaApoliceEndosso : public TPaginaCadastro {
public:
    explicit TPaginaApoliceEndosso(TJanelaCadastro &janela);
    // Opens the policy and endorsement rows of the month for editing.
    void AbreChaves();
    // Stores the rows being edited (from the month the keys exist).
    void SalvaChaves();

private:
    void ComponenteClick(bool endosso, int posicao);
    void AbaChange();

    QTabWidget *PageControl1;
    std::array<vek::data::DBLookupComboBox *, 5> DBLBoxApolice{};  // DBLBox1 to DBLBox5
    std::array<vek::data::DBLookupComboBox *, 6> DBLBoxEndosso{};  // DBLBox7 to DBLBox12
    vek::data::DBMemo *DBMemo2, *DBMemo1;
};
