/*
 * Connects Qt controls to fields of the current record, each through a FieldDataLink of its own.
 * When the source reports a change the link calls onDataChange and the control shows the field. A
 * change by the user goes through userChanged, which brings the dataset into edit mode and marks
 * the link modified; updateRecord then writes the value through onUpdateData and clears the mark.
 * Typed text waits until the control is left or the source asks for pending data, while clicks and
 * list choices are written at once. A refused write keeps the mark, so the input stays pending.
 */
#include "platform/data/DataControls.h"

#include "platform/ui/AccessKeys.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MemoKeys.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/TextWidth.h"
#include "platform/ui/TypingLimit.h"
#include "platform/core/Exception.h"
#include "platform/text/Characters.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/sql/Values.h"

#include <QButtonGroup>
#include <algorithm>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace vek::data {

// --- FieldDataLink -----------------------------------------------------------------------

FieldDataLink::FieldDataLink(QWidget *control) : QObject(control), control_(control) {}

void FieldDataLink::setDataSource(DataSource *source)
{
    if (source_ == source)
        return;
    for (const auto &c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        // A null field means that the whole record changed; otherwise only the control of that
        // field shows itself again.
        connections_ << connect(source, &DataSource::recordChanged, this, [this](Field *f) {
            if (!f || f == field())
                refresh();
        });
        connections_ << connect(source, &DataSource::dataSetChanged, this, &FieldDataLink::refresh);
        connections_ << connect(source, &DataSource::dataSetReplaced, this, [this] {
            refresh();
            if (onStateChange)
                guarded(onStateChange);
        });
        connections_ << connect(source, &DataSource::stateChanged, this, [this] {
            if (onStateChange)
                guarded(onStateChange);
        });
        connections_ << connect(source, &DataSource::updateDataRequested, this, [this] {
            try {
                updateRecord();
            } catch (...) {
                // This runs inside a signal, which an exception must not cross. The error is
                // handed to the dataset instead, so the code that asked for the pending data can
                // learn of it.
                if (DataSet *ds = dataSet())
                    ds->setUpdateError(std::current_exception());
            }
        });
        connections_ << connect(source, &DataSource::focusFieldRequested, this, [this](Field *f) {
            if (f && f == field())
                control_->setFocus();
        });
        // The connections end with the source, so their handles are dropped rather than
        // disconnected later.
        connections_ << connect(source, &QObject::destroyed, this, [this] { connections_.clear(); });
    }
    refresh();
    if (onStateChange)
        guarded(onStateChange);
}

void FieldDataLink::setFieldName(const QString &name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    refresh();
}

// Looked up on each call instead of being kept, because the dataset can be closed, reopened or
// replaced. Callers get null for a missing source, an empty name, a closed dataset or an unknown
// field.
Field *FieldDataLink::field() const
{
    DataSet *ds = dataSet();
    if (!ds || fieldName_.isEmpty() || !ds->isActive())
        return nullptr;
    return ds->findField(fieldName_);
}

bool FieldDataLink::isEditing() const
{
    DataSet *ds = dataSet();
    return ds && ds->isEditing();
}

bool FieldDataLink::canModify() const
{
    Field *f = field();
    // Outside edit mode a source with autoEdit still counts as modifiable, since userChanged can
    // start the edit itself.
    return f && f->canModify() && (isEditing() || (source_ && source_->autoEdit()));
}

void FieldDataLink::refresh()
{
    // While userChanged starts the edit, the dataset's notices would put the old value over the
    // character just typed. Outside that moment a refresh does discard pending input.
    if (quiet_)
        return;
    modified_ = false;
    if (onDataChange)
        guarded(onDataChange);
}

// Puts the field's value back even while refresh is held off; used for a refused change and for
// Escape.
void FieldDataLink::reset()
{
    modified_ = false;
    if (onDataChange)
        guarded(onDataChange);
}

