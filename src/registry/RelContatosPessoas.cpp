/*
 * Prints the contact persons of the current company and month as blocks of labelled fields,
 * grouped by kind of contact. The constructor completes the query with the validity condition,
 * adds the formatted CPF, opens the data and builds the bands; a handler then decides row by row
 * whether the state shows. The print function builds the report and passes it on with an empty
 * message.
 */
#include "registry/RelContatosPessoas.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

// The joins are all inner, so a contact without its person, kind or entity row does not appear.
// The fixed text ends in "and " because CondicaoVigente supplies the last condition, on the alias
// t and with the same :mrfMesAno parameter.
TRptContatosPessoas::TRptContatosPessoas()
    : TRelDadosMes(
          QStringLiteral("Q1 - Dados Cadastrais - Pessoas de Contato "),
          // A kind of contact is valid from its start to before its end.
          QStringLiteral("SELECT substr(c.entCodigo,1,5) as entcodigo, c.mrfmesano, c.pesID, c.tpcID, c.UFSigla,\n"
                         "p.pesRazaoSocial, p.pesDDD, p.pesTel, p.pesRamal, p.pesEmail,\n"
                         "p.pesFax, t.tpcDescricao, e.entNome, p.pesCPFCGC, p.pesNomeMae, t.tpcUfObrigatoria\n"
                         "FROM pessoas p, contatos c, tiposContatos t, entidades e\n"
                         "WHERE c.mrfmesano = p.mrfmesano AND p.entCodigo = c.entCodigo AND p.PesID = c.PesID AND\n"
                         "c.tpcID = t.tpcID AND e.entCodigo = p.entcodigo AND e.mrfMesAno = p.mrfMesAno\n"
                         "and p.entCodigo = :entCodigo\n"
                         "and p.mrfMesAno = :mrfMesAno\n"
                         "and ")
                  + CondicaoVigente(TCatalogoVigencia::TiposContatos, QStringLiteral("t"), QStringLiteral(":mrfMesAno"))
                  + QStringLiteral("\norder by t.tpcDescricao, p.pesRazaoSocial, c.UFSigla"))
{
    CampoTexto(qryDados, QStringLiteral("CPF"), QStringLiteral("pesCPFCGC"), FormataCPFCNPJ);
    AbreDados();

    // The group breaks on tpcDescricao, which is why the query sorts by it before the person's
    // name: otherwise a kind's heading could come up more than once.
    qrbGrupo = qrBasico.addGroup(QStringLiteral("qrbGrupo"), 24, QStringLiteral("tpcDescricao"));
    rpt::Item *tipo = DadoRelatorio(qrbGrupo, QStringLiteral("dbtpcDescricao"), QRectF(0, 6, 700, 16), &qryDados,
                                    QStringLiteral("tpcDescricao"));
    tipo->font = rpt::designFont(QStringLiteral("Arial"), 9, true);

    rpt::Band *b = Detalhe(62);
    CamposRelatorio(b, &qryDados,
                    {{"Nome :", "pesRazaoSocial", 10, 4, 60, 400},
                     {"CPF :", "CPF", 490, 4, 40, 110},
                     {"UF :", "UFSigla", 650, 4, 30, 30},
                     {"Mãe :", "pesNomeMae", 10, 22, 60, 400},
                     {"E-mail :", "pesEmail", 490, 22, 40, 180},
                     {"DDD :", "pesDDD", 10, 40, 60, 40},
                     {"Telefone :", "pesTel", 130, 40, 60, 100},
                     {"Ramal :", "pesRamal", 310, 40, 45, 60},
                     {"Fax :", "pesFax", 490, 40, 40, 110}});
    // The state belongs only to the kinds of contact that require it.
    b->beforePrint = [this](rpt::Band &banda, bool &) {
        // Both items are set for every row, to true as well as to false: the band is used again
        // for the next person, and a state hidden once would otherwise stay hidden. They are found
        // by name, lbl or db followed by the field, so the UFSigla field above cannot be renamed
        // alone.
        const bool uf = vek::sql::toBool(qryDados.value(QStringLiteral("tpcUfObrigatoria")));
        banda.item(QStringLiteral("lblUFSigla"))->enabled = uf;
        banda.item(QStringLiteral("dbUFSigla"))->enabled = uf;
    };
}

void ImprimeContatosPessoas(bool Preview)
{
    TRptContatosPessoas rel;
    ImprimeSeHouverDados(rel, Preview, QString());
}
