/*
 * Prints the company's numbering rule for policies and endorsements in the month. One query brings
 * each key with its six component values side by side; the constructor adds the kind's name as a
 * calculated field, opens the data, and then builds a group per kind and a detail band with the
 * components and the remark. The band's beforePrint adapts the sixth line to each row.
 */
#include "registry/RelApoliceEndosso.h"

#include "platform/sql/Values.h"

namespace rpt = vek::report;

namespace relapoliceendosso_detail {

// A key whose component is missing still prints, with that component empty.
QString SqlChaves()
{
    QString sql = QStringLiteral("select ch.entcodigo, ch.mrfmesano, ch.chptiporeg");
    // Gives the columns valor1 to valor6, the names the detail band builds again for its fields; i
    // = 2 adds "cp2.ccavalor as valor2". The aliases cp1 to cp6 must match those of the joins
    // below.
    for (int i = 1; i <= 6; ++i)
        sql += QStringLiteral(", cp%1.ccavalor as valor%1").arg(i);
    sql += QStringLiteral(", ch.obs\nfrom chaveapolice ch");
    for (int i = 1; i <= 6; ++i)
        sql += QStringLiteral("\nleft join cmpchaveapolice cp%1 on cp%1.ccaid = ch.ccaid%1").arg(i);
    // The report groups on chpTipoReg, so rows of one kind have to arrive together.
    return sql + QStringLiteral("\nwhere ch.entcodigo = :entCodigo and ch.mrfmesano = :mrfMesAno\norder by ch.chptiporeg");
}

} // namespace relapoliceendosso_detail

TRptRelApoliceEndosso::TRptRelApoliceEndosso()
    : TRelDadosMes(QStringLiteral("Quadro 1 - Dados Cadastrais - Apólice / Endosso"), relapoliceendosso_detail::SqlChaves())
{
    qryDados.addCalculatedField(QStringLiteral("descricao"), [](const rpt::DataSource &ds) -> QVariant {
        const QVariant tipo = ds.value(QStringLiteral("chpTipoReg"));
        // Tested before the conversion, so a missing kind prints blank instead of being taken for
        // a policy or an endorsement.
        if (vek::sql::isNull(tipo))
            return QString();
        return vek::sql::toInt(tipo) == 0 ? QStringLiteral("Apólice") : QStringLiteral("Endosso");
    });
    AbreDados();

    qrbGrupo = qrBasico.addGroup(QStringLiteral("qrbGrupo"), 26, QStringLiteral("chpTipoReg"));
    qrbGrupo->forceNewPage = true;
    CamposRelatorio(qrbGrupo, &qryDados, {{"Tipo:", "descricao", 0, 6, 40, 200}});

    rpt::Band *b = Detalhe(160);
    RotuloRelatorio(b, QStringLiteral("lblRegra"), QRectF(0, 4, 500, 15),
                    QStringLiteral("Minha numeração de apólice / endosso segue a seguinte regra: "));
    // Lines stand 18 apart: the first at 24, the sixth at 114, ending at 129 and leaving the
    // remark at 136 clear.
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        RotuloRelatorio(b, QStringLiteral("lblValor") + n, QRectF(20, 6 + 18 * i, 20, 15), n + QStringLiteral(":"));
        DadoRelatorio(b, QStringLiteral("dbValor") + n, QRectF(42, 6 + 18 * i, 400, 15), &qryDados,
                      QStringLiteral("valor") + n);
    }
    RotuloRelatorio(b, QStringLiteral("lblObs"), QRectF(0, 136, 40, 15), QStringLiteral("Obs:"));
    rpt::Item *obs = DadoRelatorio(b, QStringLiteral("dbObs"), QRectF(42, 136, b->width() - 42, 15), &qryDados,
                                   QStringLiteral("obs"));
    // The remark is free text: it wraps within its width and the item grows downwards instead of
    // cutting it off.
    obs->wordWrap = true;
    obs->autoStretch = true;
    // A policy key has five components, an endorsement key six.
    b->beforePrint = [this](rpt::Band &banda, bool &) {
        // Set on and off for each row, because the same two items serve all rows and would
        // otherwise keep the state of the previous one.
        const bool endosso = vek::sql::toInt(qryDados.value(QStringLiteral("chpTipoReg"))) == 1;
        banda.item(QStringLiteral("lblValor6"))->enabled = endosso;
        banda.item(QStringLiteral("dbValor6"))->enabled = endosso;
    };
}

void ImprimeRelApoliceEndosso(bool Preview)
{
    TRptRelApoliceEndosso rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Apólice /Endosso")));
}
