/*
 * Edits, copies, saves and deletes the shown pickup together with its notices, references and
 * destinations. A save posts the pending rows, checks them, sends whole tables to the server in
 * one GrabaRecogida call and writes the returned codes and amounts back into the local rows. The
 * opening mode then decides whether the form stays, ends its modal loop or closes. A refused save
 * puts the tables back into edit mode so that entry can go on. The form itself is reached only
 * through the callbacks in m_contexto.
 */
#include "pickups/form/GrabacionRecogida.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/routines/ErroresRecogida.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "service/IntegerArray.h"
#include "service/RecDestinosOutStructArray.h"

#include <QtCore/QScopeGuard>

#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// Insert counts as editing: a new row is posted like a changed one, and is not put into edit mode
// again.
bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

void postSiEdita(MemTable* t)
{
    if (t && editando(*t))
        t->post();
}

// A row already being edited or inserted is left alone, so its pending values are not disturbed.
void editaSiHayFila(MemTable* t)
{
    if (t && t->isActive() && !t->isEmpty() && !editando(*t))
        t->edit();
}

// The row of the notices or references: appended when missing, else into edit mode.
void editaOAnade(MemTable* t)
{
    if (!t)
        return;
    if (!t->isActive())
        AbreTablaVacia(*t);
    if (t->isEmpty())
        t->append();
    else if (!editando(*t))
        t->edit();
}

// The whole table in the stream format: schema and every row.
QByteArray flujo(const MemTable* t)
{
    return t ? dataset::TableStream::write(*t, {}) : QByteArray();
}

// Named once for Graba and for the repeated save in enviaRecogida, which both have to close the
// form in this case.
const RasgosModoAperturaRecogidas::TrasGrabar trasGrabarCierra = RasgosModoAperturaRecogidas::TrasGrabar::Cierra;

} // namespace

GrabacionRecogida::GrabacionRecogida(Contexto contexto) : m_contexto(std::move(contexto)) {}

void GrabacionRecogida::VaciaDestinosBorrados()
{
    m_contexto.recogida.VaciaDestinosBorrados();
}

// --- Edit and Copy ---

void GrabacionRecogida::Edita()
{
    RecogidaMostrada& r = m_contexto.recogida;
    if (!r.Cargado())
        return;
    llama(m_contexto.confirmaEscrito);
    // In moaValRec the permission check is skipped. Otherwise a missing states table counts as a
    // refusal, and a closed one gets this pickup's parameters before PuedeModificarRecogida uses
    // it.
    if (r.ModoApertura() != moaValRec) {
        MemTable* estados = r.Tabla(FuenteRecogida::Estados);
        if (estados && !estados->isActive())
            r.AsignaParametros(*estados);
        if (!estados
            || !PuedeModificarRecogida(r.Consultas(), u"El usuario no tiene permisos para modificar esta recogida"_s, r.Recogidas(),
                                       *estados)) {
            llama(m_contexto.enfocaCodigo);
            return;
        }
    }
    llama(m_contexto.preparaBusquedas);
    r.Recogidas().edit();
    // A Tralvo pickup's destinations are not put into edit mode here, and ConstruyePeticion does
    // not send them either.
    if (!r.Tralvo())
        editaSiHayFila(r.Destinos());
    editaOAnade(r.Tabla(FuenteRecogida::Avisos));
    editaOAnade(r.Tabla(FuenteRecogida::Ref));
    r.setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecEdicion);
    // The starting values are taken after the notices and references have been given a row, so an
    // appended row is already there when they are stored.
    llama(m_contexto.guardaValoresIniciales);
    llama(m_contexto.muestraDestinos);
    llama(m_contexto.habilitaEdicion, true);
    // The order matters: CopiaDestinoNoImportado does nothing unless a destination row is being
    // edited, so the new row has to come first and the display of the copied values last.
    if (r.ModoApertura() == moaRecDestinoNoImp) {
        llama(m_contexto.nuevoDestino);
        CopiaDestinoNoImportado();
        llama(m_contexto.muestraDestinoCopiado);
    }
}

