#include "assets/OutrasDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <algorithm>
#include <array>

namespace outrasdet_detail {

// Class, master, caption, quadro.
constexpr std::array<TMembroOutras, 16> Membros{{
    {"TFrmBensVinculadospnOutrasDet", "TFrmBensVinculadosPn", "Quadro 20 - Outras Aplicações", 61},
    {"TFrmBensVinculadospbOutrasDet", "TFrmBensVinculadosPb", "Quadro 20 - Outras Aplicações", 61},
    {"TFrmBensLivresOutrasDet", "TFrmBensLivres", "Quadro 20A - Outras Aplicações", 246},
    {"TFrmAtivosTotaisOutrasDet", "TFrmAtivosTotais", "Quadro 20T - Outras Aplicações", 277},
    {"TFrmPGBLOutrasDet", "TFrmAtivosFundosPGBL", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmPAGPOutrasDet", "TFrmAtivosFundosPAGP", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmPRGPOutrasDet", "TFrmAtivosFundosPRGP", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmVGBLOutrasDet", "TFrmAtivosFundosVGBL", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmVAGPOutrasDet", "TFrmAtivosFundosVAGP", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmVRSAOutrasDet", "TFrmAtivosFundosVRSA", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmPRSAOutrasDet", "TFrmAtivosFundosPRSA", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmPRIPREVOutrasDet", "TFrmAtivosFundosPRIPREV", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmPRIVIOutrasDet", "TFrmAtivosFundosPRIVI", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmVRGPOutrasDet", "TFrmAtivosFundosVRGP", "Quadro 48 - Outras Aplicações", 57},
    {"TFrmOutrasDet", "TFrmAtivosFundos", "Quadro 48A - Outras Aplicações", 348},
    {"TFrmOutrasDetFIE", "TFrmAtivosFundosFIE", "Quadro 48B - Outras Aplicações", 352},
}};

// Asset types whose lines carry a value at risk, by ranges of codes.
struct TFaixaVar {
    int De, Ate;
};
constexpr std::array<TFaixaVar, 3> VarVinculados{{{4405, 4405}, {4421, 4421}, {4456, 4456}}};
constexpr std::array<TFaixaVar, 10> VarTotais{{{1188, 1192}, {4405, 4410}, {4421, 4426}, {4448, 4448},
                                               {4456, 4458}, {5064, 5067}, {5107, 5108}, {5207, 5208},
                                               {5311, 5312}, {5326, 5326}}};

template <std::size_t N>
bool NaFaixa(const std::array<TFaixaVar, N> &faixas, int codigo)
{
    return std::any_of(faixas.begin(), faixas.end(), [codigo](const TFaixaVar &f) { return codigo >= f.De && codigo <= f.Ate; });
}

// A number as the edits show a stored one: general format, no thousands separators.
QString TextoGeral(const QVariant &valor)
{
    const double v = vek::sql::isNull(valor) ? 0.0 : valor.toDouble();
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), vek::text::DecimalSeparator);
}

} // namespace outrasdet_detail

std::span<const TMembroOutras> MembrosOutras()
{
    return outrasdet_detail::Membros;
}

const TMembroOutras &MembroOutras(const QString &classe)
{
    for (const TMembroOutras &m : outrasdet_detail::Membros)
        if (classe.compare(QLatin1String(m.Classe), Qt::CaseInsensitive) == 0)
            return m;
    throw EVek(QStringLiteral("Janela de outras aplicações desconhecida: %1.").arg(classe));
}

TClasseDetalhe ClasseOutrasDet(const char *classe)
{
    const TMembroOutras *membro = &MembroOutras(QLatin1String(classe));
    return [membro](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        formvek_Ampulheta(true);
        const auto apaga = qScopeGuard([] { formvek_Ampulheta(false); });
        auto *janela = new TFrmDetalheOutras(*membro, DonoFormularios());
        formvek_DefineChave(janela, QLatin1String(membro->Classe));
        janela->ConcluiCriacao();
        instancia = janela;
        return janela;
    };
}

