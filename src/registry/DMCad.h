#pragma once

// The data module of the company's registration data: the company header of
// the month, the lists of its look-up boxes, the list pages (administrators,
// contacts, branches, ratings, foreign-currency accounts, representation,
// civil-liability policies), the shareholder datasets and the statements of
// the check lists. The registration window creates it and opens, closes and
// re-parameterises its datasets; the module fills a few display fields.
// docs/registry.md tells what each dataset holds.

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QObject>
#include <QPointer>

class QComboBox;
class QLineEdit;

namespace vek::sql {
class Connection;
}

class TdmCadastrais : public QObject {
    Q_OBJECT
public:
    // On the main connection unless another is given; dmCadastrais then
    // refers to this instance until it is destroyed.
    explicit TdmCadastrais(QObject *owner = nullptr, vek::sql::Connection *conexao = nullptr);
    ~TdmCadastrais() override;

    // True while srcEntidadesDataChange fills the header's boxes.
    bool Carregando = false;

    // The registration window's boxes that the header handler fills; each may
    // be left null.
    QPointer<QLineEdit> txtAtivEcon, txtGrupo;
    QPointer<QComboBox> cmbTipoCapital, CbRamo, CbRegiao;

    // --- company header and its look-ups
    vek::data::DataSet *tblEntidades;          // ENTCODIGO, MRFMESANO; editable
    vek::data::DataSource *srcEntidades;
    vek::data::DataSet *sqlAtvEconomica, *sqlGrpEconomico, *sqlTipoVinculacao, *sqlAtosNormativos;
    vek::data::DataSource *srcAtvEconomica, *srcGrpEconomico, *srcTipoVinculacao, *srcAtosNormativos;
    vek::data::DataSet *sqlUF;                 // MesAnoReferencia
    vek::data::DataSource *srcUF;
    vek::data::DataSet *qrycdspaises;
    vek::data::DataSource *dsPaises;
    vek::data::DataSet *sqlPessoas;            // entCodigo, mrfMesAno: the natural persons
    vek::data::DataSource *srcPessoas;
    vek::data::DataSet *QryProcesso;           // entidade: the DPVAT approval process
    vek::data::DataSource *DsProcesso;
    vek::data::DataSet *sqlProcessoDPVAT;      // entcodigo
    vek::data::DataSource *DSProcessoDPVAT;
    vek::data::DataSet *qryAtoProcesso;        // ENTCODIGO
    vek::data::DataSource *dsAtoProcesso;
    vek::data::DataSet *QrydadosOuvidor;       // MesRef
    vek::data::DataSource *dsDadosOuvidor;
    vek::data::DataSet *qryChaveApolice, *qryChaveApoliceE; // entcodigo, mrfmesano; editable
    vek::data::DataSource *dtsChaveApolice, *dtsChaveApoliceE;
    vek::data::DataSet *qryCmpChaveApoliceA, *qryCmpChaveApoliceE;
    vek::data::DataSource *dtsCMPChaveApoliceA, *dtsCmpChaveApoliceE;
    vek::data::DataSet *sqlRegioes1, *sqlRegioesAux, *sqlVerificaUltimoID;
    vek::data::DataSource *srcRegioes;
    vek::data::DataSet *qryManutencao, *ADOrelacs, *adoqryselunidade;
    vek::data::DataSet *qryGrupoRamo;
    vek::data::DataSource *dsGrupoRamo;

    // --- check lists: source, insert and delete of each
    vek::data::DataSet *sqlRamosSeguros, *sqlInsereRamosSelecionados, *sqlDeletaRamo;
    vek::data::DataSet *sqlSourceResseguradoras, *sqlInsereResseguradoras, *sqlDeletaUm;
    vek::data::DataSet *sqlExibeGrupos, *sqlInsereGrupos, *sqlDeletaGrupos;
    vek::data::DataSet *sqlResseguradoras;

    // --- list pages (entCodigo, mrfMesAno)
    vek::data::DataSet *cdsDependencias, *cdsDiretores, *sqlPessoasContatos;
    vek::data::DataSet *cdsRatingRessegAdmitidas, *cdsRatingRessegDemais, *cdsContasMoedaEstrangeira, *cdsRepresentacao,
        *cdsApoliceResponsabilidadeCivil;
    vek::data::DataSource *dsRatingRessegAdmitidas;
    vek::data::DataSet *sqlCargo, *sqlContatos, *sqlTiposContatos, *sqlExcluiContato;
    vek::data::DataSource *srcContatos, *srcTiposContatos;
    vek::data::DataSet *QryDelete, *qryGeral, *sqlAgenciasRatingCombo;
    vek::data::DataSet *qryLocalizaAgenciaRating, *qrylocalizaTiposRating, *qryLocalizaBanco, *qryLocalizaPais,
        *qryLocalizaSeguradora;

    // --- shareholders and participations
    vek::data::DataSet *sqlEmpresas;           // entCodigo, mrfMesAno, Excluir; line 4 holds "pesID IN (-1) AND"
    vek::data::DataSource *srcEmpresas;
    vek::data::DataSet *sqlAcionistas, *sqlParticipadas; // entCodigo, mrfMesAno, pesID
    vek::data::DataSource *srcParticipacoes;
    vek::data::DataSet *tblTotaisParticip;     // entCodigo, mrfMesAno, PesIDParticipada
    vek::data::DataSource *srcTotaisParticip;
    vek::data::DataSet *tblQtdAcoes;           // entCodigo, mrfMesAno, PesIDAcionista, PesIDParticipada
    vek::data::DataSource *srcDadosParticip;

    // --- handlers
    void srcEntidadesDataChange(vek::data::Field *campo);
    static QString CPFCGCGetText(vek::data::Field &campo, bool exibicao);
    static void CGCCalcFields(vek::data::DataSet &dados);
    void cdsRatingRessegAdmitidasCalcFields(vek::data::DataSet &dados);
    void cdsContasMoedaEstrangeiraCalcFields(vek::data::DataSet &dados);
    void cdsRepresentacaoCalcFields(vek::data::DataSet &dados);
    void cdsApoliceResponsabilidadeCivilCalcFields(vek::data::DataSet &dados);
    void cdsRatingRessegAdmitidasAfterDelete(vek::data::DataSet &dados);

private:
    vek::data::DataSet *Consulta(const QString &sql);
    vek::data::DataSource *Fonte(vek::data::DataSet *dados);
    static void ListaDePessoas(vek::data::DataSet *dados);

    vek::sql::Connection &conexao_;
};

// The latest instance, or null.
extern TdmCadastrais *dmCadastrais;
