/*
 * Holds the datasets and data sources that the registration windows share, all on one connection
 * and all owned by the module. The constructor only prepares statements, calculated fields and
 * event handlers; opening a dataset and setting its parameters, mostly company and month, is left
 * to the windows, apart from the one-row look-ups the module runs for itself. Datasets are created
 * read-only and the writable ones are released one by one. The remaining methods fill display
 * columns from codes and keep unbound boxes in step with the company header.
 */
#include "registry/DMCad.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"

#include <QComboBox>
#include <QLineEdit>

// Set at the end of the constructor and cleared by the destructor; users test it for null because
// the module may not exist.
TdmCadastrais *dmCadastrais = nullptr;

namespace dmcad_detail {

// Lists the lines of one group with a mark for those the company operates: chkramCodigo repeats
// the code when there is a RamosOperacao row and is null otherwise. The company and month tests
// belong in the ON clause; in the WHERE clause they would drop the lines not yet marked.
QString SqlRamosSeguros()
{
    return QStringLiteral("SELECT R.ramCodigo, R.ramNome, R.graCodigo, O.ramCodigo AS chkramCodigo, "
                          "0 AS cmpFormatacao\n"
                          "FROM RamosSeguros R\n"
                          "LEFT JOIN RamosOperacao O ON O.ramCodigo = R.ramCodigo AND O.graCodigo = R.graCodigo\n"
                          "  AND O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno\n"
                          "WHERE R.graCodigo = :graCodigo AND ")
           + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":mrfMesAno"))
           + QStringLiteral("\nORDER BY R.ramCodigo");
}

// An occasional reinsurer has no register code: it is listed all the same.
const char *const SqlSourceResseguradoras =
    "SELECT R.rsgID, R.rsgNome, O.rsgID AS chkrsgID, 0 AS cmpFormatacao\n"
    "FROM V_RESSEGURADORAS R\n"
    "LEFT JOIN V_OPERACAORESSEGURADORAS O ON O.rsgID = R.rsgID\n"
    "  AND O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno\n"
    "WHERE (R.ENTCODIGO IS NULL OR R.ENTCODIGO = :entCodigo) AND R.trsCodigo <> 'C'\n"
    "  AND (R.rsgCodigo IS NULL OR R.rsgCodigo <> :entCodigo)\n"
    "ORDER BY R.rsgNome";

// Works like the list of lines: every group appears, and CHKGRRCODIGO is null for those the
// company has no GRUPOSOPERACAO row for.
const char *const SqlExibeGrupos =
    "SELECT G.GRRCODIGO, G.GRRNOME, O.GRRCODIGO AS CHKGRRCODIGO, 0 AS cmpFormatacao\n"
    "FROM GRUPOSRESSEGUROS G\n"
    "LEFT JOIN GRUPOSOPERACAO O ON O.GRRCODIGO = G.GRRCODIGO AND O.ENTCODIGO = :ENTCODIGO AND O.MRFMESANO = :MRFMESANO\n"
    "ORDER BY G.GRRCODIGO";

// The fourth line is the placeholder the shareholder page replaces by the ids it lists.
const char *const SqlEmpresas =
    "SELECT entCodigo, mrfMesAno, pesID, pesCPFCGC, pesRazaoSocial, pesAcionistaPulverizada,\n"
    "  pesAcionistaNaoPreenchida, pesParticipPulverizada, pesParticipNaoPreenchida FROM Pessoas\n"
    "WHERE\n"
    "  pesID IN (-1) AND\n"
    "  entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND pesNatureza <> :Excluir\n"
    "ORDER BY pesCPFCGC, pesRazaoSocial";

// Builds both directions of a holding from one text. The first name is the column joined to
// Pessoas, whose person is listed; the second is the column held fixed by :pesID. With
// "pesIDAcionista" and "pesIDParticipada" it lists the shareholders of the person given.
QString Participacoes(const char *pessoaLista, const char *pessoaFiltro)
{
    // PA.* already has the two person ids of the link; P.pesID is the listed one, whichever
    // direction is asked for.
    return QStringLiteral("SELECT PA.*, P.pesID, P.pesNatureza, P.pesCPFCGC, P.pesRazaoSocial\n"
                          "FROM ParticipacoesAcionarias PA\n"
                          "INNER JOIN Pessoas P ON P.entCodigo = PA.entCodigo AND P.mrfMesAno = PA.mrfMesAno\n"
                          "  AND P.pesID = PA.%1\n"
                          "WHERE PA.entCodigo = :entCodigo AND PA.mrfMesAno = :mrfMesAno AND PA.%2 = :pesID\n"
                          "ORDER BY P.pesNatureza, P.pesCPFCGC")
        .arg(QLatin1String(pessoaLista), QLatin1String(pessoaFiltro));
}

