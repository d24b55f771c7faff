/*
 * Drives the proof toolbar of the shipment form, with the current row of tbEnvPOD as the record
 * being worked on and tbEnvios as the source of the shipment's key. Editing puts that row in
 * append or edit mode and notes the mode in the form; saving reads the noted mode back to decide
 * what else must be reloaded, and cancelling undoes the row. The commands that add or delete the
 * digitised proof leave tbEnvPOD alone and go to the server with the shipment's key, after a
 * shared permission check. RegistraComandos has to run before the buttons reach any of this.
 */
#include "shipments/form/ComprobanteEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appPerfiles.h"
#include "platform/widgets/Editor.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/form/TfEditorPOD.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString rsSinPermisoInsertarPOD = u"El usuario no tiene permisos para insertar este POD"_s;
const QString rsSinPermisoModificarPOD = u"El usuario no tiene permisos para modificar este POD"_s;
const QString rsLimiteDiasComprobante = u"Se ha superado el límite de días para grabar el comprobante de envío"_s;
const QString rsBorrarComprobante = u"¿Desea borrar el comprobante digitalizado?"_s;
const QString rsComprobanteBorrado = u"El comprobante digitalizado del envío ha sido borrado"_s;

// Compares text, not numbers: after trimming, an empty value, "0" and "null" in any case count as
// no position. So " 0 " and "NULL" give false, while "40.41" gives true.
bool posicionReal(const QString& valor)
{
    const QString v = valor.trimmed();
    return !v.isEmpty() && v != u"0" && v.compare(u"null", Qt::CaseInsensitive) != 0;
}

} // namespace

// The map button starts disabled because no proof is loaded yet; HabilitaMapaPOD turns it on
// later. Boton can return null, hence the test here and wherever else its result is used directly.
ComprobanteEnvio::ComprobanteEnvio(TfEnvios& form) : m_form(form)
{
    if (QAction* mapa = form.Boton(u"tbtnMapPOD"_s))
        mapa->setEnabled(false);
}

void ComprobanteEnvio::MarcaGrabarPOD()
{
    auto* barra = m_form.findChild<QToolBar*>(u"tbarPOD"_s);
    // Visibility is asked relative to the form, so a toolbar on a hidden page is refused even
    // though it was not hidden itself. When any test fails, neither the focus nor the mark
    // changes.
    if (!barra || !barra->isEnabled() || !barra->isVisibleTo(&m_form) || barra->focusPolicy() == Qt::NoFocus)
        return;
    barra->setFocus();
    if (QAction* grabar = m_form.Boton(u"tbtnGrabarPOD"_s))
        grabar->setProperty("marcado", true);
}

void ComprobanteEnvio::tedbHoraEntrPODKeyDown(QWidget& edit)
{
    // The quick-saving check box decides where Enter leads: unchecked, the focus walks on through
    // the proof's controls; checked, it jumps straight to the toolbar so that the next Enter can
    // save.
    if (!m_form.chbGrabacionRapidaPOD->isChecked())
        m_form.SeleccionaSiguiente(&edit, true, true);
    else
        MarcaGrabarPOD();
}

void ComprobanteEnvio::RegistraComandos()
{
    // The lambdas hold this object's address, so it must live for as long as the form can still
    // run its commands.
    ComandosFormulario& c = m_form.Comandos();
    c.registra(m_form.Boton(u"tbtnEditarPOD"_s), [this] { tbtnEditarPODClick(); });
    c.registra(m_form.Boton(u"tbtnRefrescarPOD"_s), [this] { m_form.CargasPestanas().CargaPODEnvio(); });
    c.registra(m_form.Boton(u"tbtnGrabarPOD"_s), [this] { tbtnGrabarPODClick(); });
    c.registra(m_form.Boton(u"tbtnCancelarPOD"_s), [this] { tbtnCancelarPODClick(); });
    c.registra(m_form.Boton(u"tbtnVerPOD"_s), [this] { tbtnVerPODClick(); });
    c.registra(m_form.Boton(u"tbtnAgregaPOD"_s), [this] { tbtnAgregaPODClick(); });
    c.registra(m_form.Boton(u"tbtnBorrarPOD"_s), [this] { tbtnBorrarPODClick(); });
    c.registra(m_form.Boton(u"tbtnMapPOD"_s), [this] { tbtnMapPODClick(); });
}

void ComprobanteEnvio::HabilitaMapaPOD()
{
    const MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    // The order of the conditions matters: the table must be open and hold a row before its
    // columns are read. Both coordinates must pass, so a latitude without a longitude keeps the
    // button disabled.
    if (QAction* mapa = m_form.Boton(u"tbtnMapPOD"_s))
        mapa->setEnabled(pod.isActive() && !pod.isEmpty() && posicionReal(pod.value(u"V_LATITUD"_s).toString())
                         && posicionReal(pod.value(u"V_LONGITUD"_s).toString()));
}

void ComprobanteEnvio::tbtnEditarPODClick()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    // A closed table counts as a new proof just like an empty one. The flag picks the refusal
    // text, the focus after a refusal and the table mode below.
    const bool nuevo = !pod.isActive() || pod.isEmpty();
    if (!m_form.CargasPestanas().PuedeModificarPOD(nuevo ? rsSinPermisoInsertarPOD : rsSinPermisoModificarPOD)) {
        // After a refused insertion the user is taken to the charge branch field, if it accepts
        // input; a refused change leaves the focus alone.
        if (nuevo && m_form.meCodAgeCargo->isEnabled())
            m_form.meCodAgeCargo->setFocus();
        return;
    }
    if (nuevo) {
        // A row can only be appended to an open table, so a closed one is loaded first.
        if (!pod.isActive())
            m_form.CargasPestanas().CargaPODEnvio();
        pod.append();
        // tbtnGrabarPODClick reads this mode after saving, so it has to match the table operation
        // just started.
        m_form.setModoDatos(TfEnvios::TModoDatos::modInsercion);
    } else {
        pod.edit();
        m_form.setModoDatos(TfEnvios::TModoDatos::modEdicion);
    }
    m_form.ActivaEdicionPOD(true);
}

