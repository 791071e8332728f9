#pragma once

// The property pages of the quarterly questionnaire window: the book
// situation of each property in the quarter, tied to the technical
// provisions or not (Q15, two tabs), and the properties sold (Q15a) and
// bought (Q15b). Each shows one property at a time, chosen in a drop-down
// list, in data-bound edits, and a "Totais" box whose typed amounts must
// match the stored sums when the question is left.

#include "questionnaires/ListasTrimestrais.h"
#include "questionnaires/Trimestral.h"

#include <QList>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TKERVOFloatEdit;
class TfrmQuestionario;
namespace vek::data {
class DataSet;
class DataSource;
} // namespace vek::data

// One tab of page Q15: the rows tied (or not) and what shows them.
struct TAbaSituacao {
    bool Vinculado = false;
    vek::data::DataSet *Lista = nullptr;
    vek::data::DataSource *Fonte = nullptr;
    QComboBox *Imoveis = nullptr;
    QGroupBox *Edicao = nullptr;
    std::array<TKERVOFloatEdit *, NumTotaisSituacao> Totais{};
    QPushButton *Incluir = nullptr, *Excluir = nullptr;
};

class TPaginaSituacaoImoveis : public TPaginaQuestao {
public:
    TPaginaSituacaoImoveis(TfrmQuestionario &janela, QWidget *pagina);
    ~TPaginaSituacaoImoveis() override;

    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    // The sums into the total edits and the drop-down lists on their rows.
    void CarregaQ15();
    // Throws the message of the first typed total that does not match.
    void ConfereQ15();
    // Include (tab 1: tied, 2: not tied) and exclude.
    void IncluiImovel(int tag);
    void ExcluiImovel(int tag);

    const TAbaSituacao &Aba(int tag) const { return abas_[size_t(tag - 1)]; }

private:
    void CriaAba(TAbaSituacao &aba, int tag);
    void AposMudanca(TAbaSituacao &aba);

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    QTabWidget *tabImoveis_ = nullptr;
    std::array<TAbaSituacao, 2> abas_;
};

class TPaginaNegociacaoImoveis : public TPaginaQuestao {
public:
    TPaginaNegociacaoImoveis(TfrmQuestionario &janela, QWidget *pagina, const TNegociacaoDef &def);
    ~TPaginaNegociacaoImoveis() override;

    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    void IncluiImovel();
    void ExcluiImovel();
    vek::data::DataSet *Lista() const { return lista_; }

private:
    void AposMudanca();

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    const TNegociacaoDef &def_;
    vek::data::DataSet *lista_ = nullptr;
    vek::data::DataSource *src_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    QComboBox *cmbImoveis_ = nullptr;
    QGroupBox *grpEdicao_ = nullptr;
    QList<TKERVOFloatEdit *> totais_;
    QPushButton *btnIncluir_ = nullptr, *btnExcluir_ = nullptr;
};

// Registers Q15, Q15a and Q15b on the window's page table.
void RegistraPaginasImoveis();
