#pragma once

// The coverage study of the technical provisions ("Mapa de Estudo da
// Cobertura das Provisões"): the provisions of the second group (not
// committed) and of the third (committed) against the assets the company
// ties to their coverage, kind by kind, with the legal limit of each kind,
// the excesses, the irregularities and the resulting surplus or shortfall.
// A one-page landscape form with sign-off boxes, printed at once; the main
// menu offers it for the months before June 2002.

#include "frame/RelatBase.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QMap>
#include <QString>

// What the company offers in one group, by asset kind: public bonds (T),
// shares and fund quotas (A), real estate (I) and land (M), other (O). The
// amounts and their sums are decimals: a group's total keeps its cents at
// sixteen digits.
struct TOfertaCobProv {
    vek::text::Decimal T, A, I, M, O;
    vek::text::Decimal Soma() const { return T + A + I + M + O; }
};

// The study's inputs: the net provisions C, the committed provisions K, the
// PGBL benefits to be granted P, and the offer of groups 2 and 3.
struct TDadosCobProv {
    vek::text::Decimal C, K, P;
    TOfertaCobProv grupo2, grupo3;
};

// One amount of the form: its text and whether it prints in red.
struct TCelulaCobProv {
    QString texto;
    bool vermelho = false;
    bool operator==(const TCelulaCobProv &) const = default;
};

// The amounts of the form by the name of their text; the group ("2", "3")
// and the row (T, A, I for real estate and land, O) end the names:
//   lblProvNaoComp (C - P), lblProvComp (K), lblProvLiq (C), lblProvPGBL (P);
//   lblLimiteRS<g><k>, lblOferecido<g><k>, lblExcesso<g><k>;
//   lblTotalOferecido<g>, lblDeclarado<g>, lblIrregularidades<g>, lblAceitos<g>, lblApurado<g>.
// A group whose base is not positive has empty limits and "0,00" in the
// cells that compare with it. An excess or a shortfall is printed between
// parentheses, in red.
using TCelulasCobProv = QMap<QString, TCelulaCobProv>;
TCelulasCobProv CalculaCobProv(const TDadosCobProv &dados);

// a - b cut towards zero to the cent, worked on the decimals, not on a binary
// difference: 1.000,29 - 1.000 gives 0,29 and 987,655 - 1.000 gives -12,34.
vek::text::Decimal DiferencaCortada(const vek::text::Decimal &a, const vek::text::Decimal &b);

// What the month changes: the fields read for C, K and P (P has none from
// July 2000 on), whether the lines of C and P print (before June 2000), and
// whether the asset codes 3034, 3035 and 3027 are left out (from 2008 on).
struct TMesCobProv {
    int campoLiquidas;
    int campoComprometidas;
    int campoBeneficiosPgbl;
    bool mostraLiquidas;
    bool excluiCodigos;
};
TMesCobProv MesCobProv(QDate mes);

class TRptMapaCobProv : public TfrmRelat {
public:
    // Reads the current company and month and lays the form out. The header
    // row is the company's net provisions of the new plans (sqlEntidade).
    TRptMapaCobProv();

    // The form has something to print: quadro 16 is listed for the market
    // and the company has its net provisions in the month.
    bool Imprimir = false;
    TDadosCobProv Dados;
    TCelulasCobProv Celulas;

    vek::report::Band *qrbDetalhe = nullptr;
    vek::report::Band *qrbAssinaturas = nullptr;
    vek::report::Item *memAviso = nullptr;

private:
    vek::text::Decimal LeProvisao(int campo, const char *coluna);
    void LeBensOferecidos(bool excluiCodigos);
    void MontaFormulario(bool mostraLiquidas);
};

// Prints the study of the current company and month at once, or tells that
// there is nothing to print.
void ImprimeMapaCobProv();
