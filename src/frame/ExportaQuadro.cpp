/*
 * Exports one quadro's titles and values to a spreadsheet and opens it on the desktop.
 * LinhasExportacaoQuadro runs the grid's own source query and collects the rows;
 * ExportaQuadroExcel lays them out under a header, saves the file and hands it to the desktop. The
 * connection, company and month come from the program's global state, so these must be set first.
 */
#include "frame/ExportaQuadro.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVOGrid.h"
#include "platform/office/SpreadsheetFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

QList<TLinhaExportacao> LinhasExportacaoQuadro(const TExportacaoQuadro &e, const QString &empresa, QDate mes)
{
    const QString sql = SqlGradeCatalogo(e.Grade).Fonte;
    vek::sql::Query QryExpExcel(*ConexaoBase, sql);
    DefineParametro(QryExpExcel, QStringLiteral("entCodigo"), empresa, vek::FieldType::String);
    DefineParametro(QryExpExcel, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    DefineParametro(QryExpExcel, QStringLiteral("quaID"), e.Quadro, vek::FieldType::Integer);
    QryExpExcel.exec();
    QList<TLinhaExportacao> linhas;
    // The rows keep the order in which the query returns them; nothing is sorted here.
    while (QryExpExcel.next())
        linhas << TLinhaExportacao{vek::sql::toText(QryExpExcel.value(QStringLiteral("cmpTitulo"))),
                                   QryExpExcel.value(e.Grade.Valor)};
    return linhas;
}

QString ExportaQuadroExcel(const TExportacaoQuadro &e, const QString &codigo, const QString &nome, const QString &mes)
{
    using vek::office::CellStyle;
    // The data follows the global company and month, while codigo, nome and mes are only written
    // in the header: the caller must pass texts that match.
    const QList<TLinhaExportacao> linhas = LinhasExportacaoQuadro(e, EmpresaAtual, MesAnoAtual);
    if (linhas.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Não existe dados para a exportação !"));
        return QString();
    }
    const QString arquivo = ArquivoPlanilhaExportacao(QStringLiteral("Quadro%1").arg(e.Quadro));
    {
        // The block ends the spreadsheet object's life before the file is opened by another
        // program.
        vek::office::SpreadsheetFile xls(arquivo, QStringLiteral("Plan1"));
        xls.setText(1, 1, QStringLiteral("Empresa: ") + codigo + QStringLiteral(" - ") + nome);
        xls.setText(2, 1, QStringLiteral("Mês de referencia: ") + mes);
        xls.setText(3, 1, e.Titulo);
        xls.setColumnWidth(1, 86);
        xls.setColumnWidth(2, 12);
        const CellStyle titulo{.bold = true, .horizontalAlignment = 3};
        xls.setText(5, 1, QStringLiteral("Nome da Conta"), titulo);
        xls.setText(5, 2, QStringLiteral("Societária"), titulo);
        const CellStyle valor{.numberFormat = QStringLiteral("0.00"), .horizontalAlignment = 4};
        int linha = 6;
        for (const TLinhaExportacao &l : linhas) {
            xls.setText(linha, 1, l.Titulo);
            // A null value leaves its cell blank instead of showing 0.00; the row still counts, so
            // its title stays in place.
            if (!vek::sql::isNull(l.Valor))
                xls.setNumber(linha, 2, vek::sql::toDouble(l.Valor), valor);
            ++linha;
        }
        xls.save();
    }
    // By now the file has been saved, so this failure leaves it on disk, and the message tells the
    // user where.
    if (!vek::ui::openFileWithDesktop(arquivo))
        throw EVekError(QStringLiteral("Não foi possível abrir a planilha %1.").arg(arquivo));
    return arquivo;
}
