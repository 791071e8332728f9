#pragma once

// The HTML print-outs of the data-driven questionnaires: the quarterly one,
// the risk ones (insurers and pension entities) and the information-technology
// one. One writer knows the format; the three models differ in file name,
// titles and how a question's tables are laid out. The file is written beside
// the program in Windows-1252 with CR LF line ends and handed to the desktop's
// browser (or our own viewer when the desktop refuses it).

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace vek::sql {
class Connection;
}

enum class TModeloHtml {
    Trimestral,  // the quarterly questionnaire (always the questions of questionnaire 1)
    Riscos,      // the risk questionnaires, and any other questionnaire printed by their writer
    Informatica, // the information-technology questionnaire
};

// Company + prefix + month "mmyyyy" + "_" + market + ".html". Prefixes: "qt_"
// (quarterly, or questionnaire 1), "qr_" (5), "qp_" (3), "Quest_" (any other
// by the risk writer), "qi_" (information technology).
QString NomeArquivoHtmlQuestionario(TModeloHtml modelo, const QString &empresa, int questionario, QDate mes,
                                    int mercado);

// The quarter label of the quarterly heading and the year shown beside it:
// "4º Trimestre" of the year before in January and February, nothing in May,
// June, November and December.
struct TTrimestreHtml {
    QString Rotulo;
    int Ano = 0;
};
TTrimestreHtml TrimestreHtml(QDate mes);

// The print-out's lines, without their line ends; every database text is
// escaped. Throws the database's error, and vek::ConvertError for a "Moeda"
// answer that is not a number.
QStringList LinhasHtmlQuestionario(vek::sql::Connection &conexao, TModeloHtml modelo, const QString &empresa,
                                   int mercado, int questionario, QDate mes);

// Writes the print-out beside the program and opens it; returns the file's
// path. The earlier file of the same name stays as it was when anything fails.
QString GeraHtmlQuestionario(vek::sql::Connection &conexao, TModeloHtml modelo, const QString &empresa,
                             int mercado, int questionario, QDate mes, QWidget *janela = nullptr);

// The data modules the main window's report items call, one per model. Each
// call writes and opens the whole file on the main connection.
class TModuloHtmlQuestionario : public QObject {
public:
    void GeraHtmlQuestionario(const QString &empresa, int mercado, int questionario, QDate mes);

protected:
    TModuloHtmlQuestionario(TModeloHtml modelo, const char *nome, QObject *parent);

private:
    TModeloHtml modelo_;
};

class TDMQuestionarioTrimestral : public TModuloHtmlQuestionario {
public:
    explicit TDMQuestionarioTrimestral(QObject *parent = nullptr); // sets DMQuestionarioTrimestral
    ~TDMQuestionarioTrimestral() override;
};

class TdmQuestionarioRiscos : public TModuloHtmlQuestionario {
public:
    explicit TdmQuestionarioRiscos(QObject *parent = nullptr); // sets dmQuestionarioRiscos
    ~TdmQuestionarioRiscos() override;
};

class TDMQuestionarioInformatica : public TModuloHtmlQuestionario {
public:
    explicit TDMQuestionarioInformatica(QObject *parent = nullptr); // sets DMQuestionarioInformatica
    ~TDMQuestionarioInformatica() override;
};

extern TDMQuestionarioTrimestral *DMQuestionarioTrimestral;
extern TdmQuestionarioRiscos *dmQuestionarioRiscos;
extern TDMQuestionarioInformatica *DMQuestionarioInformatica;

// The module of a model: the one the start-up created or, where the main
// window runs without it (a window opened on its own), one created now as a
// child of the application. A module keeps no state between calls.
TModuloHtmlQuestionario &ModuloHtmlQuestionario(TModeloHtml modelo);

// The months of the print items: the insurers' risk questionnaire in January,
// July and August (its window's months differ); the pension one in April.
bool RiscosSegurosImprimivel(QDate mes);
bool RiscosPrevidenciaImprimivel(QDate mes);
extern const char *const MsgRiscosPrevidenciaIndisponivel;
