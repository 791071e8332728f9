// The pages "Apólice/Endosso" (how the company numbers its policies and
// endorsements), "OuvidoriaDPVAT" (the DPVAT ombudsman and its process with the
// regulator) and "Regiões" (the regions the company operates in) of the
// registration window, and the process fields of the shareholders' grid.

#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "registry/ChavesCadastrais.h"
#include "registry/DMCad.h"
#include "registry/RegrasDetalhesCadastro.h"
#include "registry/RegrasOuvidoria.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dadoscadastraisapolice_detail {

// The punctuation of this mask takes positions of its own: 5 digits, a dot, 6 digits, a slash, 4
// digits, a dash and 2 digits make 20 characters. ProcessoVazio must keep the same layout, so
// change the two together.
const QString MascaraProcesso = QStringLiteral("!99999.999999/9999-99;1;_");
const QString MascaraCarta = QStringLiteral("!99999/99;1;_");
// The process number with nothing typed: the punctuation of MascaraProcesso with a space for each
// digit. The regions page shows it when there is no stored row to take a number from.
const QString ProcessoVazio = QStringLiteral("     .      /    -  ");

// Pairs of label and column for the ombudsman's boxes. The page is built by walking this table in
// order, so a new row here adds a box; the column name also forms the object name, as in
// "txtOvdNome".
const char *const CamposOuvidoria[][2] = {{"Nome", "OvdNome"},     {"Endereço", "OvdEndereco"}, {"Cidade", "OvdCidade"},
                                          {"UF", "OvdUf"},         {"Bairro", "OvdBairro"},     {"CEP", "OvdCep"},
                                          {"DDD", "OvdDDD"},       {"Telefone", "OvdTelefone"}, {"Site", "OvdSite"}};

// Switches an input between editable and locked, keeping its enabled state, read-only flag and
// colour in step. The read-only flag applies to line edits alone; for other widgets the cast gives
// null and that step is skipped.
void Pinta(QWidget *c, bool editavel)
{
    c->setEnabled(editavel);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->setReadOnly(!editavel);
    AplicaCorEdicao(c, editavel);
}

// One tab of the policy keys: the numbered boxes and the memo.
QWidget *AbaChave(QWidget *pai, const char *prefixo, int primeiro, int quantos, vek::data::DataSource *fonte,
                  vek::data::DataSource *lista, vek::data::DBLookupComboBox **caixas, vek::data::DBMemo *&memo,
                  const char *nomeMemo)
{
    // The object names run from primeiro while the columns always start at ccaid1: with primeiro 7
    // and quantos 6 the boxes are DBLBox7 to DBLBox12, bound to ccaid1 to ccaid6. The caller's
    // array caixas must have room for quantos pointers, and memo is handed back through the
    // reference.
    auto *aba = new QWidget(pai);
    auto *lay = new QVBoxLayout(aba);
    lay->addWidget(new QLabel(QStringLiteral("Minha numeração de apolice/endosso segue a seguinte regra:"), aba));
    auto *linhas = new QFormLayout;
    for (int i = 0; i < quantos; ++i) {
        auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(
            aba, QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(primeiro + i), fonte,
            QStringLiteral("ccaid%1").arg(i + 1));
        // The box stores the component's ccaid in the key row and shows its ccaValor, so the text
        // read later by DBLBoxClick is the component's name, not its number.
        c->setList(lista, QStringLiteral("ccaid"), QStringLiteral("ccaValor"));
        caixas[i] = c;
        linhas->addRow(QStringLiteral("%1 -").arg(i + 1), c);
    }
    lay->addLayout(linhas);
    auto *texto = new QLabel(QStringLiteral("Caso as informações acima não sejam suficientes para a regra de formação "
                                            "da chave da apolice/endosso, informe a regra no campo abaixo:"),
                             aba);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    memo = new vek::data::DBMemo(aba);
    memo->setObjectName(QLatin1String(nomeMemo));
    memo->setDataSource(fonte);
    memo->setDataField(QStringLiteral("Obs"));
    lay->addWidget(memo, 1);
    return aba;
}

} // namespace dadoscadastraisapolice_detail

