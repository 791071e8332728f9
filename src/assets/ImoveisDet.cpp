#include "assets/ImoveisDet.h"

#include "assets/AtivosTotais.h"
#include "assets/BensLivres.h"
#include "assets/BensVinculados.h"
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
// exit button, numbering.
constexpr std::array<TMembroImoveis, 6> Membros{{
    {"TFrmBensLivresImoveisDet", "TFrmBensLivres", "Quadro 19A - Imóveis", 245, "L", "N", C::SomenteLeitura, 10, true,
     false, &TFrmBensLivres::GravaLinha},
    {"TFrmBensVinculadosPnImoveisDet", "TFrmBensVinculadosPn", "Quadro 19 - Imóveis", 60, "S", "N", C::Editavel, 10,
     true, false, &TFrmBensVinculadosPn::GravaLinha},
    {"TFrmBensVinculadosPbImoveisDet", "TFrmBensVinculadosPb", "Quadro 19 - Imóveis", 60, "S", "B", C::Editavel, 10,
     true, false, &TFrmBensVinculadosPb::GravaLinha},
    {"TFrmAtivosTotaisBensVincImoveisDet", "TFrmAtivosTotais", "Quadro 19 - Imóveis", 60, "S", "N", C::Ausente, 15,
     false, true, &TFrmAtivosTotais::GravaLinha},
    {"TFrmAtivosTotaisBensVincImoveisBloqDet", "TFrmAtivosTotais", "Quadro 19 - Imóveis", 60, "S", "B", C::Ausente,
     15, false, false, &TFrmAtivosTotais::GravaLinha},
    {"TFrmAtivosTotaisBensLivresImoveisDet", "TFrmAtivosTotais", "Quadro 19A - Imóveis", 245, "L", "N", C::Ausente,
     15, true, false, &TFrmAtivosTotais::GravaLinha},
}};

const char *const ColunasImoveis =
    "I.imoCodigo, I.entCodigo, I.imoRGI, I.imoEndereco, I.imoCidade, I.imoBairro, I.ufSigla, I.imoDataAquisicao, "
    "I.imoDataVenda, I.imoCartorio, I.imoValorM2, I.imoCEP";

} // namespace imoveisdet_detail

std::span<const TMembroImoveis> MembrosImoveis()
{
    return imoveisdet_detail::Membros;
}

const TMembroImoveis &MembroImoveis(const QString &classe)
{
    return MembroPorClasse(MembrosImoveis(), classe, "imóveis");
}

TClasseDetalhe ClasseImoveisDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheImoveis>(&MembroImoveis(QLatin1String(classe)));
}

QString SqlGruposImoveis(TFamiliaBens familia, QDate mes)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT G.grpCodigo, G.grpNome, G.grpMesAnoFim FROM Grupos G, GruposBens GB, TiposBens B "
        "WHERE G.grpCodigo = GB.grpCodigo AND GB.bemCodigo = B.bemCodigo AND B.bemIndicador = 'I' ");
    sql += GrupoEscolhivel(familia, mes) ? QStringLiteral("AND G.grpCodigo > '1' AND G.grpCodigo < '4' ")
                                         : QStringLiteral("AND G.grpCodigo = '0' ");
    return sql + QStringLiteral("ORDER BY G.grpCodigo");
}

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

