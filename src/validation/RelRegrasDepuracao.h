#pragma once

// The rule-debugging report "Depuração das Regras de Validação": the value
// rules (kinds V and A) in force in a month, each with its texts and
// expressions and, per field it reads, the field's quadro, its line in a
// vertical quadro and its numbers in the older and the newer numbering
// (MatrizConversao). Printed from the rule-base editor through its filter
// dialog: one rule by number, or every rule in force.

#include "frame/FormVEK.h"
#include "frame/RelatBase.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmrelRegrasDepuracaoFiltro : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmrelRegrasDepuracaoFiltro(QWidget *owner = nullptr);
    ~TfrmrelRegrasDepuracaoFiltro() override;

    QLineEdit *edtNumeroRegra;
    QCheckBox *chkTodas;     // "Imprimir todas as Regras Vigentes."
    QPushButton *btnImprimir, *btnSair;
};

// The filter's one instance while it is open.
extern QPointer<TfrmrelRegrasDepuracaoFiltro> frmrelRegrasDepuracaoFiltro;

// "Imprime" of the editor: the filter with the rule's number, shown modally and freed.
void AbreRelRegrasDepuracaoFiltro(int RegId);

class TfrmrelRegrasDepuracao : public TfrmRelat {
public:
    // Todas: every rule in force; otherwise the rule whose number is typed.
    TfrmrelRegrasDepuracao(QDate Mes, bool Todas, const QString &Numero);

    vek::report::QueryDataSource sqlRegras;
    QDate MesReferencia;
    vek::report::Band *qrgRegra, *qrbTexto, *qrbOperadores, *qrbDetalhe;
    vek::report::Item *lblRegra;

    // The line of a field in its vertical quadro in the month (1 for the
    // first field by cmpNumero), 0 when it is not one of them.
    static int LinhaCampo(int QuaId, const QString &CmpNome, QDate Mes);
    // The field's number in a numbering of MatrizConversao, "----" when none.
    static QString NumeroItb(const QString &CmpNome, int Versao);
    // The rule's text: its descriptions, "---" and its expressions.
    static QString TextoRegra(const vek::report::DataSource &Linha);
};

// Previews the report for the month with the choice of the open filter
// (every rule in force when there is none), even when it is empty.
void ImprimeRelRegrasDepuracao(QDate Mes);