void GrabacionRecogida::CopiaDestinoNoImportado()
{
    static const QStringList campos{
        u"V_NOM"_s,           u"V_TIPO_VIA"_s,         u"V_DIR"_s,              u"V_NUM"_s,
        u"V_PISO"_s,          u"V_POB"_s,              u"V_CP"_s,               u"V_TLF"_s,
        u"V_COD_PRO"_s,       u"V_COD_AGE"_s,          u"V_OBS"_s,              u"V_COD_TIPO_SERV"_s,
        u"V_REF"_s,           u"I_BUL"_s,              u"F_PESO"_s,             u"F_REEMBOLSO"_s,
        u"F_VALOR"_s,         u"F_COB_CLI"_s,          u"B_ACUSE"_s,            u"B_RETORNO"_s,
        u"B_GEST_DES"_s,      u"B_SABADO"_s,           u"V_COD_PAIS"_s,         u"V_DES_MOVILES"_s,
        u"V_DES_DIR_EMAILS"_s, u"B_DES_ALTA_SMS"_s,    u"B_DES_ALTA_EMAIL"_s,   u"B_DES_FIN_SMS"_s,
        u"B_DES_FIN_EMAIL"_s, u"B_DES_INCI_SMS"_s,     u"B_DES_INCI_EMAIL"_s,   u"B_DES_RES_INCI_SMS"_s,
        u"B_DES_RES_INCI_EMAIL"_s, u"B_DES_REP_SMS"_s, u"B_DES_REP_EMAIL"_s,    u"F_PORTE_DEB"_s,
        u"F_BASE_IMP"_s,      u"F_IMPUESTO"_s,         u"V_CAMPO_1"_s,          u"V_CAMPO_2"_s,
        u"V_CAMPO_3"_s,       u"V_CAMPO_4"_s,          u"B_CAMPO_5"_s,          u"SD_HORA_CONC_INI"_s,
        u"SD_HORA_CONC_FIN"_s, u"V_FRANJA_HORARIA"_s,  u"V_COD_SAL_RUTA"_s};
    const MemTable& origen = m_contexto.recogida.Mantenimientos().tbRecDestinosNoImp;
    MemTable* destinos = m_contexto.recogida.Destinos();
    if (!destinos || !editando(*destinos) || !origen.isActive() || origen.isEmpty())
        return;
    // A column missing from either table is skipped, so the two need not have the same columns.
    // Values the new row already had in skipped columns stay.
    for (const QString& c : campos)
        if (origen.hasField(c) && destinos->hasField(c))
            destinos->setValue(c, origen.value(c));
}

void GrabacionRecogida::Copia()
{
    RecogidaMostrada& r = m_contexto.recogida;
    if (!r.Cargado() || !r.Propia(u"V_COD_AGE_CARGO"_s))
        return;
    // The mode is set before the callback runs, so that it finds moaRecCopia and not the mode the
    // form was opened with.
    r.setModoApertura(moaRecCopia);
    llama(m_contexto.nuevo);
}

// --- Save ---

bool GrabacionRecogida::Graba()
{
    // The mode is read before saving because the save can change it. A form opened as
    // moaBusqRecNoGen, for example, is moaRecRecogida afterwards, and the closing decision has to
    // follow the first one.
    const TModoAperturaRecogidas modo = m_contexto.recogida.ModoApertura();
    const bool grabado = GrabaRecogidaActual();
    if (grabado && Rasgos(modo).trasGrabar == trasGrabarCierra)
        llama(m_contexto.cierra);
    return grabado;
}

