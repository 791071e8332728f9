/*
 * Drives the list and the detail window from one TMovRessegCedente descriptor, which supplies the
 * table, the form number, the window names and whether a currency is kept. The list constructor
 * fills the dataset and the filter frame inherited from TfrmNovoModelCad and hands that frame the
 * class of the matching detail window. The detail window opens its lookups for the current company
 * and month while it is built, notes the stored ceding company when shown, and checks the row
 * before it is written. Both classes hold the descriptor by reference, so it has to outlive the
 * windows.
 */
#include "reinsurance/CadMovResseg.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QToolButton>


namespace cadmovresseg_detail {

// The same three fields that the detail window edits; the list declares them as floats so that
// they share one number format.
const char *const ColunasValores[] = {"MrcPremios", "MrcIndenizacao", "MrcComissao"};

// The check for ceding companies comes before AbreUnico, so a month without them gives the warning
// and no window is created.
template <class T>
void Abre()
{
    if (!ExistemCedentes(*ConexaoBase, EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(MsgSemCedentes);
        return;
    }
    MostraMDI(AbreUnico<T>());
}

} // namespace cadmovresseg_detail

// --- list window -----------------------------------------------------------------------

TfrmCadMovRessegCedente::TfrmCadMovRessegCedente(const TMovRessegCedente &membro, const TClasseDetalhe &detalhe,
                                                 QWidget *owner)
    : TfrmNovoModelCad(owner), membro_(membro)
{
    setObjectName(QLatin1String(membro.NomeLista));
    setWindowTitle(TituloMovRessegCedente);
    QuadroBase = membro.Quadro;
    ValidaQuadros = QString::number(membro.Quadro);

    sqlCadastro->setSql(SqlListaMovResseg(membro));
    sqlCadastro->setUpdateTable(QLatin1String(membro.Tabela));
    // The currency is not part of the key: even in the currency variant a ceding company has one
    // row per company and month.
    sqlCadastro->setKeyFields(QStringLiteral("Entcodigo;mrfmesano;Rssid"));
    // With this format 1234.5 shows a thousands separator and two decimals, and zero shows as 0.00
    // instead of a blank.
    for (const char *coluna : cadmovresseg_detail::ColunasValores)
        sqlCadastro->addField(QLatin1String(coluna), vek::FieldType::Float)
            .setDisplayFormat(QStringLiteral("###,##0.00"));

    QList<TKERVODBColumn> colunas{{QStringLiteral("rssnome"), QStringLiteral("Cedente"), true, stNone, 240}};
    // The symbol goes between the name and the values, and only where the descriptor keeps a
    // currency.
    if (membro.EmMoeda)
        colunas.append({QStringLiteral("moeSimbolo"), QStringLiteral("Moeda"), true, stNone, 60});
    // The titles have accents and are decoded as UTF-8; the field names are plain ASCII, so
    // Latin-1 is enough for them.
    for (const auto &[campo, titulo] : {std::pair{"MrcPremios", "Prêmios"}, std::pair{"MrcIndenizacao", "Indenização"},
                                        std::pair{"MrcComissao", "Comissão"}})
        colunas.append({QLatin1String(campo), QString::fromUtf8(titulo), true, stNone, 110});
    fraFiltroCadastro->grdCadastro->SetColumns(colunas);
    fraFiltroCadastro->ClasseDetalhe = detalhe;
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    fraFiltroCadastro->SQLExclusao = SqlExclusaoMovResseg(membro);
    // The list shows names and symbols the detail window does not write: read it again.
    fraFiltroCadastro->OnInsereClick = [this] {
        // The result of the inherited handler is not looked at, so the list is read again even
        // when nothing was inserted.
        fraFiltroCadastrobtnInsereClick();
        DoChangeFilter();
    };
    fraFiltroCadastro->OnEditaClick = [this] {
        fraFiltroCadastrobtnEditaClick();
        DoChangeFilter();
    };
}

void TfrmCadMovRessegCedente::FormShow()
{
    fraFiltroCadastro->SpeedButton1->hide();
}

// The descriptor and the detail class must be chosen as a pair: the detail class passes its own
// descriptor to its base, and a mismatch would list one table and edit another.
TfrmCadMovResseg::TfrmCadMovResseg(QWidget *owner)
    : TfrmCadMovRessegCedente(MovRessegCedenteLocal, ClasseDetalheDe<TfrmCadMovRessegDet>(), owner)
{
}

TfrmCadMovRessegM::TfrmCadMovRessegM(QWidget *owner)
    : TfrmCadMovRessegCedente(MovRessegCedenteMoeda, ClasseDetalheDe<TfrmCadMovRessegMDet>(), owner)
{
}

void AbreCadMovResseg()
{
    cadmovresseg_detail::Abre<TfrmCadMovResseg>();
}

void AbreCadMovRessegM()
{
    cadmovresseg_detail::Abre<TfrmCadMovRessegM>();
}

// --- detail window ---------------------------------------------------------------------

TfrmCadMovRessegCedenteDet::TfrmCadMovRessegCedenteDet(const TMovRessegCedente &membro, QWidget *owner)
    : TfrmNovoModelCadDetalhe(owner), membro_(membro)
{
    setObjectName(QLatin1String(membro.NomeDetalhe));
    setWindowTitle(TituloMovRessegCedente);
    ValidaQuadros = QString::number(membro.Quadro);
    FechaAoGravar = true;

    lblPeriodo = new QLabel(QStringLiteral("Período:"), pnlCampos);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    layCampos->addRow(lblPeriodo);

    // Only built here; it is opened at the end of the constructor, once its company and month
    // parameters have values.
    qryCedentes = new vek::data::DataSet(*ConexaoBase, SqlCedentes(), this);
    qryCedentes->setReadOnly(true);
    srcCedentes = new vek::data::DataSource(qryCedentes, this);
    cmbCedente = AdicionaCampo<vek::data::DBLookupComboBox>(QStringLiteral("cmbCedente"), QStringLiteral("Cedente:"),
                                                            QStringLiteral("Rssid"));
    cmbCedente->setList(srcCedentes, QStringLiteral("RSSID"), QStringLiteral("RSSNOME"));
    // Without a currency, qryMoedas, srcMoedas and cmbMoeda stay null, so code that uses them must
    // test EmMoeda first. The query has no parameters and can be opened at once.
    if (membro.EmMoeda) {
        qryMoedas = new vek::data::DataSet(
            *ConexaoBase, QStringLiteral("Select moeCodigo, moeSimbolo from Moedas where moeSimbolo is not null"), this);
        qryMoedas->setReadOnly(true);
        srcMoedas = new vek::data::DataSource(qryMoedas, this);
        cmbMoeda = AdicionaCampo<vek::data::DBLookupComboBox>(QStringLiteral("cmbMoeda"), QStringLiteral("Moeda:"),
                                                              QStringLiteral("MoeCodigo"));
        cmbMoeda->setList(srcMoedas, QStringLiteral("moeCodigo"), QStringLiteral("moeSimbolo"));
        qryMoedas->open();
    }
    edtPremios = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtPremios"), QStringLiteral("Prêmios:"),
                                                  QStringLiteral("MrcPremios"));
    edtComissao = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtComissao"), QStringLiteral("Comissão:"),
                                                   QStringLiteral("MrcComissao"));
    edtIndenizacao = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtIndenizacao"), QStringLiteral("Indenização:"),
                                                      QStringLiteral("MrcIndenizacao"));

    // Company and month are read once, at construction. The lookup and the period label are not
    // refreshed by FormShow.
    DefineParametro(*qryCedentes, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*qryCedentes, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    qryCedentes->open();
    lblPeriodo->setText(RotuloPeriodo(MesAnoAtual));
}

