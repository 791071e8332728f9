/*
 * Lets the user list, add, edit and view the monthly returns of funds, for the deferral and the
 * benefit phases. A TRentabFundos row gives both windows their title and their quadro number,
 * which filters the list and is written into the record. The list reopens its query after an
 * insertion and looks for the fund; the detail fills a local list of eligible funds and binds the
 * record's funCGC to a combo over it. Both windows keep the row by reference, so it must outlive
 * them.
 */
#include "plans/RentabFundos.h"

#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "plans/ListaMembro.h"
#include "plans/RegrasRentabFundos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <array>


namespace rentabfundos_detail {

// The widget name and the field name are separate arguments: the first identifies the control, the
// second decides which column of the record it edits.
vek::data::DBEdit *edita(QWidget *pai, vek::data::DataSource *fonte, const char *nome, const char *campo)
{
    return vek::data::createBound<vek::data::DBEdit>(pai, QLatin1String(nome), fonte, QLatin1String(campo));
}

// A titled group of captioned edits of the record.
QGroupBox *grupo(QWidget *pai, const QString &titulo, vek::data::DataSource *fonte,
                 std::initializer_list<std::array<const char *, 3>> edits)
{
    // Each entry is caption, widget name and field name, in that order; swapping the last two
    // would bind the edit to a field that does not exist.
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QFormLayout(g);
    for (const auto &e : edits)
        l->addRow(QString::fromUtf8(e[0]), edita(g, fonte, e[1], e[2]));
    return g;
}

} // namespace rentabfundos_detail

// --- the list ----------------------------------------------------------------------------

TfrmRentabFundos::TfrmRentabFundos(const TRentabFundos &membro, QWidget *owner)
    : TfrmNovoModelCad(owner), Membro(membro)
{
    setObjectName(QStringLiteral("frm%1").arg(QLatin1String(membro.Nome)));
    setWindowTitle(QString::fromUtf8(membro.Titulo));
    // The same number drives the base window, the validation and the :QUAID filter, so rows of the
    // other phase stay out of this list.
    QuadroBase = membro.QuaID;
    ValidaQuadros = QString::number(membro.QuaID);
    // Selects the key columns and the quantities as well, although the grid shows only part of
    // them: the calculated field reads funCGC and the detail edits the rest.
    sqlCadastro->setSql(QStringLiteral(
        "SELECT entCodigo, mrfMesAno, funCGC, QuaID, rtfnValorPatrLiq, rtfnQtdCotas, rtfnQtdCotasResg, rtfnValorCota, "
        "rtfnRentabAno, rtfnRentabMes, rtfnTaxaIndexadoraPlano FROM RENTABILIDADEFUNDOS "
        "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND QUAID = :QUAID"));
    sqlCadastro->setUpdateTable(QStringLiteral("RentabilidadeFundos"));
    // Holds the formatted number: 14 digits plus two dots, a slash and a hyphen make 18
    // characters. The raw funCGC stays untouched for searches and saving.
    sqlCadastro->addCalculatedField(QStringLiteral("CNPJFundo"), vek::FieldType::String, 18);
    sqlCadastro->onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("CNPJFundo")).setValue(FormataCPFCNPJ(d.fieldByName(QStringLiteral("funCGC")).asString()));
    };
    // Set as an open handler so that the formats are applied again each time DoChangeFilter
    // reopens the query. The net worth takes two decimals and the other figures five.
    sqlCadastro->afterOpen = [](vek::data::DataSet &d) {
        FormataColunasRentab(d, {{"rtfnValorPatrLiq", ",#0.00"},
                                 {"rtfnQtdCotas", ",#0.00000"},
                                 {"rtfnQtdCotasResg", ",#0.00000"},
                                 {"rtfnValorCota", ",#0.00000"},
                                 {"rtfnRentabAno", ",#0.00000"},
                                 {"rtfnRentabMes", ",#0.00000"},
                                 {"rtfnTaxaIndexadoraPlano", ",#0.00000"}});
    };
    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("CNPJFundo"), QStringLiteral("CGC do Fundo")},
                                                {QStringLiteral("rtfnValorPatrLiq"), QString::fromUtf8("Valor do Patrimônio Líquido")},
                                                {QStringLiteral("rtfnValorCota"), QStringLiteral("Valor da Cota")},
                                                {QStringLiteral("rtfnRentabAno"), QStringLiteral("Rentab. Ano")},
                                                {QStringLiteral("rtfnRentabMes"), QString::fromUtf8("Rentab. Mês")}});
    // The list's "Validar" opens the validation with no quadro ticked.
    fraFiltroCadastro->QuadrosValidar = QString();
    // Replaces the plain insert command with the one that first checks for available funds and
    // afterwards finds the new row.
    fraFiltroCadastro->OnInsereClick = [this] { fraFiltroCadastrobtnInsereClickRentab(); };
    resize(640, 360);
}

