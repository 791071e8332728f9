#pragma once

// The rule-base editor "Definição de validações do sistema": the rules kept in
// REGRAS, one page per kind (automatic, value, required-field, conditional,
// action and SQL rules), with their flags, validity, quadro links and
// expressions. Every edit control is bound to its page's rule; an edit is
// posted when another rule is chosen, before a compilation and when the
// window closes; a flag box posts at once.

#include "frame/FormVEK.h"
#include "platform/data/DataSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QTabWidget;
class TfrmMostraRegras;

// --- the expression editor's texts, as plain functions
// The text after a drop: at the end of the text (the caret there) the caret's
// line gets a blank and the dropped text; elsewhere the text is cut at the
// caret and the dropped text goes between blanks.
QString InsereNaExpressao(const QString &Texto, int Posicao, const QString &Inserido);
// What a field item ("1503 - ATIVOTOTAL") drops: the field's name, or in the
// super-normalised form "#" + its table + "." + its name.
QString TextoCampoArrastado(const QString &Item, bool SuperNormalizado, const QString &Tabela);
// The quadro chooser's item: "QUANUM - QUANOME (QUASUBNOME)", without the
// parenthesis when there is no sub-name; and the QUANUM read back from one.
QString ItemEscolhaQuadro(const QString &QuaNum, const QString &QuaNome, const QString &QuaSubNome);
QString QuaNumDoItem(const QString &Item);
// An item of the quadro link lists: "QUANUM-QUANOME: QUASUBNOME(MERDESCRICAO)".
QString ItemQuadroRegra(const QString &QuaNum, const QString &QuaNome, const QString &QuaSubNome,
                        const QString &Mercado);

// The actions of the buttons that build and test rules, by the button's name
// ("btnExecutaV", "btnPreProcO", "btnMontagemD", "btnConstroi",
// "btnMontarRegras", "btnCriarRegra"...). A button without an action stays
// disabled; a module that provides one registers it before the editor opens.
using TAcaoMostraRegras = std::function<void(TfrmMostraRegras &)>;
QHash<QString, TAcaoMostraRegras> &AcoesMostraRegras();

// Opens the editor or brings it forward.
void AbreMostraRegras();

class TPaginaRegra;
class TPaginaRegraA;
class TPaginaRegraV;
class TPaginaRegraO;
class TPaginaRegraC;
class TPaginaRegraD;
class TPaginaRegraS;

// The editor: a notebook of one page per rule kind (validation/PaginaRegra*.h),
// each owning its controls. Callers open it (AbreMostraRegras), read the rule
// base again (FechaConsultas, AbreConsultas) and reach a kind's page for what
// it offers (the rule shown, the SQL shown, a test run's rows).
class TfrmMostraRegras : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmMostraRegras(QWidget *owner = nullptr);
    ~TfrmMostraRegras() override;

    // Opens every page's queries and shows the first rule of each page.
    void AbreConsultas();
    // Posts the pending edits and closes every query (then reopens the list of all rules).
    void FechaConsultas();
    // The highest REGID as of the last AbreConsultas.
    int SelMax() const { return selMax_; }

    TPaginaRegraA &PaginaA() { return *paginaA_; }
    TPaginaRegraV &PaginaV() { return *paginaV_; }
    TPaginaRegraO &PaginaO() { return *paginaO_; }
    TPaginaRegraC &PaginaC() { return *paginaC_; }
    TPaginaRegraD &PaginaD() { return *paginaD_; }
    TPaginaRegraS &PaginaS() { return *paginaS_; }

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    QList<TPaginaRegra *> Paginas() const;

    vek::data::DataSet sqlTodasRegras;
    QTabWidget *pgcRegras;
    TPaginaRegraA *paginaA_;
    TPaginaRegraV *paginaV_;
    TPaginaRegraO *paginaO_;
    TPaginaRegraC *paginaC_;
    TPaginaRegraD *paginaD_;
    TPaginaRegraS *paginaS_;
    int selMax_ = 0;
    bool aberto_ = false;
};
