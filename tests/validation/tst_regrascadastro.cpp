// Programmed rules over the registration data: contacts, process numbers,
// registration fields, ratings, database keys, lines not operated, lines
// starting and stopping, the credits of quadro 84 and the provisions for
// credit risk against the credits they cover, policy keys, group
// contracts and the daily movements of the foreign accounts; and the whole
// base over the month in which each of them finds one item, and over the
// same month with the credits for credit risk broken once per rule.
#include "frame/Global.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/Achados.h"
#include "validation/MesRegrasCadastro.h"
#include "validation/ProgRegras.h"

#include <QtTest>

namespace {

// Compares the findings of the registration and credit rules with texts written out in full, over
// a shared month that the rows alter through SQL. Most slots hand their rows to the shared
// comparer; the test of the daily movements sets the global rule context itself, calls its rule
// and puts the context back. Two closing tests run the whole rule base per company and compare
// shortened findings in order, so a rule that starts or stops reporting shows up there even if its
// own rows pass. A change to the shared month therefore reaches both the single rows and those two
// lists.
const QString Contatos = "Q1 - Pessoal - Contatos: ";

// The pivot A is fixed and the detail stands in parentheses of its own, unlike the layout of most
// other findings here. The type must be spelled as in the table of contact types.
QString diretor(const QString &tipo)
{
    return "EC 5562 [A] " + Contatos + "(Para CONTATO DIRETOR " + tipo
           + ") (A empresa deve possuir pelo menos um Diretor de cada tipo) | ";
}

// The number is quoted as stored, and the carriage return inside the message is part of the
// expected text.
QString ouvidoria(const QString &numero)
{
    return "EC 5778 [1] Ouvidoria - Número do Processo KERVO : (Para Processo Nº " + numero
           + ") (Formato do campo inválido.\rDeveria ser 99999.999999/9999-99) | ";
}

// One rule reports three different defects. Two share the default label; the missing observation
// brings its own.
QString sequencia(const QString &detalhe, const QString &rotulo = "Valor do Campo repetido ou fora de sequência")
{
    return "EC 5851 [] " + rotulo + ": " + detalhe + " (Sequência inválida) | ";
}

// The policy key (chpTipoReg 0) or the endorsement key (1) of the month.
QString chave(int tipo, const QString &ids, const QString &obs = "NULL")
{
    // The identifiers come as one comma-separated text of five or six. A sixth that is left out
    // becomes NULL, so "7,7,3,4,5" clears ccaid6.
    const QStringList v = ids.split(',');
    // The values are pasted in as SQL, without quotes added. A text for obs must bring its own
    // quotes, which is how '' can be told from NULL.
    return QString("UPDATE ChaveApolice SET ccaid1 = %1, ccaid2 = %2, ccaid3 = %3, ccaid4 = %4, ccaid5 = %5, "
                   "ccaid6 = %6, Obs = %7 WHERE chpTipoReg = %8")
        .arg(v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5, "NULL"), obs)
        .arg(tipo);
}

} // namespace

// Slots with an inline body differ only in their rows. The last three have bodies of their own
// because they call a rule directly or run the whole base.
class TestRegrasCadastro : public QObject {
    Q_OBJECT
private slots:
    void contatos_data();
    void contatos() { vek::test::comparaCasoDoCadastro(); }
    void cadastro_data();
    void cadastro() { vek::test::comparaCasoDoCadastro(); }
    void ramos_data();
    void ramos() { vek::test::comparaCasoDoCadastro(); }
    void chavesContratosCreditos_data();
    void chavesContratosCreditos() { vek::test::comparaCasoDoCadastro(); }
    void provisoes_data();
    void provisoes() { vek::test::comparaCasoDoCadastro(); }
    void creditosBalanco_data();
    void creditosBalanco() { vek::test::comparaCasoDoCadastro(); }
    void retidos_data();
    void retidos() { vek::test::comparaCasoDoCadastro(); }
    void diasDoMes_data();
    void diasDoMes();
    void mesInteiro_data();
    void mesInteiro();
    void capitalMesInteiro_data();
    void capitalMesInteiro();
};

// Covers the contacts each kind of company must name: directors by type (5562), attendances (5564)
// and the contacts demanded of reinsurers and brokers (6718 to 6720).
void TestRegrasCadastro::contatos_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    // Type 8 is the one that company 04321 lacks in the month. Rows that do not add such a contact
    // expect this finding last, after those of lower types.
    const QString controles = diretor("RESPONSÁVEL PELOS CONTROLES INTERNOS");
    QTest::newRow("5562 one type missing") << 5562 << "04321" << junho << "" << QStringList{controles};
    QTest::newRow("5562 types 4, 5 and 7: 6 and 8 in order")
        << 5562 << "04321" << junho << "DELETE FROM Contatos WHERE entCodigo = '04321' AND tpcID = 6"
        << QStringList{diretor("DESIGNADO COMO RESPONSÁVEL ADMINISTRATIVO-FINANCEIRO"), controles};
    // The contact of type 4 still exists; what changes is its type. Without an end of validity the
    // type no longer counts, so the company is treated as having nobody for it.
    QTest::newRow("5562 a type without an end of validity does not count")
        << 5562 << "04321" << junho << "UPDATE TiposContatos SET tpcFimVigencia = NULL WHERE tpcID = 4"
        << QStringList{diretor("RESPONSÁVEL PELO CUMPRIMENTO DA LEI 9.613/98"), controles};
    // The end must lie after the reference month's first day: 01/06/2010 against June 2010 is
    // already too early.
    QTest::newRow("5562 a type ending with the month does not count")
        << 5562 << "04321" << junho << "UPDATE TiposContatos SET tpcFimVigencia = '2010-06-01' WHERE tpcID = 4"
        << QStringList{diretor("RESPONSÁVEL PELO CUMPRIMENTO DA LEI 9.613/98"), controles};
    QTest::newRow("5562 all types") << 5562 << "04321" << junho
                                    << "INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES ('04321', '2010-06-01', 7, 8, 'RJ')" << QStringList();
    QTest::newRow("5562 not for admitted reinsurers") << 5562 << "41234" << junho << "" << QStringList();
    // This company has its directors complete in the month, so the deletion of type 8 leaves
    // exactly one finding.
    QTest::newRow("5562 local reinsurers") << 5562 << "31234" << junho
                                           << "DELETE FROM Contatos WHERE entCodigo = '31234' AND tpcID = 8"
                                           << QStringList{controles};
    QTest::newRow("5564 both attendances") << 5564 << "04321" << junho << "" << QStringList();
    QTest::newRow("5564 without the second") << 5564 << "04321" << junho
                                             << "DELETE FROM Contatos WHERE entCodigo = '04321' AND tpcID = 3"
                                             << QStringList{"EC 5564 [A] " + Contatos + "(Para NOME ATENDIMENTO DUNAL) "
                                                            "(A empresa deve possuir pelo menos um Atendimento de cada "
                                                            "Tipo) | "};
    QTest::newRow("5564 not for local reinsurers") << 5564 << "31234" << junho << "" << QStringList();

    const QString admitidas = " (Resseguradoras Admitidas devem possuir um Atendimento VEK e um Procurador) | ";
    // The company has an attorney, contact type 14, and that type becomes the pivot. In the next
    // row nothing is found, so the pivot is empty and both missing contacts are listed.
    QTest::newRow("6718 the attorney only: pivot 14")
        << 6718 << "41234" << junho << ""
        << QStringList{"EC 6718 [14] " + Contatos + "CONTATO NECESSÁRIO: ATENDIMENTO VEK" + admitidas};
    QTest::newRow("6718 no contact: both, no pivot")
        << 6718 << "41234" << junho << "DELETE FROM Contatos WHERE entCodigo = '41234'"
        << QStringList{"EC 6718 [] " + Contatos + "CONTATO NECESSÁRIO: ATENDIMENTO VEK" + admitidas,
                       "EC 6718 [] " + Contatos + "CONTATO NECESSÁRIO: PROCURADOR" + admitidas};
    QTest::newRow("6718 not for insurers") << 6718 << "04321" << junho << "" << QStringList();
    QTest::newRow("6719 local reinsurers")
        << 6719 << "31234" << junho << ""
        << QStringList{"EC 6719 [] " + Contatos + "CONTATO NECESSÁRIO: ATENDIMENTO VEK (Resseguradoras Locais devem "
                                                  "possuir um Atendimento VEK) | "};
    // The broker has an attendance, whose type 1 is the pivot, and lacks the technical director.
    QTest::newRow("6720 brokers: pivot of the first found")
        << 6720 << "71234" << junho << ""
        << QStringList{"EC 6720 [1] " + Contatos + "CONTATO NECESSÁRIO: DIRETOR RESPONSÁVEL TÉCNICO (Corretores de "
                                                   "Resseguro devem possuir um Atendimento VEK e um Diretor Responsável "
                                                   "Técnico) | "};
    QTest::newRow("6720 not for admitted reinsurers") << 6720 << "41234" << junho << "" << QStringList();
}

