/*
 * Copies notice lists and flags between a record's notices row and customer, department or
 * usual-address tables, clears them, tests whether they are empty and opens the two windows that
 * show them. The catalogue of flags in the Contexto drives the work: enOrden picks and sorts the
 * rows for a copy, and each row names its source and target columns. The sender's part stays in
 * the avisos table, while the recipient's moves to destinosExtra when destinosMultiples holds. The
 * Editable variants first put the target rows into edit or insert state, which the plain Carga
 * methods only assert. Changes end by refreshing the icons.
 */
#include "framework/forms/AvisosRegistro.h"

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TStructCliDirHab.h"
#include "framework/forms/TfEnviosAvisosDes.h"
#include "framework/forms/TfEnviosAvisosRem.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

bool avisosRegistroEditando(const MemTable& tabla)
{
    // Insert counts as well as Edit, so a row just appended by editables can take copied values
    // before it is posted.
    return tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert;
}

// A row being inserted counts: the table is not empty then.
bool avisosRegistroConFila(const MemTable& tabla)
{
    return TablaConFila(tabla);
}

QString avisosRegistroCampo(const char* nombre)
{
    return QString::fromLatin1(nombre);
}

// A copied value into a column the row has (the Tralvo pickups' notices lack one).
void avisosEnvioAsigna(MemTable& tabla, const char* campo, const core::Variant& valor)
{
    // A null column name, as for a flag that extra destinations lack, is skipped in the same way
    // as a column missing from the table.
    if (campo && tabla.hasField(avisosRegistroCampo(campo)))
        AsignaValorCopiado(tabla, avisosRegistroCampo(campo), valor);
}

// A set flag that counts as a notice of the record.
bool avisosRegistroMarcado(const MemTable& tabla, const BanderaAviso& f, const char* campo)
{
    // The mark, null and hasField tests run before the value is read, so a flag without a column
    // here counts as unset instead of being looked up.
    return f.marca == MarcaAviso::Cuenta && campo && tabla.hasField(avisosRegistroCampo(campo)) && tabla.value(avisosRegistroCampo(campo)).toBool();
}

} // namespace

const EntidadAvisos& AvisosDeEnvio()
{
    // Built once, on the first call, and returned by reference. Its banderas is a span, so a copy
    // of this object, such as the default entidad of a Contexto, still views the same catalogue
    // rows.
    static const EntidadAvisos envio{
        FilasAvisosEnvio, ParteAviso::Remitente,
        [](TfFormBase* padre) { return std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfEnviosAvisosRem>(padre)); },
        [](TfFormBase* padre) { return std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfEnviosAvisosDes>(padre)); }};
    return envio;
}

AvisosRegistro::AvisosRegistro(Contexto contexto) : m_contexto(std::move(contexto))
{
    // These three tables are dereferenced without further tests, so the caller must supply them.
    // The extra destinations, the panel, the parent window and the callbacks may be unset, and
    // each use of them checks first.
    Q_ASSERT(m_contexto.registro && m_contexto.avisos && m_contexto.direccionesHabituales);
}

// The party's flags that a copy sets, in the order it sets them.
QList<BanderaAviso> AvisosRegistro::enOrden(ParteAviso parte, int BanderaAviso::*lugar) const
{
    // The member pointer lugar selects which position field rules the copy, copiaCliente or
    // copiaDireccion. A position of 0 or less leaves the flag out: positions 2, 0 and 1 give the
    // third flag, then the first. The sort is not stable, so flags of one party that share a
    // position have no guaranteed order.
    QList<BanderaAviso> avisos;
    for (const BanderaAviso& f : m_contexto.entidad.banderas)
        if (f.parte == parte && f.*lugar > 0)
            avisos.append(f);
    std::sort(avisos.begin(), avisos.end(), [lugar](const BanderaAviso& a, const BanderaAviso& b) { return a.*lugar < b.*lugar; });
    return avisos;
}

bool AvisosRegistro::destinosMultiples() const
{
    // A true result implies that destinosExtra is not null, which is what lets callers dereference
    // it with no test of their own.
    return m_contexto.destinosExtra && m_contexto.destinosMultiples && m_contexto.destinosMultiples();
}