void TfrmDadosCadastrais::MontaPaginasApolice()
{
    using namespace dadoscadastraisapolice_detail;
    // --- policy keys
    {
        QWidget *p = bokDados->CriaPagina(PaginasCadastro::ApoliceEndosso);
        PageControl1 = new QTabWidget(p);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        // The policy key has five components and the endorsement key six. Both tabs come from the
        // same builder, each with its own data source, list and memo.
        PageControl1->addTab(AbaChave(PageControl1, "DBLBox", 1, 5, dm->dtsChaveApolice, dm->dtsCMPChaveApoliceA,
                                      DBLBoxApolice.data(), DBMemo2, "DBMemo2"),
                             QStringLiteral("Apólice"));
        PageControl1->addTab(AbaChave(PageControl1, "DBLBox", 7, 6, dm->dtsChaveApoliceE, dm->dtsCmpChaveApoliceE,
                                      DBLBoxEndosso.data(), DBMemo1, "DBMemo1"),
                             QStringLiteral("Endosso"));
        (new QVBoxLayout(p))->addWidget(PageControl1);
        // Each handler captures its zero-based position, so DBLBoxClick knows which box changed:
        // position 2 is the box labelled "3 -".
        for (int i = 0; i < 5; ++i)
            vek::ui::connectGuarded(DBLBoxApolice[size_t(i)], &vek::data::DBLookupComboBox::keyValueChanged, this,
                                    [this, i] { DBLBoxClick(false, i); });
        for (int i = 0; i < 6; ++i)
            vek::ui::connectGuarded(DBLBoxEndosso[size_t(i)], &vek::data::DBLookupComboBox::keyValueChanged, this,
                                    [this, i] { DBLBoxClick(true, i); });
        // Connected after both tabs are in place, because QTabWidget emits currentChanged when its
        // first tab is added and PageControl1Change would then run during the build.
        vek::ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    }

    // --- the DPVAT ombudsman
    {
        QWidget *p = bokDados->CriaPagina(PaginasCadastro::OuvidoriaDPVAT);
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
                                                                dm->dsDadosOuvidor, QLatin1String(campo));
            // The ombudsman's data is only shown here. These boxes stay read-only whatever the
            // state of CbOuvDPVAT, which governs just the three process inputs.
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
        // The signal is clicked, not toggled: setChecked does not emit it, so MostraProcessoDPVAT
        // can set the box from the row without putting the company row into edit.
        vek::ui::connectGuarded(CbOuvDPVAT, &QCheckBox::clicked, this, [this] { CbOuvDPVATClick(); });
        vek::ui::connectGuarded(BtnDesfazer3, &QPushButton::clicked, this, [this] { BtnDesfazer3Click(); });
    }

    // --- regions
    {
        QWidget *p = bokDados->CriaPagina(PaginasCadastro::Regioes);
        // This box is not bound to the dataset, unlike the region check boxes. CarregaRegioes
        // fills it and SalvaDadosRegioes copies it back to the row.
        edtRegNumProcesso = new QLineEdit(p);
        edtRegNumProcesso->setObjectName(QStringLiteral("edtRegNumProcesso"));
        DefineMascara(edtRegNumProcesso, MascaraProcesso);
        edtRegNumProcesso->setMaximumWidth(200);
        auto *regioes = new QGroupBox(p);
        auto *layReg = new QGridLayout(regioes);
        for (int i = 0; i < 8; ++i) {
            auto *c = vek::data::createBound<vek::data::DBCheckBox>(regioes, QStringLiteral("chkRegiao%1").arg(i + 1),
                                                                    dm->srcRegioes, QStringLiteral("rgoRegiao%1").arg(i + 1));
            c->setText(QStringLiteral("Região %1").arg(i + 1));
            chkRegioes[size_t(i)] = c;
            // Fills the grid column by column, four boxes in each: i = 5, "Região 6", goes to row
            // 1, column 1, beside "Região 2".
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
        vek::ui::connectGuarded(btnCancelRegioes, &QPushButton::clicked, this, [this] { btnCancelRegioesClick(); });
    }
}

// --- policy keys -------------------------------------------------------------------------