// Controls call this on a change by the user and go on only if it returns true. On false the
// control already shows the field's value again. Without a source it returns true but sets no
// mark, so a free-standing control works and has nothing to write.
bool FieldDataLink::userChanged()
{
    if (!source_)
        return true;
    if (!canModify()) {
        reset();
        return false;
    }
    if (!isEditing()) {
        quiet_ = true;
        const bool ok = guarded([this] { source_->edit(); });
        quiet_ = false;
        // The edit can fail with an exception, already reported by guarded, or return with the
        // dataset still not editing; both count as a refusal.
        if (!ok || !isEditing()) {
            reset();
            return false;
        }
    }
    modified_ = true;
    return true;
}

void FieldDataLink::updateRecord()
{
    if (!modified_)
        return;
    if (onUpdateData && field())
        onUpdateData();
    // Reached only when the write did not throw: after a refusal the mark stays set and the next
    // leave or save tries again. If the field is gone, the mark is dropped without a write.
    modified_ = false;
}

void leaveDataControl(QWidget *control, FieldDataLink &link)
{
    // The focus passing through on its way back to a refused control is not
    // the user leaving this one.
    if (!link.isModified() || vek::ui::focusReturning())
        return;
    // guarded reports the refusal to the user, then the focus is sent back so that the text can be
    // corrected.
    if (!guarded([&link] { link.updateRecord(); }))
        vek::ui::returnFocusAfterRefusal(control);
}

// --- DBEdit ------------------------------------------------------------------------------

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), DataBinding(this)
{
    vek::ui::installMaskedEditClickFix();
    vek::ui::installAccessKeyGuard();
    link_.onDataChange = [this] { showField(); };
    // A number not being edited shows its sign and first digits.
    vek::ui::showStartWhenNotEditing(this, [this] { return link_.field() && isNumericType(link_.field()->dataType()); });
    link_.onUpdateData = [this] {
        // A number shown as the field gave it stands for the field's value,
        // however the text came back to it (typed again, undone): read back
        // through its text, 12,345 shown at two decimals would become 12,35.
        if (isNumericType(link_.field()->dataType())) {
            // Returning without a write counts as success: updateRecord clears the mark and the
            // field keeps its full precision.
            if (text() == shownText_)
                return;
            // A number longer than its box's bound is refused whole, never
            // cut to it (every key typed stays in the box meanwhile).
            const QString typed = text().trimmed();
            if (maxChars_ > 0 && vek::text::characterCount(typed) > maxChars_)
                throw ConvertError(QStringLiteral("O valor '%1' excede o tamanho do campo: no máximo %2 caracteres.")
                                       .arg(typed)
                                       .arg(maxChars_));
        }
        link_.field()->setText(value());
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Only the first edit after a load or a write has to start edit mode; later keys find the
        // mark set.
        if (link_.isModified())
            return;
        const QString typed = text();
        const int pos = cursorPosition();
        if (!link_.userChanged())
            return;
        // Starting the edit may have rewritten the text, so what was typed and the cursor are put
        // back. setText does not emit textEdited, so this handler is not entered again.
        if (text() != typed) {
            setText(typed);
            setCursorPosition(pos);
        }
    });
}

QString DBEdit::value() const
{
    // The mask reads the text as displayed, with its literals and blanks in place, and decides
    // what belongs to the value.
    return mask_.isEmpty() ? text() : mask_.value(displayText());
}

void DBEdit::applyMask()
{
    const Field *f = link_.field();
    const QString m = f ? f->editMask() : QString();
    // showField comes here on each refresh, so the mask is set again only when its text differs.
    if (m == maskText_)
        return;
    maskText_ = m;
    mask_ = EditMask(m);
    setInputMask(mask_.inputMask());
}

void DBEdit::setMaxChars(int n)
{
    maxChars_ = n;
    showField();
}

