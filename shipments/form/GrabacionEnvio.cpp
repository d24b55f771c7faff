/*
 * Saves the shown shipment, or its proof of delivery, through server procedures and brings tables
 * and form into line with the answer. GrabaEnvio commits the typed value and calls
 * GrabaTablasEnvio, which posts the pending rows; GrabaEnvioServidor then runs PA_GRABA_ENVIO and
 * passes the outputs to trataError or to one of two success paths. After a refusal the posted rows
 * return to edit mode, so the user can correct them and save again. The outputs due in each case
 * are checked for presence first, and a gap raises an exception. What the server has stored is
 * mirrored locally without being logged as a change.
 */
#include "shipments/form/GrabacionEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/EjecutaServidor.h"
#include "data/ParametrosProcedimiento.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/core/Exception.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaDatosAdicionales.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/TfEnviosBultosEd.h"
#include "shipments/form/ParametrosPaGrabaEnvio.h"
#include "shipments/form/ParametrosPaGrabaPodEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/MuestraErrorAdmision.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"

#include "platform/widgets/Editor.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using dataset::MemTable;

namespace {

bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

void postSiEdita(MemTable& t)
{
    if (editando(t))
        t.post();
}

// A closed or empty table has no row to edit and is left alone. One already in edit or insert is
// not touched either, so its pending values are kept.
void editaSiHayFila(MemTable& t)
{
    if (t.isActive() && !t.isEmpty() && !editando(t))
        t.edit();
}

// Resolves the table names used in the parameter descriptions. Only the tables listed here can
// feed a procedure, so an input taken from another one needs that table added to the list. An
// unknown name raises an exception rather than sending a blank value.
MemTable& tablaMantenimientos(QStringView nombre)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales, &m.tbEnvDestinos, &m.tbEnvPOD})
        if (t->objectName() == nombre)
            return *t;
    throw core::Exception(u"No table "_s + nombre + u" for a procedure's input"_s);
}

// An output the client reads and the server did not send: nothing is written.
void exigeSalidas(const QStringList& faltan)
{
    if (!faltan.isEmpty())
        throw core::Exception(u"El servidor no ha devuelto "_s + (faltan.size() == 1 ? u"el parámetro "_s : u"los parámetros "_s) +
                              faltan.join(u", "_s) + u": no se ha podido completar la grabación."_s);
}

// Runs a procedure that must not run twice: a transport failure after which the server may have
// acted is not sent again and comes back as nullopt.
std::optional<remoting::DataParameterArray> ejecutaSinReenvio(const QString& procedimiento, remoting::DataParameterArray entrada)
{
    // Held in an optional because fClientDataModule may be null. It lives until the function
    // returns, so it covers the whole call.
    std::optional<TfClientDataModule::SinReenvio> sinReenvio;
    if (fClientDataModule)
        sinReenvio.emplace(*fClientDataModule);
    try {
        remoting::DataParameterArray salida;
        EjecutaComandoServidor(procedimiento, std::move(entrada), salida, fcdmMantenimientos->rcRemoteCommand);
        return salida;
    } catch (const std::exception& e) {
        // Only errors for which PeticionPudoLlegar holds are in doubt and end as nullopt. The
        // others are thrown on, and the caller sees an ordinary failure.
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
    }
    return std::nullopt;
}

} // namespace

GrabacionEnvio::GrabacionEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio)
    : m_pagina(pagina), m_presentacion(std::move(presentacion)), m_controles(controles), m_propio(std::move(propio))
{
}

