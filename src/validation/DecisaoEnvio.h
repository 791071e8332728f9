#pragma once

// The go/no-go answer of the validation that runs before a disk is generated
// or the data are sent, and the organisation-chart attachments it checks.
// Plain functions: the validation window asks the questions through the
// dialog service, tests through a table of answers.

#include <QDate>
#include <QString>
#include <functional>

namespace vek::sql {
class Connection;
}

// How the decision talks to the user: a confirmation box with Yes and No
// (simNao true; the result is the answer Yes) or with OK only (the result is
// not used).
using TPerguntaEnvio = std::function<bool(const QString &texto, bool simNao)>;

// What the run found, and where it leads.
struct TSituacaoEnvio {
    int Erros = 0;               // field errors and value-rule errors
    int Alertas = 0;             // field warnings and value-rule warnings
    bool Bloqueio = false;       // a finding that forbids generating and sending (a date before 1753)
    bool Transmissao = false;    // before a sending rather than a disk generation
    int SituacaoOrganograma = 0; // status of the organisation-chart files; 0 when fine or not checked
};

// "gerar o disco" / "transmitir os dados", and "geração do disco." /
// "transmissão dos dados.", the words of the questions.
QString AcaoEnvio(bool Transmissao);
QString AlvoEnvio(bool Transmissao);

// Go (true) or no-go. A status of the organisation charts asks first whether
// to go on all the same; then errors and warnings ask the same, and with a
// blocking finding only say that they forbid it. A blocking finding is a no-go
// also without errors or warnings. Without findings, and not blocked: go,
// with no question.
bool DecideEnvio(const TSituacaoEnvio &Situacao, const TPerguntaEnvio &Pergunta);

// The organisation charts are checked in August of the years before 2005, for insurers.
bool VerificaOrganogramaAplicavel(QDate MesAno, int Mercado);
// The status of the two chart files of question 17: 1 company file missing,
// 2 company file larger than 104000 bytes, 4 and 8 the same for the holding's.
int SituacaoArquivosOrganograma(const QString &ArquivoEmpresa, const QString &ArquivoHolding);
// The same for the paths stored as answers of question 17 (types 32 and 56)
// of the company and month.
int VerificaOrganogramas(vek::sql::Connection &Conexao, const QString &Empresa, QDate MesAno);
// The warning of a status ("" for 0).
QString MensagemSituacaoOrganograma(int Situacao);
