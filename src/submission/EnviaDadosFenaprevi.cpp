#include "submission/EnviaDados.h"

#include "frame/Global.h"
#include "frame/Principal.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

// Destination 3, FENAPREVI, is served by its web service instead of the
// framed protocol; these are the window's three entry points for it.

void TfrmEnviaDados::TestaFenaprevi()
{
    ::TestaFenaprevi();
}

void TfrmEnviaDados::MostraProtoFenaprevi()
{
    ::MostraProtoFenaprevi(JanelaPrincipal());
}

void TfrmEnviaDados::IniciaFase(int fase, int maximo)
{
    QLabel *const rotulos[] = {lblFase1, lblFase2, lblFase3, lblFase4};
    QLabel *const setas[] = {imgSeta1, imgSeta2, imgSeta3, imgSeta4};
    QLabel *const oks[] = {imgFase1Ok, imgFase2Ok, imgFase3Ok, imgFase4Ok};
    QProgressBar *const barras[] = {barFase1, barFase2, barFase3, nullptr};
    if (fase < 2 || fase > 4)
        return;
    // The phase before has ended well.
    oks[fase - 2]->show();
    faseFenaprevi_ = fase;
    barAtual_ = barras[fase - 1];
    if (barAtual_) {
        barAtual_->setRange(0, maximo);
        barAtual_->setValue(0);
    }
    raise();
    IniciaFase(rotulos[fase - 1], setas[fase - 2], setas[fase - 1]);
}

void TfrmEnviaDados::ProcessaFenaprevi()
{
    Cliente.reset(); // no connection of the framed protocol stays open
    // The package builder counted 20 steps of enciphering that this destination does not take.
    barFase1->setMaximum(qMax(barFase1->minimum(), barFase1->maximum() - 20));
    faseFenaprevi_ = 1;
    try {
        GarantePacote();
        const TDadosMaquina maquina = ObtemDadosMaquina();
        ServiceWSFSoap servico = ConectaFenaprevi();
        TEnvioFenaprevi envio(servico, this);
        const TResultadoFenaprevi r = envio.Processa(ArquivoEnvio, EmpresaAtual, MesAnoAtual, maquina);
        barAtual_ = nullptr;
        imgSeta4->hide();
        (r.Resultado.Erro ? imgFase4Bad : imgFase4Ok)->show();
        lblTempo->clear();
        lblComplemento->show();
        lblMesgProto->setVisible(!r.Resultado.Erro);
        if (r.Resultado.Erro)
            lblComplemento->setText(r.Complemento);
        else
            lblMesgProto->setText(r.MensagemProtocolo);
    } catch (...) {
        // The running phase gets its failure mark; the window closes once the failure is shown.
        QLabel *const setas[] = {imgSeta1, imgSeta2, imgSeta3, imgSeta4};
        QLabel *const falhas[] = {imgFase1Bad, imgFase2Bad, imgFase3Bad, imgFase4Bad};
        barAtual_ = nullptr;
        setas[faseFenaprevi_ - 1]->hide();
        falhas[faseFenaprevi_ - 1]->show();
        throw;
    }
    // The window stays on the protocol page until the user leaves it with "Sair".
    MostraPagina(ntbProtocolo);
    cancelado_ = false;
    raise();
    Atualiza();
}
