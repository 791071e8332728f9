#pragma once

// The chooser of the printed quarterly questionnaire ("Questionário
// Trimestral"): one box per question number, enabled for the numbers the
// market asks in the quarter, and the composite preview of the ticked
// questions. Every menu click opens a new window; closing only hides it.
// Each preview prepares its own data and pages, so several windows never
// print each other's questions.

#include "frame/FormVEK.h"
#include "questionnaires/ImpressaoTrimestral.h"

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class TPaginasQuestionario;

class TFrmQuestoes : public TFormVEK {
    Q_OBJECT
public:
    explicit TFrmQuestoes(QWidget *owner = nullptr);
    ~TFrmQuestoes() override;

    QPushButton *BtnTodos, *btnDesmarcaTodos, *BtnConfigurarImpressora, *btnPreview, *btnSai;

    TQuestoesEscolhidas QuestoesEscolhidas;
    std::vector<QCheckBox *> Habilitadas; // the enabled boxes in question order

    QCheckBox *Caixa(const QString &nome) const;
    // The codes of the ticked boxes, in list order.
    QStringList MontaListaQuestoes() const { return QuestoesEscolhidas.MontaListaQuestoes(); }

    void BtnTodosClick();
    void btnDesmarcaTodosClick();
    void btnPreviewClick();
    void BtnConfigurarImpressoraClick();

    // What the last preview prepared (null before the first one) and its pages.
    const TDadosImpressao *Dados() const { return dados_.get(); }
    TPaginasQuestionario *Paginas() const { return paginas_.get(); }

private:
    void FormCreate();
    // A box's click: its code for the current market enters or leaves the list.
    void CbQClick(QCheckBox *caixa);
    // Ticks every box and lists the enabled ones' codes in question order.
    void MarcaTodas();

    std::map<QCheckBox *, const TCaixaQuestao *> caixas_;
    bool marcando_ = false;
    std::unique_ptr<TfrmRelQuestionario> frmRelQuestionario_;
    std::unique_ptr<TDadosImpressao> dados_;
    std::unique_ptr<TPaginasQuestionario> paginas_;
};

// The window opened last.
extern QPointer<TFrmQuestoes> FrmQuestoes;

// The menu command: a new chooser, owned by the main window, shown modeless.
void AbreImpressaoQuestoes();

// The file a print-out of the company and month is proposed, beside the
// month's reports ("05432-200409.pdf"): "05432-200409-questionario.pdf".
// The window's printer set-up proposes it too, and a file taken there is the
// one the window's next print-out goes into without a question.
QString ArquivoQuestionario(const QString &empresa, QDate mes);
