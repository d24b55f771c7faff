/*
 * Keeps four notice flags, by party (sender or recipient) and channel (SMS or e-mail), and derives
 * the button images from them. A customer, department or usual address row is read through the
 * notice catalogue shared with the pickups, which says which columns count for each party and
 * channel. While the standing pickup is being edited, the same calls also copy the phone and
 * e-mail lists into its row. The methods that load, open or refresh return the images for the
 * caller to show, and in moaTralvoFijo they change nothing.
 */
#include "pickups/standing/AvisosRecFija.h"

#include "data/TableOperations.h"
#include "framework/forms/AvisosRecogidaDatos.h"
#include "framework/forms/BanderasAvisos.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/standing/TfRecFijasAvisosDes.h"
#include "pickups/standing/TfRecFijasAvisosRem.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recfijas {

namespace {

// Whether a setting of the party's channel is on where valor reads: the pickup sources of the
// pickup's catalogue that count, a customer's or department's with cliente, else a usual address's.
bool avisosRecFijaAlguno(const MemTable& origen, ParteAviso parte, CanalAviso canal, bool cliente,
                         const std::function<core::Variant(const QString&)>& valor)
{
    // Several catalogue rows can feed one flag, and the first column that is on settles it. Rows
    // whose mark is not Cuenta, or that have no column for this kind of source, are passed over.
    for (const BanderaAviso& f : banderasParte(FilasAvisosRecogida, parte, canal)) {
        const char* fuente = cliente ? f.origenCliente : f.origenDireccion;
        if (f.marca != MarcaAviso::Cuenta || !fuente)
            continue;
        const QString campo = QString::fromLatin1(fuente);
        // Customers, departments and usual addresses do not share all columns; one that is absent
        // counts as off and is never read.
        if (origen.hasField(campo) && valor(campo).toBool())
            return true;
    }
    return false;
}

// Edit covers a changed row and Insert a new one. In other states the callers leave the lists
// alone and only take the flags.
bool recFijaEditada(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

void escribeRecFija(MemTable& recFija, const QString& campo, const core::Variant& valor)
{
    // A column the table does not have is skipped silently, so the callers need not know which
    // columns are present.
    if (recFija.hasField(campo))
        recFija.setValue(campo, valor);
}

core::Variant recFijaTextoDe(const MemTable& origen, const QString& campo)
{
    // A missing source column gives null, which empties the target list instead of leaving the
    // former party's numbers in it.
    return origen.hasField(campo) ? origen.value(campo) : core::Variant::null();
}

} // namespace

AvisosRecFija::AvisosRecFija(TModoAperturaRecFijas modo) : m_modo(modo)
{
}

void AvisosRecFija::Limpia()
{
    // Only the flags are cleared; the lists in the standing pickup's row stay as they are.
    m_remSms = m_remEmail = m_desSms = m_desEmail = false;
}

AvisosRecFija::Iconos AvisosRecFija::iconos(const MemTable& recFija) const
{
    // The mode is tested before the flags, so the buttons stay hidden whatever the flags hold.
    if (m_modo == moaTralvoFijo)
        return {false, RemitenteSin, DestinatarioSin};
    Iconos i;
    // Without a loaded row the images show no notices, yet the flags are kept. With a row,
    // m_remSms on and both recipient flags off give 9 and 10: one channel is enough for a party.
    if (TablaConFila(recFija)) {
        if (m_remSms || m_remEmail)
            i.remitente = RemitenteCon;
        if (m_desSms || m_desEmail)
            i.destinatario = DestinatarioCon;
    }
    return i;
}

AvisosRecFija::Iconos AvisosRecFija::IconosDeAvisos(const MemTable& recFija) const
{
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::ActualizaIconosAvisos(bool leer, const MemTable& recFija, const MemTable& clientes,
                                                         const MemTable& departamentos)
{
    // Without leer the call only redraws: the images come from the flags already held and no table
    // is searched.
    if (!leer || m_modo == moaTralvoFijo || !TablaConFila(recFija))
        return iconos(recFija);
    const core::Variant cliente = recFija.value(u"V_COD_CLI"_s);
    const core::Variant agencia = recFija.value(u"V_COD_AGE_CARGO"_s);
    const QString departamento = recFija.value(u"V_COD_CLI_DEP"_s).toString();
    // A department, when there is one, replaces the customer as the source; the two are not
    // combined.
    const bool conDepartamento = !departamento.isEmpty();
    const MemTable& origen = conDepartamento ? departamentos : clientes;
    // The values in clave follow the field names in campos one by one, so both must change
    // together. The charge branch is part of the key, so a customer code is matched only within
    // that branch.
    const QString campos = conDepartamento ? u"V_COD;V_COD_CLI;V_COD_AGE"_s : u"V_COD;V_COD_AGE"_s;
    const QList<core::Variant> clave = conDepartamento ? QList<core::Variant>{departamento, cliente, agencia}
                                                       : QList<core::Variant>{cliente, agencia};
    // A source table that is not open is handled as a row that was not found; it is not opened
    // here.
    const std::optional<int> fila = origen.isActive() ? origen.find(campos, clave) : std::nullopt;
    // Not found: the flags keep their values, the images stay without notices.
    if (!fila)
        return {true, RemitenteSin, DestinatarioSin};
    // find numbers the rows from 1 and valueAt from 0, so a result of 3 reads row 2. Reading by
    // index leaves the cursor of the customer or department table where it was.
    const auto valor = [&](const QString& campo) { return origen.valueAt(*fila - 1, origen.fieldIndex(campo)); };
    m_remSms = avisosRecFijaAlguno(origen, ParteAviso::Remitente, CanalAviso::Sms, true, valor);
    m_remEmail = avisosRecFijaAlguno(origen, ParteAviso::Remitente, CanalAviso::Email, true, valor);
    m_desSms = avisosRecFijaAlguno(origen, ParteAviso::Destinatario, CanalAviso::Sms, true, valor);
    m_desEmail = avisosRecFijaAlguno(origen, ParteAviso::Destinatario, CanalAviso::Email, true, valor);
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::CargaAvisosCliente(const MemTable* origen, bool limpiar, MemTable& recFija)
{
    if (m_modo == moaTralvoFijo)
        return iconos(recFija);
    // Tested before origen, so a null origen is valid with limpiar.
    if (limpiar) {
        Limpia();
        return iconos(recFija);
    }
    // With no source row the flags keep their values; a caller that wants them off must pass
    // limpiar.
    if (!origen || !TablaConFila(*origen))
        return iconos(recFija);
    // Reads the row the source stands on, so the caller must have located the customer or
    // department beforehand.
    const auto valor = [origen](const QString& campo) { return origen->value(campo); };
    // The customer of a regular standing pickup is its recipient.
    if (recFijaEditada(recFija)) {
        // The sender's lists are emptied so that no contacts of an earlier party remain beside the
        // new recipient's.
        escribeRecFija(recFija, u"V_REM_MOVILES"_s, core::Variant::null());
        escribeRecFija(recFija, u"V_REM_DIR_EMAILS"_s, core::Variant::null());
        escribeRecFija(recFija, u"V_DES_MOVILES"_s, recFijaTextoDe(*origen, u"V_TLF_MOVILES"_s));
        escribeRecFija(recFija, u"V_DES_DIR_EMAILS"_s, recFijaTextoDe(*origen, u"V_EMAILS"_s));
    }
    // The flags follow the source even when recFija is not being edited and its lists were left
    // alone.
    m_remSms = avisosRecFijaAlguno(*origen, ParteAviso::Remitente, CanalAviso::Sms, true, valor);
    m_remEmail = avisosRecFijaAlguno(*origen, ParteAviso::Remitente, CanalAviso::Email, true, valor);
    m_desSms = avisosRecFijaAlguno(*origen, ParteAviso::Destinatario, CanalAviso::Sms, true, valor);
    m_desEmail = avisosRecFijaAlguno(*origen, ParteAviso::Destinatario, CanalAviso::Email, true, valor);
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::CargaAvisosDireccionHabitual(bool origen, const MemTable& dirHab, MemTable& recFija)
{
    if (m_modo == moaTralvoFijo || !TablaConFila(dirHab))
        return iconos(recFija);
    const auto valor = [&dirHab](const QString& campo) { return dirHab.value(campo); };
    const ParteAviso parte = origen ? ParteAviso::Remitente : ParteAviso::Destinatario;
    if (recFijaEditada(recFija)) {
        // With origen the targets are V_REM_MOVILES and V_REM_DIR_EMAILS, without it V_DES_MOVILES
        // and V_DES_DIR_EMAILS. The other party's lists and flags are untouched.
        const QString prefijo = origen ? u"V_REM_"_s : u"V_DES_"_s;
        escribeRecFija(recFija, prefijo + u"MOVILES"_s, recFijaTextoDe(dirHab, u"V_TLF_MOVILES"_s));
        escribeRecFija(recFija, prefijo + u"DIR_EMAILS"_s, recFijaTextoDe(dirHab, u"V_EMAILS"_s));
    }
    // The false argument selects the catalogue's usual address columns instead of the customer
    // ones.
    const bool sms = avisosRecFijaAlguno(dirHab, parte, CanalAviso::Sms, false, valor);
    const bool email = avisosRecFijaAlguno(dirHab, parte, CanalAviso::Email, false, valor);
    (origen ? m_remSms : m_desSms) = sms;
    (origen ? m_remEmail : m_desEmail) = email;
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::AbreAvisos(bool remitente, TfFormBase& owner, MemTable& recFija, bool editando)
{
    if (m_modo == moaTralvoFijo || !TablaConFila(recFija))
        return iconos(recFija);
    // The unique_ptr deletes the window on return, although it also has an owner; otherwise each
    // opening would leave one behind until the owner went.
    const std::unique_ptr<DialogoAvisos> ventana =
        remitente ? std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfRecFijasAvisosRem>(&owner))
                  : std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfRecFijasAvisosDes>(&owner));
    ventana->setNomMenu(owner.NomMenu());
    ventana->setCaptionMenu(owner.CaptionMenu());
    // When not editing, the window still opens, but its data panel takes no input.
    ventana->pnDatos->setEnabled(editando);
    ventana->dsAvisos->setTable(&recFija);
    ventana->exec();
    // The window worked directly on recFija's row; it is detached from the table before being
    // destroyed.
    ventana->dsAvisos->setTable(nullptr);
    return iconos(recFija);
}

QPixmap ImagenAvisoRecFija(int imagen)
{
    // A number other than the two images with notices gives the picture without them.
    return ImagenAvisos(imagen == AvisosRecFija::RemitenteCon || imagen == AvisosRecFija::DestinatarioCon);
}

} // namespace recfijas
