/*
 * Builds the form for one branch and keeps its dependent inputs in step: the abroad box governs
 * country and state, and two check boxes stand for the single letter in DEPALTERACAO. The two
 * boxes are not bound to data, so MostraOcorrencia fills them from the row and chkOcorrenciaClick
 * writes the letter back. Two flags steer the handlers: mostrando_ is true while FormShow fills
 * the window, and aplicando_ while chkExteriorClick runs. VerificaGravacao then checks the values
 * held in the row.
 */
#include "registry/CadastraisDepenDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/Vigencia.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopedValueRollback>


TfrmCadastraisDepenDet::TfrmCadastraisDepenDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmCadastraisDepenDet"));
    setWindowTitle(QStringLiteral("Dependências"));

    // The states offered are those in force in the reference month, so the MesAnoReferencia
    // parameter must have a value before the query is opened; FormShow sees to that.
    sqlUF = Lista(QStringLiteral("SELECT ufSigla, ufNome FROM UFs WHERE ")
                  + CondicaoVigente(TCatalogoVigencia::UFs, QString(), QStringLiteral(":MesAnoReferencia"))
                  + QStringLiteral(" ORDER BY ufSigla"));
    srcUF = Fonte(sqlUF);
    sqlTipoDependencia = Lista(QStringLiteral("SELECT tdpCodigo, tdpDescricao\nFROM TiposDependencias\n"
                                              "ORDER BY tdpDescricao"));
    srcTipoDependencia = Fonte(sqlTipoDependencia);

    auto texto = [this](const char *nome, const QString &rotulo, const char *campo) {
        return AdicionaCampo<vek::data::DBEdit>(QLatin1String(nome), rotulo, QLatin1String(campo));
    };
    edtNome = texto("edtNome", QStringLiteral("Nome:"), "depNome");
    edtCGC = AdicionaCampo<TKERVODBCPFCNPJ>(QStringLiteral("edtCGC"), QStringLiteral("CNPJ/CPF:"),
                                            QStringLiteral("depCGC"));
    edtCGC->SetMode(mBoth);
    cmbTipoDependencia = CaixaLista(QStringLiteral("cmbTipoDependencia"), QStringLiteral("Tipo:"),
                                    QStringLiteral("tdpCodigo"), srcTipoDependencia, QStringLiteral("tdpCodigo"),
                                    QStringLiteral("tdpDescricao"));
    chkExterior = AdicionaCampo<vek::data::DBCheckBox>(QStringLiteral("chkExterior"), QString(),
                                                       QStringLiteral("depExterior"));
    chkExterior->setText(QStringLiteral("Dependência no exterior"));
    edtPais = texto("edtPais", QStringLiteral("País:"), "depPais");
    cmbUF = CaixaLista(QStringLiteral("cmbUF"), QStringLiteral("UF:"), QStringLiteral("ufSigla"), srcUF,
                       QStringLiteral("ufSigla"), QStringLiteral("ufSigla"));
    edtEndereco = texto("edtEndereco", QStringLiteral("Endereço:"), "depEndereco");
    edtBairro = texto("edtBairro", QStringLiteral("Bairro:"), "depBairro");
    edtCidade = texto("edtCidade", QStringLiteral("Cidade:"), "depCidade");
    edtCEP = texto("edtCEP", QStringLiteral("CEP:"), "depCEP");
    edtDDD = texto("edtDDD", QStringLiteral("DDD:"), "depDDD");
    edtTelefone = texto("edtTelefone", QStringLiteral("Telefone:"), "depTelefone");
    edtFax = texto("edtFax", QStringLiteral("Fax:"), "depFax");
    edtGerente = texto("edtGerente", QStringLiteral("Gerente:"), "depGerente");

    // Plain check boxes, because two of them share one column and neither can be bound to it
    // alone.
    grpOcorrencia = new QGroupBox(QStringLiteral("Ocorrência"), pnlCampos);
    grpOcorrencia->setObjectName(QStringLiteral("grpOcorrencia"));
    chkInstalacao = new QCheckBox(QStringLiteral("Instalação"), grpOcorrencia);
    chkInstalacao->setObjectName(QStringLiteral("chkInstalacao"));
    chkEncerramento = new QCheckBox(QStringLiteral("Encerramento"), grpOcorrencia);
    chkEncerramento->setObjectName(QStringLiteral("chkEncerramento"));
    auto *caixas = new QHBoxLayout(grpOcorrencia);
    caixas->addWidget(chkInstalacao);
    caixas->addWidget(chkEncerramento);
    layCampos->addRow(QString(), grpOcorrencia);

    // These handlers hang on clicked, which Qt emits for user action and not for setChecked. The
    // code can therefore tick or untick boxes without setting the handlers off.
    vek::ui::connectGuarded(chkExterior, &QCheckBox::clicked, this, [this] { chkExteriorClick(); });
    for (QCheckBox *c : {chkInstalacao, chkEncerramento})
        vek::ui::connectGuarded(c, &QCheckBox::clicked, this, [this, c] { chkOcorrenciaClick(c); });
}

