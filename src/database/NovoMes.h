#pragma once

// Opening a new reference month for a company: the month is registered, the
// company's row and its own person row are written and, when the new month
// directly follows one the company has, the chosen options carry data
// forward from that month (NovoMesCopias.h). Everything in one transaction:
// a failure leaves no trace of the new month. docs/companies-and-months.md.

#include "frame/FormVEK.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace vek::sql {
class Connection;
}

// --- the copy options ---------------------------------------------------------------

struct TDefinicaoOpcao {
    const char *Grupo;    // caption of the option's group
    const char *Controle; // component name of its check box
    const char *Titulo;   // caption
    bool Padrao;          // checked when the dialog is built
    int Quadro;           // the quadro that must be in force; 0: none (-1: the contracts quadro)
};
// In the order of the dialog, group by group.
extern const QList<TDefinicaoOpcao> DefinicaoOpcoesNovoMes;
// The groups in the order they are shown.
extern const QStringList GruposNovoMes;

// State of the copy options (checked, enabled) with the rules between them:
// a rule runs whenever the option it hangs on changes its checked state, by
// the user or by the program.
class TOpcoesNovoMes {
public:
    TOpcoesNovoMes(); // every option in its default state, enabled except the two never enabled

    bool Marcada(const QString &controle) const;
    bool Habilitada(const QString &controle) const;
    void Marca(const QString &controle, bool marcada);
    void Habilita(const QString &controle, bool habilitada);

    // Offers the options for the company's market: each option with a quadro
    // is checked and enabled exactly when vigente(quadro) (the quadro in
    // force over both months) and its market condition hold. previdencia:
    // the company operates pension (pdeOperPrevidencia).
    void HabilitaOpcoes(int mercado, const std::function<bool(int)> &vigente, bool previdencia);
    // "Marca todos" (true) and "Desmarca todos" (false).
    void MarcaOpcoes(bool marcada);
    // The options whose copies run: checked, and for contracts, ratings of
    // occasional reinsurers and letters of credit also enabled.
    QSet<QString> Copiar() const;

    int Mercado = -1; // the company's market, for the contract rules

private:
    void Regras(const QString &controle);
    bool RegraContratos() const;
    struct Estado {
        bool Marcada = false;
        bool Habilitada = true;
    };
    QHash<QString, Estado> estado_;
};

// --- the month -------------------------------------------------------------------

// True when the typed text holds no digit ("  /    ").
bool MesNaoDigitado(const QString &texto);
// "mm/yyyy" (a year from 1998 to 2099) or "mm/yy" (a year below 98 being
// 2000 + year, 98 and 99 the last century) as the first day of the month;
// throws EVek "Digite um mês válido." for anything else.
QDate LeMesDigitado(const QString &texto);
// The month the copies read: the company's latest month before the new one,
// else its earliest month after it; invalid when the company has no month.
QDate BuscaMesOrigem(vek::sql::Connection &db, const QString &empresa, QDate novoMes);
// The quadro is valid for the market over both months.
bool QuadroVigenteNosMeses(vek::sql::Connection &db, int quadro, int mercado, QDate mes1, QDate mes2);
// pdeOperPrevidencia of the company's earliest row.
bool OperaPrevidencia(vek::sql::Connection &db, const QString &empresa);

struct TPedidoNovoMes {
    QString Empresa;     // code
    QString Nome;        // name of the company row and of its own person row
    QString CNPJ;        // used when the company has no other month
    QDate NovoMes;
    QDate MesOrigem;     // invalid: none
    int Mercado = -1;    // the company's market
    bool Copia = false;  // run the copies of Opcoes
    QSet<QString> Opcoes;
};

// Throws EVekError "O mês já existe para a empresa." when the company has
// a row for the month.
void RecusaMesExistente(vek::sql::Connection &db, const QString &empresa, QDate mes);

// The text of a failed creation: "Não foi possível criar o novo mês." and,
// after a blank line, the cause.
QString FalhaNovoMes(const QString &causa);

// Creates the month in one transaction; throws EVek FalhaNovoMes (the
// database as before) when the month exists or anything fails.
void CriaMes(vek::sql::Connection &db, const TPedidoNovoMes &pedido);

// --- the dialog ----------------------------------------------------------------------

class TfrmNovoMes : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmNovoMes(QWidget *owner = nullptr);

    // The company the month is opened for; permiteCopia: it already has months.
    void DefineEmpresa(const QString &codigo, const QString &nome, const QString &cnpj, bool permiteCopia);

    QStackedWidget *pgcNovoMes;
    QWidget *pgData, *pgCheck;
    QLineEdit *txtMesAno;
    QPushButton *btnCriar, *btnCancelar;
    QGroupBox *grpCopia;
    QPushButton *btnCopiar, *btnNaoCopiar, *BtnTodos, *btnDesmarcaTodos;
    QHash<QString, QCheckBox *> Opcoes; // check boxes by component name

    TOpcoesNovoMes EstadoOpcoes;
    QDate NovoMes, MesOrigem;
    bool Copiar = false;
    bool Criado = false;

    void BuscaMesOrigem();
    void HabilitaOpcoes();
    void MarcaOpcoes(bool marcada);
    void CriaMes();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void btnCriarClick();
    void btnCopiarClick();
    void MostraOpcoes();
    void MostraPagina(QWidget *pagina);
    QWidget *CriaPaginaOpcoes();

    QString empresa_, nome_, cnpj_;
    int mercado_ = -1;
};

// Shows the new-month dialog for a company; true when a month was created,
// which goes into mes. A damaged database is refused first (EVek).
bool AbreNovoMes(const QString &codigo, const QString &nome, const QString &cnpj, QDate &mes);
