#pragma once

// The value grid: one row of controls per record of a parameterised source
// query (typically the catalogue fields of a quadro with their stored values),
// saving the rows the user changed by a delete and an insert statement per
// row, all in one transaction. The grid knows nothing of quadros: the window
// gives it the three queries and their parameters.

#include "frame/DisposicaoGrade.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataSet.h"
#include "platform/sql/FieldType.h"

#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;

enum TKeyType { ktInteger, ktString };

class TKERVODBCtrlGridVEK : public QScrollArea {
    Q_OBJECT
public:
    ~TKERVODBCtrlGridVEK() override;

    // Called with the insert query of a row once its SQL is set, before the
    // grid sets its parameters (a parameter the grid also sets is overwritten).
    std::function<void(vek::data::DataSet &)> BeforeInsert;
    // Every change the user makes to a row (each keystroke, each click), and
    // ClearAll; never what Load, AfterEachLoad or AfterLoad do.
    std::function<void(QObject *sender)> OnChange;
    std::function<void(QObject *sender)> AfterLoad;
    // Each control of a row right after it is created and filled. A variant
    // that keeps its rows across loads (Tipo1, Tipo3) calls it again on each
    // kept control after filling it anew: a connection or event filter made
    // here must not be made twice.
    std::function<void(QWidget *control)> AfterEachLoad;

    bool EnableCtrls() const { return enableCtrls_; }
    virtual void SetEnableCtrls(bool value);

    vek::data::DataSet *ParamSQLSource() const { return source_; }
    void SetParamSQLSource(vek::data::DataSet *q) { source_ = q; }
    vek::data::DataSet *ParamSQLInsert() const { return insert_; }
    void SetParamSQLInsert(vek::data::DataSet *q) { insert_ = q; }
    vek::data::DataSet *ParamSQLDelete() const { return delete_; }
    void SetParamSQLDelete(vek::data::DataSet *q) { delete_ = q; }
    const QString &KeyField() const { return keyField_; }
    void SetKeyField(const QString &f) { keyField_ = f; }
    TKeyType KeyType() const { return keyType_; }
    void SetKeyType(TKeyType t) { keyType_ = t; }
    const QString &LabelField() const { return labelField_; }
    void SetLabelField(const QString &f) { labelField_ = f; }
    const QString &EditField() const { return editField_; }
    void SetEditField(const QString &f) { editField_ = f; }
    const QString &FormatField() const { return formatField_; }
    void SetFormatField(const QString &f) { formatField_ = f; }
    bool HasChanged() const { return hasChanged_; }

    // A parameter that Load and Save give every query they run; a name already
    // stored (without regard to case) gets the new value and type.
    void AddParam(const QString &name, const QVariant &value, vek::FieldType type);
    void Load();
    // Rewrites the changed rows in one transaction; HasChanged is cleared only
    // when it commits (inside a caller's transaction, when that one commits),
    // and a failure rolls every row back and keeps it set.
    void Save();
    void ClearAll();
    QVariant GetKey(int row) const;      // the key, or a QVariantList of the keys
    QString KeyText(int row) const;      // keys joined by ";"
    QString ControlName(int row) const;  // row, "_" and the keys joined by "_"
    static void SetParamValue(vek::data::DataSet &query, const QString &name, const QVariant &value, vek::FieldType type);
    void Changed();
    int RowCount() const { return rowCount_; }
    QVariant CurrentKey() const { return currentKey_; }
    // The width of a caption (the catalogue's title and format) in the grid's style.
    int LarguraLegenda(const QString &texto, qint64 formato) const;
    // The widest caption or box of the rows of the last load, built or not.
    int LarguraLegendas() const;
    // How wide the grid must at least be to show a caption that wide whole
    // beside the row's values.
    int LarguraParaLegenda(int legenda) const;

protected:
    // A variant gives the columns of its rows: the caption or the box, then
    // its values, the rightmost first.
    TKERVODBCtrlGridVEK(QWidget *parent, std::initializer_list<TColunaGrade> colunas);