// Tries the controls in the order given and skips null ones. Visibility is asked relative to
// ventana, so a control counts as visible even while the window itself is not shown, but not if it
// sits on a hidden page. With no usable control the focus stays where it is.
void GrabacionEnvio::EnfocaPrimero(const QWidget& ventana, std::initializer_list<QWidget*> controles)
{
    for (QWidget* w : controles) {
        if (w && w->isVisibleTo(&ventana) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// ValorFormulario later hands these amounts to the server as the previous ones. This therefore has
// to run while tbEnvios still holds the stored values; after the user has typed, previous and new
// amounts would be the same.
void GrabacionEnvio::GuardaValoresPrevios()
{
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    m_reembolsoAnterior = e.value(u"F_REEMBOLSO"_s).toDouble();
    m_anticipoAnterior = e.value(u"F_ANTICIPO"_s).toDouble();
    m_cobCliAnterior = e.value(u"F_COB_CLI"_s).toDouble();
    m_porteDebAnterior = e.value(u"F_PORTE_DEB"_s).toDouble();
    if (const QLineEdit* kms = m_controles.envio.edKmsCanDes())
        m_kmsCanDesAnterior = kms->text();
}

// From here on ValorFormulario gives 0 for the four previous amounts, until GuardaValoresPrevios
// runs again.
void GrabacionEnvio::OlvidaValoresPrevios()
{
    m_reembolsoAnterior = m_anticipoAnterior = m_cobCliAnterior = m_porteDebAnterior = 0;
    m_kmsCanDesAnterior = u"0"_s;
}

// Supplies, by name, the procedure inputs that are not taken straight from a table column. The
// names have to match those of the parameter descriptions exactly. One that is not known reaches
// the exception at the end, so a mismatch stops the save instead of sending an empty value.
core::Variant GrabacionEnvio::ValorFormulario(QStringView nombre, bool provisional) const
{
    const EnvioMostrado& envio = m_pagina.modelo;
    const TModoApertura modo = envio.ModoApertura();
    const bool edicion = envio.ModoDatos() == EnvioMostrado::TModoDatos::modEdicion;
    const MemTable& adicionales = fcdmMantenimientos->tbEnvDatosAdicionales;
    // The two extra-data boxes: as checked on a new shipment, as stored on an edited one.
    const auto marca = [&](const QCheckBox* c, const QString& campo) {
        if (edicion)
            return adicionales.value(campo).toBool();
        // A page without the box counts as unchecked.
        return c && c->isChecked();
    };
    if (nombre == u"ReembolsoAnterior"_s)
        return m_reembolsoAnterior;
    if (nombre == u"AnticipoAnterior"_s)
        return m_anticipoAnterior;
    if (nombre == u"CobCliAnterior"_s)
        return m_cobCliAnterior;
    if (nombre == u"PorteDebAnterior"_s)
        return m_porteDebAnterior;
    if (nombre == u"Insercion"_s)
        return envio.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
    if (nombre == u"TipoEnvAnterior"_s)
        return edicion ? fcdmMantenimientos->tbEnvios.value(u"V_TIPO_ENV"_s).toString() : QString();
    if (nombre == u"ModoValidacion"_s)
        return modo == TModoApertura::moaValEnv || modo == TModoApertura::moaValPorDeb;
    if (nombre == u"Provisional"_s)
        return provisional;
    if (nombre == u"DesdeRecogida"_s)
        return modo == TModoApertura::moaRec || modo == TModoApertura::moaInfRec || modo == TModoApertura::moaRecDestinos ||
               modo == TModoApertura::moaInfRecDestinos || modo == TModoApertura::moaContRepRec || modo == TModoApertura::moaContRepRecDest;
    if (nombre == u"RegistroNoImportado"_s)
        return modo == TModoApertura::moaRegNoImp;
    if (nombre == u"EnvioEnRevision"_s)
        return marca(m_controles.envio.chbdbEnvRevision(), u"B_ENV_REVISION"_s);
    if (nombre == u"Almacen"_s)
        return marca(m_controles.envio.chbdbAlmacen(), u"B_ALMACEN"_s);
    throw core::Exception(u"Unknown form value "_s + nombre);
}

// --- the shipment ---

bool GrabacionEnvio::GrabaTablasEnvio(bool provisional)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    try {
        // The procedure's inputs are built from these tables, so values still pending in a row are
        // posted before anything is sent.
        for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvDoc, &m.tbEnvRef})
            postSiEdita(*t);
        if (m.tbEnvDestinos.isActive() && !m.tbEnvDestinos.isEmpty())
            postSiEdita(m.tbEnvDestinos);
        // A deletion is sent as the table's own change and does not go through PA_GRABA_ENVIO.
        if (m_pagina.modelo.ModoDatos() == EnvioMostrado::TModoDatos::modBorrado)
            return GrabaTabla(m.tbEnvios);
        // Login kinds from Other upwards end here, before any call to the server. The comparison
        // relies on the order of the enumeration, so the position of a new kind decides whether it
        // may save.
        if (SesionActiva.TipoLogin >= LoginKind::Other)
            return false;
        return GrabaEnvioServidor(provisional);
    } catch (const EgoDeleteNoExiste& e) {
        // The row to delete no longer exists on the server, so after the message everything is
        // refreshed instead of keeping a row that is out of date.
        MuestraMensaje(rsgError, e.message(), MB_ICONINFORMATION, MB_OK);
        m_controles.refrescaTodo.click();
        return false;
    }
}

