#pragma once

#include "platform/sql/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace vek::data {

class DataSet;

enum class FieldKind { Data, Calculated, Lookup };

// One column of a DataSet. A field reads and writes the dataset's current
// record (or the record being edited); it holds no value of its own. Values
// are typed C++ values: QString, qint64, double, bool, QDate, QDateTime; NULL
// is an invalid QVariant. Empty text is NULL for every type.
class Field {
public:
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet &dataSet() const { return *dataSet_; }
    const QString &fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    FieldKind fieldKind() const { return kind_; }
    bool isDataField() const { return kind_ == FieldKind::Data; }
    int size() const { return size_; }          // characters of a text field, 0 when unlimited
    int index() const;                          // position among the dataset's fields

    // Where a data field comes from: the table and column of the database, empty for expressions.
    const QString &originTable() const { return originTable_; }
    const QString &originColumn() const { return originColumn_; }

    // Presentation.
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString &label) { displayLabel_ = label; }
    int displayWidth() const;                   // in characters
    void setDisplayWidth(int w) { displayWidth_ = w; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a) { alignment_ = a; }
    // Number patterns (vek::text::formatFloat) for numbers, date patterns
    // (vek::text::formatDateTime) for dates; the edit format applies to numbers.
    const QString &displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString &f) { displayFormat_ = f; }
    const QString &editFormat() const { return editFormat_; }
    void setEditFormat(const QString &f) { editFormat_ = f; }
    // "mask;save literals;blank", as in "###.###.###-##;0;_"; every control bound to the field uses it.
    const QString &editMask() const { return editMask_; }
    void setEditMask(const QString &m);
    // Texts of a Boolean: "true text;false text".
    const QString &displayValues() const { return displayValues_; }
    void setDisplayValues(const QString &v) { displayValues_ = v; }

    bool isRequired() const { return required_; }
    void setRequired(bool r) { required_ = r; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    bool canModify() const;                     // not read-only, a data or lookup field, dataset modifiable

    // The value in the current record.
    QVariant value() const;
    void setValue(const QVariant &v);
    QVariant oldValue() const;                  // as read from the database, before the edit
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    // Reading never fails on NULL: numbers read 0, texts "", dates invalid, Booleans false.
    QString asString() const;
    void setAsString(const QString &text);      // parsed by the field's type; ConvertError when unreadable
    qint64 asInteger() const;
    void setAsInteger(qint64 v) { setValue(QVariant::fromValue(v)); }
    double asFloat() const;
    void setAsFloat(double v) { setValue(v); }
    QDate asDate() const;
    void setAsDate(QDate d) { setValue(d.isValid() ? QVariant(d) : QVariant()); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &dt) { setValue(dt.isValid() ? QVariant(dt) : QVariant()); }
    bool asBoolean() const;
    void setAsBoolean(bool b) { setValue(b); }

    QString displayText() const;                // as a grid or an unfocused control shows it
    QString editText() const;                   // as an editor starts from it
    // What a control writes: onSetText, else setAsString. A number is read
    // as it is typed everywhere, "." between thousands and "," before the
    // decimals (vek::text::tryReadNumber: "1.234" is 1234, "12.5" is 125),
    // and a field that shows its decimals stores it as shown (numberAsShown);
    // ConvertError for a text that is no number, and for a fraction typed
    // into an integer field.
    void setText(const QString &text);
    // Digits a number of this field may have before the point: a number
    // column holds 15 significant digits, its format's decimals among them.
    // setText refuses a longer number, and a whole number outside its
    // column's range (checkNumberFits, ConvertError).
    int integerDigits() const;
    // Decimals the field shows a number with: its display format's (else its
    // edit format's), two for a currency field without formats; -1 for a
    // number field that shows every digit it has, and for other types.
    int shownDecimals() const;
    // The widest text a number field shows (its widest value with its sign,
    // at its display format): what a box or a column showing it must hold.
    // Empty for other types.
    QString widestText() const;

    // Lookup fields: the value of resultField in the row of lookupDataSet whose
    // lookupKeyFields equal this dataset's keyFields ("a;b" lists of the same length).
    DataSet *lookupDataSet() const;
    const QString &keyFields() const { return keyFields_; }
    const QString &lookupKeyFields() const { return lookupKeyFields_; }
    const QString &lookupResultField() const { return lookupResultField_; }

    // Asks the control bound to this field to take the focus.
    void focusControl();

    // Events. onValidate runs with the new value already readable and may throw
    // to refuse it; onChange runs after the value is stored.
    std::function<void(Field &)> onValidate;
    std::function<void(Field &)> onChange;
    std::function<QString(Field &, bool display)> onGetText;
    std::function<void(Field &, const QString &text)> onSetText;

private:
    friend class DataSet;
    Field(DataSet *ds, const QString &name, FieldType type, FieldKind kind, int size);

    QString formatValue(bool display) const;

    DataSet *dataSet_;
    QString name_;
    FieldType type_;
    FieldKind kind_;
    int size_;
    int slot_ = -1;          // index of the value in a record
    int column_ = -1;        // result column of the query, -1 for fields the query does not give
    bool declared_ = false;  // defined by code, kept when the SQL changes
    bool typeFixed_ = false; // the type was given by code, not learned from the query
    QString originTable_;
    QString originColumn_;
    QString displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    Qt::Alignment alignment_;
    QString displayFormat_;
    QString editFormat_;
    QString editMask_;
    QString displayValues_ = QStringLiteral("Verdadeiro;Falso");
    bool required_ = false;
    bool readOnly_ = false;
    QPointer<DataSet> lookupDataSet_;
    QString keyFields_;
    QString lookupKeyFields_;
    QString lookupResultField_;
};

