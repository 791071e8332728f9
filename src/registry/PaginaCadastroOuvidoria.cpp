/*
 * Edits the ombudsman flag of the company row together with the process that goes with it, whose
 * three inputs are not bound to a dataset. Mostra copies the stored values into the inputs, Aplica
 * opens or empties them by the box, and GravaComEmpresa writes the process back through
 * GravaProcesso. The flag processoAlterado_ joins the two sides: edits by the user raise it and
 * showing or writing the process lowers it, so an untouched process is not written. The
 * ombudsman's own data are read-only and their query is open only while the box is checked.
 */
#include "registry/PaginaCadastroOuvidoria.h"

#include "frame/Controles.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"
#include "registry/RegrasDetalhesCadastro.h"
#include "registry/RegrasOuvidoria.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace paginaouvidoria_detail {

const QString MascaraProcesso = QStringLiteral("!99999.999999/9999-99;1;_");
const QString MascaraCarta = QStringLiteral("!99999/99;1;_");

// Pairs of label and column. The column also names the input, so OvdNome gives txtOvdNome. The
// labels hold accents and are read as UTF-8.
const char *const CamposOuvidoria[][2] = {{"Nome", "OvdNome"},     {"Endereço", "OvdEndereco"}, {"Cidade", "OvdCidade"},
                                          {"UF", "OvdUf"},         {"Bairro", "OvdBairro"},     {"CEP", "OvdCep"},
                                          {"DDD", "OvdDDD"},       {"Telefone", "OvdTelefone"}, {"Site", "OvdSite"}};

void Pinta(QWidget *c, bool editavel)
{
    c->setEnabled(editavel);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->setReadOnly(!editavel);
    AplicaCorEdicao(c, editavel);
}

} // namespace paginaouvidoria_detail

TPaginaOuvidoriaDPVAT::TPaginaOuvidoriaDPVAT(TJanelaCadastro &janela)
    : TPaginaCadastro(janela, PaginasCadastro::OuvidoriaDPVAT)
{
    using namespace paginaouvidoria_detail;
    QWidget *p = pagina_;
    CbOuvDPVAT = new QCheckBox(QStringLiteral("Ouvidoria DPVAT"), p);
    CbOuvDPVAT->setObjectName(QStringLiteral("CbOuvDPVAT"));
    auto *processo = new QGroupBox(p);
    edtNumProcesso = new QLineEdit(processo);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    DefineMascara(edtNumProcesso, MascaraProcesso);
    edtCartaGab = new QLineEdit(processo);
    edtCartaGab->setObjectName(QStringLiteral("edtCartaGab"));
    DefineMascara(edtCartaGab, MascaraCarta);
    dteDataRec = new vek::ui::DateEdit(processo);
    dteDataRec->setObjectName(QStringLiteral("dteDataRec"));
    edtNumProcesso->setMaximumWidth(200);
    edtCartaGab->setMaximumWidth(100);
    dteDataRec->setMaximumWidth(130);
    auto *layProc = new QFormLayout(processo);
    layProc->addRow(QStringLiteral("Processo KERVO Nº"), edtNumProcesso);
    layProc->addRow(QStringLiteral("Carta Gabinete"), edtCartaGab);
    layProc->addRow(QStringLiteral("Data"), dteDataRec);

    auto *dados = new QGroupBox(QStringLiteral("Dados da Ouvidoria"), p);
    auto *layDados = new QFormLayout(dados);
    for (const auto &[rotulo, campo] : CamposOuvidoria) {
        auto *e = vek::data::createBound<vek::data::DBEdit>(dados, QStringLiteral("txt") + QLatin1String(campo),
                                                            dm_.dsDadosOuvidor, QLatin1String(campo));
        // These inputs show the ombudsman's data and never change it, whatever the state of the
        // box.
        e->setReadOnly(true);
        AplicaCorEdicao(e, false);
        layDados->addRow(QString::fromUtf8(rotulo), e);
    }
    BtnDesfazer3 = controles::Botao(p, "BtnDesfazer3", QStringLiteral("&Desfazer"),
                                    QStringLiteral("Volta a última ação feita"));
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(CbOuvDPVAT);
    lay->addWidget(processo);
    lay->addWidget(dados);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {BtnDesfazer3}));
    // clicked comes from the user and not from setChecked, so Mostra can set the box without
    // marking the process as changed.
    vek::ui::connectGuarded(CbOuvDPVAT, &QCheckBox::clicked, Janela(), [this] {
        processoAlterado_ = true;
        OuvidoriaClick();
    });
    // textEdited is emitted for typing and not for setText, so Mostra and Aplica can fill or empty
    // the inputs without raising the flag. The date has a signal of its own besides, connected
    // below.
    for (QLineEdit *c : std::initializer_list<QLineEdit *>{edtNumProcesso, edtCartaGab, dteDataRec})
        QObject::connect(c, &QLineEdit::textEdited, Janela(), [this] { processoAlterado_ = true; });
    QObject::connect(dteDataRec, &vek::ui::DateEdit::dateEdited, Janela(), [this] { processoAlterado_ = true; });
    vek::ui::connectGuarded(BtnDesfazer3, &QPushButton::clicked, Janela(), [this] { Desfaz(); });
    controles::HabilitaComAlteracoes(BtnDesfazer3, {dm_.tblEntidades, dm_.QryProcesso}, p);
}