// Puts the posted rows back into edit mode with the values typed, after a refusal or a lost
// answer. The destinations are included only in the modes whose traits have destinosRecogida.
void GrabacionEnvio::reabreTablasEnvio()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef})
        editaSiHayFila(*t);
    if (Rasgos(m_pagina.modelo.ModoApertura()).destinosRecogida)
        editaSiHayFila(m.tbEnvDestinos);
}

bool GrabacionEnvio::GrabaEnvioServidor(bool provisional)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // True only if the shipment has several destinations and their table really holds rows.
    // trataError and grabaConTipoAlternativo repeat this test to find the row to correct, so the
    // three have to stay the same.
    const bool destinos = m_pagina.modelo.DestinosMultiples() && m.tbEnvDestinos.isActive() && !m.tbEnvDestinos.isEmpty();
    const OrigenesEntradas origenes{tablaMantenimientos, [this, provisional](QStringView n) { return ValorFormulario(n, provisional); },
                                    destinos};
    const std::optional<remoting::DataParameterArray> salida = ejecutaSinReenvio(u"PA_GRABA_ENVIO"_s, ConstruyeEntradas(EntradasPaGrabaEnvio, origenes));
    // Without an answer neither success nor refusal can be assumed. The user is told to look for
    // the shipment first, because saving again could create it twice.
    if (!salida) {
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle el envío: no se sabe si se ha grabado.\n"
                       "Búsquelo antes de volver a grabarlo; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        reabreTablasEnvio();
        return false;
    }
    // The check goes in two stages. The outputs due in every case come first, before the error
    // code is read; those of a successful save are demanded only once that code is 0, since a
    // refusal need not bring them.
    exigeSalidas(SalidasQueFaltan(SalidasPaGrabaEnvio, *salida, [](CuandoSalida c) { return c == CuandoSalida::Siempre; }));
    const int codigo = ValorParametro(*salida, u"iCodErrorOut").toInt();
    if (codigo != 0)
        return trataError(*salida, codigo, provisional);
    // In these modes the outputs go to trasGrabarSerie and the single-shipment path is skipped.
    // Outputs marked Insercion are demanded only for a new shipment.
    if (Rasgos(m_pagina.modelo.ModoApertura()).destinosRecogida) {
        const bool insercion = m_pagina.modelo.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
        exigeSalidas(SalidasQueFaltan(SalidasPaGrabaEnvio, *salida, [insercion](CuandoSalida c) {
            return c == CuandoSalida::Exito || (insercion && c == CuandoSalida::Insercion);
        }));
        m_propio.trasGrabarSerie(*salida);
        return true;
    }
    trasEnvioUnico(*salida);
    return true;
}

