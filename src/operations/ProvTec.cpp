/*
 * Sets up a value grid over ValoresProvTec for the technical provisions and opens its windows. The
 * quadro id given to the constructor picks the field statements, object name and first caption,
 * while Situacao picks the rows through the valSituPlano key. The opening functions check the
 * month first, then obtain the window, hand it its situation and caption, and show it.
 */
#include "operations/ProvTec.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"

TGradeCatalogo GradeProvTec(int quaID)
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresProvTec");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("valSituPlano")};
    g.VersaoDoQuadro = quaID == QuadroProvTec;
    g.Numerar = true;
    return g;
}

bool MesConfigurado(vek::sql::Connection &conexao, QDate mes)
{
    return conexao
               .scalar(QStringLiteral("SELECT Count(*) FROM MesesReferencia M WHERE M.mrfMesAno = :mrfMesAno"),
                       {{QStringLiteral("mrfMesAno"), mes}})
               .toInt() > 0;
}

QString LegendaProvTec(QChar situacao, bool planosNovos)
{
    // For blocked plans planosNovos has no effect on the caption.
    if (situacao == QLatin1Char('B'))
        return QStringLiteral("Provisões Técnicas - Planos Bloqueados - Quadro 16");
    return planosNovos ? QStringLiteral("Provisões Técnicas - Planos Novos - Quadro 16")
                       : QStringLiteral("Provisões Técnicas - Quadro 16");
}

QString LegendaProvTecEstr(bool planosNovos)
{
    return planosNovos ? QStringLiteral("Quadro 16A - Provisões Técnicas em Moeda Estrangeira - Planos Novos")
                       : QStringLiteral("Quadro 16A - Provisões Técnicas em Moeda Estrangeira");
}

TfrmProvTec::TfrmProvTec(QWidget *owner, int quaID) : TfrmGradeQuadro(owner, GradeProvTec(quaID))
{
    setObjectName(quaID == QuadroProvTec ? QStringLiteral("frmProvTec") : QStringLiteral("frmProvTecEstr"));
    setWindowTitle(quaID == QuadroProvTec ? QStringLiteral("Quadro 16 - Provisões Técnicas") : LegendaProvTecEstr(false));
    QuadroBase = quaID;
    ValidaQuadros = QString::number(quaID);
}

void TfrmProvTec::Parametros()
{
    // Supplies the third key named in GradeProvTec; it keeps the N and B values of the same
    // company and month apart.
    dbControle->AddParam(QStringLiteral("valSituPlano"), Situacao, vek::FieldType::String);
}

namespace provtec_detail {

void ExigeMes(const QString &mensagem)
{
    // Raised before a window is requested, so a month that is not configured leaves no empty
    // window behind.
    if (!MesConfigurado(*ConexaoBase, MesAnoAtual))
        throw EVekError(mensagem);
}

const QString SemItens =
    QStringLiteral("Não há itens de provisões técnicas configurados para o mês de competência selecionado");

// The window class is the template argument, so new and blocked plans reach AbreFormulario as
// different types although they share all their behaviour.
template <class T>
T *AbreProvTecDe(const QString &situacao, const QString &legenda)
{
    T *frm = nullptr;
    AbreFormulario(frm);
    // The class starts with N, so the situation has to be replaced before the window is shown, or
    // blocked plans would work on the rows of N.
    frm->Situacao = situacao;
    frm->setWindowTitle(legenda);
    MostraMDI(frm);
    return frm;
}

} // namespace provtec_detail

TfrmProvTecNovo *AbreProvTec(bool planosNovos)
{
    provtec_detail::ExigeMes(provtec_detail::SemItens);
    // planosNovos changes the caption alone; the rows are those of situation N either way.
    return provtec_detail::AbreProvTecDe<TfrmProvTecNovo>(QStringLiteral("N"), LegendaProvTec(QLatin1Char('N'), planosNovos));
}

TfrmProvTecBloq *AbreProvTecBloqueados()
{
    provtec_detail::ExigeMes(provtec_detail::SemItens);
    return provtec_detail::AbreProvTecDe<TfrmProvTecBloq>(QStringLiteral("B"), LegendaProvTec(QLatin1Char('B'), false));
}

TfrmProvTecEstr *AbreProvTecEstr(bool planosNovos)
{
    provtec_detail::ExigeMes(QStringLiteral("Não há itens de provisões técnicas em moeda estrangeira configurados para "
                                            "o mês de competência selecionado"));
    return provtec_detail::AbreProvTecDe<TfrmProvTecEstr>(QStringLiteral("N"), LegendaProvTecEstr(planosNovos));
}
