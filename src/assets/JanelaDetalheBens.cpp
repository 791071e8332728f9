#include "assets/JanelaDetalheBens.h"

#include "assets/DetalheBens.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/sql/Values.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

vek::data::DataSource *ListaDetalheBens(QObject *dono, const char *nome, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setReadOnly(true);
    return new vek::data::DataSource(d, dono);
}

vek::data::DBLookupComboBox *LookupDetalheBens(QWidget *pai, const char *nome, vek::data::DataSource *fonte,
                                               const char *campo, vek::data::DataSource *lista, const char *chave,
                                               const char *mostra, int largura)
{
    auto *c = vek::data::createBound<vek::data::DBLookupComboBox>(pai, QLatin1String(nome), fonte,
                                                                 QLatin1String(campo));
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
    if (largura > 0)
        c->view()->setMinimumWidth(largura);
    return c;
}

QLineEdit *DescricaoDetalheBens(QWidget *pai, const char *nome, const QString &dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setToolTip(dica);
    // A name longer than the box shows its beginning, not its end (once
    // setText has put the cursor at the end).
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); }, Qt::QueuedConnection);
    return e;
}

TFrmDetalheLinhaBens::TFrmDetalheLinhaBens(QWidget *owner) : TfrmNovoModelCadDetalhe(owner) {}

QVariant TFrmDetalheLinhaBens::Linha(const char *campo) const
{
    const vek::data::Field *f = Dados() ? Dados()->findField(QLatin1String(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

void TFrmDetalheLinhaBens::Grava(const char *campo, const QVariant &valor)
{
    Dados()->fieldByName(QLatin1String(campo)).setValue(valor);
}

void TFrmDetalheLinhaBens::DefineListaBens(vek::data::DataSet *lista, bool porGrupo)
{
    listaBens_ = lista;
    porGrupo_ = porGrupo;
}

void TFrmDetalheLinhaBens::AbreBens(const QString &grupo)
{
    listaBens_->close();
    if (porGrupo_)
        DefineParametro(*listaBens_, QStringLiteral("Grupo"), grupo, vek::FieldType::String);
    DefineParametro(*listaBens_, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
    listaBens_->open();
    PosicionaLista(*listaBens_, QStringLiteral("bemCodigo"), Linha("bemCodigo"));
    ListaBensReaberta();
}

bool TFrmDetalheLinhaBens::ListaFundo() const
{
    const QVariant f = ValorAtualLista(listaBens_, "bemFundo");
    return !vek::sql::isNull(f) && f.toBool();
}

vek::data::DBEdit *TFrmDetalheLinhaBens::AdicionaAvaliacao(const char *nome, const QString &rotulo)
{
    auto *e = vek::data::createBound<vek::data::DBEdit>(pnlCampos, QLatin1String(nome), DataSource1,
                                                        QStringLiteral("bmvValorAvaliacao"));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    layCampos->addRow(rotulo, e);
    return e;
}

TFrmDetalheLinhaBens::TDatasLinha TFrmDetalheLinhaBens::AdicionaDatas(const char *sufixo)
{
    auto *datas = new QGroupBox(QStringLiteral("Datas"), pnlCampos);
    datas->setObjectName(QStringLiteral("grpDatas"));
    auto *layDatas = new QFormLayout(datas);
    auto data = [&](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = vek::data::createBound<TKERVODBDateEdit>(datas, QLatin1String(nome) + QLatin1String(sufixo),
                                                           DataSource1, QLatin1String(campo));
        e->setCheckOnExit(true);
        e->setCalendarTitle(QStringLiteral("Selecione uma data"));
        e->setStartOfWeek(Qt::Sunday);
        layDatas->addRow(rotulo, e);
        return e;
    };
    TDatasLinha r{data("txtDataEmissao", "bmvDataEmissao", QStringLiteral("Emissão")),
                  data("txtDataCompra", "bmvDataAquisicao", QStringLiteral("Compra")),
                  data("txtDataVencimento", "bmvDataVencimento", QStringLiteral("Vencimento"))};
    layCampos->addRow(datas);
    return r;
}
