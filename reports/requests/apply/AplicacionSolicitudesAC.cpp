/*
 * Applies the marked requests of a list through three service calls in a fixed order: change or
 * cancel the shipments, record the resolution, finish the requests. AplicaSolicitudes asks and
 * checks first, then runs the template aplica with the traits of the kind, and finally sorts out
 * which rows lose their mark. A request counts as done only when the finishing call answers it
 * with state "R"; until then it stays among the open ones. The rows are written from the server's
 * answers, found by shipment key plus request id.
 */
#include "reports/requests/apply/AplicacionSolicitudesAC.h"

#include "data/DataModuleHandlers.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "service/EnvAnulacionesAplicarStructArray.h"
#include "service/EnvAnulacionesMarcarRealizadaStructArray.h"
#include "service/EnvModificacionesAplicarStructArray.h"
#include "service/EnvModificacionesMarcarRealizadaStructArray.h"
#include "service/EnvModificacionesStructArray.h"
#include "service/EnviosAnulStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

using namespace Qt::StringLiterals;

namespace solicitudes {

namespace {

const QString kMarca = u"CB_MARCAR"_s;
// The four columns that identify a row, in the order in which Escribe passes their values.
const QString kClave = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s;

QString texto(const dataset::MemTable& t, const QString& campo)
{
    return t.value(campo).toString();
}

bool marcada(const dataset::MemTable& t)
{
    return t.value(kMarca).toBool();
}

// A change of the charge or origin branch is no change of a field in place.
bool deAgencia(const dataset::MemTable& t)
{
    const QString campo = texto(t, u"V_NOM_CAMPO"_s);
    return campo == u"V_COD_AGE_CARGO" || campo == u"V_COD_AGE_ORI";
}

SolicitudAC solicitud(const dataset::MemTable& t)
{
    return {texto(t, u"V_COD_AGE_CARGO"_s), texto(t, u"V_COD_AGE_ORI"_s), texto(t, u"V_ALBARAN"_s), t.value(u"I_ID"_s).toInt()};
}

// The separator keeps keys apart that would otherwise join alike: "1" and "23" give "1|23", "12"
// and "3" give "12|3". It serves only for the sets in memory.
QString claveTexto(const SolicitudAC& s)
{
    return s.cargo + u'|' + s.ori + u'|' + s.albaran + u'|' + QString::number(s.id);
}

// Visits every row of the table, the hidden ones by the grid's filter row too; the cursor back
// afterwards where it still exists.
void recorre(dataset::MemTable& t, const std::function<void()>& visita)
{
    // Record numbers start at 1; the upper check covers a table that has become shorter during the
    // visit.
    const int fila = t.recNo();
    for (t.first(); !t.eof(); t.next())
        visita();
    if (fila >= 1 && fila <= t.recordCount())
        t.setRecNo(fila);
}

// Tells whether some marked row meets the condition. All rows are visited, but the condition is no
// longer evaluated after the first hit.
bool alguna(const dataset::MemTable& tabla, const std::function<bool(const dataset::MemTable&)>& cumple)
{
    // The walk moves the cursor, which a const table does not allow; recorre puts it back, so the
    // caller sees no change.
    auto& t = const_cast<dataset::MemTable&>(tabla);
    bool hay = false;
    recorre(t, [&] { hay = hay || (marcada(t) && cumple(t)); });
    return hay;
}

// "P" counts as read too; "R" does not, which is why the finished requests are looked for before
// this test is used.
bool leida(const dataset::MemTable& t)
{
    const QString estado = texto(t, u"V_ESTADO"_s);
    return estado == u"L" || estado == u"P";
}

// The row's columns from an answer, those the table has, without change log.
class EscrituraFilas {
public:
    // Remembers both settings before changing them, so that a table that was read-only or logging
    // gets its own values back.
    explicit EscrituraFilas(dataset::MemTable& t) : m_t(t), m_log(t.logChanges()), m_soloLectura(t.isReadOnly())
    {
        m_t.setLogChanges(false);
        m_t.setReadOnly(false);
    }
    // Runs on every way out, including an exception from a service call made while the object is
    // alive.
    ~EscrituraFilas()
    {
        m_t.setReadOnly(m_soloLectura);
        m_t.setLogChanges(m_log);
    }
    EscrituraFilas(const EscrituraFilas&) = delete;
    EscrituraFilas& operator=(const EscrituraFilas&) = delete;