    // Rows and their controls (the panel's layout keeps them).
    TDisposicaoGrade *Disposicao() const { return disposicao_; }
    // A row's controls are built when the row first comes into view (Load
    // builds those in view and one screen more), when the focus moves into
    // it, or when a control of it is asked for: Celula and every accessor
    // built on it build the row first.
    QWidget *Celula(int row, int coluna) const;
    bool Construida(int row) const { return disposicao_->Celula(row, 0) != nullptr; }
    // Builds the row's controls from what Load kept of its record (nothing
    // when they are built already).
    void ConstroiLinha(int row);
    void ConstroiTodas();
    // Whether a walk over every row may leave the rows not built yet alone:
    // no AfterEachLoad could have changed their controls, so a row built
    // later is what the walk would have left.
    bool LinhasPendentesSimples() const { return !AfterEachLoad; }
    // The control of value field n (1 to 3) of a row.
    QLineEdit *Valor(int row, int campo) const;
    // The value controls of a row, left to right.
    QList<QLineEdit *> Valores(int row) const;
    // The field a value column shows (EditField, EditField2, EditField3).
    const QString &CampoDoValor(int campo) const;

    // Makes room for count new rows (and forgets the old ones: Load replaces the panel).
    virtual void AllocRows(int count);
    // Builds a row's controls from the current record, places them and hands
    // them to AfterEachLoad.
    void CreateRow(int row);
    // Rows kept across loads (mantemLinhas_): the controls of the first count
    // rows of the previous load are kept, the others freed; false when the
    // variant builds every row anew on a new panel, and when there is no row
    // to keep (a first load builds unseen, like the others).
    bool KeepRows(int count);
    // Fills a kept row from the current record as CreateRow fills a new one
    // (false when the row has no controls yet).
    bool RefillRow(int row);
    // What a variant adds to a row once its controls are filled (new or kept).
    virtual void LinhaPreenchida(int row) {}
    virtual QCheckBox *CriaCaixa(int row);
    // The object name of a value control.
    virtual QString NomeValor(const QString &prefixo, int row) const;
    // Unchecks every box, then empties every value.
    void ClearValues();
    static void LimpaValor(QLineEdit *e); // a date edit is blanked
    void FreeRows() { AllocRows(0); }
    // Whether the row has something to store: a checked box, or any value.
    virtual bool TemConteudo(int row) const;
    void InsertRow(int row);
    // Whether Save rewrites the row: it was built and the user changed a value.
    virtual bool RowChanged(int row);
    // A built row's values as they stand, left to right, to tell whether the user changed them.
    QStringList EstadoValores(int row) const;
    // After a Save has committed.
    virtual void Saved() {}

    // For the variants.
    QWidget *Painel() const { return painel_; }
    vek::data::Field &CampoFonte(const QString &name) const;
    void PreencheRotulo(QLabel *rotulo, int row, bool numerar);
    // A kept number edit as a new one is left: name, decimals, text, state.
    void PreencheNumero(TKERVOFloatEdit *e, const QString &prefixo, int row, const QString &campo, int casas);
    // Undoes what a window may have changed on a kept control (enabled,
    // shown, font, colours, tip, style sheet).
    static void RestauraControle(QWidget *w);
    void AplicaEstiloRotulo(QLabel *rotulo);
    // Runs the insert statement of a row: stored parameters, keys, then the row's values.
    void ExecutaInsert(int row, const std::function<void(vek::data::DataSet &)> &valores);
    void DefineChaveAtual(int row);
    static QVariant ValorNumero(const TKERVOFloatEdit *e); // Null when empty
    static QVariant ValorTexto(const QLineEdit *e);        // Null when empty

    QString editField2_;
    QString editField3_;
    bool numberLabel_ = false;
    bool mantemLinhas_ = false; // KeepRows keeps the rows of the previous load

