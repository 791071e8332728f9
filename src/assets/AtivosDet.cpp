#include "assets/AtivosDet.h"

#include "assets/DetalheBens.h"
#include "assets/JanelaDetalheBens.h"
#include "assets/LinhasBens.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <array>

namespace ativosdet_detail {

constexpr std::array<TMembroAtivos, 2> Membros{{
    {"TfrmBensVinculadospnAtivosDet", "N"},
    {"TfrmBensVinculadospbAtivosDet", "B"},
}};

} // namespace ativosdet_detail

std::span<const TMembroAtivos> MembrosAtivos()
{
    return ativosdet_detail::Membros;
}

const TMembroAtivos &MembroAtivos(const QString &classe)
{
    return MembroPorClasse(MembrosAtivos(), classe, "ativos");
}

TClasseDetalhe ClasseAtivosDet(const char *classe)
{
    return ClasseDetalheBens<TFrmDetalheAtivos>(&MembroAtivos(QLatin1String(classe)));
}

QString SqlTiposAtivos()
{
    return QStringLiteral("SELECT bemCodigo, bemNome, bemIndicador FROM TiposBens WHERE bemIndicador <> 'S' "
                          "AND bemInicioVigencia <= :MesAnoReferencia AND bemFimVigencia >= :MesAnoReferencia "
                          "ORDER BY bemCodigo");
}

bool AtivoJaInformado(vek::sql::Connection &c, const QString &empresa, QDate mes, const QString &bemCodigo,
                      const QString &situacao, const QVariant &proprio)
{
    // The edited row keeps its type: nothing else can hold it.
    if (!vek::sql::isNull(proprio) && proprio.toString().compare(bemCodigo, Qt::CaseInsensitive) == 0)
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM AtivosLivres WHERE entCodigo = :ENTIDADEATUAL "
                                   "AND mrfMesAno = :MESANOATUAL AND bemCodigo = :BEM AND atlSituPlano = :SITUPLANO"),
                    {{QStringLiteral("ENTIDADEATUAL"), empresa},
                     {QStringLiteral("MESANOATUAL"), mes},
                     {QStringLiteral("BEM"), bemCodigo},
                     {QStringLiteral("SITUPLANO"), situacao}})
               .toInt()
           > 0;
}

// --- the window ----------------------------------------------------------------------------

TFrmDetalheAtivos::TFrmDetalheAtivos(const TMembroAtivos &membro, QWidget *owner)
    : TFrmDetalheLinhaBens(owner), Membro(membro)
{
    using vek::data::createBound;
    using vek::data::DBEdit;
    setObjectName(QLatin1String(membro.Classe).mid(1));
    setWindowTitle(QStringLiteral("Quadro 21 - Ativos Totais"));
    QuadroBase = 62;
    ValidaQuadros = QStringLiteral("62");
    FechaAoGravar = true; // and only once the row is stored
    auto *d = DataSource1;

    srcBens = ListaDetalheBens(this, "sqlBens", SqlTiposAtivos());
    sqlBens = srcBens->dataSet();
    sqlBens->addCalculatedField(QStringLiteral("TipoNome"), vek::FieldType::String, 20);
    sqlBens->onCalcFields = [](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("TipoNome"))
            .setValue(TipoNomeBens(ds.fieldByName(QStringLiteral("bemIndicador")).asString()));
    };

    cmbBemAtivos = createBound<vek::data::DBLookupComboBox>(pnlCampos, QStringLiteral("cmbBemAtivos"), d,
                                                            QStringLiteral("bemCodigo"));
    cmbBemAtivos->setList(srcBens, QStringLiteral("bemCodigo"), QStringLiteral("bemCodigo;bemNome;tipoNome"));
    cmbBemAtivos->view()->setMinimumWidth(600);
    cmbBemAtivos->setToolTip(QStringLiteral("Tipo de Bem"));
    txtBemAtivos = DescricaoDetalheBens(pnlCampos, "txtBemAtivos", QStringLiteral("Nome do Bem "));
    txtTipoNome = DescricaoDetalheBens(pnlCampos, "txtTipoNome", QStringLiteral("Nome da Página"));
    auto *linhaBem = new QHBoxLayout;
    linhaBem->addWidget(cmbBemAtivos);
    linhaBem->addWidget(txtBemAtivos, 1);
    linhaBem->addWidget(txtTipoNome);
    layCampos->addRow(QStringLiteral("Bem:"), linhaBem);

    const auto valor = [this, d](const char *objeto, const char *campo, const QString &rotulo) {
        auto *e = createBound<DBEdit>(pnlCampos, QLatin1String(objeto), d, QLatin1String(campo));
        e->setMaxChars(25);
        layCampos->addRow(rotulo, e);
        return e;
    };
    txtAtivoCobertura = valor("txtAtivoCobertura", "atlCobertura", QStringLiteral("Valor do Ativo de Cobertura:"));
    txtAtivoLivreCobertura = valor("txtAtivoLivreCobertura", "atlLivreCobertura", QStringLiteral("Valor do Ativo Livre:"));
    txtTotal = valor("txtTotal", "atlTotal", QStringLiteral("Valor Total do Ativo:"));

    DataSource1->onDataChange = [this](vek::data::DataSource &, vek::data::Field *f) { DataSource1DataChange(f); };
    resize(640, 220);
}

