#pragma once

// What the printed reports of a validation share: the header with the
// company of the run, the fixed-table version and the compilation number; the
// stored justification of a finding; the measure of wrapped lines; and the two
// row layouts, one for value-rule findings and one for field findings. Each
// report of the family (RelValidacao, RelValidacaoW, RelValidacaoCampos,
// RelValidacaoCamposW, RelNadaConsta) is a short subclass with its print procedure.

#include "frame/RelatBase.h"
#include "validation/RegistrosValidacao.h"

#include <QDate>
#include <QList>
#include <QString>

// The compilation number of this version of the system, printed after "Compilação:".
constexpr int VersaoCompilacao = 215;

class TRptValidacaoBase : public TfrmRelat {
public:
    // Opens the header for the company (its first five characters) and month.
    TRptValidacaoBase(const QString &Titulo, const QString &Empresa, QDate Mes);

    QString EmpresaRelatorio;
    QDate MesRelatorio;
    vek::report::Item *lblVersao, *txtVersaoTabelas, *lblCompilacao, *txtCompilacao;

    // The justification stored in ERROS for a finding of the company and
    // month: by its sequence number, or by its rule and pivot when it has none.
    QString Justificativa(const TInfoRegra &Registro) const;
    // The lines a text takes at a width in the rows' font (Arial 9); 0 for an empty text.
    static int LinhasTexto(const QString &Texto, double Largura);
    static QFont FonteLinhas();
};

// The value-rule findings, one row each: number, first operand's text and
// value, operator, second operand's value and text, justification.
class TRptCruzamentoValidacao : public TRptValidacaoBase {
public:
    TRptCruzamentoValidacao(const QString &Titulo, const QString &Empresa, QDate Mes,
                            const QList<const TInfoRegra *> &Registros);
    vek::report::RowsDataSource sqlLinhas;
    vek::report::Band *qrbDetalhe;
    // The row heights for a row whose longest text takes n lines.
    static void AlturasLinha(int n, double &Banda, double &Rotulos);
};

// The field findings, one row each: number, field, description, kind of
// error, justification (SemJustificativa when none is stored). B and R: the
// band's and the rules' height of a row of one line, plus 2 and 1.
class TRptCamposValidacao : public TRptValidacaoBase {
public:
    TRptCamposValidacao(const QString &Titulo, const QString &Empresa, QDate Mes,
                        const QList<const TInfoRegra *> &Registros, const QString &SemJustificativa, double B, double R);
    vek::report::RowsDataSource sqlLinhas;
    vek::report::Band *qrbDetalhe;
    static void AlturasLinha(int n, double B, double R, double &Banda, double &Regras, double &Rotulos);
};

// The records of a list, in its order.
template <typename T>
QList<const TInfoRegra *> RegistrosRelatorio(const TListaRegistros<T> &Lista)
{
    QList<const TInfoRegra *> r;
    for (const auto &item : Lista)
        r << item.get();
    return r;
}

// The print procedure of a list report: prints on the current printer, and
// nothing for an empty list; the report is freed also when printing fails.
template <class TRelatorio, typename T>
void ImprimeListaValidacao(const QString &Empresa, const TListaRegistros<T> &Lista, QDate Mes)
{
    TRelatorio rel(Empresa, Lista, Mes);
    if (!Lista.Vazia())
        rel.Imprime(false);
}
