/*
 * Shows one account's movements for one day, with the balances that open and close it, and enters
 * or changes a movement through a modal detail window. The chosen account lives in its combo and
 * the chosen day in diaTexto_, and both feed the query in DoChangeFilter and the balances in
 * MostraSaldos, so diaTexto_ has to be current before either runs. Filling the combos is done with
 * their signals blocked, which leaves the reload to the caller. The detail window holds no copy of
 * the choice: it looks up the open list window and reads account and day from it, on showing and
 * again when a new movement is saved.
 */
#include "reinsurance/MovContaMoedaEstrang.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "reinsurance/MovContaMoedaRegras.h"

#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>


namespace movcontamoedajanela_detail {

// The focus is set after the message box call, so that the user lands on the control that has to
// be filled.
void Atencao(const QString &texto, QWidget *foco, QWidget *janela)
{
    vek::ui::messageBox(texto, vek::ui::MessageType::Error, vek::ui::Buttons::Ok, QStringLiteral("Atenção"), janela);
    foco->setFocus();
}

} // namespace movcontamoedajanela_detail

// --- list window -----------------------------------------------------------------------

TfrmMovContaMoedaEstrang::TfrmMovContaMoedaEstrang(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmMovContaMoedaEstrang"));
    setWindowTitle(QStringLiteral("Q83 - Movimentação de Conta de Moeda Estrangeira Vinculada à KERVO"));
    QuadroBase = QuadroMovContaMoedaEstrang;
    // The same quadro number as text; it is handed on to the filter frame below as QuadrosValidar.
    ValidaQuadros = QString::number(QuadroMovContaMoedaEstrang);

    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlFiltro"));
    auto *form = new QFormLayout(painel);
    cmbConta = new QComboBox(painel);
    cmbConta->setObjectName(QStringLiteral("cmbConta"));
    form->addRow(QStringLiteral("Banco - Agência / Conta:"), cmbConta);
    cmbDia = new QComboBox(painel);
    cmbDia->setObjectName(QStringLiteral("cmbDia"));
    chkMarcaMes = new QCheckBox(QStringLiteral("Sem movimentação no Mês"), painel);
    chkMarcaMes->setObjectName(QStringLiteral("chkMarcaMes"));
    auto *dia = new QHBoxLayout;
    dia->addWidget(cmbDia);
    dia->addWidget(chkMarcaMes);
    dia->addStretch();
    form->addRow(QStringLiteral("Dia:"), dia);
    auto *pnlSaldoAbertura = new QFrame(painel);
    pnlSaldoAbertura->setObjectName(QStringLiteral("pnlSaldoAbertura"));
    pnlSaldoAbertura->setToolTip(QStringLiteral("Saldo de Abertura é Igual ao Saldo de Fechamento do Último Dia Útil"));
    auto *saldos = new QHBoxLayout(pnlSaldoAbertura);
    lblSaldoAbertura = new QLabel(TextoSaldoAbertura({}), pnlSaldoAbertura);
    lblSaldoAbertura->setObjectName(QStringLiteral("lblSaldoAbertura"));
    lblSaldoFechamento = new QLabel(TextoSaldoFechamento({}), pnlSaldoAbertura);
    lblSaldoFechamento->setObjectName(QStringLiteral("lblSaldoFechamento"));
    // Room for a balance of sixteen digits and its sign: the sum of many
    // movements at the field's width.
    const QString maisLargo = TextoSaldoFechamento(-vek::text::Decimal::fromScaled(999999999999999999ULL, 2));
    // Both labels are measured with the closing text because its wording is the longer of the two,
    // so the one width also holds the opening balance.
    for (QLabel *l : {lblSaldoAbertura, lblSaldoFechamento})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(maisLargo));
    saldos->addWidget(lblSaldoAbertura);
    saldos->addStretch();
    saldos->addWidget(lblSaldoFechamento);
    form->addRow(pnlSaldoAbertura);
    // Position 0 puts the filter panel above everything the base class has already laid out.
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout()))
        lay->insertWidget(0, painel);

    // The inner join drops a movement whose type is not in the types table; the balance query
    // joins the same way, so list and balances leave out the same rows. The month is a condition
    // here but not in the balances, which run on across months.
    sqlCadastro->setSql(QStringLiteral(
        "SELECT M.mcmeID, M.entCodigo, M.mrfMesAno, M.tmcID, M.cmeSeq, M.mcmeDataDia, M.mcmeValor,\n"
        "       T.tmcDesc, T.tmcTipo\n"
        "  FROM MovContMoedaEstrang M\n"
        " INNER JOIN TipoMovContRessegAdmitidos T ON T.tmcID = M.tmcID\n"
        " WHERE M.mcmeDataDia = :mcmeDataDia AND M.entCodigo = :entCodigo\n"
        "   AND M.mrfMesAno = :mrfMesAno AND M.cmeSeq = :cmeSeq\n"
        " ORDER BY T.tmcTipo, T.tmcDesc"));
    sqlCadastro->setUpdateTable(QStringLiteral("MovContMoedaEstrang"));
    // mcmeID is numbered from 1 within each company and month, so it identifies a row only
    // together with the other two fields.
    sqlCadastro->setKeyFields(QStringLiteral("mcmeID;entCodigo;mrfMesAno"));
    sqlCadastro->addField(QStringLiteral("mcmeDataDia"), vek::FieldType::Date)
        .setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    sqlCadastro->addField(QStringLiteral("mcmeValor"), vek::FieldType::Float)
        .setDisplayFormat(QStringLiteral("###,##0.00"));
    sqlCadastro->addCalculatedField(QStringLiteral("Tipo"), vek::FieldType::String, 10);
    // tmcTipo holds only the kind's letter; the grid shows the word worked out here, which is why
    // the field is calculated and has no column in the query.
    sqlCadastro->onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("Tipo"))
            .setValue(TipoMovimentacaoTexto(d.fieldByName(QStringLiteral("tmcTipo")).asString()));
    };

    fraFiltroCadastro->grdCadastro->SetColumns(
        {{QStringLiteral("mcmeDataDia"), QStringLiteral("Data"), true, stNone, 80},
         {QStringLiteral("tmcDesc"), QStringLiteral("Movimentação"), true, stNone, 300},
         {QStringLiteral("Tipo"), QStringLiteral("Tipo"), true, stNone, 70},
         {QStringLiteral("mcmeValor"), QStringLiteral("Valor - US$"), true, stNone, 160}});
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmMovContaMoedaEstrangDet>();
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    // Company and month belong in the condition because the same mcmeID occurs again in other
    // months and companies.
    fraFiltroCadastro->SQLExclusao = QStringLiteral(
        "DELETE FROM MovContMoedaEstrang\n"
        " WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
        "   AND mcmeDataDia = :mcmeDataDia AND mcmeID = :mcmeID");
    // Insert and edit go through this window's own methods, which call the base handlers and then
    // read list and balances again.
    fraFiltroCadastro->OnInsereClick = [this] { Insere(); };
    fraFiltroCadastro->OnEditaClick = [this] { Edita(); };
    // The base reads the list again first.
    vek::ui::connectGuarded(fraFiltroCadastro, &TFrameFiltroCadastro::ExcluidoPorSQL, this, [this] { MostraSaldos(); });

    // Connected after the controls are built, and the fill methods block these signals, so this
    // runs for a change of account made in the open window and not while the combo is being
    // refilled.
    connect(cmbConta, &QComboBox::currentIndexChanged, this, [this] {
        vek::ui::runGuarded(
            [this] {
                MostraSaldos();
                DoChangeFilter();
            },
            this);
    });
    connect(cmbDia, &QComboBox::currentIndexChanged, this,
            [this] { vek::ui::runGuarded([this] { DiaEscolhido(); }, this); });
    // clicked is emitted for the user's action and not for setChecked, so resetting the box from
    // code neither writes nor deletes markers. With toggled, each reset would have to be guarded.
    connect(chkMarcaMes, &QCheckBox::clicked, this,
            [this](bool marcado) { vek::ui::runGuarded([this, marcado] { MarcaMes(marcado); }, this); });
    // Wide enough for both balances at their widest.
    resize(qMax(640, minimumSizeHint().width()), 460);
}