void TfrmDadosCadastrais::AbreChavesApolice()
{
    // The component lists are read again before the key rows, so that the boxes can resolve the
    // stored ids to names.
    for (vek::data::DataSet *d : {dm->qryCmpChaveApoliceA, dm->qryCmpChaveApoliceE}) {
        d->close();
        d->open();
    }
    // Decided once for the market and month; it matters only for a key row that has to be created
    // below.
    const bool padrao = ChavesComPadrao(MercadoAtual, MesAnoAtual);
    int tipo = 0;
    for (vek::data::DataSet *d : {dm->qryChaveApolice, dm->qryChaveApoliceE}) {
        d->close();
        DefineParametro(*d, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*d, QStringLiteral("mrfmesano"), MesAnoAtual, vek::FieldType::Date);
        d->open();
        // A stored key row is opened for editing; with none, a new one is inserted and prepared.
        // Either way the dataset is left in an editing state, which SalvaChavesApolice looks for
        // when it posts.
        if (d->recordCount() == 1) {
            d->edit();
        } else {
            d->insert();
            PreparaChaveApolice(*d, tipo, CodigoEmpresaAtual, MesAnoAtual, padrao);
        }
        // tipo tells PreparaChaveApolice which key it is filling: 0 for the policy, 1 for the
        // endorsement, following the order of the list above.
        ++tipo;
    }
    // If the endorsement tab was in front, this emits currentChanged and so runs
    // PageControl1Change. It therefore comes after both key datasets have been opened for the
    // current company and month.
    PageControl1->setCurrentIndex(0);
}

void TfrmDadosCadastrais::SalvaChavesApolice()
{
    // For months before InicioChavesApolice no key row is posted, even if AbreChavesApolice left
    // one in edit.
    if (MesAnoAtual < InicioChavesApolice)
        return;
    for (vek::data::DataSet *d : {dm->qryChaveApolice, dm->qryChaveApoliceE})
        if (d->isActive() && d->isEditing())
            d->post();
}

void TfrmDadosCadastrais::DBLBoxClick(bool endosso, int posicao)
{
    // The check receives six names for both keys, in box order. The policy has five boxes, so its
    // sixth name is an empty string; the i < 5 test also keeps the index inside DBLBoxApolice.
    QStringList nomes;
    for (int i = 0; i < 6; ++i) {
        const vek::data::DBLookupComboBox *c = endosso ? DBLBoxEndosso[size_t(i)]
                                                       : (i < 5 ? DBLBoxApolice[size_t(i)] : nullptr);
        nomes << (c ? c->currentText() : QString());
    }
    // The result is a warning text, empty when the choice is accepted. The warning does not undo
    // the choice: the box keeps its value.
    const QString aviso = ValidaChaveApolice(nomes, posicao, endosso);
    if (!aviso.isEmpty())
        vek::ui::messageBox(aviso, vek::ui::MessageType::Warning, vek::ui::Buttons::Ok, QStringLiteral("Atenção"), this);
}

void TfrmDadosCadastrais::PageControl1Change()
{
    // Runs on a change to either tab and fills each endorsement component still blank with
    // ComponentePadraoChave. A box counts as blank by its displayed text; an empty third box, i =
    // 2, sets ccaid3. Boxes with a choice are left alone.
    vek::data::DataSet &d = *dm->qryChaveApoliceE;
    if (!d.isActive())
        return;
    for (int i = 0; i < 6; ++i)
        if (DBLBoxEndosso[size_t(i)]->currentText().isEmpty()) {
            d.edit();
            d.fieldByName(QStringLiteral("ccaid%1").arg(i + 1)).setValue(ComponentePadraoChave);
        }
}

// --- the DPVAT ombudsman -----------------------------------------------------------------

void TfrmDadosCadastrais::CbOuvDPVATClick()
{
    // The tick goes into the company row but is not posted here, so BtnDesfazer3Click can still
    // cancel it. Without a row only the inputs follow the box.
    vek::data::DataSet &e = *dm->tblEntidades;
    if (e.isActive() && !e.isEmpty()) {
        e.edit();
        e.fieldByName(QStringLiteral("entOuvDPVAT")).setValue(CbOuvDPVAT->isChecked());
    }
    AplicaOuvidoriaDPVAT();
}