// The order goes into the text unchanged, so it may name several columns, as "depCGC, depNome"
// does. Both arguments must be literals from the code, never typed input.
QString DoMes(const char *tabela, const char *ordem)
{
    return QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno ORDER BY %2")
        .arg(QLatin1String(tabela), QLatin1String(ordem));
}

// Reopens a one-row look-up with its parameters and reads one column (null
// when it finds nothing).
QVariant Localiza(vek::data::DataSet *consulta, const vek::sql::Params &parametros, const char *coluna)
{
    // Closed before the parameters change, so that the open runs with the new ones. The value is
    // handed back as a QVariant, which lets the same query be reused for the next row.
    consulta->close();
    for (const auto &p : parametros)
        consulta->params().set(p.first, p.second);
    consulta->open();
    // A null result clears the calculated field it is assigned to, so an unknown code shows as
    // blank.
    return consulta->isEmpty() ? QVariant() : consulta->fieldByName(QLatin1String(coluna)).value();
}

// Item 0 for "S" (or "A"), item 1 for "N" (or "F"), no item otherwise.
void MostraItem(QComboBox *caixa, const QString &valor, const QString &item0, const QString &item1)
{
    // The boxes belong to a window and may not be attached to the module at the time.
    if (!caixa)
        return;
    if (valor == item0)
        caixa->setCurrentIndex(0);
    else if (valor == item1)
        caixa->setCurrentIndex(1);
    else
        caixa->setCurrentIndex(-1);
}

} // namespace dmcad_detail

using dmcad_detail::DoMes;

