/*
 * Shows a month's values for a chosen fund in a grid, with one window design driven by a row of
 * the member table. The opening functions count the member's funds, then create the window or
 * reuse the open one and set its caption. In the window, a change of fund, month or plan type
 * saves the grid first, then refills the fund lists and loads the values of the resulting choice.
 * The keys come from ChavesResOutrosValores for the grid's parameters as well as for the zero
 * fill, so both address the same rows.
 */
#include "assets/ResOutrosValores.h"

#include "assets/DetalheBens.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <typeinfo>

namespace resoutrosvalores_janela {

// Picks the parameter type from the variant's own type, so an invalid QDate is still bound as a
// date. Whatever is neither date nor int, plan type being the int case, goes as a string.
vek::FieldType TipoDoValor(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return vek::FieldType::Date;
    if (v.typeId() == QMetaType::Int)
        return vek::FieldType::Integer;
    return vek::FieldType::String;
}

// A list of funds whose column Fundo shows the CNPJ with its mask.
vek::data::DataSet *ListaFundos(QObject *dono, const char *nome, const QString &sql = {})
{
    auto *d = new vek::data::DataSet(dono);
    d->setObjectName(QLatin1String(nome));
    d->setConnection(ConexaoBase);
    d->setReadOnly(true);
    // The main fund list comes without SQL, as its text depends on the month; AntesDeCarregar sets
    // it before opening.
    if (!sql.isEmpty())
        d->setSql(sql);
    // The mask is applied for display alone; other readers of the text get the stored digits.
    d->addField(QStringLiteral("Fundo"), vek::FieldType::String, 14).onGetText = [](vek::data::Field &c,
                                                                                   bool exibicao) {
        return exibicao ? FormataCPFCNPJ(c.asString()) : c.asString();
    };
    return d;
}

QString Texto(const QVariant &v)
{
    return vek::sql::isNull(v) ? QString() : v.toString();
}

// T is the concrete class to create, while classe is the name its base has in the member table.
// The remaining arguments go to T's constructor.
template <class T, class... A>
T *AbreMembro(const char *classe, int tipoPlano, A &&...args)
{
    const TResOutrosValores &m = MembroResOutrosValores(QLatin1String(classe));
    // Counting comes first, so with no fund the exception leaves an already open window untouched.
    if (ContaFundosResOutros(*ConexaoBase, m, EmpresaAtual, tipoPlano, MesAnoAtual) == 0)
        throw EVekError(SemFundosResOutros);
    // Asked before AbreFormulario, since afterwards a window exists either way and a reused one
    // could not be told from a new one.
    const bool aberta = formvek_Procura(typeid(T), T::ChaveFormulario()) != nullptr;
    T *frm = nullptr;
    AbreFormulario(frm, T::ChaveFormulario(), std::forward<A>(args)...);
    // A new window got its plan type through the constructor; one that was already open still has
    // the type of its last opening.
    if (aberta && m.PorTipoPlano)
        frm->MudaTipoPlano(tipoPlano);
    MostraMDI(frm);
    // Set at every opening, because the constructor knows just the general caption and
    // MudaTipoPlano leaves the title alone.
    frm->setWindowTitle(LegendaResOutrosValores(m, tipoPlano));
    return frm;
}

} // namespace resoutrosvalores_janela

