/*
 * Copies notice phone lists, e-mail lists and flags between customer or usual-address rows and the
 * record's notices row, and opens the windows that edit them. A table of NoticeFlag entries drives
 * the copying: an entry names the source and target columns and its place in each kind of copy.
 * The recipient's part goes to the current extra destination instead of the notices row when the
 * form works with several. The Editable variants first put the target rows in edit state and then
 * call the plain loaders, which require that state. Loads and emptying end by refreshing the
 * icons.
 */
#include "framework/forms/AvisosEnvio.h"

#include "data/TableOperations.h"
#include "framework/forms/TStructCliDirHab.h"
#include "framework/forms/TfEnviosAvisosDes.h"
#include "framework/forms/TfEnviosAvisosRem.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

bool avisosEnvioEditando(const MemTable& tabla)
{
    return tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert;
}

// A row being inserted counts: the table is not empty then.
bool avisosEnvioConFila(const MemTable& tabla)
{
    return TablaConFila(tabla);
}

QString avisosEnvioCampo(const char* nombre)
{
    return QString::fromLatin1(nombre);
}

// A copied value into a column the row has (the Tralvo pickups' notices lack one).
void avisosEnvioAsigna(MemTable& tabla, const char* campo, const core::Variant& valor)
{
    // A null column name means the flag has no column in this table, so it is skipped.
    if (campo && tabla.hasField(avisosEnvioCampo(campo)))
        AsignaValorCopiado(tabla, avisosEnvioCampo(campo), valor);
}

// A set flag that counts as a notice of the record.
bool avisosEnvioMarcado(const MemTable& tabla, const NoticeFlag& f, const char* campo)
{
    return f.mark == NoticeMark::Marks && campo && tabla.hasField(avisosEnvioCampo(campo)) && tabla.value(avisosEnvioCampo(campo)).toBool();
}

} // namespace

// Built at the first call and shared by reference afterwards. The factories return a unique_ptr,
// so the method that opens a window owns it and destroys it on return.
const EntidadAvisos& AvisosDeEnvio()
{
    static const EntidadAvisos envio{
        FilasAvisosEnvio, NoticeParty::Sender,
        [](TfFormBase* owner) { return std::unique_ptr<DialogoAvisosEnvio>(TfFormBase::Nuevo<TfEnviosAvisosRem>(owner)); },
        [](TfFormBase* owner) { return std::unique_ptr<DialogoAvisosEnvio>(TfFormBase::Nuevo<TfEnviosAvisosDes>(owner)); }};
    return envio;
}

AvisosEnvio::AvisosEnvio(Context context) : m_context(std::move(context))
{
    // These three tables are used without further checks. extraDestinations, datePanel and the
    // callbacks severalDestinations, refreshIcons and recipientDefaults may be missing, since
    // their uses test them.
    Q_ASSERT(m_context.record && m_context.notices && m_context.usualAddresses);
}

// The party's flags that a copy sets, in the order it sets them.
QList<NoticeFlag> AvisosEnvio::enOrden(NoticeParty parte, int NoticeFlag::*lugar) const
{
    QList<NoticeFlag> avisos;
    // A place of 0 or less leaves the flag out of this copy: places 3, 0 and 1 give the flags
    // placed 1 and 3, in that order. std::sort is not stable, so flags sharing a place have no
    // fixed order.
    for (const NoticeFlag& f : m_context.entity.banderas)
        if (f.party == parte && f.*lugar > 0)
            avisos.append(f);
    std::sort(avisos.begin(), avisos.end(), [lugar](const NoticeFlag& a, const NoticeFlag& b) { return a.*lugar < b.*lugar; });
    return avisos;
}

bool AvisosEnvio::destinosMultiples() const
{
    // A true answer guarantees a non-null extraDestinations, which the callers then dereference
    // without a test.
    return m_context.extraDestinations && m_context.severalDestinations && m_context.severalDestinations();
}

void AvisosEnvio::actualizaIconos() const
{
    if (m_context.refreshIcons)
        m_context.refreshIcons();
}

// Besides answering, this prepares the rows: a true result means each target is in Edit or Insert
// state.
bool AvisosEnvio::editables(bool destinoExtra) const
{
    const auto editable = [](MemTable& t, bool nueva) {
        if (!t.isActive() || t.isReadOnly())
            return false;
        if (t.state() == MemTable::State::Browse) {
            // An existing row is edited; an empty table gets a new row only with nueva, so notices
            // can gain a row while an extra destination must already exist.
            if (!t.isEmpty())
                t.edit();
            else if (nueva)
                t.append();
        }
        return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
    };
    // The panel is tested first so that no row enters edit state while the record is only being
    // viewed.
    return m_context.datePanel && m_context.datePanel->isEnabled() && editable(*m_context.notices, true)
           && (!destinoExtra || editable(*m_context.extraDestinations, false));
}

void AvisosEnvio::CargaAvisosClienteEditable(const MemTable* tabla, bool limpia)
{
    // With neither a table nor limpia, the || stops before editables(), so no row is put in edit
    // state for nothing.
    if ((!tabla && !limpia) || !editables(destinosMultiples())) {
        actualizaIconos();
        return;
    }
    // Clearing reads no table.
    CargaAvisosCliente(tabla ? *tabla : *m_context.notices, limpia);
}