TFalhaLinha ValidaImovel(const QVariant &imoCodigo)
{
    if (vek::sql::isNull(imoCodigo) || imoCodigo.toInt() <= 0)
        return {QStringLiteral("cmbRGI"), QStringLiteral("O número do RGI do imóvel deve ser preenchido")};
    return {};
}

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
    : TFrmDetalheLinhaBens(owner), Membro(membro), Base(MembroBens(QLatin1String(membro.Mestre)))
{
    using namespace imoveisdet_detail;
    using vek::data::createBound;
    using vek::data::DBEdit;
    setObjectName(QLatin1String(membro.Classe).mid(1));
    setWindowTitle(QString::fromUtf8(membro.Legenda));
    QuadroBase = membro.Quadro;
    ValidaQuadros = QString::number(membro.Quadro);
    FechaAoGravar = true; // and only once the line is stored
    auto *d = DataSource1;

    // The lists.
    if (Base.Familia != TFamiliaBens::Totais) {
        srcGrupos = ListaDetalheBens(this, "SqlGrupos", SqlGruposImoveis(Base.Familia, MesAnoAtual));
        SqlGrupos = srcGrupos->dataSet();
    }
    srcBemImoveis = ListaDetalheBens(this, "sqlBemImoveis", SqlTiposBensMes("V_BemImoveis", true));
    sqlBemImoveis = srcBemImoveis->dataSet();
    DefineListaBens(sqlBemImoveis, true);
    srcImoveis = ListaDetalheBens(this, "sqlImoveis", SqlImoveisOferecidos());
    sqlImoveis = srcImoveis->dataSet();
    sqlImoveis->afterOpen = [](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("imoCEP")).setEditMask(QStringLiteral("00\\.000\\-000;0;_"));
    };
    srcDadosImoveis = new vek::data::DataSource(sqlImoveis, this);
    srcDadosImoveis->setObjectName(QStringLiteral("srcDadosImoveis"));

    const auto combo = [this, d](const char *nome, const char *campo, vek::data::DataSource *lista, const char *chave,
                                 const char *mostra, int largura) {
        auto *c = createBound<vek::data::DBLookupComboBox>(pnlCampos, QLatin1String(nome), d, QLatin1String(campo));
        c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
        c->view()->setMinimumWidth(largura);
        return c;
    };
    const auto linha = [this](const QString &rotulo, QWidget *a, QWidget *b) {
        auto *l = new QHBoxLayout;
        l->addWidget(a);
        l->addWidget(b, 1);
        layCampos->addRow(rotulo, l);
    };

    // The controls, in tab order.
    if (SqlGrupos) {
        cmbGrupoImoveis = combo("cmbGrupoImoveis", "grpCodigo", srcGrupos, "grpCodigo", "grpCodigo", 200);
        cmbGrupoImoveis->setEnabled(false);
        txtGrupoImoveis = DescricaoDetalheBens(pnlCampos, "txtGrupoImoveis", QStringLiteral("Nome do Grupo"));
        linha(QStringLiteral("Grupo:"), cmbGrupoImoveis, txtGrupoImoveis);
    }
    cmbBemImoveis = combo("cmbBemImoveis", "bemcodigo", srcBemImoveis, "bemCodigo", "bemCodigo;bemNome", 270);
    txtBemImoveis = DescricaoDetalheBens(pnlCampos, "txtBemImoveis", QStringLiteral("Nome do Bem"));
    linha(QStringLiteral("Bem:"), cmbBemImoveis, txtBemImoveis);

    cmbRGI = combo("cmbRGI", "imocodigo", srcImoveis, "imoCodigo", "imoRGI;imoEndereco", 350);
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
    if (membro.Cobertura != TCoberturaImovel::Ausente) {
        txtValorCobertura = createBound<DBEdit>(pnlCampos, QStringLiteral("txtValorCobertura"), d,
                                                QStringLiteral("bmvValorCobertura"));
        txtValorCobertura->setMaxChars(10);
        // Built read-only, it stays grey whatever the edit mode.
        txtValorCobertura->setReadOnly(membro.Cobertura == TCoberturaImovel::SomenteLeitura);
        layCampos->addRow(QStringLiteral("Valor de Cobertura"), txtValorCobertura);
    }

    DataSource1->onDataChange = [this](vek::data::DataSource &, vek::data::Field *f) { DataSource1DataChange(f); };
    if (cmbGrupoImoveis)
        connect(cmbGrupoImoveis, &vek::data::DBLookupComboBox::keyValueChanged, this,
                [this] { vek::ui::runGuarded([this] { cmbGrupoImoveisClick(); }, this); });
    connect(cmbBemImoveis, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this] { vek::ui::runGuarded([this] { cmbBemImoveisClick(); }, this); });
    connect(cmbRGI, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this] { vek::ui::runGuarded([this] { cmbRGIClick(); }, this); });
    vek::ui::connectGuarded(btnIncluiImovel, &QToolButton::clicked, this, [this] { btnIncluiImovelClick(); });
    resize(470, 520);
}