void TfrmDadosCadastrais::AplicaOuvidoriaDPVAT()
{
    using namespace dadoscadastraisapolice_detail;
    // The check box alone decides the state of the page. Unticking it locks the three process
    // inputs and erases their text, but the stored process is not touched until GravaProcesso.
    const bool marcado = CbOuvDPVAT->isChecked();
    for (QLineEdit *c : std::initializer_list<QLineEdit *>{edtNumProcesso, edtCartaGab, dteDataRec}) {
        Pinta(c, marcado);
        if (!marcado)
            c->clear();
    }
    vek::data::DataSet &ouvidor = *dm->QrydadosOuvidor;
    // Closed first in both cases: ticked, it reopens with the current month as parameter;
    // unticked, it stays closed.
    ouvidor.close();
    if (marcado) {
        DefineParametro(ouvidor, QStringLiteral("MesRef"), MesAnoAtual, vek::FieldType::Date);
        ouvidor.open();
    }
}

// The process of the company and the box of the row; the inputs follow the box.
void TfrmDadosCadastrais::MostraProcessoDPVAT()
{
    // Emptied first because the code below skips empty columns and invalid dates; otherwise text
    // of a process shown earlier would stay in the box.
    for (QLineEdit *c : std::initializer_list<QLineEdit *>{edtNumProcesso, edtCartaGab, dteDataRec})
        c->clear();
    const vek::data::DataSet &p = *dm->QryProcesso;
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
    const vek::data::DataSet &e = *dm->tblEntidades;
    if (e.isActive() && !e.isEmpty() && !e.fieldByName(QStringLiteral("entOuvDPVAT")).isNull())
        CbOuvDPVAT->setChecked(e.fieldByName(QStringLiteral("entOuvDPVAT")).asBoolean());
    // Must come last: it reads the box just set and, when that is unticked, clears the inputs
    // filled above.
    AplicaOuvidoriaDPVAT();
}

void TfrmDadosCadastrais::BtnDesfazer3Click()
{
    // Cancelling the company row drops all its unposted changes, not just the ombudsman tick. The
    // page is then filled again from the rows as they stand after the cancel.
    if (dm->tblEntidades->isEditing())
        dm->tblEntidades->cancel();
    if (dm->QryProcesso->isEditing())
        dm->QryProcesso->cancel();
    MostraProcessoDPVAT();
}

void TfrmDadosCadastrais::GravaProcesso()
{
    // Brings the stored process in line with the check box: unticked may delete it, ticked checks
    // the inputs and writes them. Nothing happens while QryProcesso is closed, since its
    // connection and current row are needed for both.
    vek::data::DataSet &p = *dm->QryProcesso;
    if (!p.isActive())
        return;
    vek::sql::Connection &db = *p.connection();
    if (!CbOuvDPVAT->isChecked()) {
        // The process is the company's, shared by every month: it goes only
        // when no month keeps the ombudsman, and after the user agrees.
        if (p.isEmpty() || OutrosMesesComOuvidoriaDPVAT(db, EmpresaAtual, MesAnoAtual))
            return;
        // Any answer but Yes keeps the process and ends the method normally, so the caller goes on
        // with its work.
        if (vek::ui::messageBox(MsgExclusaoProcessoDPVAT, vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo,
                                {}, this)
            != vek::ui::Answer::Yes)
            return;
        db.execute(QStringLiteral("DELETE FROM ProcessosKervo WHERE prcID = :prcID AND entCodigo = :entCodigo "
                                  "AND tprID = :tprID"),
                   {{QStringLiteral("prcID"), p.fieldByName(QStringLiteral("prcID")).value()},
                    {QStringLiteral("entCodigo"), p.fieldByName(QStringLiteral("entCodigo")).value()},
                    {QStringLiteral("tprID"), TipoProcessoOuvidoriaDPVAT}});
        // Read again so that the dataset no longer holds the deleted row; a later call would
        // otherwise take its prcID for an existing process.
        p.close();
        p.open();
        return;
    }
    const QString numero = TextoMascara(edtNumProcesso);
    const QString carta = TextoMascara(edtCartaGab);
    const QString falha = VerificaProcessoDPVAT(numero, dteDataRec->text(), carta);
    if (!falha.isEmpty()) {
        // Brings the user to the inputs at fault before raising the error. MarcaEntrada moves the
        // outline without running a page switch, so the title has to be set by hand. The exception
        // leaves before anything is written.
        bokDados->Mostra(PaginasCadastro::OuvidoriaDPVAT);
        MarcaEntrada(17);
        pnlNomePagina->setText(QStringLiteral("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"));
        throw EVekError(falha);
    }
    // A null id is passed when the company has no process yet; otherwise the id of the row already
    // read.
    const QVariant prcID = p.isEmpty() ? QVariant() : p.fieldByName(QStringLiteral("prcID")).value();
    GravaProcessoOuvidoria(db, EmpresaAtual, prcID, numero, dteDataRec->date(), carta, TipoProcessoOuvidoriaDPVAT);
    p.close();
    p.open();
}

