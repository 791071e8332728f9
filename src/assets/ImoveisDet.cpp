/*
 * Builds and runs the window for one real-estate line, with a row of Membros choosing its quadro,
 * operation, situation and coverage. The constructor creates the lists still closed; FormShow then
 * opens groups, properties and types in that order, because the group found is a parameter of the
 * types, and gives a new line its first values. After that the line's fields lead: CampoMudou
 * moves the property panel and the type list to what the line holds. Two sources share sqlImoveis,
 * so the panel can go blank while the RGI box keeps its list. VerificaGravacao checks, completes
 * and stores a new line.
 */
#include "assets/ImoveisDet.h"

#include "assets/JanelaDetalheBens.h"
#include "assets/LinhasBens.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "plans/CadImoveis.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <array>

namespace imoveisdet_detail {

using C = TCoberturaImovel;

// Class, master, caption, quadro, code and situation of a new line, coverage
// value, characters of the value, type read again on saving, focus to the
// exit button.
constexpr std::array<TMembroImoveis, 6> Membros{{
    {{"TFrmBensLivresImoveisDet", "TFrmBensLivres", "Quadro 19A - Imóveis", 245}, "L", "N", C::SomenteLeitura, 10,
     true, false},
    {{"TFrmBensVinculadosPnImoveisDet", "TFrmBensVinculadosPn", "Quadro 19 - Imóveis", 60}, "S", "N", C::Editavel, 10,
     true, false},
    {{"TFrmBensVinculadosPbImoveisDet", "TFrmBensVinculadosPb", "Quadro 19 - Imóveis", 60}, "S", "B", C::Editavel, 10,
     true, false},
    {{"TFrmAtivosTotaisBensVincImoveisDet", "TFrmAtivosTotais", "Quadro 19 - Imóveis", 60}, "S", "N", C::Ausente, 15,
     false, true},
    {{"TFrmAtivosTotaisBensVincImoveisBloqDet", "TFrmAtivosTotais", "Quadro 19 - Imóveis", 60}, "S", "B", C::Ausente,
     15, false, false},
    {{"TFrmAtivosTotaisBensLivresImoveisDet", "TFrmAtivosTotais", "Quadro 19A - Imóveis", 245}, "L", "N", C::Ausente,
     15, true, false},
}};

// Shared by both property queries, so the RGI box and the panel find the same fields whichever of
// the two is open. The I. prefix ties the list to the alias Imoveis has in those queries.
const char *const ColunasImoveis =
    "I.imoCodigo, I.entCodigo, I.imoRGI, I.imoEndereco, I.imoCidade, I.imoBairro, I.ufSigla, I.imoDataAquisicao, "
    "I.imoDataVenda, I.imoCartorio, I.imoValorM2, I.imoCEP";

} // namespace imoveisdet_detail

// The rows have static storage, so a span, or a reference or pointer to a row kept by a window,
// stays valid for the whole run.
std::span<const TMembroImoveis> MembrosImoveis()
{
    return imoveisdet_detail::Membros;
}

// DISTINCT is needed because the join gives one row per real-estate type: a group with three such
// types would otherwise be listed three times. Each piece ends in a space so that the next can be
// appended. The order by code decides which group a new tied line starts with.
QString SqlGruposImoveis(TFamiliaBens familia, QDate mes)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT G.grpCodigo, G.grpNome, G.grpMesAnoFim FROM Grupos G, GruposBens GB, TiposBens B "
        "WHERE G.grpCodigo = GB.grpCodigo AND GB.bemCodigo = B.bemCodigo AND B.bemIndicador = 'I' ");
    sql += GrupoEscolhivel(familia, mes) ? QStringLiteral("AND G.grpCodigo > '1' AND G.grpCodigo < '4' ")
                                         : QStringLiteral("AND G.grpCodigo = '0' ");
    return sql + QStringLiteral("ORDER BY G.grpCodigo");
}

