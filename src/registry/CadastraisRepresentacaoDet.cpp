/*
 * Edits the address and contact data of a representation office. The constructor binds the boxes
 * to the rep columns, FormShow opens the lists and completes a new row with its sequence number
 * and country, and VerificaGravacao hands the values to a shared rule before the row is saved. The
 * country is not open to choice: the box shows a fixed text while the code goes into the record
 * separately.
 */
#include "registry/CadastraisRepresentacaoDet.h"

#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "registry/RegrasPessoas.h"

#include <QLineEdit>


TfrmCadastraisRepresentacaoDet::TfrmCadastraisRepresentacaoDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmCadastraisRepresentacaoDet"));
    setWindowTitle(QStringLiteral("Representação"));

    qrycdspaises = Lista(QStringLiteral("SELECT * FROM Paises ORDER BY paisOrdenacao"));
    dsPaises = Fonte(qrycdspaises);
    qryUF = Lista(QStringLiteral("SELECT *\nFROM Ufs\nORDER BY ufNome"));
    srcUF = Fonte(qryUF);

    // Shortens the calls below: object name and column are plain ASCII literals, while the label
    // stays a QString because it may carry accents.
    auto texto = [this](const char *nome, const QString &rotulo, const char *campo) {
        return AdicionaCampo<vek::data::DBEdit>(QLatin1String(nome), rotulo, QLatin1String(campo));
    };
    edtRua = texto("edtRua", QStringLiteral("Endereço:"), "repRua");
    edtBairro = texto("edtBairro", QStringLiteral("Bairro:"), "repBairro");
    edtCidade = texto("edtCidade", QStringLiteral("Cidade:"), "repCidade");
    cmbUF = CaixaLista(QStringLiteral("cmbUF"), QStringLiteral("UF:"), QStringLiteral("repUF"), srcUF,
                       QStringLiteral("ufSigla"), QStringLiteral("ufNome"));
    // This box has no column behind it. Changing its text would not change the stored country,
    // which is set in FormShow.
    edtPais = new QLineEdit(QStringLiteral("Brasil"), pnlCampos);
    edtPais->setObjectName(QStringLiteral("edtPais"));
    edtPais->setReadOnly(true);
    layCampos->addRow(QStringLiteral("País:"), edtPais);
    edtCEP = texto("edtCEP", QStringLiteral("CEP:"), "repCEP");
    edtDDD = texto("edtDDD", QStringLiteral("DDD:"), "repDDD");
    edtTelefone = texto("edtTelefone", QStringLiteral("Telefone:"), "repTelefone");
    edtFax = texto("edtFax", QStringLiteral("Fax:"), "repFax");
    edtEmail = texto("edtEmail", QStringLiteral("E-mail:"), "repEmail");
}

void TfrmCadastraisRepresentacaoDet::FormShow()
{
    qrycdspaises->open();
    // The state box takes its names from this query, so the query has to be open before a state
    // can be shown or chosen.
    qryUF->open();
    if (Inserindo()) {
        NovaChave(TSequenciaCadastral::Representacao, QStringLiteral("repSeq"));
        // Written on insertion only; a row that already exists keeps the country code it has.
        Dados()->fieldByName(QStringLiteral("REPPAIS")).setValue(PaisBrasil);
    }
}

void TfrmCadastraisRepresentacaoDet::VerificaGravacao()
{
    const vek::data::DataSet &d = *Dados();
    auto texto = [&d](const char *campo) { return d.fieldByName(QLatin1String(campo)).asString(); };
    const TFalhaCadastro falha = VerificaRepresentacao(texto("repRua"), texto("repBairro"), texto("repCidade"),
                                                       texto("repUF"), texto("repDDD"), texto("repTelefone"));
    if (falha.Falha())
        Recusa(falha);
}