// The value is the account's cmeSeq, stored as item data. An invalid QVariant stands for no
// account, so callers test isValid before they turn it into a number; toInt alone would give 0.
QVariant TfrmMovContaMoedaEstrang::ContaEscolhida() const
{
    return cmbConta->currentIndex() < 0 ? QVariant() : cmbConta->currentData();
}

QString TfrmMovContaMoedaEstrang::TextoConta() const
{
    return cmbConta->currentIndex() < 0 ? QString() : cmbConta->currentText();
}

// With the signal blocked DiaEscolhido does not run, so diaTexto_ is set here by hand. For
// "02/2024" the combo gets 29 days and diaTexto_ becomes "01/02/2024". If the month text gives no
// days, diaTexto_ starts with the slash and DataDoDia makes an invalid date of it.
void TfrmMovContaMoedaEstrang::PreencheComboDia()
{
    const QSignalBlocker bloqueio(cmbDia);
    cmbDia->clear();
    cmbDia->addItems(DiasDoMes(mesTexto_));
    cmbDia->setCurrentIndex(cmbDia->count() > 0 ? 0 : -1);
    diaTexto_ = cmbDia->currentText() + QLatin1Char('/') + mesTexto_;
}

// Selects the first account again, whatever was chosen before. Since the signal is blocked, the
// caller has to refresh list and balances afterwards.
void TfrmMovContaMoedaEstrang::CarregaContas()
{
    const QSignalBlocker bloqueio(cmbConta);
    cmbConta->clear();
    for (const TContaVinculada &c : ContasVinculadas(*ConexaoBase, EmpresaAtual, MesAnoAtual))
        cmbConta->addItem(c.BancoAgCC, c.cmeSeq);
    cmbConta->setCurrentIndex(cmbConta->count() > 0 ? 0 : -1);
}

