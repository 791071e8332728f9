#pragma once

// The value grid: one row of controls per record of a parameterised source
// query (typically the catalogue fields of a quadro with their stored values),
// saving the rows the user changed by a delete and an insert statement per
// row, all in one transaction. The grid knows nothing of quadros: the window
// gives it the three queries and their parameters.

#include "frame/KERVOEdits.h"
#include "platform/data/DataSet.h"
#include "platform/sql/FieldType.h"

#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QLabel;

enum TKeyType { ktInteger, ktString };

class TKERVODBCtrlGridVEK : public QScrollArea {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEK(QWidget *parent = nullptr);
    ~TKERVODBCtrlGridVEK() override;

    // Called with the insert query of a row once its SQL is set, before the
    // grid sets its parameters (a parameter the grid also sets is overwritten).
    std::function<void(vek::data::DataSet &)> BeforeInsert;
    // Every change the user makes to a row (each keystroke, each click), and ClearAll.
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
    // when it commits, and a failure rolls every row back and keeps it set.
    void Save();
    void ClearAll();
    QVariant GetKey(int row) const;      // the key, or a QVariantList of the keys
    QString KeyText(int row) const;      // keys joined by ";"
    QString ControlName(int row) const;  // row, "_" and the keys joined by "_"
    static void SetParamValue(vek::data::DataSet &query, const QString &name, const QVariant &value, vek::FieldType type);
    void Changed();
    int RowCount() const { return rowCount_; }
    QVariant CurrentKey() const { return currentKey_; }

protected:
    virtual void AllocRows(int count) = 0;
    virtual void CreateRow(int row) = 0;
    // Rows kept across loads: KeepRows keeps the controls of the first count
    // rows of the previous load, frees the others and makes room for count
    // rows; false (the default) when the variant builds every row anew on a
    // new panel. RefillRow then fills a kept row from the current record as
    // CreateRow fills a new one (false when the row has no controls yet).
    virtual bool KeepRows(int count) { return false; }
    virtual bool RefillRow(int row) { return false; }
    virtual void ClearValues() = 0;
    // Forgets the row controls: they live on the row panel, which Load replaces.
    virtual void FreeRows() = 0;
    virtual void InsertRow(int row) = 0;
    virtual bool RowChanged(int row);
    // Places the controls of a row by the grid's width (after creation and on resize).
    virtual void LayoutRow(int row) = 0;
    // After a Save has committed.
    virtual void Saved() {}

    // For the variants.
    QWidget *Painel() const { return painel_; }
    int Largura() const { return width(); }
    static int Topo(int row) { return row * 22; }
    vek::data::Field &CampoFonte(const QString &name) const;
    QLabel *CriaRotulo(int row, bool numerar);
    void PreencheRotulo(QLabel *rotulo, int row, bool numerar);
    QLabel *CriaGuia();
    TKERVOFloatEdit *CriaNumero(const QString &prefixo, int row, const QString &campo, int casas);
    // A kept number edit as CriaNumero leaves a new one: name, decimals, text, state.
    void PreencheNumero(TKERVOFloatEdit *e, const QString &prefixo, int row, const QString &campo, int casas);
    // Undoes what a window may have changed on a kept control (enabled,
    // shown, font, colours, tip, style sheet).
    static void RestauraControle(QWidget *w);
    TKERVOEdit *CriaTexto(const QString &prefixo, int row, const QString &campo);
    void ColocaGuia(QLabel *guia, int esquerda, int direita, int row);
    // A value column of a variant: its width and the blank on its right.
    struct TColunaValor {
        int Largura;
        int Espaco;
    };
    // Places a row's value controls from the right edge leftwards, one per
    // column of the variant's list (the rightmost first), and the leader from
    // `inicio` (right after the caption or the box) to the leftmost one.
    void ColocaValores(int row, std::initializer_list<QWidget *> valores, std::initializer_list<TColunaValor> colunas,
                       QLabel *guia, int inicio);
    void AplicaEstiloRotulo(QLabel *rotulo);
    // Runs the insert statement of a row: stored parameters, keys, then the row's values.
    void ExecutaInsert(int row, const std::function<void(vek::data::DataSet &)> &valores);
    void DefineChaveAtual(int row);
    static QVariant ValorNumero(const TKERVOFloatEdit *e); // Null when empty
    static QVariant ValorTexto(const QLineEdit *e);        // Null when empty

