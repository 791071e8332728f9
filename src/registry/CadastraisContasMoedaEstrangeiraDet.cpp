/*
 * Builds the form for one foreign-currency account and offers its minimum balance in one of two
 * ways, chosen by the first character of the current company's code. With "4" a combo box of two
 * fixed amounts is used; otherwise a typed edit bound to cmeSaldoMinimo. The combo box is not
 * bound, so FormShow and NavegadorClicado copy the field into it and VerificaGravacao copies the
 * choice back after the checks. An event filter limits what can be typed in the balance, branch
 * and account edits.
 */
#include "registry/CadastraisContasMoedaEstrangeiraDet.h"

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>


namespace contasmoedadet_detail {

// The characters a key may type into each edit; other characters are dropped.
bool Aceita(QChar c, bool saldo)
{
    // Digits pass in each of the three edits.
    if (c.isDigit())
        return true;
    // The balance takes the comma as decimal mark but no thousands point: "1500,00" can be typed,
    // while the points of "1.500,00" are dropped.
    if (saldo)
        return c == QLatin1Char(',');
    // Branch and account take unaccented letters too, so of "12-X" the keys leave "12X".
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace contasmoedadet_detail

TfrmCadastraisContasMoedaEstrangeiraDet::TfrmCadastraisContasMoedaEstrangeiraDet(QWidget *owner)
    : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmCadastraisContasMoedaEstrangeiraDet"));
    setWindowTitle(QStringLiteral("Contas Moeda Estrangeira"));

    qryBancos = Lista(QStringLiteral("select * from Bancos\norder by bncNome"));
    srcBancos = Fonte(qryBancos);
    cmbBanco = CaixaLista(QStringLiteral("cmbBanco"), QStringLiteral("Instituição Bancária:"),
                          QStringLiteral("cmeInstBancaria"), srcBancos, QStringLiteral("bncID"), QStringLiteral("bncNome"));
    cmbBanco->setMinimumContentsLength(36); // the longest bank's name, whole
    edtAgencia = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtAgencia"), QStringLiteral("Agência:"),
                                                  QStringLiteral("cmeAgencia"));
    edtNumConta = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtNumConta"), QStringLiteral("Núm. da Conta:"),
                                                   QStringLiteral("cmeNumConta"));
    chkVinculado = AdicionaCampo<vek::data::DBCheckBox>(QStringLiteral("chkVinculado"), QString(),
                                                        QStringLiteral("cmeVinculadoKervo"));
    chkVinculado->setText(QStringLiteral("Vinculado à Kervo"));

    // Created without AdicionaCampo because its binding depends on the company; FormShow attaches
    // or detaches it.
    dbedtSaldominimo = new vek::data::DBEdit(pnlCampos);
    dbedtSaldominimo->setObjectName(QStringLiteral("dbedtSaldominimo"));
    cboSaldoMinimo = new QComboBox(pnlCampos);
    cboSaldoMinimo->setObjectName(QStringLiteral("cboSaldoMinimo"));
    // The position of each item matters: SaldoMinimoDoItem and ItemDoSaldoMinimo translate between
    // this index and the stored value, so a change in order or number here must be matched there.
    cboSaldoMinimo->addItems({QStringLiteral("1.000.000,00"), QStringLiteral("5.000.000,00")});
    auto *saldo = new QHBoxLayout;
    saldo->addWidget(dbedtSaldominimo);
    saldo->addWidget(cboSaldoMinimo);
    layCampos->addRow(QStringLiteral("Saldo Mínimo:"), saldo);

    // eventFilter tests for these same three edits; an edit added to one place must be added to
    // the other.
    for (QWidget *e : {static_cast<QWidget *>(dbedtSaldominimo), static_cast<QWidget *>(edtAgencia),
                       static_cast<QWidget *>(edtNumConta)})
        e->installEventFilter(this);
}

QChar TfrmCadastraisContasMoedaEstrangeiraDet::Prefixo() const
{
    // The null character returned for an empty company code equals neither '3' nor '4', so such a
    // code follows the typed-balance path.
    return EmpresaAtual.isEmpty() ? QChar() : EmpresaAtual.at(0);
}

bool TfrmCadastraisContasMoedaEstrangeiraDet::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (o == dbedtSaldominimo || o == edtAgencia || o == edtNumConta)) {
        const QString texto = static_cast<QKeyEvent *>(e)->text();
        // Keys without text, such as the arrows, and control characters such as Backspace are let
        // through, so editing and moving still work. Returning true swallows the key before the
        // edit sees it.
        if (!texto.isEmpty() && texto.at(0).isPrint()
            && !contasmoedadet_detail::Aceita(texto.at(0), o == dbedtSaldominimo))
            return true;
    }
    return TfrmDetalheCadastral::eventFilter(o, e);
}

