#pragma once

// The registers of the PGBL and VGBL families of plans: one class for both
// families, chosen by plan kind (4 the PGBL family, 7 the VGBL family), a
// block per plan with its characteristics and a line per combination of its
// funds and benefit-phase surplus funds; and the register of the funds'
// administrators, a list report.

#include "frame/RelatBase.h"
#include "frame/RelatLista.h"

#include <QString>

struct TFamiliaPlanos;

// A member of the register: its plan kind, the family of plans it lists and
// its title.
struct TRegistroPGBL {
    int tipo;
    const TFamiliaPlanos *familia; // nullptr: lists nothing
    const char *titulo;
};
// The member of a plan kind; another kind lists nothing under "Cadastro de PGBL".
const TRegistroPGBL &RegistroPGBL(int tipo);

// The register's name of a plan type ("PGBL", "PRI-PREV."...); empty for another type.
QString SiglaRegistroPGBL(int tpCodigo);

class TRptPGBLs : public TfrmRelat {
public:
    explicit TRptPGBLs(int tipo);

    const TRegistroPGBL &Registro;
    vek::report::Band *qrbTitulos = nullptr; // the column headings, on the first page
    vek::report::Band *qrgPlano = nullptr;
    vek::report::Band *qrbDetalhe = nullptr;
};

// Prints (or previews) the family's register; nothing when it is empty.
void ImprimePGBLs(int tipo, bool Preview);

// The register of the funds' administrators in the month.
const TRelatorioLista &ListaPGBLAdmin();
void ImprimePGBLAdmin(bool Preview);
