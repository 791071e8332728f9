#pragma once

// The administrators of the plans' funds (Quadro 30, table PGBLAdmin) as
// plain functions: which funds the window lists, the checks of a save and
// the four states of the window with their transitions. The window is
// PGBLAdm.h.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace vek::data {
class DataSet;
}

inline const char *const MsgSemPlanosAdm = "Não há planos cadastrados";
inline const char *const MsgAdmDuplicado = "Já existe um administrador cadastrado para esta data";
inline const char *const MsgAdmSemFundo = "Não há fundo selecionado para este administrador";
inline const char *const MsgAdmSemData = "Data de alteração é obrigatória!";

// The six plan kinds whose funds are listed (PGBL, PAGP, PRGP, VGBL, VAGP,
// VRGP), a kind left out being 0: the life side without life operations
// (flag 8), the pension side without pension (flag 2), all but PGBL before
// the new plans came in (03/2002). PRSA and PRI are never listed.
std::array<int, 6> TiposFundosAdm(quint8 operacoes, QDate mes);

// The statements of the window's three queries.
extern const char *const SqlFundosAdm;        // :entCodigo and :TIPOPLANOPGBL ... :TIPOPLANOVRGP
extern const char *const SqlTiposPlanosAdm;   // :entidade, :FUNCGC
extern const char *const SqlPGBLAdmin;        // :Entidade, :MesAno, :funCGC

// The funds the window lists, in CNPJ order.
QStringList FundosAdministrados(vek::sql::Connection &conexao, const QString &empresa, quint8 operacoes, QDate mes);
// How many of the company's funds a plan invests in (zero refuses the window).
int FundosComPlanos(vek::sql::Connection &conexao, const QString &empresa);
int ContaAdministradores(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QString &fundo);

// A refusal of a save: the message and the field whose control takes the focus.
struct TFalhaAdm {
    QString Campo;
    QString Mensagem;
    bool Falha() const { return !Mensagem.isEmpty(); }
};

// What the user typed of a delegation.
struct TDelegacao {
    bool Delegada = false;
    QString CGCDelegado, NomeDelegado, CPFEstatutario, NomeEstatutario;
};

// The delegation checks in their order (none when the box is unticked).
TFalhaAdm VerificaDelegacao(const TDelegacao &d);

// The checks of a post on the record being written (registro in insert or
// edit state), in their order: an entry without a fund; a date another entry
// of the fund already has in the month (only for a new row or a changed
// date); blank delegation texts become null; then the delegation checks.
TFalhaAdm VerificaAdministrador(vek::sql::Connection &conexao, vek::data::DataSet &registro, bool delegacao);

// The four states of the window, each shown by a page of the top notebook
// (bokEstado) and one of the bottom notebook (bokAdmin).
// Quantidade counts the states: it stays last.
enum class TEstadoAdm { Atual, Inserindo, FundoVazio, Historico, Quantidade };

// What the window does on the dataset after a transition.
enum class TAcaoAdm {
    Nenhuma,       // the row shown stays
    MostraUltimo,  // the last row (the current administrator) is shown
    NovaInclusao,  // a new administrator is started
    Edita,         // the row shown enters edit state
};

class TEstadosAdm {
public:
    TEstadoAdm Estado() const { return estado_; }
    QString PaginaEstado() const; // "Inclusao", "Atual" or "Nada"
    QString PaginaAdmin() const;  // "Atual", "Historico" or "Inclusao"

    // A fund loaded or chosen.
    TAcaoAdm Carrega(bool temAdministradores);
    // "&Novo administrador".
    TAcaoAdm NovoAdministrador();
    // "Edita dados históricos".
    TAcaoAdm EditaHistorico();
    // "&Administrador atual".
    TAcaoAdm AdministradorAtual();
    // After a post or a cancel of the record: from history back to the
    // current state on the row shown; otherwise the current administrator,
    // or, for a fund still without one, a new entry at once.
    TAcaoAdm Concluido(bool temAdministradores);
    // After a delete: a fund left without administrators starts a new one.
    TAcaoAdm Excluido(bool temAdministradores);

private:
    TEstadoAdm estado_ = TEstadoAdm::Atual;
};