// Groups rules on single registration data: known process numbers (5987), mandatory fields (6562),
// ratings (6557), key fields of the catalogue (5989) and the format of a process number (5778).
void TestRegrasCadastro::cadastro_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    QTest::newRow("5987 a process unknown")
        << 5987 << "04321" << junho << ""
        << QStringList{"EC 5987 [15414.000999/2002-22] Q1 -Dados Cadastrais - Administradores : (Para Número do "
                       "Processo: 15414.000999/2002-22) (Número de Processo KERVO inexistente) | "};
    QTest::newRow("5987 known processes") << 5987 << "04321" << junho
                                          << "UPDATE Diretores SET dirprocesso = '15414.000100/2001-11'" << QStringList();
    // With the table of processes empty there is nothing to compare against, and the rule stays
    // silent instead of reporting every number as unknown.
    QTest::newRow("5987 no process number known") << 5987 << "04321" << junho << "DELETE FROM processo" << QStringList();

    const QString cadastro = "EC 6562 [] %1: Em Dados Cadastrais (Campo obrigatório não preenchido.) | ";
    QTest::newRow("6562 the share capital being approved") << 6562 << "04321" << junho << ""
                                                           << QStringList{cadastro.arg("Valor Capital Social (em aprovação)")};
    // Zero counts as filled in, so the capital drops out of the list, while a number made of
    // blanks counts as empty. The findings follow the rule's order of fields, auditor before
    // registration number, and not the order of the UPDATE.
    QTest::newRow("6562 a registration number of blanks")
        << 6562 << "04321" << junho
        << "UPDATE Entidades SET pdeValorCapitalSocialAprov = 0, pdeNumRegAtuario = '  ', pesIDAuditor = NULL "
           "WHERE entCodigo = '04321'"
        << QStringList{cadastro.arg("Auditor"), cadastro.arg("Nº Registro Atuário")};
    // A company without a row for the month is treated as having left the seven fields empty; it
    // is not skipped.
    QTest::newRow("6562 without the month's row: all seven")
        << 6562 << "21234" << junho << ""
        << QStringList{cadastro.arg("Valor Capital Social (em aprovação)"), cadastro.arg("Contador"),
                       cadastro.arg("Atuário"),      cadastro.arg("Auditor"),
                       cadastro.arg("Nº Registro Contador"), cadastro.arg("Nº Registro Atuário"),
                       cadastro.arg("Nº Registro Auditor")};
    QTest::newRow("6562 not for admitted reinsurers") << 6562 << "41234" << junho << "" << QStringList();
    QTest::newRow("6562 not for brokers") << 6562 << "71234" << junho << "" << QStringList();

    // The text names one rating, the company's best. Adding a class 1 rating to the class 2 one
    // leaves the finding unchanged, still naming A.
    const QString rating = "EC 6557 [] Rating.: O Rating A informado no cadastro básico está abaixo de AA-, Aa3 ou A+. "
                           "(Empresa está abaixo da classificação de rating.) | ";
    QTest::newRow("6557 class 2") << 6557 << "04321" << junho << "" << QStringList{rating};
    QTest::newRow("6557 classes 1 and 2: the better one named")
        << 6557 << "04321" << junho << "INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, rraRating) VALUES ('04321', '2010-06-01', 2, 8)"
        << QStringList{rating};
    // One rating of a sufficient class is enough: the class 4 rating clears the finding although
    // the class 2 one is still there. A company with no rating is not reported either.
    QTest::newRow("6557 classes 2 and 4") << 6557 << "04321" << junho
                                          << "INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, rraRating) VALUES ('04321', '2010-06-01', 2, 2)"
                                          << QStringList();
    QTest::newRow("6557 no rating") << 6557 << "04321" << junho << "DELETE FROM RatingRessegAdmitidas" << QStringList();

    // The finding names the table and not the field, so two wrong fields of the same table give
    // two identical texts.
    const QString chaves = "EC 5989 [] Indíce não encontrado.: A Tabela PLANOS consta número diferente de indíces. "
                           "(Número de Chaves Primárias incorretas.) | ";
    QTest::newRow("5989 a key field that is no key") << 5989 << "41234" << junho << "" << QStringList{chaves};
    // Field 9902 joins the faulty field 9901 that the month already has, which makes two. Field
    // 9903 belongs to a reference table and adds nothing.
    QTest::newRow("5989 two: two identical items, reference tables left alone")
        << 5989 << "41234" << junho
        << "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, cmpChave) VALUES (9902, 'plnNumProc', 'Planos', -1), "
           "(9903, 'tpNome', 'TiposPlanos', -1)"
        << QStringList{chaves, chaves};
    QTest::newRow("5989 keys of the catalogue") << 5989 << "41234" << junho
                                                << "DELETE FROM bib_DefCampos WHERE cmpID = 9901" << QStringList();

    const QString numero = "UPDATE ProcessosKervo SET prcNumProcesso = '%1'";
    // The number has five digits after the dot where the mask has six, so it is 19 characters long
    // instead of 20.
    QTest::newRow("5778 19 characters") << 5778 << "04321" << junho << "" << QStringList{ouvidoria("15414.00010/2010-11")};
    QTest::newRow("5778 the mask") << 5778 << "04321" << junho << numero.arg("15414.000100/2010-11") << QStringList();
    // Blanks at either end are ignored before the number is held against the mask.
    QTest::newRow("5778 blanks around it") << 5778 << "04321" << junho << numero.arg(" 15414.000100/2010-11  ")
                                           << QStringList();
    // Here the length is right, 20 characters, and the separator is wrong. This row and the next
    // show that each position is checked, not just the length.
    QTest::newRow("5778 a dash in place of the dot") << 5778 << "04321" << junho << numero.arg("15414-000100/2010-11")
                                                     << QStringList{ouvidoria("15414-000100/2010-11")};
    QTest::newRow("5778 a letter among the digits") << 5778 << "04321" << junho << numero.arg("15414.0001A0/2010-11")
                                                    << QStringList{ouvidoria("15414.0001A0/2010-11")};
}

