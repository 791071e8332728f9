#include "frame/KERVOEdits.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/TextWidth.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

void AplicaCorEdicao(QWidget *controle, bool editavel)
{
    const QColor cor = editavel ? QColor(Qt::white) : vek::ui::fromTColor(CorSomenteLeitura);
    QPalette p = controle->palette();
    if (p.color(QPalette::Active, QPalette::Base) == cor && p.color(QPalette::Disabled, QPalette::Base) == cor)
        return;
    p.setColor(QPalette::All, QPalette::Base, cor);
    controle->setPalette(p);
}

bool EnterComoTab(QWidget *controle, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (EnterNoUltimoCampo(controle))
        return true;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(controle, &tab);
    return true;
}

// --- TKERVOFloatEdit -------------------------------------------------------------

TKERVOFloatEdit::TKERVOFloatEdit(QWidget *parent) : EdicaoVEK(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Qt tells the user's edits (keys, a paste from any place, a drop, undo)
    // from the program's: textEdited comes just before their textChanged.
    connect(this, &QLineEdit::textEdited, this, [this] {
        editado_ = true;
        digitando_ = true;
    });
    // Text set by a window or by the value grid is formatted at once, and its
    // number kept whole; the user's text waits for the exit and is read as shown.
    connect(this, &QLineEdit::textChanged, this, [this] {
        const bool editado = std::exchange(editado_, false);
        if (formatando_) {
            // the edit's own formatting
        } else if (!editado) {
            double numero = 0;
            vek::text::Decimal exato;
            if (vek::text::tryReadNumber(text(), &numero)) {
                guardado_.Guarda(numero, text());
                // A sum the window computed from its own digits may be wider
                // than a double shows ("19.999.999.999.999,98"): those digits
                // are what it is shown from.
                digitosPostos_ = vek::text::tryReadDecimal(text(), &exato) ? std::optional(exato) : std::nullopt;
            } else {
                guardado_.Esquece();
                digitosPostos_.reset();
            }
            if (!digitando_)
                vek::guarded([this] { Reescreve(false); });
        }
        if (fontMetrics().horizontalAdvance(text()) > fontMetrics().horizontalAdvance(TextoMaisLargo(decimalPlaces_, DigitosDoCampo())))
            updateGeometry();
    });
    // Not being edited, a number shows its sign and head.
    vek::ui::showStartWhenNotEditing(this);
    setText(QStringLiteral("0"));
}

void TKERVOFloatEdit::SetDecimalPlaces(int n)
{
    decimalPlaces_ = n;
    vek::guarded([this] { Reescreve(digitando_); });
    updateGeometry();
}

int TKERVOFloatEdit::DigitosDoCampo() const
{
    return MaximoDigitosValor - std::clamp(decimalPlaces_, 0, MaximoDigitosValor - 1);
}

int TKERVOFloatEdit::DigitosInteiros() const
{
    return digitosInteiros_ > 0 ? digitosInteiros_ : DigitosDoCampo();
}

QString TKERVOFloatEdit::TextoMaisLargo(int casas, int inteiros)
{
    return vek::text::widestNumber(QStringLiteral(",#0.") + QString(std::max(casas, 0), QLatin1Char('0')), inteiros);
}

int TKERVOFloatEdit::LarguraNecessaria() const
{
    const QString maior = TextoMaisLargo(decimalPlaces_, DigitosDoCampo());
    const QFontMetrics &fm = fontMetrics();
    return vek::ui::lineEditWidthFor(this, fm.horizontalAdvance(text()) > fm.horizontalAdvance(maior) ? text() : maior);
}

QSize TKERVOFloatEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(std::max(s.width(), LarguraNecessaria()));
    return s;
}

QSize TKERVOFloatEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::max(s.width(), LarguraNecessaria()));
    return s;
}

double TKERVOFloatEdit::Value() const
{
    if (text().isEmpty())
        return 0;
    if (guardado_.Mostra(text()))
        return guardado_.Valor().toDouble();
    // What the edit shows once left, at its decimals; the field holds 15
    // significant digits, its decimals among them: a longer number would be
    // stored rounded (1e+23) instead of as typed.
    return vek::data::numberAsShown(text(), vek::text::readNumber(text()), tipoCampo_, decimalPlaces_,
                                    DigitosInteiros());
}

vek::text::Decimal TKERVOFloatEdit::ValorExato() const
{
    if (text().isEmpty())
        return {};
    if (guardado_.Mostra(text()))
        return digitosPostos_ ? *digitosPostos_ : vek::text::Decimal::fromDouble(guardado_.Valor().toDouble());
    Value(); // what the edit refuses
    vek::text::Decimal exato;
    vek::text::tryReadDecimal(text(), &exato);
    return exato.rounded(std::max(decimalPlaces_, 0));
}

QString TKERVOFloatEdit::Formata(double valor, int casas)
{
    return vek::text::formatFloat(QStringLiteral(",#0.") + QString(casas, QLatin1Char('0')), valor);
}

