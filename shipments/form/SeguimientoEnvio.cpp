/*
 * Runs the follow-up tab's toolbar over tbEnvSeguimiento. New and edit open a row in the table and
 * switch the form to follow-up editing; save and cancel close the row and switch it back. Editing
 * mode and table state therefore have to change together, and a failed save leaves both as they
 * were for another try.
 */
#include "shipments/form/SeguimientoEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Editor.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

SeguimientoEnvio::SeguimientoEnvio(TfEnvios& form) : m_form(form) {}

void SeguimientoEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    const std::pair<const char*, std::function<void()>> comandos[] = {
        {"tbtnNuevoSeguimiento", [this] { tbtnNuevoSeguimientoClick(); }},
        {"tbtnEditarSeguimiento", [this] { tbtnEditarSeguimientoClick(); }},
        {"tbtnBorrarSeguimiento", [this] { tbtnBorrarSeguimientoClick(); }},
        {"tbtnRefrescarSeguimiento", [&cargas] { cargas.CargaSeguimientoEnvio(); }},
        {"tbtnGrabarSeguimiento", [this] { tbtnGrabarSeguimientoClick(); }},
        {"tbtnCancelarSeguimiento", [this] { tbtnCancelarSeguimientoClick(); }},
    };
    // A button the form lacks is skipped. The commands capture this object, so it must live as
    // long as they can be pressed.
    for (const auto& [nombre, comando] : comandos)
        if (QAction* boton = m_form.Boton(QString::fromLatin1(nombre)))
            c.registra(boton, comando);
}

// --- follow-up ---

void SeguimientoEnvio::tbtnNuevoSeguimientoClick()
{
    // The check is on the shipment, not on the follow-up table, which may still be closed or empty
    // when the first remark is added.
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    MemTable& seguimiento = fcdmMantenimientos->tbEnvSeguimiento;
    // append needs an open table, so the tab's data is loaded first if nobody has done it yet.
    if (!seguimiento.isActive())
        m_form.CargasPestanas().CargaSeguimientoEnvio();
    seguimiento.append();
    m_form.ActivaEdicionSeguimiento(true);
}

void SeguimientoEnvio::tbtnEditarSeguimientoClick()
{
    MemTable& seguimiento = fcdmMantenimientos->tbEnvSeguimiento;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, seguimiento))
        return;
    seguimiento.edit();
    m_form.ActivaEdicionSeguimiento(true);
}

void SeguimientoEnvio::tbtnBorrarSeguimientoClick()
{
    MemTable& seguimiento = fcdmMantenimientos->tbEnvSeguimiento;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(seguimiento))
        return;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A row still being inserted was never posted, so cancelling it is enough and nothing is sent
    // to the server.
    if (seguimiento.state() == MemTable::State::Insert) {
        seguimiento.cancel();
        return;
    }
    seguimiento.deleteRecord();
    GrabaTabla(seguimiento);
}

void SeguimientoEnvio::tbtnGrabarSeguimientoClick()
{
    // The toolbar takes no focus: the remarks being typed are written first.
    widgets::Editor::commitFocused();
    // Editing mode ends only when the save succeeds; otherwise the user keeps the typed remarks on
    // screen.
    if (GrabaTabla(fcdmMantenimientos->tbEnvSeguimiento))
        m_form.ActivaEdicionSeguimiento(false);
}

void SeguimientoEnvio::tbtnCancelarSeguimientoClick()
{
    if (!m_form.ConfirmaCancelar({TfEnvios::Entrada::Seguimiento}))
        return;
    CancelaTabla(fcdmMantenimientos->tbEnvSeguimiento);
    m_form.ActivaEdicionSeguimiento(false);
}
