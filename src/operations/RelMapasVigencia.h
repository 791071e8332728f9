#pragma once

// The printed maps by term of cover (Quadro 68) of the current company and
// month, in either generation of the quadro: a block per line that has maps,
// and in it a table per field (its figures issued in the month, before it and
// the totals, under the generation's bucket captions).

#include "frame/RelatLista.h"
#include "operations/MapasVigenciaRegras.h"

class TrptMapasVigencia : public TRelDadosMes {
public:
    explicit TrptMapasVigencia(const TGeracaoMapasVigencia &geracao = GeracaoMapasVigencia());

    const TGeracaoMapasVigencia &Geracao;
    // The maps of one line: the row of each field valid in the month, with its
    // title (Titulo) and the computed totals as calculated fields.
    vek::report::QueryDataSource sqlCampos;
    vek::report::Band *qrgRamo = nullptr;
    vek::report::Band *qrbCampo = nullptr;

    // Reopens sqlCampos for the line of the current record of qryDados.
    void AbreCampos();

private:
    void MontaCampo();
};

class TrptMapasVigencia2003 : public TrptMapasVigencia {
public:
    TrptMapasVigencia2003() : TrptMapasVigencia(GeracaoMapasVigencia2003()) {}
};

// The message when no line of the company has maps in the month, or the
// preview or the printing.
void ImprimeMapasVigencia(bool Preview);
void ImprimeMapasVigencia2003(bool Preview);
