#pragma once

// Rule 5996: the benefits-granted file (EST306). Regra5996.cpp checks each
// line: the reference date's day, the fields against their formats and
// against eight reference tables, and the fields the kind of annuity (event
// type TPEVID and income type TPRENID) asks to be zero or filled.
// Regra5996Totais.cpp takes the lines that passed checks 1-40 to the
// company's plan register and into the file's sums, and after the file
// compares the sums with the month's provisions and benefits.

#include "platform/text/Decimal.h"
#include "statistics/RegraEst.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace vek::sql {
class Query;
} // namespace vek::sql

namespace est {

// The reference tables a line's codes are looked up in, by the field that
// holds the code. TPRENID and PRAID are looked up as the two characters
// read ("01"), the others as integers.
enum class Referencia5996 {
    TiposEventos,
    TiposRenda,
    Tabuas,
    FormasCalculo,
    FormasPagamento,
    Periodicidades,
    Indexadores,
    Defasagens,
};
inline constexpr int NumReferencias5996 = 8;

class TRegra5996 final : public TRegraEst {
public:
    TRegra5996();
    ~TRegra5996() override;

protected:
    void Passo() override;
    void ChecagensMesReferencia() override;
    void ChecagensFormato() override;
    void ChecagensConsistencia() override;
    void Acumula() override;
    void ChecaTotais() override;

private:
    // Line checks (Regra5996.cpp).
    void CarregaReferencias();
    bool Existe(Referencia5996 r, QByteArrayView campo) const;
    void ChecagensTipoRenda();
    void ChecagensCampos();

    // Plan register and file totals (Regra5996Totais.cpp).
    void ChecagensPlano();
    void ChecaMediaIdades(const char *critica, qint64 soma, qint64 quantidade, const char *titulo);
    void ChecaReservas();
    void ChecaBeneficiosPlanos();
    void ChecaPlanosProvisao();
    vek::sql::Query &ConsultaPlano(int indice, const QString &sql);

    bool referenciasCarregadas_ = false;
    std::array<QSet<qint64>, NumReferencias5996> codigos_;
    std::array<QSet<QString>, NumReferencias5996> textos_;

    vek::text::Decimal reservas_;
    qint64 somaIdades_ = 0;
    qint64 idades_ = 0;
    qint64 somaIdadesReversao_ = 0;
    qint64 idadesReversao_ = 0;
    QHash<QString, size_t> indicePlanos_;              // PLNCODIGO with 20 digits: its place below
    std::vector<vek::text::Decimal> beneficiosPlanos_; // PBCVALORBENEF summed, by plan in order of appearance
    std::array<std::unique_ptr<vek::sql::Query>, 4> consultasPlano_;
};

} // namespace est