bool GrabacionEnvio::trataError(const remoting::DataParameterArray& salidas, int codigo, bool provisional)
{
    // Code 17 comes with a further identifier, which the message below needs, so its presence is
    // checked before anything else happens.
    if (codigo == 17)
        exigeSalidas(SalidasQueFaltan(SalidasPaGrabaEnvio, salidas, [](CuandoSalida c) { return c == CuandoSalida::Error17; }));
    // Done before any message or question, so the rows are editable again whichever way this
    // method ends.
    reabreTablasEnvio();
    if (codigo == 40 && !m_conTipoAlternativo) {
        // An empty result means there was no other service type to offer, and the usual message
        // follows. A value, true or false, is the final outcome and is returned without that
        // message.
        if (const std::optional<bool> grabado = grabaConTipoAlternativo(provisional))
            return *grabado;
    }
    QString texto = QString::number(codigo);
    // With iIdNoAdmOut 5 the text becomes "17 - 5"; any other code is passed on alone.
    if (codigo == 17)
        texto += u" - "_s + QString::number(ValorParametro(salidas, u"iIdNoAdmOut").toInt());
    MuestraErrorAdmision(texto, fcdmConsultas->tbConsVarGenNoAdmisionEnvios);
    // The refused field takes the focus: the shown destination's in a series.
    if (const std::optional<QString> campo = CampoErrorAdmision(codigo)) {
        TfcdmMantenimientos& m = *fcdmMantenimientos;
        const bool destinos = m_pagina.modelo.DestinosMultiples() && m.tbEnvDestinos.isActive() && !m.tbEnvDestinos.isEmpty();
        widgets::Editor::focusBound(&m_pagina.ventana, (destinos ? m.tbEnvDestinos : m.tbEnvios).objectName(), *campo);
    }
    return false;
}

// Code 40: the service type is not admitted for the shipment, and the general variable
// "TipoServAlt830" may name the one to use instead: nothing when there is none (or it is the one
// refused), false, silently, when the user declines, else the result of the save with it.
std::optional<bool> GrabacionEnvio::grabaConTipoAlternativo(bool provisional)
{
    MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    const QString alternativo = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"TipoServAlt830"_s).toString().trimmed();
    // A code missing from the service types is treated as if none were configured. locate also
    // leaves the table on the row found, and the description is read from there.
    if (alternativo.isEmpty() || !tipos.isActive() || !tipos.locate(u"V_COD"_s, core::Variant(alternativo)))
        return std::nullopt;
    const QString descripcion = tipos.value(u"V_DES"_s).toString();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const bool destinos = m_pagina.modelo.DestinosMultiples() && m.tbEnvDestinos.isActive() && !m.tbEnvDestinos.isEmpty();
    // The type is changed in the row that was refused: the current destination in a series,
    // otherwise the shipment itself.
    MemTable& fila = destinos ? m.tbEnvDestinos : m.tbEnvios;
    const QString actual = fila.value(u"V_COD_TIPO_SERV"_s).toString();
    if (actual == alternativo)
        return std::nullopt;
    const QString pregunta = u"El servidor no admite el envío con el tipo de servicio %1.\n¿Desea grabarlo con el tipo de servicio %2 - %3?"_s
                                 .arg(actual, alternativo, descripcion);
    if (MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return false;
    // tbEnvios is normally in edit mode by now, but reabreTablasEnvio reopens the destinations
    // only in some modes, and setting the value needs an editable row.
    editaSiHayFila(fila);
    fila.setValue(u"V_COD_TIPO_SERV"_s, alternativo);
    // A second refusal of the same kind shows its message.
    m_conTipoAlternativo = true;
    // Cleared on return and also if the save throws, so that a later save can offer the
    // alternative again. While it is set, trataError does not come back here, which limits the
    // repetition to one.
    const auto fin = qScopeGuard([this] { m_conTipoAlternativo = false; });
    return GrabaTablasEnvio(provisional);
}

// Makes the local table follow the return number from the server: a number creates the row or
// overwrites the present one, and an empty string deletes it. The value comes from the server, so
// it must not remain as a change to be sent; logging is off meanwhile and the log is emptied at
// the end.
void GrabacionEnvio::EscribeAlbaranDevolucion(const QString& albaranDev)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable& devolucion = m.tbEnvAlbDev;
    {
        // The inner block ends before clearChanges is called, so by then the logging setting is
        // restored and the controls are released, even when no row was written.
        const dataset::FrozenControls quietos(devolucion);
        const bool registra = devolucion.logChanges();
        devolucion.setLogChanges(false);
        const auto restaura = qScopeGuard([&] { devolucion.setLogChanges(registra); });
        if (!albaranDev.isEmpty()) {
            if (!devolucion.isActive())
                AbreTablaVacia(devolucion);
            if (devolucion.isEmpty())
                devolucion.append();
            else
                devolucion.edit();
            // The key is copied from tbEnvios, so the server's outputs must already be in that
            // row, as trasEnvioUnico arranges.
            for (const QString& c : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s})
                devolucion.setValue(c, m.tbEnvios.value(c));
            devolucion.setValue(u"V_ALBARAN_DEV"_s, albaranDev);
            devolucion.setValue(u"D_FECHA"_s, core::Variant::null());
            devolucion.post();
        } else if (devolucion.isActive() && !devolucion.isEmpty()) {
            devolucion.deleteRecord();
        }
    }
    if (devolucion.isActive())
        devolucion.clearChanges();
}