void TPaginaOuvidoriaDPVAT::OuvidoriaClick()
{
    vek::data::DataSet &e = *dm_.tblEntidades;
    // The box is not bound to the row, so the row is put into edit and the column written by hand.
    // With no row the inputs still follow the box.
    if (e.isActive() && !e.isEmpty()) {
        e.edit();
        e.fieldByName(QStringLiteral("entOuvDPVAT")).setValue(CbOuvDPVAT->isChecked());
    }
    Aplica();
}

void TPaginaOuvidoriaDPVAT::Aplica()
{
    using namespace paginaouvidoria_detail;
    const bool marcado = CbOuvDPVAT->isChecked();
    for (QLineEdit *c : std::initializer_list<QLineEdit *>{edtNumProcesso, edtCartaGab, dteDataRec}) {
        Pinta(c, marcado);
        // Checking the box again does not bring the texts back; only Mostra fills them from the
        // stored process.
        if (!marcado)
            c->setText(QString()); // emptied by the window, not typed: nothing to take back
    }
    vek::data::DataSet &ouvidor = *dm_.QrydadosOuvidor;
    // Closed in either case: with the box unchecked the ombudsman's fields go blank, and with it
    // checked the query has to be opened anew for the month to take effect.
    ouvidor.close();
    if (marcado) {
        DefineParametro(ouvidor, QStringLiteral("MesRef"), MesAnoAtual, vek::FieldType::Date);
        ouvidor.open();
    }
}

// The process of the company and the box of the row; the inputs follow the box.
void TPaginaOuvidoriaDPVAT::Mostra()
{
    // Emptied first, so that a company without a process does not show the one seen before.
    for (QLineEdit *c : std::initializer_list<QLineEdit *>{edtNumProcesso, edtCartaGab, dteDataRec})
        c->setText(QString());
    const vek::data::DataSet &p = *dm_.QryProcesso;
    if (p.isActive() && !p.isEmpty()) {
        auto mostra = [&p](QLineEdit *caixa, const char *coluna) {
            const QString texto = p.fieldByName(QLatin1String(coluna)).asString();
            if (!texto.isEmpty())
                caixa->setText(texto);
        };
        mostra(edtNumProcesso, "prcNumProcesso");
        mostra(edtCartaGab, "prcCartaGabinete");
        const QDate data = p.fieldByName(QStringLiteral("prcDataProcesso")).asDate();
        if (data.isValid())
            dteDataRec->setDate(data);
    }
    const vek::data::DataSet &e = *dm_.tblEntidades;
    if (e.isActive() && !e.isEmpty() && !e.fieldByName(QStringLiteral("entOuvDPVAT")).isNull())
        CbOuvDPVAT->setChecked(e.fieldByName(QStringLiteral("entOuvDPVAT")).asBoolean());
    // Runs after the inputs and the box are set: with the box unchecked it empties what was just
    // filled, so a stored process shows only while the box is checked.
    Aplica();
    // Lowered last, as the inputs now hold what is stored and there is nothing to write until the
    // user edits.
    processoAlterado_ = false;
}