// Prepares only month, days and check box; the accounts and the list are loaded in FormAtivada.
void TfrmMovContaMoedaEstrang::FormShow()
{
    QuadroBase = QuadroMovContaMoedaEstrang;
    mesTexto_ = MesAnoAtual.toString(QStringLiteral("MM/yyyy"));
    PreencheComboDia();
    const QSignalBlocker bloqueio(chkMarcaMes);
    chkMarcaMes->setChecked(false);
}

void TfrmMovContaMoedaEstrang::FormAtivada()
{
    // Tested on each activation because the accounts can have been changed in another window
    // meanwhile. It returns before anything is loaded, since the window is closing.
    if (!ExisteConta(*ConexaoBase, EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(MsgSemContaVinculada, this);
        Fecha();
        return;
    }
    // The month text comes first because PreencheComboDia builds days and diaTexto_ from it. List
    // and balances come last, as they need both combos filled. Day and account are back at their
    // first entries after this.
    mesTexto_ = MesAnoAtual.toString(QStringLiteral("MM/yyyy"));
    PreencheComboDia();
    CarregaContas();
    DoChangeFilter();
    MostraSaldos();
}

void TfrmMovContaMoedaEstrang::DiaEscolhido()
{
    // Has to be updated before the two calls below, which read the day from diaTexto_ and not from
    // the combo.
    diaTexto_ = cmbDia->currentText() + QLatin1Char('/') + mesTexto_;
    DoChangeFilter();
    MostraSaldos();
}

void TfrmMovContaMoedaEstrang::DoChangeFilter()
{
    // An edit still pending is discarded, not saved: the query is about to be closed and opened
    // for other parameters.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    // All four parameters are set anew each time, so a change of company or month is picked up
    // along with account and day. Without an account cmeSeq has no value, and an SQL comparison
    // with NULL matches no row.
    DefineParametro(*sqlCadastro, QStringLiteral("mcmeDataDia"), DataDoDia(diaTexto_), vek::FieldType::Date);
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlCadastro, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlCadastro, QStringLiteral("cmeSeq"), ContaEscolhida(), vek::FieldType::Integer);
    sqlCadastro->open();
    fraFiltroCadastro->SpeedButton1->hide();
}