void TfrmCadastraisDepenDet::FormShow()
{
    // Holds for the whole method and is restored on leaving it. It keeps the chkExteriorClick call
    // below from wiping the stored country and state of a branch abroad just because its window
    // opens.
    QScopedValueRollback<bool> mostrando(mostrando_, true);
    vek::data::DataSet &d = *Dados();
    d.fieldByName(QStringLiteral("depCEP")).setEditMask(QStringLiteral("99999-999;0;_"));
    DefineParametro(*sqlUF, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
    sqlUF->open();
    sqlTipoDependencia->open();
    // Done before chkExteriorClick, so a new branch already counts as national when country and
    // state are arranged.
    if (Inserindo()) {
        NovaChave(TSequenciaCadastral::Dependencias, QStringLiteral("depSeq"));
        d.fieldByName(QStringLiteral("DEPEXTERIOR")).setValue(false);
    }
    chkExteriorClick();
    // Cleared first, so a new row starts with neither box ticked; for an existing row the stored
    // letter then decides.
    chkInstalacao->setChecked(false);
    chkEncerramento->setChecked(false);
    if (!Inserindo())
        MostraOcorrencia(false);
    // Unbound controls do not follow the editing state of the row, so they are locked here when it
    // is just being viewed.
    chkInstalacao->setEnabled(Editando());
    chkEncerramento->setEnabled(Editando());
    grpOcorrencia->setEnabled(Editando());
}

// "I" marks the branch opened in the month, "E" closed.
void TfrmCadastraisDepenDet::MostraOcorrencia(bool exata)
{
    // Without exata a stored "i" also ticks Instalação; with it just the capital letter matches.
    // An empty field or another letter leaves both boxes unticked.
    QString alteracao = Dados()->fieldByName(QStringLiteral("DEPALTERACAO")).asString();
    if (!exata)
        alteracao = alteracao.toUpper();
    chkInstalacao->setChecked(alteracao == QLatin1String("I"));
    chkEncerramento->setChecked(alteracao == QLatin1String("E"));
}

void TfrmCadastraisDepenDet::chkExteriorClick()
{
    // Writing the fields below may bring control back here through the bound controls; a nested
    // call returns at once instead of applying the rules twice.
    if (aplicando_)
        return;
    QScopedValueRollback<bool> aplicando(aplicando_, true);
    vek::data::DataSet &d = *Dados();
    const bool editando = Editando();
    if (chkExterior->isChecked()) {
        // A branch abroad has no state, and the country held so far would be the "Brasil" of a
        // national one, so both are emptied for the user to type the country. The flag test spares
        // stored values while the window is being shown.
        if (editando && !mostrando_) {
            d.fieldByName(QStringLiteral("DEPPAIS")).clear();
            d.fieldByName(QStringLiteral("UFSIGLA")).clear();
        }
        // The country can be typed while editing; the state stays locked for a branch abroad.
        Habilita(edtPais, editando);
        Habilita(cmbUF, false);
    } else {
        // A national branch's country is "Brasil"; one stored so in other
        // letters ("BRASIL") is that country already and stays as stored.
        vek::data::Field &pais = d.fieldByName(QStringLiteral("DEPPAIS"));
        // While editing, an empty country or "Chile" becomes "Brasil". Without editing nothing is
        // written, so viewing a row does not change it. The column is spelled depPais elsewhere,
        // so fieldByName has to match names whatever their case.
        if (editando && pais.asString().compare(QLatin1String("Brasil"), Qt::CaseInsensitive) != 0)
            pais.setValue(QStringLiteral("Brasil"));
        // The country of a national branch is fixed, so the user gets the state to choose instead.
        Habilita(edtPais, false);
        if (editando)
            Habilita(cmbUF, true);
    }
}

void TfrmCadastraisDepenDet::chkOcorrenciaClick(QCheckBox *caixa)
{
    if (mostrando_)
        return;
    vek::data::DataSet &d = *Dados();
    // The unbound box does not put the row into editing by itself, and the field is about to be
    // written.
    if (!d.isEditing())
        d.edit();
    vek::data::Field &alteracao = d.fieldByName(QStringLiteral("DEPALTERACAO"));
    // Unticking a box leaves neither ticked, so the column goes back to null.
    if (!caixa->isChecked()) {
        alteracao.clear();
        return;
    }
    // The boxes exclude each other. With "E" stored, ticking Instalação unticks Encerramento and
    // stores "I"; as setChecked emits no clicked, the untick does not come back here to clear the
    // field.
    const bool instalacao = caixa == chkInstalacao;
    (instalacao ? chkEncerramento : chkInstalacao)->setChecked(false);
    alteracao.setValue(instalacao ? QStringLiteral("I") : QStringLiteral("E"));
}

void TfrmCadastraisDepenDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Works on the row's fields, which already hold what chkExteriorClick put there. DEPALTERACAO
    // is not passed, so a branch with neither box ticked is not judged on that here.
    const TFalhaCadastro falha = VerificaDependencia(
        d.fieldByName(QStringLiteral("depExterior")).asBoolean(), d.fieldByName(QStringLiteral("ufSigla")).asString(),
        d.fieldByName(QStringLiteral("tdpCodigo")).value(), d.fieldByName(QStringLiteral("depPais")).asString());
    if (falha.Falha())
        Recusa(falha);
}

void TfrmCadastraisDepenDet::NavegadorClicado()
{
    // After a navigator click the row or its state may differ, so the locks on country and state
    // are worked out again and the two unbound boxes reread from the field.
    chkExteriorClick();
    MostraOcorrencia(true);
}
