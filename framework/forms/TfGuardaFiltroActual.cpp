/*
 * Asks for one text and lets it reach NombreFiltroActual only when the dialog closes as accepted.
 * The constructor wires the controls and starts with Aceptar disabled; the permission step then
 * stores the profile right in m_puedeGuardar, and habilitaAcepta combines that flag with the text
 * at each change. The Aceptar click and Enter in the field end in the same handler, which checks
 * the text again before storing it.
 */
#include "framework/forms/TfGuardaFiltroActual.h"

#include "base/gorbSistema.h"
#include "base/gorbStrs.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfGuardaFiltroActual::TfGuardaFiltroActual(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fGuardaFiltroActual"_s);
    setWindowTitle(u"Guardar filtro actual"_s);
    auto* contenido = new QWidget(this);
    contenido->setObjectName(u"pnContenido"_s);
    auto* columna = new QVBoxLayout(contenido);
    columna->addWidget(new QLabel(u"Nombre filtro"_s, contenido));
    edNombreFiltro = new QLineEdit(contenido);
    edNombreFiltro->setObjectName(u"edNombreFiltro"_s);
    edNombreFiltro->setMaxLength(100);
    columna->addWidget(edNombreFiltro);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bAcepta);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);
    // A filter needs a name: Aceptar waits for one.
    bAcepta->setEnabled(false);
    connect(edNombreFiltro, &QLineEdit::textChanged, this, &TfGuardaFiltroActual::habilitaAcepta);
    connect(bAcepta, &QPushButton::clicked, this, [this] {
        if (!bAcepta->isEnabled())
            return;
        const QString nombre = edNombreFiltro->text().trimmed();
        if (nombre.isEmpty()) {
            MuestraMensaje(rsgError, u"Debe indicar un nombre para el filtro actual"_s, MB_ICONINFORMATION, MB_OK);
            return;
        }
        m_nombre = nombre;
        done(QDialog::Accepted);
    });
    connect(bCancela, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // click() does nothing on a disabled button, so Enter cannot accept a blank name or get round
    // a missing right.
    connect(edNombreFiltro, &QLineEdit::returnPressed, bAcepta, &QPushButton::click);
}

void TfGuardaFiltroActual::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Set before habilitaAcepta reads it. A window without a profile row gets false, whatever name
    // is typed.
    m_puedeGuardar = TienePerfil() && DerechoPerfil() == u"LE";
    habilitaAcepta();
}

void TfGuardaFiltroActual::habilitaAcepta()
{
    // Trims as the click handler does, so a name of three spaces counts as empty here too.
    bAcepta->setEnabled(m_puedeGuardar && !edNombreFiltro->text().trimmed().isEmpty());
}

void TfGuardaFiltroActual::CargaAyudasTeclado()
{
    // The base step goes first, as setAyudaTeclado serves only controls that existed when it ran.
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(edNombreFiltro, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar"_s);
}