void TfrmMovContaMoedaEstrang::MostraSaldos()
{
    const QVariant conta = ContaEscolhida();
    const QDate dia = DataDoDia(diaTexto_);
    // The leading :: is needed because this method hides the free function of the same name. With
    // no account or no valid day the database is not asked and the labels show default balances.
    const TSaldosDia s = conta.isValid() && dia.isValid()
                             ? ::MostraSaldos(*ConexaoBase, EmpresaAtual, conta.toInt(), dia)
                             : TSaldosDia{};
    lblSaldoAbertura->setText(TextoSaldoAbertura(s.Abertura));
    lblSaldoFechamento->setText(TextoSaldoFechamento(s.Fechamento));
}

void TfrmMovContaMoedaEstrang::Insere()
{
    // Both checks come before the detail window opens, because that window raises an error when no
    // account is chosen.
    if (cmbDia->currentIndex() < 0) {
        movcontamoedajanela_detail::Atencao(QStringLiteral("Selecione o dia"), cmbDia, this);
        return;
    }
    if (!ContaEscolhida().isValid()) {
        movcontamoedajanela_detail::Atencao(QStringLiteral("Não existe Banco, Agência e Conta"), cmbConta, this);
        return;
    }
    fraFiltroCadastrobtnInsereClick();
    // The new row changes the list and, unless its value is zero, the day's closing balance, so
    // both are read again.
    DoChangeFilter();
    MostraSaldos();
}

void TfrmMovContaMoedaEstrang::Edita()
{
    fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    MostraSaldos();
}

// Acts on the whole month of the chosen account, although the list shows a single day. Only the
// list is read again at the end: markers are written with value zero and so move no balance.
void TfrmMovContaMoedaEstrang::MarcaMes(bool marcado)
{
    const QVariant conta = ContaEscolhida();
    if (!conta.isValid())
        return;
    if (marcado) {
        MarcaMesSemMovimento(*ConexaoBase, EmpresaAtual, MesAnoAtual, conta.toInt(), DataDoDia(diaTexto_));
    } else {
        // Asked because unticking deletes the account's markers on every day of the month, not
        // just on the day shown.
        if (!vek::ui::askYesNo(QStringLiteral("Confirma a exclusão das marcações \"Sem movimentação no Mês\" "
                                              "desta conta ?"),
                               this)) {
            // The box is already unticked when clicked arrives, so a refusal has to put the tick
            // back by hand.
            const QSignalBlocker bloqueio(chkMarcaMes);
            chkMarcaMes->setChecked(true);
            return;
        }
        DesmarcaMesSemMovimento(*ConexaoBase, EmpresaAtual, MesAnoAtual, conta.toInt());
    }
    DoChangeFilter();
}

