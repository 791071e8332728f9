#pragma once

// A fixture quadro for value grids: quaID 9900 with n catalogue fields (cmpID
// 1001... by default; every tenth caption bold), valid from 2000 on, and the value table
// ValoresFx (company, month, line ramCodigo, cmpID, vdrValor NOT NULL), with
// a stored value i * 1.5 for every even field i of company 01234, 07/2009,
// line 01. Header-only, so that the benchmarks use it too.

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

namespace vek::test {

// primeiro: the cmpID of the first field; a grid of more than a few fields
// needs ids above the reference catalogue's.
inline void createQuadroFx(vek::sql::Connection &c, int fields, int primeiro = 1001)
{
    c.executeScript(QStringLiteral(
        "CREATE TABLE ValoresFx (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, "
        "ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL, cmpID INTEGER NOT NULL, vdrValor REAL NOT NULL, "
        "PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, cmpID));"
        "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia) VALUES (9900, 2, '2000-01-01');"));
    vek::sql::Transaction t(c);
    // The fixture's ids take the place of any reference field that has them.
    const vek::sql::Params faixa{{QStringLiteral("de"), primeiro}, {QStringLiteral("ate"), primeiro + fields - 1}};
    c.execute(QStringLiteral("DELETE FROM VigenciaCampos WHERE cmpID BETWEEN :de AND :ate"), faixa);
    c.execute(QStringLiteral("DELETE FROM bib_DefCampos WHERE cmpID BETWEEN :de AND :ate"), faixa);
    vek::sql::Query campo(c, QStringLiteral(
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpFormatacao) "
        "VALUES (:id, :nome, 'ValoresFx', 9900, :titulo, :formato)"));
    vek::sql::Query vigencia(c, QStringLiteral(
        "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia) VALUES (:id, :numero, '2000-01-01')"));
    vek::sql::Query valor(c, QStringLiteral(
        "INSERT INTO ValoresFx VALUES ('01234', '2009-07-01', '01', :id, :valor)"));
    for (int i = 1; i <= fields; ++i) {
        const int id = primeiro - 1 + i;
        campo.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("nome"), QStringLiteral("fxCampo%1").arg(i))
            .bind(QStringLiteral("titulo"), QStringLiteral("Campo %1").arg(i))
            .bind(QStringLiteral("formato"), i % 10 == 0 ? 1 : 0);
        campo.exec();
        vigencia.bind(QStringLiteral("id"), id).bind(QStringLiteral("numero"), i);
        vigencia.exec();
        if (i % 2 == 0) {
            valor.bind(QStringLiteral("id"), id).bind(QStringLiteral("valor"), i * 1.5);
            valor.exec();
        }
    }
    t.commit();
}

inline QString quadroFxSource()
{
    return QStringLiteral(
        "SELECT c.cmpID, c.cmpNome, c.cmpTitulo, v.vdrValor, vg.cmpNumero, c.cmpFormatacao, c.cmpObrigatorio, c.cmpHelpText, "
        "c.cmpCasasDecimais "
        "FROM bib_DefCampos c "
        "JOIN VigenciaCampos vg ON vg.cmpID = c.cmpID AND vg.vgcInicioVigencia <= :mrfMesAno "
        "  AND (vg.vgcFimVigencia IS NULL OR vg.vgcFimVigencia >= :mrfMesAno) "
        "LEFT JOIN ValoresFx v ON v.cmpID = c.cmpID AND v.entCodigo = :entCodigo AND v.mrfMesAno = :mrfMesAno "
        "  AND v.ramCodigo = :ramCodigo "
        "WHERE c.quaID = :quaID AND EXISTS (SELECT 1 FROM QuadrosMercado q WHERE q.QUAID = c.quaID "
        "  AND q.quaInicioVigencia <= :mrfMesAno AND (q.quaFimVigencia IS NULL OR q.quaFimVigencia >= :mrfMesAno)) "
        "ORDER BY vg.cmpNumero");
}

inline QString quadroFxDelete()
{
    return QStringLiteral("DELETE FROM ValoresFx WHERE cmpID = :cmpID AND entCodigo = :entCodigo "
                          "AND mrfMesAno = :mrfMesAno AND ramCodigo = :ramCodigo");
}

inline QString quadroFxInsert()
{
    return QStringLiteral("INSERT INTO ValoresFx (entCodigo, mrfMesAno, ramCodigo, cmpID, vdrValor) "
                          "VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :cmpID, :vdrValor)");
}

} // namespace vek::test