void DBEdit::showField()
{
    applyMask();
    const Field *f = link_.field();
    int limite = 0;
    // The smaller bound wins: a text field of size 10 with maxChars_ 6 is limited to 6, and one
    // without a size also to 6. With a mask the limit stays 0, as the mask itself fixes the
    // length.
    if (f && mask_.isEmpty() && isTextType(f->dataType()) && f->size() > 0)
        limite = f->size();
    // A number is bounded by the digits its field holds, refused whole when
    // it has more, never cut to a count of characters.
    if (mask_.isEmpty() && maxChars_ > 0 && !(f && isNumericType(f->dataType())))
        limite = limite > 0 ? std::min(limite, maxChars_) : maxChars_;
    const QString shown = !f ? QString() : hasFocus() ? f->editText() : f->displayText();
    // The limit bounds what is typed; the field's value shows whole, however
    // wide (a number's formatted text, a text stored wider than its column).
    vek::ui::putWhole(this, limite, [this, &shown] { setText(shown); });
    // Read back from the control rather than taken from shown, because a mask can change what
    // setText was given. onUpdateData compares a number's text with this one.
    shownText_ = text();
    // A new geometry is requested only when the widest text changes, so moving between records
    // does not lay the window out each time.
    if (const QString widest = f ? f->widestText() : QString(); widest != widest_) {
        widest_ = widest;
        updateGeometry();
    }
    fieldShown();
}

int DBEdit::widestWidth() const
{
    return widest_.isEmpty() ? 0 : vek::ui::lineEditWidthFor(this, widest_);
}

QSize DBEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(std::max(s.width(), widestWidth()));
    return s;
}

QSize DBEdit::minimumSizeHint() const
{
    // Widened like sizeHint, so that a layout short of room does not squeeze the edit below its
    // widest text.
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::max(s.width(), widestWidth()));
    return s;
}

void DBEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // On entry the formatted text gives way to the editable one. Text still pending, as when the
    // focus returns after a refusal, is left as typed.
    if (!link_.isModified())
        showField();
    // Rewriting the text dropped the selection the keyboard entry made and
    // put the cursor at the end, where a mask drops what is typed.
    vek::ui::placeCursorOnEntry(this, e->reason());
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (vek::ui::isLeave(this, e))
        leaveDataControl(this, link_);
    // Tested after the attempt to write: a refused text is still marked and stays visible,
    // anything else goes back to its formatted form.
    if (!link_.isModified())
        showField();
}

void DBEdit::keyPressEvent(QKeyEvent *e)
{
    // The first Escape takes back the pending text and is consumed here, so the window does not
    // see it. With nothing pending the key takes its usual way. The dataset stays in edit mode.
    if (e->key() == Qt::Key_Escape && link_.isModified()) {
        link_.reset();
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// --- DBMemo ------------------------------------------------------------------------------

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent), DataBinding(this)
{
    vek::ui::installMemoTabKeys();
    vek::ui::installAccessKeyGuard();
    setTabChangesFocus(true);
    link_.onDataChange = [this] {
        // setPlainText emits textChanged just as typing does; the flag keeps a load from being
        // taken for a change by the user.
        loading_ = true;
        const Field *f = link_.field();
        setPlainText(f ? f->asString() : QString());
        loading_ = false;
    };
    link_.onUpdateData = [this] { link_.field()->setText(toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_ || link_.isModified())
            return;
        const QString typed = toPlainText();
        // If the change is refused, the link has already shown the field again and nothing is
        // restored. If it is accepted, text replaced while the edit started is put back.
        if (link_.userChanged() && toPlainText() != typed) {
            loading_ = true;
            setPlainText(typed);
            loading_ = false;
        }
    });
}

void DBMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (vek::ui::isLeave(this, e))
        leaveDataControl(this, link_);
}

