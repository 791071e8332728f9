#pragma once

// The quadro 21 detail window ("Ativos" page of the tied-asset windows): one
// row of AtivosLivres per asset type and plan situation, with the value that
// covers provisions, the free value and the total, all three typed (the total
// is not worked out). One window for both plan situations, configured by a
// row of MembrosAtivos(). docs/assets.md.

#include "assets/JanelaDetalheBens.h"

#include <QDate>
#include <span>

namespace vek::sql {
class Connection;
}

struct TMembroAtivos {
    const char *Classe;     // the window's key
    const char *Mestre;     // the master whose quadro 21 page opens it
    const char *Situacao;   // atlSituPlano written
};

std::span<const TMembroAtivos> MembrosAtivos();
// The row of a window class; throws when there is none.
inline const TMembroAtivos &MembroAtivos(const QString &classe)
{
    return MembroPorClasse(MembrosAtivos(), classe, "ativos");
}

// The asset types a row may take in :MesAnoReferencia: every kind but "S", by code.
QString SqlTiposAtivos();
// Whether another row of the company, month, type and situation is stored;
// proprio: the type the edited row was stored with (Null for a new row), so
// that the row itself does not count.
bool AtivoJaInformado(vek::sql::Connection &c, const QString &empresa, QDate mes, const QString &bemCodigo,
                      const QString &situacao, const QVariant &proprio);

class TFrmDetalheAtivos : public TFrmDetalheLinhaBens {
    Q_OBJECT
public:
    TFrmDetalheAtivos(const TMembroAtivos &membro, QWidget *owner = nullptr);

    const TMembroAtivos &Membro;

    // --- components (the asset type row: cmbBem and txtBem, over sqlBem)
    QLineEdit *txtTipoNome;
    vek::data::DBEdit *txtAtivoCobertura, *txtAtivoLivreCobertura, *txtTotal;

protected:
    // The type's names: the list's, or the row's own for a type the list does not hold.
    void CampoMudou(vek::data::Field *campo) override;
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;

private:
    void MostraNomes(const QVariant &nome, const QVariant &tipoNome);
};

// The detail class of a tied master's quadro 21 page.
inline TClasseDetalhe ClasseAtivosDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheAtivos>(&MembroAtivos(QLatin1String(classe)));
}