// Takes the connection passed in, or the global ConexaoBase when there is none; in that case
// ConexaoBase must already be set, since it is dereferenced here.
TdmCadastrais::TdmCadastrais(QObject *owner, vek::sql::Connection *conexao)
    : QObject(owner), conexao_(conexao ? *conexao : *ConexaoBase)
{
    setObjectName(QStringLiteral("dmCadastrais"));

    // The header alone, with its act of authorisation looked up: a company
    // whose act is missing from the catalogue (or an empty catalogue) still
    // has its header.
    tblEntidades = Consulta(QStringLiteral(
        "SELECT E.*, E.atnID AS EatnID, A.atnID AS AatnID, A.atnDescricao\n"
        "FROM Entidades E LEFT JOIN AtosNormativos A ON A.atnID = E.atnID\n"
        "WHERE E.entCodigo = :ENTCODIGO AND E.mrfMesAno = :MRFMESANO"));
    // The query joins two tables, so the one to be written has to be named. AatnID and
    // atnDescricao come from the act and are null when the header's act is not in the catalogue.
    tblEntidades->setUpdateTable(QStringLiteral("Entidades"));
    tblEntidades->setReadOnly(false);
    srcEntidades = Fonte(tblEntidades);
    // Applied at each opening, when the field is there to take the mask.
    tblEntidades->afterOpen = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("entDDD")).setEditMask(QStringLiteral("\\(000\\);0;_"));
    };
    // Called with a field when that field changes and with null when the record as a whole does;
    // srcEntidadesDataChange treats the two cases differently.
    srcEntidades->onDataChange = [this](vek::data::DataSource &, vek::data::Field *campo) {
        srcEntidadesDataChange(campo);
    };

    // The code column has the same name here as in Entidades, as does the one of the economic
    // groups; the name look-up relies on that.
    sqlAtvEconomica = Consulta(QStringLiteral("SELECT aecCodigo, aecNome FROM AtividadesEconomicas ORDER BY aecCodigo"));
    srcAtvEconomica = Fonte(sqlAtvEconomica);
    sqlGrpEconomico = Consulta(QStringLiteral("SELECT gecCodigo, gecNome FROM GruposEconomicos ORDER BY gecCodigo"));
    srcGrpEconomico = Fonte(sqlGrpEconomico);
    sqlTipoVinculacao = Consulta(QStringLiteral("SELECT vinCodigo, vinDescricao FROM TiposVinculacao ORDER BY vinSeq"));
    srcTipoVinculacao = Fonte(sqlTipoVinculacao);
    sqlAtosNormativos = Consulta(QStringLiteral("SELECT * FROM AtosNormativos ORDER BY atnDescricao"));
    srcAtosNormativos = Fonte(sqlAtosNormativos);
    // The month goes in as MesAnoReferencia, not mrfMesAno as in the other lists, and must be set
    // before the query is opened.
    sqlUF = Consulta(QStringLiteral("SELECT ufSigla FROM UFs WHERE ")
                     + CondicaoVigente(TCatalogoVigencia::UFs, QString(), QStringLiteral(":MesAnoReferencia"))
                     + QStringLiteral(" ORDER BY ufSigla"));
    srcUF = Fonte(sqlUF);
    qrycdspaises = Consulta(QStringLiteral("SELECT * FROM Paises ORDER BY paisOrdenacao"));
    dsPaises = Fonte(qrycdspaises);
    // Only persons of nature 'F' are read. The directors' list takes names and numbers from here,
    // so a person of another nature would show blank there.
    sqlPessoas = Consulta(QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas "
                                         "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                         "AND pesNatureza = 'F' ORDER BY pesRazaoSocial"));
    srcPessoas = Fonte(sqlPessoas);
    QryProcesso = Consulta(QStringLiteral("SELECT * FROM ProcessosKERVO WHERE tprid = 2 AND entcodigo = :entidade"));
    // Reopened for writing because Consulta creates each dataset read-only.
    QryProcesso->setReadOnly(false);
    DsProcesso = Fonte(QryProcesso);
    // The second half adds one fixed entry, so the list has at least that row even for a company
    // without any such process.
    sqlProcessoDPVAT = Consulta(QStringLiteral("SELECT ATSNUMPROCESSO FROM AtoSocietarioProcesso "
                                               "WHERE ATOID = 9 AND ENTCODIGO = :entcodigo "
                                               "UNION SELECT 'TERMO DE ADESÃO' AS ATSNUMPROCESSO"));
    DSProcessoDPVAT = Fonte(sqlProcessoDPVAT);
    qryAtoProcesso = Consulta(QStringLiteral("SELECT P.ATSNUMPROCESSO, P.ATSID, A.ATODESCRICAO\n"
                                             "FROM AtoSocietarioProcesso P INNER JOIN AtoSocietario A ON A.ATOID = P.ATOID\n"
                                             "WHERE P.ENTCODIGO = :ENTCODIGO ORDER BY P.ATSID"));
    dsAtoProcesso = Fonte(qryAtoProcesso);
    QrydadosOuvidor = Consulta(QStringLiteral("SELECT * FROM OuvidoriaDPVAT WHERE ")
                               + CondicaoVigente(TCatalogoVigencia::OuvidoriaDPVAT, QString(), QStringLiteral(":MesRef")));
    dsDadosOuvidor = Fonte(QrydadosOuvidor);
    // One text serves two datasets over the same table: chpTipoReg 0 goes to qryChaveApolice and 1
    // to qryChaveApoliceE. The company and month stay bound parameters.
    const QString chave = QStringLiteral("SELECT * FROM ChaveApolice WHERE entcodigo = :entcodigo "
                                         "AND mrfmesano = :mrfmesano AND chpTipoReg = %1");
    qryChaveApolice = Consulta(chave.arg(0));
    qryChaveApolice->setReadOnly(false);
    dtsChaveApolice = Fonte(qryChaveApolice);
    qryChaveApoliceE = Consulta(chave.arg(1));
    qryChaveApoliceE->setReadOnly(false);
    dtsChaveApoliceE = Fonte(qryChaveApoliceE);
    // This list offers only the components with origin 'C', while the one for the other key type
    // below offers all of them.
    qryCmpChaveApoliceA = Consulta(QStringLiteral("SELECT * FROM CmpChaveApolice WHERE ccaOrigem = 'C' ORDER BY ccaid"));
    dtsCMPChaveApoliceA = Fonte(qryCmpChaveApoliceA);
    qryCmpChaveApoliceE = Consulta(QStringLiteral("SELECT * FROM CmpChaveApolice ORDER BY ccaid"));
    dtsCmpChaveApoliceE = Fonte(qryCmpChaveApoliceE);
    sqlRegioes1 = Consulta(QStringLiteral("SELECT * FROM Regioes"));
    sqlRegioes1->setReadOnly(false);
    srcRegioes = Fonte(sqlRegioes1);
    // Created without a statement; one has to be set before it is opened.
    sqlRegioesAux = Consulta(QString());
    // The same reading that NovoRgoID makes, but without the 1 added.
    sqlVerificaUltimoID = Consulta(QStringLiteral("SELECT MAX(rgoID) AS ultimoID FROM Regioes"));
    qryManutencao = Consulta(QStringLiteral("SELECT * FROM UnidadesOrganogramas"));
    qryManutencao->setReadOnly(false);
    ADOrelacs = Consulta(QStringLiteral("SELECT * FROM RelacionamentosOrganogramas"));
    ADOrelacs->setReadOnly(false);
    // Finds the sigla of one unit by its id.
    adoqryselunidade = Consulta(QStringLiteral("SELECT unosigla FROM UnidadesOrganogramas WHERE unoid = :unoid"));
    qryGrupoRamo = Consulta(QStringLiteral("SELECT graNome, graCodigo FROM GruposRamos ORDER BY graNome"));
    dsGrupoRamo = Fonte(qryGrupoRamo);

    // Needs graCodigo besides company and month, since the lines are listed one group at a time.
    sqlRamosSeguros = Consulta(dmcad_detail::SqlRamosSeguros());
    // An action statement, to be executed and not opened. The delete below names the same four
    // columns, so a line is unmarked by exactly the key it was marked with.
    sqlInsereRamosSelecionados = Consulta(QStringLiteral(
        "INSERT INTO\nRamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo)\n"
        "VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :graCodigo)"));
    sqlDeletaRamo = Consulta(QStringLiteral("DELETE FROM RamosOperacao WHERE entCodigo = :entCodigo "
                                            "AND mrfMesAno = :mrfMesAno AND ramCodigo = :ramCodigo "
                                            "AND graCodigo = :graCodigo"));
    // A reinsurer without ENTCODIGO is offered to all companies, one with it only to that company.
    // The company itself, matched by rsgCodigo, is left out of its own list.
    sqlSourceResseguradoras = Consulta(QString::fromUtf8(dmcad_detail::SqlSourceResseguradoras));
    sqlInsereResseguradoras = Consulta(QStringLiteral(
        "INSERT INTO\nOPERACAORESSEGURADORAS(ENTCODIGO, MRFMESANO, RSGID, RSSID, ENTCODIGORSGEVENT, RSEID)\n"
        "VALUES (:ENTCODIGO, :MRFMESANO, :RSGID, :RSSID, :ENTCODIGORSGEVENT, :RSEID)"));
    // The key is company, month and reinsurer; the other columns of the insert above play no part
    // in finding the row.
    sqlDeletaUm = Consulta(QStringLiteral("DELETE FROM OPERACAORESSEGURADORAS WHERE ENTCODIGO = :ENTCODIGO "
                                          "AND MRFMESANO = :MRFMESANO AND RSGID = :rsgID"));
    sqlExibeGrupos = Consulta(QString::fromUtf8(dmcad_detail::SqlExibeGrupos));
    sqlInsereGrupos = Consulta(QStringLiteral("INSERT INTO GRUPOSOPERACAO \n(ENTCODIGO, MRFMESANO, GRRCODIGO)\n"
                                              "VALUES (:ENTCODIGO, :MRFMESANO, :GRRCODIGO)"));
    sqlDeletaGrupos = Consulta(QStringLiteral("DELETE FROM GRUPOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO "
                                              "AND MRFMESANO = :MRFMESANO AND GRRCODIGO = :GRRCODIGO"));
    // Reads one reinsurer under the same visibility rule as the list: common to all, or belonging
    // to the company given.
    sqlResseguradoras = Consulta(QStringLiteral("SELECT * FROM v_Resseguradoras WHERE rsgID = :rsgID "
                                                "AND (entCodigo = :entCodigo OR entCodigo IS NULL)"));

    // --- list pages
    cdsDependencias = Consulta(DoMes("Dependencias", "depCGC, depNome"));
    sqlCargo = Consulta(QStringLiteral("SELECT * FROM Cargos"));
    // Ordered by dirSeq, the column that NovaSequencia numbers, so new directors come last.
    cdsDiretores = Consulta(DoMes("Diretores", "dirSeq"));
    // Lookup fields hold no data of their own: pesID of the director is searched in sqlPessoas,
    // and cgsID in sqlCargo. Those two must be open for the names to be found.
    cdsDiretores->addLookupField(QStringLiteral("RazaoSocial"), vek::FieldType::String, sqlPessoas,
                                 QStringLiteral("pesID"), QStringLiteral("pesID"), QStringLiteral("pesRazaoSocial"))
        .setDisplayLabel(QStringLiteral("Nome"));
    cdsDiretores->addLookupField(QStringLiteral("PESCPFCGC"), vek::FieldType::String, sqlPessoas,
                                 QStringLiteral("pesID"), QStringLiteral("pesID"), QStringLiteral("pesCPFCGC"));
    cdsDiretores->addLookupField(QStringLiteral("DescCargo"), vek::FieldType::String, sqlCargo,
                                 QStringLiteral("cgsID"), QStringLiteral("cgsID"), QStringLiteral("cgsDescricao"));
    sqlPessoasContatos = Consulta(QString()); // its statement is built by the contacts page
    // The contact detail edits the list's row and writes Contatos itself: the row stays in memory.
    sqlPessoasContatos->setReadOnly(false);
    // Posting is allowed but stays in memory, because the rows come from a join and the contact
    // window has already written the real table.
    sqlPessoasContatos->setWritesToDatabase(false);

    // This and the four queries after it each return one name for a code. They are run again
    // through Localiza whenever a calculated field needs them.
    qryLocalizaAgenciaRating = Consulta(QStringLiteral("SELECT ar.agrNome FROM AgenciasRating ar WHERE agrID = :Agencia"));
    // Asks for the agency as well as the rating, so a rating recorded under the wrong agency finds
    // no description.
    qrylocalizaTiposRating = Consulta(QStringLiteral("SELECT tr.ratDescricao FROM TiposRating tr "
                                                     "WHERE ratID = :Rating AND agrID = :Agencia"));
    qryLocalizaBanco = Consulta(QStringLiteral("SELECT b.bncNome FROM Bancos b WHERE bncID = :CodBanco"));
    qryLocalizaPais = Consulta(QStringLiteral("SELECT P.paisNome FROM Paises P WHERE paisID = :CodPais"));
    qryLocalizaSeguradora = Consulta(QStringLiteral("SELECT S.sgsNome FROM SegKervo S WHERE sgsID = :CodSeg"));

    cdsRatingRessegAdmitidas = Consulta(DoMes("RatingRessegAdmitidas", "rraSeq"));
    // The display columns are added before the first opening and filled by the onCalcFields
    // handler below; they exist only in the dataset, not in the table.
    cdsRatingRessegAdmitidas->addCalculatedField(QStringLiteral("AgenciaStr"), vek::FieldType::String, 50);
    cdsRatingRessegAdmitidas->addCalculatedField(QStringLiteral("TipoRatingStr"), vek::FieldType::String, 20);
    cdsRatingRessegAdmitidas->onCalcFields = [this](vek::data::DataSet &d) { cdsRatingRessegAdmitidasCalcFields(d); };
    cdsRatingRessegAdmitidas->afterDelete = [this](vek::data::DataSet &d) { cdsRatingRessegAdmitidasAfterDelete(d); };
    dsRatingRessegAdmitidas = Fonte(cdsRatingRessegAdmitidas);

    // Ratings typed as text; the registration window keeps their list loaded.
    cdsRatingRessegDemais = Consulta(DoMes("RatingRessegDemais", "rrdSeq"));

    cdsContasMoedaEstrangeira = Consulta(DoMes("ContasMoedaEstrangeira", "cmeSeq"));
    cdsContasMoedaEstrangeira->addCalculatedField(QStringLiteral("VinculadoStr"), vek::FieldType::String, 3);
    cdsContasMoedaEstrangeira->addCalculatedField(QStringLiteral("InstBancariaStr"), vek::FieldType::String, 50);
    cdsContasMoedaEstrangeira->onCalcFields = [this](vek::data::DataSet &d) { cdsContasMoedaEstrangeiraCalcFields(d); };
    // The balance is shown with grouped thousands but edited without them, so the user does not
    // have to type around separators.
    cdsContasMoedaEstrangeira->afterOpen = [](vek::data::DataSet &d) {
        vek::data::Field &saldo = d.fieldByName(QStringLiteral("cmeSaldoMinimo"));
        saldo.setDisplayFormat(QStringLiteral(",#0.00"));
        saldo.setEditFormat(QStringLiteral("#0.00"));
    };

    cdsRepresentacao = Consulta(DoMes("Representacao", "repSeq"));
    cdsRepresentacao->addCalculatedField(QStringLiteral("paisStr"), vek::FieldType::String, 50);
    cdsRepresentacao->onCalcFields = [this](vek::data::DataSet &d) { cdsRepresentacaoCalcFields(d); };

    cdsApoliceResponsabilidadeCivil = Consulta(DoMes("ApoliceResponsabilidadeCivil", "arcSeq"));
    cdsApoliceResponsabilidadeCivil->addCalculatedField(QStringLiteral("SeguradoraStr"), vek::FieldType::String, 100);
    cdsApoliceResponsabilidadeCivil->onCalcFields = [this](vek::data::DataSet &d) {
        cdsApoliceResponsabilidadeCivilCalcFields(d);
    };
    // These lists were created read-only by Consulta; the detail windows insert and edit in them,
    // so each is released here. A new editable list page must be added to this loop.
    for (vek::data::DataSet *d : {cdsDependencias, cdsDiretores, cdsRatingRessegAdmitidas, cdsRatingRessegDemais,
                                  cdsContasMoedaEstrangeira,
                                  cdsRepresentacao, cdsApoliceResponsabilidadeCivil})
        d->setReadOnly(false);

    // Starts from the person, so someone without contacts still gives one row, with cPesID and
    // tpcID null, and someone with three contacts gives three. The company is compared on its
    // first five characters, so the parameter must be a five-character code.
    sqlContatos = Consulta(QStringLiteral(
        "SELECT P.pesID, C.pesID AS cPesID, C.tpcID, C.UFSigla, P.pesRazaoSocial, P.pesDDD, P.pesTel, P.pesRamal,\n"
        "  P.pesEmail, P.pesFax\n"
        "FROM Pessoas P LEFT JOIN Contatos C ON C.mrfMesAno = P.mrfMesAno AND C.entCodigo = P.entCodigo\n"
        "  AND C.pesID = P.pesID\n"
        "WHERE P.mrfMesAno = :mrfMesAno AND substr(P.entCodigo, 1, 5) = :entCodigo AND P.pesID = :pesID"));
    srcContatos = Fonte(sqlContatos);
    sqlTiposContatos = Consulta(QStringLiteral("SELECT tpcID, tpcDescricao FROM TiposContatos WHERE ")
                                + CondicaoVigente(TCatalogoVigencia::TiposContatos, QString(),
                                                  QStringLiteral(":mrfMesAno"))
                                + QStringLiteral(" ORDER BY tpcID"));
    srcTiposContatos = Fonte(sqlTiposContatos);
    // Deletes a single contact: person, type and state are all part of the key. Leaving out the
    // state would remove the same type in other states too.
    sqlExcluiContato = Consulta(QStringLiteral("DELETE FROM Contatos WHERE substr(entcodigo, 1, 5) = :entCodigo "
                                               "AND mrfmesano = :mrfMesAno AND pesid = :pesID AND tpcID = :tpcID "
                                               "AND ufSigla = :ufSigla"));
    // This dataset and the next are general-purpose: they have no statement until their user sets
    // one.
    QryDelete = Consulta(QString());
    qryGeral = Consulta(QString());
    // Kept apart from the one-row agency look-up because it lists all agencies; it is read again
    // after a rating is deleted.
    sqlAgenciasRatingCombo = Consulta(QStringLiteral("SELECT * FROM AgenciasRating ORDER BY agrNome"));

    // --- shareholders and participations
    sqlEmpresas = Consulta(QString::fromUtf8(dmcad_detail::SqlEmpresas));
    // The statement behind this source has "pesID IN (-1)" until its fourth line is replaced, so
    // by itself it looks only for person -1.
    srcEmpresas = Fonte(sqlEmpresas);
    // The same builder with its arguments swapped: this one fixes the held company and lists its
    // shareholders, the next fixes the shareholder and lists what it holds.
    sqlAcionistas = Consulta(dmcad_detail::Participacoes("pesIDAcionista", "pesIDParticipada"));
    sqlParticipadas = Consulta(dmcad_detail::Participacoes("pesIDParticipada", "pesIDAcionista"));
    // The three lists share the treatment of the person's number, so each must select pesCPFCGC,
    // which the handlers read by name.
    for (vek::data::DataSet *d : {sqlEmpresas, sqlAcionistas, sqlParticipadas})
        ListaDePessoas(d);
    // Starts on the shareholders' list; the participations have a dataset of the same shape that
    // can take its place.
    srcParticipacoes = Fonte(sqlAcionistas);
    // One person's full row, open for editing: the company whose totals are shown.
    tblTotaisParticip = Consulta(QStringLiteral("SELECT * FROM Pessoas WHERE entCodigo = :entCodigo "
                                                "AND mrfMesAno = :mrfMesAno AND pesID = :PesIDParticipada"));
    tblTotaisParticip->setReadOnly(false);
    srcTotaisParticip = Fonte(tblTotaisParticip);
    // The single holding between two persons in the month; both ids are needed, since either alone
    // can match many rows.
    tblQtdAcoes = Consulta(QStringLiteral("SELECT * FROM ParticipacoesAcionarias WHERE entCodigo = :entCodigo "
                                          "AND mrfMesAno = :mrfMesAno AND pesIDAcionista = :PesIDAcionista "
                                          "AND pesIDParticipada = :PesIDParticipada"));
    tblQtdAcoes->setReadOnly(false);
    srcDadosParticip = Fonte(tblQtdAcoes);

    // Published last, so whoever finds the pointer set gets a module with all its datasets in
    // place.
    dmCadastrais = this;
}