void AvisosRegistro::actualizaIconos() const
{
    if (m_contexto.actualizaIconos)
        m_contexto.actualizaIconos();
}

bool AvisosRegistro::editables(bool destinoExtra) const
{
    // Moves a browsing table into an editable state: an existing row goes to edit, and an empty
    // table gets a new row only with nueva. The state is read again afterwards, so a table that
    // stayed in browse is reported as not editable.
    const auto editable = [](MemTable& t, bool nueva) {
        if (!t.isActive() || t.isReadOnly())
            return false;
        if (t.state() == MemTable::State::Browse) {
            if (!t.isEmpty())
                t.edit();
            else if (nueva)
                t.append();
        }
        return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
    };
    // The panel is tested first, so no table changes state while the record is only being viewed.
    // The notices table may gain a row here, but an extra destination must already exist, since a
    // copy has no business creating one.
    return m_contexto.panelFecha && m_contexto.panelFecha->isEnabled() && editable(*m_contexto.avisos, true)
           && (!destinoExtra || editable(*m_contexto.destinosExtra, false));
}

void AvisosRegistro::CargaAvisosClienteEditable(const MemTable* tabla, bool limpia)
{
    // editables has side effects, so it is evaluated last: a call with neither a table nor limpia
    // leaves the notices row untouched.
    if ((!tabla && !limpia) || !editables(destinosMultiples())) {
        actualizaIconos();
        return;
    }
    // Clearing reads no table.
    CargaAvisosCliente(tabla ? *tabla : *m_contexto.avisos, limpia);
}

void AvisosRegistro::CargaAvisosDirHabEditable(bool remitente)
{
    // A sender's copy writes only to the notices row, so it does not depend on the extra
    // destination being editable.
    if (!editables(!remitente && destinosMultiples())) {
        actualizaIconos();
        return;
    }
    CargaAvisosDirHab(remitente, false);
}

