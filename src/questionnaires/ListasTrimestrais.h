#pragma once

// The list pages of the quarterly questionnaire without widgets: the next
// sequence number of a row, the checks a row passes before it is stored,
// the property totals and their checks, and the month captions of the
// commission page.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace vek::sql {
class Connection;
}
namespace vek::data {
class DataSet;
}

// The largest value of the sequence column among the rows whose columns
// equal the values given (column => value), plus 1; 1 when there is none.
int ProximaSequencia(vek::sql::Connection &conexao, const QString &tabela, const QString &coluna,
                     const QList<QPair<QString, QVariant>> &chave);

// --- checks before a row is stored (only with the answer "Sim") -------------------------
// An empty text for a message means the row passes.

// A loan's borrower or a portfolio's administrator: "Entre com o CNPJ",
// "CNPJ inválido".
QString FalhaCNPJ(bool respostaSim, const QString &cnpj);
// A lawsuit's claimant: "Entre com o CGC", "CGC/CPF inválido".
QString FalhaReclamante(bool respostaSim, const QString &documento);

// The first empty column of a tax-credit row, in the page's order, as its
// message; empty when every column is filled. Checked whatever the answer.
QString FalhaCreditoTributario(const vek::data::DataSet &credito);

// Refuses, silently, a row added to a list other than by its "Incluir".
void ImpedeInclusaoDireta(bool permiteInclusao);

// Sets the window's flag for the length of an "Incluir" and clears it on
// every way out, a failed post included.
class TInclusaoPermitida {
public:
    explicit TInclusaoPermitida(bool &flag) : flag_(flag) { flag_ = true; }
    ~TInclusaoPermitida() { flag_ = false; }
    TInclusaoPermitida(const TInclusaoPermitida &) = delete;
    TInclusaoPermitida &operator=(const TInclusaoPermitida &) = delete;

private:
    bool &flag_;
};

// --- properties ------------------------------------------------------------------------

// The five amounts of a property's situation, in the page's order.
inline constexpr int NumTotaisSituacao = 5;
using TTotaisSituacao = std::array<double, NumTotaisSituacao>;
extern const char *const CamposSituacao[NumTotaisSituacao];

// The sums of the company's situation rows of the quarter, tied or not.
TTotaisSituacao SomaSituacao(vek::sql::Connection &conexao, const QString &empresa, int trimestre, bool vinculado);
// The message of the first typed total (tied first, then not tied) that is
// more than 0.00001 away from its sum; empty when all agree.
QString ConfereSituacao(const TTotaisSituacao &somasVinc, const TTotaisSituacao &digitadosVinc,
                        const TTotaisSituacao &somasNaoVinc, const TTotaisSituacao &digitadosNaoVinc);

// A sale ("15a") or purchase ("15b") page: its kind and its totals.
struct TNegociacaoDef {
    const char *Questao;      // "15a", "15b"
    const char *CompraVenda;  // "V", "C"
    int ModoSelecao;          // the property dialog's mode
    QStringList Campos;       // the summed columns, in the totals box's order
    QStringList Mensagens;    // the message of each wrong total
};
const TNegociacaoDef &Negociacao(const QString &questao);

// The sums of the company's sales or purchases of the quarter.
QList<double> SomaNegociacao(vek::sql::Connection &conexao, const TNegociacaoDef &def, const QString &empresa,
                             int trimestre);
// The message of the first typed total away from its sum; empty when all agree.
QString ConfereNegociacao(const TNegociacaoDef &def, const QList<double> &somas, const QList<double> &digitados);

// Whether the company already lists the property on page Q15 (tied or not).
bool SituacaoIncluida(vek::sql::Connection &conexao, const QString &empresa, int trimestre, int imoCodigo);
// Whether the company already lists the property under the question.
bool NegociacaoIncluida(vek::sql::Connection &conexao, const QString &empresa, int trimestre, const QString &questao,
                        int imoCodigo);
// What the property lists show of a property: "RGI / address".
QString ListaImovel(vek::sql::Connection &conexao, const QString &empresa, int imoCodigo);

// --- commissions -------------------------------------------------------------------------

// The captions of the quarter's three months (quarter code modulo 10).
QStringList MesesDoTrimestre(int trimestre);
