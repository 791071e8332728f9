#pragma once

// The unbound edit controls of the data-entry windows: the number edit, and
// the plain text and date edits with the colour rule.

#include "platform/sql/FieldType.h"
#include "platform/text/Decimal.h"
#include "platform/ui/DateEdit.h"

#include <QLineEdit>
#include <QVariant>
#include <optional>

class QKeyEvent;
class QMenu;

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
// start, one "," and "E"; typed text is formatted when the edit is left (and
// refused when the field cannot hold it), text set by code at once. Pasted or dropped text (Ctrl+V, Shift+Insert, the
// context menu, the middle button, a drop) passes the same filter, character
// by character, as if it were typed. Not being edited, it shows the start of
// its text: a number wider than the edit shows its sign and head.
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

    // The text as a number, at the DecimalPlaces it is shown with once the
    // edit is left (vek::data::numberAsShown): 0 when empty; throws
    // vek::ConvertError when the text is not a number, or has more digits
    // before the decimal comma than the field holds (15 less DecimalPlaces),
    // or lies outside the range of an integer field. A number the program put
    // in (SetValor, or text set by code) is given back whole while the edit
    // shows it as it was put in: a stored 12,345 shown as "12,35" and left
    // untouched reads 12.345, so that storing it writes back what was stored.
    double Value() const;
    // Shows a number the program holds (a stored value; Null empties the
    // edit), formatted at once, and keeps it whole for Value().
    void SetValor(const QVariant &valor);
    // The user typed, pasted or deleted in the edit since the program last set its text.
    bool Digitado() const { return digitado_; }
    // Formats the text with DecimalPlaces decimals; nothing when empty. A
    // read-only edit shows what the window computed (a total, perhaps wider
    // than the fields it sums) from the digits it was given, whole.
    void Reformata();
    // A number as the edit shows it with casas decimals ("1.234,50"); a total
    // summed exactly, from its own digits ("17.530.864.219.753,08").
    static QString Formata(double valor, int casas);
    static QString Formata(const vek::text::Decimal &valor, int casas);
    // Enters a text as the user would type it: each character through the key
    // filter, the first replacing the selection. Nothing in a read-only edit.
    void ColaTexto(const QString &texto);
    // The context menu the edit shows, its "paste" going through ColaTexto.
    QMenu *MenuContexto();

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
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    // The key filter for one character: false when it is dropped; may clear the
    // text first (a second "-" or "," typed over a selection).
    bool FiltraCaractere(QChar &c);
    // Formats the text with DecimalPlaces; confereTamanho: refuses a number
    // the field cannot hold. Text the program put in (a stored value, shown)
    // is never refused for its size: only what is typed can exceed it.
    void Reescreve(bool confereTamanho);
    // Digits before the comma the field holds: 15 less DecimalPlaces.
    int DigitosInteiros() const;
    int LarguraNecessaria() const;

    // The number the program put in, and the text it shows as: Value()
    // gives it while the edit shows that text; what the user types forgets it.
    std::optional<double> guardado_;
    QString textoGuardado_;
    bool digitado_ = false;
    int decimalPlaces_ = 2;
    vek::FieldType tipoCampo_ = vek::FieldType::Float;
    bool enterAsTab_ = true;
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
