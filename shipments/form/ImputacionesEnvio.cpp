/*
 * Adds, edits, deletes and reloads the imputations of the shown shipment. Adding and editing first
 * put tbEnvImputaciones into insert or edit state and then open the dialog on that row; if the
 * dialog is not accepted, the pending row is cancelled. A cancelled shipment takes another path:
 * the dialog gets a separate query table and the main one is not put into editing. Deleting works
 * in steps, with pictures first, then the row, then the save that sends the deletion.
 */
#include "shipments/form/ImputacionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/ImagenesEnvio.h"
#include "shipments/form/ReglasComandosEnvio.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

ImputacionesEnvio::ImputacionesEnvio(TfEnvios& form) : m_form(form) {}

QString ImputacionesEnvio::Dialogo()
{
    return u"TfEnviosImputaciones"_s;
}

void ImputacionesEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    c.registra(m_form.Boton(u"tbtnNuevaImputacion"_s), [this] { Nueva(); });
    c.registra(m_form.Boton(u"tbtnEditarImputacion"_s), [this] { Edita(); });
    c.registra(m_form.Boton(u"tbtnBorrarImputacion"_s), [this] { Borra(); });
    c.registra(m_form.Boton(u"tbtnRefrescarImputacion"_s), [this] { Refresca(); });
    for (const QString& b : {u"tbtnNuevaImputacion"_s, u"tbtnEditarImputacion"_s})
        c.abreVentana(b, Dialogo());
}

void ImputacionesEnvio::HabilitaBotonesImputaciones()
{
    // The rule runs first, so the edit buttons enabled below stay enabled whatever it decided for
    // them.
    m_form.Reglas().HabilitaBotonesImputaciones();
    // The edit commands are not the rule's: each is there while its dialog is (abreVentana).
    for (const char* boton : {"tbtnEditarImputacion", "tbtnEditarEnvImpImg"})
        if (QAction* a = m_form.Boton(QString::fromLatin1(boton)))
            a->setEnabled(true);
}

MemTable& ImputacionesEnvio::tablaDialogo() const
{
    MemTable& t = fcdmMantenimientos->tbEnvImputaciones;
    MemTable& gemela = fcdmConsultas->tbConsEnvImputacionesAnul;
    if (!m_form.EnvioAnulado())
        return t;
    // The twin is moved to the imputation focused in the main table, matched by the shipment key
    // plus I_ID, so the dialog opens on the same record.
    if (TablaConFila(t) && gemela.isActive())
        gemela.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s,
                      {t.value(u"V_COD_AGE_CARGO"_s), t.value(u"V_COD_AGE_ORI"_s), t.value(u"V_ALBARAN"_s), t.value(u"I_ID"_s)});
    return gemela;
}

bool ImputacionesEnvio::abreDialogo(bool insercion)
{
    MemTable& t = fcdmMantenimientos->tbEnvImputaciones;
    // Fetched before the dialog opens because the call also positions the twin. The pending state
    // checked afterwards is that of the main table, even when the dialog worked on the twin.
    MemTable& datos = tablaDialogo();
    const bool guardado = AbreModalRegistrada(Dialogo(), m_form, [&](const VentanaAbierta& ventana) {
                              ventana.asigna(props::DataSource, &datos);
                              ventana.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
                              ventana.asigna(props::EnvioAnulado, m_form.EnvioAnulado());
                          }) == QDialog::Accepted;
    // A row the dialog did not save must not reach the server with a later save.
    if (!guardado && (t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit))
        t.cancel();
    return guardado;
}

void ImputacionesEnvio::Nueva()
{
    // The check is on the shipment and not on the imputations, since the first imputation is added
    // to an empty table.
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    // A cancelled shipment's dialog works on the read-only twin: nothing is appended here.
    if (!m_form.EnvioAnulado())
        fcdmMantenimientos->tbEnvImputaciones.append();
    // The buttons are worked out again only after an accepted dialog, when a row may have been
    // added.
    if (abreDialogo(true))
        HabilitaBotonesImputaciones();
}

void ImputacionesEnvio::Edita()
{
    MemTable& t = fcdmMantenimientos->tbEnvImputaciones;
    // Here the imputations table itself is checked, as there must be a row to edit.
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, t))
        return;
    if (!m_form.EnvioAnulado())
        t.edit();
    abreDialogo(false);
}

void ImputacionesEnvio::Borra()
{
    MemTable& t = fcdmMantenimientos->tbEnvImputaciones;
    // The question comes last, so the user is not asked when there is no shipment or no imputation
    // to delete.
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios) || !TablaConFila(t)
        || MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A row still being inserted was never posted: cancelling it is enough, and neither the server
    // nor the pictures are touched.
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
        return;
    }
    // The imputation's pictures go first: a failure there leaves the imputation as it was.
    m_form.FiltraImagenesImputacion();
    // Relies on the filter set just before: the call deletes every visible picture, so without it
    // those of other imputations would go too.
    ImagenesEnvio::BorraImagenesServidor(m_form.ImagenesImputaciones(), ImagenesEnvio::NomTabla(ImagenesEnvio::Tipo::Imputacion));
    t.deleteRecord();
    // The server still has the imputation: the deletion is taken back.
    if (!GrabaTabla(t))
        CancelaTabla(t);
}

void ImputacionesEnvio::Refresca()
{
    m_form.CargasPestanas().CargaImputacionesEnvio();
}
