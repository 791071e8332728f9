#pragma once

// The fixed-width records of the statistics files: one layout per statistics
// table, each a list of fields that tile the record from column 1. The rules
// name fields by these names (ESRSEQ, EBICPFPART...); the reader cuts every
// line by the layout of its table. Tables 322, 323 and 324 (personal
// insurance) use the layouts of 270, 271 and 272.

#include <span>
#include <string_view>

namespace est {

// How the rules examine a field (the reader itself converts nothing but the
// one field marked NumeroExtraido).
enum class TipoCampoEst {
    Inteiro,        // InteiroValido
    Texto,          // text or code compared as written
    Data,           // yyyymmdd: DataValida, AnoValido, ConverteData
    Numero,         // NumeroValido, amount through ExtraiNumero
    CPF,            // a number with CPF check digits (ValidaCPF)
    CodigoZeros,    // an integer compared as zero-padded text (CompletaZerosTexto)
    Livre,          // read with the line; no rule examines it
    NumeroExtraido, // kept only as ExtraiNumero of its characters
};

struct TCampoLayoutEst {
    const char *Nome;   // empty for the runs no rule names
    int Coluna;         // first column, from 1
    int Largura;
    TipoCampoEst Tipo;
};

struct TLayoutEst {
    int Quadro;         // the table whose layout it is (270 for 322 too)
    int Tamanho;        // characters of a record
    std::span<const TCampoLayoutEst> Campos;

    // Index of the field of that name, -1 when the layout has none.
    int Indice(std::string_view nome) const;
};

// The layout of a statistics table, or null for a table without one.
const TLayoutEst *LayoutEst(int quadro);

// The ten statistics tables, in ascending order.
std::span<const int> QuadrosEst();

} // namespace est
