#pragma once

// Compiling rules in bulk and creating rules from the rule-base editor: the
// assembly dialog "Monta Regra" (all rules, a range, a typed list of numbers
// and ranges) and the creation dialog "Criar / Clonar Regra" (a range cloned
// under new numbers, or empty value rules). New rule numbers come from one
// allocator, shared with the automatic rules.

#include "frame/FormVEK.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TfrmMostraRegras;

namespace vek::sql {
class Connection;
}

// --- rule numbers
// Reserves Quantidade consecutive new numbers and returns the first: one
// above the larger of the highest REGID and CONSTS.cntMaxRegID, which then
// holds the last number reserved.
int ReservaRegIds(vek::sql::Connection &Conexao, int Quantidade = 1);
// Raises CONSTS.cntMaxRegID to Numero when it is lower (a number the user chose).
void RegistraRegIdUsado(vek::sql::Connection &Conexao, int Numero);

// --- the typed list "1,3,5-12,4"
struct TListaMontagem {
    QList<int> Numeros;                  // single numbers, in the order typed
    QList<QPair<int, int>> Intervalos;   // ranges (lower, upper), in the order typed
    bool Vazia() const { return Numeros.isEmpty() && Intervalos.isEmpty(); }
};
// A trailing ",", "-" or ";" is ignored; an empty text or an empty last
// piece gives an empty list. A piece that is no number raises EVek. A range
// typed downwards ("12-10") is the same range upwards.
TListaMontagem InterpretaListaMontagem(const QString &Texto);

// Compiles one rule by its kind: O with MontaRegraO, V, C and A with
// MontaSqlRegra; other kinds are skipped (false). Raises the compiler's error.
bool CompilaRegraPorTipo(vek::sql::Connection &Conexao, int RegId);
// Compiles the rules in order; after a failure asks "Regra: n. motivo.
// Deseja continuar?" and on No returns that rule's number (0 when all went).
int CompilaRegrasPerguntando(vek::sql::Connection &Conexao, const QList<int> &Regras,
                             const std::function<void(int)> &Progresso = {});
// The first column of every row of a statement, as numbers.
QList<int> NumerosDaConsulta(vek::sql::Connection &Conexao, const QString &Sql);

// --- creating rules
// Copies the rules numbered Inicio to Fim (every kind) under new numbers from
// the allocator, column by column by name; quadro links, compiled details and
// exception months are not copied. Returns the new numbers.
QList<int> ClonaRegras(vek::sql::Connection &Conexao, int Inicio, int Fim,
                       const std::function<void(int)> &Progresso = {});
// Creates Quantidade empty value rules (kind "V", REGVALIDAVEK and
// REGVALIDATAMBRIX "S"). APartirDe 0: numbers from the allocator; otherwise
// from that number on, skipping the numbers in use (returned in Usados, the
// ones met in the first pass).
struct TRegrasCriadas {
    QList<int> Criadas;
    QStringList Usados;
};
TRegrasCriadas CriaRegrasVazias(vek::sql::Connection &Conexao, int Quantidade, int APartirDe,
                                const std::function<void(int)> &Progresso = {});

// --- the dialogs
// Registers the editor's "Montar Regras " and "Criar Regra Vazia/Clonada"
// actions (done when the program loads).
void RegistraAcoesMontaRegra();

class TfrmMontaRegra : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmMontaRegra(TfrmMostraRegras &Editor, QWidget *owner = nullptr);
    ~TfrmMontaRegra() override;

private:
    TfrmMostraRegras &Editor;
    QStackedWidget *pgcMontagem, *pgcModo;
    QWidget *PgEscOpcao, *PagMonta, *PgMontaAlea, *PgMontaInterv, *PgMontaTodas;
    QCheckBox *chkMontarTodas, *chkMontarSelecionadas, *chkMontarAleatorias;
    QPushButton *btnExecutar, *btnSair;
    QComboBox *cboRegraInicio, *cboRegraFim;
    QPushButton *btnExecutarInterv, *btnVoltarInterv, *btnExecutarTodas, *btnVoltarTodas;
    QProgressBar *pbMonta;
    QPlainTextEdit *memRegras;
    QProgressBar *pbMontaAlea;
    QPushButton *btnMontar, *btnVoltarAlea;

    void btnExecutarClick();
    void MontaTodas();
    void MontaSelecionadas();
    // Compiles the rules the statement lists, in its order, with the bar of
    // the page in use; the rule at which the user chose to stop, or 0.
    int MontaRegrasIntervalo(const QString &Sql);
    // "Montar": the typed list, single numbers first, then the ranges.
    void MontaRegrasLista();

    // After a range stopped at a rule: that rule shown in the editor.
    void MostraParada(int Parou);
    // The V rule redisplayed with its SQL, and the closing message.
    void Conclui(int Parou);
};

class TfrmdlgClonar : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmdlgClonar(TfrmMostraRegras &Editor, QWidget *owner = nullptr);
    ~TfrmdlgClonar() override;

private:
    TfrmMostraRegras &Editor;
    QStackedWidget *pgcClonar;
    QWidget *PgClonar, *PgNova, *PgEscolha;
    QCheckBox *chkClonar, *chkCriarNovas;
    QPushButton *btnExecutar, *btnSair;
    QComboBox *cboRegraInicio, *cboRegraFim;
    QProgressBar *pbClonar, *pbNova;
    QPushButton *btnConfirmaClonar, *btnVoltarClonar, *btnConfirmaNova, *btnVoltarNova;
    QLineEdit *edtQuantidade, *edtRegId;
    QCheckBox *chkUltimoRegId, *chkGerarRegId;

    void btnExecutarClick();
    void Clona();
    void CriaNovas();
    // The input of "PgNova"; raises the message of the first fault.
    void ValidaNovas();
};