// The window keeps a reference to m, not a copy, so m must outlive it; the rows of the static
// member table do.
TFrmResultadosFundos::TFrmResultadosFundos(const TResOutrosValores &m, int tipoPlano, QWidget *owner)
    : TfrmGradeQuadro(owner, GradeResOutrosValores(m)), membro_(m), tipoPlano_(tipoPlano)
{
    using namespace resoutrosvalores_janela;
    setWindowTitle(QString::fromUtf8(m.Legenda));
    QuadroBase = m.QuaID;
    ValidaQuadros = QString::number(m.QuaID);
    grpQ2 = dbControle;
    grpQ2->setObjectName(QStringLiteral("grpQ2"));
    btnValida->setToolTip(QStringLiteral("Valida este quadro"));
    btnDesfaz->setToolTip(QStringLiteral("Desfaz última ação realizada na tela"));
    btnSair->setText(QStringLiteral("Sair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));

    sqlFundos = ListaFundos(this, "sqlFundos");
    srcFundos = new vek::data::DataSource(sqlFundos, this);
    sqlCnpjFiqe = ListaFundos(this, "sqlCnpjFiqe", SqlCnpjFiqeResOutros());
    srcCnpjFiqe = new vek::data::DataSource(sqlCnpjFiqe, this);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlFundos"));
    auto *grade = new QGridLayout(painel);
    grade->setContentsMargins(6, 4, 6, 4);
    auto *lblCGC = new QLabel(QStringLiteral("CNPJ do FIE :"), painel);
    cmbCGC = new vek::data::DBLookupComboBox(painel);
    cmbCGC->setObjectName(QStringLiteral("cmbCGC"));
    cmbCGC->setList(srcFundos, QStringLiteral("FUNCGC"), QStringLiteral("Fundo"));
    cmbCGC->setMinimumWidth(170);
    grade->addWidget(lblCGC, 0, 0);
    grade->addWidget(cmbCGC, 0, 1);
    // Null marks a member without a linked fund; FundoLigado and AntesDeCarregar test this pointer
    // rather than the member's flag.
    cmbCnpjFiqe = nullptr;
    if (m.FundoLigado) {
        auto *lblFiqe = new QLabel(QStringLiteral("CNPJ do FIFE :"), painel);
        cmbCnpjFiqe = new vek::data::DBLookupComboBox(painel);
        cmbCnpjFiqe->setObjectName(QStringLiteral("cmbCnpjFiqe"));
        cmbCnpjFiqe->setList(srcCnpjFiqe, QStringLiteral("cnpjFiqe"), QStringLiteral("Fundo"));
        cmbCnpjFiqe->setMinimumWidth(170);
        grade->addWidget(lblFiqe, 1, 0);
        grade->addWidget(cmbCnpjFiqe, 1, 1);
        vek::ui::connectGuarded(cmbCnpjFiqe, &vek::data::DBLookupComboBox::keyValueChanged, this,
                                [this] { cmbCnpjFiqeClick(); });
    }
    grade->setColumnStretch(2, 1);
    layJanela->insertWidget(0, painel);
    vek::ui::connectGuarded(cmbCGC, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbCGCClick(); });
    resize(555, 460);

    // Needs both boxes and data sets in place. Virtual calls made during construction stop at this
    // class, so an override in a member class would not run for this first load.
    CarregaFundos();
}

QString TFrmResultadosFundos::Fundo() const
{
    return resoutrosvalores_janela::Texto(cmbCGC->keyValue());
}

QString TFrmResultadosFundos::FundoLigado() const
{
    return cmbCnpjFiqe ? resoutrosvalores_janela::Texto(cmbCnpjFiqe->keyValue()) : QString();
}

// The lists of the company (and plan type, or month) on the funds the boxes
// showed while they still hold them, else on their first.
void TFrmResultadosFundos::AntesDeCarregar()
{
    using namespace resoutrosvalores_janela;
    // Remembered before the list is closed, to look the same fund up in the new list.
    const QVariant fundo = cmbCGC->keyValue();
    sqlFundos->close();
    sqlFundos->setSql(SqlFundosResOutros(membro_, MesAnoAtual));
    for (const auto &[nome, valor] : ParametrosFundosResOutros(membro_, EmpresaAtual, tipoPlano_, MesAnoAtual))
        DefineParametro(*sqlFundos, nome, valor, TipoDoValor(valor));
    sqlFundos->open();
    PosicionaLista(*sqlFundos, QStringLiteral("FUNCGC"), fundo);
    cmbCGC->setKeyValue(ValorAtualLista(sqlFundos, "FUNCGC"));
    if (!cmbCnpjFiqe)
        return;
    const QVariant ligado = cmbCnpjFiqe->keyValue();
    sqlCnpjFiqe->close();
    // Fundo() now gives the fund settled just above, which may differ from the one shown on entry.
    // The linked list depends on it, so the two lists must be refilled in this order.
    const QString escolhido = Fundo();
    // Without a fund there is nothing to bind to FUNCGC: the linked list stays closed and its box
    // disabled.
    if (!escolhido.isEmpty()) {
        DefineParametro(*sqlCnpjFiqe, QStringLiteral("FUNCGC"), escolhido, vek::FieldType::String);
        sqlCnpjFiqe->open();
        PosicionaLista(*sqlCnpjFiqe, QStringLiteral("cnpjFiqe"), ligado);
    }
    cmbCnpjFiqe->setEnabled(!escolhido.isEmpty());
    cmbCnpjFiqe->setKeyValue(ValorAtualLista(sqlCnpjFiqe, "cnpjFiqe"));
}

void TFrmResultadosFundos::Parametros()
{
    // GradeResOutrosValores takes the grid's key columns from this same function, so parameter
    // names and columns agree.
    for (const auto &[nome, valor] :
         ChavesResOutrosValores(membro_, EmpresaAtual, MesAnoAtual, tipoPlano_, Fundo(), FundoLigado()))
        grpQ2->AddParam(nome, valor, resoutrosvalores_janela::TipoDoValor(valor));
}

void TFrmResultadosFundos::CarregaFundos()
{
    Carrega();
}

void TFrmResultadosFundos::Decora()
{
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(grpQ2, this);
}

void TFrmResultadosFundos::cmbCGCClick()
{
    // The box already shows the new fund here, so saving relies on the grid still having the
    // parameters of the previous load. Reloading before saving would lose what was typed.
    if (!Fundo().isEmpty()) {
        GravaValores(); // under the choice the values were loaded for
        CarregaFundos();
        Decora();
    }
    // Built after the reload, because refilling the lists can move the linked fund to another one.
    const vek::sql::Params chaves =
        ChavesResOutrosValores(membro_, EmpresaAtual, MesAnoAtual, tipoPlano_, Fundo(), FundoLigado());
    // A positive result means rows were inserted behind the grid's back, so it is loaded again to
    // show them. With 0 the grid is already up to date.
    if (CompletaZerosValores(*ConexaoBase, QLatin1String(membro_.Tabela), chaves, membro_.QuaID, MesAnoAtual) > 0) {
        Carrega();
        Decora();
    }
}

void TFrmResultadosFundos::FormShow()
{
    // Leaves a mark for the next DoChangeFilter, which then takes the fund choice path once.
    mostrando_ = true;
}

void TFrmResultadosFundos::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    // Showing the window runs the fund choice, zero fill included.
    if (mostrando_) {
        // Cleared before the call, so that an exception in it does not make the next change of
        // month or company count as a showing.
        mostrando_ = false;
        cmbCGCClick();
        return;
    }
    GravaValores(); // under the reference the values were typed for
    CarregaFundos();
    Decora();
}

