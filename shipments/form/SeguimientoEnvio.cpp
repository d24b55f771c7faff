#include "shipments/form/SeguimientoEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/WindowRegistry.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Editor.h"
#include "shipments/form/AccionesEnvio.h"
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
        {"tbtnGeneraMensaje", [this] { tbtnGeneraMensajeClick(); }},
        {"tbtnRefrescarMensajes", [&cargas] { cargas.CargaMensajesEnvio(); }},
        {"tbtnRefrescarTrazResLec", [&cargas] { cargas.CargaTrazabilidadEnvio(); }},
        {"tbtnImprTrazResLec", [this] { tbtnImprTrazResLecClick(); }},
        {"tbtnRefrescarTrazRepResLec", [&cargas] { cargas.CargaTrazabilidadRepEnvio(); }},
        {"tbtnImprTrazRepResLec", [this] { tbtnImprTrazRepResLecClick(); }},
    };
    for (const auto& [nombre, comando] : comandos)
        if (QAction* boton = m_form.Boton(QString::fromLatin1(nombre)))
            c.registra(boton, comando);
    if (c.existe(u"tbtnGeneraMensaje"_s))
        c.abreVentana(u"tbtnGeneraMensaje"_s, u"TfGrabaMensaje"_s);
}

void SeguimientoEnvio::HabilitaBotones()
{
    for (const char* nombre : {"tbtnRefrescarTrazResLec", "tbtnImprTrazResLec", "tbtnRefrescarTrazRepResLec", "tbtnImprTrazRepResLec",
                               "tbtnRefrescarMensajes"})
        if (QAction* boton = m_form.Boton(QString::fromLatin1(nombre)))
            boton->setEnabled(!m_form.EnvioAnulado());
    m_form.Acciones().MuestraAgenciasEnvio();
}

// --- follow-up ---

void SeguimientoEnvio::tbtnNuevoSeguimientoClick()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    MemTable& seguimiento = fcdmMantenimientos->tbEnvSeguimiento;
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

// --- messages ---

void SeguimientoEnvio::tbtnGeneraMensajeClick()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const std::optional<WindowRegistry::Registration> registro = WindowRegistry::global().registration(u"TfGrabaMensaje"_s);
    if (!TablaConFila(envios) || !registro)
        return;
    const QString codigo = envios.value(u"V_COD_AGE_CARGO"_s).toString() + envios.value(u"V_COD_AGE_ORI"_s).toString() +
                           envios.value(u"V_ALBARAN"_s).toString();
    WindowRegistry::Opening apertura;
    apertura.windowClass = u"TfGrabaMensaje"_s;
    apertura.kind = OpeningKind::ModalFreed;
    apertura.nomMenu = m_form.NomMenu();
    apertura.captionMenu = m_form.CaptionMenu();
    apertura.prepare = [&](TfFormBase& dialogo) { VentanaAbierta(dialogo, registro->propiedades).asigna(props::EnviosMensaje, QStringList{codigo}); };
    if (WindowRegistry::global().open(apertura) != QDialog::Accepted)
        return;
    m_form.Comandos().pulsa(u"tbtnRefrescarMensajes"_s);
    // The charges are read again when their tab is next shown.
    fcdmMantenimientos->tbCargosEnvio.close();
}

// --- traceability ---

void SeguimientoEnvio::tbtnImprTrazResLecClick()
{
    imprime("ConsTraza");
}

void SeguimientoEnvio::tbtnImprTrazRepResLecClick()
{
    imprime("ConsTrazaRep");
}

void SeguimientoEnvio::imprime(const char* informe)
{
    if (ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        ImprimeInforme(QString::fromLatin1(informe), nullptr, 0, false, true, false, false);
}
