#pragma once

// The retention-limit report: line of business by line, the limit a company
// declared for the quarter against the band of its liquid assets and retained
// premiums, one page per company. Reference months 2, 5, 8 and 11 only.

#include "frame/RelatBase.h"
#include "platform/text/Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

// One listed line, as printed.
struct TRecLimite {
    QString Ramo, Premio, LimiteMin, LimiteMax, Limite, Status, Aprovado;
};

struct TLREntidades {
    QString Codigo;
    QString Nome;
    vek::text::Decimal AtivoLiquido; // summed as decimals, printed from its digits
    QList<TRecLimite> Limites;
};

// The band of one line and its verdict.
struct TFaixaLimite {
    double Minimo = 0, PercentualMinimo = 0;
    double Maximo = 0, PercentualMaximo = 0;
    QString Status;
    double Aprovado = 0;
    bool Ok() const { return Status == QLatin1String("Ok"); }
};

// The band of a line from the liquid assets (null when the company has none)
// and the retained premium, and the verdict on the declared limit. Compara: the
// limit of three months before counts (May and November without a capital
// reduction), and then LimiteAnterior is that limit. Without liquid assets (null
// or zero) there is no band: a declared limit other than 0 is outside it.
TFaixaLimite CalculaFaixaLimite(const QVariant &AtivoLiquido, double Premio, double Limite, bool Compara,
                                double LimiteAnterior);
// The printed line: values "#,##0.00" (the retained premium, summed as
// decimals, from its own digits), the minimum's percentage with three
// decimals, the maximum's with none.
TRecLimite FormataLimite(const QString &Ramo, const vek::text::Decimal &Premio, double Limite,
                         const TFaixaLimite &Faixa);

// The report runs only when the current month is 2, 5, 8 or 11.
bool MesValidaLimiteRet();

class TrptValidaLimiteRet : public TfrmRelat {
public:
    TrptValidaLimiteRet();

    int Modo = 1;                     // 1 the current company, 0 every company with errors
    QList<TLREntidades> LimitesEmpresas;
    int IndiceEmpresa = 0;            // the element of the company being printed
    int LinhaLimite = 0;              // its next line

    // The companies to print, with the calculated ATIVOLIQUIDO; its text is
    // set by ValidaLimites and it is opened by the print procedure.
    vek::report::QueryDataSource sqlEntidades;
    // The lines of the company being printed.
    vek::report::RowsDataSource sqlLinhas;
    vek::report::Band *qrgEmpresa, *qrbTitulos, *qrbDetalhe;
    vek::report::Item *lblAtivoLiquido, *txtAtivoLiquido;

    // The statement of the lines with the standard parameters of the current
    // reference written into it.
    QString MontaSqlLimites();
    // Fills LimitesEmpresas and the text of sqlEntidades; the companies to
    // print, each code between single quotes, separated by ",".
    QString ValidaLimites();
    // The element of the current row of sqlEntidades, or the array's length.
    int PosicaoEmpresa();

private:
    QStringList codigosImpressos_;
};

// The current company; every line; printed on the current printer.
void ImprimeValidaLimiteRet();
// Every company whose code begins with "0"; only the lines outside the band,
// only the companies with such lines; previewed.
void ImprimeValidaLimiteRetComErros();
