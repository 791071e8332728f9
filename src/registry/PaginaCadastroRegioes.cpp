/*
 * Edits the single row of regions that a company has in a month. Carrega puts the row in edit, or
 * inserts one with defaults, Posta stores it if the user changed something, and Desfaz drops the
 * change. The check boxes are bound to the dataset, but the process number sits in a plain masked
 * edit, so it is copied in and out by hand and the edit's own modified flag is tested beside the
 * dataset's.
 */
#include "registry/PaginaCadastroRegioes.h"

#include "frame/Controles.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/ChavesCadastrais.h"
#include "registry/DMCad.h"
#include "registry/RegrasDetalhesCadastro.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace paginaregioes_detail {

const QString MascaraProcesso = QStringLiteral("!99999.999999/9999-99;1;_");
// The mask with its digits blank: 5, 6, 4 and 2 spaces around the separators. It has to follow
// MascaraProcesso when that changes.
const QString ProcessoVazio = QStringLiteral("     .      /    -  ");
const QString SqlRegioes = QStringLiteral("select * from regioes where mrfmesano= :mrfmesano and entcodigo= :entcodigo");

} // namespace paginaregioes_detail

TPaginaRegioes::TPaginaRegioes(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Regioes)
{
    using namespace paginaregioes_detail;
    QWidget *p = pagina_;
    edtRegNumProcesso = new QLineEdit(p);
    edtRegNumProcesso->setObjectName(QStringLiteral("edtRegNumProcesso"));
    DefineMascara(edtRegNumProcesso, MascaraProcesso);
    edtRegNumProcesso->setMaximumWidth(200);
    auto *regioes = new QGroupBox(p);
    auto *layReg = new QGridLayout(regioes);
    for (int i = 0; i < 8; ++i) {
        auto *c = vek::data::createBound<vek::data::DBCheckBox>(regioes, QStringLiteral("chkRegiao%1").arg(i + 1),
                                                                dm_.srcRegioes, QStringLiteral("rgoRegiao%1").arg(i + 1));
        c->setText(QStringLiteral("Região %1").arg(i + 1));
        chkRegioes[size_t(i)] = c;
        // Fills two columns of four from top to bottom: i = 5, "Região 6", goes to row 1 of column
        // 1.
        layReg->addWidget(c, i % 4, i / 4);
    }
    btnCancelRegioes = controles::Botao(p, "btnCancelRegioes", QStringLiteral("Desfazer"),
                                        QStringLiteral("Volta a última ação feita"));
    auto *proc = new QFormLayout;
    proc->addRow(QStringLiteral("Processo Nº"), edtRegNumProcesso);
    auto *lay = new QVBoxLayout(p);
    lay->addLayout(proc);
    lay->addWidget(regioes);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancelRegioes}));
    vek::ui::connectGuarded(btnCancelRegioes, &QPushButton::clicked, Janela(), [this] { Desfaz(); });
    controles::HabilitaComAlteracoes(btnCancelRegioes, {dm_.sqlRegioes1}, p);
}

void TPaginaRegioes::Carrega()
{
    using namespace paginaregioes_detail;
    vek::data::DataSet &r = *dm_.sqlRegioes1;
    const int proximo = NovoRgoID(*r.connection());
    // An edit still pending is dropped here, not stored; whatever must be kept has to be posted
    // before the load.
    if (r.isEditing())
        r.cancel();
    r.setSql(SqlRegioes);
    DefineParametro(r, QStringLiteral("mrfmesano"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(r, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
    r.open();
    if (!r.isEmpty()) {
        // Posta stores only while the dataset is editing, so the row enters edit as soon as it is
        // read.
        r.edit();
        // setText also clears the edit's modified flag, so a number that was loaded does not count
        // as typed.
        edtRegNumProcesso->setText(r.fieldByName(QStringLiteral("rgoNumProcesso")).asString());
    } else {
        // The new row's values are its defaults, not a change of the user's
        // ("Desfazer" has nothing to take back yet).
        r.onNewRecord = [proximo](vek::data::DataSet &d) {
            d.fieldByName(QStringLiteral("rgoid")).setValue(proximo);
            d.fieldByName(QStringLiteral("mrfmesano")).setValue(MesAnoAtual);
            d.fieldByName(QStringLiteral("entcodigo")).setValue(EmpresaAtual);
            for (int i = 1; i <= 8; ++i)
                d.fieldByName(QStringLiteral("rgoRegiao%1").arg(i)).setValue(false);
        };
        r.insert();
        // The handler carries the id of this load and goes away at once, so a later insert on the
        // shared dataset cannot reuse it.
        r.onNewRecord = nullptr;
        // A row the user leaves as it comes is not stored.
        r.markUnmodified();
        edtRegNumProcesso->setText(ProcessoVazio);
    }
}

void TPaginaRegioes::Posta()
{
    vek::data::DataSet &r = *dm_.sqlRegioes1;
    if (!r.isActive() || !r.isEditing())
        return;
    // Only what the user changed is stored: the process number as the edit
    // shows it is written when it was typed, or with a new row.
    r.updateRecord();
    const bool digitado = edtRegNumProcesso->isModified();
    // A new row left untouched ends here, because Carrega marked it unmodified.
    if (!r.isModified() && !digitado)
        return;
    // Ticking a region of an existing row posts without touching its process number; a new row
    // takes the edit's text even when it is blank.
    if (digitado || r.state() == vek::data::DataSetState::Insert)
        r.fieldByName(QStringLiteral("rgoNumProcesso")).setValue(TextoMascara(edtRegNumProcesso));
    r.post();
    // Posting does not reach the plain edit; with the flag left on, the same text would count as
    // typed again.
    edtRegNumProcesso->setModified(false);
}

void TPaginaRegioes::Desfaz()
{
    using namespace paginaregioes_detail;
    vek::data::DataSet &r = *dm_.sqlRegioes1;
    if (r.isEditing())
        r.cancel();
    // The cancel covers the bound boxes only. The stored number is read through a second dataset,
    // so the page's own one is not reopened.
    vek::data::DataSet &aux = *dm_.sqlRegioesAux;
    aux.close();
    aux.setSql(SqlRegioes);
    DefineParametro(aux, QStringLiteral("mrfmesano"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(aux, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
    aux.open();
    edtRegNumProcesso->setText(aux.isEmpty() ? ProcessoVazio
                                             : aux.fieldByName(QStringLiteral("rgoNumProcesso")).asString());
    aux.close();
}
