/*
 * Edits one AtivosLivres row in a window shared by two plan situations. The constructor builds the
 * type box over a list query and three amount boxes bound to the row; FormShow then opens the list
 * for the current month. From there CampoMudou keeps the displayed names in step with the row's
 * bemCodigo, and VerificaGravacao fills the keys of a new row and refuses a type already stored.
 * The names can be looked up only while the list is open.
 */
#include "assets/AtivosDet.h"

#include "assets/DetalheBens.h"
#include "assets/JanelaDetalheBens.h"
#include "assets/LinhasBens.h"
#include "frame/Global.h"
#include "frame/Vigencia.h"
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

// The situation letter is written to atlSituPlano and takes part in the duplicate check, so one
// type may be stored once under "N" and once under "B" for the same company and month.
constexpr std::array<TMembroAtivos, 2> Membros{{
    {"TfrmBensVinculadospnAtivosDet", "TFrmBensVinculadosPn", "N"},
    {"TfrmBensVinculadospbAtivosDet", "TFrmBensVinculadosPb", "B"},
}};

} // namespace ativosdet_detail

std::span<const TMembroAtivos> MembrosAtivos()
{
    return ativosdet_detail::Membros;
}

// :MesAnoReferencia must be set before the query is opened, as FormShow does. A type whose
// bemIndicador is Null is left out too, because the comparison with 'S' is then not true.
QString SqlTiposAtivos()
{
    return QStringLiteral("SELECT bemCodigo, bemNome, bemIndicador FROM TiposBens WHERE bemIndicador <> 'S' AND ")
           + CondicaoVigente(TCatalogoVigencia::TiposBens, QString(), QStringLiteral(":MesAnoReferencia"))
           + QStringLiteral(" ORDER BY bemCodigo");
}

bool AtivoJaInformado(vek::sql::Connection &c, const QString &empresa, QDate mes, const QString &bemCodigo,
                      const QString &situacao, const QVariant &proprio)
{
    // The edited row keeps its type: nothing else can hold it.
    if (!vek::sql::isNull(proprio) && proprio.toString().compare(bemCodigo, Qt::CaseInsensitive) == 0)
        return false;
    // Reached only for a new row or a changed type, so the edited row, still stored under its old
    // type, is not counted.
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
    : TFrmDetalheLinhaBens(membro.Classe, QStringLiteral("Quadro 21 - Ativos Totais"), 62, owner), Membro(membro)
{
    using vek::data::createBound;
    using vek::data::DBEdit;
    auto *d = DataSource1;

    // The type's names come from the row or the list, never from the box.
    CriaBens("sqlBens", SqlTiposAtivos(), false, "cmbBemAtivos", "txtBemAtivos", false, "bemCodigo;bemNome;tipoNome",
             600);
    // TipoNome is not selected by the query but worked out for each record from bemIndicador. The
    // field is added here, before FormShow first opens the list, because the box names it among
    // its columns.
    sqlBem->addCalculatedField(QStringLiteral("TipoNome"), vek::FieldType::String, 20);
    sqlBem->onCalcFields = [](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("TipoNome"))
            .setValue(TipoNomeBens(ds.fieldByName(QStringLiteral("bemIndicador")).asString()));
    };
    cmbBem->setToolTip(QStringLiteral("Tipo de Bem"));
    txtBem->setToolTip(QStringLiteral("Nome do Bem "));
    txtTipoNome = DescricaoDetalheBens(pnlCampos, "txtTipoNome", QStringLiteral("Nome da Página"));
    auto *linhaBem = Lado(cmbBem, txtBem);
    linhaBem->addWidget(txtTipoNome);
    layCampos->addRow(QStringLiteral("Bem:"), linhaBem);

    // Each call adds a row to the layout, so the order of the calls below is the order on screen.
    const auto valor = [this, d](const char *objeto, const char *campo, const QString &rotulo) {
        auto *e = createBound<DBEdit>(pnlCampos, QLatin1String(objeto), d, QLatin1String(campo));
        e->setMaxChars(25);
        layCampos->addRow(rotulo, e);
        return e;
    };
    txtAtivoCobertura = valor("txtAtivoCobertura", "atlCobertura", QStringLiteral("Valor do Ativo de Cobertura:"));
    txtAtivoLivreCobertura = valor("txtAtivoLivreCobertura", "atlLivreCobertura", QStringLiteral("Valor do Ativo Livre:"));
    txtTotal = valor("txtTotal", "atlTotal", QStringLiteral("Valor Total do Ativo:"));

    resize(640, 220);
}