// Free ('L') and tied ('S') lines are checked together, so a property on a free line is not
// offered to a tied one in the same month. The OR branch keeps the line's own property in the
// list; without it, editing a line would find its current RGI missing. entCodigo appears twice but
// is one parameter.
QString SqlImoveisOferecidos()
{
    return QStringLiteral("SELECT %1 FROM Imoveis I WHERE I.entCodigo = :entCodigo "
                          "AND (I.imoCodigo = :imoCodigoAtual OR NOT EXISTS (SELECT 1 FROM BensVinculados BV "
                          "WHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = :mrfMesAno "
                          "AND BV.bmvOperacaoVinculada IN ('L', 'S') AND BV.imoCodigo = I.imoCodigo)) "
                          "ORDER BY I.imoRGI, I.imoEndereco")
        .arg(QLatin1String(imoveisdet_detail::ColunasImoveis));
}

QString SqlImovelLinha()
{
    return QStringLiteral("SELECT %1 FROM Imoveis I WHERE I.imoCodigo = :imoCodigo AND I.entCodigo = :entCodigo")
        .arg(QLatin1String(imoveisdet_detail::ColunasImoveis));
}

// Text that is not a number converts to 0 and is refused with the other non-positive codes: 0 and
// -1 fail, 1 passes. The empty result at the end tests as no failure in VerificaGravacao.
TFalhaLinha ValidaImovel(const QVariant &imoCodigo)
{
    if (vek::sql::isNull(imoCodigo) || imoCodigo.toInt() <= 0)
        return {QStringLiteral("cmbRGI"), QStringLiteral("O número do RGI do imóvel deve ser preenchido")};
    return {};
}

// The family comes from the master's own row, not from the operation letter. Outside the tied
// family the group argument is ignored and "0" is written: grupo "2" is stored as "2" in a tied
// window and as "0" in a free one. The property's company is the line's company.
std::vector<std::pair<QString, QVariant>> ValoresLinhaImovel(const TMembroImoveis &membro, const QString &grupo,
                                                             const QString &empresa, QDate mes)
{
    const bool vinculados = MembroBens(QLatin1String(membro.Mestre)).Familia == TFamiliaBens::Vinculados;
    return {
        {QStringLiteral("entCodigo"), empresa},
        {QStringLiteral("mrfMesAno"), mes},
        {QStringLiteral("TpmID"), MarcacaoNaoInformada},
        {QStringLiteral("TpnID"), NegociacaoNaoInformada},
        {QStringLiteral("bmvOperacaoVinculada"), QString::fromLatin1(membro.Operacao)},
        {QStringLiteral("bmvSituPlano"), QString::fromLatin1(membro.Situacao)},
        {QStringLiteral("grpCodigo"), vinculados ? grupo : QStringLiteral("0")},
        {QStringLiteral("entCodigoImovel"), empresa},
    };
}

// --- the window ----------------------------------------------------------------------------