QString TKERVOFloatEdit::Formata(const vek::text::Decimal &valor, int casas)
{
    return vek::text::formatDecimal(QStringLiteral(",#0.") + QString(casas, QLatin1Char('0')), valor);
}

void TKERVOFloatEdit::Reformata()
{
    Reescreve(true);
}

void TKERVOFloatEdit::SetValor(const QVariant &valor)
{
    formatando_ = true;
    if (valor.isNull()) {
        guardado_.Esquece();
        digitosPostos_.reset();
        clear();
    } else {
        const double numero = valor.toDouble();
        const QString texto = Formata(numero, decimalPlaces_);
        guardado_.Guarda(numero, texto);
        digitosPostos_.reset();
        setText(texto);
    }
    formatando_ = false;
}

void TKERVOFloatEdit::Reescreve(bool confereTamanho)
{
    if (text().isEmpty())
        return;
    // A number the program put in is shown from its whole value (at other
    // decimals too), and stays kept under its new text.
    const bool guardado = guardado_.Mostra(text());
    vek::text::Decimal exato;
    QString formatado;
    if (isReadOnly() && vek::text::tryReadDecimal(text(), &exato))
        formatado = Formata(exato, decimalPlaces_);
    else if (guardado && digitosPostos_)
        formatado = Formata(*digitosPostos_, decimalPlaces_);
    else if (!guardado && confereTamanho)
        formatado = Formata(ValorExato(), decimalPlaces_); // every digit typed, past a double's fifteen
    else
        formatado = Formata(guardado ? guardado_.Valor().toDouble() : vek::text::readNumber(text()), decimalPlaces_);
    // Kept under its new text before it is shown: a handler of the change
    // reads it. The user's text formatted is the user's number, also where
    // it formats as the program's did ("12,349" left as "12,35").
    if (guardado) {
        guardado_.Retexto(formatado);
    } else {
        guardado_.Esquece();
        digitosPostos_.reset();
    }
    formatando_ = true;
    setText(formatado);
    formatando_ = false;
}

bool TKERVOFloatEdit::FiltraCaractere(QChar &c)
{
    c = c.toUpper();
    const QChar virgula = vek::text::DecimalSeparator;
    if (c == QLatin1Char('-')) {
        if (text().contains(QLatin1Char('-'))) {
            if (!hasSelectedText())
                return false;
            clear();
        }
        if (!hasSelectedText() && cursorPosition() != 0)
            return false;
    }
    if (c == virgula && text().contains(virgula)) {
        if (!hasSelectedText())
            return false;
        clear();
    }
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('E') || c == QLatin1Char('-')
        || c == virgula;
}

void TKERVOFloatEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (enterAsTab_)
            EnterComoTab(this, e);
        return;
    }
    const QString t = e->text();
    if (t.isEmpty() || !t[0].isPrint()) {
        // Keys without a character (arrows, Delete, Backspace, Home) and the
        // paste keys edit as usual: a paste is read whole when the edit is left.
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        // A shortcut (copy, undo, select all): its character is never entered.
        QKeyEvent atalho(e->type(), e->key(), e->modifiers(), QString(), e->isAutoRepeat(), ushort(e->count()));
        QLineEdit::keyPressEvent(&atalho);
        e->setAccepted(atalho.isAccepted());
        return;
    }
    QChar c = t[0];
    if (!FiltraCaractere(c))
        return;
    QKeyEvent maiuscula(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), ushort(e->count()));
    QLineEdit::keyPressEvent(&maiuscula);
}

void TKERVOFloatEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    selectAll();
}

void TKERVOFloatEdit::focusOutEvent(QFocusEvent *e)
{
    // Where the focus went, asked before any box: a box shown meanwhile (by a
    // handler of the exit) takes the window's activation, which a desktop
    // gives back only later.
    // Only a control left for another one takes the focus back after a
    // refusal, not one whose window went inactive: also when its window,
    // behind a dialog, is asked to leave it (TFormVEK::LiberaCampoAtual),
    // the focus being in the dialog then.
    const QWidget *novo = QApplication::focusWidget();
    const bool outroControle = e->reason() != Qt::ActiveWindowFocusReason;
    const bool naJanela = (novo && novo != this && novo->window() == window()) || (outroControle && novo != this);
    QLineEdit::focusOutEvent(e);
    // A menu opened over the edit, the focus passing through on its way back
    // to a refused control or its window being cancelled is not the user
    // leaving it: what is typed stays as typed, checked when the edit is left.
    if (!vek::ui::isLeave(this, e))
        return;
    digitando_ = false;
    if (!vek::guarded([this] { Reformata(); }) && naJanela)
        vek::ui::returnFocusAfterRefusal(this);
    else if (outroControle && cursorPosition() != 0)
        setCursorPosition(0); // left for another control: its sign and head in view
}

