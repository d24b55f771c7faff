/*
 * Shows and edits the claim on a charge and its resolution, and marks the page's tab with the
 * matching icon. The constructor builds the controls, Crea ties the editable ones to the columns
 * of the charge's record table, and Muestra then sets who may change what and fills the
 * display-only boxes. The permission to claim that Muestra works out is kept in m_puedeReclamar,
 * because the handlers set up in Crea need it later, when the user ticks the claim. The rules
 * themselves come from the functions in cargos, and MarcaPestana can run on its own after an edit.
 */
#include "settlements/charges/PaginaReclamacion.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/FormImageLists.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/ReglasCargo.h"

#include <QtCore/QDateTime>
#include <QtGui/QIcon>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Builds a box for display only: read-only, and without focus so that tabbing skips it. These
// boxes are not bound to a column in Crea; Muestra sets their text.
widgets::TextEdit* usuarioReclamacion(QWidget* padre, const QString& nombre)
{
    auto* e = new widgets::TextEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The date and the time of a date-time column, shown apart.
void muestraMomentoReclamacion(const MemTable& t, bool fila, const QString& campo, widgets::TextEdit& fecha, widgets::TextEdit& hora)
{
    // Without a row the column is not read. A null or invalid value leaves both boxes blank, which
    // also clears what an earlier row had put there. Seconds are dropped, so 14:07:59 shows as
    // 14:07.
    const core::Variant v = fila ? t.value(campo) : core::Variant::null();
    const QDateTime momento = v.isEmpty() ? QDateTime() : v.toDateTime().toQDateTime();
    fecha.setText(momento.isValid() ? momento.date().toString(u"dd/MM/yyyy"_s) : QString());
    hora.setText(momento.isValid() ? momento.time().toString(u"HH:mm"_s) : QString());
}

} // namespace

PaginaReclamacion::PaginaReclamacion(ContextoPagina<CargoMostrado>& contexto, QWidget* padre)
    : PaginaFormularioRegistro(nombreSistema(Nombre), u"&Reclamación"_s, contexto, padre), m_cargo(contexto.modelo)
{
    ConBarra(QString(), {});
    layout()->addWidget(CajaTitulo(this, u"pbTituloReclamacion"_s, u"Reclamación"_s, 0));
    auto* panelReclamacion = new QWidget(this);
    panelReclamacion->setObjectName(u"pnReclamacion"_s);
    layout()->addWidget(panelReclamacion);
    auto* reclamacion = new QFormLayout(panelReclamacion);
    // The controls are created under the page, but adding them to the form layout makes the panel
    // their Qt parent, so the panel's lifetime covers them.
    m_reclamado = new widgets::CheckBox(u"Reclamado"_s, this);
    m_reclamado->setObjectName(nombreSistema(Reclamado));
    reclamacion->addRow(m_reclamado);
    m_lbDesReclam = new QLabel(u"Descripción reclamación"_s, this);
    m_desReclam = new widgets::Memo(this);
    m_desReclam->setObjectName(nombreSistema(DesReclam));
    reclamacion->addRow(m_lbDesReclam, m_desReclam);
    m_usuReclam = usuarioReclamacion(this, u"edUsuReclam"_s);
    reclamacion->addRow(u"Usuario reclamación"_s, m_usuReclam);
    m_fechaReclam = usuarioReclamacion(this, u"edFechaReclam"_s);
    reclamacion->addRow(u"Fecha reclamación"_s, m_fechaReclam);
    m_horaReclam = usuarioReclamacion(this, u"edHoraReclam"_s);
    reclamacion->addRow(u"Hora reclamación"_s, m_horaReclam);
    layout()->addWidget(CajaTitulo(this, u"pbTituloResolucion"_s, u"Resolución"_s, 1));
    auto* panelResolucion = new QWidget(this);
    panelResolucion->setObjectName(u"pnResolucion"_s);
    layout()->addWidget(panelResolucion);
    auto* resolucion = new QFormLayout(panelResolucion);
    m_anulado = new widgets::CheckBox(u"Anulado"_s, this);
    m_anulado->setObjectName(nombreSistema(Anulado));
    resolucion->addRow(m_anulado);
    m_lbDesResol = new QLabel(u"Descripción resolución"_s, this);
    m_desResol = new widgets::Memo(this);
    m_desResol->setObjectName(nombreSistema(DesResol));
    resolucion->addRow(m_lbDesResol, m_desResol);
    m_usuResol = usuarioReclamacion(this, u"edUsuResol"_s);
    resolucion->addRow(u"Usuario resolución"_s, m_usuResol);
    m_fechaResol = usuarioReclamacion(this, u"edFechaResol"_s);
    resolucion->addRow(u"Fecha resolución"_s, m_fechaResol);
    m_horaResol = usuarioReclamacion(this, u"edHoraResol"_s);
    resolucion->addRow(u"Hora resolución"_s, m_horaResol);
}