void AvisosEnvio::CargaAvisosDirHabEditable(bool remitente)
{
    if (!editables(!remitente && destinosMultiples())) {
        actualizaIconos();
        return;
    }
    CargaAvisosDirHab(remitente, false);
}

void AvisosEnvio::CargaAvisosCliente(const MemTable& tabla, bool limpia)
{
    MemTable& avisos = *m_context.notices;
    const bool extra = destinosMultiples();
    MemTable& destinatario = extra ? *m_context.extraDestinations : avisos;
    // Callers must have both tables in edit or insert state; the assertion checks this in debug
    // builds only.
    Q_ASSERT(avisosEnvioEditando(avisos) && avisosEnvioEditando(destinatario));
    const core::Variant vacio{QString()};
    const auto texto = [&](const QString& fuente) { return limpia ? vacio : tabla.value(fuente); };
    // Only the party named by listasCliente takes the customer's lists; the other's are written
    // empty if its part is reached.
    const bool listasRemitente = m_context.entity.listasCliente == NoticeParty::Sender;
    // Clearing reads no source; the query tables lack some (B_AVI_DEST_ENT_EMAIL, B_REC_AVI_RE_FIN_EMAIL).
    const auto copia = [&](MemTable& destino, const char* campo, const NoticeFlag& f) {
        const QString fuente = avisosEnvioCampo(f.customerSource);
        if (limpia || tabla.hasField(fuente))
            avisosEnvioAsigna(destino, campo, limpia ? core::Variant(false) : tabla.value(fuente));
    };

    avisos.setValue(u"V_REM_MOVILES"_s, listasRemitente ? texto(u"V_TLF_MOVILES"_s) : vacio);
    avisos.setValue(u"V_REM_DIR_EMAILS"_s, listasRemitente ? texto(u"V_EMAILS"_s) : vacio);
    for (const NoticeFlag& f : enOrden(NoticeParty::Sender, &NoticeFlag::customerCopy))
        copia(avisos, f.notices, f);
    // The recipient's part is left as it was when its defaults are turned off, but clearing goes
    // on regardless.
    if (!limpia && m_context.recipientDefaults && !m_context.recipientDefaults()) {
        actualizaIconos();
        return;
    }

    // The recipient's lists: the customer's own numbers and addresses, or emptied where they are the
    // sender's, before the transit flags.
    bool listasPuestas = false;
    const auto listas = [&] {
        destinatario.setValue(u"V_DES_MOVILES"_s, listasRemitente ? vacio : texto(u"V_TLF_MOVILES"_s));
        destinatario.setValue(u"V_DES_DIR_EMAILS"_s, listasRemitente ? vacio : texto(u"V_EMAILS"_s));
        listasPuestas = true;
    };
    for (const NoticeFlag& f : enOrden(NoticeParty::Recipient, &NoticeFlag::customerCopy)) {
        // If a delivery flag is placed before a Transito one, the delivery flag is copied, then
        // the lists, then Transito; listasPuestas stops a second write.
        if (f.event == NoticeEvent::Transito && !listasPuestas)
            listas();
        // Extra destinations have no delivery flag.
        copia(destinatario, extra ? f.extraDestination : f.notices, f);
    }
    // Without a Transito flag in the copy the lists still have to be written.
    if (!listasPuestas)
        listas();
    actualizaIconos();
}

void AvisosEnvio::CargaAvisosDirHab(bool remitente, bool limpia)
{
    const MemTable& dirHab = *m_context.usualAddresses;
    const bool extra = !remitente && destinosMultiples();
    MemTable& destino = extra ? *m_context.extraDestinations : *m_context.notices;
    Q_ASSERT(avisosEnvioEditando(destino));
    const QString prefijo = remitente ? u"V_REM_"_s : u"V_DES_"_s;
    const core::Variant vacio{QString()};

    destino.setValue(prefijo + u"MOVILES"_s, limpia ? vacio : dirHab.value(u"V_TLF_MOVILES"_s));
    destino.setValue(prefijo + u"DIR_EMAILS"_s, limpia ? vacio : dirHab.value(u"V_EMAILS"_s));
    const NoticeParty parte = remitente ? NoticeParty::Sender : NoticeParty::Recipient;
    for (const NoticeFlag& f : enOrden(parte, &NoticeFlag::addressCopy))
        avisosEnvioAsigna(destino, extra ? f.extraDestination : f.notices, limpia ? core::Variant(false) : dirHab.value(avisosEnvioCampo(f.addressSource)));
    actualizaIconos();
}