bool GrabacionRecogida::GrabaRecogidaActual()
{
    RecogidaMostrada& r = m_contexto.recogida;
    llama(m_contexto.confirmaEscrito);
    MemTable& recogidas = r.Recogidas();
    // Saving in moaValRec is what validates the pickup: the flag is set before the row is posted
    // and sent, so it travels with the other data.
    if (r.ModoApertura() == moaValRec) {
        editaSiHayFila(&recogidas);
        recogidas.setValue(u"B_VALIDADA"_s, true);
    }
    // After a refusal nothing below runs: the mode, the source lists and the ids of the deleted
    // destinations stay as they were, so the next attempt sends those ids again.
    if (!aplicaCambiosRecogida())
        return false;
    // The pickup now exists, so its row leaves the list of those not generated. The mode changes
    // before the switch below, which therefore follows the rules of moaRecRecogida.
    if (r.ModoApertura() == moaBusqRecNoGen) {
        MemTable& noGen = r.Mantenimientos().tbRecogidasNoGen;
        if (noGen.isActive() && !noGen.isEmpty()) {
            noGen.deleteRecord();
            GrabaTabla(noGen);
        }
        r.setModoApertura(moaRecRecogida);
    }
    const TModoAperturaRecogidas modo = r.ModoApertura();
    using G = RasgosModoAperturaRecogidas::TrasGrabar;
    switch (Rasgos(modo).trasGrabar) {
    case G::Nada:
        llama(m_contexto.muestraRecogida);
        // From here on, a form that stays open works as an ordinary pickup. A Tralvo pickup keeps
        // its mode.
        if (!r.Tralvo())
            r.setModoApertura(moaRecRecogida);
        break;
    case G::TerminaModal:
        llama(m_contexto.terminaModal, true);
        break;
    case G::Cierra: {
        // The entry ended with its save: closing the form asks nothing more.
        r.setEditando(false);
        // The processed row leaves the list the form was opened from.
        MemTable* lista = nullptr;
        TfcdmMantenimientos& m = r.Mantenimientos();
        if (modo == moaRecRegNoImp)
            lista = &m.tbRecogidasNoImp;
        else if (modo == moaInfRecNoGen)
            lista = &m.tbRecogidasNoGen;
        else if (modo == moaRecDestinoNoImp)
            lista = &m.tbRecDestinosNoImp;
        // The row removed is the list's current one, so the list must still stand on the row the
        // form was opened from. GrabaTabla then applies the deletion.
        if (lista && lista->isActive() && !lista->isEmpty()) {
            lista->deleteRecord();
            GrabaTabla(*lista);
        }
        MemTable& validacion = r.Consultas().tbInfValRec;
        if (modo == moaValRec && validacion.isActive() && !validacion.isEmpty()) {
            // This row is only taken off the screen list: with change logging off, its deletion is
            // not kept as a pending change. The guard restores the earlier setting even if
            // deleteRecord throws.
            const bool registra = validacion.logChanges();
            validacion.setLogChanges(false);
            const auto restaura = qScopeGuard([&] { validacion.setLogChanges(registra); });
            validacion.deleteRecord();
        }
        break;
    }
    }
    llama(m_contexto.muestraAutorizacionCargoCliente, false);
    // The server has handled these ids by now; kept longer, they would be sent again with the next
    // save.
    VaciaDestinosBorrados();
    return true;
}

QList<MemTable*> GrabacionRecogida::tablasGrabadas() const
{
    // TablasEntrada may hold null entries, and they are removed here because the list is also
    // handed to ControlesSuspendidos.
    QList<MemTable*> tablas = m_contexto.recogida.TablasEntrada();
    tablas.removeAll(nullptr);
    return tablas;
}

void GrabacionRecogida::posteaTablas()
{
    for (MemTable* t : tablasGrabadas())
        postSiEdita(t);
}

bool GrabacionRecogida::aplicaCambiosRecogida()
{
    RecogidaMostrada& r = m_contexto.recogida;
    // A deletion goes through the pickup table alone, while a new or changed pickup goes through
    // enviaRecogida with its related tables. Only EgoDeleteNoExiste is handled here, by refreshing
    // everything; other exceptions, such as a missing required field, go on to the caller.
    try {
        if (r.ModoDatos() == RecogidaMostrada::TModoDatosRecogidas::modRecBorrado) {
            posteaTablas();
            return GrabaTabla(r.Recogidas());
        }
        return enviaRecogida();
    } catch (const EgoDeleteNoExiste& e) {
        MuestraMensaje(rsgError, e.message(), MB_ICONINFORMATION, MB_OK);
        llama(m_contexto.refrescaTodo);
        return false;
    }
}

// Reads the tables as they stand, so pending edits have to be posted first. The code comes from
// codigoEscrito when that callback is set, otherwise from the pickup's key.
GrabacionRecogida::Peticion GrabacionRecogida::ConstruyePeticion() const
{
    const RecogidaMostrada& r = m_contexto.recogida;
    Peticion p;
    p.strCodReservado = m_contexto.codigoEscrito ? m_contexto.codigoEscrito() : r.Clave();
    // Outside edit mode this stays empty.
    if (r.ModoDatos() == RecogidaMostrada::TModoDatosRecogidas::modRecEdicion)
        p.strTipoRecOld = r.Valor(u"V_TIPO_REC"_s);
    p.boRegNoImp = r.ModoApertura() == moaRecRegNoImp;
    p.bRecogida = flujo(&r.Recogidas());
    p.bRecAvisos = flujo(r.Tabla(FuenteRecogida::Avisos));
    p.bRecRef = flujo(r.Tabla(FuenteRecogida::Ref));
    // For a Tralvo pickup bRecDestinos keeps its initial value.
    if (!r.Tralvo())
        p.bRecDestinos = flujo(r.Destinos());
    p.arrBorrRecDestinos = r.DestinosBorrados();
    p.strLogicalNameRec = r.Recogidas().logicalName();
    p.boModoVal = r.ModoApertura() == moaValRec;
    return p;
}