QString SqlBemOutros(TFamiliaBens familia, QDate mes)
{
    if (familia != TFamiliaBens::Fundos)
        return SqlTiposBensMes("V_BemOutros", true);
    if (mes < FimTipo4600Fundos)
        return SqlTiposBensMes("V_BemOutros", false);
    return QStringLiteral(" Select bemCodigo, bemNome, bemFundo  From V_BemOutros   WHERE bemInicioVigencia <= "
                          ":MesAnoReferencia  AND  bemFimVigencia >= :MesAnoReferencia  And bemcodigo <> '4600'  "
                          "Order By bemCodigo ");
}

bool TemVar(TFamiliaBens familia)
{
    return familia != TFamiliaBens::Fundos;
}

QString RotuloVar(TFamiliaBens familia)
{
    return familia == TFamiliaBens::Totais ? QStringLiteral("VaR (Value at Risk): (%)")
                                           : QStringLiteral("Percentual do VAR:");
}

bool VarAberto(TFamiliaBens familia, const QVariant &bemCodigo)
{
    bool numero = false;
    const int codigo = vek::sql::isNull(bemCodigo) ? 0 : bemCodigo.toString().trimmed().toInt(&numero);
    if (!numero)
        return false;
    switch (familia) {
    case TFamiliaBens::Vinculados:
    case TFamiliaBens::Livres:
        return outrasdet_detail::NaFaixa(outrasdet_detail::VarVinculados, codigo);
    case TFamiliaBens::Totais:
        return outrasdet_detail::NaFaixa(outrasdet_detail::VarTotais, codigo);
    case TFamiliaBens::Fundos:
    case TFamiliaBens::Exclusivos:
        break;
    }
    return false;
}

TQuantidadeBens QuantidadeOutras(bool fundo)
{
    TQuantidadeBens q = QuantidadeBens(fundo);
    q.Casas = fundo ? 9 : 6;
    return q;
}

std::vector<std::pair<QString, QVariant>> ValoresLinhaNovaOutras(const TMembroBens &membro, const QString &grupo,
                                                                 const QString &empresa, QDate mes,
                                                                 const TFundoEscolhido &fundo)
{
    // A bond line's values without its trading type and purchase price; the
    // valuation, quantity and unit price start at 0.
    std::vector<std::pair<QString, QVariant>> v;
    for (auto &c : ValoresLinhaNova(membro, grupo, empresa, mes, fundo))
        if (c.first != QLatin1String("tpnID") && c.first != QLatin1String("bmvValorCompra")
            && c.first != QLatin1String("bmvValorUnitario"))
            v.push_back(std::move(c));
    v.emplace_back(QStringLiteral("bmvValorAvaliacao"), 0.0);
    v.emplace_back(QStringLiteral("bmvQuantidade"), 0.0);
    v.emplace_back(QStringLiteral("bmvValorUnitario"), 0.0);
    return v;
}

bool TipoEhFundo(const QVariant &bemCodigo)
{
    const QVariant f = ConexaoBase->scalar(QStringLiteral("SELECT BEMFUNDO FROM TIPOSBENS WHERE BEMCODIGO = :TIPOBEM"),
                                           {{QStringLiteral("TIPOBEM"), vek::sql::isNull(bemCodigo)
                                                                            ? QVariant()
                                                                            : QVariant(bemCodigo.toString())}});
    return !vek::sql::isNull(f) && f.toInt() != 0;
}

TFalhaLinha ValidaOutras(const TLinhaOutras &l)
{
    if (l.FundoLinha && l.CnpjFundoAberto && l.CnpjFundo.toString().trimmed().isEmpty())
        return {QStringLiteral("txtCGCFundo"), QStringLiteral("Entre com o CNPJ do fundo")};
    // The dates and the quantity as on a bond line, on this window's controls.
    if (TFalhaLinha f = ValidaTitulo(l.Emissao, l.Aquisicao, l.Vencimento, l.Quantidade, l.FundoLista)) {
        f.Controle.replace(QLatin1String("Titulos"), QLatin1String("Outros"));
        return f;
    }
    if (l.Unitario.trimmed().isEmpty())
        return {QStringLiteral("txtValorUnitOutros"), QStringLiteral("Entre com o valor unitário")};
    return {};
}

