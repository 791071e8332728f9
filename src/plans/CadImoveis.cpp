/*
 * Keeps the list of the company's properties and the form that edits one of them, and lends the
 * list's insert to other windows. The list is read again after an insert or an edit, and a delete
 * goes ahead only once no link to the property is found. The detail remembers the stored RGI when
 * it is shown, and on saving it checks the fields, asks about a repeated RGI and then posts inside
 * a transaction. IncluiNovoImovel drives the same insert from a hidden list window and hands the
 * resulting key to its caller.
 */
#include "plans/CadImoveis.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "plans/RegrasImoveis.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>


// --- the list --------------------------------------------------------------------

TfrmCadImoveis::TfrmCadImoveis(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadImoveis"));
    setWindowTitle(QStringLiteral("Cadastro de Imóveis"));
    QuadroBase = QuadroImoveis;
    fraFiltroCadastro->SpeedButton1->hide();
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadImoveisDet>();
    sqlCadastro->setSql(SqlCadImoveis());
    sqlCadastro->setUpdateTable(QStringLiteral("Imoveis"));
    sqlCadastro->setKeyFields(QStringLiteral("entCodigo;imoCodigo"));
    fraFiltroCadastro->grdCadastro->SetColumns(
        {{QStringLiteral("imoRGI"), QStringLiteral("RGI")}, {QStringLiteral("imoEndereco"), QStringLiteral("Endereço")}});
    // The list is read again after the base handler, so that the grid shows what the detail
    // stored; the edit below does the same.
    fraFiltroCadastro->OnInsereClick = [this] {
        fraFiltroCadastrobtnInsereClick();
        DoChangeFilter();
    };
    fraFiltroCadastro->OnEditaClick = [this] {
        fraFiltroCadastrobtnEditaClick();
        DoChangeFilter();
    };
    fraFiltroCadastro->OnDeletaClick = [this] { fraFiltroCadastrobtnDeletaClick(); };
    resize(600, 400);
}

void TfrmCadImoveis::DoChangeFilter()
{
    TfrmNovoModelCad::DoChangeFilter();
    MarcaCamposObrigatorios(*sqlCadastro, QuadroImoveis);
}

void TfrmCadImoveis::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    // The result is the text of the refusal; an empty one means that the property may be deleted.
    const QString recusa = VinculoImovel(*sqlCadastro->connection(),
                                         sqlCadastro->fieldByName(QStringLiteral("entCodigo")).asString(),
                                         int(sqlCadastro->fieldByName(QStringLiteral("imoCodigo")).asInteger()));
    if (!recusa.isEmpty()) {
        // Cleared so that a statement left by an earlier delete does not stay in the frame after
        // this refusal.
        fraFiltroCadastro->SQLExclusao.clear();
        vek::ui::showError(recusa, this);
        return;
    }
    // Set only after the guard has passed and right before the base handler, which works with the
    // statement found in the frame. The parameters bear the names of the list's key fields.
    fraFiltroCadastro->SQLExclusao =
        QStringLiteral("DELETE FROM IMOVEIS WHERE ENTCODIGO = :entCodigo AND IMOCODIGO = :imoCodigo");
    TfrmNovoModelCad::fraFiltroCadastrobtnDeletaClick();
}

void AbreCadImoveis()
{
    MostraMDI(AbreUnico<TfrmCadImoveis>());
}

bool IncluiNovoImovel(QString &empresa, int &codigo)
{
    // The register closes as it opens where quadro 3 is not valid: nothing to insert on.
    if (!QuadroValido(QuadroImoveis)) {
        vek::ui::showWarning(QStringLiteral("Este quadro se encontra fora do período de vigência ou não é válido "
                                            "para o mercado atual."));
        return false;
    }
    TfrmCadImoveis *frm = AbreUnico<TfrmCadImoveis>();
    // A register the user had open closes through its frame; one opened here was never shown.
    const auto fecha = [frm, proprio = !frm->SubJanela()] {
        // SubJanela was tested when the lambda was built, before anything closes, so the answer
        // tells whether this call made the window. Only such a window is released here, through
        // deleteLater.
        frm->Fecha();
        if (proprio)
            frm->deleteLater();
    };
    // The window is never shown on this path, so the list is loaded by an explicit call before the
    // insert needs its dataset.
    frm->hide();
    frm->DoChangeFilter();
    std::optional<QVariant> chave;
    try {
        // An empty result means that the user gave up; a value is the code of the stored property.
        chave = frm->fraFiltroCadastrobtnInsereClick();
    } catch (...) {
        // The window is closed on an error too. Otherwise it would stay behind hidden, and a
        // register opened by the user would remain out of sight.
        fecha();
        throw;
    }
    // Set only once the property is stored.
    frm->ImovelIncluido = chave.has_value();
    if (chave) {
        // The detail writes the same EmpresaAtual into the new record, so the company and the code
        // make up its key.
        frm->EmpresaImovelIncluido = EmpresaAtual;
        frm->CodigoImovelIncluido = chave->toInt();
        empresa = frm->EmpresaImovelIncluido;
        codigo = frm->CodigoImovelIncluido;
    }
    // Comes after the members were read, because the window may be released by the closing.
    fecha();
    return chave.has_value();
}

// --- the detail --------------------------------------------------------------------

