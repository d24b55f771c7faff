/*
 * Saves a service by packing its three tables into streams, sending them in one call and writing
 * the answer back into the same tables. EnviaServicio only collects the answer, so a caller can
 * read its errors with MensajesErrorGrabaServicio before applying it. AplicaResultadoGrabaServicio
 * asks the model again whether this is an insertion, so the data mode must not change between
 * sending and applying, or the stamps of a new service would be skipped.
 */
#include "invoicing/services/GrabacionServicio.h"

#include "data/TableOperations.h"
#include "invoicing/routines/ErroresServicio.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/ISincFactuService.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using dataset::TableStream;

namespace facturacion::grabacionservicio {

namespace {

// A stamp that formats to this text counts as not set and is not copied into the row.
const QString FechaCeroGrabacionServicio = u"30/12/99 00:00:00"_s;

bool fechaServidorGrabacionServicio(core::DateTime d)
{
    return d.toText(u"dd/MM/yy hh:mm:ss") != FechaCeroGrabacionServicio;
}

QByteArray flujoGrabacionServicio(const MemTable& t)
{
    return TableStream::write(t, {.withChanges = true});
}

QString textoGrabacionServicio(const MemTable& t, const QString& campo)
{
    const core::Variant v = t.value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

// Collects the bookmarks before any row is changed, so the caller's edits can't disturb the walk.
// It leaves the cursor past the last row; a closed table gives an empty list.
QList<MemTable::Bookmark> marcasGrabacionServicio(MemTable& t)
{
    QList<MemTable::Bookmark> marcas;
    if (!t.isActive())
        return marcas;
    for (t.first(); !t.eof(); t.next())
        marcas << t.bookmark();
    return marcas;
}

} // namespace

FlujosServicio Flujos(const ServicioMostrado& servicio)
{
    const TablasServicio& t = servicio.Tablas();
    FlujosServicio f{flujoGrabacionServicio(t.servicios), flujoGrabacionServicio(t.servUrb), {}};
    const QStringList busquedas{u"LV_NOM_AGE_ORI"_s, u"LV_NOM_AGE_DES"_s};
    QStringList apagadas;
    // Only fields that have a lookup definition are switched off, and they are noted in apagadas
    // so that just those are switched on again.
    for (const QString& campo : busquedas)
        if (t.servPuente.lookupDefinition(campo)) {
            t.servPuente.setLookupEnabled(campo, false);
            apagadas << campo;
        }
    // Runs on every way out of the function, so the lookups come back even if writing the stream
    // throws.
    const auto enciende = qScopeGuard([&] {
        for (const QString& campo : std::as_const(apagadas))
            t.servPuente.setLookupEnabled(campo, true);
    });
    f.servPuente = flujoGrabacionServicio(t.servPuente);
    return f;
}

SalidaGrabaServicio EnviaServicio(ISincFactuService& sincFactu, const ServicioMostrado& servicio)
{
    const FlujosServicio f = Flujos(servicio);
    SalidaGrabaServicio s;
    s.resultado = sincFactu.GrabaServicio(f.servicio, f.servUrb, f.servPuente, servicio.ListaBorrServUrb(), servicio.ListaBorrServPuente(),
                                          servicio.ModoDatos() == modServInsercion, s.fecHoraAlta, s.fecHoraAsigRep, s.fecHoraCompleto,
                                          s.codError, s.servUrb, s.servPuente);
    return s;
}

void AplicaResultadoGrabaServicio(ServicioMostrado& servicio, const SalidaGrabaServicio& salida, const QString& codAgencia,
                                  const QString& codUsuario)
{
    const TablasServicio& t = servicio.Tablas();
    MemTable& cabecera = t.servicios;
    QStringList campos;
    QList<core::Variant> valores;
    // The server's stamps are taken for a new service only, and a stamp equal to the zero date is
    // left out so that it can't overwrite the column.
    if (servicio.ModoDatos() == modServInsercion) {
        const std::pair<QString, core::DateTime> sellos[]{{u"D_FEC_HORA_ALTA"_s, salida.fecHoraAlta},
                                                          {u"D_FEC_HORA_ASIG_REP"_s, salida.fecHoraAsigRep},
                                                          {u"D_FEC_HORA_COMPLETO"_s, salida.fecHoraCompleto}};
        for (const auto& [campo, fecha] : sellos)
            if (fechaServidorGrabacionServicio(fecha)) {
                campos << campo;
                valores << core::Variant(fecha);
            }
        const QString numero = servicio.Numero();
        for (MemTable* detalle : {&t.servUrb, &t.servPuente}) {
            detalle->setParam(u"V_COD_AGE"_s, codAgencia);
            detalle->setParam(u"V_COD_SERV"_s, numero);
        }
    }
    // A completing user already in the row is kept: a service completed by one user and saved
    // again by another still names the first. With the flag off, the user is emptied.
    if (cabecera.value(u"B_COMPLETO"_s).toBool()) {
        if (textoGrabacionServicio(cabecera, u"V_COD_USU_COMPLETO"_s).isEmpty()) {
            campos << u"V_COD_USU_COMPLETO"_s;
            valores << core::Variant(codUsuario);
        }
    } else {
        campos << u"V_COD_USU_COMPLETO"_s;
        valores << core::Variant(QString());
    }
    if (!campos.isEmpty())
        EscribeSinRegistrar(cabecera, campos, valores);
    // The streams carry the change log, so without this the next save would send the same changes
    // again.
    cabecera.clearChanges();

    const ControlesSuspendidos quietas({&t.servUrb, &t.servPuente});
    MemTable& urb = t.servUrb;
    // By bookmark: a new id may move its row in the table's order.
    for (const MemTable::Bookmark& fila : marcasGrabacionServicio(urb)) {
        urb.gotoBookmark(fila);
        QStringList c{u"B_MODIFICADO"_s};
        QList<core::Variant> v{core::Variant(false)};
        // A negative id marks a line that still lacks its server id. A row with -2 looks for the
        // answer's item whose intId is -2 and takes its intIdOut, say 318, with the creation stamp
        // and GUID. A row with id 57 only loses its modified flag, and so does a negative one
        // without a matching item.
        const int id = urb.value(u"I_ID"_s).toInt();
        if (id < 0 && salida.servUrb)
            for (int i = 0; i < salida.servUrb->Count(); ++i) {
                const ServUrbFactuStruct* r = salida.servUrb->ItemAt(i);
                if (!r || r->intId != id)
                    continue;
                c << u"I_ID"_s << u"D_FEC_HORA_ALTA"_s << u"U_GUID"_s;
                v << core::Variant(r->intIdOut) << core::Variant(r->dtFecHoraAltaOut) << core::Variant(r->strGuidOut);
                break;
            }
        EscribeSinRegistrar(urb, c, v);
    }
    urb.clearChanges();
    MemTable& puente = t.servPuente;
    // Bridge lines take nothing from the answer; only their new and modified flags are reset.
    for (const MemTable::Bookmark& fila : marcasGrabacionServicio(puente)) {
        puente.gotoBookmark(fila);
        EscribeSinRegistrar(puente, {u"B_NUEVO"_s, u"B_MODIFICADO"_s}, {core::Variant(false), core::Variant(false)});
    }
    puente.clearChanges();
}

// Each line loop stops at its first error. Header code 3 with urban line codes 0, 5 and 7 gives
// the texts for 3 and 5; the 7 is not reported.
QStringList MensajesErrorGrabaServicio(const SalidaGrabaServicio& salida)
{
    QStringList mensajes;
    if (salida.codError != 0)
        mensajes << TextoErrorGrabaServicio(salida.codError);
    if (salida.servUrb)
        for (int i = 0; i < salida.servUrb->Count(); ++i)
            if (const ServUrbFactuStruct* r = salida.servUrb->ItemAt(i); r && r->intCodErrorOut != 0) {
                mensajes << TextoErrorGrabaServUrb(r->intCodErrorOut);
                break;
            }
    if (salida.servPuente)
        for (int i = 0; i < salida.servPuente->Count(); ++i)
            if (const ServPuenteFactuStruct* r = salida.servPuente->ItemAt(i); r && r->intCodErrorOut != 0) {
                mensajes << TextoErrorGrabaAlbaran(r->intCodErrorOut);
                break;
            }
    return mensajes;
}

} // namespace facturacion::grabacionservicio