// --- the window ----------------------------------------------------------------------------

namespace outrasdet_detail {

vek::data::DataSource *Lista(QObject *dono, const char *nome, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setReadOnly(true);
    return new vek::data::DataSource(d, dono);
}

// A lookup box on a column of the line, with the read-only name of its choice beside it.
struct TEscolha {
    vek::data::DBLookupComboBox *Combo;
    QLineEdit *Nome;
};

TEscolha Escolha(QWidget *pai, const char *combo, vek::data::DataSource *linha, const char *campo,
                 vek::data::DataSource *lista, const char *chave, const char *mostra, const char *nome,
                 const QString &dica)
{
    auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(pai, QLatin1String(combo), linha,
                                                                 QLatin1String(campo));
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
    c->view()->setMinimumWidth(270);
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(dica);
    return {c, e};
}

QHBoxLayout *Lado(QWidget *a, QWidget *b)
{
    auto *l = new QHBoxLayout;
    l->addWidget(a);
    l->addWidget(b, 1);
    return l;
}

} // namespace outrasdet_detail

TFrmDetalheOutras::TFrmDetalheOutras(const TMembroOutras &membro, QWidget *owner)
    : TFrmDetalheLinhaBens(owner), Membro(membro), Base(MembroBens(QLatin1String(membro.Mestre)))
{
    using namespace outrasdet_detail;
    using vek::data::createBound;
    setObjectName(QLatin1String(membro.Classe).mid(1));
    setWindowTitle(QString::fromUtf8(membro.Legenda));
    QuadroBase = membro.Quadro;
    ValidaQuadros = QString::number(membro.Quadro);
    FechaAoGravar = true; // and only once the line is stored
    const bool comGrupo = Base.Familia == TFamiliaBens::Vinculados || Base.Familia == TFamiliaBens::Livres;
    auto *d = DataSource1;

    // The lists.
    srcBemOutros = Lista(this, "sqlBemOutros", SqlBemOutros(Base.Familia, MesAnoAtual));
    sqlBemOutros = srcBemOutros->dataSet();
    DefineListaBens(sqlBemOutros, Base.Familia != TFamiliaBens::Fundos);
    Dsnegociacao = Lista(this, "QryNegociacao", SqlTiposNegociacao(Base.Familia == TFamiliaBens::Totais));
    QryNegociacao = Dsnegociacao->dataSet();
    if (comGrupo) {
        srcGrupos = Lista(this, "SqlGrupos", SqlGruposTitulos(Base.Familia, MesAnoAtual, "O"));
        SqlGrupos = srcGrupos->dataSet();
    }

    // The controls, in tab order; the group row stands above the asset type.
    const TEscolha bem = Escolha(pnlCampos, "cmbBemOutros", d, "bemCodigo", srcBemOutros, "bemCodigo",
                                 "bemCodigo;bemNome", "txtBemOutros", QStringLiteral("Nome do Bem"));
    cmbBemOutros = bem.Combo;
    txtBemOutros = bem.Nome;
    if (comGrupo) {
        const TEscolha grupo = Escolha(pnlCampos, "cmbGrupoOutros", d, "grpCodigo", srcGrupos, "grpCodigo",
                                       "grpCodigo", "txtGrupoOutros", QStringLiteral("Nome do Grupo"));
        cmbGrupoOutros = grupo.Combo;
        txtGrupoOutros = grupo.Nome;
        cmbGrupoOutros->setEnabled(false);
        layCampos->addRow(QStringLiteral("Grupo:"), Lado(cmbGrupoOutros, txtGrupoOutros));
    }
    layCampos->addRow(QStringLiteral("Bem:"), Lado(cmbBemOutros, txtBemOutros));

    pnlPrefixadoOutros = createBound<vek::data::DBRadioGroup>(pnlCampos, QStringLiteral("pnlPrefixadoOutros"), d,
                                                              QStringLiteral("bmvTipoFixado"));
    pnlPrefixadoOutros->setTitle(QStringLiteral("Pré/Pós Fixado"));
    pnlPrefixadoOutros->setToolTip(QStringLiteral("Opções de Rendimento"));
    pnlPrefixadoOutros->setItems({QStringLiteral("Pré"), QStringLiteral("Pós")});
    pnlPrefixadoOutros->setValues({QStringLiteral("PRE"), QStringLiteral("POS")});
    pnlPrefixadoOutros->setColumns(2);
    layCampos->addRow(pnlPrefixadoOutros);
    txtTaxaOutros = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("txtTaxaOutros"), d,
                                                   QStringLiteral("bmvTaxaJuros"));
    txtTaxaOutros->setMaxChars(10);
    layCampos->addRow(QStringLiteral("Taxa de Juros / Indexador:"), txtTaxaOutros);

    auto *negociacao = new QGroupBox(QStringLiteral("Tipo de Negociação "), pnlCampos);
    negociacao->setObjectName(QStringLiteral("grpNegociacao"));
    const TEscolha tipo = Escolha(negociacao, "DlCbNegociacao", d, "tpnid", Dsnegociacao, "TpnID",
                                  "TpnID;TpnDescricao", "edtnegociacao",
                                  QStringLiteral("Descrição do Tipo de Negociação"));
    DlCbNegociacao = tipo.Combo;
    edtnegociacao = tipo.Nome;
    auto *layNegociacao = new QHBoxLayout(negociacao);
    layNegociacao->addWidget(new QLabel(QStringLiteral("Código"), negociacao));
    layNegociacao->addLayout(Lado(DlCbNegociacao, edtnegociacao), 1);
    layCampos->addRow(negociacao);

    // The issuer, or the administrator of a fund quota, and the fund whose quotas are held.
    pnlEmitenteOutros = new QGroupBox(QStringLiteral("Emitente"), pnlCampos);
    pnlEmitenteOutros->setObjectName(QStringLiteral("pnlEmitenteOutros"));
    auto *layEmitente = new QFormLayout(pnlEmitenteOutros);
    auto cnpj = [this, d, layEmitente](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = createBound<TKERVODBCPFCNPJ>(pnlEmitenteOutros, QLatin1String(nome), d, QLatin1String(campo));
        e->SetMode(mCNPJ);
        layEmitente->addRow(rotulo, e);
        return e;
    };
    txtCGC = cnpj("txtCGC", "bmvCGCEmitente", QStringLiteral("CNPJ:"));
    txtCGCFundo = cnpj("txtCGCFundo", "bmvCGCFundo", QStringLiteral("CNPJ do Fundo:"));
    txtNome = createBound<vek::data::DBEdit>(pnlEmitenteOutros, QStringLiteral("txtNome"), d,
                                             QStringLiteral("bmvNomeEmitente"));
    layEmitente->addRow(QStringLiteral("Nome:"), txtNome);
    layCampos->addRow(pnlEmitenteOutros);
    txtCGC->installEventFilter(this);

    // Quantity and unit price are typed apart from the line, which they reach through the valuation and the store.
    lblQtdOutros = new QLabel(QStringLiteral("Quantidade de Títulos:"), pnlCampos);
    lblQtdOutros->setObjectName(QStringLiteral("lblQtdOutros"));
    auto numero = [this](const char *nome) {
        auto *e = new TKERVOFloatEdit(pnlCampos);
        e->setObjectName(QLatin1String(nome));
        e->SetAlignment(Qt::AlignRight);
        e->SetDecimalPlaces(9);
        return e;
    };
    txtQtdOutros = numero("txtQtdOutros");
    layCampos->addRow(lblQtdOutros, txtQtdOutros);
    txtValorUnitOutros = numero("txtValorUnitOutros");
    layCampos->addRow(QStringLiteral("Valor Unitário:"), txtValorUnitOutros);
    txtAvalOutros = AdicionaAvaliacao("txtAvalOutros", QStringLiteral("Valor de avaliação:"));

    const TDatasLinha datas = AdicionaDatas("Outros");
    txtDataEmissaoOutros = datas.Emissao;
    txtDataCompraOutros = datas.Compra;
    txtDataVencimentoOutros = datas.Vencimento;
    txtSelicCetipOutros = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("txtSelicCetipOutros"), d,
                                                         QStringLiteral("bmvCodSelicCetip"));
    layCampos->addRow(QStringLiteral("Código CETIP/SELIC:"), txtSelicCetipOutros);
    if (TemVar(Base.Familia)) {
        lblPerVar = new QLabel(RotuloVar(Base.Familia), pnlCampos);
        lblPerVar->setObjectName(QStringLiteral("lblPerVar"));
        TxtPerVar = createBound<vek::data::DBEdit>(pnlCampos, QStringLiteral("TxtPerVar"), d, QStringLiteral("bmvVAR"));
        layCampos->addRow(lblPerVar, TxtPerVar);
    }

    DataSource1->onDataChange = [this](vek::data::DataSource &, vek::data::Field *f) { DataSource1DataChange(f); };
    connect(DataSource1, &vek::data::DataSource::dataSetReplaced, this,
            [this] { vek::ui::runGuarded([this] { DataSource1DataChange(nullptr); }, this); });
    connect(cmbBemOutros, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this] { vek::ui::runGuarded([this] { cmbBemOutrosClick(); }, this); });
    if (cmbGrupoOutros)
        connect(cmbGrupoOutros, &vek::data::DBLookupComboBox::keyValueChanged, this,
                [this] { vek::ui::runGuarded([this] { cmbGrupoOutrosClick(); }, this); });
    for (TKERVOFloatEdit *e : {txtQtdOutros, txtValorUnitOutros})
        connect(e, &QLineEdit::textChanged, this, [this] { txtQtdOutrosChange(); });
    resize(470, 620);
}