TfrmCadImoveisDet::TfrmCadImoveisDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using vek::data::DBEdit;
    setObjectName(QStringLiteral("frmCadImoveisDet"));
    setWindowTitle(QStringLiteral("Cadastro de Imóveis"));
    FechaAoGravar = true;
    cmbUF = AdicionaCampo<vek::data::DBComboBox>(QStringLiteral("cmbUF"), QStringLiteral("UF:"), QStringLiteral("ufSigla"));
    RegistraCampo(QStringLiteral("cmbUF"), QStringLiteral("UFS"), QStringLiteral("ufSigla"), QString(), 0);
    // The states valid in the month, as text.
    vek::sql::Query ufs(*ConexaoBase, SqlUFsVigentes());
    ufs.bind(QStringLiteral("mes"), MesAnoAtual, vek::FieldType::Date);
    ufs.exec();
    while (ufs.next())
        cmbUF->addItem(ufs.value(0).toString());
    txtRGI = AdicionaCampo<DBEdit>(QStringLiteral("txtRGI"), QStringLiteral("RGI:"), QStringLiteral("imoRGI"));
    txtEndereco = AdicionaCampo<DBEdit>(QStringLiteral("txtEndereco"), QStringLiteral("Endereço:"), QStringLiteral("imoEndereco"));
    txtBairro = AdicionaCampo<DBEdit>(QStringLiteral("txtBairro"), QStringLiteral("Bairro:"), QStringLiteral("imoBairro"));
    txtCEP = AdicionaCampo<DBEdit>(QStringLiteral("txtCEP"), QStringLiteral("CEP:"), QStringLiteral("imoCEP"));
    txtCidade = AdicionaCampo<DBEdit>(QStringLiteral("txtCidade"), QStringLiteral("Cidade:"), QStringLiteral("imoCidade"));
    txtMetragem = AdicionaCampo<DBEdit>(QStringLiteral("txtMetragem"), QStringLiteral("Metragem quadrada:"),
                                        QStringLiteral("imoValorM2"));
    txtCartorio = AdicionaCampo<DBEdit>(QStringLiteral("txtCartorio"), QStringLiteral("Nome do cartório de registro:"),
                                        QStringLiteral("imoCartorio"));
    edtDataAquisicao = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtDataAquisicao"), QStringLiteral("Data de aquisição:"),
                                                       QStringLiteral("imoDataAquisicao"));
    edtDataVenda = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtDataVenda"), QStringLiteral("Data de venda:"),
                                                   QStringLiteral("imoDataVenda"));
    resize(480, 360);
}

void TfrmCadImoveisDet::FormShow()
{
    vek::data::DataSet *d = Dados();
    if (!d)
        return;
    // The handler changes the text on its way into the field, so "rua a" is kept as "RUA A"
    // whatever the edit shows while typing. UF and CEP are left as entered.
    for (const char *nome : {"imoRGI", "imoEndereco", "imoBairro", "imoCidade", "imoCartorio"})
        d->fieldByName(QLatin1String(nome)).onSetText = [](vek::data::Field &f, const QString &t) {
            f.setAsString(t.toUpper());
        };
    d->fieldByName(QStringLiteral("imoCEP")).setEditMask(QStringLiteral("99.999-999;0;_"));
    // Taken before the user can change the field; VerificaGravacao compares against it to tell
    // whether the RGI was altered.
    rgiLido_ = Inserindo() ? QString() : d->fieldByName(QStringLiteral("imoRGI")).asString();
}

void TfrmCadImoveisDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Blanks alone count as missing. The warning has already told the user what is wrong, so the
    // save is ended with Abort, which carries no message of its own.
    auto ausente = [&d](const char *campo, QWidget *controle, const char *aviso) {
        if (!d.fieldByName(QLatin1String(campo)).asString().trimmed().isEmpty())
            return;
        controle->setFocus();
        vek::ui::showWarning(QString::fromUtf8(aviso));
        throw vek::Abort();
    };
    ausente("ufSigla", cmbUF, "Selecione uma Unidade da Federação");
    ausente("imoRGI", txtRGI, "RGI deve ser informado.");
    // Zero is accepted; only values below it, such as -1, stop the save.
    if (d.fieldByName(QStringLiteral("imoValorM2")).asFloat() < 0) {
        txtMetragem->setFocus();
        throw EVekError(QStringLiteral("Não é permitido valor negativo no campo \"Metragem quadrada\""));
    }

    vek::sql::Connection &conexao = *d.connection();
    const QString rgi = d.fieldByName(QStringLiteral("imoRGI")).asString();
    // The RGI is not unique: the user decides. An edit that keeps its RGI is not asked again.
    if (Inserindo() || rgi.compare(rgiLido_, Qt::CaseInsensitive) != 0) {
        // The code of the property being edited goes with the count, so that its own row can be
        // told from the others. A new property has no code yet and passes none.
        const std::optional<int> proprio =
            Inserindo() ? std::nullopt : std::optional<int>(int(d.fieldByName(QStringLiteral("imoCodigo")).asInteger()));
        const int n = ContaImoveisRGI(conexao, EmpresaAtual, rgi, proprio);
        if (n > 0 && !vek::ui::askYesNo(PerguntaRGI(n), this)) {
            txtRGI->setFocus();
            throw vek::Abort();
        }
    }
    // Opened after the question, so no transaction is held while the user decides. The next code
    // is taken and posted within it; if either step throws, the commit is not reached.
    vek::sql::Transaction t(conexao);
    // An edited property keeps its key; only a new one is given the company and a code.
    if (Inserindo()) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("imoCodigo")).setValue(ProximoImoCodigo(conexao, EmpresaAtual));
    }
    d.post();
    t.commit();
}

// Reads the code from the current record, where VerificaGravacao put it before the post. Without a
// dataset the result is an invalid QVariant.
QVariant TfrmCadImoveisDet::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("imoCodigo")).value() : QVariant();
}