TdmCadastrais::~TdmCadastrais()
{
    // A module that was replaced by a newer one must not clear the pointer to its successor.
    if (dmCadastrais == this)
        dmCadastrais = nullptr;
}

// The module becomes the parent of the dataset, so Qt deletes it together with the module and
// callers never delete it.
vek::data::DataSet *TdmCadastrais::Consulta(const QString &sql)
{
    auto *d = new vek::data::DataSet(conexao_, sql, this);
    d->setReadOnly(true); // lists are read-only unless the constructor says otherwise
    return d;
}

// Owned by the module in the same way as the datasets.
vek::data::DataSource *TdmCadastrais::Fonte(vek::data::DataSet *dados)
{
    return new vek::data::DataSource(dados, this);
}

// The person lists show the number formatted and "(estrangeiro)" when there is none.
void TdmCadastrais::ListaDePessoas(vek::data::DataSet *dados)
{
    // Eighteen characters hold the longest formatted number, a CNPJ such as 00.000.000/0000-00; a
    // CPF takes 14.
    dados->addCalculatedField(QStringLiteral("CPFCGC"), vek::FieldType::String, 18);
    dados->onCalcFields = &TdmCadastrais::CGCCalcFields;
    // The text handler is attached at each opening, so the raw number column is shown formatted as
    // well as the calculated one.
    dados->afterOpen = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("pesCPFCGC")).onGetText = &TdmCadastrais::CPFCGCGetText;
    };
}