void TFrmDetalheOutras::ListaBensReaberta()
{
    bemDaLista_ = QVariant(); // reopened: the list has moved
    srcBemOutrosDataChange();
}

void TFrmDetalheOutras::FormShow()
{
    if (!Dados() || mostrado_)
        return;
    mostrado_ = true;
    txtQtdOutros->SetDecimalPlaces(9);
    txtValorUnitOutros->SetDecimalPlaces(9);

    // The groups of the month (tied and free windows).
    QString grupo = QStringLiteral("0");
    if (SqlGrupos) {
        SqlGrupos->close();
        SqlGrupos->setSql(SqlGruposTitulos(Base.Familia, MesAnoAtual, "O"));
        SqlGrupos->open();
        PosicionaLista(*SqlGrupos, QStringLiteral("grpCodigo"), Linha("grpCodigo"));
        if (!GrupoEscolhivel(Base.Familia, MesAnoAtual))
            cmbGrupoOutros->setEnabled(false);
        txtGrupoOutros->setText(ValorAtualLista(SqlGrupos, "grpNome").toString());
        if (Base.Familia == TFamiliaBens::Vinculados)
            grupo = ValorAtualLista(SqlGrupos, "grpCodigo").toString();
    }

    if (Inserindo()) {
        txtQtdOutros->clear();
        txtValorUnitOutros->clear();
        for (const auto &[campo, valor] :
             ValoresLinhaNovaOutras(Base, grupo, EmpresaAtual, MesAnoAtual, FundoDoMestre(Base)))
            Dados()->fieldByName(campo).setValue(valor);
        txtQtdOutros->setText(outrasdet_detail::TextoGeral(Linha("bmvQuantidade")));
        txtValorUnitOutros->setText(outrasdet_detail::TextoGeral(Linha("bmvValorUnitario")));
    }

    // The asset types of the month (and group).
    AbreBens(grupo);
    txtBemOutros->setText(ValorAtualLista(sqlBemOutros, "bemNome").toString());

    // The trading types; a new line takes the first of them and the first asset type.
    QryNegociacao->close();
    QryNegociacao->open();
    if (Inserindo()) {
        QryNegociacao->first();
        Grava("tpnid", ValorAtualLista(QryNegociacao, "TpnID"));
        sqlBemOutros->first();
        Grava("bemCodigo", ValorAtualLista(sqlBemOutros, "bemCodigo"));
    } else {
        PosicionaLista(*QryNegociacao, QStringLiteral("TpnID"), Linha("tpnid"));
    }
    edtnegociacao->setText(TipoInformado(Linha("tpnid"), NegociacaoNaoInformada)
                               ? ValorAtualLista(QryNegociacao, "TpnDescricao").toString()
                               : QString());
    RegistraCampos();
}

