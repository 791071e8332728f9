#include "assets/DetalheDerivativo.h"

#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"

TFrmDetalheDerivativo::TFrmDetalheDerivativo(const TLinhaDerivativo &linha, QWidget *owner)
    : TFrmDetalheLinhaBens(owner), linha_(linha)
{
    setObjectName(QLatin1String(linha.Classe).mid(1));
    setWindowTitle(QString::fromUtf8(linha.Legenda));
    QuadroBase = linha.Quadro;
    ValidaQuadros = QString::number(linha.Quadro);
    FechaAoGravar = true; // and only once the line is stored
    DbPosicao = vek::data::createBound<vek::data::DBRadioGroup>(pnlCampos, QStringLiteral("DbPosicao"), DataSource1,
                                                                QStringLiteral("bmvPosicao"));
    DbPosicao->setTitle(QStringLiteral("Posição"));
    DbPosicao->setItems({QStringLiteral("Comprada"), QStringLiteral("Vendida")});
    DbPosicao->setValues({QStringLiteral("C"), QStringLiteral("V")});
    DbPosicao->setColumns(2);
}

QVariant TFrmDetalheDerivativo::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("bmvID")).value() : QVariant();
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

void TFrmDetalheDerivativo::Recusa(const TFalhaLinha &falha)
{
    if (auto *c = findChild<QWidget *>(falha.Controle))
        c->setFocus();
    throw EVekError(falha.Mensagem);
}
