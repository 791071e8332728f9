// The rule-base editor's actions that show and run a rule's SQL for the
// current company and month (nothing is written to ERROS), and "Constroi".

#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ConstroiRegras.h"
#include "validation/MostraRegras.h"
#include "validation/Parametros.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ServicosValidacao.h"
#include "validation/ValidaRegras.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace testaregras_detail {

QString Coluna(const vek::data::DataSet &ds, const char *campo)
{
    return ds.isActive() && !ds.isEmpty() ? ds.fieldByName(QString::fromLatin1(campo)).asString() : QString();
}

QString Substitui(const QString &sql)
{
    TParametros parametros;
    ParametrosPadraoCompilacao(*ConexaoBase, parametros);
    return parametros.SubstituiParametros(*ConexaoBase, sql);
}

// Runs a statement into a page's result set; a failure leaves it closed.
void Executa(vek::data::DataSet &resultado, const QString &sql)
{
    resultado.close();
    resultado.setConnection(ConexaoBase);
    resultado.setSql(sql);
    resultado.setReadOnly(true);
    resultado.open();
}

TdmValidaRegras &Compilador()
{
    if (!dmValidaRegras)
        throw EVek(QStringLiteral("O compilador de regras não foi criado."));
    return *dmValidaRegras;
}

int Numero(const vek::data::DataSet &ds)
{
    return int(Coluna(ds, "REGID").toInt());
}

void ExecutaV(TfrmMostraRegras &f)
{
    f.sqlTesteV.close();
    if (Coluna(f.sqlRegraV, "REGVALIDAPROG") != QLatin1String("N"))
        return;
    if (Coluna(f.sqlRegraV, "REGSQLEXP").isEmpty()) {
        const int regra = Numero(f.sqlRegraV);
        Compilador().MontaSqlRegra(regra);
        f.MostraRegraV(regra); // both SQL tabs show the new statement
    }
    Executa(f.sqlTesteV, Substitui(f.memSqlV->toPlainText()));
    f.pgcV->setCurrentWidget(f.tabConsultaV);
}

void ExecutaC(TfrmMostraRegras &f)
{
    f.sqlTesteC.close();
    if (Coluna(f.sqlRegraC, "REGVALIDAPROG") != QLatin1String("N"))
        return;
    if (Coluna(f.sqlRegraC, "REGSQLEXP").isEmpty()) {
        Compilador().MontaSqlRegra(Numero(f.sqlRegraC));
        f.sqlRegraC.requery();
        f.memSqlC->setPlainText(Coluna(f.sqlRegraC, "REGSQLEXP"));
    }
    Executa(f.sqlTesteC, Substitui(f.memSqlC->toPlainText()));
}

void PreProcessaO(TfrmMostraRegras &f)
{
    f.memPreprocessamentoO->clear();
    f.btnExecutaO->setEnabled(false);
    if (!f.sqlRegraO.isActive() || f.sqlRegraO.isEmpty())
        return;
    const QString tabela = Coluna(f.sqlRegraO, "TABNOME");
    const bool superNormal = vek::sql::toInt(ConexaoBase->scalar(
                                 QStringLiteral("SELECT TABSUPERNORMAL FROM BIB_TABELAS WHERE TABNOME = :TABNOME"),
                                 {{QStringLiteral("TABNOME"), tabela}}))
        != 0;
    QStringList saida;
    TListaCamposRegraO obrigatorios, foraVigencia;
    if (!ModuloValidacao().MontaSqlObrigatorios(f.memSqlO->toPlainText(), saida, obrigatorios, foraVigencia, {},
                                                QuadrosValidos, superNormal, tabela)) {
        vek::ui::showInformation(
            QStringLiteral("Consulta não projeta campos para validação neste mês de referência"), &f);
        return;
    }
    if (!saida.isEmpty())
        f.memPreprocessamentoO->setPlainText(Substitui(saida.first()));
    f.btnExecutaO->setEnabled(!f.memPreprocessamentoO->toPlainText().isEmpty());
}

void ExecutaO(TfrmMostraRegras &f)
{
    // The preprocessed statement is already substituted.
    Executa(f.sqlTesteO, f.memPreprocessamentoO->toPlainText());
}

void MontagemD(TfrmMostraRegras &f)
{
    if (Coluna(f.sqlRegraD, "REGVALIDAPROG") != QLatin1String("N"))
        return;
    f.memMontagemD->setPlainText(Substitui(Coluna(f.sqlRegraD, "REGSQLEXP")));
}

void ExecutaS(TfrmMostraRegras &f)
{
    Executa(f.sqlTesteS, Substitui(f.memSqlS->toPlainText()));
}

void Constroi(TfrmMostraRegras &f)
{
    const int campo = f.cboCampoA->currentIndex() < 0 ? 0 : f.cboCampoA->currentData().toInt();
    if (!campo) {
        vek::ui::showInformation(QStringLiteral("Escolha um campo totalizador para construir as regras."), &f);
        return;
    }
    try {
        ConstroiRegrasAutomaticas(*ConexaoBase, campo);
    } catch (...) {
        f.cboCampoAChange();
        throw;
    }
    for (vek::data::DataSet *ds : {&f.sqlRegrasCampo, &f.sqlParcelas, &f.sqlDetalhesRegraA})
        if (ds->isActive())
            ds->requery();
    f.cboCampoAChange();
    f.RecarregaRegrasV();
}

} // namespace testaregras_detail

void RegistraAcoesTestaRegras()
{
    using namespace testaregras_detail;
    auto &acoes = AcoesMostraRegras();
    acoes.insert(QStringLiteral("btnExecutaV"), &ExecutaV);
    acoes.insert(QStringLiteral("btnExecutaC"), &ExecutaC);
    acoes.insert(QStringLiteral("btnPreProcO"), &PreProcessaO);
    acoes.insert(QStringLiteral("btnExecutaO"), &ExecutaO);
    acoes.insert(QStringLiteral("btnMontagemD"), &MontagemD);
    acoes.insert(QStringLiteral("btnExecutaS"), &ExecutaS);
    acoes.insert(QStringLiteral("btnConstroi"), &Constroi);
}

namespace testaregras_detail {
const bool Registrado = (RegistraAcoesTestaRegras(), true);
}