// Covers lines with values that the company does not declare as operated (5785, 5786) and lines
// whose retained premium starts or stops between May and June (6642, 6643).
void TestRegrasCadastro::ramos_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    // %1 is the quadro and %2 the field. The dash followed by a comma is part of the text the rule
    // writes.
    const QString naoOperado = "EC 5785 [93] Existem valores inválidos informados: (Para Quadro %1 - , para Campo %2, "
                               "para Grupo 09 e para Ramo 93) (Grupo/Ramo não informado em ramos em que opera) | ";
    QTest::newRow("5785 a line not operated: one item per field")
        << 5785 << "04321" << junho << ""
        << QStringList{naoOperado.arg("2", "Prêmios Emitidos"), naoOperado.arg("11", "Prêmios Retidos"),
                       naoOperado.arg("31", "Sinistros Retidos")};
    QTest::newRow("5785 operated") << 5785 << "04321" << junho
                                   << "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES ('04321', '2010-06-01', '93', '09')"
                                   << QStringList();
    // The line has values for two states, but the finding speaks of field, group and line, so it
    // is given once.
    QTest::newRow("5786 once for two states")
        << 5786 << "04321" << junho << ""
        << QStringList{"EC 5786 [18] Existem valores inválidos informados: (Para Quadro 14A - Seguros, para Campo "
                       "Prêmio Direto por UF, para Grupo 01 e para Ramo 18) (Grupo/Ramo não informado em ramos em que "
                       "opera) | "};
    QTest::newRow("6642 starts")
        << 6642 << "04321" << junho << ""
        << QStringList{"AC 6642 [31] Novas Operações - valor do prêmio retido - Q2: (Para Grupo 05 e Para Ramo "
                       "Automóvel - Casco) (Ramo com início de operação) | "};
    // A missing row is not read as zero. A line counts as starting when the month before has a row
    // for field 7049, and deleting the row silences the rule.
    QTest::newRow("6642 no 7049 row the month before")
        << 6642 << "04321" << junho
        << "DELETE FROM ValoresMovRamos WHERE ramCodigo = '31' AND cmpID = 7049 AND mrfMesAno = '2010-05-01'"
        << QStringList();
    QTest::newRow("6643 stops")
        << 6643 << "04321" << junho << ""
        << QStringList{"AC 6643 [14] Operações - valor do prêmio retido - Q2: (Para Grupo 01 e Para Ramo "
                       "Compreensivo Residencial) (Ramo com Operação igual a zero no mês atual e diferente de zero no "
                       "mês anterior) | "};
    QTest::newRow("6643 7049 not zero in the month")
        << 6643 << "04321" << junho
        << "UPDATE ValoresMovRamos SET vdrValor = 1 WHERE ramCodigo = '14' AND cmpID = 7049" << QStringList();
}