    // Writes the values into the row with that key and gives false when there is none. It leaves
    // the cursor on the row found, so callers have to restore the position themselves.
    bool Escribe(const SolicitudAC& s, const QList<std::pair<QString, core::Variant>>& valores)
    {
        if (!m_t.locate(kClave, {s.cargo, s.ori, s.albaran, s.id}))
            return false;
        m_t.edit();
        // Both kinds share these lists of values, and a column the table lacks is skipped.
        for (const auto& [campo, valor] : valores)
            if (m_t.hasField(campo))
                m_t.setValue(campo, valor);
        m_t.post();
        return true;
    }

private:
    dataset::MemTable& m_t;
    bool m_log;
    bool m_soloLectura;
};

// The answer of the finishing call, as the row takes it.
template <typename Final>
QList<std::pair<QString, core::Variant>> valoresFinal(const Final& f)
{
    // Serves both finishing answers, which name their members alike; the names on the left are the
    // columns of the grid's table.
    return {{u"D_FEC_HORA_PENDIENTE"_s, f.vFechaHoraPendiente}, {u"D_FEC_HORA_REALIZADA"_s, f.vFechaHoraRealizada},
            {u"V_ESTADO"_s, f.strEstado},                      {u"V_COD_USU_GESTOR"_s, f.strCodUsuGestor},
            {u"V_NOM_USU_GESTOR"_s, f.strNomUsuGestor},        {u"V_COD_USU_PENDIENTE"_s, f.vCodUsuPendiente},
            {u"V_NOM_USU_PENDIENTE"_s, f.vNomUsuPendiente},    {u"V_COD_USU_REALIZADA"_s, f.vCodUsuRealizada},
            {u"V_NOM_USU_REALIZADA"_s, f.vNomUsuRealizada},    {u"V_COD_USU_ALTA"_s, f.vCodUsuAlta},
            {u"V_NOM_USU_ALTA"_s, f.vNomUsuAlta},              {u"D_FEC_HORA_ALTA"_s, f.vFechaHoraAlta},
            {u"V_COD_USU_LEIDA"_s, f.vCodUsuLeida},            {u"V_NOM_USU_LEIDA"_s, f.vNomUsuLeida},
            {u"D_FEC_HORA_LEIDA"_s, f.vFechaHoraLeida}};
}

// The answer of the resolving call, as the row takes it.
template <typename Aplicar>
QList<std::pair<QString, core::Variant>> valoresResolucion(const Aplicar& a, const core::Variant& alta, const core::Variant& pendiente,
                                                           const QString& tipoResol)
{
    // The two dates come as arguments because the two answer structures name them differently; the
    // traits' Alta and Pendiente hide that. The resolution type is the one sent, only its
    // description comes from the answer.
    return {{u"I_ID"_s, a.intIdOut},
            {u"V_ESTADO"_s, a.strEstadoOut},
            {u"V_COD_USU_ALTA"_s, a.strCodUsuAltaOut},
            {u"V_NOM_USU_ALTA"_s, a.strNomUsuAltaOut},
            {u"D_FEC_HORA_ALTA"_s, alta},
            {u"D_FEC_HORA_PENDIENTE"_s, pendiente},
            {u"V_COD_USU_GESTOR"_s, a.strCodUsuGestorOut},
            {u"V_NOM_USU_GESTOR"_s, a.strNomUsuGestorOut},
            {u"V_COD_TIPO_RESOL"_s, tipoResol},
            {u"V_DES_TIPO_RESOL"_s, a.strDesTipoResolOut},
            {u"V_COD_USU_PENDIENTE"_s, a.strCodUsuPendOut},
            {u"V_NOM_USU_PENDIENTE"_s, a.strNomUsuPendOut}};
}

// The last line of a refusal: the user's text after the detail.
QString textoError(const core::Exception& e)
{
    // For "detail\nNot allowed" this gives "Not allowed"; a message of one line is taken whole.
    return e.message().section(u'\n', -1).trimmed();
}

QString lista(const QString& cabecera, const QList<SolicitudAC>& solicitudes)
{
    QString out = cabecera;
    for (const SolicitudAC& s : solicitudes)
        out += u'\n' + s.Texto();
    return out;
}

// The marked requests applied, by kind: the three lists, the calls in their order and the rows
// written; the requests not finished are answered in abiertas.
struct Lotes {
    // In the order of the table, which the final message follows.
    QList<SolicitudAC> enviadas;
    // Keys of the requests sent and not yet finished: it starts with all of them, and each one
    // confirmed is taken out.
    QSet<QString> abiertas;
};

// What sets the change requests apart: their three lists and calls, the change itself taken from
// the row, and the requests on the two branch fields passed over.
struct Modificaciones {
    using Cambios = EnvModificacionesStructArray;
    using Resoluciones = EnvModificacionesAplicarStructArray;
    using Resolucion = EnvModificacionesAplicarStruct;
    using Finales = EnvModificacionesMarcarRealizadaStructArray;

