#pragma once

// What a company reports about the reinsurers it deals with in a month: the
// register of those reinsurers with their ratings (every kind, or only the
// occasional ones and those without kind), the claims provisions with the
// foreign and admitted reinsurers with the guarantees that cover them, and
// the claims provisions with the local reinsurers.

#include "frame/RelatLista.h"

#include <QString>

// The reinsurers the company operates with in the month (:entCodigo,
// :mrfMesAno), of the kind :trsTipo (null: every kind) and those without
// kind (Tipo null), by name; with the country's name (NomePais) and the
// description of the net worth's currency (moeDescricao).
QString SqlResseguradorasRelat();
// The ratings of one of them (:entCodigo, :mrfMesAno, :rsgID) by agency name.
QString SqlRatingResseguradora();

class TfrmRelatRsg : public TfrmRelat {
public:
    explicit TfrmRelatRsg(bool TodosTipos);
    ~TfrmRelatRsg() override;

    const bool TodosTipos;
    vek::report::QueryDataSource sqlResseguradoras;
    vek::report::QueryDataSource sqlRating;
    vek::report::Band *qrbDetalhe = nullptr, *qrbRating = nullptr;
};

class TfrmRelatProvSinistros : public TfrmRelat {
public:
    TfrmRelatProvSinistros();

    vek::report::QueryDataSource sqlProvSinistros;
    vek::report::QueryDataSource sqlGarantiaDeposito;
    vek::report::QueryDataSource sqlGarantiaCarta;
    vek::report::Band *qrbDetalhe = nullptr, *qrbDepositos = nullptr, *qrbCartas = nullptr;

private:
    void AbreGarantias();
};

const TRelatorioLista &ProvSinistrosLocais();

// Every kind (chooser) or only the occasional ones (chooser and main menu).
void ImprimeRelatRsg(bool TodosTipos, bool Preview);
void ImprimeRelatProvSinistros(bool Preview);
void ImprimeRelatProvSinistrosLoc(bool Preview);