    void resizeEvent(QResizeEvent *e) override;
    // Tab past the last row built builds the next (Shift+Tab, the previous).
    bool focusNextPrevChild(bool next) override;

private:
    struct Parametro {
        QString nome;
        QVariant valor;
        vek::FieldType tipo;
    };
    void DefineParametros(vek::data::DataSet &q) const;
    void DefineChaves(vek::data::DataSet &q, int row) const;
    QStringList NomesChave() const;
    void NovoPainel();
    QWidget *CriaCelula(const TColunaGrade &c, int row);
    void PreencheCelula(QWidget *w, const TColunaGrade &c, int row);
    void DepoisDeCarregar(int row);
    // The decimals a value column shows.
    static int CasasDaColuna(const TColunaGrade &c);
    // Digits before the comma the widest value of a number column holds in
    // the current record (0 for a column of another kind).
    static int DigitosDoValor(const TColunaGrade &c, const vek::data::Field *casasCatalogo);
    // Each number column as wide as the widest value of the rows loaded (its
    // digits before the comma given by column), never narrower than its own width.
    void AlargaValores(const std::vector<int> &inteiros);
    // The rows in view and one screen above and below, at scroll position topo.
    std::pair<int, int> Faixa(int topo) const;
    void ConstroiVisiveis();
    // The row's record as Load read it, current in registro_.
    void PosicionaRegistro(int row);
    void GuardaRegistro(int row);
    // Puts a row built late in the Tab order after the row above it.
    void OrdemTab(int row);
    QList<QWidget *> Focaveis(int row) const;
    void MostraNovos(qsizetype antes);

    std::vector<TColunaGrade> colunas_;
    QPointer<vek::data::DataSet> source_;
    QPointer<vek::data::DataSet> insert_;
    QPointer<vek::data::DataSet> delete_;
    QString keyField_ = QStringLiteral("cmpID");
    TKeyType keyType_ = ktInteger;
    QString labelField_ = QStringLiteral("cmpTitulo");
    QString editField_ = QStringLiteral("vdrValor");
    QString formatField_ = QStringLiteral("cmpFormatacao");
    bool enableCtrls_ = true;
    bool hasChanged_ = false;
    QList<Parametro> params_;
    std::vector<QVariantList> keys_;
    // Each built row's values as its load (or the last Save) left them, before AfterEachLoad.
    std::vector<QStringList> carregados_;
    int rowCount_ = 0;
    QVariant currentKey_ = -1;
    QWidget *painel_ = nullptr;
    TDisposicaoGrade *disposicao_ = nullptr;
    bool preenchendo_ = false; // a kept edit is being filled: not a change
    bool carregando_ = false;  // Load runs: nothing it does is a change
    vek::data::DataSet *inclusao_ = nullptr; // Save's insert statement, shared by its rows
    // The rows not built yet: each one's record as Load read it (the source's
    // fields in order), and registro_, a dataset of one record of those
    // fields that stands for the source while such a row is built.
    struct CampoRegistro {
        QString nome;
        vek::FieldType tipo;
        int tamanho;
    };
    std::vector<CampoRegistro> camposRegistro_;
    std::vector<std::vector<QVariant>> registros_;
    vek::data::DataSet *registro_ = nullptr;
    bool registroValido_ = false; // registro_ has the fields of the last Load
    int linhaRegistro_ = -1;      // the row whose record registro_ holds
    int construindo_ = -1;        // the row ConstroiLinha builds
    int faixaLoad_ = -1;          // Load builds its rows itself
};

// Caption and one number per row.
class TKERVODBCtrlGridVEKTipo1 : public TKERVODBCtrlGridVEK {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEKTipo1(QWidget *parent = nullptr);
    bool NumberLabel() const { return numberLabel_; }
    void SetNumberLabel(bool n) { numberLabel_ = n; }
    const QString &ObrField() const { return obrField_; }
    void SetObrField(const QString &f) { obrField_ = f; }
    void SetEnableCtrls(bool value) override;
    TKERVOFloatEdit *Edit(int row) const { return static_cast<TKERVOFloatEdit *>(Valor(row, 1)); }
    QLabel *Caption(int row) const;

protected:
    TKERVODBCtrlGridVEKTipo1(QWidget *parent, std::initializer_list<TColunaGrade> colunas);

private:
    QString obrField_ = QStringLiteral("cmpObrigatorio");
};