void TfrmCadastraisContasMoedaEstrangeiraDet::MostraSaldoEscolhido()
{
    // The combo box has no data source, so the stored amount must be turned into an item index by
    // hand.
    cboSaldoMinimo->setCurrentIndex(ItemDoSaldoMinimo(Dados()->fieldByName(QStringLiteral("cmeSaldoMinimo")).value()));
}

void TfrmCadastraisContasMoedaEstrangeiraDet::FormShow()
{
    const bool escolhe = Prefixo() == QLatin1Char('4');
    // For a "4" company the hidden edit is detached from the data, leaving the combo box as the
    // one control that supplies the balance. For the others it is bound to cmeSaldoMinimo.
    if (escolhe) {
        dbedtSaldominimo->setDataSource(nullptr);
    } else {
        dbedtSaldominimo->setDataSource(DataSource1);
        dbedtSaldominimo->setDataField(QStringLiteral("cmeSaldoMinimo"));
    }
    qryBancos->open();
    const bool editando = Editando();
    // A new account starts untied and with no amount chosen; index -1 is what VerificaGravacao
    // later reads as an empty balance.
    if (Inserindo()) {
        NovaChave(TSequenciaCadastral::ContasMoedaEstrangeira, QStringLiteral("cmeSeq"));
        Dados()->fieldByName(QStringLiteral("cmeVinculadoKervo")).setValue(false);
        cboSaldoMinimo->setCurrentIndex(-1);
    } else if (escolhe) {
        MostraSaldoEscolhido();
    }
    // A "3" company cannot alter the tie: a new row keeps the false set above, and an existing one
    // keeps its stored value.
    if (editando && Prefixo() == QLatin1Char('3'))
        chkVinculado->setEnabled(false);
    // Both controls sit in the same form row, so exactly one is made visible, and it is enabled
    // just while editing.
    cboSaldoMinimo->setVisible(escolhe);
    Habilita(cboSaldoMinimo, escolhe && editando);
    dbedtSaldominimo->setVisible(!escolhe);
    Habilita(dbedtSaldominimo, !escolhe && editando);
    if (!escolhe)
        cboSaldoMinimo->setCurrentIndex(-1);
    if (editando)
        (escolhe ? static_cast<QWidget *>(cboSaldoMinimo) : static_cast<QWidget *>(dbedtSaldominimo))->setFocus();
}

void TfrmCadastraisContasMoedaEstrangeiraDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    const bool escolhe = Prefixo() == QLatin1Char('4');
    TDadosContaMoedaEstrangeira c;
    c.Banco = d.fieldByName(QStringLiteral("cmeInstBancaria")).value();
    c.Conta = d.fieldByName(QStringLiteral("cmeNumConta")).asString();
    c.Agencia = d.fieldByName(QStringLiteral("cmeAgencia")).asString();
    c.Vinculado = d.fieldByName(QStringLiteral("cmeVinculadoKervo")).asBoolean();
    c.SaldoPorEscolha = escolhe;
    // For a "4" company emptiness is judged by the combo box, because its choice has not reached
    // the field yet.
    c.SaldoVazio = escolhe ? cboSaldoMinimo->currentIndex() < 0 : d.fieldByName(QStringLiteral("cmeSaldoMinimo")).isNull();
    // The && spares the search when an existing row is edited; Repetida is then false.
    c.Repetida = Inserindo()
                 && ContaMoedaEstrangeiraRepetida(*d.connection(), EmpresaAtual, MesAnoAtual, c.Banco, c.Conta, c.Agencia);
    const TFalhaCadastro falha = VerificaContaMoedaEstrangeira(c);
    if (falha.Falha())
        Recusa(falha);
    // Written after the checks, as the combo box is not bound. The index test keeps -1 out of
    // SaldoMinimoDoItem, and with nothing chosen the field stays as it was.
    if (escolhe && cboSaldoMinimo->currentIndex() >= 0)
        d.fieldByName(QStringLiteral("cmeSaldoMinimo")).setValue(SaldoMinimoDoItem(cboSaldoMinimo->currentIndex()));
}

void TfrmCadastraisContasMoedaEstrangeiraDet::NavegadorClicado()
{
    // The bound edit follows the row by itself, so just the combo box needs refreshing. During
    // editing it is left alone, or the choice not yet saved would be replaced by the stored one.
    if (Prefixo() != QLatin1Char('4') || Editando())
        return;
    MostraSaldoEscolhido();
    Habilita(cboSaldoMinimo, false);
}
