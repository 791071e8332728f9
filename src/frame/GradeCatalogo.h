#pragma once

// The value grid of a quadro's catalogue fields: one builder writes, from the
// value table and its keys, the statements every value page shares (the
// fields of the quadro in force in the month with their stored values, the
// delete and the insert of a row), and one routine sets a caption-and-number
// grid on them and binds each of its edits to its field. docs/value-grid.md
// shows it in use.

#include "frame/Vigencia.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TFormVEK;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DataSet;
}

struct TGradeCatalogo {
    // The value table ("ValoresMovRamos"); empty for the fields alone (no
    // value columns, no delete nor insert).
    QString Tabela;
    // Its key columns besides cmpID, also the names of the grid's parameters;
    // the month is "mrfMesAno".
    QStringList Chaves;
    QString Valor = QStringLiteral("vdrValor");
    // A second value column (the whole number of a caption-number-number
    // grid); empty for none.
    QString Valor2;
    // A condition on the stored row V besides its keys (the value is shown
    // only when it holds); empty for none.
    QString CondicaoValores;
    // Only the fields of this cmpGrupamento (the first or second grid of a
    // page); -1 for every field.
    int Grupamento = -1;
    // Only fields of a version of the quadro in force in the month (the
    // QuadrosMercado row with the field's vpcVersao).
    bool VersaoDoQuadro = false;
    // Only while a row of the quadro is in force in the month, whatever its
    // version (ignored with VersaoDoQuadro).
    bool QuadroVigente = false;
    // Every caption plain (cmpFormatacao read as 0).
    bool FormatoZero = false;
    // A column CampoExcluido: how many rows of TabelaExcluidos exclude the
    // field for the parameters ChavesExcluidos (named as its columns): by
    // default the line and group of RamosCamposExcluidos.
    bool ContaExcluidos = false;
    QString TabelaExcluidos = QStringLiteral("RamosCamposExcluidos");
    QStringList ChavesExcluidos = {QStringLiteral("ramCodigo"), QStringLiteral("graCodigo")};
    // Only the lines of a value table keyed by field (cmpSuperNormal).
    bool SuperNormal = false;
    // Only the fields whose CMPFILTROSUPERNORMAL is the parameter
    // cmpFiltroSuperNormal (the columns of a grid whose rows are items).
    bool FiltroSuperNormal = false;
    bool Numerar = false; // captions "01 ..."
    // A further column of the field, after the others: B.cmpComum.
    bool Comum = false;
    // The fields of this table (bib_DefCampos.tabNome) instead of the quadro's
    // (no parameter quaID); empty for the quadro's.
    QString TabelaCampos;
    // A further condition on the field B; empty for none.
    QString CondicaoCampos;
};

struct TSqlGradeCatalogo {
    QString Fonte;  // parameters: the keys and quaID (and cmpGrupamento)
    // " FROM ... WHERE ...": the fields in force alone (B, VC), without their
    // values, for counts and inserts of the caller.
    QString Campos;
    QString Exclui; // the keys and cmpID
    QString Insere; // the keys, cmpID and the value
};
TSqlGradeCatalogo SqlGradeCatalogo(const TGradeCatalogo &g);

// The column titles above a value grid: the field's on the left, the
// figures' on the right, over the edits.
QWidget *CabecalhoColunas(QWidget *pai, const QStringList &titulos);

// The three statements of g on the current database, owned by the window; the
// grid set on them (key cmpID, caption cmpTitulo, the value, format and
// required fields), each edit bound to its field with RegistraCampo after
// depois (may be empty) ran on it.
void ConfiguraGradeCatalogo(TFormVEK &janela, TKERVODBCtrlGridVEKTipo1 *grade, const TGradeCatalogo &g,
                            const std::function<void(QWidget *)> &depois = {});
