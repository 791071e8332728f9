#include "frame/ExportaQuadro.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVOGrid.h"
#include "platform/office/SpreadsheetFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

QString TituloExportacaoQuadro(int quadro)
{
    switch (quadro) {
    case 34: return QStringLiteral("Quadro: Q22A - Balanço Patrimonial - Ativo");
    case 35: return QStringLiteral("Quadro: Q22P - Balanço Patrimonial - Passivo");
    case 36: return QStringLiteral("Quadro: Q23 - Demonstração - Resultado no Período");
    case 40: return QStringLiteral("Quadro: Q27 - Demonstração - Margem de Solvência");
    case 41: return QStringLiteral("Quadro: Q28 - Demonstração - Patrimônio Líquido Ajustado");
    case 311: return QStringLiteral("Quadro: Q23R - Demonstração - Resultado no Período - Resseguros");
    case 338: return QStringLiteral("Quadro: Q25B - Demonstração - Fluxos de Caixa");
    case 363: return QStringLiteral("Quadro: Q90 - Capital Adicional baseado nos Riscos de Crédito - Parcela 2 (CACred2)");
    default: return QString();
    }
}

QList<TLinhaExportacao> LinhasExportacaoQuadro(int quadro, const QString &empresa, QDate mes)
{
    QString sql;
    if (quadro == 363)
        sql = QStringLiteral(
            "SELECT B.cmpTitulo, V.vdrValor FROM bib_DefCampos B "
            "INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
            "LEFT JOIN ValoresCAcred2 V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno "
            "WHERE B.quaID = :quaID AND ")
            + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"))
            + QStringLiteral(" "
            "AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = B.quaID "
            "AND QM.quaInicioVigencia <= :mrfMesAno AND QM.quaFimVigencia >= :mrfMesAno) "
            "ORDER BY VC.cmpNumero");
    else
        sql = QStringLiteral(
            "SELECT B.cmpTitulo, V.vdrValor FROM bib_DefCampos B "
            "INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
            "LEFT JOIN ValoresBalanDemon V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo "
            "AND V.mrfMesAno = :mrfMesAno AND V.valSituPlano = 'N' "
            "WHERE B.quaID = :quaID AND ")
            + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"))
            + QStringLiteral(" "
            "ORDER BY VC.cmpNumero");
    vek::sql::Query QryExpExcel(*ConexaoBase, sql);
    DefineParametro(QryExpExcel, QStringLiteral("entCodigo"), empresa, vek::FieldType::String);
    DefineParametro(QryExpExcel, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    DefineParametro(QryExpExcel, QStringLiteral("quaID"), quadro, vek::FieldType::Integer);
    QryExpExcel.exec();
    QList<TLinhaExportacao> linhas;
    while (QryExpExcel.next())
        linhas << TLinhaExportacao{vek::sql::toText(QryExpExcel.value(0)), QryExpExcel.value(1)};
    return linhas;
}

QString ExportaQuadroExcel(int quadro, const QString &codigo, const QString &nome, const QString &mes)
{
    using vek::office::CellStyle;
    const QList<TLinhaExportacao> linhas = LinhasExportacaoQuadro(quadro, EmpresaAtual, MesAnoAtual);
    if (linhas.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Não existe dados para a exportação !"));
        return QString();
    }
    const QString arquivo = ArquivoPlanilhaExportacao(QStringLiteral("Quadro%1").arg(quadro));
    {
        vek::office::SpreadsheetFile xls(arquivo, QStringLiteral("Plan1"));
        xls.setText(1, 1, QStringLiteral("Empresa: ") + codigo + QStringLiteral(" - ") + nome);
        xls.setText(2, 1, QStringLiteral("Mês de referencia: ") + mes);
        xls.setText(3, 1, TituloExportacaoQuadro(quadro));
        xls.setColumnWidth(1, 86);
        xls.setColumnWidth(2, 12);
        const CellStyle titulo{.bold = true, .horizontalAlignment = 3};
        xls.setText(5, 1, QStringLiteral("Nome da Conta"), titulo);
        xls.setText(5, 2, QStringLiteral("Societária"), titulo);
        const CellStyle valor{.numberFormat = QStringLiteral("0.00"), .horizontalAlignment = 4};
        int linha = 6;
        for (const TLinhaExportacao &l : linhas) {
            xls.setText(linha, 1, l.Titulo);
            if (!vek::sql::isNull(l.Valor))
                xls.setNumber(linha, 2, vek::sql::toDouble(l.Valor), valor);
            ++linha;
        }
        xls.save();
    }
    if (!vek::ui::openFileWithDesktop(arquivo))
        throw EVekError(QStringLiteral("Não foi possível abrir a planilha %1.").arg(arquivo));
    return arquivo;
}