// An empty result means that the request may have reached the server but its answer was lost. That
// differs from a Resultado with Result false, which is a definite refusal.
std::optional<GrabacionRecogida::Resultado> GrabacionRecogida::llamaServidor(const Peticion& p) const
{
    std::optional<TfClientDataModule::SinReenvio> sinReenvio;
    // The guard lives until the function returns, so it covers both the creation of the service
    // and the call.
    sinReenvio.emplace(*fClientDataModule);
    // The array is passed even when no destination was deleted; it is then simply empty.
    std::optional<IntegerArray> borrados = IntegerArray();
    for (const int id : p.arrBorrRecDestinos)
        borrados->AddValue(id);
    std::optional<RecDestinosOutStructArray> destinos;
    Resultado s;
    try {
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        s.Result = fClientDataModule->ServicioMantenimientos()->GrabaRecogida(
            p.strCodReservado, p.strTipoRecOld, p.boRegNoImp, p.bRecogida, p.bRecAvisos, p.bRecRef, p.bRecDestinos, borrados,
            p.strLogicalNameRec, p.boModoVal, s.intCodErrorOut, s.intIdNoAdmOut, s.intCodErrorEstOut, s.strCodOut, s.dtFecHoraAltaOut,
            s.strGuidOut, s.strTipoRecOut, s.strCodAgeOriOut, s.strCodProOriOut, s.strCodAgeDesOut, s.strCodProDesOut, s.dPorteDebOut,
            destinos, s.strCodEnvOut);
    } catch (const std::exception& e) {
        // When the request cannot have arrived, the exception goes on as an ordinary failure.
        // Otherwise the outcome is unknown and the caller must not treat it as refused.
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
        return std::nullopt;
    }
    // The server may return no destinations array at all; the loop then does not run and
    // arrRecDestinosOut stays empty.
    for (int i = 0; destinos && i < destinos->Count(); ++i) {
        const RecDestinosOutStruct& d = *destinos->ItemAt(i);
        s.arrRecDestinosOut.append({d.intId, d.intIdOut, d.dPorteDebOut, d.strCodProOut, d.strCodAgeOut, d.intCodErrorOut, d.intIdNoAdmOut});
    }
    return s;
}

// Posting took the rows out of edit mode, so a save that did not go through has to bring them
// back. With destinos false, the destinations stay posted.
void GrabacionRecogida::reeditaTablas(bool destinos)
{
    RecogidaMostrada& r = m_contexto.recogida;
    for (MemTable* t : {&r.Recogidas(), r.Tabla(FuenteRecogida::Avisos), r.Tabla(FuenteRecogida::Ref)})
        editaSiHayFila(t);
    if (destinos && !r.Tralvo())
        editaSiHayFila(r.Destinos());
}

namespace {

// The first of a row's parcels and service type that a shipment could not be made without.
std::optional<QString> faltaDatoEnvio(const MemTable& t, int fila)
{
    // Parcels are checked first: a row with 0 parcels and no service type reports I_BUL. With 1
    // parcel and a type made only of spaces, it reports V_COD_TIPO_SERV.
    if (t.valueAt(fila, t.fieldIndex(u"I_BUL"_s)).toInt() < 1)
        return u"I_BUL"_s;
    if (t.valueAt(fila, t.fieldIndex(u"V_COD_TIPO_SERV"_s)).toString().trimmed().isEmpty())
        return u"V_COD_TIPO_SERV"_s;
    return std::nullopt;
}

EgoCampoRequerido campoRequerido(const MemTable& t, const QString& campo)
{
    return EgoCampoRequerido::crea(t.fields().at(t.fieldIndex(campo)).displayLabel(), t.objectName(), campo);
}

} // namespace