// Brings the unbound boxes in line with the company header. A null campo means the whole record
// changed and everything is refreshed; otherwise the name boxes react only to their own column.
void TdmCadastrais::srcEntidadesDataChange(vek::data::Field *campo)
{
    using dmcad_detail::MostraItem;
    // Raised while the name and capital boxes are being filled, so that code reacting to them can
    // tell this from typing by the user.
    Carregando = true;
    const vek::data::DataSet &e = *tblEntidades;
    // Shows the name that belongs to a code of the header. It looks in the catalogue already
    // loaded in memory, so it costs no query per change.
    auto nomeDe = [&](const char *coluna, vek::data::DataSet *lista, const char *nome, QLineEdit *caixa) {
        // A change in another column leaves this box alone. The comparison ignores case because
        // column names are not spelled uniformly.
        if (campo && campo->fieldName().compare(QLatin1String(coluna), Qt::CaseInsensitive) != 0)
            return;
        if (!caixa)
            return;
        const QVariant codigo = e.isActive() ? e.fieldByName(QLatin1String(coluna)).value() : QVariant();
        QString texto;
        // With a closed catalogue, a null code or a code not found, the text stays empty and the
        // box is cleared, so no name of a previous company lingers.
        if (lista->isActive() && codigo.isValid()) {
            const QVariant achado = lista->lookup(QLatin1String(coluna), codigo, QLatin1String(nome));
            texto = achado.toString();
        }
        caixa->setText(texto);
    };
    nomeDe("aecCodigo", sqlAtvEconomica, "aecNome", txtAtivEcon);
    nomeDe("gecCodigo", sqlGrpEconomico, "gecNome", txtGrupo);
    // During an edit the box keeps what the user has chosen; it follows the record only on a full
    // refresh outside an edit.
    if (!campo && !e.isEditing()) {
        const QString tipo = e.isActive() ? e.fieldByName(QStringLiteral("pdeTipoCapital")).asString() : QString();
        MostraItem(cmbTipoCapital, tipo, QStringLiteral("A"), QStringLiteral("F"));
    }
    Carregando = false;
    // Without a record both texts below are empty, which MostraItem turns into no selection
    // instead of a false "N".
    const bool ativo = e.isActive() && !e.isEmpty();
    // These two are set on every call, whatever field changed, unlike the boxes above.
    MostraItem(CbRamo, ativo ? e.fieldByName(QStringLiteral("entAbRamo")).asString() : QString(), QStringLiteral("S"),
               QStringLiteral("N"));
    MostraItem(CbRegiao, ativo ? e.fieldByName(QStringLiteral("entAbRegiao")).asString() : QString(),
               QStringLiteral("S"), QStringLiteral("N"));
}

