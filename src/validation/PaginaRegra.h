#pragma once

// A page of the rule-base editor: the rules of one kind in REGRAS. The base
// holds what the kinds share (the picker of the page's rules, the rule's
// validity and "Valida" flags, the "Quadros" tab that links the rule to
// quadros, the result of a test run) and the small builders of the pages'
// controls; each kind is a subclass in a file of its own, owning its widgets.

#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TKERVODBDateEdit;
class TKERVODBGrid;
class TdmValidaRegras;
class TfrmMostraRegras;

class TPaginaRegra : public QWidget {
public:
    // The page is the tab "tab" + Sufixo of the editor's notebook.
    TPaginaRegra(TfrmMostraRegras &Janela, const QString &Sufixo);
    ~TPaginaRegra() override;

    // Opens the page's queries and fills its picker.
    virtual void Abre() = 0;
    // Shows the rule chosen in the picker.
    virtual void MostraEscolhida() = 0;
    // Posts the rule being edited.
    void PostaEdicao();
    // Closes the page's queries (an edit is posted first).
    virtual void Fecha();

    // The rule shown (its row of REGRAS) and the rows of the last test run.
    vek::data::DataSet &Regra() { return sqlRegra; }
    vek::data::DataSet &Resultado() { return sqlTeste; }
    // The number in the picker (0 when none).
    int RegraEscolhida() const;
    // The quadros of the "Quadros" tab: those the rule may be linked to and
    // those it is linked to, one id per item (a quadro once per market).
    QStringList IdsExistentes() const { return Quadros.IdsExistentes; }
    QStringList IdsEnvolvidos() const { return Quadros.IdsEnvolvidos; }

protected:
    // The "Quadros" tab's controls and the quadro ids of its items.
    struct TQuadrosPagina {
        QListWidget *lstExistentes = nullptr, *lstEnvolvidos = nullptr;
        QStringList IdsExistentes, IdsEnvolvidos;
    };

    // The rule whose quadros the "Quadros" tab links.
    virtual int RegraDosQuadros() const { return RegraEscolhida(); }

    // --- builders
    void CriaPicker();
    void CriaVigencia();
    void CriaFlagsValida();
    void LigaFlag(QCheckBox *caixa, const QString &coluna, const QString &marcado);
    void LigaAcao(QPushButton *botao);
    // The "Pivot" tab; its box and memo when the page needs them.
    QWidget *CriaAbaPivot(QTabWidget *abas, vek::data::DBCheckBox **temPivot = nullptr,
                          vek::data::DBMemo **pivot = nullptr);
    void CriaAbaDescricaoSql(QTabWidget *abas, vek::data::DBMemo *&descricao, vek::data::DBMemo *&sql);
    QWidget *CriaAbaQuadros();
    void PreenchePicker(vek::data::DataSet &dados, const QString &rotulo = {});

    // --- showing
    void MostraFlags(std::initializer_list<std::pair<QCheckBox *, const char *>> caixas);
    void SelecionaNaLista();
    void MostraQuadros();
    QString Coluna(const char *campo) const;
    // Posts the rule with its unticked flags written as "N" and compiles it;
    // its number, 0 when there is none.
    int CompilaRegra(QCheckBox *alerta, QCheckBox *programada);

    // --- controls, named as the page's members
    static QLabel *RotuloDe(QWidget *pai, const QString &texto, QWidget *controle);
    template <class T>
    static T *ControleNomeado(QWidget *pai, const QString &nome)
    {
        auto *c = new T(pai);
        c->setObjectName(nome);
        return c;
    }
    template <class T>
    T *ControleLigado(QWidget *pai, const QString &nome, const char *campo, vek::data::DataSource *fonte = nullptr)
    {
        T *c = ControleNomeado<T>(pai, nome);
        c->setDataSource(fonte ? fonte : &dtsRegra);
        c->setDataField(QString::fromLatin1(campo));
        return c;
    }
    static QPushButton *BotaoRegras(QWidget *pai, const char *nome, const QString &texto, const QString &dica = {});
    static QCheckBox *CaixaFlag(QWidget *pai, const QString &nome, const QString &texto);
    static QPlainTextEdit *MemoLivre(QWidget *pai, const char *nome, bool somenteLeitura = false);
    static TKERVODBGrid *GradeConsulta(QWidget *pai, const char *nome, vek::data::DataSource *fonte);
    static QWidget *NovaAba(QTabWidget *abas, const QString &nome, const QString &titulo);
    static QHBoxLayout *LinhaControles(std::initializer_list<QWidget *> widgets);
    static void AbaComMemo(QWidget *aba, const QString &titulo, QWidget *memo);
    static void Consulta(vek::data::DataSet &ds, const QString &sql);
    static TdmValidaRegras &Compilador();
    // The quadros that have total fields (the automatic rules' quadros).
    static QString SqlQuadrosComTotais();

    TfrmMostraRegras &janela_;
    const QString sufixo_;
    vek::data::DataSet sqlRegra, sqlTeste;
    vek::data::DataSource dtsRegra, dtsTeste;
    QComboBox *cboRegra = nullptr;
    TKERVODBDateEdit *edtInicio = nullptr, *edtFim = nullptr;
    QCheckBox *chkValidaTambrix = nullptr, *chkValidaVek = nullptr;
    TQuadrosPagina Quadros;
};
