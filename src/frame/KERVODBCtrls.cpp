#include "frame/KERVODBCtrls.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/ui/Refusal.h"

#include <QKeyEvent>
#include <QTimer>

// --- TKERVODBDateEdit ----------------------------------------------------------------

TKERVODBDateEdit::TKERVODBDateEdit(QWidget *parent) : DBDateEdit(parent)
{
    setCheckOnExit(true);
    setCalendarTitle(QStringLiteral("Selecione uma data"));
    setStartOfWeek(Qt::Sunday);
}

void TKERVODBDateEdit::keyPressEvent(QKeyEvent *e)
{
    if (!EnterComoTab(this, e))
        DBDateEdit::keyPressEvent(e);
}

// --- TKERVODBCPFCNPJ -------------------------------------------------------------------

bool DocumentoValido(TPFPJMode modo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return true;
    if ((modo == mCPF || modo == mBoth) && texto.size() == 11)
        return CPFValido(texto); // a non-digit makes it invalid, never a conversion error
    if ((modo == mCNPJ || modo == mBoth) && texto.size() == 14)
        return CNPJValido(texto);
    return false;
}

TKERVODBCPFCNPJ::TKERVODBCPFCNPJ(QWidget *parent) : DBEdit(parent)
{
    // Every change of the dataset's state chooses the mask again; the
    // connection goes with the control, so nothing is left behind in the source.
    link_.onStateChange = [this] { AplicaMascara(); };
    // A wrong number never reaches the field: leaving the edit, and a post
    // of the record while it still holds the text, are refused.
    link_.onUpdateData = [this] {
        Validate();
        link_.field()->setText(value());
    };
}

void TKERVODBCPFCNPJ::SetMode(TPFPJMode modo)
{
    modo_ = modo;
    vek::guarded([this] { AplicaMascara(); });
}

void TKERVODBCPFCNPJ::AplicaMascara()
{
    vek::data::DataSet *ds = link_.dataSet();
    if (!ds || !ds->isActive() || dataField().isEmpty())
        return;
    vek::data::Field &campo = ds->fieldByName(dataField());
    static const QString mascaraCPF = QStringLiteral("###.###.###-##;0;_");
    static const QString mascaraCNPJ = QStringLiteral("##.###.###/####-##;0;_");
    TPFPJMode tipo = modo_;
    if (modo_ == mBoth) {
        // The stored number decides; a mask already applied could cut a longer one short.
        const int n = int((link_.isModified() ? value() : campo.asString()).trimmed().size());
        tipo = n == 11 ? mCPF : n == 14 ? mCNPJ : mBoth;
    }
    switch (tipo) {
    case mCPF:
        tipo_ = QStringLiteral("CPF");
        campo.setEditMask(mascaraCPF);
        break;
    case mCNPJ:
        tipo_ = QStringLiteral("CNPJ");
        campo.setEditMask(mascaraCNPJ);
        break;
    case mBoth:
        tipo_ = QStringLiteral("CPF/CNPJ");
        campo.setEditMask(QString());
        break;
    }
}

bool TKERVODBCPFCNPJ::Validate()
{
    digitando_ = false;
    if (DocumentoValido(modo_, value()))
        return true;
    throw vek::Exception(tipo_ + QStringLiteral(" inválido."));
}

void TKERVODBCPFCNPJ::fieldShown()
{
    // A record scrolled into view or a value set by code; not while the user types.
    if (!digitando_)
        vek::guarded([this] { AplicaMascara(); });
}

void TKERVODBCPFCNPJ::keyPressEvent(QKeyEvent *e)
{
    if (EnterComoTab(this, e))
        return;
    if (!e->text().isEmpty())
        digitando_ = true;
    DBEdit::keyPressEvent(e);
}

void TKERVODBCPFCNPJ::focusOutEvent(QFocusEvent *e)
{
    if (link_.isModified() && !DocumentoValido(modo_, value()))
        QLineEdit::focusOutEvent(e); // what was typed stays unwritten until it is corrected
    else
        DBEdit::focusOutEvent(e);
    if (!vek::ui::isLeave(this, e))
        return;
    // Checked once the event that took the focus is over: a cancel or a close
    // that hid the window discards what was typed, without a check.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || hasFocus() || vek::ui::focusReturning())
            return;
        if (!vek::guarded([this] { Validate(); }))
            vek::ui::returnFocusAfterRefusal(this);
    });
}