void TPaginaOuvidoriaDPVAT::Desfaz()
{
    if (dm_.tblEntidades->isEditing())
        dm_.tblEntidades->cancel();
    if (dm_.QryProcesso->isEditing())
        dm_.QryProcesso->cancel();
    // Cancelling the datasets does not reach the unbound inputs, so they are filled again from the
    // restored rows, which also lowers the flag.
    Mostra();
}

void TPaginaOuvidoriaDPVAT::GravaComEmpresa()
{
    if (dm_.QryProcesso->isActive())
        GravaProcesso();
}

void TPaginaOuvidoriaDPVAT::GravaProcesso()
{
    vek::data::DataSet &p = *dm_.QryProcesso;
    // Without an edit since the last Mostra or write there is nothing to save, and the user is not
    // asked anything either.
    if (!p.isActive() || !processoAlterado_)
        return;
    vek::sql::Connection &db = *p.connection();
    // Unchecked, the process may be deleted; checked, it is verified and then inserted or updated.
    if (!CbOuvDPVAT->isChecked()) {
        // The process is the company's, shared by every month: it goes only
        // when no month keeps the ombudsman, and after the user agrees.
        if (p.isEmpty() || OutrosMesesComOuvidoriaDPVAT(db, EmpresaAtual, MesAnoAtual))
            return;
        if (vek::ui::messageBox(MsgExclusaoProcessoDPVAT, vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo,
                                {}, Janela())
            != vek::ui::Answer::Yes)
            return;
        // The company and the process type are matched along with the id, so a row of another
        // company or type is not touched.
        db.execute(QStringLiteral("DELETE FROM ProcessosKervo WHERE prcID = :prcID AND entCodigo = :entCodigo "
                                  "AND tprID = :tprID"),
                   {{QStringLiteral("prcID"), p.fieldByName(QStringLiteral("prcID")).value()},
                    {QStringLiteral("entCodigo"), p.fieldByName(QStringLiteral("entCodigo")).value()},
                    {QStringLiteral("tprID"), TipoProcessoOuvidoriaDPVAT}});
        // The statement went past the dataset, which is reopened to show that the process is gone.
        p.close();
        p.open();
        return;
    }
    const QString numero = TextoMascara(edtNumProcesso);
    const QString carta = TextoMascara(edtCartaGab);
    // The date is checked as the text typed, before date() is used in the write below.
    const QString falha = VerificaProcessoDPVAT(numero, dteDataRec->text(), carta);
    if (!falha.isEmpty()) {
        // The user is brought back to this page before the exception stops the save. The flag
        // stays raised, so the next save checks the process again.
        janela_.VoltaAEntrada(17, PaginasCadastro::OuvidoriaDPVAT,
                              QStringLiteral("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"));
        throw EVekError(falha);
    }
    // A null id stands for a company that has no process stored yet.
    const QVariant prcID = p.isEmpty() ? QVariant() : p.fieldByName(QStringLiteral("prcID")).value();
    GravaProcessoOuvidoria(db, EmpresaAtual, prcID, numero, dteDataRec->date(), carta, TipoProcessoOuvidoriaDPVAT);
    // Lowered only after the write: if that throws, the flag stays up and the next save tries
    // again. Reopening then gives the dataset the row just written, with its id.
    processoAlterado_ = false;
    p.close();
    p.open();
}
