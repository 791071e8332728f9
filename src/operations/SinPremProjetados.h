#pragma once

// Projected claims and premiums (Quadro 82, quadro id 309): the NTA types, the
// checks of the validating save, and the start row of a line (its NTA type and
// the month its projections start), kept while the line has values in any
// operating region of the month.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace vek::sql {
class Connection;
}

constexpr int QuadroSinPremProjetados = 309;

// The items of the NTA type list; the code is the first two characters and
// the whole item text is what is stored.
const QStringList &TiposNTA();
// The item whose code equals the first two characters of a stored type, or -1.
int IndiceTipoNTA(const QString &armazenado);

// The operating regions, "1" to "8".
const QStringList &RegioesOperacao();

// One line of the company's projections in a reference month.
struct TLinhaProjecao {
    QString Empresa;
    QDate Mes;
    QString Grupo;
    QString Ramo;
};

// The first day of the start month typed "mm/yyyy"; invalid when it is not a month.
QDate MesInicioProjecoes(const QString &texto);

// What the validating save refuses, and the control to focus.
struct TFalhaProjecao {
    enum Foco { Nenhum, TipoNTA, MesInicio };
    Foco Controle = Nenhum;
    QString Mensagem;
    bool Falhou() const { return Controle != Nenhum; }
};
// The NTA type (item text, empty when none is chosen) and the typed start month.
TFalhaProjecao ChecaProjecoes(const QString &tipoNTA, const QString &mesInicio);

// Whether the line has a value in any region of the month.
bool LinhaTemProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha);

// After the grids were saved: writes the line's start row when the line has
// values (updated or inserted) and deletes it when it has none. Returns
// whether the line keeps a start row.
bool GravaInicioProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha, const QString &tipoNTA,
                          QDate inicio);

// The validating save of the line: nothing when nothing was edited since the
// last load; otherwise the checks (nothing saved when one fails), then
// salvaGrades, then the start row. Gravou tells whether it ran; InicioMantido
// whether the line keeps a start row (the window clears the NTA type and the
// start month when it does not).
struct TGravacaoProjecao {
    TFalhaProjecao Falha;
    bool Gravou = false;
    bool InicioMantido = false;
};
TGravacaoProjecao GravaProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha, bool editado,
                                 const QString &tipoNTA, const QString &mesInicio,
                                 const std::function<void()> &salvaGrades);

// The line's stored start data, read only when the line has values.
struct TInicioProjecao {
    bool Lido = false;       // the line has values
    QString TipoNTA;         // stored item text (may be empty)
    QDate Inicio;            // invalid when no start is stored
    QString MesInicioTexto() const { return Inicio.isValid() ? Inicio.toString(QStringLiteral("MM/yyyy")) : QString(); }
};
TInicioProjecao LeInicioProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha);

// Deletes every value of the line in every region and its start row, at once.
void ApagaProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha);

// The warning shown when the start month lies before the reference month.
QString AvisoInicioAnterior(QDate inicio, QDate referencia);

// The lists of the window: every group that has lines (:mrfMesAno unused) and
// the lines of a group (:graCodigo) in force in the month (:mrfMesAno),
// whatever the company operates.
QString SqlGruposProjecoes();
QString SqlRamosProjecoes();

// What the window tells when a reference change saved a line's values while
// its NTA type or start month was missing or invalid.
QString AvisoInicioNaoGravado(const TLinhaProjecao &linha, const QString &falha);
