#pragma once

// The portability quadros as plain functions: transfers between two plans of
// the company (internal, table Transferencias) and between a plan of the
// company and another company (external, table TransferenciasExternas). The
// two share one shape; a row of TPortabilidade holds what differs. The
// windows (Transferencias.h, TransferenciasDet.h) wire these to controls.

#include "plans/RegrasPlanos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace vek::sql {
class Connection;
}

// What a calculated text of the list shows for its column.
enum class TTextoTransf {
    NomeTipo,   // the plan kind's name (TiposPlanos)
    Processo,   // process number, plan/benefit type and regime of the company's plan, joined by " - "
    Direcao,    // "Aceitação" for "R", "Cessão" for "D"
};

struct TTextoCalculado {
    const char *Nome;     // the list's calculated field
    TTextoTransf Tipo;
    const char *Coluna;   // the stored column it is computed from
};

struct TColunaTransf {
    const char *Campo;
    const char *Titulo;
    int Largura;          // pixels
};

// One member of the family.
struct TPortabilidade {
    const char *Nome;              // "Transferencias", "PortaExternas": the window names
    const char *Tabela;
    int Quadro;                    // QuadroBase, and the quadro of the required-field marking
    const char *Validar;           // the list's "Validar"
    const char *Titulo;            // the windows' caption
    const char *MensagemSemPlanos; // shown when the company has no plan to transfer
    QList<TColunaTransf> Colunas;  // the list's grid, in order
    QList<TTextoCalculado> Textos; // the list's calculated texts
};

const TPortabilidade &PortabilidadeInterna();
const TPortabilidade &PortabilidadeExterna();

// The month's transfers of the company (parameters entCodigo and mrfMesAno), by number.
QString SqlListaTransferencias(const TPortabilidade &p);
// Deletes one transfer; its parameters are the list's key fields.
QString SqlExclusaoTransferencia(const TPortabilidade &p);
// The plan kinds of the company's plans, by name (parameter entCodigo).
QString SqlTiposPlanosEmpresa();
// The company's plans of one kind, by process number (entCodigo, tpCodigo).
QString SqlPlanosDoTipo();

// The number of a new transfer: the largest of the company and month plus 1; 0 for the first.
int ProximoTraSeq(vek::sql::Connection &conexao, const TPortabilidade &p, const QString &empresa, QDate mes);

// "P" for a plan kind of the PGBL and VGBL families, "O" for any other.
QString TipoPlanoTransf(const QVariant &tpCodigo);

// The texts of the list.
QString NomeTipoPlano(vek::sql::Connection &conexao, const QVariant &tpCodigo);
// A plan the company no longer has gives only the two separators.
QString ProcessoPlano(vek::sql::Connection &conexao, const QString &empresa, const QVariant &plnCodigo);
QString DirecaoTransferencia(const QString &traTipoTransf);

// The company's plans of the kinds a transfer may involve (4, 1, 5, 6, 7, 8, 17, 15, 18, 16, 9).
int PlanosParaTransferencia(vek::sql::Connection &conexao, const QString &empresa);

// What a save of an internal transfer checks, in order: kind and process of
// the destination and of the origin as their combos show them (null when a
// combo is empty), then value, number and loading.
struct TCamposTransferencia {
    QVariant TipoDestino, PlanoDestino, TipoOrigem, PlanoOrigem, Valor, Qtd, Carregamento;
};
TFalhaPlano VerificaTransferencia(const TCamposTransferencia &c);

// What a save of an external transfer checks, in order: the direction, the
// other company's code (the digits typed), kind and process, value, number and loading.
struct TCamposPortaExterna {
    QString Direcao;
    QString CodEmpresa;
    QVariant Tipo, Plano, Valor, Qtd, Carregamento;
};
TFalhaPlano VerificaPortaExterna(const TCamposPortaExterna &c);

// Direction-dependent captions of the external transfer's detail: the plan
// group and the company edit. "R" (acceptance) names the destination plan and
// the company of origin; "D" the origin plan and the company of destination.
// A new record without a direction reads "Plano Origem" and "Cód. da Empresa de Origem:".
struct TRotulosPortaExterna {
    QString Grupo;
    QString Empresa;
};
TRotulosPortaExterna RotulosPortaExterna(const QString &traTipoTransf, bool novoSemDirecao);
