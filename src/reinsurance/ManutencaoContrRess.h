#pragma once

// "Manutenção Contratos de Resseguro": the by-line contracts of a destination
// month of the current company are replaced by the open contracts of an
// origin month, in one transaction. The checks and the copy are plain
// functions; the window TFrmManutencaoContrRess wires them to its two month
// lists and its progress page. docs/reinsurance.md.

#include "frame/FormVEK.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace vek::sql {
class Connection;
}

// The months of the company, newest first, each "mm/yyyy".
QStringList MesesCopiaContratos(vek::sql::Connection &db, const QString &empresa);

// The checks before anything is changed, in their order: the first failure's
// message (an information box), or an empty text. Also refuses an origin
// month none of whose contracts would be carried (all finished, or no line
// the destination operates and keeps in force).
QString VerificaCopiaContratos(vek::sql::Connection &db, const QString &empresa, QDate origem, QDate destino);

// The tables of the destination month deleted before the copy, in order.
const QStringList &TabelasApagadasCopiaContratos();

// The phases the copy reports, so that the window can show its progress.
enum class TFaseCopiaContratos { Apagando, Copiando };

// Deletes the destination's contracts, quadro 51 and 51A movements, and copies
// the origin's open contracts (with their lines still in force in the
// destination, kinds, participations, companies and the transfers between
// copied contracts, dated with the destination) in one transaction. An error
// rolls everything back and raises out of here. The caller has run the checks.
void CopiaContratosMes(vek::sql::Connection &db, const QString &empresa, QDate origem, QDate destino,
                       const std::function<void(TFaseCopiaContratos)> &fase = {});

class TFrmManutencaoContrRess : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TFrmManutencaoContrRess(QWidget *owner = nullptr);

    QStackedWidget *pgcPaginas;
    QWidget *tbsMeses, *tbsProgresso;
    QComboBox *cmbRefOri, *cmbRefDest;
    QPushButton *btnProcessar, *btnSair;
    QProgressBar *aniProgresso;
    QLabel *lblProgresso;

protected:
    void FormShow() override;

private:
    void btnProcessarClick();
    void MostraFase(TFaseCopiaContratos fase);
};

// The menu command "Manutenção de Contratos de Resseguro...": a new window each time.
void AbreManutencaoContrRess();
