#pragma once

// The capital requirement of an insurer, which rule 5998 computes for the
// reference month and lists as warnings: the base capital (CB) from the
// regions the company operates in, the additional underwriting capital (CAS)
// from twelve months of retained premiums and claims weighted by the risk
// factors and correlations of the regulator's tables, the minimum required
// capital (CMR), the capital requirement (EC) and the sufficiency of the
// adjusted net equity (PLA). The rule reads the database; the arithmetic
// below is plain and tested on its own.

#include <QDate>
#include <QString>
#include <array>
#include <vector>

// The premium risks are the 51 (business class, operating region) pairs, the
// claims risks the 17 classes, each in ascending order.
inline constexpr int ParesPremio = 51;
inline constexpr int ClassesSinistro = 17;

// The text with "0" added on the left until it has the length; a text
// already that long is returned as it is.
QString CompletaZeros(const QString &Texto, int Tamanho);

// CB: 1,200,000 plus the amount of each of the eight regions the company is
// authorised to operate in (rgoRegiao1 to rgoRegiao8).
double CapitalBase(const std::array<bool, 8> &Regioes);

// The operating region of a premium written in a state: "3" São Paulo, "2"
// the South and the rest of the South-East, "1" anywhere else.
QString RegiaoDaUF(const QString &UF);
// The operating region of a projection's RegOperacao ("1" to "8"), or empty
// when it has none.
QString RegiaoDaOperacao(const QString &RegOperacao);

// Whether the reference month Mes lies in the twelve months that a line's
// projection covers from its start month (both ends included). Months are
// compared as the texts yyyymm.
bool ProjecaoVigente(QDate Inicio, QDate Mes);

// What CAS is computed from: the premiums P and their factors Fp by pair, the
// claims S and their factors Fs by class, and the two correlation matrices.
struct TRiscosSubscricao {
    std::array<double, ParesPremio> Premios{};
    std::array<double, ParesPremio> FatoresPremio{};
    std::array<double, ClassesSinistro> Sinistros{};
    std::array<double, ClassesSinistro> FatoresSinistro{};
    std::array<std::array<double, ParesPremio>, ParesPremio> CorrelacaoPremios{};
    std::array<std::array<double, ClassesSinistro>, ClassesSinistro> CorrelacaoSinistros{};
};

// CAS = the square root of the sum over the pairs i, j of Fp(i)P(i) Fp(j)P(j)
// M1(i, j) plus the sum over the classes i, j of Fs(i)S(i) Fs(j)S(j) M2(i, j).
// Matrices that make the sum negative (not correlation matrices) raise EVek.
double CapitalAdicionalSubscricao(const TRiscosSubscricao &Riscos);

// One figure of the requirement as the rule lists it.
struct TItemCapital {
    QString Nome;      // TextoOp1
    QString Descricao; // Rotulo
    double Valor = 0;  // ValorOp1
};

// The figures in the order listed: PLA, MS, CB, CAS, CMR = CB + CAS, EC =
// the larger of MS and CMR, then, when EC is not 0, the sufficiency (or
// insufficiency) of PLA against EC in percent and in money.
std::vector<TItemCapital> ItensExigenciaCapital(double PLA, double MS, double CB, double CAS);