// Covers the order of the components in the policy and endorsement keys (5851), reinsurance
// contracts (6751) and the claims to recover against the balance sheet (6861).
void TestRegrasCadastro::chavesContratosCreditos_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    // Component 7 stands for "not applicable". It may fill positions at the start or at the end of
    // the key, and the rows below place it in both and in between.
    const QString foraDeSequencia = sequencia("Para Campo Sequência = Não Aplicável, Para o Tipo = Apólice");
    // The %1 survives the helper, which joins its texts without calling arg, and is filled in by
    // the rows with the kind of key.
    const QString obs = sequencia("O Campo OBS para o Tipo = %1 deve ser preenchido",
                                  "Para sequência de chaves igual à Não Aplicável!");
    QTest::newRow("5851 a component twice")
        << 5851 << "04321" << junho << ""
        << QStringList{sequencia("Para o Campo Sequência 1 = Ano, Para o Tipo = Apólice")};
    QTest::newRow("5851 not applicable at the start") << 5851 << "04321" << junho << chave(0, "7,7,3,4,5") << QStringList();
    // In a policy key the sixth position is not looked at: component 3 stands there and in the
    // first position without counting as a repetition.
    QTest::newRow("5851 not applicable at the end, the sixth ignored")
        << 5851 << "04321" << junho << chave(0, "3,4,5,7,7,3") << QStringList();
    QTest::newRow("5851 not applicable inside") << 5851 << "04321" << junho << chave(0, "3,7,4,5,6")
                                                << QStringList{foraDeSequencia};
    // A policy key with five real components is reported too, under the same text as one with a
    // gap in the middle.
    QTest::newRow("5851 no position not applicable") << 5851 << "04321" << junho << chave(0, "3,4,5,6,8")
                                                     << QStringList{foraDeSequencia};
    // Component 4 in positions 1 and 3 is a repetition. Component 7 in positions 2 and 4 is not
    // reported as one, but breaks the sequence, so there are two findings.
    QTest::newRow("5851 twice and inside")
        << 5851 << "04321" << junho << chave(0, "4,7,4,7,5")
        << QStringList{sequencia("Para o Campo Sequência 1 = Número Sequencial, Para o Tipo = Apólice"),
                       foraDeSequencia};
    // Component 9 has no name in the table, and the finding shows its number instead of leaving
    // the place blank.
    QTest::newRow("5851 a component without a name") << 5851 << "04321" << junho << chave(0, "9,4,9,5,7")
                                                     << QStringList{sequencia("Para o Campo Sequência 1 = 9, Para o Tipo = Apólice")};
    QTest::newRow("5851 none applies, no observation") << 5851 << "04321" << junho << chave(0, "7,7,7,7,7")
                                                       << QStringList{obs.arg("Apólice")};
    // An empty observation is treated like a null one. The sixth component does not rescue the
    // key, because a policy key is judged by its first five.
    QTest::newRow("5851 none applies, an empty observation")
        << 5851 << "04321" << junho << chave(0, "7,7,7,7,7,3", "''") << QStringList{obs.arg("Apólice")};
    QTest::newRow("5851 none applies, an observation") << 5851 << "04321" << junho << chave(0, "7,7,7,7,7", "'Sem chave'")
                                                       << QStringList();
    // The policy key is set to a valid one first, so that a finding can come only from the
    // endorsement. Its sixth position does count: 7,7,7,7,7,3 is five times not applicable and
    // then a component, which is accepted here and not in a policy key.
    QTest::newRow("5851 endorsement: a run of five at the start")
        << 5851 << "04321" << junho << chave(0, "3,4,5,7,7") + ";" + chave(1, "7,7,7,7,7,3") << QStringList();
    QTest::newRow("5851 endorsement: none applies")
        << 5851 << "04321" << junho << chave(0, "3,4,5,7,7") + ";" + chave(1, "7,7,7,7,7,7")
        << QStringList{obs.arg("Endosso")};

    const QString contrato = "EC 6751 [] Somente a empresa Concentração - Seguro Saúde deve estar selecionada neste "
                             "Contrato: Contrato de Resseguro: CT-001 (Contrato de Resseguro com mais de uma Resseguradora "
                             "(Seguro Saúde)) | ";
    QTest::newRow("6751 the concentration reinsurer with another") << 6751 << "04321" << junho << ""
                                                                   << QStringList{contrato};
    // The same reinsurers stay in the contract. Changing its direction to acceptance is enough to
    // take it out of the rule.
    QTest::newRow("6751 an acceptance") << 6751 << "04321" << junho
                                        << "UPDATE ContratosResseguroR SET crsCessaoAceite = 2 WHERE crsID = 1"
                                        << QStringList();

    // %1 is the sum of the credits, %2 the sum from the balance sheet and %3 the relation
    // demanded, which changes with the claims.
    const QString credito = "E 6861 [ ] %1 | %2: Somatório do campo Créditos Referentes aos Sinistros/Benefícios a "
                            "Recuperar (Q84) deveria ser %3 Somatório dos campos Sinistros mais o valor de Sinistros "
                            "(Q22A)";
    // Field 5498 decides the relation. While it is not zero the credits must reach the balance
    // sheet's sum; at zero the two must be equal.
    const QString semSinistros = "UPDATE ValoresBalanDemon SET vdrValor = 0 WHERE cmpID = 5498;";
    // The two reinsurers hold 50 and 30, so the credits are 80 against 100 and fall short. Raising
    // the second to 70 gives 120, which passes in the next row.
    QTest::newRow("6861 claims: at least") << 6861 << "04321" << junho << ""
                                           << QStringList{credito.arg("80,00", "100,00", "maior ou igual a")};
    QTest::newRow("6861 claims: more is right") << 6861 << "04321" << junho
                                                << "UPDATE ValoresCAcred1Ress SET vdrValor = 70 WHERE rssID = 2"
                                                << QStringList();
    // The same 120 against 100 that passes with claims is reported here, since equality is now
    // required.
    QTest::newRow("6861 no claims: equal") << 6861 << "04321" << junho
                                           << semSinistros + "UPDATE ValoresCAcred1Ress SET vdrValor = 70 WHERE rssID = 2"
                                           << QStringList{credito.arg("120,00", "100,00", "igual a")};
    // The credits are 50,004 + 30 = 80,004, which rounds to 80,00. Both sides are rounded before
    // they are compared, so the thousandths do not count as a difference.
    QTest::newRow("6861 no claims: equal once rounded")
        << 6861 << "04321" << junho
        << semSinistros + "UPDATE ValoresCAcred1Ress SET vdrValor = 50.004 WHERE rssID = 1;"
                          "UPDATE ValoresBalanDemon SET vdrValor = 20.001 WHERE cmpID = 7231"
        << QStringList();
    // The credits are 50 + 49,99 = 99,99, one cent short, and are reported. This comparison allows
    // no tolerance, unlike those with the balance sheet further down.
    QTest::newRow("6861 claims: 99,99 against 100,00")
        << 6861 << "04321" << junho
        << "UPDATE ValoresBalanDemon SET vdrValor = 5 WHERE cmpID = 5498;"
           "UPDATE ValoresCAcred1Ress SET vdrValor = 49.99 WHERE rssID = 2"
        << QStringList{credito.arg("99,99", "100,00", "maior ou igual a")};
    QTest::newRow("6861 insurers only")
        << 6861 << "41234" << junho
        << "UPDATE ValoresCAcred1Ress SET entCodigo = '41234'; UPDATE ValoresBalanDemon SET entCodigo = '41234' "
           "WHERE entCodigo = '04321' AND cmpID IN (5498, 5501, 7147, 7231)"
        << QStringList();
}

