#pragma once

// The unbound edit controls of the data-entry windows: the number edit, and
// the plain text and date edits with the colour rule.

#include "frame/ValorMostrado.h"
#include "platform/sql/FieldType.h"
#include "platform/text/Decimal.h"
#include "platform/ui/DateEdit.h"

#include <QLineEdit>
#include <QVariant>
#include <optional>

class QKeyEvent;

// Paints editable input white and read-only or disabled input grey (13160660),
// whatever colour the window gave the control.
void AplicaCorEdicao(QWidget *controle, bool editavel);

// Enter moves the focus on, as Tab does. True when the key was Enter.
bool EnterComoTab(QWidget *controle, QKeyEvent *e);

// An edit of the system: the colour rule, and Enter moves on.
template <typename Base>
class EdicaoVEK : public Base {
public:
    using Base::Base;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!EnterComoTab(this, e))
            Base::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent *e) override
    {
        AplicaCorEdicao(this, this->isEnabled() && !this->isReadOnly());
        Base::paintEvent(e);
    }
};

// Number edit: right aligned, a fixed number of decimals with thousands
// separators ("1.234,50"); typed keys are filtered to digits, one "-" at the
// start, one "," and "E"; the user's text is formatted when the edit is left
// (and refused when it is no number, or the field cannot hold it), text set
// by code at once. A pasted or dropped text (Ctrl+V, Shift+Insert, the
// context menu, the middle button, a drop, an input method) goes in whole,
// and is read whole when the edit is left, as typed text is: "(5)" or "12.5"
// is refused there, never turned into another number. Not being edited, it
// shows the start of its text: a number wider than the edit shows its sign and head.
// Significant digits a value field holds, its decimals among them.
inline constexpr int MaximoDigitosValor = 15;
// Digits before the comma of a value shown with two decimals.
inline constexpr int DigitosValorMoeda = MaximoDigitosValor - 2;

class TKERVOFloatEdit : public EdicaoVEK<QLineEdit> {
    Q_OBJECT
public:
    explicit TKERVOFloatEdit(QWidget *parent = nullptr);

    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment a) { setAlignment(a); }
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int n);
    bool EnterAsTab() const { return enterAsTab_; }
    void SetEnterAsTab(bool e) { enterAsTab_ = e; }

    // The type of the field the number is stored in (Float unless set): a
    // whole number of a SMALLINT or INTEGER column is refused outside its range.
    vek::FieldType TipoCampo() const { return tipoCampo_; }
    void SetTipoCampo(vek::FieldType tipo) { tipoCampo_ = tipo; }
    // Digits before the comma the edit takes: those of the field it is stored
    // in (15 less DecimalPlaces) unless set; a number stored nowhere (a total
    // typed beside the sum it must equal) takes as many as that sum can have.
    int DigitosInteiros() const;
    void SetDigitosInteiros(int n) { digitosInteiros_ = n; }

    // The text as a number, at the DecimalPlaces it is shown with once the
    // edit is left (vek::data::numberAsShown): 0 when empty; throws
    // vek::ConvertError when the text is not a number, or has more digits
    // before the decimal comma than the edit takes (DigitosInteiros), or lies
    // outside the range of an integer field. While the edit shows
    // exactly the text the program put in (SetValor, or text set by code),
    // it gives back the program's number whole, however the text came back
    // to it (untouched, typed again, undone): a stored 12,345 shown as
    // "12,35" reads 12.345, so that storing it writes back what was stored.
    // Any other text is read as it shows, also once formatted as the
    // program's was: "12,349" typed and left shows "12,35" and reads 12.35.
    double Value() const;
    // The same number to its last digit, also where a double would round it
    // (more than 15 significant digits, SetDigitosInteiros); the same refusals.
    vek::text::Decimal ValorExato() const;
    // Shows a number the program holds (a stored value; Null empties the
    // edit), formatted at once, and keeps it whole for Value().
    void SetValor(const QVariant &valor);
    // Whether Value() gives back the number the program put in (above).
    bool MostraValorPosto() const { return guardado_.Mostra(text()); }
    // Formats the text with DecimalPlaces decimals; nothing when empty. A
    // read-only edit shows what the window computed (a total, perhaps wider
    // than the fields it sums) from the digits it was given, whole.
    void Reformata();
    // A number as the edit shows it with casas decimals ("1.234,50"); a total
    // summed exactly, from its own digits ("17.530.864.219.753,08").
    static QString Formata(double valor, int casas);
    static QString Formata(const vek::text::Decimal &valor, int casas);
    // The widest text an edit with casas decimals shows for a field of
    // inteiros digits before the comma, with its sign ("-9.999.999.999.999,99").
    static QString TextoMaisLargo(int casas, int inteiros);
    // The edit asks a layout for the room of the widest value its field holds
    // (15 digits, DecimalPlaces of them decimals), or of its text when wider
    // (a total the window computed).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    // The key filter for one character: false when it is dropped; may clear the
    // text first (a second "-" or "," typed over a selection).
    bool FiltraCaractere(QChar &c);
    // Formats the text with DecimalPlaces; confereTamanho: refuses a number
    // the field cannot hold. Text the program put in (a stored value, shown)
    // is never refused for its size: only what is typed can exceed it.
    void Reescreve(bool confereTamanho);
    // Digits before the comma the field holds: 15 less DecimalPlaces.
    int DigitosDoCampo() const;
    int LarguraNecessaria() const;

    // The number the program put in, and the text it shows as: Value()
    // gives it while the edit shows that text.
    TValorMostrado guardado_;
    // The digits of a text the program put in (not of SetValor's double), to
    // show it again at other decimals without passing through a double.
    std::optional<vek::text::Decimal> digitosPostos_;
    // A change of the text is the user's (textEdited came first).
    bool editado_ = false;
    int decimalPlaces_ = 2;
    vek::FieldType tipoCampo_ = vek::FieldType::Float;
    int digitosInteiros_ = 0; // 0: the field's
    bool enterAsTab_ = true;
    // The user edited since the edit was entered: text the program sets
    // meanwhile waits for the exit to be formatted.
    bool digitando_ = false;
    bool formatando_ = false;
};

// Plain edit with the colour rule.
class TKERVOEdit : public EdicaoVEK<QLineEdit> {
    Q_OBJECT
public:
    explicit TKERVOEdit(QWidget *parent = nullptr) : EdicaoVEK(parent) {}
};

// Date edit with the drop-down calendar and the colour rule; may be empty.
class TKERVODateEdit : public EdicaoVEK<vek::ui::DateEdit> {
    Q_OBJECT
public:
    explicit TKERVODateEdit(QWidget *parent = nullptr) : EdicaoVEK(parent) {}
};