TFrmDetalheImoveis::TFrmDetalheImoveis(const TMembroImoveis &membro, QWidget *owner)
    : TFrmDetalheMembroBens(membro, owner)
{
    using namespace imoveisdet_detail;
    using vek::data::createBound;
    using vek::data::DBEdit;
    auto *d = DataSource1;

    // The lists.
    srcImoveis = Lista("sqlImoveis", SqlImoveisOferecidos());
    sqlImoveis = srcImoveis->dataSet();
    // Set on each open, because AbreImoveis replaces the query and reopens the list. The mask puts
    // the punctuation in for display: 01234567 reads 01.234-567.
    sqlImoveis->afterOpen = [](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("imoCEP")).setEditMask(QStringLiteral("00\\.000\\-000;0;_"));
    };
    // A second source over the same data set. Detaching this one empties the property panel and
    // leaves the list of cmbRGI, which hangs on srcImoveis, untouched.
    srcDadosImoveis = new vek::data::DataSource(sqlImoveis, this);
    srcDadosImoveis->setObjectName(QStringLiteral("srcDadosImoveis"));

    // The controls, in tab order.
    if (Base.Familia != TFamiliaBens::Totais) {
        // Total windows get no group row, so SqlGrupos has to be tested before the group list is
        // opened. The box follows the line's group in tied windows alone; the query is built again
        // in FormShow with the month then current.
        CriaGrupos(SqlGruposImoveis(Base.Familia, MesAnoAtual), "cmbGrupoImoveis", "txtGrupoImoveis", 200,
                   Base.Familia == TFamiliaBens::Vinculados, true);
        layCampos->addRow(QStringLiteral("Grupo:"), Lado(cmbGrupo, txtGrupo));
    }
    // The type query is created as one that takes a group, so AbreBens must be given a code even
    // where the window has no group row; FormShow then passes "0".
    CriaBens("sqlBemImoveis", SqlTiposBensMes("V_BemImoveis", true), true, "cmbBemImoveis", "txtBemImoveis", true,
             "bemCodigo;bemNome", 270, "bemcodigo");
    layCampos->addRow(QStringLiteral("Bem:"), Lado(cmbBem, txtBem));

    cmbRGI = LookupDetalheBens(pnlCampos, "cmbRGI", d, "imocodigo", srcImoveis, "imoCodigo", "imoRGI;imoEndereco", 350);
    btnIncluiImovel = new QToolButton(pnlCampos);
    btnIncluiImovel->setObjectName(QStringLiteral("btnIncluiImovel"));
    btnIncluiImovel->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnIncluiImovel->setToolTip(QStringLiteral("Cadastrar novo imóvel"));
    auto *linhaRGI = new QHBoxLayout;
    linhaRGI->addWidget(cmbRGI, 1);
    linhaRGI->addWidget(btnIncluiImovel);
    layCampos->addRow(QStringLiteral(" Número do RGI:"), linhaRGI);

    // The property, read-only.
    pnlImoveis = new QGroupBox(QStringLiteral("Dados do imóvel"), pnlCampos);
    pnlImoveis->setObjectName(QStringLiteral("pnlImoveis"));
    auto *layImovel = new QFormLayout(pnlImoveis);
    // These edits are bound to the property list's current row, not to the line, so moving
    // sqlImoveis is what refreshes them. They are read-only because the register is not edited
    // from here.
    const auto dado = [this, layImovel](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = createBound<DBEdit>(pnlImoveis, QLatin1String(nome), srcDadosImoveis, QLatin1String(campo));
        e->setReadOnly(true);
        layImovel->addRow(rotulo, e);
        return e;
    };
    edtEndereco = dado("edtEndereco", "imoEndereco", QStringLiteral("Endereço"));
    edtBairro = dado("edtBairro", "imoBairro", QStringLiteral("Bairro"));
    edtCidade = dado("edtCidade", "imoCidade", QStringLiteral("Cidade"));
    edtUF = dado("edtUF", "ufSigla", QStringLiteral("UF"));
    edtCEP = dado("edtCEP", "imoCEP", QStringLiteral("CEP"));
    edtMetragem = dado("edtMetragem", "imoValorM2", QStringLiteral("Metragem"));
    edtCartorio = dado("edtCartorio", "imoCartorio", QStringLiteral("Cartório"));
    edtAquisicao = createBound<TKERVODBDateEdit>(pnlImoveis, QStringLiteral("edtAquisicao"), srcDadosImoveis,
                                                 QStringLiteral("imoDataAquisicao"));
    edtAquisicao->setReadOnly(true);
    layImovel->addRow(QStringLiteral("Aquisição"), edtAquisicao);
    layCampos->addRow(pnlImoveis);

    txtValor = createBound<DBEdit>(pnlCampos, QStringLiteral("txtValor"), d, QStringLiteral("bmvValorAvaliacao"));
    txtValor->setMaxChars(membro.TamanhoValor);
    layCampos->addRow(QStringLiteral("Valor do Imóvel"), txtValor);
    txtDataAvaliacao = createBound<TKERVODBDateEdit>(pnlCampos, QStringLiteral("txtDataAvaliacao"), d,
                                                     QStringLiteral("bmvDataAvaliacao"));
    txtDataAvaliacao->setCheckOnExit(true);
    txtDataAvaliacao->setCalendarTitle(QStringLiteral("Selecione uma data"));
    layCampos->addRow(QStringLiteral("Última avaliação"), txtDataAvaliacao);
    // Where the member has no coverage, the pointer keeps its nullptr from the header and
    // RegistraCampos tests it before naming the control.
    if (membro.Cobertura != TCoberturaImovel::Ausente) {
        txtValorCobertura = createBound<DBEdit>(pnlCampos, QStringLiteral("txtValorCobertura"), d,
                                                QStringLiteral("bmvValorCobertura"));
        txtValorCobertura->setMaxChars(10);
        // Built read-only, it stays grey whatever the edit mode.
        txtValorCobertura->setReadOnly(membro.Cobertura == TCoberturaImovel::SomenteLeitura);
        layCampos->addRow(QStringLiteral("Valor de Cobertura"), txtValorCobertura);
    }

    // The handler goes through runGuarded because an exception must not leave a Qt slot.
    connect(cmbRGI, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this] { vek::ui::runGuarded([this] { cmbRGIClick(); }, this); });
    vek::ui::connectGuarded(btnIncluiImovel, &QToolButton::clicked, this, [this] { btnIncluiImovelClick(); });
    resize(470, 520);
}

