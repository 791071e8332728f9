/*
 * Loads the movements of the foreign-currency accounts into memory, then lays the report's bands
 * over those rows. The constructor runs one query per account and appends the results to
 * qryMovConta, whose row order drives the account and day groups. When a day's header is about to
 * print, both of its balances are fetched into Saldos, and the day's footer takes the closing one
 * from there. ImprimeMovContMoedaEstrang builds the report and hands it over for preview or
 * printing.
 */
#include "reinsurance/RelMovContMoedaEstrang.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

TRptMovContMoedaEstrang::TRptMovContMoedaEstrang()
{
    lblTitulo->caption = QStringLiteral("Quadro 83 - Movimentação de Conta de Moeda Estrangeira Vinculada");
    qrBasico.title = lblTitulo->caption;
    qrBasico.previewZoom = 120;
    AbreEntidade();

    // The names follow the order of the SELECT list below, because rows are copied by position:
    // column 7, mcmeDataDia, becomes Data and column 8, mcmeValor, becomes Valor. A column added
    // to one list has to go in at the same place in the other.
    const QStringList campos = {"mcmeID", "entCodigo", "mrfMesAno", "cmeSeq",  "bncNome", "cmeAgencia",
                                "cmeNumConta", "Data", "Valor", "ID_Mov", "Mov", "Tipo"};
    qryMovConta.setFields(campos);
    qryMovConta.setFieldType(QStringLiteral("Data"), vek::FieldType::Date);
    qryMovConta.setDisplayFormat(QStringLiteral("Valor"), QStringLiteral("#,##0.00"));
    // A movement needs a known kind and an account registered for the same company and month, or
    // the inner joins drop it; an unknown bank only leaves bncNome null. Sorting by day first
    // keeps the rows of one day together for the day group.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT MV.mcmeID, MV.entCodigo, MV.mrfMesAno, CM.cmeSeq, B.bncNome, CM.cmeAgencia,\n"
                                     "       CM.cmeNumConta, MV.mcmeDataDia, MV.mcmeValor, MV.tmcID, TM.tmcDesc, TM.tmcTipo\n"
                                     "  FROM MovContMoedaEstrang MV\n"
                                     " INNER JOIN TipoMovContRessegAdmitidos TM ON TM.tmcID = MV.tmcID\n"
                                     " INNER JOIN ContasMoedaEstrangeira CM ON CM.cmeSeq = MV.cmeSeq\n"
                                     "       AND CM.entCodigo = MV.entCodigo AND CM.mrfMesAno = MV.mrfMesAno\n"
                                     "  LEFT JOIN Bancos B ON B.bncID = CM.cmeInstBancaria\n"
                                     " WHERE MV.entCodigo = :entCodigo AND MV.mrfMesAno = :mrfMesAno\n"
                                     "   AND MV.cmeSeq = :cmeSeq\n"
                                     " ORDER BY MV.mcmeDataDia, TM.tmcTipo, TM.tmcDesc"));
    // The query text is set once and bound again for each account. Appending account by account
    // keeps the rows of one cmeSeq adjacent, which the account group relies on.
    for (const TContaVinculada &conta : ContasVinculadas(*ConexaoBase, EmpresaAtual, MesAnoAtual)) {
        q.bind({{QStringLiteral("entCodigo"), EmpresaAtual},
                {QStringLiteral("mrfMesAno"), MesAnoAtual},
                {QStringLiteral("cmeSeq"), conta.cmeSeq}});
        q.exec();
        while (q.next()) {
            QVariantList linha;
            for (int i = 0; i < int(campos.size()); ++i)
                linha << q.value(i);
            // Index 7 is Data in campos. That field is declared as a Date, so the raw column value
            // is converted before the row is stored.
            linha[7] = vek::sql::toDate(linha[7]);
            qryMovConta.appendRow(linha);
        }
    }
    qryMovConta.addCalculatedField(QStringLiteral("TipoMov"), [](const rpt::DataSource &ds) {
        return TipoMovimentacaoTexto(vek::sql::toText(ds.value(QStringLiteral("Tipo"))));
    });
    qryMovConta.addCalculatedField(QStringLiteral("Conta"), [](const rpt::DataSource &ds) {
        return vek::sql::toText(ds.value(QStringLiteral("bncNome"))) + QStringLiteral(" - Agência: ")
               + vek::sql::toText(ds.value(QStringLiteral("cmeAgencia"))) + QStringLiteral(" - C/C: ")
               + vek::sql::toText(ds.value(QStringLiteral("cmeNumConta")));
    });
    qrBasico.dataSource = &qryMovConta;

    // One block per account (by its number: two accounts of a bank stay apart).
    qrGroupConta = qrBasico.addGroup(QStringLiteral("qrGroupConta"), 26, QStringLiteral("cmeSeq"));
    DadoRelatorio(qrGroupConta, QStringLiteral("dbConta"), QRectF(0, 6, 700, 16), &qryMovConta, QStringLiteral("Conta"))
        ->font.setBold(true);

    // One block per day, opened by its balance.
    qrGroupData = qrBasico.addGroup(QStringLiteral("qrGroupData"), 58, QStringLiteral("Data"));
    rpt::Item *dia = DadoRelatorio(qrGroupData, QStringLiteral("dbData"), QRectF(10, 4, 100, 15), &qryMovConta,
                                   QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"));
    dia->font.setItalic(true);
    dia->font.setUnderline(true);
    // The empty balance only gives the label a first text; the header's beforePrint replaces it
    // for each day.
    lblSaldoAbertura = RotuloRelatorio(qrGroupData, QStringLiteral("lblSaldoAbertura"), QRectF(300, 4, 400, 15),
                                       TextoSaldoAbertura({}), false);
    lblSaldoAbertura->alignment = Qt::AlignRight | Qt::AlignTop;
    RotuloRelatorio(qrGroupData, QStringLiteral("lblDescricao"), QRectF(20, 38, 330, 15),
                    QStringLiteral("Descrição da Movimentação"));
    RotuloRelatorio(qrGroupData, QStringLiteral("lblTipo"), QRectF(360, 38, 100, 15), QStringLiteral("Tipo"));
    RotuloRelatorio(qrGroupData, QStringLiteral("lblValor"), QRectF(550, 38, 150, 15), QStringLiteral("Valor - US$"))
        ->alignment = Qt::AlignRight | Qt::AlignTop;
    // The current row of qryMovConta supplies the account and the date. One call to MostraSaldos
    // brings the opening and the closing balance, and keeping them in Saldos spares the footer
    // from depending on which row is current when it prints.
    qrGroupData->beforePrint = [this](rpt::Band &, bool &) {
        Saldos = MostraSaldos(*ConexaoBase, EmpresaAtual, qryMovConta.value(QStringLiteral("cmeSeq")).toInt(),
                              vek::sql::toDate(qryMovConta.value(QStringLiteral("Data"))));
        lblSaldoAbertura->caption = TextoSaldoAbertura(Saldos.Abertura);
    };

    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 16);
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbMov"), QRectF(20, 1, 330, 14), &qryMovConta, QStringLiteral("Mov"));
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbTipoMov"), QRectF(360, 1, 100, 14), &qryMovConta,
                  QStringLiteral("TipoMov"));
    DadoRelatorio(qrbDetalhe, QStringLiteral("dbValor"), QRectF(550, 1, 150, 14), &qryMovConta,
                  QStringLiteral("Valor"))
        ->alignment = Qt::AlignRight | Qt::AlignTop;

    qrSaldoFechamDia = qrGroupData->addFooter(QStringLiteral("qrSaldoFechamDia"), 24);
    lblSaldoFechamento = RotuloRelatorio(qrSaldoFechamDia, QStringLiteral("lblSaldoFechamento"),
                                         QRectF(300, 4, 400, 15), TextoSaldoFechamento({}), false);
    lblSaldoFechamento->alignment = Qt::AlignRight | Qt::AlignTop;
    // Relies on the day's header having filled Saldos before the footer prints.
    qrSaldoFechamDia->beforePrint = [this](rpt::Band &, bool &) {
        lblSaldoFechamento->caption = TextoSaldoFechamento(Saldos.Fechamento);
    };
}

void ImprimeMovContMoedaEstrang(bool Preview)
{
    TRptMovContMoedaEstrang rel;
    ImprimeSeHouverDados(rel, Preview, MsgSemMovContMoedaEstrang);
}