    static bool NoAplicable(const dataset::MemTable& t) { return deAgencia(t); }
    // Describes the same change twice: c for the call that alters the shipment, a for the one that
    // records the resolution. Both must agree, so the field name and the new dimensions of a are
    // copied from c.
    static void Llena(const dataset::MemTable& t, const SolicitudAC& s, Cambios& cambios, Resolucion& a)
    {
        EnvModificacionesStruct& c = cambios.AddNew();
        c.strCodAgeCargo = s.cargo;
        c.strCodAgeOri = s.ori;
        c.strAlbaran = s.albaran;
        c.strCampoAModificar = texto(t, u"V_NOM_CAMPO"_s);
        c.vValorNuevo = texto(t, u"V_VALOR_NUEVO"_s);
        c.dValorNuevoM3Alto = t.value(u"F_VALOR_NUEVO_M3_ALTO"_s).toDouble();
        c.dValorNuevoM3Ancho = t.value(u"F_VALOR_NUEVO_M3_ANCHO"_s).toDouble();
        c.dValorNuevoM3Largo = t.value(u"F_VALOR_NUEVO_M3_LARGO"_s).toDouble();
        a.strNomCampo = c.strCampoAModificar;
        a.strValorAnterior = texto(t, u"V_VALOR_ANTERIOR"_s);
        a.strValorNuevo = texto(t, u"V_VALOR_NUEVO"_s);
        a.strConformeDepOp = texto(t, u"V_CONFORME_DEP_OP"_s);
        a.dValorAntM3Alto = t.value(u"F_VALOR_ANT_M3_ALTO"_s).toDouble();
        a.dValorAntM3Ancho = t.value(u"F_VALOR_ANT_M3_ANCHO"_s).toDouble();
        a.dValorAntM3Largo = t.value(u"F_VALOR_ANT_M3_LARGO"_s).toDouble();
        a.dValorNuevoM3Alto = c.dValorNuevoM3Alto;
        a.dValorNuevoM3Ancho = c.dValorNuevoM3Ancho;
        a.dValorNuevoM3Largo = c.dValorNuevoM3Largo;
    }
    static void Cambia(IMantenimientosService& servicio, const Cambios& cambios) { servicio.ModificaEnviosAC(cambios); }
    static void Resuelve(IMantenimientosService& servicio, std::optional<Resoluciones>& r) { servicio.GrabaModificacionesEnvios(r); }
    static void Finaliza(IMantenimientosService& servicio, std::optional<Finales>& f) { servicio.MarcaRealizadasEnvModificaciones(f); }
    static core::Variant Alta(const Resolucion& a) { return a.vFecHoraAltaOut; }
    static core::Variant Pendiente(const Resolucion& a) { return a.vFecHoraPendOut; }
};

// The cancellations need no more than the shipment's key, and none of them is passed over.
struct Anulaciones {
    using Cambios = EnviosAnulStructArray;
    using Resoluciones = EnvAnulacionesAplicarStructArray;
    using Resolucion = EnvAnulacionesAplicarStruct;
    using Finales = EnvAnulacionesMarcarRealizadaStructArray;