void TFrmDetalheOutras::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    const QString visao = QStringLiteral("v_BVOutras_Seguros");
    RegistraCampo(QStringLiteral("txtAvalOutros"), bens, QStringLiteral("bmvValorAvaliacao"),
                  QStringLiteral("Valor de avaliação:"), Base.Familia == TFamiliaBens::Fundos ? 1 : 0);
    RegistraCampo(QStringLiteral("txtCGC"), visao, QStringLiteral("bmvCGCEmitente"), QStringLiteral("CNPJ:"), 0);
    RegistraCampo(QStringLiteral("txtCGCFundo"), visao, QStringLiteral("bmvCGCFundo"), QStringLiteral("CNPJ do Fundo:"), 0);
    RegistraCampo(QStringLiteral("txtQtdOutros"), bens, QStringLiteral("bmvQuantidade"), lblQtdOutros->text(), 0);
    RegistraCampo(QStringLiteral("txtValorUnitOutros"), bens, QStringLiteral("bmvValorUnitario"),
                  QStringLiteral("Valor Unitário:"), 0);
    if (TxtPerVar)
        RegistraCampo(QStringLiteral("TxtPerVar"), bens, QStringLiteral("bmvVar"), lblPerVar->text(), 0);
    RegistraCampo(QStringLiteral("txtDataEmissaoOutros"), bens, QStringLiteral("bmvDataEmissao"),
                  QStringLiteral("Emissão"), 0);
    RegistraCampo(QStringLiteral("txtDataCompraOutros"), bens, QStringLiteral("bmvDataAquisicao"),
                  QStringLiteral("Compra"), 0);
    RegistraCampo(QStringLiteral("txtDataVencimentoOutros"), bens, QStringLiteral("bmvDataVencimento"),
                  QStringLiteral("Vencimento"), 0);
    RegistraCampo(QStringLiteral("txtSelicCetipOutros"), bens, QStringLiteral("bmvCodSelicCetip"),
                  QStringLiteral("Código CETIP/SELIC:"), 0);
    RegistraCampo(QStringLiteral("txtTaxaOutros"), bens, QStringLiteral("bmvTaxaJuros"),
                  QStringLiteral("Taxa de Juros / Indexador:"), 0);
}