    void resizeEvent(QResizeEvent *e) override;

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
    int rowCount_ = 0;
    QVariant currentKey_ = -1;
    QWidget *painel_ = nullptr;
    int larguraDisposta_ = -1;
    bool preenchendo_ = false; // a kept edit is being filled: not a change
    vek::data::DataSet *inclusao_ = nullptr; // Save's insert statement, shared by its rows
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
    TKERVOFloatEdit *Edit(int row) const { return edits_[size_t(row)]; }
    QLabel *Caption(int row) const { return captions_[size_t(row)]; }

protected:
    void AllocRows(int count) override;
    void CreateRow(int row) override;
    void ClearValues() override;
    void FreeRows() override;
    void InsertRow(int row) override;
    void LayoutRow(int row) override;
    bool KeepRows(int count) override;
    bool RefillRow(int row) override;
    // The caption, the first edit and the leader of a row, without AfterEachLoad.
    void CriaLinha(int row);
    // The same on the kept controls of a row; false when it has none.
    bool PreencheLinha(int row);
    // Where a row's leader starts: right after its caption.
    int FimRotulo(int row) const;
    QLabel *Guia(int row) const { return leaders_[size_t(row)]; }

private:
    bool numberLabel_ = false;
    QString obrField_ = QStringLiteral("cmpObrigatorio");
    std::vector<QLabel *> captions_;
    std::vector<QLabel *> leaders_;
    std::vector<TKERVOFloatEdit *> edits_;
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
    QCheckBox *CheckBox(int row) const { return checks_[size_t(row)]; }
    int LastClickedRow() const { return lastClicked_; }

protected:
    void AllocRows(int count) override;
    void CreateRow(int row) override;
    void ClearValues() override;
    void FreeRows() override;
    void InsertRow(int row) override;
    bool RowChanged(int row) override;
    void LayoutRow(int row) override;
    void Saved() override;
    // The row's value parameters on its insert query.
    virtual void AddRowParams(vek::data::DataSet &query, int row);
    // What a click on a row's box does; the children arrange their edits around it.
    virtual void CheckClicked(int row);
    void ClickHandling(int row);
    // Where a row's leader starts: right after its box.
    int FimCaixa(int row) const;
    bool narrow_ = false; // rows with edits after the box narrow it to its caption

private:
    QString chkField_;
    std::vector<QCheckBox *> checks_;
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
    TKERVOFloatEdit *Edit2(int row) const { return edits2_[size_t(row)]; }

protected:
    void AllocRows(int count) override;
    void CreateRow(int row) override;
    bool KeepRows(int count) override;
    bool RefillRow(int row) override;
    void ClearValues() override;
    void InsertRow(int row) override;
    void LayoutRow(int row) override;

private:
    void DepoisDeCarregar(int row);
    QString editField2_;
    std::vector<TKERVOFloatEdit *> edits2_;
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
    void SetEnableCtrls(bool value) override;
    TKERVODateEdit *DateEdit(int row) const { return dates_[size_t(row)]; }
    TKERVOEdit *Edit2(int row) const { return edits2_[size_t(row)]; }
    TKERVOEdit *Edit3(int row) const { return edits3_[size_t(row)]; }

protected:
    void AllocRows(int count) override;
    void CreateRow(int row) override;
    void ClearValues() override;
    bool RowChanged(int row) override { return true; }
    void LayoutRow(int row) override;
    void AddRowParams(vek::data::DataSet &query, int row) override;
    void CheckClicked(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EstadoEdicoes(int row);
    QString editField2_;
    QString editField3_;
    std::vector<QLabel *> leaders_;
    std::vector<TKERVODateEdit *> dates_;
    std::vector<TKERVOEdit *> edits2_;
    std::vector<TKERVOEdit *> edits3_;
};

// Check box and two numbers per row.
class TKERVODBCtrlGridVEKTipo5 : public TKERVODBCtrlGridVEKTipo2 {
    Q_OBJECT
public:
    explicit TKERVODBCtrlGridVEKTipo5(QWidget *parent = nullptr);
    const QString &EditField2() const { return editField2_; }
    void SetEditField2(const QString &f) { editField2_ = f; }
    void SetEnableCtrls(bool value) override;
    QString RowEditText2(int row) const;
    TKERVOFloatEdit *Edit(int row) const { return edits1_[size_t(row)]; }
    TKERVOFloatEdit *Edit2(int row) const { return edits2_[size_t(row)]; }

protected:
    void AllocRows(int count) override;
    void CreateRow(int row) override;
    void ClearValues() override;
    bool RowChanged(int row) override { return true; }
    void LayoutRow(int row) override;
    void AddRowParams(vek::data::DataSet &query, int row) override;
    void CheckClicked(int row) override;

private:
    void EstadoEdicoes(int row);
    QString editField2_;
    std::vector<QLabel *> leaders_;
    std::vector<TKERVOFloatEdit *> edits1_;
    std::vector<TKERVOFloatEdit *> edits2_;
};