QString TdmCadastrais::CPFCGCGetText(vek::data::Field &campo, bool exibicao)
{
    // Only display gets the punctuation. When the text is asked for editing, the stored value is
    // returned unchanged, so the mask never reaches the table.
    return exibicao ? FormataCPFCNPJ(campo.asString()) : campo.asString();
}

void TdmCadastrais::CGCCalcFields(vek::data::DataSet &dados)
{
    // An empty number is what marks a foreigner here; no other column is consulted.
    const QString numero = dados.fieldByName(QStringLiteral("pesCPFCGC")).asString();
    dados.fieldByName(QStringLiteral("CPFCGC"))
        .setValue(numero.isEmpty() ? QStringLiteral("(estrangeiro)") : FormataCPFCNPJ(numero));
}

void TdmCadastrais::cdsRatingRessegAdmitidasCalcFields(vek::data::DataSet &dados)
{
    // Both codes are read first because the rating's description depends on the agency too. Each
    // calculation runs two queries, so long lists cost two per row.
    const QVariant agencia = dados.fieldByName(QStringLiteral("rraAgenciaRating")).value();
    const QVariant rating = dados.fieldByName(QStringLiteral("rraRating")).value();
    dados.fieldByName(QStringLiteral("AgenciaStr"))
        .setValue(dmcad_detail::Localiza(qryLocalizaAgenciaRating, {{QStringLiteral("Agencia"), agencia}}, "agrNome"));
    dados.fieldByName(QStringLiteral("TipoRatingStr"))
        .setValue(dmcad_detail::Localiza(qrylocalizaTiposRating,
                                         {{QStringLiteral("Rating"), rating}, {QStringLiteral("Agencia"), agencia}},
                                         "ratDescricao"));
}