void TFrmDetalheOutras::AbreCnpjFundo(bool aberto)
{
    txtCGCFundo->setReadOnly(!aberto);
    AplicaCorEdicao(txtCGCFundo, aberto);
}

// The asset list stands on another type: how quantity and unit price are
// entered, who the group box names, the fund CNPJ and the value at risk.
void TFrmDetalheOutras::srcBemOutrosDataChange()
{
    const QVariant atual = ValorAtualLista(sqlBemOutros, "bemCodigo");
    if (bemDaLista_.isValid() && vek::sql::isNull(atual) == vek::sql::isNull(bemDaLista_)
        && atual.toString() == bemDaLista_.toString())
        return;
    bemDaLista_ = vek::sql::isNull(atual) ? QVariant(QString()) : atual;
    const bool fundo = ListaFundo();
    const TQuantidadeBens q = QuantidadeOutras(fundo);
    lblQtdOutros->setText(q.Rotulo);
    pnlEmitenteOutros->setTitle(fundo ? QStringLiteral("Administrador") : QStringLiteral("Emitente"));
    for (TKERVOFloatEdit *e : {txtQtdOutros, txtValorUnitOutros}) {
        e->SetDecimalPlaces(q.Casas);
        if (e->text().isEmpty())
            continue;
        try {
            e->setText(TKERVOFloatEdit::Formata(e->Value(), q.Casas));
        } catch (const vek::ConvertError &) {
            // a text that is not a number stays as typed; the store refuses it
        }
    }
    if (!fundo)
        AbreCnpjFundo(false);
    else if (Editando())
        AbreCnpjFundo(true);
    if (TxtPerVar && Editando() && !atual.toString().isEmpty()) {
        const bool aberto = VarAberto(Base.Familia, atual);
        TxtPerVar->setReadOnly(!aberto);
        AplicaCorEdicao(TxtPerVar, aberto);
        if (!aberto)
            Grava("bmvVAR", QVariant());
    }
}