void ComprobanteEnvio::tbtnGrabarPODClick()
{
    // F12 leaves the focus in the proof: what is being typed is written first.
    widgets::Editor::commitFocused();
    // GrabaPODEnvio fills this code; it is only looked at after a successful save. A failed save
    // returns with the edit still active, so nothing typed is lost.
    int codigoInfo = 0;
    if (!m_form.GrabaPODEnvio(codigoInfo))
        return;
    m_form.ActivaEdicionPOD(false);
    // Only a new proof closes these three tables, since their loaded rows predate it. The test
    // relies on the mode still being modInsercion after editing has been switched off.
    if (m_form.ModoDatos() == TfEnvios::TModoDatos::modInsercion)
        for (MemTable* t : {&fcdmMantenimientos->tbEnvEstados, &fcdmMantenimientos->tbEnvIncActuaciones, &fcdmMantenimientos->tbEnvIncidencias})
            t->close();
    // Code 6 shows the associated shipment directly. Every other value, including the initial 0,
    // is handed on for OfreceServicioAsociado to judge.
    if (codigoInfo == 6)
        m_form.Acciones().MuestraEnvioAsociado();
    else
        m_form.Acciones().OfreceServicioAsociado(codigoInfo);
}

void ComprobanteEnvio::tbtnCancelarPODClick()
{
    // Only the proof entry is named in the question, so other pending entries of the form are not
    // part of it. A refusal leaves the row and the edit mode untouched.
    if (!m_form.ConfirmaCancelar({TfEnvios::Entrada::POD}))
        return;
    CancelaTabla(fcdmMantenimientos->tbEnvPOD);
    m_form.ActivaEdicionPOD(false);
}

void ComprobanteEnvio::tbtnVerPODClick()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    m_form.CargasPestanas().MuestraComprobantePOD(datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"URLPOD"_s).toString());
}

bool ComprobanteEnvio::puedeCambiarDigitalizado(bool& perfil) const
{
    // perfil is written on every call, even when the answer is false, because the callers use it
    // on its own later. A missing profile option counts as false. Without the option, a user of
    // the destination agency gets true with perfil still false.
    perfil = OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"EdCompEntr"_s).value_or(false);
    return perfil || fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_DES"_s).toString() == SesionActiva.CodAgencia;
}

void ComprobanteEnvio::tbtnAgregaPODClick()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    bool perfil = false;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios) || !puedeCambiarDigitalizado(perfil))
        return;
    const QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString ori = envios.value(u"V_COD_AGE_ORI"_s).toString();
    const QString albaran = envios.value(u"V_ALBARAN"_s).toString();
    bool existe = false;
    bool permCambiar = false;
    fClientDataModule->ServicioConsultas()->ConsPODEnvio(cargo, ori, albaran, existe, permCambiar);
    // The day limit only protects a proof that already exists. With perfil false, existe true and
    // permCambiar false the command stops; with existe false the editor opens whatever permCambiar
    // says, and the profile option overrides the limit altogether.
    if (!perfil && !permCambiar && existe) {
        MuestraMensaje(rsgInformacion, rsLimiteDiasComprobante, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The editor works on the key given here, so all its properties must be set before exec, which
    // blocks until the window closes.
    TfEditorPOD editor(&m_form);
    editor.setNomMenu(m_form.NomMenu());
    editor.setCaptionMenu(m_form.CaptionMenu());
    editor.setAgeCargo(cargo);
    editor.setAgeOri(ori);
    editor.setAlbaran(albaran);
    editor.exec();
}

void ComprobanteEnvio::tbtnBorrarPODClick()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    bool perfil = false;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios) || !puedeCambiarDigitalizado(perfil))
        return;
    // The question comes after the permission check, so a user who may not delete is never asked.
    // Any answer other than yes ends the command before the server is called.
    if (MuestraMensaje(rsgConfirmacion, rsBorrarComprobante, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    int codigo = 0;
    fClientDataModule->ServicioMantenimientos()->BorraImgComprobante(envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                                    envios.value(u"V_COD_AGE_ORI"_s).toString(),
                                                                    envios.value(u"V_ALBARAN"_s).toString(), perfil, codigo);
    // Values below 1 mean success, including the initial 0; a positive code such as 3 is turned
    // into its error text.
    MuestraMensaje(rsgInformacion, codigo < 1 ? rsComprobanteBorrado : TextoErrorBorrarComprobante(codigo), MB_ICONINFORMATION, MB_OK);
}

void ComprobanteEnvio::tbtnMapPODClick()
{
    const MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    // Only the presence of a row is checked here. Whether the coordinates are usable is decided in
    // HabilitaMapaPOD, through the button's state.
    if (!pod.isActive() || pod.isEmpty())
        return;
    AbreMapaPosicion(pod.value(u"V_LATITUD"_s).toString(), pod.value(u"V_LONGITUD"_s).toString(),
                     pod.value(u"D_FEC_HORA_ALTA"_s).toString(), pod.value(u"V_NOM"_s).toString(), u"POD"_s, fcdmConsultas->tbConsVarGen);
}
