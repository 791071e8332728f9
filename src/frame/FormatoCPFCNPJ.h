#pragma once

// The one CPF/CNPJ formatter, by kind of column. FormataCPFCNPJ(texto)
// (frame/Global.h) is the CPFOuCNPJ kind.

#include <QString>

// Which numbers FormataCPFCNPJ gives separators.
enum class TFormatoCPFCNPJ {
    CPFOuCNPJ, // 11 characters as a CPF, 14 as a CNPJ, anything else as it is
    CNPJ,      // blanks around dropped, then 14 characters as a CNPJ, anything else as it is
    Parcial,   // 11 as a CPF, any other number as much of a CNPJ as it holds: a
               // separator only between digits ("1122233": "11.222.33")
};

// A CPF "999.999.999-99" or a CNPJ "99.999.999/9999-99" as shown and printed.
QString FormataCPFCNPJ(const QString &texto, TFormatoCPFCNPJ formato);