void TfrmCadMovRessegCedenteDet::FormShow()
{
    // Takes the value the row had before the user touches it, because by the time VerificaGravacao
    // runs the field already holds the new choice. When inserting or only browsing there is no
    // such value, and an invalid QVariant is kept.
    rssidGravado_ = Editando() && !Inserindo() ? Dados()->fieldByName(QStringLiteral("Rssid")).value() : QVariant();
    if (membro_.EmMoeda && Editando())
        cmbCedente->setFocus();
}

// Reports a failure by throwing EVekError; returning normally means that the row passed.
void TfrmCadMovRessegCedenteDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Only a new row gets these two values. An edited row keeps the ones it was read with, as they
    // are part of its key.
    if (Inserindo()) {
        d.fieldByName(QStringLiteral("Entcodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfmesano")).setValue(MesAnoAtual);
    }
    const auto valor = [&d](const char *campo) { return d.fieldByName(QLatin1String(campo)).value(); };
    // The values are matched by position, so their order has to follow TValoresMovResseg. The
    // local variant does not read moeCodigo at all and passes an invalid QVariant instead.
    TValoresMovResseg v{valor("Rssid"), membro_.EmMoeda ? valor("moeCodigo") : QVariant(), valor("MrcPremios"),
                        valor("MrcComissao"), valor("MrcIndenizacao")};
    TFalhaMovResseg falha = VerificaMovResseg(membro_, v);
    // The database is asked only after the field rules have passed, so the message of a field rule
    // wins over the one about a repeated ceding company.
    if (!falha.Falha() && CedenteRepetido(*ConexaoBase, membro_, EmpresaAtual, MesAnoAtual, v.Cedente, rssidGravado_))
        falha = {QStringLiteral("Rssid"), MsgCedenteRepetido};
    if (falha.Falha()) {
        // The focus moves before the throw, because nothing after the throw would run.
        d.fieldByName(falha.Campo).focusControl();
        throw EVekError(falha.Mensagem);
    }
}

TfrmCadMovRessegDet::TfrmCadMovRessegDet(QWidget *owner) : TfrmCadMovRessegCedenteDet(MovRessegCedenteLocal, owner) {}

TfrmCadMovRessegMDet::TfrmCadMovRessegMDet(QWidget *owner) : TfrmCadMovRessegCedenteDet(MovRessegCedenteMoeda, owner)
{
}