// Follows up the save of a single shipment. The order matters: the outputs are written to the row
// first, because the return number, the documents and the final permission check all read the key
// from it.
void GrabacionEnvio::trasEnvioUnico(const remoting::DataParameterArray& salidas)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const EnvioMostrado& envio = m_pagina.modelo;
    const bool insercion = envio.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
    exigeSalidas(SalidasQueFaltan(SalidasPaGrabaEnvio, salidas, [insercion](CuandoSalida c) {
        return c == CuandoSalida::Exito || c == CuandoSalida::EnvioUnico || (insercion && c == CuandoSalida::Insercion);
    }));

    // The row as the server stored it; what it computed is mirrored without logging.
    SalidasDevueltas devueltas(salidas);
    const std::span<const int> columnas = ColumnasSalidas(SalidasPaGrabaEnvio, m.tbEnvios);
    std::vector<CampoEscrito> escritos;
    escritos.reserve(SalidasPaGrabaEnvio.size());
    for (size_t i = 0; i < SalidasPaGrabaEnvio.size(); ++i) {
        const SalidaProcedimiento& s = SalidasPaGrabaEnvio[i];
        // columnas runs parallel to SalidasPaGrabaEnvio, and a negative entry marks an output with
        // no column in tbEnvios. Outputs meant for a new shipment are left out on an edit, so that
        // they do not overwrite the stored values.
        if (columnas[i] < 0 || (s.cuando == CuandoSalida::Insercion && !insercion))
            continue;
        // Only the address of each value is kept, so devueltas has to stay alive and unchanged
        // until the row has been written.
        escritos.push_back({columnas[i], &devueltas.referencia(QLatin1StringView(s.nombre))});
    }
    {
        // The bound controls read the row once, when it is written.
        const dataset::FrozenControls quietos(m.tbEnvios);
        EscribeSinRegistrar(m.tbEnvios, escritos);
    }

    EscribeAlbaranDevolucion(devueltas.valor(u"vAlbaranDevOut").toString());

    m_presentacion.habilitaPais();
    m_presentacion.habilitaRetorno();
    m_presentacion.configuraFranjaHoraria();
    m_presentacion.habilitaPagosAduana();
    m_presentacion.muestraDescripciones(m.tbEnvios.isEmpty());
    // The rows now agree with the server. Changes left in the log would still count as pending.
    for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef})
        t->clearChanges();

    // The shipment is saved at this point. A refusal of its state is reported but does not undo
    // the save or stop the steps that follow.
    const int errorEstado = devueltas.valor(u"iCodErrorEstOut").toInt();
    if (errorEstado != 0)
        MuestraErrorEstado(QString::number(errorEstado));

    const TModoApertura modo = envio.ModoApertura();
    const double kms = devueltas.valor(u"fKmsManOut").toDouble();
    // The kilometre charge is offered only for a value other than 0, and not when validating,
    // importing a record or editing. With 12.5 the message reads "fKmsMan: 12.50", with the
    // decimal sign of the locale. A non-empty answer brings the charges page to the front if it is
    // among the visible ones.
    if (modo != TModoApertura::moaValEnv && modo != TModoApertura::moaValPorDeb && modo != TModoApertura::moaRegNoImp &&
        envio.ModoDatos() != EnvioMostrado::TModoDatos::modEdicion && kms != 0) {
        const QString mensaje = u"fKmsMan: "_s + QLocale().toString(kms, 'f', 2);
        envios::PaginaCargos& cargos = m_controles.cargos;
        if (!PreguntaCargoKms(mensaje).isEmpty() && cargos.VisibleEnPaginas())
            cargos.Paginas()->setCurrentWidget(&cargos);
    }

    m_propio.recuerdaGuardado();
    m_controles.documentos.TransfiereDocumentos(m.tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                             m.tbEnvios.value(u"V_COD_AGE_ORI"_s).toString(), 0, m.tbEnvios.value(u"V_ALBARAN"_s).toString());

    if (envio.ModoDatos() == EnvioMostrado::TModoDatos::modEdicion) {
        const MemTable& e = m.tbEnvios;
        const auto v = [&e](const QString& c) { return e.value(c).toString(); };
        // An edit may have changed the agencies, the customer or the type on which this permission
        // depends, so it is asked again with the saved values. If it is lost the tables are
        // closed, and GrabaEnvio recognises that by tbEnvios no longer being active.
        if (!PuedeVerEnvio(v(u"V_COD_AGE_CARGO"_s), v(u"V_COD_AGE_ORI"_s), v(u"V_COD_AGE_DES"_s), v(u"V_COD_CLI"_s), v(u"V_COD_CLI_DEP"_s),
                           v(u"V_TIPO_ENV"_s))) {
            MuestraMensaje(rsgError, u"El usuario ya no tiene permiso para ver el envío que acaba de modificar"_s, MB_ICONERROR, MB_OK);
            m_presentacion.cierraTablas(true);
        }
    }
}