// The offered properties (editing) or the line's own (viewing).
void TFrmDetalheImoveis::AbreImoveis()
{
    sqlImoveis->close();
    if (Editando()) {
        sqlImoveis->setSql(SqlImoveisOferecidos());
        DefineParametro(*sqlImoveis, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*sqlImoveis, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
        DefineParametro(*sqlImoveis, QStringLiteral("imoCodigoAtual"), imoCodigoAtual_, vek::FieldType::Integer);
    } else {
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
    if (vek::sql::isNull(imovel)) {
        srcDadosImoveis->setDataSet(nullptr);
        return;
    }
    PosicionaLista(*sqlImoveis, QStringLiteral("imoCodigo"), imovel);
    srcDadosImoveis->setDataSet(sqlImoveis);
}

void TFrmDetalheImoveis::FormShow()
{
    if (!Dados() || mostrado_)
        return;
    mostrado_ = true;

    // The groups of the month; a new tied line takes the first.
    QString grupo = QStringLiteral("0");
    if (SqlGrupos) {
        SqlGrupos->close();
        SqlGrupos->setSql(SqlGruposImoveis(Base.Familia, MesAnoAtual));
        SqlGrupos->open();
        if (!GrupoEscolhivel(Base.Familia, MesAnoAtual))
            cmbGrupoImoveis->setEnabled(false);
        if (Base.Familia == TFamiliaBens::Vinculados) {
            if (Inserindo())
                Grava("grpCodigo", ValorAtualLista(SqlGrupos, "grpCodigo"));
            PosicionaLista(*SqlGrupos, QStringLiteral("grpCodigo"), Linha("grpCodigo"));
            grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
        }
        txtGrupoImoveis->setText(ValorAtualLista(SqlGrupos, "grpNome").toString());
    }

    // The properties and the types.
    imoCodigoAtual_ = vek::sql::isNull(Linha("imoCodigo")) ? QVariant(-1) : Linha("imoCodigo");
    AbreImoveis();
    AbreBens(grupo);
    btnIncluiImovel->setEnabled(Editando());

    if (Inserindo()) {
        if (Base.Familia != TFamiliaBens::Vinculados)
            Grava("grpCodigo", QStringLiteral("0"));
        if (!sqlImoveis->isEmpty()) {
            sqlImoveis->first();
            Grava("imoCodigo", ValorAtualLista(sqlImoveis, "imoCodigo"));
        }
        sqlBemImoveis->first();
        Grava("bemCodigo", ValorAtualLista(sqlBemImoveis, "bemCodigo"));
    }
    cmbBemImoveisClick();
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

void TFrmDetalheImoveis::MostraNomeBem()
{
    const QVariant atual = ValorAtualLista(sqlBemImoveis, "bemCodigo");
    const QVariant linha = Linha("bemCodigo");
    const bool mesmo = !vek::sql::isNull(atual) && !vek::sql::isNull(linha)
                       && atual.toString().compare(linha.toString(), Qt::CaseInsensitive) == 0;
    txtBemImoveis->setText(mesmo ? ValorAtualLista(sqlBemImoveis, "bemNome").toString() : QString());
}

void TFrmDetalheImoveis::cmbBemImoveisClick()
{
    if (Dados())
        PosicionaLista(*sqlBemImoveis, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    MostraNomeBem();
}

void TFrmDetalheImoveis::cmbGrupoImoveisClick()
{
    AbreBens(cmbGrupoImoveis->keyValue().toString());
    if (Editando()) {
        atualizandoBem_ = true;
        const auto fim = qScopeGuard([this] { atualizandoBem_ = false; });
        // The line keeps its type when the group holds it, else takes the group's first.
        Grava("bemCodigo", ValorAtualLista(sqlBemImoveis, "bemCodigo"));
    }
    MostraNomeBem();
}

void TFrmDetalheImoveis::cmbRGIClick()
{
    PosicionaLista(*sqlImoveis, QStringLiteral("imoCodigo"), cmbRGI->keyValue());
    if (!srcDadosImoveis->dataSet())
        srcDadosImoveis->setDataSet(sqlImoveis);
}

void TFrmDetalheImoveis::DataSource1DataChange(vek::data::Field *campo)
{
    vek::data::DataSet *d = Dados();
    if (!d || !d->isActive())
        return;
    auto e = [campo](const char *nome) {
        return !campo || campo->fieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    };
    if (SqlGrupos && Base.Familia == TFamiliaBens::Vinculados && e("grpCodigo")) {
        const bool mostra = SqlGrupos->isActive() && !vek::sql::isNull(Linha("grpCodigo"));
        if (mostra)
            PosicionaLista(*SqlGrupos, QStringLiteral("grpCodigo"), Linha("grpCodigo"));
        txtGrupoImoveis->setText(mostra ? ValorAtualLista(SqlGrupos, "grpNome").toString() : QString());
    }
    if (e("imoCodigo") && sqlImoveis->isActive())
        MostraImovelDaLinha();
    if (!e("bemCodigo") || !sqlBemImoveis->isActive())
        return;
    const bool achado = PosicionaLista(*sqlBemImoveis, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    if (!achado && !atualizandoBem_ && !vek::sql::isNull(Linha("bemCodigo"))) {
        // A type the list does not hold: the tied windows look for it in the group's list again.
        if (cmbGrupoImoveis && Base.Familia == TFamiliaBens::Vinculados)
            cmbGrupoImoveisClick();
        else
            cmbBemImoveisClick();
        return;
    }
    MostraNomeBem();
}

// Viewing: the property of the line moved to.
void TFrmDetalheImoveis::NavegadorClicado()
{
    AbreImoveis();
}

void TFrmDetalheImoveis::btnIncluiImovelClick()
{
    QString empresa;
    int codigo = 0;
    if (!IncluiNovoImovel(empresa, codigo))
        return;
    // Read again: the new property is on no line, so it is offered.
    AbreImoveis();
    sqlImoveis->locate(QStringLiteral("entCodigo;imoCodigo"), QVariantList{empresa, codigo});
    if (!Editando())
        Dados()->edit();
    Grava("imoCodigo", ValorAtualLista(sqlImoveis, "imoCodigo"));
}

void TFrmDetalheImoveis::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    if (Membro.FocoSairAoGravar)
        btnSair->setFocus();
    if (Membro.ReleTipo && Editando())
        Grava("bemCodigo", ValorAtualLista(sqlBemImoveis, "bemCodigo"));
    if (!Inserindo())
        return; // an edited line keeps its number, code, situation, group and property company
    if (cmbRGI->currentIndex() >= 0 && PosicionaLista(*sqlImoveis, QStringLiteral("imoCodigo"), cmbRGI->keyValue()))
        Grava("imoCodigo", ValorAtualLista(sqlImoveis, "imoCodigo"));
    if (const TFalhaLinha falha = ValidaImovel(Linha("imoCodigo"))) {
        cmbRGI->setFocus();
        throw EVekError(falha.Mensagem);
    }
    const QString grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
    for (const auto &[campo, valor] : ValoresLinhaImovel(Membro, grupo, EmpresaAtual, MesAnoAtual))
        d.fieldByName(campo).setValue(valor);
    // Numbered and stored in one transaction; the navigator then finds nothing pending.
    Membro.Grava(d, true);
}

QVariant TFrmDetalheImoveis::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("bmvID")).value() : QVariant();
}

void TFrmDetalheImoveis::FormClose(AcaoFechamento &Acao)
{
    srcDadosImoveis->setDataSet(nullptr);
    for (vek::data::DataSet *lista : {sqlImoveis, SqlGrupos, sqlBemImoveis})
        if (lista)
            lista->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