    static bool NoAplicable(const dataset::MemTable&) { return false; }
    // Only the shipment is added; the key, reason and resolution type of the request are already
    // filled in by aplica.
    static void Llena(const dataset::MemTable&, const SolicitudAC& s, Cambios& envios, Resolucion&)
    {
        EnviosAnulStruct& e = envios.AddNew();
        e.strCodAgeCargo = s.cargo;
        e.strCodAgeOri = s.ori;
        e.strAlbaran = s.albaran;
    }
    static void Cambia(IMantenimientosService& servicio, const Cambios& envios) { servicio.AnulaEnviosAC(envios); }
    static void Resuelve(IMantenimientosService& servicio, std::optional<Resoluciones>& r) { servicio.GrabaAnulacionesEnvios(r); }
    static void Finaliza(IMantenimientosService& servicio, std::optional<Finales>& f) { servicio.MarcaRealizadasEnvAnulaciones(f); }
    static core::Variant Alta(const Resolucion& a) { return a.dtFecHoraAltaOut; }
    static core::Variant Pendiente(const Resolucion& a) { return a.dtFecHoraPendOut; }
};

// Gathers the marked rows first and calls the service afterwards, so no row is written while the
// table is being walked. If a call throws, the exception goes on to AplicaSolicitudes; the
// requests passed over are already in r by then.
template <class Tipo>
Lotes aplica(dataset::MemTable& t, const QString& tipoResol, IMantenimientosService& servicio, ResultadoAplicacion& r)
{
    typename Tipo::Cambios cambios;
    typename Tipo::Resoluciones resoluciones;
    typename Tipo::Finales finales;
    Lotes lotes;
    recorre(t, [&] {
        if (!marcada(t))
            return;
        const SolicitudAC s = solicitud(t);
        // A change of branch is reported back and not sent; the check comes before anything is
        // added to the lists, which keeps them in step.
        if (Tipo::NoAplicable(t)) {
            r.noAplicables.append(s);
            return;
        }
        lotes.enviadas.append(s);
        auto& a = resoluciones.AddNew();
        a.strCodAgeCargo = s.cargo;
        a.strCodAgeOri = s.ori;
        a.strAlbaran = s.albaran;
        a.intId = s.id;
        a.strMotivo = texto(t, u"V_MOTIVO"_s);
        a.strCodTipoResol = tipoResol;
        Tipo::Llena(t, s, cambios, a);
    });
    // With nothing to send, for instance when only branch changes are marked, the service is not
    // called at all.
    if (lotes.enviadas.isEmpty())
        return lotes;
    for (const SolicitudAC& s : lotes.enviadas)
        lotes.abiertas.insert(claveTexto(s));
    // The shipments come first: if this fails, no request is recorded as resolved.
    Tipo::Cambia(servicio, cambios);
    // The call takes the list and answers through the same optional, which may come back empty;
    // the loop below tests for that.
    std::optional<typename Tipo::Resoluciones> resueltas = std::move(resoluciones);
    Tipo::Resuelve(servicio, resueltas);
    // Lives until the end of the function, so the table is writable for both rounds of answers.
    EscrituraFilas escritura(t);
    QSet<QString> resueltasBien;
    for (int i = 0; resueltas && i < resueltas->Count(); ++i) {
        const auto& a = *resueltas->ItemAt(i);
        // A negative id is a request the server did not resolve: it is not finished either.
        if (a.intIdOut < 0)
            continue;
        // From here on the request is known by the id answered, which has to match the row's I_ID
        // for the row to be found.
        const SolicitudAC s{a.strCodAgeCargo, a.strCodAgeOri, a.strAlbaran, a.intIdOut};
        resueltasBien.insert(claveTexto(s));
        escritura.Escribe(s, valoresResolucion(a, Tipo::Alta(a), Tipo::Pendiente(a), tipoResol));
        auto& f = finales.AddNew();
        f.strCodAgeCargo = s.cargo;
        f.strCodAgeOri = s.ori;
        f.strAlbaran = s.albaran;
        f.intId = s.id;
        f.boMarcaRealizada = true;
    }
    // No request was resolved, so there is nothing to finish and all those sent remain open.
    if (finales.Count() == 0)
        return lotes;
    std::optional<typename Tipo::Finales> finalizadas = std::move(finales);
    Tipo::Finaliza(servicio, finalizadas);
    for (int i = 0; finalizadas && i < finalizadas->Count(); ++i) {
        const auto& f = *finalizadas->ItemAt(i);
        const SolicitudAC s{f.strCodAgeCargo, f.strCodAgeOri, f.strAlbaran, f.intId};
        // Accepts only a request resolved in this run and now in "R". Any other answer leaves its
        // row as the resolving call wrote it, and its key in abiertas.
        if (f.strEstado != u"R" || !resueltasBien.contains(claveTexto(s)))
            continue;
        escritura.Escribe(s, valoresFinal(f));
        lotes.abiertas.remove(claveTexto(s));
    }
    return lotes;
}

bool finalizada(const dataset::MemTable& t)
{
    return texto(t, u"V_ESTADO"_s) == u"R";
}

} // namespace

QString SolicitudAC::Texto() const
{
    return u"%1/%2/%3 (solicitud %4)"_s.arg(cargo, ori, albaran).arg(id);
}

QString LeeResolModifAnul(const dataset::MemTable& variablesGenerales)
{
    // Trimmed, so a variable holding only blanks counts as not set and stops the application.
    return datamodule::generalVariable(variablesGenerales, QString::fromUtf16(VarResolModifAnul)).toString().trimmed();
}

// Includes the requests on the two branch fields: one of those marked and in "R" stops the whole
// batch as well.
bool HayModificacionesFinalizadas(const dataset::MemTable& tabla)
{
    return alguna(tabla, finalizada);
}

bool ModificacionesLeidas(const dataset::MemTable& tabla)
{
    // Looks for a marked row that is unread and would really be sent; branch changes do not count,
    // as they are passed over later. With no marked row the answer is true.
    return !alguna(tabla, [](const dataset::MemTable& t) { return !leida(t) && !deAgencia(t); });
}

bool HayAnulacionesFinalizadas(const dataset::MemTable& tabla)
{
    return alguna(tabla, finalizada);
}

bool AnulacionesLeidas(const dataset::MemTable& tabla)
{
    return !alguna(tabla, [](const dataset::MemTable& t) { return !leida(t); });
}

// Gives the text to show, or an empty one when the marked rows may go on. The finished ones are
// tested first because "R" is no read state either: in the other order a finished request would be
// reported as unread.
QString CompruebaMarcadas(TipoSolicitudAC tipo, const dataset::MemTable& tabla)
{
    if (tipo == TipoSolicitudAC::Modificacion) {
        if (HayModificacionesFinalizadas(tabla))
            return QString::fromUtf16(TextoModificacionesFinalizadas);
        if (!ModificacionesLeidas(tabla))
            return QString::fromUtf16(TextoModificacionNoLeida);
        return {};
    }
    if (HayAnulacionesFinalizadas(tabla))
        return QString::fromUtf16(TextoAnulacionesFinalizadas);
    if (!AnulacionesLeidas(tabla))
        return QString::fromUtf16(TextoAnulacionNoLeida);
    return {};
}

// Example: requests 5, 6 and 7 are marked, 7 being a change of V_COD_AGE_CARGO. 5 and 6 are sent
// and 6 is answered with -1, so only 5 is finished. Then 7 is in noAplicables and 6 in abiertas, 5
// loses its mark, the other two keep theirs, fin is Fallida and two messages are shown.
ResultadoAplicacion AplicaSolicitudes(TipoSolicitudAC tipo, dataset::MemTable& tabla, const dataset::MemTable& variablesGenerales,
                                      IMantenimientosService& servicio, const DialogosAplicacion& dialogos)
{
    ResultadoAplicacion r;
    // An inactive table is settled before the walk over its rows; the condition given is true for
    // every row, so only the mark counts.
    if (!tabla.isActive() || !alguna(tabla, [](const dataset::MemTable&) { return true; })) {
        dialogos.informa(QString::fromUtf16(TextoNadaMarcado));
        return r;
    }
    if (!dialogos.confirma(QString::fromUtf16(TextoConfirmaAplicar))) {
        r.fin = FinAplicacion::NoConfirmada;
        return r;
    }
    // Read before the service is used, since each resolution sent carries this code.
    const QString tipoResol = LeeResolModifAnul(variablesGenerales);
    if (tipoResol.isEmpty()) {
        dialogos.informa(QString::fromUtf16(TextoSinResolucion));
        r.fin = FinAplicacion::SinResolucion;
        return r;
    }
    // A single row that fails stops all the marked ones; nothing has been sent yet.
    if (const QString mensaje = CompruebaMarcadas(tipo, tabla); !mensaje.isEmpty()) {
        dialogos.informa(mensaje);
        r.fin = FinAplicacion::NoComprobada;
        return r;
    }
    // Writing the answers moves the cursor by key. The guard takes it back to the user's row on
    // every exit from here on, if that row number still exists.
    const int actual = tabla.recNo();
    const auto vuelve = qScopeGuard([&tabla, actual] {
        if (tabla.isActive() && actual >= 1 && actual <= tabla.recordCount())
            tabla.setRecNo(actual);
    });
    Lotes lotes;
    try {
        lotes = tipo == TipoSolicitudAC::Modificacion ? aplica<Modificaciones>(tabla, tipoResol, servicio, r)
                                                      : aplica<Anulaciones>(tabla, tipoResol, servicio, r);
    } catch (const core::Exception& e) {
        // Whatever the call that failed, the requests sent stay open: the change may be made
        // again, the finish only after it.
        r.error = textoError(e);
        lotes.abiertas.clear();
        r.abiertas.clear();
        // The exception left before lotes was assigned, so it is still empty and the requests are
        // collected again from the marks. The condition repeats Modificaciones::NoAplicable and
        // has to change along with it.
        recorre(tabla, [&] {
            if (marcada(tabla) && !(tipo == TipoSolicitudAC::Modificacion && deAgencia(tabla)))
                r.abiertas.append(solicitud(tabla));
        });
    }
    // Without an error the open ones are picked by walking enviadas, because the set alone has no
    // order.
    if (r.error.isEmpty())
        for (const SolicitudAC& s : lotes.enviadas)
            if (lotes.abiertas.contains(claveTexto(s)))
                r.abiertas.append(s);
    // The applied requests lose their mark; those left open and those on the two branch fields keep it.
    QSet<QString> quedan;
    for (const SolicitudAC& s : r.abiertas)
        quedan.insert(claveTexto(s));
    for (const SolicitudAC& s : r.noAplicables)
        quedan.insert(claveTexto(s));
    {
        EscrituraFilas escritura(tabla);
        // After a failed call enviadas is empty, so no mark is removed and the user can start
        // again with the same selection.
        for (const SolicitudAC& s : lotes.enviadas)
            if (!quedan.contains(claveTexto(s)))
                escritura.Escribe(s, {{kMarca, false}});
    }
    // Requests passed over do not count as a failure: a batch made up only of branch changes ends
    // as Aplicada, with the message below.
    r.fin = r.abiertas.isEmpty() ? FinAplicacion::Aplicada : FinAplicacion::Fallida;
    if (!r.noAplicables.isEmpty())
        dialogos.informa(lista(QString::fromUtf16(TextoNoAplicables), r.noAplicables));
    if (!r.abiertas.isEmpty())
        dialogos.informa((r.error.isEmpty() ? QString() : r.error + u"\n\n"_s) + lista(QString::fromUtf16(TextoNoAplicadas), r.abiertas));
    return r;
}

} // namespace solicitudes
