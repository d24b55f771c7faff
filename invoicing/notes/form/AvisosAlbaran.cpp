/*
 * Connects the note's notices to the shared AvisosRegistro, which does the work on the tables and
 * windows. The constructor hands it the note's tables, key fields and kind of notices; Registra
 * wires the buttons to abre, which opens the window of the chosen side and manages the keyboard
 * focus around it.
 */
#include "invoicing/notes/form/AvisosAlbaran.h"

#include "framework/forms/AvisosAlbaranDatos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/TfAlbaranesAvisosDes.h"
#include "invoicing/notes/form/TfAlbaranesAvisosRem.h"
#include "platform/dataset/MemTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

const EntidadAvisos& AvisosDeAlbaran()
{
    static const EntidadAvisos albaran{
        FilasAvisosAlbaran, ParteAviso::Remitente,
        [](TfFormBase* padre) { return std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfAlbaranesAvisosRem>(padre)); },
        [](TfFormBase* padre) { return std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfAlbaranesAvisosDes>(padre)); }};
    return albaran;
}

ParteAviso ParteListasAlbaran(const dataset::MemTable& albaranes)
{
    // A closed table is not read and gives the sender, the same answer as for a transit other than
    // "R".
    const bool recogida = albaranes.isActive() && albaranes.value(u"V_TRANSITO"_s).toString() == u"R";
    return recogida ? ParteAviso::Destinatario : ParteAviso::Remitente;
}

// m_registro is built from m_contexto, so the context must stay declared before it. Its last
// argument captures this, as the button commands do, so the object must remain at one address
// while they are in use. The party is given as a function because V_TRANSITO can change while the
// note is shown.
AvisosAlbaran::AvisosAlbaran(Contexto contexto, Botones botones)
    : m_contexto(std::move(contexto)), m_botones(std::move(botones)),
      m_registro({&m_contexto.formulario, m_contexto.panelCabecera, {}, {}, &m_contexto.albaran.Tablas().albaranes,
                  &m_contexto.albaran.Tablas().albAvisos, nullptr, &m_contexto.direccionesHabituales,
                  {u"V_ALBARAN"_s, u"V_SUBALBARAN"_s}, AvisosDeAlbaran(), {},
                  [this] { return ParteListasAlbaran(m_contexto.albaran.Tablas().albaranes); }})
{
}

void AvisosAlbaran::Registra(ComandosFormulario& comandos)
{
    RegistraBotonesAvisos(comandos, m_botones, [this](bool remitente, bool barra) { abre(remitente, barra); });
}

bool AvisosAlbaran::Habilitados(const AlbaranMostrado& albaran, const QString& subalbaran)
{
    // The sub-number comes as an argument instead of being read from the note: with a row present,
    // "001" enables the buttons and "000" disables them.
    return albaran.ConFila() && !AlbaranMostrado::EsLocal(subalbaran);
}

void AvisosAlbaran::abre(bool remitente, bool barra)
{
    // Runs before the window opens and only for the recipient's toolbar button on a note not being
    // edited; a missing or disabled target leaves the focus alone.
    if (barra && !remitente && !m_contexto.albaran.Editando() && m_contexto.focoComandos && m_contexto.focoComandos->isEnabled())
        m_contexto.focoComandos->setFocus(Qt::OtherFocusReason);
    remitente ? AbreAvisosRemitente() : AbreAvisosDestinatario();
    if (barra || !m_contexto.nombre)
        return;
    // Only the title strips' buttons get here, once the window has been opened and closed. The
    // name box is asked for at this point and skipped if it is disabled or hidden, where it could
    // not take the focus.
    if (QWidget* nombre = m_contexto.nombre(remitente); nombre && nombre->isEnabled() && nombre->isVisible())
        nombre->setFocus(Qt::OtherFocusReason);
}

void AvisosAlbaran::AbreAvisosRemitente()
{
    m_registro.AbreAvisosRemitente();
}

void AvisosAlbaran::AbreAvisosDestinatario()
{
    m_registro.AbreAvisosDestinatario();
}

void AvisosAlbaran::VaciaTablaAvisos()
{
    m_registro.VaciaTablaAvisos();
}

} // namespace facturacion
