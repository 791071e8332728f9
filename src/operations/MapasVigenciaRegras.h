#pragma once

// What the maps by term of cover (Quadro 68) decide without their controls:
// the two generations as tables of term buckets, the computed totals, the
// field list and the lines that let the window open.

#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

namespace vek::sql {
class Connection;
}

constexpr int QuadroMapasVigencia = 211;
constexpr int QuadroMapasVigencia2003 = 241;
// The field whose figures are the provision (its own hints and help section).
constexpr int CampoProvisaoMapasVigencia = 1001;

// One term bucket: its caption, the figure issued with cover starting in the
// month, the one with cover started before, the computed total, its hints and
// the caption of its column in the printed maps.
struct TBaldeVigencia {
    QString Titulo;
    QString Mes;
    QString Anterior;
    QString Total;
    QString HintProvisao;
    QString HintDocumentos;
    QString Coluna;
};

struct TGeracaoMapasVigencia {
    int QuaID;
    QString Classe;       // the window's class name
    QString Titulo;       // the window's caption
    bool FormataFiguras;  // figures shown with "#0.00"
    std::vector<TBaldeVigencia> Baldes;
    QString MascaraRelatorio; // how the printed maps show a figure
    bool PrimeiraLinhaNaReferencia; // a reference change selects the group's first line again
};

const TGeracaoMapasVigencia &GeracaoMapasVigencia();     // the first generation (211, four buckets)
const TGeracaoMapasVigencia &GeracaoMapasVigencia2003(); // from 2003 (241, eight buckets)

// The hints of the row and grand totals, the same for every field.
QString HintTotalMesVigencia();
QString HintTotalAnteriorVigencia();
QString HintTotalVigencia();

// The bucket totals, TotalMes, TotalAnterior and Total of a map whose figures
// valor gives by column name; an empty figure counts 0. Summed as decimals:
// two figures of 8.765.432.109.876,54 total 17.530.864.219.753,08 to the cent.
std::map<QString, vek::text::Decimal> TotaisMapasVigencia(const TGeracaoMapasVigencia &geracao,
                                              const std::function<QVariant(const QString &)> &valor);

// A field of the list: its id and the title shown.
struct TCampoVigencia {
    int cmpID;
    QString Titulo;
};
// The distinct fields of CamposMapasVigencia valid in the month, titled by
// cmvTitulo when it is filled (else the catalogue's), ordered by that title.
std::vector<TCampoVigencia> CamposMapasVigenciaDoMes(vek::sql::Connection &conexao, QDate mes);

// The map query: every column of MapasVigencia by company, month, line, group and field.
QString SqlMapaVigencia();
