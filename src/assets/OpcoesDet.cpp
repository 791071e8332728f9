/*
 * Builds the entry form for one option line, binds its fields to the line's dataset and checks the
 * line before storing it. ClasseOpcoesDet picks the row that configures the window, and the
 * constructor lays out the controls from it. On first show, FormShow fills in a new line and then
 * registers the fields. On saving, VerificaGravacao passes the values and the same row to
 * ValidaOperacaoOpcao, and GravaLinha comes last.
 */
#include "assets/OpcoesDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace opcoesdet_detail {

// The exchange a new option takes.
constexpr int BolsaInicial = 2;

} // namespace opcoesdet_detail

TClasseDetalhe ClasseOpcoesDet(const char *classe)
{
    // The window keeps a reference to this row, not a copy, so the row must outlive every window
    // made from it.
    const auto &membro = MembroOpcoes(QLatin1String(classe));
    return ClasseDetalheMembro<TFrmDetalheOpcoes>(membro, membro.Linha.Classe);
}

TFrmDetalheOpcoes::TFrmDetalheOpcoes(const TMembroOpcoes &membro, QWidget *owner)
    : TFrmDetalheDerivativo(membro.Linha, owner), Membro(membro)
{
    using vek::data::createBound;
    auto *d = DataSource1;

    vek::data::DataSource *fonteBolsas = Lista("qryBolsas", QStringLiteral("Select * from Tipo_Bolsa_negociacao"));
    qryBolsas = fonteBolsas->dataSet();
    qryBolsas->open();

    auto *grupo1 = new QGroupBox(pnlCampos);
    grupo1->setObjectName(QStringLiteral("GroupBox1"));
    // DbPosicao comes from the base class; it is only moved into this box, to sit above the
    // exchange.
    DbPosicao->setParent(grupo1);
    DbBolsa = createBound<vek::data::DBLookupComboBox>(grupo1, QStringLiteral("DbBolsa"), d, QStringLiteral("TpBId"));
    // The line stores TpBId while the user picks by TpBDescricao.
    DbBolsa->setList(fonteBolsas, QStringLiteral("TpBId"), QStringLiteral("TpBDescricao"));
    DbBolsa->view()->setMinimumWidth(270);
    auto *lay1 = new QFormLayout(grupo1);
    lay1->addRow(DbPosicao);
    lay1->addRow(QStringLiteral("Bolsa:"), DbBolsa);
    layCampos->addRow(grupo1);

    auto *grupo2 = new QGroupBox(pnlCampos);
    grupo2->setObjectName(QStringLiteral("GroupBox2"));
    // The object name varies with the row, and RegistraCampos must register the field under the
    // same name.
    edtCodigo = createBound<vek::data::DBEdit>(grupo2, QLatin1String(membro.NomeCodigo), d,
                                               QStringLiteral("bmvCodSelicCetip"));
    DbVencimento = createBound<TKERVODBDateEdit>(grupo2, QStringLiteral("DbVencimento"), d,
                                                 QStringLiteral("bmvDataVencimento"));
    DBEdit1 = createBound<vek::data::DBEdit>(grupo2, QStringLiteral("DBEdit1"), d, QStringLiteral("bmvQuantidade"));
    DBEdit1->setMaxChars(15);
    auto *lay2 = new QFormLayout(grupo2);
    lay2->addRow(QStringLiteral("Código SELIC/CETIP :"), edtCodigo);
    lay2->addRow(QStringLiteral("Vencimento:"), DbVencimento);
    lay2->addRow(QStringLiteral("Quantidade:"), DBEdit1);
    layCampos->addRow(grupo2);
    resize(420, 300);
}

void TFrmDetalheOpcoes::FormShow()
{
    // Later shows stop here, so defaults are not written again over what the user has entered.
    if (!PrimeiraExibicao())
        return;
    if (Inserindo()) {
        // Only an inserted line gets this default: TpBId becomes 2 and DbBolsa, bound to that
        // field, follows it. An edited line keeps its stored exchange.
        Grava("TpBId", opcoesdet_detail::BolsaInicial);
        if (Membro.Linha.ValoresAoMostrar)
            DbPosicao->setFocus();
        AbreLinhaNova();
    }
    RegistraCampos();
}

void TFrmDetalheOpcoes::RegistraCampos()
{
    const QString bens = QStringLiteral("BensVinculados");
    RegistraCampo(QStringLiteral("DbPosicao"), bens, QStringLiteral("bmvPosicao"), QStringLiteral("Posição"), 0);
    RegistraCampo(QLatin1String(Membro.NomeCodigo), bens, QStringLiteral("bmvCodSelicCetip"),
                  QStringLiteral("Código SELIC/CETIP :"), 1);
    RegistraCampo(QStringLiteral("DbVencimento"), bens, QStringLiteral("bmvDataVencimento"),
                  QStringLiteral("Vencimento:"), 2);
    RegistraCampo(QStringLiteral("DBEdit1"), bens, QStringLiteral("bmvQuantidade"), QStringLiteral("Quantidade:"), 2);
    RegistraCampo(QStringLiteral("DbBolsa"), bens, QStringLiteral("TpBId"), QStringLiteral("Bolsa:"), 0);
}

void TFrmDetalheOpcoes::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Code and quantity are taken as the text in their edits, the other three as dataset field
    // values.
    const TOperacaoOpcao op{d.fieldByName(QStringLiteral("bmvPosicao")).value(),
                            d.fieldByName(QStringLiteral("TpBId")).value(), edtCodigo->text(),
                            d.fieldByName(QStringLiteral("bmvDataVencimento")).value(), DBEdit1->text()};
    // No else guards GravaLinha, so a refused line stays unstored only because Recusa is expected
    // not to return.
    if (const TFalhaLinha falha = ValidaOperacaoOpcao(op, Membro))
        Recusa(falha);
    GravaLinha();
}