// Converts a value to the C++ type that holds a field of the given type;
// throws ConvertError when it cannot be read as that type.
QVariant coerceValue(const QVariant &v, FieldType type);

// The field type that a declared column type stands for ("VARCHAR(5)", "DATE", "BOOLEAN").
FieldType fieldTypeOfDeclaration(const QString &declaredType);

bool isTextType(FieldType t);

// A number column holds 15 significant digits, the shown decimals among them:
// throws ConvertError ("O valor '...' excede o tamanho do campo: no máximo n
// dígitos antes da vírgula.", text being what was typed) when value has more
// than integerDigits digits before the comma, so that it is never stored rounded.
void checkIntegerDigits(const QString &text, double value, int integerDigits);

// What a number field of the type holds: at most integerDigits digits before
// the comma (checkIntegerDigits) and, for a SMALLINT or INTEGER column, its
// range (16 and 32 bits, as the files the system exchanges keep them):
// throws ConvertError ("O valor '...' excede o tamanho do campo: deve estar
// entre -32.768 e 32.767.") otherwise, so that a typed number is never stored
// cut or wrapped.
void checkNumberFits(const QString &text, double value, FieldType type, int integerDigits);

// A number typed or pasted where it is shown with `decimals` decimals
// (negative: with every digit it has), as it is stored: rounded to them on its
// decimal digits, a half away from zero, as the shown text rounds it
// (vek::text::roundTo), then held to its column (checkNumberFits, the message
// quoting text). Shown with every digit it has, it is stored as typed: a
// text of more than 15 significant digits, which a column cannot hold as
// typed, is refused ("O valor '...' excede o tamanho do campo: no máximo 15
// dígitos significativos."). What the user reads is then what is stored, summed, printed
// and sent: "1,239" shown at two places is 1.24. value is the text as every
// input reads it (vek::text::tryReadNumber), not rounded before: rounded
// twice, "1,00499" would be 1,005 and then 1,01. The number box, the data
// grids (Field::setText) and the grids of the questionnaires store through it.
double numberAsShown(const QString &text, double value, FieldType type, int decimals, int integerDigits);

} // namespace vek::data
