#pragma once

#include "platform/data/DataSource.h"
#include "platform/data/EditMask.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QStandardItemModel;

namespace vek::data {

// The tie between one control and one field of a data source. The control
// shows the field whenever the record or the field changes; when the user
// changes the control it puts the dataset in edit state (auto-edit) and later
// writes its text to the field: on leaving the control and before a post.
// A read-only field, a read-only or inactive dataset, or a source without
// auto-edit outside edit state refuse the change (the control shows the field again).
class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QWidget *control);

    DataSource *dataSource() const { return source_; }
    void setDataSource(DataSource *source);
    const QString &fieldName() const { return fieldName_; }
    void setFieldName(const QString &name);

    DataSet *dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    Field *field() const;          // nullptr when unbound, inactive or unknown
    bool isEditing() const;
    bool canModify() const;        // the field exists and may change
    bool isModified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }

    // The user changed the control: true when the change may stand (the
    // dataset is now being edited); otherwise the control shows the field again.
    bool userChanged();
    // Writes pending text to the field (onUpdateData); throws when it cannot.
    void updateRecord();
    // Shows the field again, dropping pending text.
    void reset();

    std::function<void()> onDataChange;    // show the field
    std::function<void()> onUpdateData;    // write the control's value to the field
    std::function<void()> onStateChange;   // the editing state changed

private:
    void refresh();

    QWidget *control_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QList<QMetaObject::Connection> connections_;
    bool modified_ = false;
    bool quiet_ = false;   // no refresh while the control starts an edit itself
};

// The focus-out handling shared by the text controls: write, or report and stay.
void leaveDataControl(QWidget *control, FieldDataLink &link);

// What every data-aware control has: its data source and field.
class DataBinding {
public:
    explicit DataBinding(QWidget *control) : link_(control) {}
    DataSource *dataSource() const { return link_.dataSource(); }
    void setDataSource(DataSource *s) { link_.setDataSource(s); }
    const QString &dataField() const { return link_.fieldName(); }
    void setDataField(const QString &f) { link_.setFieldName(f); }
    Field *field() const { return link_.field(); }
    FieldDataLink &dataLink() { return link_; }

protected:
    FieldDataLink link_;
};

// Text edit of a field: shows the display text, edits the edit text, bounds
// what is typed by the field's size and uses the field's edit mask. The
// field's value always shows whole, also when wider than that bound
// (vek::ui::limitTyping). A number field takes the whole text typed or
// pasted, and refuses one with more digits than it holds, or longer than
// the edit's bound (setMaxChars), when it is written;
// it is written only when the edit is left with a text other than the one it
// was shown as: that text stands for the field's value, to its last decimal.
class DBEdit : public QLineEdit, public DataBinding {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    // The value the text stands for (without the mask's literals when they are not saved).
    QString value() const;
    // What is typed into a text field takes at most n characters even where
    // its column holds more; 0: the column's size. A value stored wider shows
    // whole. A number field takes every key typed, and a number typed longer
    // than n characters is refused when the edit is left ("O valor '...'
    // excede o tamanho do campo: no máximo n caracteres."), as one with more
    // digits than its column holds is.
    // (QLineEdit::setMaxLength is not for a bound edit: it cuts the value shown.)
    void setMaxChars(int n);
    // An edit of a number field asks for the room of the widest value the
    // field shows (Field::widestText), so that a layout shows it whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // Called after the control shows a new value of its field.
    virtual void fieldShown() {}

private:
    using QLineEdit::setMaxLength;
    void showField();
    void applyMask();
    int widestWidth() const;
    EditMask mask_;
    QString maskText_;
    int maxChars_ = 0;
    QString widest_; // the field's widest text when it is a number
    QString shownText_; // the text the field was last shown as
};

// Multi-line text of a field, written when it is left. Tab and Shift+Tab leave
// it; entered by the keyboard it selects its text (platform/ui/MemoKeys.h).
class DBMemo : public QPlainTextEdit, public DataBinding {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool loading_ = false;
};

