#pragma once

// The capitalisation quadros kept per plan: the provisions of the titles
// (Quadro 55, values of catalogue fields in ValoresProvTit) and the movement
// of the titles (Quadro 56, one MovimentoTitulos row per start month of the
// titles). Both choose the plan in two steps, the process number and then the
// plan of that process, among the company's capitalisation plans. The logic
// here serves both windows (ProvTitulos.h, MovTitulo.h) without widgets.

#include "frame/GradeCatalogo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {
class Connection;
}

inline constexpr int QuadroProvTitulos = 204; // Quadro 55
inline constexpr int QuadroMovTitulo = 205;   // Quadro 56

// How many capitalisation plans the company has.
int ContaPlanosCapit(vek::sql::Connection &conexao, const QString &empresa);
// Raises EVekError when the company has no capitalisation plan.
void VerificaPlanosCapitCadastrados(vek::sql::Connection &conexao, const QString &empresa);
// What an open window tells when the company's last plan is gone.
QString MensagemSemPlanoCapit();

// One capitalisation plan as the selectors show it.
struct TPlanoCapit {
    int Codigo = 0;
    QString NumProc, Nome, Fantasia;
    QVariant Periodo;
    // The plan combo's text: the name, then " / " and the fantasy name when it has one.
    QString Combo() const;
};

// The two-step plan selector: the distinct process numbers of the company's
// capitalisation plans in order, then the plans of the chosen process by
// name, fantasy name and period. Choosing a process chooses its first plan.
class TSeletorPlanosCapit {
public:
    explicit TSeletorPlanosCapit(vek::sql::Connection &conexao) : conexao_(conexao) {}

    // Reads the company's processes and chooses the first.
    void Carrega(const QString &empresa);
    void EscolheProcesso(int indice);
    void EscolhePlano(int indice);

    const QStringList &Processos() const { return processos_; }
    int Processo() const { return processo_; } // -1: none
    const QList<TPlanoCapit> &Planos() const { return planos_; }
    int Plano() const { return plano_; } // -1: none
    // The chosen plan, or nullptr.
    const TPlanoCapit *PlanoAtual() const { return plano_ >= 0 ? &planos_[plano_] : nullptr; }
    // The chosen plan's code, or 0.
    int CodigoPlano() const { return plano_ >= 0 ? planos_[plano_].Codigo : 0; }

private:
    vek::sql::Connection &conexao_;
    QString empresa_;
    QStringList processos_;
    QList<TPlanoCapit> planos_;
    int processo_ = -1, plano_ = -1;
};

// The value grid of Quadro 55: the fields of the quadro with the plan's
// values, keyed by company, month and plnCodigo.
TGradeCatalogo GradeProvTitulos();

// The start month typed in the dialog ("mm/yyyy", blanks as spaces or "_"):
// its first day, or the message that refuses it (empty, not a month, or a
// month that the plan already has in existentes).
struct TInicioVigencia {
    QDate Mes;
    QString Erro;
};
TInicioVigencia LeInicioVigencia(const QString &texto, const QList<QDate> &existentes);

// The movement columns of the group of a start month: column, caption and
// whether it is a whole number, in the order of the window.
struct TColunaMovimento {
    const char *Coluna;
    const char *Titulo;
    bool Inteiro;
};
const QList<TColunaMovimento> &ColunasMovimento();
