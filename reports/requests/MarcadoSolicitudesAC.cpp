/*
 * Marks requests as read in bulk, or a single one as finished or not finished, from the list page
 * that holds them. Both commands check the list, ask their question, call the service and then
 * copy its answer into the table rows, so the new state shows without reloading the table. The
 * request type picks the wording and which of the paired service calls is made. Two scope guards
 * help: one keeps the edits out of the table's change log, the other restores the current row
 * after a walk over the table.
 */
#include "reports/requests/MarcadoSolicitudesAC.h"

#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "service/EnvModificacionesMarcarLeidaStructArray.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

namespace solicitudes {

namespace {

bool esModificacion(TipoSolicitudAC tipo)
{
    return tipo == TipoSolicitudAC::Modificacion;
}

// The table's edits of a scope are not logged, whatever leaves it.
class SinRegistro {
public:
    // The previous setting is read before logging is switched off, so a table that already had it
    // off keeps it off when the scope ends.
    explicit SinRegistro(dataset::MemTable& tabla) : m_tabla(tabla), m_antes(tabla.logChanges()) { m_tabla.setLogChanges(false); }
    ~SinRegistro() { m_tabla.setLogChanges(m_antes); }
    SinRegistro(const SinRegistro&) = delete;
    SinRegistro& operator=(const SinRegistro&) = delete;

private:
    dataset::MemTable& m_tabla;
    bool m_antes;
};

// The current row comes back, when it still exists, and the grid repaints, whatever leaves the scope.
class FilaRecordada {
public:
    // The bookmark is taken before anything moves the cursor. Initialisers run in member
    // declaration order, so m_tabla is bound before m_marca and m_controles use it.
    FilaRecordada(const PaginaListaSolicitudesAC& lista)
        : m_vista(lista.Vista()), m_tabla(lista.Tabla()), m_marca(m_tabla.bookmark()), m_controles(m_tabla)
    {
        m_vista.beginUpdate();
    }
    ~FilaRecordada()
    {
        // The bookmark is tried only on an open table and while still valid. The jump comes before
        // endUpdate and before m_controles is destroyed, since members go after this body, so the
        // repaint finds the cursor already back in place.
        if (m_tabla.isActive() && m_tabla.bookmarkValid(m_marca))
            m_tabla.gotoBookmark(m_marca);
        m_vista.endUpdate();
    }
    FilaRecordada(const FilaRecordada&) = delete;
    FilaRecordada& operator=(const FilaRecordada&) = delete;

private:
    widgets::GridTableView& m_vista;
    dataset::MemTable& m_tabla;
    dataset::MemTable::Bookmark m_marca;
    dataset::FrozenControls m_controles;
};

} // namespace

QString PreguntaLeida(TipoSolicitudAC tipo)
{
    return esModificacion(tipo) ? u"¿Desea marcar la solicitud de modificación como leída?"_s : u"¿Desea marcar la solicitud de anulación como leída?"_s;
}

QString PreguntaRealizada(TipoSolicitudAC tipo, bool marca)
{
    if (marca)
        return esModificacion(tipo) ? u"¿Desea marcar la solicitud de modificación como finalizada?"_s
                                    : u"¿Desea marcar la solicitud de anulación como finalizada?"_s;
    return esModificacion(tipo) ? u"¿Desea desmarcar la solicitud de modificación como finalizada?"_s
                                : u"¿Desea desmarcar la solicitud de anulación como finalizada?"_s;
}

void MarcaLeidas(const PaginaListaSolicitudesAC& lista, IMantenimientosService& servicio)
{
    dataset::MemTable& t = lista.Tabla();
    if (!t.isActive() || lista.Vista().rowCount() == 0)
        return;
    const FilaRecordada recordada(lista);
    EnvModificacionesMarcarLeidaStructArray solicitudes;
    bool marcada = false;
    // The walk covers the table rather than the view and moves the cursor, which is why recordada
    // is made first.
    for (t.first(); !t.eof(); t.next()) {
        if (!t.value(u"CB_MARCAR"_s).toBool())
            continue;
        // Set before the state is tested, so that marked rows already read can be told from no
        // marks at all. With marked rows in states A, L and A, two are sent; with only an L row
        // marked, marcada is true but the count is 0, which gives the second message.
        marcada = true;
        if (t.value(u"V_ESTADO"_s).toString() != u"A")
            continue;
        EnvModificacionesMarcarLeidaStruct& s = solicitudes.AddNew();
        s.strCodAgeCargo = t.value(u"V_COD_AGE_CARGO"_s).toString();
        s.strCodAgeOri = t.value(u"V_COD_AGE_ORI"_s).toString();
        s.strAlbaran = t.value(u"V_ALBARAN"_s).toString();
        s.intId = t.value(u"I_ID"_s).toInt();
    }
    if (!marcada) {
        MuestraMensaje(rsgInformacion, u"No hay ningún registro marcado"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (solicitudes.Count() == 0) {
        MuestraMensaje(rsgInformacion,
                       esModificacion(lista.Tipo()) ? u"Las solicitudes de modificaciones marcadas han sido ya leídas con anterioridad"_s
                                                    : u"Las solicitudes de anulaciones marcadas han sido ya leídas con anterioridad"_s,
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (MuestraMensaje(rsgConfirmacion, PreguntaLeida(lista.Tipo()), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // The optional is passed to the service and read back after the call: it then carries the
    // answers, and an empty one means there is nothing to write.
    std::optional<EnvModificacionesMarcarLeidaStructArray> enviadas = std::move(solicitudes);
    if (esModificacion(lista.Tipo()))
        servicio.MarcaLeidaEnvModificacion(enviadas);
    else
        servicio.MarcaLeidaEnvAnulacion(enviadas);
    if (!enviadas)
        return;
    const SinRegistro sinRegistro(t);
    for (int i = 0; i < enviadas->Count(); ++i) {
        const EnvModificacionesMarcarLeidaStruct& s = *enviadas->ItemAt(i);
        // The cursor has moved since the rows were collected, so each answer finds its row again
        // by the four key fields. A row that cannot be found is skipped and the rest are still
        // written.
        if (!t.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s, {s.strCodAgeCargo, s.strCodAgeOri, s.strAlbaran, s.intId}))
            continue;
        t.edit();
        t.setValue(u"D_FEC_HORA_LEIDA"_s, s.vFecHoraLeida);
        t.setValue(u"V_ESTADO"_s, s.strEstado);
        t.setValue(u"V_COD_USU_GESTOR"_s, s.strCodUsuGestor);
        t.setValue(u"V_NOM_USU_GESTOR"_s, s.strNomUsuGestor);
        t.setValue(u"V_COD_USU_LEIDA"_s, s.strCodUsuLeida);
        t.setValue(u"V_NOM_USU_LEIDA"_s, s.strNomUsuLeida);
        t.post();
    }
}

void MarcaRealizada(const PaginaListaSolicitudesAC& lista, bool marca, IMantenimientosService& servicio)
{
    dataset::MemTable& t = lista.Tabla();
    if (!lista.ConFilas())
        return;
    if (MuestraMensaje(rsgConfirmacion, PreguntaRealizada(lista.Tipo(), marca), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    core::Variant pendiente, realizada, codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida;
    QString estado, codGestor, nomGestor;
    const QString cargo = t.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString ori = t.value(u"V_COD_AGE_ORI"_s).toString();
    const QString albaran = t.value(u"V_ALBARAN"_s).toString();
    const int id = t.value(u"I_ID"_s).toInt();
    if (esModificacion(lista.Tipo()))
        servicio.MarcaRealizadaEnvModificacion(cargo, ori, albaran, id, marca, pendiente, realizada, estado, codGestor, nomGestor, codPend, nomPend,
                                               codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida);
    else
        servicio.MarcaRealizadaEnvAnulacion(cargo, ori, albaran, id, marca, pendiente, realizada, estado, codGestor, nomGestor, codPend, nomPend,
                                            codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida);
    // Reached only once the service call has returned, so an exception from it leaves the row
    // unedited. Nothing in this function moves the cursor, so the row edited is the one whose key
    // was sent.
    const SinRegistro sinRegistro(t);
    t.edit();
    // Pairs each field with the value the service filled in, so the whole answer goes into the row
    // in one edit. A further output needs its variable, its place in both calls and an entry here.
    const std::pair<const char16_t*, core::Variant> valores[] = {
        {u"D_FEC_HORA_PENDIENTE", pendiente}, {u"D_FEC_HORA_REALIZADA", realizada}, {u"V_ESTADO", estado},
        {u"V_COD_USU_GESTOR", codGestor},     {u"V_NOM_USU_GESTOR", nomGestor},     {u"V_COD_USU_PENDIENTE", codPend},
        {u"V_NOM_USU_PENDIENTE", nomPend},    {u"V_COD_USU_REALIZADA", codReal},    {u"V_NOM_USU_REALIZADA", nomReal},
        {u"V_COD_USU_ALTA", codAlta},         {u"V_NOM_USU_ALTA", nomAlta},         {u"D_FEC_HORA_ALTA", alta},
        {u"V_COD_USU_LEIDA", codLeida},       {u"V_NOM_USU_LEIDA", nomLeida},       {u"D_FEC_HORA_LEIDA", leida},
    };
    for (const auto& [campo, valor] : valores)
        t.setValue(QString::fromUtf16(campo), valor);
    t.post();
}

} // namespace solicitudes