void TFrmDetalheOutras::cmbBemOutrosClick()
{
    PosicionaLista(*sqlBemOutros, QStringLiteral("bemCodigo"), cmbBemOutros->keyValue());
    const QVariant codigo = ValorAtualLista(sqlBemOutros, "bemCodigo");
    txtBemOutros->setText(vek::sql::isNull(codigo) ? QString() : ValorAtualLista(sqlBemOutros, "bemNome").toString());
    if (!ListaFundo() && Editando())
        Grava("bmvCGCFundo", QVariant());
    srcBemOutrosDataChange();
}

void TFrmDetalheOutras::cmbGrupoOutrosClick()
{
    AbreBens(cmbGrupoOutros->keyValue().toString());
    if (Editando()) {
        atualizandoBem_ = true;
        const auto fim = qScopeGuard([this] { atualizandoBem_ = false; });
        Grava("bemCodigo", ValorAtualLista(sqlBemOutros, "bemCodigo"));
    }
    txtBemOutros->setText(ValorAtualLista(sqlBemOutros, "bemNome").toString());
}

void TFrmDetalheOutras::DataSource1DataChange(vek::data::Field *campo)
{
    vek::data::DataSet *d = Dados();
    if (!d || !d->isActive())
        return;
    auto e = [campo](const char *nome) {
        return !campo || campo->fieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    };
    if (!campo) {
        txtQtdOutros->setText(outrasdet_detail::TextoGeral(Linha("bmvQuantidade")));
        txtValorUnitOutros->setText(outrasdet_detail::TextoGeral(Linha("bmvValorUnitario")));
    }
    if (e("tpnid")) {
        const bool mostra = QryNegociacao->isActive() && TipoInformado(Linha("tpnid"), NegociacaoNaoInformada);
        if (mostra)
            PosicionaLista(*QryNegociacao, QStringLiteral("TpnID"), Linha("tpnid"));
        edtnegociacao->setText(mostra ? ValorAtualLista(QryNegociacao, "TpnDescricao").toString() : QString());
    }
    if (SqlGrupos && Base.Familia == TFamiliaBens::Vinculados && e("grpCodigo")) {
        const bool mostra = SqlGrupos->isActive() && !d->fieldByName(QStringLiteral("grpCodigo")).isNull();
        if (mostra)
            PosicionaLista(*SqlGrupos, QStringLiteral("grpCodigo"), Linha("grpCodigo"));
        txtGrupoOutros->setText(mostra ? ValorAtualLista(SqlGrupos, "grpNome").toString() : QString());
    }
    if (e("bemCodigo") && sqlBemOutros->isActive()) {
        PosicionaLista(*sqlBemOutros, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
        if (vek::sql::isNull(ValorAtualLista(sqlBemOutros, "bemCodigo")) && !atualizandoBem_) {
            if (cmbGrupoOutros && Base.Familia == TFamiliaBens::Vinculados)
                cmbGrupoOutrosClick();
            else
                cmbBemOutrosClick();
        } else {
            txtBemOutros->setText(vek::sql::isNull(Linha("bemCodigo")) ? QString()
                                                                       : ValorAtualLista(sqlBemOutros, "bemNome").toString());
            srcBemOutrosDataChange();
        }
    }
}

// Quantity or unit price typed: the valuation follows; a new line also takes both values.
void TFrmDetalheOutras::txtQtdOutrosChange()
{
    if (!Editando())
        return;
    vek::ui::runGuarded(
        [this] {
            if (txtQtdOutros->text().isEmpty() || txtValorUnitOutros->text().isEmpty()) {
                Grava("bmvValorAvaliacao", QVariant());
                return;
            }
            try {
                const double quantidade = txtQtdOutros->Value();
                const double unitario = txtValorUnitOutros->Value();
                Grava("bmvValorAvaliacao", AvaliacaoBens(quantidade, unitario));
                if (Inserindo()) {
                    Grava("bmvQuantidade", quantidade);
                    Grava("bmvValorUnitario", unitario);
                }
            } catch (const vek::ConvertError &) {
                if (Base.Familia == TFamiliaBens::Livres)
                    throw; // the line stays as it was; the guard shows why
            }
        },
        this);
}

void TFrmDetalheOutras::txtCGCClick()
{
    if (!Inserindo())
        return;
    Grava("bmvQuantidade", txtQtdOutros->Value());
    Grava("bmvValorUnitario", txtValorUnitOutros->Value());
}

bool TFrmDetalheOutras::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtCGC && evento->type() == QEvent::MouseButtonRelease)
        vek::ui::runGuarded([this] { txtCGCClick(); }, this);
    return TfrmNovoModelCadDetalhe::eventFilter(objeto, evento);
}