// One check box per row; a checked row has a value row, with no values of its own.
class TKERVODBCtrlGridVEKTipo2 : public TKERVODBCtrlGridVEK {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEKTipo2(QWidget *parent = nullptr);
    const QString &ChkField() const { return chkField_; }
    void SetChkField(const QString &f) { chkField_ = f; }
    // After a box is clicked, with the box as sender (CurrentKey is its row's key).
    std::function<void(QObject *sender)> OnClick;
    void SetEnableCtrls(bool value) override;

    bool IsChecked(int row) const;
    QString RowCaption(int row) const;
    void CheckRow(int row);
    void UncheckRow(int row);
    QCheckBox *CheckBox(int row) const;
    int LastClickedRow() const { return lastClicked_; }

protected:
    TKERVODBCtrlGridVEKTipo2(QWidget *parent, std::initializer_list<TColunaGrade> colunas);
    void AllocRows(int count) override;
    QCheckBox *CriaCaixa(int row) override;
    void LinhaPreenchida(int row) override;
    bool TemConteudo(int row) const override { return IsChecked(row); }
    bool RowChanged(int row) override;
    void Saved() override;
    // What a click on a row's box does; the children arrange their values around it.
    virtual void CheckClicked(int row);
    void ClickHandling(int row);
    // A row's values can be filled only while its box is checked.
    void EstadoEdicoes(int row);
    void LimpaValores(int row);

private:
    QString chkField_;
    std::vector<QString> captions_;
    std::vector<bool> loaded_;
    int lastClicked_ = -1;
};

// Caption, a number and a whole number per row.
class TKERVODBCtrlGridVEKTipo3 : public TKERVODBCtrlGridVEKTipo1 {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEKTipo3(QWidget *parent = nullptr);
    const QString &EditField2() const { return editField2_; }
    void SetEditField2(const QString &f) { editField2_ = f; }
    void SetEnableCtrls(bool value) override;
    TKERVOFloatEdit *Edit2(int row) const { return static_cast<TKERVOFloatEdit *>(Valor(row, 2)); }

protected:
    void LinhaPreenchida(int row) override;
};

// Check box, a date and two texts per row.
class TKERVODBCtrlGridVEKTipo4 : public TKERVODBCtrlGridVEKTipo2 {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEKTipo4(QWidget *parent = nullptr);
    const QString &EditField2() const { return editField2_; }
    void SetEditField2(const QString &f) { editField2_ = f; }
    const QString &EditField3() const { return editField3_; }
    void SetEditField3(const QString &f) { editField3_ = f; }
    // Given to the second edit of every row as its exit event (sender: that edit).
    std::function<void(QObject *sender)> OnExit;
    TKERVODateEdit *DateEdit(int row) const { return static_cast<TKERVODateEdit *>(Valor(row, 1)); }
    TKERVOEdit *Edit2(int row) const { return static_cast<TKERVOEdit *>(Valor(row, 2)); }
    TKERVOEdit *Edit3(int row) const { return static_cast<TKERVOEdit *>(Valor(row, 3)); }

protected:
    void LinhaPreenchida(int row) override;
    void CheckClicked(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Check box and two numbers per row.
class TKERVODBCtrlGridVEKTipo5 : public TKERVODBCtrlGridVEKTipo2 {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEKTipo5(QWidget *parent = nullptr);
    const QString &EditField2() const { return editField2_; }
    void SetEditField2(const QString &f) { editField2_ = f; }
    QString RowEditText2(int row) const;
    TKERVOFloatEdit *Edit(int row) const { return static_cast<TKERVOFloatEdit *>(Valor(row, 1)); }
    TKERVOFloatEdit *Edit2(int row) const { return static_cast<TKERVOFloatEdit *>(Valor(row, 2)); }

protected:
    QString NomeValor(const QString &prefixo, int row) const override;
    void CheckClicked(int row) override;
};
