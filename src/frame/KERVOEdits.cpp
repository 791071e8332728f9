#include "frame/KERVOEdits.h"

#include "frame/Global.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QKeyEvent>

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
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(controle, &tab);
    return true;
}

// --- TKERVOFloatEdit -------------------------------------------------------------

TKERVOFloatEdit::TKERVOFloatEdit(QWidget *parent) : EdicaoVEK(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Text set by a window or by the value grid is formatted at once; typed text waits for the exit.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!digitando_ && !formatando_)
            vek::guarded([this] { Reformata(); });
    });
    setText(QStringLiteral("0"));
}

void TKERVOFloatEdit::SetDecimalPlaces(int n)
{
    decimalPlaces_ = n;
    vek::guarded([this] { Reformata(); });
}

double TKERVOFloatEdit::Value() const
{
    return text().isEmpty() ? 0 : vek::text::readNumber(text());
}

void TKERVOFloatEdit::Reformata()
{
    if (text().isEmpty())
        return;
    const double v = Value();
    const QString formatado =
        vek::text::formatFloat(QStringLiteral(",#0.") + QString(decimalPlaces_, QLatin1Char('0')), v);
    formatando_ = true;
    setText(formatado);
    formatando_ = false;
}

void TKERVOFloatEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (enterAsTab_)
            EnterComoTab(this, e);
        return;
    }
    const QString t = e->text();
    if (e->key() == Qt::Key_Backspace) {
        digitando_ = true;
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Keys without a character (arrows, Delete, shortcuts) go to the edit unfiltered.
    if (t.isEmpty() || !t[0].isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = t[0].toUpper();
    const QChar virgula = vek::text::DecimalSeparator;
    if (c == QLatin1Char('-')) {
        if (text().contains(QLatin1Char('-'))) {
            if (!hasSelectedText())
                return;
            clear();
        }
        if (!hasSelectedText() && cursorPosition() != 0)
            return;
    }
    if (c == virgula && text().contains(virgula)) {
        if (!hasSelectedText())
            return;
        clear();
    }
    const bool aceito = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('E')
        || c == QLatin1Char('-') || c == virgula;
    if (!aceito)
        return;
    digitando_ = true;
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
    QLineEdit::focusOutEvent(e);
    digitando_ = false;
    vek::guarded([this] { Reformata(); });
}