// Runs on posted rows, before anything is sent. On the first missing value it returns the tables
// to edit mode and throws, so the request is never built.
void GrabacionRecogida::compruebaDatosEnvios()
{
    RecogidaMostrada& r = m_contexto.recogida;
    const MemTable& recogidas = r.Recogidas();
    // A Tralvo or web-scheduled pickup has neither field to type.
    if (r.Tralvo() || !recogidas.isActive() || recogidas.isEmpty() || recogidas.value(u"B_REC_PROG_WEB"_s).toBool())
        return;
    // recNo counts from 1 and valueAt from 0, so record 1 is read as row 0.
    if (const std::optional<QString> campo = faltaDatoEnvio(recogidas, recogidas.recNo() - 1)) {
        reeditaTablas(true);
        throw campoRequerido(recogidas, *campo);
    }
    const MemTable* destinos = r.Destinos();
    if (!destinos || !destinos->isActive())
        return;
    // valueAt reads the rows without moving the current one, so the selection on screen changes
    // only when a row fails.
    for (int fila = 0; fila < destinos->recordCount(); ++fila)
        if (const std::optional<QString> campo = faltaDatoEnvio(*destinos, fila)) {
            // The failing row is selected before the tables return to edit mode, because edit acts
            // on the current row.
            llama(m_contexto.seleccionaDestino, destinos->valueAt(fila, destinos->fieldIndex(u"I_ID"_s)).toInt());
            reeditaTablas(true);
            throw campoRequerido(*destinos, *campo);
        }
}

bool GrabacionRecogida::enviaRecogida()
{
    RecogidaMostrada& r = m_contexto.recogida;
    std::optional<Resultado> s;
    {
        // Posted, sent and written back with the bound controls suspended: each reads its row
        // once, when the save is over, before any message shows.
        const ControlesSuspendidos quietos(tablasGrabadas());
        // The post must come before the check and the request, since both read the stored rows. If
        // the check throws, leaving this block releases the controls as well.
        posteaTablas();
        compruebaDatosEnvios();
        s = llamaServidor(ConstruyePeticion());
        if (s && s->Result)
            escribeRecogidaGrabada(*s);
    }
    // The outcome is unknown, so neither the success steps nor the error codes apply. The rows
    // return to edit mode with what was typed.
    if (!s) {
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle la recogida: no se sabe si se ha grabado.\n"
                       "Búsquela antes de volver a grabarla; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        reeditaTablas(true);
        return false;
    }
    if (s->Result) {
        avisaErrorEstado(*s);
        return true;
    }
    // Code 33 is the refusal that can be mended here: the server gives the next working day for
    // the pickup's origin, and the user may accept it as the new date.
    if (s->intCodErrorOut == 33) {
        MemTable& rec = r.Recogidas();
        const auto v = [&rec](const QString& c) { return rec.value(c).toString(); };
        core::DateTime siguiente;
        fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
        fClientDataModule->ServicioConsultas()->DevuelveSiguienteDiaHabil(
            rec.value(u"D_FEC_REC"_s).toDateTime(), v(u"V_COD_AGE_ORI"_s), v(u"V_POB_ORI"_s), v(u"V_CP_ORI"_s), v(u"V_COD_PRO_ORI"_s),
            rec.value(u"B_SABADO"_s).toBool(), siguiente);
        // The second argument is true only when the date has a fraction of a day: 45000.25 gives
        // true and 45000 gives false.
        const QString pregunta = u"Recogida no permitida para hoy. ¿Quieres grabarla para el próximo \"%1\"?"_s.arg(
            shortDateTimeText(siguiente, siguiente.days() != std::floor(siguiente.days())));
        if (MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES) {
            editaSiHayFila(&rec);
            rec.setValue(u"D_FEC_REC"_s, core::Variant(siguiente));
            // As in Graba, the mode is read before the repeated save can change it.
            const TModoAperturaRecogidas modo = r.ModoApertura();
            if (GrabaRecogidaActual() && Rasgos(modo).trasGrabar == trasGrabarCierra)
                llama(m_contexto.cierra);
        } else {
            reeditaTablas(false);
        }
        // False is returned even after the repeated save succeeds. That inner call has already
        // done the steps that follow a save, and this keeps the outer call from doing them again;
        // it is also why the form is closed just above.
        return false;
    }
    MuestraErroresRecogida(*s);
    return false;
}