// The provisions for credit risk against the credits they cover, compared as
// displayed (two decimals); per reinsurer for quadros 84 and 89.
void TestRegrasCadastro::provisoes_data()
{
    // The rows append their values to three INSERT beginnings, one per table. Amounts are stored
    // with up to three decimals, to show on which side of the rounding the comparison is made.
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    const QString ress = "INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, rssID, cmpID, vdrValor) VALUES ";
    const QString cred1 = "INSERT INTO ValoresCAcred1 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ";
    const QString cred2 = "INSERT INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ";
    // The right side is fixed at 0,00: any amount below zero is reported, with the field's name
    // and quadro in %2.
    const QString negativo = "E 6877 [ ] %1 | 0,00: Valor de %2 deveria ser maior ou igual a Campos dos quadros de "
                             "\"Riscos de Crédito\" não podem tem valores negativos";
    // Zero for field 7374 passes. The two reinsurers' amounts are reported one by one, -0,01 and
    // -5,00, and not as a sum of -5,01.
    QTest::newRow("6877 negatives: zero passes, each reinsurer's row counts")
        << 6877 << "04321" << junho
        << cred1 + "('04321', '2010-06-01', 7374, 0);" + ress
               + "('04321', '2010-06-01', 1, 7365, -0.01), ('04321', '2010-06-01', 2, 7365, -5);" + cred2
               + "('04321', '2010-06-01', 7398, -1)"
        << QStringList{negativo.arg("-0,01", "(-) Provisão para risco de crédito (84)"),
                       negativo.arg("-5,00", "(-) Provisão para risco de crédito (84)"),
                       negativo.arg("-1,00", "Depósitos judiciais e fiscais (90)")};

    const QString q84 = "E 6878 [ ] %1 | %2: Valores de (-) Provisão para risco de crédito para a %3 (Q84) deveria "
                        "ser menor ou igual a Valor de Créditos referentes aos prêmios a receber de parcelas vencidas "
                        "mais o valor de Créditos referentes aos sinistros/ benefícios a recuperar  mais o valor de "
                        "Créditos referentes às comissões e outros créditos a recuperar mais o valor de Prêmios de "
                        "resseguros diferidos  para a mesma (Q84)";
    // Reinsurer 1 has a provision of 100 against 60 + 30 = 90 and is reported. Reinsurer 2 has 50
    // against 50 and passes, since equality is allowed.
    const QString porRess = ress + "('41234', '2010-06-01', 1, 7365, 100), ('41234', '2010-06-01', 1, 7360, 60), "
                                   "('41234', '2010-06-01', 1, 7362, 30), ('41234', '2010-06-01', 2, 7365, 50), "
                                   "('41234', '2010-06-01', 2, 7363, 50)";
    QTest::newRow("6878 per reinsurer: one above its credits")
        << 6878 << "41234" << junho << porRess << QStringList{q84.arg("100,00", "90,00", "Resseguradora Nacional S.A.")};
    // Without a single credit row the right side is taken as 0,00, so a provision of 0,50 is
    // already too high.
    QTest::newRow("6878 per reinsurer: a provision without credits")
        << 6878 << "41234" << junho << ress + "('41234', '2010-06-01', 2, 7365, 0.5)"
        << QStringList{q84.arg("0,50", "0,00", "Atlântica Resseguros S.A.")};
    // The replacement works on a copy because the text is constant. The same amounts under an
    // insurer's code raise nothing.
    QTest::newRow("6878 not for insurers") << 6878 << "04321" << junho
                                           << QString(porRess).replace("'41234'", "'04321'") << QStringList();

    const QString q85 = "E 6879 [ ] %1 | 10,00: Valor de (-) Provisão para risco de crédito (Q85) deveria ser menor ou "
                        "igual a Valor de Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro "
                        "aceito mais o valor de Créditos referentes aos sinistros a recuperar Créditos referentes às "
                        "comissões e outros créditos a a recuperar mais o valor de Créditos a receber - transferência "
                        "de carteira de seguros mais o valor de Créditos a receber - transferência de carteira de "
                        "previdência complementar mais o valor de Créditos a receber - operações de repasse (Q85)";
    // The credits are 4 + 6 = 10 and %1 is the provision. 10,004 rounds to 10,00 and passes;
    // 10,006 rounds to 10,01 and is reported.
    const QString creditos85 = cred1 + "('41234', '2010-06-01', 7367, 4), ('41234', '2010-06-01', 7373, 6), "
                                       "('41234', '2010-06-01', 7374, %1)";
    QTest::newRow("6879 equal once rounded") << 6879 << "41234" << junho << creditos85.arg("10.004") << QStringList();
    QTest::newRow("6879 above once rounded")
        << 6879 << "41234" << junho << creditos85.arg("10.006") << QStringList{q85.arg("10,01")};

    const QString q84divida = "E 6863 [ ] 5,00 | 0,00: Valor de Débitos com o ressegurador referentes aos valores "
                              "registrados como prêmios de resseguro diferidos mais ainda não pagos para Resseguradora "
                              "Nacional S.A. (Q84) deveria ser menor ou igual a Valor de Prêmios de resseguro diferidos "
                              "para a mesma (Q84)";
    // Reinsurer 1 owes 5 without deferred premiums. Reinsurer 2 has a debt of zero and reinsurer 3
    // has premiums without a debt, and neither is a finding. Their 10 does not cover the debt of
    // the first, because the comparison is per reinsurer.
    QTest::newRow("6863 debts without deferred premiums")
        << 6863 << "41234" << junho
        << ress + "('41234', '2010-06-01', 1, 7366, 5), ('41234', '2010-06-01', 2, 7366, 0), "
                  "('41234', '2010-06-01', 3, 7363, 10)"
        << QStringList{q84divida};
    // Reinsurer 1 stands exactly at the limit, 10 against 10, and passes. Reinsurer 2 has 20,50
    // against 10,00 and is named in the text.
    QTest::newRow("6867 debts above the deferred premiums, per reinsurer")
        << 6867 << "04321" << junho
        << ress + "('04321', '2010-06-01', 1, 7394, 10), ('04321', '2010-06-01', 1, 7391, 10), "
                  "('04321', '2010-06-01', 2, 7394, 20.5), ('04321', '2010-06-01', 2, 7391, 10)"
        << QStringList{"E 6867 [ ] 20,50 | 10,00: Valores de Debitos com o Ressegurador Referentes aos Valores "
                       "Registrados como Prêmios de Retrocessão Diferidos mas ainda não Pagos para a Atlântica "
                       "Resseguros S.A. (Q89) deveria ser menor ou igual a Valor de Prêmios de Retrocessão Diferidos "
                       "para a mesma (Q89)"};

    const QString comissoes = "E 6862 [ ] %1 | 90,00: Somatório do campo Créditos Referentes às Comissões e Outros "
                              "Créditos a Recuperar (Q84) deveria ser %2 Somatório dos campos Comercialização mais o "
                              "valor de Outros Créditos mais o valor de Comercialização mais o valor de Outros Créditos "
                              "(Q22A)";
    // The balance sheet's side is 50 + 40 = 90, the two amounts lying under different plan
    // situations, N and S, which are added up. %1 is the credit of reinsurer 1.
    const QString balanco = "INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                            "('04321', '2010-06-01', 'N', 7224, 50), ('04321', '2010-06-01', 'S', 7237, 40);"
                            + ress + "('04321', '2010-06-01', 1, 7362, %1)";
    QTest::newRow("6862 claims: at least") << 6862 << "04321" << junho << balanco.arg(80)
                                           << QStringList{comissoes.arg("80,00", "maior ou igual a")};
    // With claims, 100 against 90 passes. The next row sets field 5498 to zero and the same
    // amounts are reported, as for rule 6861.
    QTest::newRow("6862 claims: more is right") << 6862 << "04321" << junho << balanco.arg(100) << QStringList();
    QTest::newRow("6862 no claims: equal")
        << 6862 << "04321" << junho << "UPDATE ValoresBalanDemon SET vdrValor = 0 WHERE cmpID = 5498;" + balanco.arg(100)
        << QStringList{comissoes.arg("100,00", "igual a")};

    const QString q90 = "E 6884 [ ] 5,00 | 0,00: Valor de (-) Provisão para riscos de créditos dos depósitos judiciais "
                        "e fiscais (Q90) deveria ser menor ou igual a Valor de Depósitos judiciais e fiscais (Q90)";
    // The marker %1 appears twice and both take the company's code. The null credit counts as
    // 0,00, so the provision of 5 has nothing to cover it.
    const QString deposito = cred2 + "('%1', '2010-06-01', 7399, 5), ('%1', '2010-06-01', 7398, NULL)";
    QTest::newRow("6884 an insurer, credits null") << 6884 << "04321" << junho << deposito.arg("04321")
                                                   << QStringList{q90};
    QTest::newRow("6884 not for admitted reinsurers")
        << 6884 << "41234" << junho << deposito.arg("41234") << QStringList();
}

