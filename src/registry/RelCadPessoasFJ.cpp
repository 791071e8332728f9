/*
 * Lists the persons registered for the company and month, one line each, on top of the shared
 * TRelDadosMes. The constructor supplies the SQL, adds two calculated texts, opens the data and
 * defines the columns, then rearranges the title band by looking up its items by name. The print
 * function leaves the test for data to ImprimeSeHouverDados and passes it an empty message.
 */
#include "registry/RelCadPessoasFJ.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

QString TextoFisicaJuridica(const QString &natureza)
{
    return natureza.toUpper() == QLatin1String("F") ? QStringLiteral("Física") : QStringLiteral("Jurídica");
}

// The left joins keep a person without an economic activity or country; the inner join drops one
// whose company has no row for the month.
TRptCadastroPessosFisicasJuridicas::TRptCadastroPessosFisicasJuridicas()
    : TRelDadosMes(QStringLiteral("Cadastro de Pessoas Físicas e Jurídicas"),
                    QStringLiteral("SELECT t1.*, t2.entNome, t3.aecNome, t4.paisNome\n"
                                   "FROM Pessoas t1\n"
                                   "INNER JOIN Entidades t2 ON t2.entCodigo = t1.entCodigo AND t2.mrfMesAno = t1.mrfMesAno\n"
                                   "LEFT JOIN AtividadesEconomicas t3 ON t3.aecCodigo = t1.aecCodigo\n"
                                   "LEFT JOIN Paises t4 ON t4.paisID = t1.paisID\n"
                                   "WHERE t1.entCodigo = :entCodigo AND t1.mrfMesAno = :mrfMesAno\n"
                                   "ORDER BY t1.pesNatureza, t1.pesRazaoSocial"))
{
    CampoTexto(qryDados, QStringLiteral("CNPJCGCFormat"), QStringLiteral("pesCPFCGC"), FormataCPFCNPJ);
    CampoTexto(qryDados, QStringLiteral("FisJurid"), QStringLiteral("pesNatureza"), TextoFisicaJuridica);
    AbreDados();
    DefineLista({{"Razão Social", "pesRazaoSocial", 0, 230},
                 {"CNPJ/CPF", "CNPJCGCFormat", 235, 115},
                 {"Nacionalidade", "paisNome", 355, 90},
                 {"Estado", "ufSigla", 450, 40},
                 {"Atividade Principal", "aecNome", 495, 165},
                 {"Tipo de", "FisJurid", 665, 53}});
    // The last title on two lines: "Tipo de" over "Pessoa".
    qrbTitulos->height = 38;
    qrbTitulos->item(QStringLiteral("shpTitulos"))->rect.moveTop(34);
    for (rpt::Item *it : qrbTitulos->items())
        if (it->kind() == rpt::ItemKind::Label)
            it->rect.moveTop(18);
    // Must follow the loop, which moves every label to 18. This one goes back up to 4, leaving
    // room for "Pessoa" at 18, which ends at 33, above the line at 34.
    qrbTitulos->item(QStringLiteral("lblFisJurid"))->rect.moveTop(4);
    RotuloRelatorio(qrbTitulos, QStringLiteral("lblPessoa"), QRectF(665, 18, 53, 15), QStringLiteral("Pessoa"));
}

void ImprimeCadastroPessosFisicasJuridicas(bool Preview)
{
    TRptCadastroPessosFisicasJuridicas rel;
    ImprimeSeHouverDados(rel, Preview, QString());
}