// --- DBCheckBox --------------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget *parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent), DataBinding(this)
{
    // valueChecked_ may list several values separated by semicolons, compared without regard to
    // case: with S;Y a field holding y shows checked. A null or a value outside the list shows
    // unchecked.
    link_.onDataChange = [this] {
        const Field *f = link_.field();
        bool on = false;
        if (f && !f->isNull()) {
            if (f->dataType() == FieldType::Boolean)
                on = f->asBoolean();
            else
                on = valueChecked_.split(QLatin1Char(';')).contains(f->asString().trimmed(), Qt::CaseInsensitive);
        }
        setChecked(on);
    };
    // Only the first value of the list is written, so with S;Y checking the box stores S.
    link_.onUpdateData = [this] {
        Field *f = link_.field();
        if (f->dataType() == FieldType::Boolean)
            f->setAsBoolean(isChecked());
        else
            f->setAsString((isChecked() ? valueChecked_ : valueUnchecked_).section(QLatin1Char(';'), 0, 0));
    };
    // clicked comes from the user and not from setChecked, so showing a field does not mark it as
    // changed.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (link_.userChanged())
            guarded([this] { link_.updateRecord(); });
    });
}

// --- DBRadioGroup ------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget *parent) : QGroupBox(parent), DataBinding(this), group_(new QButtonGroup(this))
{
    new QGridLayout(this);
    link_.onDataChange = [this] { showField(); };
    link_.onUpdateData = [this] {
        const int i = itemIndex();
        if (i < 0)
            link_.field()->clear();
        else
            link_.field()->setText(valueOf(i));
    };
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        // The click has already moved the check, so a read-only group has to show the field again
        // to undo it.
        if (readOnly_) {
            showField();
            return;
        }
        if (link_.userChanged())
            guarded([this] { link_.updateRecord(); });
    });
}

QString DBRadioGroup::valueOf(int i) const
{
    // An item without a value of its own stands for its caption: with items A and B and the single
    // value R, item 0 stores R and item 1 stores B.
    return i < values_.size() ? values_[i] : items_.value(i);
}

void DBRadioGroup::setItems(const QStringList &items)
{
    items_ = items;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList &values)
{
    values_ = values;
    showField();
}

void DBRadioGroup::setColumns(int c)
{
    // At least one column, because rebuild divides by this number.
    columns_ = qMax(1, c);
    rebuild();
}

QAbstractButton *DBRadioGroup::button(int i) const
{
    return group_->button(i);
}

void DBRadioGroup::rebuild()
{
    // The old buttons are deleted, so connections made to them from outside are lost and must be
    // made again after setItems or setColumns.
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    auto *grid = static_cast<QGridLayout *>(layout());
    // Rounded up, and filled column by column: five items in two columns give (5 + 2 - 1) / 2 = 3
    // rows, so item 3 goes to row 0 of column 1.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto *b = new QRadioButton(items_[i], this);
        group_->addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    showField();
}

int DBRadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void DBRadioGroup::setItemIndex(int i)
{
    QAbstractButton *b = group_->button(i);
    if (!b)
        return;
    // setChecked does not raise idClicked, so the write to the record has to be started here. An
    // index without a button has already returned.
    b->setChecked(true);
    if (link_.dataSource() && link_.userChanged())
        guarded([this] { link_.updateRecord(); });
}

void DBRadioGroup::showField()
{
    const Field *f = link_.field();
    int found = -1;
    if (f && !f->isNull())
        for (int i = 0; i < items_.size() && found < 0; ++i)
            if (valueOf(i).compare(f->asString(), Qt::CaseInsensitive) == 0)
                found = i;
    if (found >= 0) {
        group_->button(found)->setChecked(true);
    } else if (QAbstractButton *b = group_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for a moment. This is how a null or unknown value shows no choice at all.
        group_->setExclusive(false);
        b->setChecked(false);
        group_->setExclusive(true);
    }
}

// --- DBComboBox --------------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent), DataBinding(this)
{
    link_.onDataChange = [this] { showField(); };
    link_.onUpdateData = [this] { link_.field()->setText(currentText()); };
    connect(this, &QComboBox::activated, this, [this] {
        if (link_.userChanged())
            guarded([this] { link_.updateRecord(); });
    });
}

void DBComboBox::setEditable(bool e)
{
    QComboBox::setEditable(e);
    // The line edit exists only after the base call. Typing just marks the link; the text is
    // written when the combo is left, unlike a choice in the list.
    if (e)
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!link_.isModified())
                link_.userChanged();
        });
    showField();
}