// --- the save command ---

bool GrabacionEnvio::GrabaEnvio(bool provisional)
{
    // Leaving the edited control stores its value in its column (and runs its exit rules).
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* editor = dynamic_cast<widgets::Editor*>(w)) {
            editor->commitTyped();
            break;
        }
    }
    const envios::PaginaEnvio& pagina = m_controles.envio;
    EnfocaPrimero(m_pagina.ventana, {pagina.Datos().chbdbAcuse(), pagina.Adicionales().cdbeCampo(1), pagina.Datos().chbdbAcuseDestinos()});

    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    const TModoApertura modo = m_pagina.modelo.ModoApertura();
    // In the two validation modes saving is what validates the shipment. The flag has to be in the
    // row before GrabaTablasEnvio posts it, and the row must be editable to take it.
    if (modo == TModoApertura::moaValEnv || modo == TModoApertura::moaValPorDeb) {
        editaSiHayFila(m.tbEnvios);
        m.tbEnvios.setValue(u"B_VALIDADO"_s, true);
    }
    bool grabado = false;
    if (modo == TModoApertura::moaRegNoImp) {
        const MemTable& bultos = c.tbConsEnviosNoImpBultos;
        // A record without packages, or with packages that BultosValidos accepts for the count in
        // I_BUL, is saved at once. Otherwise the user has to agree to consolidate and then
        // complete editaBultos; if either fails, grabado stays false and nothing is sent.
        if (!bultos.isActive() || bultos.isEmpty() || TfEnviosBultosEd::BultosValidos(m.tbEnvBultosConsolidar, m.tbEnvios.value(u"I_BUL"_s).toInt()))
            grabado = GrabaTablasEnvio(provisional);
        else if (MuestraMensaje(rsgConfirmacion, u"Parece que hay bultos pendientes de consolidar.\n¿desea consolidarlos?"_s, MB_ICONQUESTION,
                                MB_YESNO) == IDYES &&
                 m_propio.editaBultos())
            grabado = GrabaTablasEnvio(provisional);
    } else {
        grabado = GrabaTablasEnvio(provisional);
    }
    // The message for the failure has already been shown where it arose, or the user declined, so
    // nothing more is said here.
    if (!grabado)
        return false;
    // The tables may have closed: the user can no longer see the edited shipment.
    if (!m.tbEnvios.isActive())
        return true;

    const PresentacionEnvio& p = m_presentacion;
    // For these modes trasGrabarSerie has already run inside the save. This branch therefore only
    // updates icons and buttons, and neither ends the editing nor calls trasGrabarEnModo.
    if (Rasgos(modo).destinosRecogida) {
        m_controles.envio.ActualizaIconosAvisos();
        p.muestraGenEtiqDev();
        p.muestraGenRecogida();
        p.habilitaRecogidaAsociada();
    } else {
        p.muestraCodigo();
        p.activaEdicion(false);
        refrescaPresentacion();
        p.muestraGenEtiqDev();
        p.muestraGenRecogida();
        p.habilitaRecogidaAsociada();
        trasGrabarEnModo();
    }
    m_propio.muestraAutorizacionCargoCliente(false);
    m_controles.partesCobertura.HabilitaBotonesPartesCobertura();
    m_controles.garantias.HabilitaBotonesGarantias();
    return true;
}