void AbreMovContaMoedaEstrang()
{
    // The same test as in FormAtivada, made here first so that no window is created only to close
    // again.
    if (!ExisteConta(*ConexaoBase, EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(MsgSemContaVinculada);
        return;
    }
    MostraMDI(AbreUnico<TfrmMovContaMoedaEstrang>());
}

// --- detail window ---------------------------------------------------------------------

TfrmMovContaMoedaEstrangDet::TfrmMovContaMoedaEstrangDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    setObjectName(QStringLiteral("frmMovContaMoedaEstrangDet"));
    setWindowTitle(QStringLiteral("Movimentação de Contas de Moedas Estrangeiras"));
    ValidaQuadros = QString::number(QuadroMovContaMoedaEstrang);
    FechaAoGravar = true;

    lblConta = new QLabel(pnlCampos);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    layCampos->addRow(QStringLiteral("Banco - Agência / Conta:"), lblConta);
    lblDia = new QLabel(pnlCampos);
    lblDia->setObjectName(QStringLiteral("lblDia"));
    layCampos->addRow(QStringLiteral("Dia:"), lblDia);

    // Each type is listed with its raw kind letter after the description, for example " - C" at
    // the end for a credit; the words used in the list window's grid do not appear here.
    qryTipos = new vek::data::DataSet(*ConexaoBase,
                                      QStringLiteral("SELECT tmcID, tmcDesc || ' - ' || tmcTipo AS DescTipo\n"
                                                     "  FROM TipoMovContRessegAdmitidos\n"
                                                     " ORDER BY tmcDesc"),
                                      this);
    qryTipos->setReadOnly(true);
    srcTipos = new vek::data::DataSource(qryTipos, this);
    cmbTipo = AdicionaCampo<vek::data::DBLookupComboBox>(QStringLiteral("cmbTipo"), QStringLiteral("Movimentação:"),
                                                         QStringLiteral("tmcid"));
    cmbTipo->setList(srcTipos, QStringLiteral("tmcID"), QStringLiteral("DescTipo"));
    edtValor = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtValor"), QStringLiteral("Valor - US$:"),
                                                QStringLiteral("mcmeValor"));
    // Opened last, once the combo is tied to the source and knows its key and display fields.
    qryTipos->open();
}

void TfrmMovContaMoedaEstrangDet::FormShow()
{
    TfrmMovContaMoedaEstrang *lista = FormularioAberto<TfrmMovContaMoedaEstrang>();
    // Account and day come from the list window, so this window cannot work without it, nor
    // without a chosen account.
    if (!lista || !lista->ContaEscolhida().isValid())
        throw EVekError(QStringLiteral("Não existe nenhuma Conta selecionada"));
    lblConta->setText(lista->TextoConta());
    lblDia->setText(lista->DiaTexto());
}

// Value and type are checked for new and changed movements alike; each failure leaves by
// exception, before any key field is touched.
void TfrmMovContaMoedaEstrangDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    const TFalhaMovimento falha = VerificaMovimento(d.fieldByName(QStringLiteral("mcmeValor")).value(),
                                                    d.fieldByName(QStringLiteral("tmcID")).value());
    if (falha.Falha()) {
        // Campo carries a field name of this same dataset, so it leads straight to the control to
        // correct.
        d.fieldByName(falha.Campo).focusControl();
        throw EVekError(falha.Mensagem);
    }
    // A changed movement keeps its number, company, month, day and account; setting them again
    // would move it to whatever the list has chosen now.
    if (!Inserindo())
        return;
    TfrmMovContaMoedaEstrang *lista = FormularioAberto<TfrmMovContaMoedaEstrang>();
    if (!lista || !lista->ContaEscolhida().isValid())
        throw EVekError(QStringLiteral("Não existe nenhuma Conta selecionada"));
    // The number is taken at saving, not when the window opens, so movements stored in between are
    // counted in the maximum.
    d.fieldByName(QStringLiteral("mcmeID")).setValue(ProximoMcmeID(*d.connection(), EmpresaAtual, MesAnoAtual));
    d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
    d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
    // The day is the one chosen in the list, since the user cannot enter a date in this window.
    d.fieldByName(QStringLiteral("mcmeDataDia")).setValue(DataDoDia(lista->DiaTexto()));
    d.fieldByName(QStringLiteral("cmeSeq")).setValue(lista->ContaEscolhida());
}