// Does in one go what enviaRecogida does in two steps, where the warning has to wait until the
// controls are released.
void GrabacionRecogida::ActualizaRecogidaGrabada(const Resultado& s)
{
    escribeRecogidaGrabada(s);
    avisaErrorEstado(s);
}

// This code is separate from intCodErrorOut: enviaRecogida shows it for a pickup that was saved
// and still reports success.
void GrabacionRecogida::avisaErrorEstado(const Resultado& s)
{
    if (s.intCodErrorEstOut != 0)
        MuestraErrorEstadoRecogida(QString::number(s.intCodErrorEstOut));
}

// The position found is kept in the column for later calls. It is trusted only while the field at
// that place still has the same name; if the table's fields changed, the name is looked up again.
int GrabacionRecogida::posicion(const MemTable& t, Columna& c)
{
    if (c.posicion < 0 || c.posicion >= t.fieldCount() || t.field(c.posicion).name() != c.nombre) {
        c.posicion = t.fieldIndex(c.nombre);
        // An unknown column raises the table's own error.
        if (c.posicion < 0)
            t.field(c.nombre);
    }
    return c.posicion;
}

void GrabacionRecogida::escribeRecogidaGrabada(const Resultado& s)
{
    RecogidaMostrada& r = m_contexto.recogida;
    MemTable& rec = r.Recogidas();
    // In the order of m_columnasRecogida: seven for every save, a new pickup's code, creation time
    // and U_GUID last.
    const core::Variant valores[]{s.strTipoRecOut,   s.strCodAgeOriOut, s.strCodProOriOut, s.strCodAgeDesOut, s.strCodProDesOut,
                                  s.dPorteDebOut,    s.strCodEnvOut,    s.strCodOut,       s.dtFecHoraAltaOut, s.strGuidOut};
    static_assert(std::size(valores) == std::tuple_size_v<decltype(m_columnasRecogida)>);
    // A changed pickup takes the first seven values and a new one all ten. The data mode decides
    // this, so it must still be modRecInsercion when the answer is written.
    const size_t escritas = r.ModoDatos() == RecogidaMostrada::TModoDatosRecogidas::modRecInsercion ? std::size(valores) : 7;
    // The entries point into valores instead of copying it, so both arrays have to last until
    // EscribeSinRegistrar returns.
    std::array<CampoEscrito, std::size(valores)> escritos;
    for (size_t i = 0; i < escritas; ++i)
        escritos[i] = {posicion(rec, m_columnasRecogida[i]), &valores[i]};
    {
        // The bound controls read the row once, when it is written.
        const dataset::FrozenControls quietos(rec);
        EscribeSinRegistrar(rec, std::span(escritos.data(), escritas));
    }
    llama(m_contexto.cargaDescripciones);
    // The server already has these rows, so their change logs are emptied; otherwise the same
    // changes would still count as pending.
    for (MemTable* t : {&rec, r.Tabla(FuenteRecogida::Avisos), r.Tabla(FuenteRecogida::Ref)})
        if (t && t->isActive())
            t->clearChanges();
    MemTable* destinos = r.Destinos();
    if (!r.Tralvo() && destinos && destinos->isActive()) {
        const dataset::FrozenControls quietos(*destinos);
        const int columnaId = posicion(*destinos, m_columnasDestino[4]);
        for (destinos->first(); !destinos->eof(); destinos->next()) {
            // The id is read before the write below, which for a new row replaces it with the
            // server's.
            const int id = destinos->value(columnaId).toInt();
            for (const DestinoGrabado& d : s.arrRecDestinosOut) {
                if (d.intId != id)
                    continue;
                // In the order of m_columnasDestino; a new row's pickup code and id last.
                const core::Variant v[]{d.dPorteDebOut, d.strCodProOut, d.strCodAgeOut, s.strCodOut, d.intIdOut};
                std::array<CampoEscrito, std::size(v)> c;
                for (size_t i = 0; i < c.size(); ++i)
                    c[i] = {posicion(*destinos, m_columnasDestino[i]), &v[i]};
                // A negative id marks a row the server had not stored yet. A row with id -1 gets
                // all five values, including its final id, while a row with id 12 gets only the
                // first three.
                EscribeSinRegistrar(*destinos, std::span(c.data(), d.intId < 0 ? c.size() : 3));
                break;
            }
        }
        destinos->clearChanges();
    }
}