// The offered properties (editing) or the line's own (viewing).
void TFrmDetalheImoveis::AbreImoveis()
{
    // Closed before the text and parameters change, since the two modes use different queries with
    // different parameters.
    sqlImoveis->close();
    if (Editando()) {
        sqlImoveis->setSql(SqlImoveisOferecidos());
        DefineParametro(*sqlImoveis, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*sqlImoveis, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
        // This is the property the line had when first shown, not the one now in the field. If the
        // user moves from property 7 to 9 and the list is read again, 7 is still offered.
        DefineParametro(*sqlImoveis, QStringLiteral("imoCodigoAtual"), imoCodigoAtual_, vek::FieldType::Integer);
    } else {
        // Viewing asks for the line's own property by key, with the company taken from the line,
        // so it is found even when other lines report it.
        sqlImoveis->setSql(SqlImovelLinha());
        DefineParametro(*sqlImoveis, QStringLiteral("imoCodigo"), Linha("imoCodigo"), vek::FieldType::Integer);
        DefineParametro(*sqlImoveis, QStringLiteral("entCodigo"), Linha("entCodigo"), vek::FieldType::String);
    }
    sqlImoveis->open();
    MostraImovelDaLinha();
}

// The panel shows the line's property; a line without one shows nothing until one is chosen.
void TFrmDetalheImoveis::MostraImovelDaLinha()
{
    const QVariant imovel = Linha("imoCodigo");
    // The source is detached because the list always stands on some row once it has any: left
    // attached, the panel would show a property the line does not name.
    if (vek::sql::isNull(imovel)) {
        srcDadosImoveis->setDataSet(nullptr);
        return;
    }
    PosicionaLista(*sqlImoveis, QStringLiteral("imoCodigo"), imovel);
    srcDadosImoveis->setDataSet(sqlImoveis);
}

void TFrmDetalheImoveis::FormShow()
{
    // The rest runs once per window; a later show, or one without data, must not reopen the lists
    // or write first values over the line again.
    if (!PrimeiraExibicao())
        return;

    // The groups of the month; a new tied line takes the first.
    QString grupo = QStringLiteral("0");
    if (SqlGrupos) {
        SqlGrupos->close();
        SqlGrupos->setSql(SqlGruposImoveis(Base.Familia, MesAnoAtual));
        SqlGrupos->open();
        if (!GrupoEscolhivel(Base.Familia, MesAnoAtual))
            cmbGrupo->setEnabled(false);
        // The order matters: a new line first takes the group the list opened on, then the list is
        // placed on the line's group, and the code read back selects the types opened below. With
        // groups 2 and 3 listed, a new line takes "2" and AbreBens receives "2".
        if (Base.Familia == TFamiliaBens::Vinculados) {
            if (Inserindo())
                Grava("grpCodigo", ValorAtualLista(SqlGrupos, "grpCodigo"));
            PosicionaLista(*SqlGrupos, QStringLiteral("grpCodigo"), Linha("grpCodigo"));
            grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
        }
        txtGrupo->setText(ValorAtualLista(SqlGrupos, "grpNome").toString());
    }

    // The properties and the types.
    imoCodigoAtual_ = vek::sql::isNull(Linha("imoCodigo")) ? QVariant(-1) : Linha("imoCodigo");
    // Needs imoCodigoAtual_, set just above, since the query for editing binds it; -1 stands for a
    // line that names no property yet.
    AbreImoveis();
    AbreBens(grupo);
    btnIncluiImovel->setEnabled(Editando());

    // First values for a new line. When all properties are already reported the list is empty,
    // imoCodigo is left as it was, and ValidaImovel refuses the line on saving if it names none.
    if (Inserindo()) {
        if (Base.Familia != TFamiliaBens::Vinculados)
            Grava("grpCodigo", QStringLiteral("0"));
        if (!sqlImoveis->isEmpty()) {
            sqlImoveis->first();
            Grava("imoCodigo", ValorAtualLista(sqlImoveis, "imoCodigo"));
        }
        sqlBem->first();
        Grava("bemCodigo", ValorAtualLista(sqlBem, "bemCodigo"));
    }
    // Brings the type list back to the line's own type and shows its name, after the opening and
    // the writes above may have moved it.
    BemEscolhido();
    RegistraCampos();
}

void TFrmDetalheImoveis::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    RegistraCampo(QStringLiteral("txtValor"), bens, QStringLiteral("bmvValorAvaliacao"),
                  QStringLiteral("Valor do Imóvel"), 2);
    RegistraCampo(QStringLiteral("cmbBemImoveis"), bens, QStringLiteral("bemcodigo"), QStringLiteral("Bem:"), 0);
    RegistraCampo(QStringLiteral("cmbRGI"), bens, QStringLiteral("imoCodigo"), QStringLiteral(" Número do RGI:"), 0);
    if (txtValorCobertura)
        RegistraCampo(QStringLiteral("txtValorCobertura"), bens, QStringLiteral("bmvValorCobertura"),
                      QStringLiteral("Valor de Cobertura"), 0);
}

