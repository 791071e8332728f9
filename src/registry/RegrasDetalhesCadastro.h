#pragma once

// The checks of the registration detail windows (administrators, branches,
// contacts, ratings, foreign-currency accounts, representation, civil-liability
// policies) apart from the windows, and the small rules they share: each
// validator answers the first failure, in the order the window checks, with
// the control that takes the focus.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

namespace vek::sql {
class Connection;
}

// The first check that failed: its message and the objectName of the control
// that takes the focus (empty: the focus stays). Mensagem is empty when every
// check passed.
struct TFalhaCadastro {
    QString Controle;
    QString Mensagem;
    bool Falha() const { return !Mensagem.isEmpty(); }
};

// --- administrators ---------------------------------------------------------------------

// The administrator windows: before 10/2007 with the homologation type and
// the letter, from then on with " Homologado? ".
const QDate InicioAdministradoresHomologados(2007, 10, 1);

inline const QString TipoHomologacaoTacita = QStringLiteral("Homologação Tácita");
inline const QString TipoCartaAprovacao = QStringLiteral("Carta de Aprovação");
inline const QString TipoEmAnalise = QStringLiteral("Em Análise");
// The item of the type box for a stored type: anything unknown reads as "Em Análise".
int ItemTipoHomologacao(const QString &tipo);

struct TDadosAdministrador {
    QVariant Pessoa, Orgao, Cargo;
    QDate InicioMandato, FimMandato, Posse; // invalid: not set
    QString Processo;                       // the process box's value, empty when nothing was typed
    bool ProcessoExigido = true;            // the process box is enabled
    bool ComCarta = false;                  // the window before 10/2007: the letter is checked
    QString TipoHomologacao;
    QString Carta;                          // the letter box's value
};
TFalhaCadastro VerificaAdministrador(const TDadosAdministrador &d);

// --- branches ---------------------------------------------------------------------------

TFalhaCadastro VerificaDependencia(bool exterior, const QString &ufSigla, const QVariant &tipo, const QString &pais);

// --- contacts ---------------------------------------------------------------------------

// The state a contact takes when its type is chosen: the previous one (a new
// contact: "AC") when the type names a state, "RJ" when it does not.
QString UFContato(bool ufObrigatoria, bool inserindo, const QString &ufAnterior);
TFalhaCadastro VerificaContato(const QVariant &tipo, const QVariant &pessoa);
// A contact is one person in one type (and state) in the month: another row
// with that key already there refuses the new one, naming it. The row being
// edited keeps its own key (anterior: its person, type and state as loaded;
// empty while inserting).
struct TChaveContato {
    QVariant Pessoa, Tipo;
    QString UF;
};
TFalhaCadastro VerificaContatoRepetido(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                                       const TChaveContato &nova, const std::optional<TChaveContato> &anterior,
                                       bool ufObrigatoria);

// --- ratings of an admitted reinsurer ---------------------------------------------------

TFalhaCadastro VerificaRatingResseguradora(const QVariant &agencia, const QVariant &rating);

// --- foreign-currency accounts -----------------------------------------------------------

// The minimum balances an admitted reinsurer (code beginning with "4") chooses from.
QVariant SaldoMinimoDoItem(int item);          // 0: 1000000, 1: 5000000, otherwise null
int ItemDoSaldoMinimo(const QVariant &saldo);  // as the choice box shows a stored value; -1 for none

// Another account of the company and month with the bank, account number and agency.
bool ContaMoedaEstrangeiraRepetida(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                                   const QVariant &banco, const QString &conta, const QString &agencia);
struct TDadosContaMoedaEstrangeira {
    bool Repetida = false;     // only looked for while inserting
    bool Vinculado = false;
    bool SaldoVazio = true;    // typed, or chosen for an admitted reinsurer
    bool SaldoPorEscolha = false; // an admitted reinsurer chooses it in cboSaldoMinimo
    QVariant Banco;
    QString Conta, Agencia;
};
TFalhaCadastro VerificaContaMoedaEstrangeira(const TDadosContaMoedaEstrangeira &d);

// --- representation and civil-liability policies ------------------------------------------

TFalhaCadastro VerificaRepresentacao(const QString &rua, const QString &bairro, const QString &cidade,
                                     const QString &uf, const QString &ddd, const QString &telefone);
TFalhaCadastro VerificaApoliceRespCivil(const QString &numero, const QVariant &seguradora, const QString &valor,
                                        const QString &franquia, bool inicioVazio, bool fimVazio);

// --- masked edits that are not bound to a field -----------------------------------------

// Gives the edit the mask ("!99999/99;1;_") and answers what was typed in
// such an edit: the text with the mask's literals, empty when no position
// was filled.
void DefineMascara(QLineEdit *edicao, const QString &mascara);
QString ValorMascarado(const QLineEdit *edicao, const QString &mascara);