void DBComboBox::showField()
{
    const Field *f = link_.field();
    const QString t = f ? f->asString() : QString();
    // MatchFixedString ignores case. A text that is not in the list gives -1, so the combo shows
    // blank while the field keeps its value.
    if (isEditable())
        setEditText(t);
    else
        setCurrentIndex(t.isEmpty() ? -1 : findText(t, Qt::MatchFixedString));
}

void DBComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    if (vek::ui::isLeave(this, e))
        leaveDataControl(this, link_);
}

// --- DBLookupComboBox --------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent), DataBinding(this), model_(new QStandardItemModel(this))
{
    setModel(model_);
    link_.onDataChange = [this] {
        const Field *f = link_.field();
        // The key is kept apart from the selected row, so it survives while the list is closed or
        // has no such row, and select can find it once the rows arrive.
        keyValue_ = f ? f->value() : QVariant();
        select();
    };
    link_.onUpdateData = [this] { link_.field()->setValue(keyValue_); };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setListSource(DataSource *s)
{
    if (list_ == s)
        return;
    for (const auto &c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = s;
    if (s) {
        for (auto sig : {&DataSource::dataSetChanged, &DataSource::dataSetReplaced})
            listConnections_ << connect(s, sig, this, &DBLookupComboBox::rebuild);
        // A change to a single row also reads the whole list again, which brings the selection
        // back to the key.
        for (auto sig : {&DataSource::rowInserted, &DataSource::rowRemoved, &DataSource::rowChanged})
            listConnections_ << connect(s, sig, this, &DBLookupComboBox::rebuild);
    }
    rebuild();
}

void DBLookupComboBox::setKeyField(const QString &f)
{
    keyField_ = f;
    rebuild();
}

void DBLookupComboBox::setListField(const QString &f)
{
    listField_ = f;
    rebuild();
}

void DBLookupComboBox::setListFieldIndex(int i)
{
    listFieldIndex_ = i;
    rebuild();
}

void DBLookupComboBox::rebuild()
{
    // Holds select off while the model is half filled; otherwise the key could be looked up among
    // missing rows.
    rebuilding_ = true;
    model_->clear();
    DataSet *ds = list_ ? list_->dataSet() : nullptr;
    const Field *key = ds && ds->isActive() ? ds->findField(keyField_) : nullptr;
    QList<const Field *> shown;
    if (key)
        for (const QString &n : listField_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const Field *f = ds->findField(n.trimmed()))
                shown << f;
    // Names in listField_ that the dataset lacks are skipped; if none is left, the key itself is
    // shown. Without a key field or an open dataset the list stays empty.
    if (key && shown.isEmpty())
        shown << key;
    if (key) {
        for (int r = 0; r < ds->recordCount(); ++r) {
            QList<QStandardItem *> items;
            for (const Field *f : shown)
                items << new QStandardItem(ds->rowDisplayText(r, *f));
            // The key travels on the first item of the row, where select and choose read it.
            items.first()->setData(ds->rowValue(r, *key), Qt::UserRole);
            model_->appendRow(items);
        }
    }
    if (shown.size() > 1 && !qobject_cast<QTableView *>(view())) {
        // The list view is swapped for a table the first time several fields
        // are shown, which may be long after the window asked for the list's
        // width: the new view keeps the width the old one was given.
        const int largura = view() ? view()->minimumWidth() : 0;
        auto *table = new QTableView(this);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        table->setWordWrap(false);
        setView(table);
        table->setMinimumWidth(largura);
    }
    if (auto *table = qobject_cast<QTableView *>(view())) {
        // Each field as wide as its longest text, the last one taking what is left.
        table->horizontalHeader()->setStretchLastSection(true);
        table->resizeColumnsToContents();
    }
    // The index is kept within the fields found: 5 with three fields gives 2, and with no field it
    // gives 0.
    setModelColumn(qBound(0, listFieldIndex_, qMax(0, int(shown.size()) - 1)));
    rebuilding_ = false;
    select();
}

bool DBLookupComboBox::sameKey(const QVariant &a, const QVariant &b) const
{
    DataSet *ds = list_ ? list_->dataSet() : nullptr;
    const Field *key = ds ? ds->findField(keyField_) : nullptr;
    // A null matches only another null. Other values are brought to the key field's type first, so
    // the text 7 can match the number 7; a value that cannot be converted is a mismatch, not an
    // error.
    if (vek::sql::isNull(a) || vek::sql::isNull(b))
        return vek::sql::isNull(a) && vek::sql::isNull(b);
    if (!key)
        return a == b;
    try {
        return compareValues(coerceValue(a, key->dataType()), coerceValue(b, key->dataType()), key->dataType()) == 0;
    } catch (const ConvertError &) {
        return false;
    }
}

void DBLookupComboBox::select()
{
    if (rebuilding_)
        return;
    int found = -1;
    if (!vek::sql::isNull(keyValue_))
        for (int r = 0; r < model_->rowCount() && found < 0; ++r)
            if (sameKey(model_->item(r, 0)->data(Qt::UserRole), keyValue_))
                found = r;
    // No match gives -1 and leaves keyValue_ untouched. setCurrentIndex does not emit activated,
    // so choose is not run by a selection made here.
    setCurrentIndex(found);
}

QVariant DBLookupComboBox::keyValue() const
{
    return keyValue_;
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    if (link_.dataSource() && !link_.fieldName().isEmpty()) {
        // Set before updateRecord, because onUpdateData writes keyValue_. If the change is
        // refused, the link's reset loads the field's key again. This path does not emit
        // keyValueChanged.
        keyValue_ = key;
        if (link_.userChanged())
            guarded([this] { link_.updateRecord(); });
        return;
    }
    keyValue_ = key;
    select();
}

void DBLookupComboBox::setList(DataSource *list, const QString &keyField, const QString &listField)
{
    setListSource(list);
    setKeyField(keyField);
    // Each setter rebuilds with what is set so far, so the rows are complete only after this last
    // call.
    setListField(listField);
}

void DBLookupComboBox::choose(int index)
{
    if (index < 0 || index >= model_->rowCount())
        return;
    if (readOnly_) {
        select();
        return;
    }
    const QVariant key = model_->item(index, 0)->data(Qt::UserRole);
    keyValue_ = key;
    if (link_.dataSource() && !link_.fieldName().isEmpty()) {
        // Listeners hear only of a key that was accepted: when edit mode or the write is refused,
        // the method leaves before the signal. An unbound combo goes straight to it.
        if (!link_.userChanged())
            return;
        if (!guarded([this] { link_.updateRecord(); }))
            return;
    }
    emit keyValueChanged(key);
}

// --- DBDateEdit --------------------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget *parent) : DateEdit(parent), DataBinding(this)
{
    link_.onDataChange = [this] { showField(); };
    link_.onUpdateData = [this] {
        Field *f = link_.field();
        // An emptied date is stored as null and skips the validity check.
        if (isBlank()) {
            f->clear();
            return;
        }
        checkValidDate();
        f->setAsDate(date());
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!link_.isModified())
            link_.userChanged();
    });
    connect(this, &DateEdit::dateEdited, this, [this] {
        // If typing has already marked the link, the edit is not started again; the date is
        // written at once either way.
        if (link_.isModified() || link_.userChanged())
            guarded([this] { link_.updateRecord(); });
    });
}

void DBDateEdit::showField()
{
    const Field *f = link_.field();
    setDate(f ? f->asDate() : QDate());
}

bool DBDateEdit::exitCheck()
{
    if (!DateEdit::exitCheck())
        return false;
    // Reached only when the base class accepts the text. A write refused here sends the focus back
    // by itself, so true does not mean that the value was stored.
    leaveDataControl(this, link_);
    return true;
}

} // namespace vek::data