void AvisosRegistro::CargaAvisosCliente(const MemTable& tabla, bool limpia)
{
    MemTable& avisos = *m_contexto.avisos;
    const bool extra = destinosMultiples();
    MemTable& destinatario = extra ? *m_contexto.destinosExtra : avisos;
    Q_ASSERT(avisosRegistroEditando(avisos) && avisosRegistroEditando(destinatario));
    const core::Variant vacio{QString()};
    // With limpia the source is not read at all, which is why the caller may pass any table as a
    // placeholder when it clears.
    const auto texto = [&](const QString& fuente) { return limpia ? vacio : tabla.value(fuente); };
    // The record's own choice, when that callback is set, overrides the fixed party of its entity.
    // With Remitente, V_TLF_MOVILES goes to V_REM_MOVILES and V_DES_MOVILES is emptied; with
    // Destinatario it is the reverse.
    const ParteAviso parteListas = m_contexto.parteListasCliente ? m_contexto.parteListasCliente() : m_contexto.entidad.listasCliente;
    const bool listasRemitente = parteListas == ParteAviso::Remitente;
    // Clearing reads no source; the query tables lack some (B_AVI_DEST_ENT_EMAIL, B_REC_AVI_RE_FIN_EMAIL).
    const auto copia = [&](MemTable& destino, const char* campo, const BanderaAviso& f) {
        const QString fuente = avisosRegistroCampo(f.origenCliente);
        if (limpia || tabla.hasField(fuente))
            avisosEnvioAsigna(destino, campo, limpia ? core::Variant(false) : tabla.value(fuente));
    };

    avisos.setValue(u"V_REM_MOVILES"_s, listasRemitente ? texto(u"V_TLF_MOVILES"_s) : vacio);
    avisos.setValue(u"V_REM_DIR_EMAILS"_s, listasRemitente ? texto(u"V_EMAILS"_s) : vacio);
    for (const BanderaAviso& f : enOrden(ParteAviso::Remitente, &BanderaAviso::copiaCliente))
        copia(avisos, f.avisos, f);
    // Clearing ignores this condition and always reaches the recipient's part. On a refused copy,
    // the recipient's lists and flags keep their values while the sender's are already written.
    if (!limpia && m_contexto.copiaADestinatario && !m_contexto.copiaADestinatario()) {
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
    // The lists are written just before the first transit flag in copy order, or after the loop
    // when there is none. With flags in the order A, transit, B, the sequence is A, lists,
    // transit, B; listasPuestas keeps the lists from being written twice.
    for (const BanderaAviso& f : enOrden(ParteAviso::Destinatario, &BanderaAviso::copiaCliente)) {
        if (f.evento == EventoAviso::Transito && !listasPuestas)
            listas();
        // Extra destinations have no delivery flag.
        copia(destinatario, extra ? f.destinoExtra : f.avisos, f);
    }
    if (!listasPuestas)
        listas();
    actualizaIconos();
}

void AvisosRegistro::CargaAvisosDirHab(bool remitente, bool limpia)
{
    const MemTable& dirHab = *m_contexto.direccionesHabituales;
    // Only the recipient's part can live in an extra destination. The caller must have the chosen
    // table in edit or insert state, and no other table is written.
    const bool extra = !remitente && destinosMultiples();
    MemTable& destino = extra ? *m_contexto.destinosExtra : *m_contexto.avisos;
    Q_ASSERT(avisosRegistroEditando(destino));
    const QString prefijo = remitente ? u"V_REM_"_s : u"V_DES_"_s;
    const core::Variant vacio{QString()};

    destino.setValue(prefijo + u"MOVILES"_s, limpia ? vacio : dirHab.value(u"V_TLF_MOVILES"_s));
    destino.setValue(prefijo + u"DIR_EMAILS"_s, limpia ? vacio : dirHab.value(u"V_EMAILS"_s));
    const ParteAviso parte = remitente ? ParteAviso::Remitente : ParteAviso::Destinatario;
    // The flags follow copiaDireccion, not the customer's order, and those without a column in the
    // target are passed over.
    for (const BanderaAviso& f : enOrden(parte, &BanderaAviso::copiaDireccion))
        avisosEnvioAsigna(destino, extra ? f.destinoExtra : f.avisos, limpia ? core::Variant(false) : dirHab.value(avisosRegistroCampo(f.origenDireccion)));
    actualizaIconos();
}

void AvisosRegistro::PropuestaDirHab(bool remitente, bool destinoExtra, TStructCliDirHab& direccion) const
{
    const bool extra = !remitente && destinoExtra && m_contexto.destinosExtra;
    const MemTable& origen = extra ? *m_contexto.destinosExtra : *m_contexto.avisos;
    // Without a row every list is proposed empty and every flag unset, so the proposal never
    // depends on values of an empty table.
    const bool conFila = avisosRegistroConFila(origen);
    const auto texto = [&](const QString& campo) {
        return conFila && origen.hasField(campo) ? origen.value(campo).toString() : QString();
    };
    const QString prefijo = remitente ? u"V_REM_"_s : u"V_DES_"_s;
    direccion.V_TLF_MOVILES = texto(prefijo + u"MOVILES"_s);
    direccion.V_EMAILS = texto(prefijo + u"DIR_EMAILS"_s);
    // Both parties are walked so that each flag with a place in the address copy gets an explicit
    // value; elegida is false for the party not chosen, which passes false whatever its column
    // holds.
    for (const ParteAviso parte : {ParteAviso::Remitente, ParteAviso::Destinatario}) {
        for (const BanderaAviso& f : enOrden(parte, &BanderaAviso::copiaDireccion)) {
            const char* campo = extra ? f.destinoExtra : f.avisos;
            const bool elegida = (parte == ParteAviso::Remitente) == remitente;
            const QString nombre = campo ? avisosRegistroCampo(campo) : QString();
            direccion.setAviso(avisosRegistroCampo(f.origenDireccion),
                               elegida && campo && conFila && origen.hasField(nombre) && origen.value(nombre).toBool());
        }
    }
}

void AvisosRegistro::AbreAvisosRemitente()
{
    if (!avisosRegistroConFila(*m_contexto.registro))
        return;
    const std::unique_ptr<DialogoAvisos> ventana = m_contexto.entidad.ventanaRemitente(m_contexto.ventana.data());
    muestra(*ventana, false);
}

void AvisosRegistro::AbreAvisosDestinatario()
{
    if (!avisosRegistroConFila(*m_contexto.registro))
        return;
    const std::unique_ptr<DialogoAvisos> ventana = m_contexto.entidad.ventanaDestinatario(m_contexto.ventana.data());
    muestra(*ventana, destinosMultiples());
}

void AvisosRegistro::muestra(DialogoAvisos& ventana, bool destinoExtra)
{
    // Taken once before the window runs, so the same answer decides both whether its fields accept
    // input and whether a temporary row is dropped afterwards.
    const bool editable = m_contexto.panelFecha && m_contexto.panelFecha->isEnabled();
    ventana.pnDatos->setEnabled(editable);
    MemTable& avisos = *m_contexto.avisos;
    Q_ASSERT(destinoExtra || avisos.isActive());
    // A shipment without a notices row gets one for the window: kept for the shipment's save while
    // the shipment is entered or edited, dropped unlogged after a look while browsing.
    const bool temporal = !destinoExtra && !avisosRegistroConFila(avisos);
    if (temporal)
        avisos.append();
    MemTable* fila = destinoExtra ? m_contexto.destinosExtra : &avisos;
    ventana.dsAvisos->setTable(fila);
    ventana.MuestraCasillas(*fila);
    if (m_contexto.ventana) {
        ventana.setNomMenu(m_contexto.ventana->NomMenu());
        ventana.setCaptionMenu(m_contexto.ventana->CaptionMenu());
    }
    ventana.exec();
    // The window is detached from the table before a temporary row is removed, so its data source
    // no longer follows the table while it is emptied.
    ventana.dsAvisos->setTable(nullptr);
    if (temporal && !editable)
        vacia();
    actualizaIconos();
}

void AvisosRegistro::VaciaTablaAvisos()
{
    vacia();
    actualizaIconos();
}

bool AvisosRegistro::AvisosRemitenteVacios() const
{
    const MemTable& avisos = *m_contexto.avisos;
    if (!avisosRegistroConFila(avisos))
        return true;
    // One non-empty list or one set flag marked Cuenta is enough to answer false; set flags with
    // another mark do not count. A table without a row answers true.
    for (const QString& lista : {u"V_REM_MOVILES"_s, u"V_REM_DIR_EMAILS"_s})
        if (!avisos.value(lista).toString().isEmpty())
            return false;
    for (const BanderaAviso& f : banderasParte(m_contexto.entidad.banderas, ParteAviso::Remitente))
        if (avisosRegistroMarcado(avisos, f, f.avisos))
            return false;
    return true;
}

bool AvisosRegistro::CompruebaAvisosVacios() const
{
    if (!AvisosRemitenteVacios())
        return false;
    const bool extra = destinosMultiples();
    const MemTable& destinatario = extra ? *m_contexto.destinosExtra : *m_contexto.avisos;
    // The sender's part is already known to be empty here, so a missing recipient row settles the
    // answer as true.
    if (!avisosRegistroConFila(destinatario))
        return true;
    for (const QString& lista : {u"V_DES_MOVILES"_s, u"V_DES_DIR_EMAILS"_s})
        if (!destinatario.value(lista).toString().isEmpty())
            return false;
    for (const BanderaAviso& f : banderasParte(m_contexto.entidad.banderas, ParteAviso::Destinatario))
        if (avisosRegistroMarcado(destinatario, f, extra ? f.destinoExtra : f.avisos))
            return false;
    return true;
}

void AvisosRegistro::vacia()
{
    VaciaTablaSinRegistrar(*m_contexto.avisos, m_contexto.claveAvisos);
}

void RegistraBotonesAvisos(ComandosFormulario& comandos, const BotonesAvisos& botones,
                           const std::function<void(bool remitente, bool barra)>& abre)
{
    // Each button is optional and a null one is skipped. The handlers capture abre and remitente
    // by value because they run after this function has returned.
    for (const bool remitente : {true, false}) {
        const QString hint = remitente ? u"Avisos al remitente"_s : u"Avisos al destinatario"_s;
        if (QAction* a = remitente ? botones.barraRemitente : botones.barraDestinatario) {
            a->setToolTip(hint);
            comandos.registra(a, [abre, remitente] { abre(remitente, true); });
        }
        if (QAbstractButton* b = remitente ? botones.panelRemitente : botones.panelDestinatario) {
            b->setToolTip(hint);
            comandos.registra(b, [abre, remitente] { abre(remitente, false); });
        }
    }
}
