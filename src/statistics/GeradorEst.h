#pragma once

// Writes statistics files: valid lines of any statistics table for a company
// and a month, and on demand lines with one defect each. The tests, the
// benchmarks and the command vekgeraest use it. The same profile and seed
// give the same file on every machine (the generator draws its own numbers
// from a 64-bit Mersenne twister, without the library's distributions).
//
// A valid line: the sequence, the company, the last day of the month as
// reference date, the table; plan codes and group + line codes the company
// has; movement types of the table's list; dates of the month, in ascending
// order along the line; amounts with "," and two decimals; CPFs with their
// check digits; other integers 1 and codes blank. In table 302 the amounts a
// movement type does not carry are zero and the kind of notice follows the
// movement type. A premium line (272, 324) names the company itself on the
// other side (ESPCODCESS) and carries the groups of its own file.
// In table 307 the process number is filled, nothing is ceded
// in reinsurance and the contribution is the largest of the line's amounts. Lines are Windows-1252 and the file ends them with CR LF.

#include "statistics/LayoutsEst.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>

namespace vek::sql {
class Connection;
} // namespace vek::sql

namespace est {

enum class DefeitoEst {
    Vazia,           // an empty line
    Curta,           // cut short
    Longa,           // a few characters more
    LetraNumero,     // a letter in a numeric field
    DataInvalida,    // month 13 in a date field
    OutraEmpresa,    // another company's code
    OutroMes,        // the previous month as reference date
    ForaSequencia,   // the sequence one ahead
    OutroQuadro,     // another table's number
    CPFInvalido,     // a CPF with a wrong check digit
    TipoForaLista,   // a movement type out of the table's list
};

struct TNomeDefeitoEst {
    DefeitoEst Defeito;
    const char *Nome; // as vekgeraest takes it
};
std::span<const TNomeDefeitoEst> DefeitosEst();
std::optional<DefeitoEst> DefeitoPorNomeEst(const QString &nome);

// A value of the quadro a claims or premium file's totals must equal: the
// group + line code, the field and the amount in cents.
struct TCelulaEst {
    QString Ramo;
    int CmpID = 0;
    qint64 Centavos = 0;
};

struct TPerfilEst {
    int Quadro = 0;
    QString Empresa;                               // five characters
    QDate Mes;
    QStringList Planos = {QStringLiteral("1")};    // the company's plan codes
    QStringList Ramos = {QStringLiteral("0531")};  // group + line codes it operates
    // A file its rules find nothing in (PerfilLimpoDaBaseEst): the codes of
    // the register the other side is given, and the quadro's values, each
    // split over the lines that name its cell, Linhas lines in all.
    bool Limpo = false;
    QStringList Registro{};
    QList<TCelulaEst> Celulas{};
    int Linhas = 0;
};

// The company's plans (Planos) and group + line codes of the month
// (RamosOperacao) from its database; the defaults where it has none.
TPerfilEst PerfilDaBaseEst(vek::sql::Connection &base, int quadro, const QString &empresa, QDate mes);
// The same, for a file of that many lines that draws no finding under the
// rules in force for the table and month: the codes its rules warn about
// left out, the other side's codes taken from the register (RessegKervo) by
// what the line's field asks, and, for the claims and premium tables, the
// lines spread over the quadro's values of the month so that the file's
// totals equal them. Linhas is at least the number of those values.
TPerfilEst PerfilLimpoDaBaseEst(vek::sql::Connection &base, int quadro, const QString &empresa, QDate mes, int linhas);

// The movement types a table's lines may carry (empty: the table has none).
std::span<const int> TiposMovimentoEst(int quadro);

class TGeradorEst {
public:
    // An unknown table raises EVek.
    TGeradorEst(const TPerfilEst &perfil, std::uint64_t semente);

    const TLayoutEst &Layout() const { return *layout_; }

    // A valid line numbered so, without its line end.
    QByteArray Linha(int numero);
    // The line numbered so with the defect. A defect the table has no field
    // for (a CPF in table 270) leaves it valid and says so in *aplicado.
    QByteArray LinhaComDefeito(int numero, DefeitoEst defeito, bool *aplicado = nullptr);
    // The whole file: lines 1 to linhas, those in defeitos broken, each ended by CR LF.
    QByteArray Arquivo(int linhas, const QMap<int, DefeitoEst> &defeitos = {});

    // The field's columns of the line replaced by the value, fitted to the
    // width (cut, or filled with blanks); a line too short is filled first.
    QByteArray Substitui(QByteArray linha, std::string_view campo, QByteArrayView valor) const;
    // A letter at a random place of the field.
    QByteArray LetraEmCampo(QByteArray linha, std::string_view campo);

    // A number below n, from the generator's sequence.
    std::uint64_t Sorteia(std::uint64_t n) { return n == 0 ? 0 : rng_() % n; }

private:
    const TCampoLayoutEst *CampoPorNome(std::string_view nome) const;
    QByteArray CPF();
    QByteArray Valor(int largura);
    int TipoMovimento();
    QByteArray CodigoCessao(int cmpId) const;

    TPerfilEst perfil_;
    const TLayoutEst *layout_;
    QByteArray empresa_;
    std::mt19937_64 rng_;
};

} // namespace est