// Drops an unfinished edit, then closes the query before binding the company, month and quadro,
// since new values take effect only on opening. The reopened list does not keep the former row, so
// a caller that needs one must locate it again.
void TfrmRentabFundos::DoChangeFilter()
{
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("ENTCODIGO"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlCadastro, QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlCadastro, QStringLiteral("QUAID"), Membro.QuaID, vek::FieldType::Integer);
    sqlCadastro->open();
}

// The check's outcome is not tested here, so it can refuse only by throwing, and then no detail is
// opened.
void TfrmRentabFundos::fraFiltroCadastrobtnInsereClickRentab()
{
    VerificaFundosDisponiveis(*ConexaoBase, EmpresaAtual, MesAnoAtual, Membro.QuaID);
    const std::optional<QVariant> fundo = fraFiltroCadastrobtnInsereClick();
    // Reopened whether or not a fund came back, and before the search, because a row just saved
    // may not be in the rows already loaded.
    DoChangeFilter();
    if (fundo)
        sqlCadastro->locate(QStringLiteral("funCGC"), *fundo);
}

// --- the detail --------------------------------------------------------------------------

TfrmRentabFundosDet::TfrmRentabFundosDet(const TRentabFundos &membro, QWidget *owner)
    : TfrmNovoModelCadDetalhe(owner), Membro(membro)
{
    using rentabfundos_detail::grupo;
    // The "Det" suffix keeps this window's name distinct from that of its list, which is built
    // from the same Nome.
    setObjectName(QStringLiteral("frm%1Det").arg(QLatin1String(membro.Nome)));
    setWindowTitle(QString::fromUtf8(membro.Titulo));
    QuadroBase = membro.QuaID;
    ValidaQuadros = QString::number(membro.QuaID);
    FechaAoGravar = true;

    // A list held in memory: cnpjFundo has the 14 raw digits and CNPJ the 18 formatted characters.
    // It is filled by DoChangeFilter and set not to write to the database, so its posts stay
    // local.
    sqlFundos = new vek::data::DataSet(this);
    sqlFundos->setObjectName(QStringLiteral("sqlFundos"));
    sqlFundos->addField(QStringLiteral("cnpjFundo"), vek::FieldType::String, 14);
    sqlFundos->addField(QStringLiteral("CNPJ"), vek::FieldType::String, 18);
    sqlFundos->setWritesToDatabase(false);
    srcFundos = new vek::data::DataSource(sqlFundos, this);

    auto *fundo = new QGroupBox(QStringLiteral("CNPJ do fundo:"), pnlCampos);
    cmbCGC = vek::data::createBound<vek::data::DBLookupComboBox>(fundo, QStringLiteral("cmbCGC"), DataSource1,
                                                                  QStringLiteral("funCGC"));
    // The combo shows the formatted CNPJ but its key is cnpjFundo, the raw form that goes into
    // funCGC.
    cmbCGC->setList(srcFundos, QStringLiteral("cnpjFundo"), QStringLiteral("CNPJ"));
    lblFIQE = new QLabel(fundo);
    lblFIQE->setObjectName(QStringLiteral("lblFIQE"));
    lblMnemonico = new QLabel(fundo);
    lblMnemonico->setObjectName(QStringLiteral("lblMnemonico"));
    auto *lf = new QVBoxLayout(fundo);
    lf->addWidget(cmbCGC);
    lf->addWidget(lblFIQE);
    lf->addWidget(lblMnemonico);
    layCampos->addRow(fundo);
    AdicionaCampo<vek::data::DBEdit>(QStringLiteral("txtValorPL"), QStringLiteral("Valor do PL:"),
                                     QStringLiteral("rtfnValorPatrLiq"));
    layCampos->addRow(grupo(pnlCampos, QStringLiteral("Cotas"), DataSource1,
                            {{"Quantidade", "txtQtdCotas", "rtfnQtdCotas"},
                             {"Resgatadas", "txtCotasResgatadas", "rtfnQtdCotasResg"},
                             {"Valor", "txtValorCota", "rtfnValorCota"}}));
    layCampos->addRow(grupo(pnlCampos, QStringLiteral("Rentabilidade"), DataSource1,
                            {{"No ano", "txtRentabAno", "rtfnRentabAno"}, {"No mês", "txtRentabMes", "rtfnRentabMes"}}));
    AdicionaCampo<vek::data::DBEdit>(QStringLiteral("txtTaxaIndexadoraPlano"),
                                     QString::fromUtf8("Taxa de Administração :"),
                                     QStringLiteral("rtfnTaxaIndexadoraPlano"));

    // Connected last, when the combo and both labels exist, because the handler writes to the
    // labels.
    vek::ui::connectGuarded(cmbCGC, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbCGCClick(); });
}