void TdmCadastrais::cdsContasMoedaEstrangeiraCalcFields(vek::data::DataSet &dados)
{
    // A bank code missing from Bancos leaves the name blank; the account itself is still listed.
    dados.fieldByName(QStringLiteral("InstBancariaStr"))
        .setValue(dmcad_detail::Localiza(
            qryLocalizaBanco, {{QStringLiteral("CodBanco"), dados.fieldByName(QStringLiteral("cmeInstBancaria")).value()}},
            "bncNome"));
    // Turns the stored flag into the word shown in the list; the three characters reserved for the
    // field fit both words.
    dados.fieldByName(QStringLiteral("VinculadoStr"))
        .setValue(dados.fieldByName(QStringLiteral("cmeVinculadoKervo")).asBoolean() ? QStringLiteral("Sim")
                                                                                      : QStringLiteral("Não"));
}

void TdmCadastrais::cdsRepresentacaoCalcFields(vek::data::DataSet &dados)
{
    // The name comes from Paises through the stored code, so the list shows the record's own
    // country and not the fixed text of the detail window.
    dados.fieldByName(QStringLiteral("paisStr"))
        .setValue(dmcad_detail::Localiza(
            qryLocalizaPais, {{QStringLiteral("CodPais"), dados.fieldByName(QStringLiteral("repPais")).value()}},
            "paisNome"));
}

void TdmCadastrais::cdsApoliceResponsabilidadeCivilCalcFields(vek::data::DataSet &dados)
{
    // The calculated name is for display; arcSeguradora remains the value stored and edited.
    dados.fieldByName(QStringLiteral("SeguradoraStr"))
        .setValue(dmcad_detail::Localiza(
            qryLocalizaSeguradora,
            {{QStringLiteral("CodSeg"), dados.fieldByName(QStringLiteral("arcSeguradora")).value()}}, "sgsNome"));
}

void TdmCadastrais::cdsRatingRessegAdmitidasAfterDelete(vek::data::DataSet &)
{
    // Closing and reopening reads the agencies anew, since the query keeps the rows it read when
    // it was opened.
    sqlAgenciasRatingCombo->close();
    sqlAgenciasRatingCombo->open();
}
