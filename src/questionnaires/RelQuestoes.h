#pragma once

// The pages of the printed quarterly questionnaire: a title page and one
// page per chosen question, all of one set-up (A4 portrait, 10 mm margins,
// Arial 10, printed also when empty) under the same header. A question page
// is one class driven by a member row (TMembroRelQuestao): the plain question
// pages and the text-list pages are rows of MembrosRelQuestao(); pages of
// another shape join through CriaPaginaQuestao. Every page reads the data of
// the print-out that made it, when it prints.

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "questionnaires/ImpressaoTrimestral.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

// The shared part of every page: its report QrRel and the header band.
class TRelQuestionario {
public:
    TRelQuestionario(const QString &nome, const TDadosImpressao &dados, double alturaCabecalho = 80);
    virtual ~TRelQuestionario() = default;
    TRelQuestionario(const TRelQuestionario &) = delete;
    TRelQuestionario &operator=(const TRelQuestionario &) = delete;

    const QString Nome; // "FrmRelQuestao1a", "FrmRelTitulo"
    vek::report::Report QrRel;
    vek::report::Band *qrbHeader;
    vek::report::Item *ImgLogo, *lblEmpresa, *lblTitulo, *lblRef, *lblPag, *lblPagina, *lblImpPor, *lblData;

protected:
    // The header texts; the pages' own hook runs after it.
    virtual void QrRelBeforePrint();
    const TDadosImpressao &dados_;
};

// The title page: the header over an empty band.
class TFrmRelTitulo : public TRelQuestionario {
public:
    explicit TFrmRelTitulo(const TDadosImpressao &dados);
};

// What one question page is made of. Bands the page has: the answer, the
// justification title, the justification (named Memo, a text buffer in place
// of the record's justification when Buffer is given), a "Total Geral R$"
// line after it, the month table of 8p.
struct TMembroRelQuestao {
    const char *Codigo;
    bool Resposta, JustTitulo, Justificativa;
    const char *Memo = "QrmJustificativa";
    const char *Buffer = nullptr;  // "MTexto2ca", ...: the text list the page prints
    bool TotalGeral = false;       // "Total Geral R$ " + TotalQuestao of the code
    bool Meses = false;            // the three months' columns of MMes18p, MMes28p, MMes38p
    bool LinhaTopo = true;         // a rule along the top of the heading band
};

const std::vector<TMembroRelQuestao> &MembrosRelQuestao();
const TMembroRelQuestao *MembroRelQuestao(const QString &codigo);

// A question page of a member row.
class TFrmRelQuestao : public TRelQuestionario {
public:
    TFrmRelQuestao(const TMembroRelQuestao &membro, const TDadosImpressao &dados);

    const TMembroRelQuestao &Membro;
    vek::report::Band *qrbQuestao, *qrbResposta = nullptr, *qrbJustTitulo = nullptr, *qrbJustificativa = nullptr;
    vek::report::Band *qrbTotalGeral = nullptr, *qrbMes = nullptr;
    vek::report::Item *QrlQuestao, *QrmTexto, *QrlResposta = nullptr, *QrmJustTitulo = nullptr;
    vek::report::Item *QrmJustificativa = nullptr, *QrlTotalGeral = nullptr;
    vek::report::Item *QrlMes1 = nullptr, *QrlMes2 = nullptr, *QrlMes3 = nullptr, *QrmMes = nullptr;

protected:
    void QrRelBeforePrint() override;
};

// A band that has nothing to print is switched off: it takes no room and
// the bands after it move up.
void DesligaBanda(vek::report::Band &banda);

// The page of a code (null for a code whose page shape is not built).
std::unique_ptr<TRelQuestionario> CriaPaginaQuestao(const QString &codigo, const TDadosImpressao &dados);

// The pages of one print-out: the title page and the page of every code.
class TPaginasQuestionario {
public:
    explicit TPaginasQuestionario(const TDadosImpressao &dados);
    // The page an entry of the page list names ("FrmRelQuestao1a.QrRel"); null when none.
    vek::report::Report *Relatorio(const QString &entrada) const;
    // The title page first, then the pages of Relatorios in order (entries
    // without a page skipped).
    QList<vek::report::Report *> QRCompositeReport1AddReports();
    // The composite laid out: one run of every page.
    vek::report::Document Documento();

    TFrmRelTitulo FrmRelTitulo;

private:
    const TDadosImpressao &dados_;
    std::map<QString, std::unique_ptr<TRelQuestionario>> paginas_; // by form name
};