void TFrmDetalheOutras::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    if (d.fieldByName(QStringLiteral("bmvTipoFixado")).isNull()) {
        vek::ui::showError(QStringLiteral("O campo \"Pré/Pós Fixado\" não foi preenchido."), this);
        throw vek::Abort();
    }
    if (!txtQtdOutros->text().isEmpty())
        Grava("bmvQuantidade", txtQtdOutros->Value());
    if (!txtValorUnitOutros->text().isEmpty())
        Grava("bmvValorUnitario", txtValorUnitOutros->Value());

    // Marking type always 3; trading type 4 when the box shows none (also for a type the list leaves out).
    const QVariant negociacao = DlCbNegociacao->currentIndex() >= 0 ? DlCbNegociacao->keyValue() : QVariant();
    const auto [tpn, tpm] = TiposAoGravar(negociacao, QVariant());
    const bool fundoLinha = TipoEhFundo(Linha("bemCodigo"));
    Grava("tpmid", tpm);
    if (DlCbNegociacao->currentIndex() < 0)
        Grava("tpnid", tpn);

    TLinhaOutras linha;
    linha.FundoLinha = fundoLinha;
    linha.CnpjFundoAberto = !txtCGCFundo->isReadOnly();
    linha.CnpjFundo = Linha("bmvCGCFundo");
    linha.Emissao = Linha("bmvDataEmissao");
    linha.Aquisicao = Linha("bmvDataAquisicao");
    linha.Vencimento = Linha("bmvDataVencimento");
    linha.Quantidade = txtQtdOutros->text();
    linha.Unitario = txtValorUnitOutros->text();
    linha.FundoLista = ListaFundo();
    if (const TFalhaLinha falha = ValidaOutras(linha)) {
        if (auto *c = findChild<QWidget *>(falha.Controle))
            c->setFocus();
        throw EVekError(falha.Mensagem);
    }
    // A new line is numbered and stored in one transaction; the navigator then finds nothing pending.
    if (Inserindo())
        GravaLinhaMembro(d, Base);
}

QVariant TFrmDetalheOutras::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("bmvID")).value() : QVariant();
}

void TFrmDetalheOutras::FormClose(AcaoFechamento &Acao)
{
    for (vek::data::DataSet *lista : {sqlBemOutros, QryNegociacao, SqlGrupos})
        if (lista)
            lista->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
