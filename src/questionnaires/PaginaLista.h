#pragma once

// A list page of the quarterly questionnaire window: the rows of one table
// for the company and quarter (and question, where the table has one) in a
// data grid edited in place. Rows come only from the page's "Incluir", which
// asks the CNPJ (or CNPJ/CPF) first where the page has one and numbers the
// row; "Excluir" asks before it deletes. A TPaginaListaDef row says what a
// page differs in; one class serves them all (loans granted, lawsuits,
// investment portfolios, tax credits).

#include "questionnaires/Trimestral.h"

#include <QObject>
#include <QString>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;
class TKERVODBGrid;
class TfrmQuestionario;
namespace vek::data {
class DataSet;
class DataSource;
} // namespace vek::data

// What "Incluir" asks before the row is made.
enum class TInclusaoLista { CNPJ, CNPJCPF, Vazia };

struct TColunaLista {
    const char *Campo;
    const char *Titulo;
    const char *FormatoExibicao = nullptr; // nullptr: the field's own
    const char *FormatoEdicao = nullptr;
    int Largura = 0;
};

struct TPaginaListaDef {
    const char *Pagina;          // notebook page
    const char *Grade;           // the grid's name
    const char *Tabela;
    const char *Ordem;           // ORDER BY of the list
    bool PorQuestao;             // the table has qstCodigo: the list and numbering are per question
    bool MostraTitulo;           // the question's detail title above the list
    TInclusaoLista Inclusao;
    const char *CampoDocumento;  // the column the dialog fills (nullptr: none)
    const char *CampoSeq;
    bool SeqPorDocumento;        // numbered within the document (the claimant)
    // The check of a row before it is stored, with the answer; nullptr: none.
    QString (*FalhaDocumento)(bool respostaSim, const QString &documento);
    bool DocumentoFormatado;     // the calculated CGCCPFformatado shows the document
    bool ConfereTodasAoSair;     // every row must be complete when the question is left
    bool FechaAoSair;            // the list closes when the question is left
    const char *BotaoIncluir, *DicaIncluir;
    const char *BotaoExcluir, *DicaExcluir;
    std::vector<TColunaLista> Colunas;
};

// The list pages, one row each: Q05, Q13, Q6p, Q11p.
const std::vector<TPaginaListaDef> &PaginasLista();

class TPaginaLista : public TPaginaQuestao {
public:
    TPaginaLista(TfrmQuestionario &janela, QWidget *pagina, const TPaginaListaDef &def);
    ~TPaginaLista() override;

    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    // "Incluir" and "Excluir".
    void Incluir();
    void Exclui();
    // Every tax-credit row complete, in order; stops on the row at fault.
    void ConfereLinhas();

    vek::data::DataSet *Lista() const { return lista_; }

private:
    void AtualizaBotoes();
    bool TeclaGrade(QKeyEvent *e);

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    const TPaginaListaDef &def_;
    vek::data::DataSet *lista_ = nullptr;
    vek::data::DataSource *src_ = nullptr;
    TKERVODBGrid *grd_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    QPushButton *btnIncluir_ = nullptr, *btnExcluir_ = nullptr;
    QObject *filtro_ = nullptr;
    bool conferir_ = true; // the row checks run on post (not while the reference changes)
};

// Registers the list pages on the window's page table.
void RegistraPaginasLista();