void AvisosEnvio::PropuestaDirHab(bool remitente, bool destinoExtra, TStructCliDirHab& direccion) const
{
    // The caller decides through destinoExtra; severalDestinations is not consulted, and a missing
    // extra table falls back to the notices row.
    const bool extra = !remitente && destinoExtra && m_context.extraDestinations;
    const MemTable& origen = extra ? *m_context.extraDestinations : *m_context.notices;
    const bool conFila = avisosEnvioConFila(origen);
    const auto texto = [&](const QString& campo) {
        return conFila && origen.hasField(campo) ? origen.value(campo).toString() : QString();
    };
    const QString prefijo = remitente ? u"V_REM_"_s : u"V_DES_"_s;
    direccion.V_TLF_MOVILES = texto(prefijo + u"MOVILES"_s);
    direccion.V_EMAILS = texto(prefijo + u"DIR_EMAILS"_s);
    for (const NoticeParty parte : {NoticeParty::Sender, NoticeParty::Recipient}) {
        for (const NoticeFlag& f : enOrden(parte, &NoticeFlag::addressCopy)) {
            const char* campo = extra ? f.extraDestination : f.notices;
            // With remitente false, the sender pass compares true with false and is not chosen,
            // while the recipient pass compares false with false and is.
            const bool elegida = (parte == NoticeParty::Sender) == remitente;
            const QString nombre = campo ? avisosEnvioCampo(campo) : QString();
            direccion.setAviso(avisosEnvioCampo(f.addressSource),
                               elegida && campo && conFila && origen.hasField(nombre) && origen.value(nombre).toBool());
        }
    }
}

void AvisosEnvio::AbreAvisosRemitente()
{
    if (!avisosEnvioConFila(*m_context.record))
        return;
    const std::unique_ptr<DialogoAvisosEnvio> ventana = m_context.entity.ventanaRemitente(m_context.owner.data());
    muestra(*ventana, false);
}

void AvisosEnvio::AbreAvisosDestinatario()
{
    if (!avisosEnvioConFila(*m_context.record))
        return;
    const std::unique_ptr<DialogoAvisosEnvio> ventana = m_context.entity.ventanaDestinatario(m_context.owner.data());
    muestra(*ventana, destinosMultiples());
}

void AvisosEnvio::muestra(DialogoAvisosEnvio& ventana, bool destinoExtra)
{
    // Taken before exec() and used again after it, so enabling the window and dropping the row
    // follow the same answer.
    const bool editable = m_context.datePanel && m_context.datePanel->isEnabled();
    ventana.pnDatos->setEnabled(editable);
    MemTable& avisos = *m_context.notices;
    Q_ASSERT(destinoExtra || avisos.isActive());
    // A shipment without a notices row gets one for the window: kept for the shipment's save while
    // the shipment is entered or edited, dropped unlogged after a look while browsing.
    const bool temporal = !destinoExtra && !avisosEnvioConFila(avisos);
    if (temporal)
        avisos.append();
    MemTable* fila = destinoExtra ? m_context.extraDestinations : &avisos;
    ventana.dsAvisos->setTable(fila);
    ventana.MuestraCasillas(*fila);
    if (m_context.owner) {
        ventana.setNomMenu(m_context.owner->NomMenu());
        ventana.setCaptionMenu(m_context.owner->CaptionMenu());
    }
    ventana.exec();
    // The window lets go of the table first, so its data source is not bound while the temporary
    // row is removed.
    ventana.dsAvisos->setTable(nullptr);
    if (temporal && !editable)
        vacia();
    actualizaIconos();
}

void AvisosEnvio::VaciaTablaAvisos()
{
    // vacia() leaves the icons alone because muestra() also calls it and does its own refresh
    // afterwards.
    vacia();
    actualizaIconos();
}

bool AvisosEnvio::AvisosRemitenteVacios() const
{
    const MemTable& avisos = *m_context.notices;
    // No row counts as empty, and returning here keeps the lists from being read without one.
    if (!avisosEnvioConFila(avisos))
        return true;
    for (const QString& lista : {u"V_REM_MOVILES"_s, u"V_REM_DIR_EMAILS"_s})
        if (!avisos.value(lista).toString().isEmpty())
            return false;
    for (const NoticeFlag& f : noticeFlags(m_context.entity.banderas, NoticeParty::Sender))
        if (avisosEnvioMarcado(avisos, f, f.notices))
            return false;
    return true;
}

bool AvisosEnvio::CompruebaAvisosVacios() const
{
    if (!AvisosRemitenteVacios())
        return false;
    const bool extra = destinosMultiples();
    // With several destinations only the current one's row is read, not all of them.
    const MemTable& destinatario = extra ? *m_context.extraDestinations : *m_context.notices;
    // The sender has already passed, so a recipient table without a row makes the whole answer
    // true.
    if (!avisosEnvioConFila(destinatario))
        return true;
    for (const QString& lista : {u"V_DES_MOVILES"_s, u"V_DES_DIR_EMAILS"_s})
        if (!destinatario.value(lista).toString().isEmpty())
            return false;
    for (const NoticeFlag& f : noticeFlags(m_context.entity.banderas, NoticeParty::Recipient))
        if (avisosEnvioMarcado(destinatario, f, extra ? f.extraDestination : f.notices))
            return false;
    return true;
}

void AvisosEnvio::vacia()
{
    VaciaTablaSinRegistrar(*m_context.notices, m_context.noticesKey);
}
