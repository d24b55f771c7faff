/*
 * Builds a notice window from the catalogue of flags and keeps its two address lists in step with
 * the boxes. Each flag of the party becomes a bound check box, remembered in m_casillas with its
 * channel and column. Toggling a box enables or disables the list of its channel, and a close
 * passes through done, which asks cierreAdmitido first. An empty m_casillas is a case of its own:
 * there are no boxes to consult, so both lists stay enabled.
 */
#include "framework/forms/DialogoAvisos.h"

#include "base/appStrs.h"
#include "base/appUtilidades.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/BanderasAvisos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

DialogoAvisos::DialogoAvisos(ParteAviso parte, QList<const core::ResString*> ayudaPanel, QWidget* parent,
                                       CatalogoAvisos banderas)
    : TfFormBase(parent), m_ayudaPanel(std::move(ayudaPanel))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dsAvisos = new widgets::DataSource(this);
    dsAvisos->setObjectName(u"dsAvisos"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    pnDatos = new QWidget(contenido);
    pnDatos->setObjectName(u"pnDatos"_s);
    auto* rejilla = new QGridLayout(pnDatos);
    // One line an event, SMS on the left and e-mail on the right.
    QList<EventoAviso> eventos;
    // An event's position in eventos is its grid row, so two flags of one event share a line
    // whatever their order in the catalogue. An e-mail flag of the second event met lands in row
    // 1, column 1.
    for (const BanderaAviso& f : banderasParte(banderas, parte)) {
        if (!eventos.contains(f.evento))
            eventos.append(f.evento);
        auto* c = new widgets::CheckBox(QString::fromUtf8(f.caption), pnDatos);
        c->setObjectName(QString::fromLatin1(f.casilla));
        dsAvisos->bind(c, QString::fromLatin1(f.avisos));
        rejilla->addWidget(c, int(eventos.indexOf(f.evento)), f.canal == CanalAviso::Sms ? 0 : 1);
        m_casillas.append({c, f.canal, QString::fromLatin1(f.avisos)});
    }
    const QString prefijo = parte == ParteAviso::Remitente ? u"V_REM_"_s : u"V_DES_"_s;
    const auto lista = [&](const QString& caption, const QString& etiqueta, const QString& editor, const QString& campo, QLabel*& lb,
                           widgets::TextEdit*& edit) {
        // The row count is read before anything is added: the caption takes that row and the edit
        // the one under it, below the boxes already placed.
        const int fila = rejilla->rowCount();
        lb = new QLabel(caption, pnDatos);
        lb->setObjectName(etiqueta);
        edit = new widgets::TextEdit(pnDatos);
        edit->setObjectName(editor);
        lb->setBuddy(edit);
        dsAvisos->bind(edit, prefijo + campo);
        rejilla->addWidget(lb, fila, 0, 1, 2);
        rejilla->addWidget(edit, fila + 1, 0, 1, 2);
    };
    lista(u"Móviles"_s, u"lbMoviles"_s, u"cdbeMoviles"_s, u"MOVILES"_s, lbMoviles, cdbeMoviles);
    lista(u"Emails"_s, u"lbEmails"_s, u"cdbeDirEmails"_s, u"DIR_EMAILS"_s, lbEmails, cdbeDirEmails);
    columna->addWidget(pnDatos);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    bCerrar->setDefault(true);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);
    // Connected last, since the two slots touch the labels and edits created just above.
    for (const Casilla& c : std::as_const(m_casillas))
        connect(c.casilla, &QCheckBox::toggled, this,
                c.canal == CanalAviso::Sms ? &DialogoAvisos::HabilitaMoviles : &DialogoAvisos::HabilitaEmails);
    // The button rejects, and reject ends in done, so it gets the same check as the other ways of
    // closing.
    connect(bCerrar, &QPushButton::clicked, this, &DialogoAvisos::reject);
}

widgets::CheckBox* DialogoAvisos::casilla(const QString& nombre) const
{
    for (const Casilla& c : m_casillas)
        if (c.casilla->objectName() == nombre)
            return c.casilla;
    return nullptr;
}

void DialogoAvisos::MuestraCasillas(const dataset::MemTable& tabla)
{
    for (const Casilla& c : std::as_const(m_casillas))
        c.casilla->setVisible(tabla.hasField(c.campo));
}

void DialogoAvisos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    QStringList textos;
    for (const core::ResString* t : std::as_const(m_ayudaPanel))
        textos.append(t->text());
    const QString panel = textos.join(u", "_s);
    setAyudaTeclado(pnDatos, panel);
    // A check box gets the marking keys ahead of the panel's text; the other children get the
    // panel's text alone.
    for (QWidget* w : pnDatos->findChildren<QWidget*>())
        setAyudaTeclado(w, qobject_cast<QCheckBox*>(w) ? rsTeclasMarcar.text() + u", "_s + panel : panel);
    setAyudaTeclado(bCerrar, rsTeclaIntroEscCerrar.text());
}

void DialogoAvisos::FijaTamano(QSize disenado)
{
    setFixedSize(disenado.expandedTo(minimumSizeHint()));
}

void DialogoAvisos::FormShow()
{
    TfFormBase::FormShow();
    // The toggled signal comes only with a change, so the starting state of both lists is set
    // here.
    HabilitaMoviles();
    HabilitaEmails();
}

bool DialogoAvisos::marcada(CanalAviso canal) const
{
    // Without boxes this is false for both channels, which is why callers test for an empty
    // m_casillas first.
    return std::any_of(m_casillas.begin(), m_casillas.end(), [canal](const Casilla& c) { return c.canal == canal && c.casilla->isChecked(); });
}

void DialogoAvisos::HabilitaMoviles()
{
    const bool sms = m_casillas.isEmpty() || marcada(CanalAviso::Sms);
    lbMoviles->setEnabled(sms);
    cdbeMoviles->setEnabled(sms);
}

void DialogoAvisos::HabilitaEmails()
{
    const bool email = m_casillas.isEmpty() || marcada(CanalAviso::Email);
    lbEmails->setEnabled(email);
    cdbeDirEmails->setEnabled(email);
}

bool DialogoAvisos::cierreAdmitido() const
{
    const QString moviles = cdbeMoviles->text();
    // Without boxes only a list typed is checked; with them, the list of a checked SMS notice.
    const bool comprueba = m_casillas.isEmpty() ? !moviles.isEmpty() : marcada(CanalAviso::Sms);
    // A disabled panel closes without the check, as its numbers cannot be corrected there.
    if (!pnDatos->isEnabled() || !comprueba || ValidaEmails(moviles))
        return true;
    MuestraMensaje(rsgError, rsMovilesNoValidos, MB_ICONINFORMATION, MB_OK);
    return false;
}

void DialogoAvisos::done(int resultado)
{
    // Leaving out the base call keeps the window open, with the numbers as typed.
    if (cierreAdmitido())
        TfFormBase::done(resultado);
}
