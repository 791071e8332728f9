#pragma once

// The administrators of quadro 1, one block per officer of the month by name,
// landscape: TRptAdministr (the layout of the months before 10/2007, with the
// letter, the kind of approval and the protocol date) and TRptAdministr2 (the
// later layout, with "Homologado?").

#include "registry/RelCadastrais.h"

#include <QDate>

class TRptAdministrBase : public TRelDadosMes {
public:
    TRptAdministrBase();

};

class TRptAdministr : public TRptAdministrBase {
public:
    TRptAdministr();
};

class TRptAdministr2 : public TRptAdministrBase {
public:
    TRptAdministr2();
};

// The position an officer's block prints: the typed position (dirCargo) for
// months before 11/2003, the catalogue's from then on.
bool CargoDigitado(QDate mes);

// Both silent when the month has no officer.
void ImprimeAdministr(bool Preview);
void ImprimeAdministr2(bool Preview);