// Check box of a field: a Boolean field directly; any other field holds
// valueChecked / valueUnchecked (each may list several texts "S;Sim", the first is written).
class DBCheckBox : public QCheckBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    DBCheckBox(const QString &text, QWidget *parent = nullptr);
    QString valueChecked() const { return valueChecked_; }
    void setValueChecked(const QString &v) { valueChecked_ = v; }
    QString valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString &v) { valueUnchecked_ = v; }

private:
    QString valueChecked_ = QStringLiteral("S");
    QString valueUnchecked_ = QStringLiteral("N");
};

// Radio buttons of a field: item i writes values()[i] (the item text when no values are given).
class DBRadioGroup : public QGroupBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    QStringList items() const { return items_; }
    void setItems(const QStringList &items);
    QStringList values() const { return values_; }
    void setValues(const QStringList &values);
    int columns() const { return columns_; }
    void setColumns(int c);
    int itemIndex() const;              // -1 when no button is checked
    void setItemIndex(int i);           // the user's choice: writes the field
    bool isReadOnly() const { return readOnly_; }
    // Also a dynamic property "readOnly", as Qt's editors have, which Tab
    // reads to pass over a control the user cannot change.
    void setReadOnly(bool r)
    {
        readOnly_ = r;
        setProperty("readOnly", r);
    }
    QAbstractButton *button(int i) const;

private:
    void rebuild();
    void showField();
    QString valueOf(int i) const;

    QButtonGroup *group_;
    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    bool readOnly_ = false;
};

// Combo box whose text is the field's value (editable, or a drop-down list of items).
class DBComboBox : public QComboBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    void setEditable(bool e);

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void showField();
};

// Combo box over the records of a list source: shows listField ("a;b": one
// column each in the drop-down, listFieldIndex in the box) and stands for the
// keyField value of the chosen record. Bound to a data field it reads and
// writes that field; unbound it keeps keyValue. Either way the chosen key
// stays when the list is reloaded, and is shown again when it comes back.
class DBLookupComboBox : public QComboBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);
    DataSource *listSource() const { return list_; }
    void setListSource(DataSource *s);
    const QString &keyField() const { return keyField_; }
    void setKeyField(const QString &f);
    const QString &listField() const { return listField_; }
    void setListField(const QString &f);
    int listFieldIndex() const { return listFieldIndex_; }
    void setListFieldIndex(int i);
    // The list, its key field and the fields shown, at once.
    void setList(DataSource *list, const QString &keyField, const QString &listField);
    bool isReadOnly() const { return readOnly_; }
    // Also a dynamic property "readOnly", as Qt's editors have, which Tab
    // reads to pass over a control the user cannot change.
    void setReadOnly(bool r)
    {
        readOnly_ = r;
        setProperty("readOnly", r);
    }

    QVariant keyValue() const;
    void setKeyValue(const QVariant &key);   // by code: no keyValueChanged

signals:
    void keyValueChanged(const QVariant &key); // the user chose a record

private:
    void rebuild();
    void select();
    void choose(int index);
    bool sameKey(const QVariant &a, const QVariant &b) const;

    QPointer<DataSource> list_;
    QList<QMetaObject::Connection> listConnections_;
    QStandardItemModel *model_;
    QString keyField_;
    QString listField_;
    int listFieldIndex_ = 0;
    QVariant keyValue_;
    bool readOnly_ = false;
    bool rebuilding_ = false;
};

// Date edit of a date or date-time field, with the drop-down calendar; an
// empty edit writes NULL. With checkOnExit a text that is not a date is
// reported on leaving and nothing is written.
class DBDateEdit : public vek::ui::DateEdit, public DataBinding {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);

protected:
    bool exitCheck() override;

private:
    void showField();
};

// A control of class C with its object name, bound to a field of a source
// (an empty field leaves it unbound).
template <class C>
C *createBound(QWidget *parent, const QString &objectName, DataSource *source, const QString &field)
{
    auto *c = new C(parent);
    c->setObjectName(objectName);
    c->setDataSource(source);
    c->setDataField(field);
    return c;
}

} // namespace vek::data