// Null gives an empty text, so passing two empty values clears both boxes; CampoMudou relies on
// this.
void TFrmDetalheAtivos::MostraNomes(const QVariant &nome, const QVariant &tipoNome)
{
    txtBem->setText(vek::sql::isNull(nome) ? QString() : nome.toString());
    txtTipoNome->setText(vek::sql::isNull(tipoNome) ? QString() : tipoNome.toString());
}

void TFrmDetalheAtivos::FormShow()
{
    if (!PrimeiraExibicao())
        return;
    const QString tabela = QStringLiteral("AtivosLivres");
    RegistraCampo(QStringLiteral("txtAtivoCobertura"), tabela, QStringLiteral("atlCobertura"),
                  QStringLiteral("Valor do Ativo de Cobertura:"), 0);
    RegistraCampo(QStringLiteral("txtAtivoLivreCobertura"), tabela, QStringLiteral("atlLivreCobertura"),
                  QStringLiteral("Valor do Ativo Livre:"), 0);
    RegistraCampo(QStringLiteral("txtTotal"), tabela, QStringLiteral("atlTotal"), QStringLiteral("Valor Total do Ativo:"), 0);

    if (!Inserindo())
        MostraNomes(Linha("BEMNOME"), Linha("TIPONOME"));
    sqlBem->close();
    // The month is set between close and open because the query takes its parameter when it opens.
    DefineParametro(*sqlBem, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
    sqlBem->open();
    if (Inserindo()) {
        sqlBem->first();
        // A new row starts on the first type by code, which is the order SqlTiposAtivos asks for.
        Dados()->fieldByName(QStringLiteral("bemcodigo")).setValue(ValorAtualLista(sqlBem, "bemCodigo"));
        MostraNomes(ValorAtualLista(sqlBem, "bemNome"), ValorAtualLista(sqlBem, "TipoNome"));
    } else {
        // A null field stands for no particular change: it passes the field test in CampoMudou and
        // forces the names to be looked up, now that the list is open.
        CampoMudou(nullptr);
    }
}

void TFrmDetalheAtivos::CampoMudou(vek::data::Field *campo)
{
    // The comparison ignores case because the field is also written as "bemcodigo" in FormShow.
    if (campo && campo->fieldName().compare(QLatin1String("bemCodigo"), Qt::CaseInsensitive) != 0)
        return;
    // The dataset is tested first, so the row is read only when it exists and is active. Before
    // the list is open the names are simply cleared.
    if (!Dados() || !Dados()->isActive() || !sqlBem->isActive() || vek::sql::isNull(Linha("bemCodigo"))) {
        MostraNomes({}, {});
        return;
    }
    // A type the list does not hold (no longer in force) shows the row's own names.
    if (!PosicionaLista(*sqlBem, QStringLiteral("bemCodigo"), Linha("bemCodigo")))
        MostraNomes(Linha("BEMNOME"), Linha("TIPONOME"));
    else
        MostraNomes(ValorAtualLista(sqlBem, "bemNome"), ValorAtualLista(sqlBem, "TipoNome"));
}

void TFrmDetalheAtivos::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Takes the focus off the box being edited before the row's values are read below.
    btnSair->setFocus();
    // Stays Null for a new row, which makes AtivoJaInformado skip its test for an unchanged type.
    QVariant proprio;
    if (Inserindo()) {
        // These keys must be written before the duplicate check, which reads them back from the
        // row. An edited row keeps the ones it was stored with.
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("atlSituPlano")).setValue(QString::fromLatin1(Membro.Situacao));
    } else {
        // The old value is needed here: the current one would always match the type being checked,
        // and no duplicate would ever be found.
        proprio = d.fieldByName(QStringLiteral("bemCodigo")).oldValue();
    }
    // Also an edited row may not take the type of another row of its situation.
    if (AtivoJaInformado(*d.connection(), Linha("entCodigo").toString(), Linha("mrfMesAno").toDate(),
                         Linha("bemCodigo").toString(), Linha("atlSituPlano").toString(), proprio)) {
        cmbBem->setFocus();
        throw EVekError(QStringLiteral("Os valores deste ativo já foram informados"));
    }
}

// The type code is enough as a key because the duplicate check allows it once per company, month
// and situation.
QVariant TFrmDetalheAtivos::ChaveGravada() const
{
    return Linha("bemCodigo");
}