void PaginaReclamacion::Crea(ComandosFormulario&)
{
    MemTable& t = m_cargo.TablaRegistro();
    m_reclamado->bind(&t, u"B_RECLAM"_s);
    m_desReclam->bind(&t, u"V_DES_RECLAM"_s);
    m_anulado->bind(&t, u"B_ANULADO"_s);
    m_desResol->bind(&t, u"V_DES_RESOL"_s);
    // Ticking the claim opens its description at once, without waiting for the next Muestra. The
    // tick alone is not enough: m_puedeReclamar still holds the answer of the last Muestra, so a
    // user who may not claim keeps the description disabled.
    connect(m_reclamado, &widgets::CheckBox::valueCommitted, this, [this] {
        const bool marcado = m_reclamado->isChecked() && m_puedeReclamar;
        m_lbDesReclam->setEnabled(marcado);
        m_desReclam->setEnabled(marcado);
        MarcaPestana();
    });
    // Cancelling, like a resolution text below, can turn the icon to 1, so both commits recompute
    // it.
    connect(m_anulado, &widgets::CheckBox::valueCommitted, this, [this] { MarcaPestana(); });
    connect(m_desResol, &widgets::Memo::valueCommitted, this, [this] { MarcaPestana(); });
}

// Must run again when the row, the mode or the claimable type changes, since the enabled states
// and the names are worked out only here. The order matters: m_puedeReclamar is set before the
// description is enabled from it, and the tab is marked last.
void PaginaReclamacion::Muestra(bool reclamable)
{
    const MemTable& c = m_cargo.TablaRegistro();
    const bool abierta = m_cargo.ConFila();
    m_puedeReclamar =
        cargos::PuedeReclamar(m_cargo.Modo(), abierta, abierta ? c.value(u"V_COD_AGE_SOP"_s).toString() : QString(), SesionActiva.CodAgencia,
                              reclamable);
    m_reclamado->setEnabled(m_puedeReclamar);
    // The description needs both the right to claim and the tick, the same condition the commit
    // handler in Crea applies. The tick is taken from the control, not from the row.
    const bool descripcion = m_puedeReclamar && m_reclamado->isChecked();
    m_lbDesReclam->setEnabled(descripcion);
    m_desReclam->setEnabled(descripcion);
    // Resolving depends on the user's type and the ResCargos right, not on the branch, so a user
    // may be able to resolve a charge without being able to claim it.
    const bool resolver = cargos::PuedeResolver(m_cargo.Modo(), abierta, SesionActiva.TipoUsuario, m_cargo.ResCargos());
    m_anulado->setEnabled(resolver);
    m_lbDesResol->setEnabled(resolver);
    m_desResol->setEnabled(resolver);
    MemTable& usuarios = consultas().tbConsUsuarios;
    // Gives the text for a user column: "code - name" when the code is found, the bare code when
    // it is not, and nothing without a row or a code. The lookup table is opened only when there
    // is a code to look for.
    const auto nombre = [&](const QString& campo) {
        const QString codigo = abierta ? c.value(campo).toString() : QString();
        if (codigo.isEmpty())
            return QString();
        if (!usuarios.isActive())
            usuarios.open();
        return usuarios.locate(u"V_COD"_s, codigo) ? codigo + u" - "_s + usuarios.value(u"V_NOM"_s).toString() : codigo;
    };
    m_usuReclam->setText(nombre(u"V_COD_USU_RECLAM"_s));
    m_usuResol->setText(nombre(u"V_COD_USU_RESOL"_s));
    muestraMomentoReclamacion(c, abierta, u"D_FEC_HORA_RECLAM"_s, *m_fechaReclam, *m_horaReclam);
    muestraMomentoReclamacion(c, abierta, u"D_FEC_HORA_RESOL"_s, *m_fechaResol, *m_horaResol);
    MarcaPestana();
}

// Takes the state from the row, not from the controls, and stores it in m_icono before touching
// the tab bar, so Icono answers even while the page is in no tab widget.
void PaginaReclamacion::MarcaPestana()
{
    const MemTable& c = m_cargo.TablaRegistro();
    const bool fila = m_cargo.ConFila();
    m_icono = cargos::IconoReclamacion(fila && c.value(u"B_ANULADO"_s).toBool(), fila ? c.value(u"V_DES_RESOL"_s).toString() : QString(),
                                       fila && c.value(u"B_RECLAM"_s).toBool());
    // The property has no empty state, so -1 stands for no icon.
    setProperty("imagen", m_icono ? *m_icono : -1);
    // QTabWidget keeps its pages inside an inner stacked widget, so the direct parent is not the
    // tab widget and the search has to climb. It ends at null when the page is not in one.
    QWidget* w = parentWidget();
    while (w && !qobject_cast<QTabWidget*>(w))
        w = w->parentWidget();
    if (auto* pestanas = qobject_cast<QTabWidget*>(w)) {
        const QList<QPixmap>& imagenes = imlstBars();
        const int indice = pestanas->indexOf(this);
        // The size check guards against an image list shorter than the icon number; the tab then
        // gets an empty icon but still its tooltip.
        pestanas->setTabIcon(indice, m_icono && *m_icono < imagenes.size() ? QIcon(imagenes[*m_icono]) : QIcon());
        pestanas->setTabToolTip(indice, !m_icono ? QString() : *m_icono == 1 ? u"Resolución"_s : u"Reclamación"_s);
    }
}