void TFrmDetalheAtivos::MostraNomes(const QVariant &nome, const QVariant &tipoNome)
{
    txtBemAtivos->setText(vek::sql::isNull(nome) ? QString() : nome.toString());
    txtTipoNome->setText(vek::sql::isNull(tipoNome) ? QString() : tipoNome.toString());
}

void TFrmDetalheAtivos::FormShow()
{
    if (!Dados() || mostrado_)
        return;
    mostrado_ = true;
    const QString tabela = QStringLiteral("AtivosLivres");
    RegistraCampo(QStringLiteral("txtAtivoCobertura"), tabela, QStringLiteral("atlCobertura"),
                  QStringLiteral("Valor do Ativo de Cobertura:"), 0);
    RegistraCampo(QStringLiteral("txtAtivoLivreCobertura"), tabela, QStringLiteral("atlLivreCobertura"),
                  QStringLiteral("Valor do Ativo Livre:"), 0);
    RegistraCampo(QStringLiteral("txtTotal"), tabela, QStringLiteral("atlTotal"), QStringLiteral("Valor Total do Ativo:"), 0);

    if (!Inserindo())
        MostraNomes(Linha("BEMNOME"), Linha("TIPONOME"));
    sqlBens->close();
    DefineParametro(*sqlBens, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
    sqlBens->open();
    if (Inserindo()) {
        sqlBens->first();
        Dados()->fieldByName(QStringLiteral("bemcodigo")).setValue(ValorAtualLista(sqlBens, "bemCodigo"));
        MostraNomes(ValorAtualLista(sqlBens, "bemNome"), ValorAtualLista(sqlBens, "TipoNome"));
    } else {
        DataSource1DataChange(nullptr);
    }
}

void TFrmDetalheAtivos::DataSource1DataChange(vek::data::Field *campo)
{
    if (campo && campo->fieldName().compare(QLatin1String("bemCodigo"), Qt::CaseInsensitive) != 0)
        return;
    if (!Dados() || !Dados()->isActive() || !sqlBens->isActive() || vek::sql::isNull(Linha("bemCodigo"))) {
        MostraNomes({}, {});
        return;
    }
    // A type the list does not hold (no longer in force) shows the row's own names.
    if (!PosicionaLista(*sqlBens, QStringLiteral("bemCodigo"), Linha("bemCodigo")))
        MostraNomes(Linha("BEMNOME"), Linha("TIPONOME"));
    else
        MostraNomes(ValorAtualLista(sqlBens, "bemNome"), ValorAtualLista(sqlBens, "TipoNome"));
}

void TFrmDetalheAtivos::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    btnSair->setFocus();
    QVariant proprio;
    if (Inserindo()) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("atlSituPlano")).setValue(QString::fromLatin1(Membro.Situacao));
    } else {
        proprio = d.fieldByName(QStringLiteral("bemCodigo")).oldValue();
    }
    // Also an edited row may not take the type of another row of its situation.
    if (AtivoJaInformado(*d.connection(), Linha("entCodigo").toString(), Linha("mrfMesAno").toDate(),
                         Linha("bemCodigo").toString(), Linha("atlSituPlano").toString(), proprio)) {
        cmbBemAtivos->setFocus();
        throw EVekError(QStringLiteral("Os valores deste ativo já foram informados"));
    }
}

QVariant TFrmDetalheAtivos::ChaveGravada() const
{
    return Linha("bemCodigo");
}

void TFrmDetalheAtivos::FormClose(AcaoFechamento &Acao)
{
    sqlBens->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