// Brings the parts of the form that depend on the saved row up to date. GrabaEnvio reaches it only
// with tbEnvios still open and after editing has been switched off.
void GrabacionEnvio::refrescaPresentacion()
{
    const PresentacionEnvio& p = m_presentacion;
    p.muestraPendienteValidar();
    p.muestraModificacionDestinatario();
    p.muestraCambioFechaCliente();
    p.muestraImportes();
    m_controles.envio.ActualizaIconosAvisos();
    m_controles.envio.RestauraTabStopEnvio();
    m_controles.estados.HabilitaNuevoEstado();
    p.configuraPestanas();
}

// Settles what the save means for the place the shipment was opened from: a list, an import record
// or a pickup. Modes without a case need no follow-up.
void GrabacionEnvio::trasGrabarEnModo()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    EnvioMostrado& envio = m_pagina.modelo;
    const TModoApertura modo = envio.ModoApertura();
    switch (modo) {
    case TModoApertura::moaEnvio:
    case TModoApertura::moaEnvAcuse:
    case TModoApertura::moaEnvRetorno:
    case TModoApertura::moaEnvDevuelto:
    case TModoApertura::moaEnvRecanalizado:
    case TModoApertura::moaIncidencia:
    case TModoApertura::moaTrazabilidad:
    case TModoApertura::moaTrazabilidadRep:
    case TModoApertura::moaCargo:
        // However it was reached, once saved it is shown as an ordinary shipment.
        envio.setModoApertura(TModoApertura::moaEnvio);
        break;
    case TModoApertura::moaValEnv:
    case TModoApertura::moaValPorDeb: {
        // The shipment leaves the list of those pending validation.
        MemTable& lista = modo == TModoApertura::moaValEnv ? c.tbInfValEnv : c.tbInfValPorDeb;
        if (lista.isActive() && !lista.isEmpty()) {
            // Logging is off while the row is removed, so it leaves only the local list and is not
            // recorded as a deletion to send. The row removed is the current one, so the list must
            // still be on the shipment that was opened from it.
            const bool registra = lista.logChanges();
            lista.setLogChanges(false);
            const auto restaura = qScopeGuard([&] { lista.setLogChanges(registra); });
            lista.deleteRecord();
        }
        break;
    }
    case TModoApertura::moaRegNoImp: {
        // The packages are consolidated before the record they came with is deleted.
        if (c.tbConsEnviosNoImpBultos.isActive() && !c.tbConsEnviosNoImpBultos.isEmpty())
            m_propio.consolidaBultos();
        const bool cliente = SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
        MemTable& registro = cliente ? m.tbEnviosNoImpCliDep : m.tbEnviosNoImp;
        if (registro.isActive() && !registro.isEmpty()) {
            registro.deleteRecord();
            // Unlike the validation lists, this table is saved after the deletion, so the removal
            // is sent on and does not stay local.
            GrabaTabla(registro);
        }
        break;
    }
    case TModoApertura::moaRec:
    case TModoApertura::moaInfRec:
    case TModoApertura::moaContRepRec: {
        const MemTable& e = m.tbEnvios;
        // The code is the three parts of the key joined without a separator: 001, 002 and 12345
        // give 00100212345.
        const QString codEnvio = e.value(u"V_COD_AGE_CARGO"_s).toString() + e.value(u"V_COD_AGE_ORI"_s).toString() + e.value(u"V_ALBARAN"_s).toString();
        m_propio.setCodEnvio(codEnvio);
        const QString codRecogida = m_propio.codRecogida();
        // A refused link is said; the shipment stays saved, not shown as linked.
        if (!m_propio.asignaEnvioRecogida(codEnvio, codRecogida, m_propio.estadoRealizadoRec()))
            break;
        // The link has been accepted by now, so both sides are only mirrored here: the pickup code
        // in the shipment and the shipment code in the pickup. Neither is logged as a change.
        EscribeSinRegistrar(m.tbEnvios, {u"V_COD_REC_ASOC"_s}, {core::Variant(codRecogida)});
        // Each of the three modes opens from its own table of pickups, and the code goes into the
        // current row of that one.
        MemTable& recogidas = modo == TModoApertura::moaRec ? m.tbRecogidas : modo == TModoApertura::moaInfRec ? c.tbInfRecogidas : c.tbConsRecogidasRep;
        if (recogidas.isActive() && !recogidas.isEmpty())
            EscribeSinRegistrar(recogidas, {u"V_COD_ENV"_s}, {core::Variant(codEnvio)});
        break;
    }
    default:
        break;
    }
}

