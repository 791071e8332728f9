#pragma once

// The data grid of every list: a table over the records of a data source whose
// column titles sort the dataset (with Shift, by several columns) and whose
// context menu copies the records to the clipboard, opens them as a
// spreadsheet or writes them as an HTML page.

#include "platform/data/DataSource.h"
#include "platform/data/EditMask.h"
#include "platform/data/Field.h"
#include "platform/office/TextTable.h"
#include "platform/text/Decimal.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTableView>

class QMenu;
class TColunasFixas;

enum TSMSortType { stNone, stAscending, stDescending };

// What a column shows in the grid's footer row.
enum TFooterType { fkNone, fkSum };

// A column bound to a field by name.
struct TKERVODBColumn {
    QString FieldName;
    QString Caption;            // the title; empty: the field's display label
    bool Visible = true;
    TSMSortType SortType = stNone;
    int Width = 0;              // pixels, at least (0: its title; a number's, its display width)
    TFooterType FooterType = fkNone;
};

// Characters an in-place editor takes for a field: the size of a plain text
// column, otherwise the editor's own limit.
int LimiteDoEditor(const vek::data::Field &f);
// The mask an in-place editor takes for a field: a date column types its
// digits into "__/__/____" (its own mask when it has one), as every date
// field does; none for any other column.
vek::data::EditMask MascaraDoEditor(const vek::data::Field &f);

class TKERVODBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TKERVODBGrid(QWidget *parent = nullptr);
    ~TKERVODBGrid() override;
    using QTableView::edit;

    vek::data::DataSource *DataSource() const { return source_; }
    void SetDataSource(vek::data::DataSource *source);
    vek::data::DataSet *DataSet() const { return source_ ? source_->dataSet() : nullptr; }

    // A title written above the headers in the spreadsheet export.
    QString TituloXLS;

    // --- columns ------------------------------------------------------------------
    // Without columns of its own the grid shows one column per visible field
    // (its default columns), rebuilt when the dataset's fields change.
    int ColumnCount() const { return int(columns_.size()); }
    TKERVODBColumn &Column(int index) { return columns_[index]; }
    const TKERVODBColumn &Column(int index) const { return columns_.at(index); }
    TKERVODBColumn *ColumnByField(const QString &fieldName);
    void SetColumns(const QList<TKERVODBColumn> &columns);
    void AddColumn(const QString &fieldName, const QString &caption = {});
    bool DefaultColumns() const { return defaultColumns_; }
    void RestoreDefaultColumns();        // back to one column per visible field
    void AtualizaColunas();              // shows the columns as they now stand
    // A column is never narrower than its title needs (off: the columns' own widths hold).
    bool TitulosInteiros = false;
    int VisibleColumnIndex(int viewColumn) const;   // the column shown at a place of the view
    // The first n shown columns stay in place while the others scroll sideways
    // (each as wide as its longest text, together at most a third of the grid).
    int ColunasFixas() const;
    void SetColunasFixas(int n);
    TColunasFixas *Fixas() const { return fixas_; }
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // --- title click ----------------------------------------------------------------------
    // Sorts the dataset by the column (the place among the shown columns):
    // ascending, or descending when it was ascending; with Shift after the
    // columns already sorted. Only for an open, non-empty dataset and a data
    // field that is not a memo or a blob.
    void TitleClick(int viewColumn, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // --- exports (each does nothing when the grid has no columns) ------------------------
    void CopiaParaClipboard();   // the edit texts of every record; needs an open dataset
    void ExportaExcel();
    void ExportaHTML();          // the display texts; nothing is written for a closed dataset
    // The shown columns with their titles and, when the dataset is open, the
    // texts of every record (display or edit texts).
    vek::office::TextTable TabelaExportada(bool textosDeExibicao) const;

    QMenu *MenuProprio() const { return menuProprio_; }

    // --- footer ------------------------------------------------------------------------------
    // With the footer on, a row below the records shows, under every column
    // whose FooterType is fkSum, the sum of that column over all records of
    // the dataset, in the field's display format. The sums are computed
    // again only when the owner asks (RecalculaRodape), typically after the
    // dataset opens and after each post.
    bool Footer() const { return footer_; }
    void SetFooter(bool on);
    void RecalculaRodape();
    // The sum last computed for a field (0 when it has none), exactly and as
    // the nearest double, and the text shown under a column.
    double ValorRodape(const QString &fieldName) const;
    vek::text::Decimal SomaRodape(const QString &fieldName) const;
    QString TextoRodape(int viewColumn) const;

signals:
    // An editor closed after its value was accepted (or undone with Escape):
    // the moment a window stores what was typed in a cell.
    void EdicaoEncerrada();

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    // A value the field refuses keeps its editor open on its cell: the box
    // shown, the focus comes back to it with its text selected, and neither
    // the key nor the click that left it moves the grid.
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *e) override;
    // Another program's window taken while a cell is edited is not leaving
    // the cell: the editor hears of it as any control does, the delegate
    // does not (it would store the cell, or close the editor and give the
    // focus to the grid); back in the window the editor has the focus.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    class Model;
    class Editor;
    class Header;
    class Rodape;

    void dataSetChanged();
    // A column shows what it holds whole, whatever width it was given: the
    // width of its widest text (for a column of amounts, the widest value
    // its field holds; none for a memo), and the columns widened to it, or
    // to the texts of one row (a value typed or stored).
    int LarguraDoValor(int viewColumn) const;
    void AlargaValores(int row = -1);
    bool fieldsChanged() const;
    void buildDefaultColumns();
    QList<const TKERVODBColumn *> shownColumns() const;

    QPointer<vek::data::DataSource> source_;
    QPointer<vek::data::DataSet> aberto_; // the dataset, while open, as the grid last heard of it
    Model *model_ = nullptr;
    Header *header_;
    QList<TKERVODBColumn> columns_;
    QList<int> shown_;                 // indexes into columns_ of the columns shown, in order
    QStringList defaultFields_;        // the visible fields the default columns were built from
    bool defaultColumns_ = true;
    bool readOnly_ = false;
    bool ajustandoColunas_ = false;
    QMenu *menuProprio_ = nullptr;
    QList<QMetaObject::Connection> connections_;
    bool footer_ = false;
    bool ajustandoRodape_ = false;
    bool gravando_ = false;            // an editor's value is being written (its box may be up)
    bool recusado_ = false;            // the last value written was refused
    Rodape *rodape_ = nullptr;
    TColunasFixas *fixas_ = nullptr;
    QHash<QString, vek::text::Decimal> somas_; // by field name in lower case
};