// A search that fails can leave the list on another type, so the name is shown when the list's
// code and the line's agree, ignoring case: "im1" matches "IM1". A null on either side clears the
// box.
void TFrmDetalheImoveis::MostraNomeBem()
{
    const QVariant atual = ValorAtualLista(sqlBem, "bemCodigo");
    const QVariant linha = Linha("bemCodigo");
    const bool mesmo = !vek::sql::isNull(atual) && !vek::sql::isNull(linha)
                       && atual.toString().compare(linha.toString(), Qt::CaseInsensitive) == 0;
    txtBem->setText(mesmo ? ValorAtualLista(sqlBem, "bemNome").toString() : QString());
}

// Unlike the base version, this goes by the line's field, not by the box's key, and does not call
// TipoEscolhido.
void TFrmDetalheImoveis::BemEscolhido()
{
    if (Dados())
        PosicionaLista(*sqlBem, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    MostraNomeBem();
}

// The list is placed before the source is attached again, so a panel that was blank shows the
// chosen property at once and not the row the list stood on before.
void TFrmDetalheImoveis::cmbRGIClick()
{
    PosicionaLista(*sqlImoveis, QStringLiteral("imoCodigo"), cmbRGI->keyValue());
    if (!srcDadosImoveis->dataSet())
        srcDadosImoveis->setDataSet(sqlImoveis);
}

// A null field means the whole row may have changed and counts as a change of imoCodigo. The list
// must be open, because rows can be shown before FormShow has opened it. The base then handles
// group and type.
void TFrmDetalheImoveis::CampoMudou(vek::data::Field *campo)
{
    if (Dados() && Dados()->isActive() && Mudou(campo, "imoCodigo") && sqlImoveis->isActive())
        MostraImovelDaLinha();
    TFrmDetalheLinhaBens::CampoMudou(campo);
}

void TFrmDetalheImoveis::MostraBem()
{
    const bool achado = PosicionaLista(*sqlBem, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    // AtualizandoBem is set while GravaBemDaLista writes the type; without this test that write
    // could lead back to GrupoEscolhido and repeat itself. A null type is not searched for, and
    // its name box is simply cleared.
    if (!achado && !AtualizandoBem && !vek::sql::isNull(Linha("bemCodigo"))) {
        // A type the list does not hold: the tied windows look for it in the group's list again.
        if (cmbGrupo && Base.Familia == TFamiliaBens::Vinculados)
            GrupoEscolhido();
        else
            BemEscolhido();
        return;
    }
    MostraNomeBem();
}

// Viewing: the property of the line moved to.
void TFrmDetalheImoveis::NavegadorClicado()
{
    // The query for viewing holds one property, so moving in the list is not enough: it has to run
    // again with the new line's keys.
    AbreImoveis();
}

void TFrmDetalheImoveis::btnIncluiImovelClick()
{
    QString empresa;
    int codigo = 0;
    // A cancelled registration leaves the line and the list as they were.
    if (!IncluiNovoImovel(empresa, codigo))
        return;
    // Read again: the new property is on no line, so it is offered.
    AbreImoveis();
    // The list must stand on the new property before the write below, which takes its value from
    // the current row.
    sqlImoveis->locate(QStringLiteral("entCodigo;imoCodigo"), QVariantList{empresa, codigo});
    if (!Editando())
        Dados()->edit();
    Grava("imoCodigo", ValorAtualLista(sqlImoveis, "imoCodigo"));
}

void TFrmDetalheImoveis::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Taking the focus away makes the edit in use finish its input before the values are read and
    // stored.
    if (Membro.FocoSairAoGravar)
        btnSair->setFocus();
    // Runs for edited lines too, so it has to stay above the return for lines that are not new.
    if (Membro.ReleTipo && Editando())
        Grava("bemCodigo", ValorAtualLista(sqlBem, "bemCodigo"));
    if (!Inserindo())
        return; // an edited line keeps its number, code, situation, group and property company
    if (cmbRGI->currentIndex() >= 0 && PosicionaLista(*sqlImoveis, QStringLiteral("imoCodigo"), cmbRGI->keyValue()))
        Grava("imoCodigo", ValorAtualLista(sqlImoveis, "imoCodigo"));
    // Checked before the fixed columns are written and the line is stored: the exception stops the
    // save with the focus already on the box to correct.
    if (const TFalhaLinha falha = ValidaImovel(Linha("imoCodigo"))) {
        cmbRGI->setFocus();
        throw EVekError(falha.Mensagem);
    }
    const QString grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
    for (const auto &[campo, valor] : ValoresLinhaImovel(Membro, grupo, EmpresaAtual, MesAnoAtual))
        d.fieldByName(campo).setValue(valor);
    // Numbered and stored in one transaction, the number left in the open master; the
    // navigator then finds nothing pending.
    DeixaUltimoBmvIDMembro(Base, GravaLinhaNova(d, true));
}

void TFrmDetalheImoveis::FormClose(AcaoFechamento &Acao)
{
    // The panel is detached before the base closes the lists, so its edits are not left bound to a
    // closing data set.
    srcDadosImoveis->setDataSet(nullptr);
    TFrmDetalheLinhaBens::FormClose(Acao);
}