// --- the proof of delivery ---

bool GrabacionEnvio::GrabaPODEnvio(int& codigoInfo)
{
    // Posted first, because the procedure's inputs are taken from the table. GrabaPODServidor puts
    // the row back into edit mode if the server refuses it.
    postSiEdita(fcdmMantenimientos->tbEnvPOD);
    return GrabaPODServidor(codigoInfo);
}

// True means that the proof of delivery is stored, even when the state that goes with it was
// refused. codigoInfo stays 0 unless the server sends a numeric code and there is no state error
// to show.
bool GrabacionEnvio::GrabaPODServidor(int& codigoInfo)
{
    codigoInfo = 0;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    // This procedure takes its inputs from tables only, so any request for a form value is
    // answered with an exception.
    const OrigenesEntradas origenes{tablaMantenimientos, [](QStringView n) -> core::Variant {
                                        throw core::Exception(u"Unknown form value "_s + n);
                                    }};
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_POD_ENVIO"_s, ConstruyeEntradas(EntradasPaGrabaPodEnvio, origenes));
    exigeSalidas(SalidasQueFaltan(SalidasPaGrabaPodEnvio, salida, [](CuandoSalida c) { return c == CuandoSalida::Siempre; }));
    const int codigo = ValorParametro(salida, u"iCodErrorOut").toInt();
    // The row is reopened after the message, so the user can correct it and try again. The outputs
    // of a successful save are not demanded in this case.
    if (codigo != 0) {
        MuestraErrorPOD(QString::number(codigo));
        editaSiHayFila(pod);
        return false;
    }
    const bool insercion = m_pagina.modelo.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
    exigeSalidas(SalidasQueFaltan(SalidasPaGrabaPodEnvio, salida, [insercion](CuandoSalida c) {
        return c == CuandoSalida::Exito || (insercion && c == CuandoSalida::Insercion);
    }));
    // The creation time is the one set by the server. It is written only for a new shipment and
    // without logging, and the log is then emptied because the row matches what is stored.
    if (insercion)
        EscribeSinRegistrar(pod, {u"D_FEC_HORA_ALTA"_s}, {ValorParametro(salida, u"dFecHoraAltaOut")});
    pod.clearChanges();
    const int errorEstado = ValorParametro(salida, u"iCodErrorEstOut").toInt();
    // State error 7 is not shown, and the information code is still read after it. Any other code
    // except 0 is shown, and the method returns with codigoInfo at 0.
    if (errorEstado != 0 && errorEstado != 7) {
        MuestraErrorEstado(QString::number(errorEstado));
        return true;
    }
    // A code that is no number leaves 0.
    bool esNumero = false;
    const int info = ValorParametro(salida, u"iCodInfoEstOut").toString().toInt(&esNumero);
    if (esNumero)
        codigoInfo = info;
    return true;
}
