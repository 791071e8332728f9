#pragma once

// The records of the multi-record question: the lines the viewer lists, one
// per stored record, and the deletion of a whole record; and the viewer
// window, reached from "Visualizar Registros" of the quarterly questionnaire.

#include "frame/FormVEK.h"
#include "questionnaires/Respostas.h"

#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;

// The table and row the records of a question are kept on: the first cell of
// the question for the market (lowest table, then lowest row) that is answered
// in the month or has a type.
struct TLinhaRegistros {
    int QstId = 0, TqtId = 0, LtaId = 0;
};
std::optional<TLinhaRegistros> LinhaDosRegistros(const TServicoRespostas &servico, int mercado, int qstid);

// One stored record: its number and its line, " - " and the value of each
// column in column order (" - ", two blanks and " - " for a column without one).
struct TRegistroGrade {
    int NLinha = 0;
    QString Texto;
};
// The question's records in ascending order.
std::vector<TRegistroGrade> RegistrosDaGrade(const TServicoRespostas &servico, int mercado, int qstid);

// Deletes every column of one record; the others keep their numbers.
void ExcluiRegistro(TServicoRespostas &servico, int mercado, int qstid, int nlinha);

class TfrmVisualizaDadosGrid : public TFormVEK {
    Q_OBJECT
public:
    TfrmVisualizaDadosGrid(QWidget *owner, TServicoRespostas &servico, int mercado, int qstid);

protected:
    void FormShow() override;

private:
    void AbreRespostas();
    void CheckListBox1ClickCheck(QListWidgetItem *item);

    TServicoRespostas &servico_;
    int mercado_, qstid_;
    QListWidget *CheckListBox1 = nullptr;
};
