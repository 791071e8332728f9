#pragma once

// "Mapa de Cobertura dos Ativos no Período": the companies with a liability in
// the month, ticked for analysis, and after "&Validação" one grid row per
// company with, for each import date of the period, its assets, liability and
// result (MapaCobertura.h computes them). The window reads the database on a
// connection of its own, so a long run never disturbs the other windows'
// datasets. docs/coverage-map.md.

#include "frame/FormVEK.h"
#include "statistics/MapaCobertura.h"

#include <QList>
#include <QStringList>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TCaderno;
class TKERVODateEdit;
class TKervoStringGridEx;

namespace vek::sql {
class Connection;
}

// The result grid: one fixed "EMPRESA" column and row per company, then per
// import date "ATIVO", "PASSIVO" and "RESULTADO(dd/mm/yyyy)"; a result cell is
// red when its own value is negative, dark blue otherwise. Returns the
// cell-date table: per data row, the company's code, then the import date of
// each column.
QList<QStringList> PreencheGradeMapa(TKervoStringGridEx *grade, const QList<TValores> &valores);
// The grid back to nothing: no columns, no fixed columns or rows, rows 0 high.
void LimpaGradeMapa(TKervoStringGridEx *grade);

class TfrmMapaAtivos : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmMapaAtivos(QWidget *owner = nullptr);
    ~TfrmMapaAtivos() override;

    // The companies with a row in the liability month, none ticked. EVekError
    // when there is none.
    void CarregaEmpresas();
    // The codes of the ticked lines (their first five characters), in list order.
    QStringList ListaEmpresasMarcadas() const;
    // Reads the run's rows; false after showing "Erro:" and the failure.
    bool ConsultaDados(const QStringList &codigos);
    void CalculaEmpresas();

    // The records of the last run.
    const QList<TValores> &Valores() const { return valores_; }

protected:
    void FormShow() override;

private:
    class Ocupado;
    vek::sql::Connection &Conexao();
    void ckbTodasEmpresasClick();
    void BitBtn1Click();
    void btnValidacaoClick();
    void grdAtivosDblClick(int linha);
    void MostraProgresso(const QString &texto);
    TProgressoMapa Progresso();

    TKERVODateEdit *dtAtivoInicio, *dtAtivoFim;
    QLineEdit *dtPassivo;
    QPushButton *BitBtn1, *btnValidacao, *BitBtn2;
    QCheckBox *ckbTodasEmpresas;
    TCaderno *nbkAtivos;
    TKervoStringGridEx *grdAtivos;
    QListWidget *chlAtivos;
    QFrame *pnlAtivos;
    QProgressBar *ggAtivos;
    QLabel *lblProgresso, *lblTotalEmpresas;

    vek::sql::Connection *conexao_;
    TDadosMapa dados_;
    QList<TValores> valores_;
    QList<QStringList> datasCelulas_;
    std::unique_ptr<Ocupado> ocupado_;
};