void TFrmResultadosFundos::MudaTipoPlano(int tipo)
{
    // Asking for the type already shown neither saves nor reloads.
    if (tipo == tipoPlano_)
        return;
    // Must precede the assignment: the lists and the grid's parameters are built from tipoPlano_.
    // Unlike a fund choice, this path adds no zeros.
    GravaValores();
    tipoPlano_ = tipo;
    CarregaFundos();
    Decora();
}

// --- the members ------------------------------------------------------------------------

TFrmResOutrosValores::TFrmResOutrosValores(int tipoPlano, QWidget *owner)
    : TFrmResultadosFundos(MembroResOutrosValores(QStringLiteral("TFrmResOutrosValores")), tipoPlano, owner)
{
}

// The name must be one in the member table, otherwise the look-up throws before the window is
// built.
TFrmResOutrosValoresFIFE::TFrmResOutrosValoresFIFE(int tipoPlano, QWidget *owner)
    : TFrmResultadosFundos(MembroResOutrosValores(QStringLiteral("TFrmResOutrosValoresFIFE")), tipoPlano, owner)
{
}

// Plan type 0 is a filler: this member is not divided by plan type, so the number enters neither
// its queries nor its keys.
TFrmResOutrosValoresFIE::TFrmResOutrosValoresFIE(QWidget *owner)
    : TFrmResultadosFundos(MembroResOutrosValores(QStringLiteral("TFrmResOutrosValoresFIE")), 0, owner)
{
}

TFrmResOutrosValoresFIF::TFrmResOutrosValoresFIF(QWidget *owner)
    : TFrmResultadosFundos(MembroResOutrosValores(QStringLiteral("TFrmResOutrosValoresFIF")), 0, owner)
{
}

TFrmResultadosFundos *AbreResOutrosValores(int tipoPlano)
{
    // The type is passed twice: first for the count and the caption, then for the constructor.
    return resoutrosvalores_janela::AbreMembro<TfrmOutrosValoresNovo>("TFrmResOutrosValores", tipoPlano, tipoPlano);
}

TFrmResultadosFundos *AbreResOutrosValoresFIFE(int tipoPlano)
{
    return resoutrosvalores_janela::AbreMembro<TfrmOutrosValoresFIFENovo>("TFrmResOutrosValoresFIFE", tipoPlano,
                                                                          tipoPlano);
}

TFrmResultadosFundos *AbreResOutrosValoresFIE()
{
    // The 0 serves the count and caption; no argument follows it, as this constructor takes no
    // plan type.
    return resoutrosvalores_janela::AbreMembro<TfrmOutrosValoresNovoFIE>("TFrmResOutrosValoresFIE", 0);
}

TFrmResultadosFundos *AbreResOutrosValoresFIF()
{
    return resoutrosvalores_janela::AbreMembro<TfrmOutrosValoresFIFNovo>("TFrmResOutrosValoresFIF", 0);
}
