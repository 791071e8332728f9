/*
 * Replaces a company's reinsurance contracts of one reference month with those of another. The
 * window fills two month lists, asks for confirmation and calls VerificaCopiaContratos, whose text
 * is either a refusal to show or empty. Only then does CopiaContratosMes delete the destination's
 * rows and copy the origin's in one transaction, reporting each phase through a callback that the
 * window turns into its progress page. The copy itself repeats none of the checks except the one
 * for equal months, so a caller has to run the verification first.
 */
#include "reinsurance/ManutencaoContrRess.h"

#include "database/NovoMesCopias.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Statement.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace manutencaocontr_detail {

const char *const MsgMesmoMes = "Não é possível substituir dados para o mesmo Mês de Referência";

// The table name is spliced into the SQL because a name cannot be a bound parameter, so pass only
// fixed names here; company and month are bound.
int Conta(vek::sql::Connection &db, const char *tabela, const QString &empresa, QDate mes)
{
    return vek::sql::Statement(db,
                               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :e AND mrfMesAno = :m")
                                   .arg(QLatin1String(tabela)),
                               {{QStringLiteral("e"), empresa}, {QStringLiteral("m"), mes}})
        .scalar()
        .toInt();
}

QString Dia(QDate d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace manutencaocontr_detail

// Newest month first; FormShow relies on this order when it preselects index 0.
QStringList MesesCopiaContratos(vek::sql::Connection &db, const QString &empresa)
{
    vek::sql::Statement q(db, QStringLiteral("SELECT mrfMesAno FROM Entidades WHERE entCodigo = :e ORDER BY mrfMesAno DESC"),
                          {{QStringLiteral("e"), empresa}});
    QStringList meses;
    // Only the first ten characters are parsed, which drops a time part: "2009-01-01 00:00:00"
    // becomes "01/2009".
    while (q.next())
        meses << QDate::fromString(q.text(0).left(10), Qt::ISODate).toString(QStringLiteral("MM/yyyy"));
    return meses;
}

// Returns the text of the first check that fails, or an empty string when the copy may go ahead.
// The plain row counts come first, so the later checks can assume that both months have lines and
// reinsurers in operation.
QString VerificaCopiaContratos(vek::sql::Connection &db, const QString &empresa, QDate origem, QDate destino)
{
    using manutencaocontr_detail::Conta;
    using manutencaocontr_detail::Dia;
    struct Verificacao {
        const char *Tabela;
        bool Origem;
        const char *Texto;
        const char *Sufixo;
    };
    // The order decides which message the user sees when several conditions fail. Contracts are
    // required in the origin only, since a destination without contracts is a normal target.
    static const Verificacao verificacoes[] = {
        {"RamosOperacao", true, "É necessário selecionar os Ramos de Operação no Mês de Referência ", " (Origem)"},
        {"RamosOperacao", false, "É necessário selecionar os Ramos de Operação no Mês de Referência ", " (Destino)"},
        {"OperacaoResseguradoras", true, "É necessário operar com resseguradoras no Mês de Referência ", " (Origem) "},
        {"OperacaoResseguradoras", false, "É necessário operar com resseguradoras no Mês de Referência ", " (Destino) "},
        {"ContratosResseguro", true, "Não existem Contratos de Resseguro no Mês de Referência ", " (Origem) "},
    };
    for (const Verificacao &v : verificacoes) {
        // With origin 01/12/2008 and no RamosOperacao rows there, the first entry gives "... Mês
        // de Referência 01/12/2008 (Origem)".
        const QDate mes = v.Origem ? origem : destino;
        if (Conta(db, v.Tabela, empresa, mes) == 0)
            return QString::fromUtf8(v.Texto) + Dia(mes) + QString::fromUtf8(v.Sufixo);
    }
    // Found before anything is deleted, so that the destination keeps its contracts.
    TCopiaMes copia(db, empresa, origem, destino, 0);
    // The argument false is the one CopiaContratosMes passes to the copy, so count and copy must
    // keep the same value to speak of the same generation.
    if (copia.ContaContratosCopiaveis(false) == 0)
        return QStringLiteral("Nenhum Contrato de Resseguro do Mês de Referência %1 (Origem) pode ser copiado: "
                              "estão todos finalizados ou não cobrem ramo operado e vigente no Mês de Referência "
                              "%2 (Destino). Nada foi alterado.")
            .arg(Dia(origem), Dia(destino));
    // One arg call with all four texts replaces the markers in a single pass, so a "%" inside a
    // contract or company text is not taken for a marker.
    if (const auto r = copia.ResseguradoraSemOperacao())
        return QStringLiteral("O Contrato de Resseguro %1 do Mês de Referência %2 (Origem) tem participação da "
                              "resseguradora %3, com a qual a empresa não opera no Mês de Referência %4 (Destino). "
                              "Nada foi alterado.")
            .arg(r->Contrato, Dia(origem), r->Resseguradora, Dia(destino));
    return {};
}

// The contract rows come last, after the tables that hang on them. Keep that order when adding a
// table: with foreign keys enforced, deleting a contract before its dependents would fail.
const QStringList &TabelasApagadasCopiaContratos()
{
    static const QStringList tabelas = {"ContratosResseguroResseguradoras", "ContrRsgResseguradRamosSeguros",
                                        "Cessoes",
                                        "Aceites",
                                        "ValoresTiposContrRsg",
                                        "ContratosResseguroRamosSeguros",
                                        "TransferenciasContratosResseguro",
                                        "ContratosResseguro"};
    return tabelas;
}

// The callback is optional and runs synchronously, inside the open transaction; an exception it
// throws ends the copy before the commit.
void CopiaContratosMes(vek::sql::Connection &db, const QString &empresa, QDate origem, QDate destino,
                       const std::function<void(TFaseCopiaContratos)> &fase)
{
    // Copying a month onto itself would delete what it copies.
    if (origem == destino)
        throw EVekError(QString::fromUtf8(manutencaocontr_detail::MsgMesmoMes));
    // Deletions and copy share this transaction, so the destination's old rows are not given up
    // for good until the new ones are in place.
    vek::sql::Transaction transacao(db);
    if (fase)
        fase(TFaseCopiaContratos::Apagando);
    for (const QString &tabela : TabelasApagadasCopiaContratos())
        vek::sql::Statement(db,
                            QStringLiteral("DELETE FROM %1 WHERE mrfMesAno = :pDestino AND entCodigo = :pEntidade").arg(tabela),
                            {{QStringLiteral("pDestino"), destino}, {QStringLiteral("pEntidade"), empresa}})
            .execute();
    if (fase)
        fase(TFaseCopiaContratos::Copiando);
    // The month opening's copy of the by-line generation: every column, the
    // lines still operated and in force in the destination, transfers
    // between copied contracts dated with the destination.
    TCopiaMes(db, empresa, origem, destino, 0).CopiaContratosGeracao(false);
    transacao.commit();
}

// --- the window ------------------------------------------------------------------------------

TFrmManutencaoContrRess::TFrmManutencaoContrRess(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName(QStringLiteral("FrmManutencaoContrRess"));
    setWindowTitle(QStringLiteral("Manutenção Contratos de Resseguro"));
    auto *principal = new QVBoxLayout(this);
    // Two stacked pages, the month choice and the progress display; showing the second hides the
    // lists and buttons while the copy runs.
    pgcPaginas = new QStackedWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    principal->addWidget(pgcPaginas);

    tbsMeses = new QWidget(pgcPaginas);
    tbsMeses->setObjectName(QStringLiteral("tbsMeses"));
    auto *grade = new QGridLayout(tbsMeses);
    auto lista = [this](const char *nome) {
        auto *c = new QComboBox(tbsMeses);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    cmbRefOri = lista("cmbRefOri");
    cmbRefDest = lista("cmbRefDest");
    grade->addWidget(new QLabel(QStringLiteral("Mês de Referência (Origem)"), tbsMeses), 0, 0);
    grade->addWidget(cmbRefOri, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Mês de Referência (Destino)"), tbsMeses), 0, 1);
    grade->addWidget(cmbRefDest, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnProcessar = new QPushButton(QStringLiteral("Processar..."), tbsMeses);
    btnProcessar->setObjectName(QStringLiteral("btnProcessar"));
    btnProcessar->setToolTip(QStringLiteral("Copia os dados de Contratos de Resseguros"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), tbsMeses);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnSair);
    grade->addLayout(botoes, 2, 0, 1, 2);
    pgcPaginas->addWidget(tbsMeses);

    tbsProgresso = new QWidget(pgcPaginas);
    tbsProgresso->setObjectName(QStringLiteral("tbsProgresso"));
    auto *progresso = new QVBoxLayout(tbsProgresso);
    aniProgresso = new QProgressBar(tbsProgresso);
    aniProgresso->setObjectName(QStringLiteral("aniProgresso"));
    aniProgresso->setRange(0, 0); // busy, no measure of the work
    aniProgresso->setTextVisible(false);
    lblProgresso = new QLabel(tbsProgresso);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    progresso->addWidget(aniProgresso);
    progresso->addWidget(lblProgresso);
    pgcPaginas->addWidget(tbsProgresso);

    vek::ui::connectGuarded(btnProcessar, &QPushButton::clicked, this, [this] { btnProcessarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

// Reloads the months for the current company at each show. Both lists start on the newest month,
// so the user must change one of them before a copy is accepted.
void TFrmManutencaoContrRess::FormShow()
{
    pgcPaginas->setCurrentWidget(tbsMeses);
    const QStringList meses = MesesCopiaContratos(*ConexaoBase, EmpresaAtual);
    for (QComboBox *c : {cmbRefOri, cmbRefDest}) {
        c->clear();
        c->addItems(meses);
        c->setCurrentIndex(meses.isEmpty() ? -1 : 0);
    }
}

void TFrmManutencaoContrRess::MostraFase(TFaseCopiaContratos fase)
{
    pgcPaginas->setCurrentWidget(tbsProgresso);
    lblProgresso->setText(fase == TFaseCopiaContratos::Apagando
                              ? QStringLiteral(" Apagando as informações de Contratos de Resseguro ")
                              : QStringLiteral(" Atualizando as informações de Contratos de Resseguro "));
    // The copy occupies the interface thread, so without handling events here the new page and
    // text would not be painted before the work goes on.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void TFrmManutencaoContrRess::btnProcessarClick()
{
    auto mes = [](const QComboBox *c) {
        // The lists hold only month and year, so "03/2009" becomes 01/03/2009; the queries compare
        // mrfMesAno for equality with that first day.
        return QDate::fromString(QStringLiteral("01/") + c->currentText(), QStringLiteral("dd/MM/yyyy"));
    };
    const QDate origem = mes(cmbRefOri), destino = mes(cmbRefDest);
    // Tested before validity, so two empty lists also end here with the same-month message.
    if (cmbRefOri->currentText() == cmbRefDest->currentText()) {
        vek::ui::showError(QString::fromUtf8(manutencaocontr_detail::MsgMesmoMes), this);
        return;
    }
    if (!origem.isValid() || !destino.isValid())
        return;
    // Asked before the database checks, so a confirmed copy can still be refused below with
    // nothing deleted.
    if (!vek::ui::askYesNo(QStringLiteral("Todos os dados referentes dos Contratos de Resseguro Mês de Referência "
                                          "(Destino) serão substituidos pelo Mês de Referência (Origem). \n"
                                          "Os dados informados no Q51 e Q51A serão apagados. \n"
                                          "Confirma procedimento? "),
                           this))
        return;
    const QString recusa = VerificaCopiaContratos(*ConexaoBase, EmpresaAtual, origem, destino);
    if (!recusa.isEmpty()) {
        vek::ui::showInformation(recusa, this);
        return;
    }
    // Covers the copy alone; a failure in either phase arrives here with the progress page
    // showing, hence the switch back to the month choice before the message.
    try {
        CopiaContratosMes(*ConexaoBase, EmpresaAtual, origem, destino,
                          [this](TFaseCopiaContratos f) { MostraFase(f); });
    } catch (const std::exception &e) {
        pgcPaginas->setCurrentWidget(tbsMeses);
        vek::ui::showError(QStringLiteral("Erro na cópia dos dados\n") + QString::fromUtf8(e.what()), this);
        return;
    }
    pgcPaginas->setCurrentWidget(tbsMeses);
    vek::ui::showInformation(QStringLiteral("Atualização Concluída"), this);
}

void AbreManutencaoContrRess()
{
    // The menu opens a new window each time.
    auto *frm = new TFrmManutencaoContrRess(DonoFormularios());
    MostraMDI(frm);
}