// The credits of all reinsurers against the balance sheet (tolerance 3):
// equal without claims with reinsurers, at most with them.
void TestRegrasCadastro::creditosBalanco_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    const QString semSinistros = "UPDATE ValoresBalanDemon SET vdrValor = 0 WHERE cmpID = 5498;";
    // Sets the amount that the reinsurers' credits, 80 in the month, are held against. Naming the
    // company in the condition lets a later row redirect it to another code.
    const QString balanco = "UPDATE ValoresBalanDemon SET vdrValor = %1 WHERE entCodigo = '04321' AND cmpID = 11145;";
    const QString q84 = "E 7010 [ ] %1 | %2: O Valor registrado no campo(02), Créditos referentes aos sinistros / "
                        "benefícios a recuperar(Q84) deveria ser %3 Soma dos campos referentes a totalidade dos "
                        "resseguradores registrados no (Q22A)";
    // 80 against 77 is exactly 3 apart and still within the tolerance. At 76,99 the gap is 3,01
    // and is reported, and so is 83,01 on the other side.
    QTest::newRow("7010 no claims: 3 apart") << 7010 << "04321" << junho << semSinistros + balanco.arg(77)
                                             << QStringList();
    QTest::newRow("7010 no claims: 3,01 apart") << 7010 << "04321" << junho << semSinistros + balanco.arg(76.99)
                                                << QStringList{q84.arg("80,00", "76,99", "igual a")};
    QTest::newRow("7010 no claims: below") << 7010 << "04321" << junho << semSinistros + balanco.arg(83.01)
                                           << QStringList{q84.arg("80,00", "83,01", "igual a")};
    // With the claims left in place, an amount of 60 gives a balance sheet total of 70,00. The
    // credits of 80 lie 10 above it, more than the 3 allowed.
    QTest::newRow("7010 claims: above") << 7010 << "04321" << junho << balanco.arg(60)
                                        << QStringList{q84.arg("80,00", "70,00", "menor ou igual a")};
    // With claims there is no lower limit, so 80 against a sheet of more than 500 passes.
    QTest::newRow("7010 claims: far below") << 7010 << "04321" << junho << balanco.arg(500) << QStringList();
    // The credits become 973,004 + 30 = 1.003,004 against 1.000, and field 7389 gets the same
    // total for rule 7032. The UPDATE has to come before the INSERT, since it touches every row of
    // reinsurer 1 and would overwrite the new one.
    const QString mil = semSinistros + balanco.arg(1000)
                        + "UPDATE ValoresCAcred1Ress SET vdrValor = 973.004 WHERE rssID = 1;"
                          "INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, rssID, cmpID, vdrValor) VALUES "
                          "('04321', '2010-06-01', 1, 7389, 1003.004)";
    QTest::newRow("7010 rounded: 1.003,004 against 1.000") << 7010 << "04321" << junho << mil << QStringList();
    // Rule 7032 compares the amounts unrounded: 3,004 is more than 3 and is reported, although the
    // finding displays 1.003,00 and 1.000,00. Rule 7010 rounds to 1.003,00 first and lets the same
    // difference pass.
    QTest::newRow("7032 as stored: 1.003,004 against 1.000")
        << 7032 << "04321" << junho << mil
        << QStringList{"E 7032 [ ] 1.003,00 | 1.000,00: Valor registrado no campo 02, Valor do total de sinistros a "
                       "recuperar do resseguradors(Q89) deveria ser igual a Soma dos valores: \"Benefícios "
                       "Concedidos, Sinistros IBNR, Sinistros Pendentes de Pagamento e Sinistros Pagos\" registrados "
                       "no campo (Q22A)"};
    // Both sides are moved to company 41234, with a balance of 1 that is far from the credits. The
    // silence therefore comes from the kind of company and not from amounts that agree.
    QTest::newRow("7010 not for admitted reinsurers")
        << 7010 << "41234" << junho
        << "UPDATE ValoresCAcred1Ress SET entCodigo = '41234'; " + semSinistros + QString(balanco).replace("04321", "41234").arg(1)
        << QStringList();

    // The maps add up to 100 + 6,99 = 106,99 over two lines, and %1 is the amount in quadro 90.
    const QString mapas = "INSERT INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES "
                          "('04321', '2010-06-01', 7409, %1);"
                          "INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) "
                          "VALUES ('04321', '2010-06-01', '31', '05', 5436, 100), "
                          "('04321', '2010-06-01', '14', '01', 5436, 6.99)";
    const QString q90 = "E 7045 [ ] %1 | %2: O Valor registrado no campo(15), Prêmios a receber de parcelas vencidas "
                        "referêntes a prêmios de seguro direto(Q90) deveria ser menor ou igual a Soma de todos os "
                        "\"Prêmios a Receber - parcelas vencidas\"(Q5)";
    // 109,99 - 106,99 is exactly 3 and passes; 110 in the next row is 3,01 above and is reported.
    QTest::newRow("7045 within 3 of the maps") << 7045 << "04321" << junho << mapas.arg(109.99) << QStringList();
    QTest::newRow("7045 above the maps") << 7045 << "04321" << junho << mapas.arg(110)
                                         << QStringList{q90.arg("110,00", "106,99")};
    // Without map rows the sum is 0,00, so 5 exceeds the tolerance.
    QTest::newRow("7045 without maps")
        << 7045 << "04321" << junho
        << "INSERT INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('04321', '2010-06-01', 7409, 5)"
        << QStringList{q90.arg("5,00", "0,00")};
}