// These three columns have no control in the window, so they are filled from the current company
// and month and the member's quadro. Without them the saved row would not match the list's filter.
// A record that is only being viewed is not touched.
void TfrmRentabFundosDet::FormShow()
{
    if (Editando()) {
        Dados()->fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        Dados()->fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        Dados()->fieldByName(QStringLiteral("QuaID")).setValue(Membro.QuaID);
    }
}

// Puts the focus on the combo before throwing, so the user returns to the field that must be
// filled.
void TfrmRentabFundosDet::VerificaGravacao()
{
    if (Dados()->fieldByName(QStringLiteral("funCGC")).asString().isEmpty()) {
        cmbCGC->setFocus();
        throw EVekError(QStringLiteral("Escolha o CNPJ do fundo"));
    }
}

// Gives the raw number, the form the list's insert command compares with funCGC.
QVariant TfrmRentabFundosDet::ChaveGravada() const
{
    return Dados()->fieldByName(QStringLiteral("funCGC")).value();
}

// Refills the combo for the current record. The record's own fund is read first and passed to the
// rule along with the state, since the choice offered depends on both.
void TfrmRentabFundosDet::DoChangeFilter()
{
    const QString proprio = Dados()->fieldByName(QStringLiteral("funCGC")).asString();
    // Inserindo is tested first, so a new record counts as an inclusion even if Editando is true
    // for it as well.
    const TModoFundosRentab modo = Inserindo() ? TModoFundosRentab::Inclusao
                                  : Editando() ? TModoFundosRentab::Edicao
                                               : TModoFundosRentab::Visualizacao;
    const QStringList fundos = FundosRentabilidade(*ConexaoBase, EmpresaAtual, MesAnoAtual, Membro.QuaID, modo, proprio);
    // The list is recreated on each call, so funds offered for an earlier record do not mix with
    // those of this one.
    sqlFundos->close();
    sqlFundos->createDataSet();
    for (const QString &f : fundos) {
        sqlFundos->append();
        sqlFundos->fieldByName(QStringLiteral("cnpjFundo")).setValue(f);
        sqlFundos->fieldByName(QStringLiteral("CNPJ")).setValue(FormataCPFCNPJ(f));
        sqlFundos->post();
    }
    sqlFundos->first();
    // Selects the fund only after the list is filled, so that the key has an entry to match.
    cmbCGC->setKeyValue(proprio);
    // Called directly so that the labels match the record even if setting the key signals no
    // change.
    cmbCGCClick();
}

void TfrmRentabFundosDet::cmbCGCClick()
{
    AmpulhetaEscopo ampulheta;
    const QString fundo = cmbCGC->keyValue().toString();
    // With no fund chosen there is nothing to look up: the labels are emptied, so they do not
    // describe the previous fund, and the record is left as it is.
    if (fundo.isEmpty()) {
        lblFIQE->clear();
        lblMnemonico->clear();
        return;
    }
    // Writes only a different fund, so the call from DoChangeFilter with the record's own fund
    // changes nothing, and a viewed record is never written.
    if (Editando() && Dados()->fieldByName(QStringLiteral("funCGC")).asString() != fundo)
        Dados()->fieldByName(QStringLiteral("funCGC")).setValue(fundo);
    const TDescricaoFundo d = DescricaoFundo(*ConexaoBase, EmpresaAtual, fundo);
    lblFIQE->setText(d.FundoCotas);
    lblMnemonico->setText(d.Mnemonico);
}

// --- the members ---------------------------------------------------------------------------

TfrmRentabDifDet::TfrmRentabDifDet(QWidget *owner) : TfrmRentabFundosDet(RentabDiferimento, owner) {}

// Like its sibling it adds no behaviour; a separate type lets AbreListaMembro be told which detail
// to create without passing the row to it.
TfrmRentabBenDet::TfrmRentabBenDet(QWidget *owner) : TfrmRentabFundosDet(RentabBeneficio, owner) {}

// Both phases share the list class; only the row and the detail type differ, and they must name
// the same phase.
void AbreRentabDif()
{
    AbreListaMembro<TfrmRentabFundos, TfrmRentabDifDet>(RentabDiferimento);
}

void AbreRentabBen()
{
    AbreListaMembro<TfrmRentabFundos, TfrmRentabBenDet>(RentabBeneficio);
}
