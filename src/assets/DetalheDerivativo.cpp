/*
 * Gives the futures and options line windows their shared position choice, and runs the opening
 * and saving steps of their row on the window's dataset.
 */
#include "assets/DetalheDerivativo.h"

#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"

// The window keeps linha by reference, so the row description must outlive it.
TFrmDetalheDerivativo::TFrmDetalheDerivativo(const TLinhaDerivativo &linha, QWidget *owner)
    : TFrmDetalheLinhaBens(linha.Classe, QString::fromUtf8(linha.Legenda), linha.Quadro, owner), linha_(linha)
{
    DbPosicao = vek::data::createBound<vek::data::DBRadioGroup>(pnlCampos, QStringLiteral("DbPosicao"), DataSource1,
                                                                QStringLiteral("bmvPosicao"));
    DbPosicao->setTitle(QStringLiteral("Posição"));
    DbPosicao->setItems({QStringLiteral("Comprada"), QStringLiteral("Vendida")});
    // Paired with the captions by place: Comprada stores C, Vendida stores V.
    DbPosicao->setValues({QStringLiteral("C"), QStringLiteral("V")});
    DbPosicao->setColumns(2);
}

void TFrmDetalheDerivativo::AbreLinhaNova()
{
    Grava("bmvPosicao", QStringLiteral("C"));
    AbreLinhaDerivativo(*Dados(), linha_);
}

void TFrmDetalheDerivativo::GravaLinha()
{
    GravaLinhaDerivativo(*Dados(), linha_);
}