// Covers the breakdown of retained premiums and claims (7071) and the fields that the lines in
// operation must have in quadro 52 (7107).
void TestRegrasCadastro::retidos_data()
{
    vek::test::colunasDoCadastro();
    const QDate junho = vek::test::Junho2010;
    const QString retido = "INSERT INTO PremiosSinistrosRetidos (psrId, entCodigo, mrfMesAno, graCodigo, ramCodigo) "
                           "VALUES (1, '04321', '2010-06-01', '05', '31');";
    QTest::newRow("7071 retained premiums without the breakdown")
        << 7071 << "04321" << junho << retido
        << QStringList{"EC 7071 [ ] Prêmios Sinistros Retidos - Abertura Por Ramo e Região.: Não foi marcado no "
                       "Quadro 1 - Dados Cadastrais - Dados Básicos no campo \"Prêmios Sinistros Retidos - Abertura "
                       "Por\" as opções Ramo e Região. (Campo de preenchimento obrigatório) | "};
    // The message speaks of line and region, but marking the region alone satisfies the rule.
    QTest::newRow("7071 one answer is enough")
        << 7071 << "04321" << junho << retido + "UPDATE Entidades SET entAbRegiao = 'S'" << QStringList();
    const QString linhas = "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES "
                           "('93', '09', 'Vida em Grupo'), ('80', '13', 'Habitacional'), ('02', '02', 'Riscos Diversos');"
                           "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES "
                           "('04321', '2010-06-01', '93', '09'), ('04321', '2010-06-01', '80', '13');"
                           "INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) "
                           "VALUES ('04321', '2010-06-01', '02', '02', 2011, 10), ('04321', '2010-06-01', '02', '02', 1780, 0);";
    const QString campo = "EC 7107 [ ] Ativo Líquido: Em Mapas Demostrativos - 52 Grupo: %1 (Campo obrigatório não "
                          "preenchido.) | ";
    QTest::newRow("7107 a field filled in another group counts for all")
        << 7107 << "04321" << junho << linhas
        << QStringList{campo.arg("09, Ramo: Vida em Grupo"), campo.arg("13, Ramo: Habitacional")};
    QTest::newRow("7107 a field excluded for one line")
        << 7107 << "04321" << junho
        << linhas + "INSERT INTO RamosCamposExcluidos (ramCodigo, graCodigo, cmpID) VALUES ('93', '09', 5046)"
        << QStringList{campo.arg("13, Ramo: Habitacional")};
    QTest::newRow("7071 nothing retained") << 7071 << "04321" << junho << "" << QStringList();
}

// The February rows test the length of the month. Movements are supplied for days 1 to 28, so a
// 29th is reported where the month has one: 2008 and 2000 are leap years, while 2100, divisible by
// 100 and not by 400, is not.
void TestRegrasCadastro::diasDoMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QStringList>("dias"); // the days without movement
    QTest::newRow("June 2010: 15 missing") << QDate(2010, 6, 1) << "41234" << QStringList{"15/06/2010"};
    QTest::newRow("February 2008: 29 days") << QDate(2008, 2, 1) << "41234" << QStringList{"29/02/2008"};
    QTest::newRow("February 2100: 28 days") << QDate(2100, 2, 1) << "41234" << QStringList();
    QTest::newRow("February 2000: 29 days") << QDate(2000, 2, 1) << "41234" << QStringList{"29/02/2000"};
    QTest::newRow("not for a code beginning with 5") << QDate(2010, 6, 1) << "51234" << QStringList();
}

// The rule called directly (the rule base does not run it in every month):
// the movements of the month's first 28 days are there.
void TestRegrasCadastro::diasDoMes()
{
    QFETCH(QDate, mes);
    QFETCH(QString, empresa);
    QFETCH(QStringList, dias);
    vek::test::TestDb db;
    db.exec(vek::test::MesRegrasCadastro);
    // Replaces the movements by 28 rows counted up in a recursive query, n = 1 being the first of
    // the month plus 0 days. The reference month in the rows stays June 2010; the day itself is in
    // mcmeDataDia.
    if (mes.month() == 2)
        db.exec(QString("DELETE FROM MovContMoedaEstrang; WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                        "FROM d WHERE n < 28) INSERT INTO MovContMoedaEstrang (entCodigo, mrfMesAno, mcmeID, "
                        "mcmeDataDia) SELECT '41234', '2010-06-01', n, DATE('%1', '+' || (n - 1) || ' days') FROM d")
                    .arg(mes.toString(Qt::ISODate)));
    // The reference and the rule context are global. The old reference is kept here so that later
    // tests find it unchanged.
    const TReferencia anterior = ReferenciaAtual();
    vek::test::FixaReferencia({.Empresa = empresa, .MesAno = mes});
    ContextoRegras.Conexao = &db.connection();
    // Rule number, type and warning flag are normally set by whoever runs the rule base, so a
    // direct call has to set them. With type C and no warning the findings arrive in errosCampos,
    // the list compared below.
    ContextoRegras.IdRegraAtual = 6721;
    ContextoRegras.TipoRegraAtual = "C";
    ContextoRegras.AvisoRegraAtual = "N";
    TListaRegra erros, errosCampos;
    TListaRegraW avisos, avisosCampos;
    ExecutaRegraProgramada("Regra6721", avisos, avisosCampos, erros, errosCampos);
    // The connection belongs to the local database, so the global pointer is cleared before that
    // goes out of scope. Both clean-up steps come before the comparison because a failing QCOMPARE
    // leaves the function at once.
    ContextoRegras.Conexao = nullptr;
    vek::test::RestauraReferencia(anterior);
    QStringList achados;
    // One finding per missing day. These texts start with the rule number, without the EC prefix
    // that the whole-base lists carry.
    for (const QString &dia : dias)
        achados << "6721 [ ] Q83 - Movimentação de Contas Estrangeiras: DIA SEM MOVIMENTAÇÃO: " + dia
                       + " (Todos os dias devem possuir movimentação da Conta Estrangeira) | ";
    QCOMPARE(vek::test::descreve(errosCampos), achados);
}

// Lists the findings by kind, rule and pivot, in the order they come out: errors, then field
// errors by rule number, then warnings. A rule appears once per finding, so 5785 stands three
// times for its three fields.
void TestRegrasCadastro::mesInteiro_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QStringList>("achados");
    QTest::newRow("insurer") << "04321"
                             << QStringList{"E 6861 [ ]",
                                            "EC 5562 [A]",
                                            "EC 5778 [1]",
                                            "EC 5785 [93]",
                                            "EC 5785 [93]",
                                            "EC 5785 [93]",
                                            "EC 5786 [18]",
                                            "EC 5806 [O-15-N-4600]",
                                            "EC 5851 []",
                                            "EC 5987 [15414.000999/2002-22]",
                                            "EC 5989 []",
                                            "EC 5991 []",
                                            "EC 6557 []",
                                            "EC 6562 []",
                                            "EC 6722 []",
                                            "EC 6729 []",
                                            "EC 6730 []",
                                            "EC 6751 []",
                                            "EC 6772 []",
                                            "EC 6773 []",
                                            "EC 6786 [T-7-N-3100]",
                                            "EC 6792 [Data de Aprovação]",
                                            "EC 6793 [Tipo de Pagamento do Pecúlio]",
                                            "AC 6642 [31]",
                                            "AC 6643 [14]"};
    // Rule 6721 appears for June 2010 because day 15 has no movement. The insurer's list does not
    // have it.
    QTest::newRow("admitted reinsurer") << "41234" << QStringList{"EC 5989 []", "EC 6718 [14]", "EC 6721 [ ]"};
    QTest::newRow("local reinsurer") << "31234" << QStringList{"EC 5989 []", "EC 6719 []"};
    QTest::newRow("reinsurance broker") << "71234" << QStringList{"EC 5989 []", "EC 6720 [1]"};
}

