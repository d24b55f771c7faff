/*
 * Shows on the notice buttons whether the pickup has notices for the sender or the recipient, and
 * opens the windows that edit them. The pictures are worked out here from the current rows of the
 * tables; loading defaults, clearing, checking and editing go to an AvisosRegistro that avisos()
 * builds for each call. That object receives m_iconos, the callback through which the pictures can
 * be redrawn. Registra has to run once the buttons exist, since it connects them and draws the
 * first pictures.
 */
#include "pickups/form/AvisosRecogida.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AvisosRecogidaDatos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidasAvisosDes.h"
#include "pickups/form/TfRecogidasAvisosRem.h"
#include "platform/dataset/MemTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// A flag of the party that counts as a notice is set on the current row.
bool avisosRecogidaAlguno(const MemTable& tabla, ParteAviso parte)
{
    // The field is looked for before it is read, so the same flags can be tested on the notices
    // row and on a destinations row that lacks some of them. The caller must have checked that
    // there is a current row.
    for (const BanderaAviso& f : banderasParte(FilasAvisosRecogida, parte)) {
        const QString campo = QString::fromLatin1(f.avisos);
        if (f.marca == MarcaAviso::Cuenta && tabla.hasField(campo) && tabla.value(campo).toBool())
            return true;
    }
    return false;
}

} // namespace

const EntidadAvisos& AvisosDeRecogida()
{
    // The factories return a unique_ptr, so whoever calls them owns the dialog, even though an
    // owner form is passed as well.
    static const EntidadAvisos recogida{
        FilasAvisosRecogida, ParteAviso::Destinatario,
        [](TfFormBase* owner) { return std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfRecogidasAvisosRem>(owner)); },
        [](TfFormBase* owner) { return std::unique_ptr<DialogoAvisos>(TfFormBase::Nuevo<TfRecogidasAvisosDes>(owner)); }};
    return recogida;
}

// m_iconos captures this, so a copied or moved object would go on redrawing the first one.
AvisosRecogida::AvisosRecogida(Contexto contexto, Botones botones)
    : m_contexto(std::move(contexto)), m_botones(std::move(botones)), m_iconos([this] { ActualizaIconosAvisos(); })
{
}

bool AvisosRecogida::destinosMultiples() const
{
    // An unset std::function throws when called, hence the test before it.
    return m_contexto.destinosMultiples && m_contexto.destinosMultiples();
}

AvisosRegistro AvisosRecogida::avisos() const
{
    RecogidaMostrada& r = m_contexto.recogida;
    // The lambdas refer to this object and to the shown pickup, so the result must not outlive
    // them; the callers here use it as a temporary.
    return AvisosRegistro({&m_contexto.formulario, m_contexto.panelFecha, [this] { return destinosMultiples(); }, m_iconos, &r.Recogidas(),
                        r.Tablas().tbRecAvisos, r.Destinos(), &r.Mantenimientos().tbCliDirHab, {u"V_COD_REC"_s}, AvisosDeRecogida(),
                        // The Tralvo service and the web's pickups keep the recipient's notices.
                        [&r] { return !r.Tralvo() && !r.Web(); }});
}

void AvisosRecogida::Registra(ComandosFormulario& comandos)
{
    RegistraBotonesAvisos(comandos, m_botones, [this](bool remitente, bool barra) { abre(remitente, barra); });
    // Opened by a click or the toolbar: Enter at the end of the block goes on to the next one.
    for (QAbstractButton* b : {m_botones.panelRemitente.data(), m_botones.panelDestinatario.data()})
        if (b)
            b->setFocusPolicy(Qt::NoFocus);
    ActualizaIconosAvisos();
}

void AvisosRecogida::abre(bool remitente, bool barra)
{
    if (barra)
        ComandosFormulario::PreparaComando(m_contexto.focoComandos, m_contexto.recogida.Recogidas());
    remitente ? AbreAvisosRemitente() : AbreAvisosDestinatario();
    // Only a panel button passes the focus on to the name edit, and only when that edit can take
    // it. After a toolbar command the focus is left alone.
    if (barra || !m_contexto.nombre)
        return;
    if (QWidget* nombre = m_contexto.nombre(remitente); nombre && nombre->isEnabled() && nombre->isVisible()
                                                          && nombre->focusPolicy() != Qt::NoFocus)
        nombre->setFocus(Qt::OtherFocusReason);
}

void AvisosRecogida::ActualizaIconosAvisos()
{
    const RecogidaMostrada& r = m_contexto.recogida;
    int remitente = RemitenteSin;
    int destinatario = DestinatarioSin;
    const MemTable* avisos = r.Tablas().tbRecAvisos;
    const bool cargada = TablaConFila(r.Recogidas());
    const bool multiples = destinosMultiples();
    // In the several-destinations layout this row speaks for the sender only. With one
    // destination, a loaded pickup with just a recipient flag set gives 33 for the sender and 34
    // for the recipient.
    if (cargada && avisos && TablaConFila(*avisos)) {
        if (avisosRecogidaAlguno(*avisos, ParteAviso::Remitente))
            remitente = RemitenteCon;
        if (!multiples && avisosRecogidaAlguno(*avisos, ParteAviso::Destinatario))
            destinatario = DestinatarioCon;
    }
    const MemTable* destinos = r.Destinos();
    // The recipient is judged by the current destinations row, so the pictures must be refreshed
    // when that row changes. A Tralvo pickup in this layout keeps picture 32.
    if (cargada && !r.Tralvo() && multiples && destinos && TablaConFila(*destinos) && avisosRecogidaAlguno(*destinos, ParteAviso::Destinatario))
        destinatario = DestinatarioCon;
    m_imagenRemitente = remitente;
    m_imagenDestinatario = destinatario;
    const QList<QPixmap>& imagenes = imlstBars();
    for (const auto& [accion, boton, imagen] : {std::tuple{m_botones.barraRemitente, m_botones.panelRemitente, remitente},
                                                {m_botones.barraDestinatario, m_botones.panelDestinatario, destinatario}}) {
        // value() gives an empty pixmap for an index beyond the list, so a short list leaves a
        // blank icon instead of failing.
        const QIcon icono(imagenes.value(imagen));
        if (accion) {
            accion->setProperty("ImageIndex", imagen);
            accion->setIcon(icono);
        }
        if (boton) {
            boton->setProperty("ImageIndex", imagen);
            boton->setIcon(icono);
        }
    }
}

void AvisosRecogida::CargaAvisosCliente(const MemTable* origen, bool limpiar)
{
    avisos().CargaAvisosClienteEditable(origen, limpiar);
}

void AvisosRecogida::CargaAvisosDireccion(bool remitente)
{
    avisos().CargaAvisosDirHabEditable(remitente);
}

bool AvisosRecogida::CompruebaAvisosVacios() const
{
    return avisos().CompruebaAvisosVacios();
}

void AvisosRecogida::PropuestaDirHab(bool remitente, bool destinoExtra, TStructCliDirHab& direccion) const
{
    avisos().PropuestaDirHab(remitente, destinoExtra, direccion);
}

void AvisosRecogida::AbreAvisosRemitente()
{
    avisos().AbreAvisosRemitente();
}

void AvisosRecogida::AbreAvisosDestinatario()
{
    avisos().AbreAvisosDestinatario();
}

void AvisosRecogida::VaciaAvisos()
{
    // Nothing in this method redraws the pictures; that rests on the m_iconos callback or on the
    // caller.
    avisos().VaciaTablaAvisos();
}

} // namespace recogidas