// --- regions -----------------------------------------------------------------------------

void TfrmDadosCadastrais::CarregaRegioes()
{
    using namespace dadoscadastraisapolice_detail;
    vek::data::DataSet &r = *dm->sqlRegioes1;
    const int proximo = NovoRgoID(*r.connection());
    // Pending edits are dropped before the query is changed to the current month and company.
    if (r.isEditing())
        r.cancel();
    r.setSql(QStringLiteral("select * from regioes where mrfmesano= :mrfmesano and entcodigo= :entcodigo"));
    DefineParametro(r, QStringLiteral("mrfmesano"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(r, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
    r.open();
    if (!r.isEmpty()) {
        // The row goes into edit at once because SalvaDadosRegioes copies the process number only
        // into a dataset being edited.
        r.edit();
        edtRegNumProcesso->setText(r.fieldByName(QStringLiteral("rgoNumProcesso")).asString());
    } else {
        r.insert();
        // The new row needs its id, month and company set here, the last two being what the query
        // above searches by. All eight regions start as false rather than null.
        r.fieldByName(QStringLiteral("rgoid")).setValue(proximo);
        r.fieldByName(QStringLiteral("mrfmesano")).setValue(MesAnoAtual);
        r.fieldByName(QStringLiteral("entcodigo")).setValue(EmpresaAtual);
        for (int i = 1; i <= 8; ++i)
            r.fieldByName(QStringLiteral("rgoRegiao%1").arg(i)).setValue(false);
        edtRegNumProcesso->setText(ProcessoVazio);
    }
}

void TfrmDadosCadastrais::SalvaDadosRegioes()
{
    // Copies the unbound number box into the row without posting. Outside an edit it does nothing.
    vek::data::DataSet &r = *dm->sqlRegioes1;
    if (r.isActive() && r.isEditing())
        r.fieldByName(QStringLiteral("rgoNumProcesso")).setValue(TextoMascara(edtRegNumProcesso));
}

void TfrmDadosCadastrais::GravaRegioes()
{
    vek::data::DataSet &r = *dm->sqlRegioes1;
    if (!r.isActive())
        return;
    // The copy must precede the post, or the process number typed by the user would be missing
    // from the saved row.
    SalvaDadosRegioes();
    if (r.isEditing())
        r.post();
}

void TfrmDadosCadastrais::btnCancelRegioesClick()
{
    using namespace dadoscadastraisapolice_detail;
    // Cancelling restores the bound check boxes, but the process number is not bound, so its
    // stored value is fetched separately.
    vek::data::DataSet &r = *dm->sqlRegioes1;
    if (r.isEditing())
        r.cancel();
    // A second dataset does the reading, which leaves the query and position of sqlRegioes1 as
    // they are. With no stored row the box returns to the blank number.
    vek::data::DataSet &aux = *dm->sqlRegioesAux;
    aux.close();
    aux.setSql(QStringLiteral("select * from regioes where mrfmesano= :mrfmesano and entcodigo= :entcodigo"));
    DefineParametro(aux, QStringLiteral("mrfmesano"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(aux, QStringLiteral("entcodigo"), EmpresaAtual, vek::FieldType::String);
    aux.open();
    edtRegNumProcesso->setText(aux.isEmpty() ? ProcessoVazio
                                             : aux.fieldByName(QStringLiteral("rgoNumProcesso")).asString());
    aux.close();
}

// --- the process fields of the shareholders' grid -----------------------------------------

void TfrmDadosCadastrais::MostraCamposProcesso(bool mostra)
{
    lblProcesso->setVisible(mostra);
    dbProcesso->setVisible(mostra);
    edtProcesso->setVisible(mostra);
    // With no process chosen in dbProcesso there is no valid key, so text left in the box from
    // before is removed. Hiding the fields leaves the text alone.
    if (mostra && !dbProcesso->keyValue().isValid())
        edtProcesso->clear();
}