void TestRegrasCadastro::mesInteiro()
{
    // The whole base over the month: each rule's item and nothing else.
    QFETCH(QString, empresa);
    QFETCH(QStringList, achados);
    QStringList obtidos;
    // Rule number 0 asks for the whole base, and the empty script leaves the month as it is. A
    // finding is cut after its pivot: "EC 5806 [O-15-N-4600] Quantidade Quotas: ..." becomes "EC
    // 5806 [O-15-N-4600]".
    for (const QString &a : vek::test::achadosDoCadastro(0, empresa, vek::test::Junho2010, {}))
        obtidos << a.left(a.indexOf(']') + 1);
    // The comparison covers order and repetitions too. A plain QCOMPARE would point at the first
    // difference, so the message is built from a listing of the differences.
    QVERIFY2(obtidos == achados, qPrintable(vek::test::diferencas(obtidos, achados)));
}

void TestRegrasCadastro::capitalMesInteiro_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QStringList>("achados");
    // Credit findings are listed with both amounts, as displayed. A rule that fires with the wrong
    // sums is therefore caught as well, and not just one that stays silent.
    QStringList seguradora{"E 6861 [ ] 80,00 | 100,00", "E 6862 [ ] 80,00 | 90,00", "E 6863 [ ] 5,00 | 0,00",
                           "E 6867 [ ] 10,00 | 0,00",   "E 6877 [ ] -1,00 | 0,00",  "E 6880 [ ] 1,00 | -1,00",
                           "E 6881 [ ] 1,00 | 0,00",    "E 6882 [ ] 1,00 | 0,00",   "E 6883 [ ] 5,00 | 0,00"};
    // The script breaks rules 6884 to 6901 by the same amounts, 1,00 against 0,00, except 6889,
    // where it is 6,00 against 5,00. The loop adds 18 entries, which keeps the list in the order
    // of rule numbers.
    for (int regra = 6884; regra <= 6901; ++regra)
        seguradora << (regra == 6889 ? QString("E 6889 [ ] 6,00 | 5,00") : QString("E %1 [ ] 1,00 | 0,00").arg(regra));
    // Titles are quoted up to their colon, so those with a blank before it keep the blank at the
    // end, as in "Públicos " and "KERVO ". Trimming them makes the comparison fail.
    seguradora << QStringList{"E 7010 [ ] 80,00 | 70,00",
                              "E 7032 [ ] 75,00 | 70,00",
                              "E 7045 [ ] 5,00 | 0,00",
                              "E 7113 [ ] 80,00 | 70,00",
                              "E 7114 [ ] 80,00 | 10,00",
                              "E 7116 [ ] 75,00 | 70,00",
                              "E 7117 [ ] 20,00 | 10,00",
                              "EC 5562 [A] Q1 - Pessoal - Contatos",
                              "EC 5778 [1] Ouvidoria - Número do Processo KERVO ",
                              "EC 5785 [93] Existem valores inválidos informados",
                              "EC 5785 [93] Existem valores inválidos informados",
                              "EC 5785 [93] Existem valores inválidos informados",
                              "EC 5786 [18] Existem valores inválidos informados",
                              "EC 5806 [O-15-N-4600] Quantidade Quotas",
                              "EC 5851 [] Valor do Campo repetido ou fora de sequência",
                              "EC 5987 [15414.000999/2002-22] Q1 -Dados Cadastrais - Administradores ",
                              "EC 5989 [] Indíce não encontrado.",
                              "EC 5991 [] Quadro 17T - Ativos Totais - Títulos Públicos ",
                              "EC 6557 [] Rating.",
                              "EC 6562 [] Valor Capital Social (em aprovação)",
                              "EC 6722 [] O Bem 4600 - Quotas de Fundos de Investimento Especialmente Constituídos "
                              "não deve ser preenchido para o quadro 48 - Ativos de Fundos - Quotas de Fundos de "
                              "Investimento Especialmente Constituídos - PRSA",
                              "EC 6729 [] Q49A - PGBL - Rentabilidade - Período de Diferimento",
                              "EC 6730 [] Q49B - PGBL - Rentabilidade - Período de Benefício",
                              "EC 6751 [] Somente a empresa Concentração - Seguro Saúde deve estar selecionada neste "
                              "Contrato",
                              "EC 6772 [] Q49C - Patrimônio em Diferimento",
                              "EC 6773 [] Q49D - Patrimônio em Benefício",
                              "EC 6786 [T-7-N-3100] Data de Vencimento",
                              "EC 6792 [Data de Aprovação] Data de Aprovação",
                              "EC 6793 [Tipo de Pagamento do Pecúlio] Tipo de Pagamento do Pecúlio",
                              "EC 7071 [ ] Prêmios Sinistros Retidos - Abertura Por Ramo e Região.",
                              "EC 7107 [ ] Sinistros de Consórcios e Fundos",
                              "EC 7107 [ ] Limite de Retenção",
                              "EC 7107 [ ] Ativo Líquido",
                              "AC 6642 [31] Novas Operações - valor do prêmio retido - Q2",
                              "AC 6643 [14] Operações - valor do prêmio retido - Q2"};
    QTest::newRow("insurer") << "04321" << seguradora;
    // Of the broken credits, rules 6878 and 6879 are the two that report for this company. The
    // other three findings are those it has in the unaltered month.
    QTest::newRow("admitted reinsurer")
        << "41234"
        << QStringList{"E 6878 [ ] 1,00 | 0,00", "E 6879 [ ] 1,00 | 0,00", "EC 5989 [] Indíce não encontrado.",
                       "EC 6718 [14] Q1 - Pessoal - Contatos", "EC 6721 [ ] Q83 - Movimentação de Contas Estrangeiras"};
}

void TestRegrasCadastro::capitalMesInteiro()
{
    // The whole base over the month with the credits broken: the month's
    // findings and one more per credit rule (7107 one per field missing), up
    // to each finding's title or values, and nothing else.
    QFETCH(QString, empresa);
    QFETCH(QStringList, achados);
    QStringList obtidos;
    // The search for the colon starts at the closing bracket, so one inside the pivot cannot cut
    // the text short. "E 6861 [ ] 80,00 | 100,00: Somatório ..." keeps its amounts and a field
    // error keeps its title. Without a colon the position is -1, and left then returns the whole
    // finding.
    for (const QString &a : vek::test::achadosDoCadastro(0, empresa, vek::test::Junho2010, vek::test::MesRegrasCapital))
        obtidos << a.left(a.indexOf(": ", a.indexOf(']')));
    QVERIFY2(obtidos == achados, qPrintable(vek::test::diferencas(obtidos, achados)));
}

// The generated main needs no graphical application. The moc file follows because the test class
// is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRegrasCadastro)
#include "tst_regrascadastro.moc"