void GrabacionRecogida::MuestraErroresRecogida(const Resultado& s)
{
    RecogidaMostrada& r = m_contexto.recogida;
    if (s.intCodErrorOut != 0) {
        QString texto = QString::number(s.intCodErrorOut);
        // Code 15 also carries a second number: with intIdNoAdmOut at 7, the text passed on is "15
        // - 7".
        if (s.intCodErrorOut == 15)
            texto += u" - "_s + QString::number(s.intIdNoAdmOut);
        llama(m_contexto.muestraErrorRecogida, texto);
    }
    // Only the first destination with an error is shown, after the pickup's own error if there is
    // one. Code 3 has the second number here.
    for (const DestinoGrabado& d : s.arrRecDestinosOut) {
        if (d.intCodErrorOut == 0)
            continue;
        QString texto = QString::number(d.intCodErrorOut);
        if (d.intCodErrorOut == 3)
            texto += u" - "_s + QString::number(d.intIdNoAdmOut);
        llama(m_contexto.seleccionaDestino, d.intId);
        // The number stays 0 when the destinations table is closed or has no row with that id.
        int numero = 0;
        // The pickup's own recipient is destination 1, the first row 2.
        if (const MemTable* destinos = r.Destinos(); destinos && destinos->isActive())
            if (const std::optional<int> fila = destinos->find(u"I_ID"_s, {core::Variant(d.intId)}))
                numero = *fila + 1;
        llama(m_contexto.muestraErrorDestinoRecogida, texto, numero);
        break;
    }
    // Done last, so the destination selected above is the row that goes into edit mode.
    reeditaTablas(true);
}

// --- Delete ---

bool GrabacionRecogida::puedeBorrar()
{
    // The checks run from general to particular: the delete permission binds all users, type 3
    // then skips the rest, and others need V_COD_AGE_SOL to pass Propia and no read state to be
    // recorded.
    RecogidaMostrada& r = m_contexto.recogida;
    if (!r.PermisoBorrar())
        return false;
    if (SesionActiva.TipoUsuario == u"3")
        return true;
    if (!r.Propia(u"V_COD_AGE_SOL"_s))
        return false;
    MemTable* estados = r.Tabla(FuenteRecogida::Estados);
    if (!estados)
        return true;
    if (!estados->isActive()) {
        // The pickup is refreshed before its values become the parameters of the states table.
        llama(m_contexto.refrescaRecogida);
        r.AsignaParametros(*estados);
        RefrescaTabla(*estados);
    }
    // The search does not ask for B_ULT, so an earlier read state blocks the deletion even if
    // newer ones followed. A variable with no value is skipped.
    for (const QString& variable : {u"EstLeido"_s, u"EstLeidoRep"_s}) {
        const QString estado = r.VariableGeneral(variable);
        if (!estado.isEmpty() && estados->find(u"V_COD_TIPO_EST"_s, {core::Variant(estado)}))
            return false;
    }
    return true;
}

void GrabacionRecogida::Borra()
{
    RecogidaMostrada& r = m_contexto.recogida;
    if (!TablaConFila(r.Recogidas()))
        return;
    llama(m_contexto.confirmaEscrito);
    if (!puedeBorrar()) {
        MuestraMensaje(rsgInformacion, u"El usuario no tiene permiso para borrar esta recogida"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    MemTable& rec = r.Recogidas();
    // A new row never reached the server: its insertion is dropped and nothing is sent. A pickup
    // saved since its New (or since its proof was added) is a stored row whatever the data mode.
    if (rec.state() == MemTable::State::Insert) {
        CancelaTabla(rec);
    } else {
        rec.deleteRecord();
        // The data mode is what sends aplicaCambiosRecogida down its deletion path. It returns to
        // edit mode as soon as the call ends, whatever the answer.
        r.setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecBorrado);
        const bool borrada = aplicaCambiosRecogida();
        r.setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecEdicion);
        // After a deletion the tables are closed. After a refusal the local deletion is cancelled,
        // provided the table is still open, since the refresh callback may have run in between.
        if (borrada)
            llama(m_contexto.cierraTablas);
        else if (rec.isActive())
            CancelaTabla(rec);
    }
    llama(m_contexto.muestraRecogida);
}

} // namespace recogidas
