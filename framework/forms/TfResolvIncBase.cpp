/*
 * Asks for the state that resolves an incidence, with the options, texts and save function
 * supplied by the entity. The id of each radio button is its index in the entity's list of states,
 * which ties the selection to its data. Accepting goes through done to aceptaEstado, which turns
 * the option into a state code and saves it; the outcome stays in the member flags.
 */
#include "framework/forms/TfResolvIncBase.h"

#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "base/gorbSistema.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

TfResolvIncBase::TfResolvIncBase(EntidadResolucion entidad, QWidget* parent) : TfFormBase(parent), m_entidad(std::move(entidad))
{
    // The list needs at least one state because the first option is checked below without a null
    // test. entidad has been moved from, so the body reads m_entidad.
    Q_ASSERT(!m_entidad.estados.empty() && m_entidad.grabaEstado);
    setWindowTitle(u"Resolución de incidencia"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    rgEstados = new QGroupBox(m_entidad.titulo, contenido);
    rgEstados->setObjectName(u"rgEstados"_s);
    auto* opciones = new QVBoxLayout(rgEstados);
    m_estados = new QButtonGroup(this);
    int item = 0;
    for (const EstadoResolucion& e : m_entidad.estados) {
        auto* opcion = new QRadioButton(e.caption, rgEstados);
        opcion->setObjectName(u"rbEstado"_s + QString::number(item));
        m_estados->addButton(opcion, item++);
        opciones->addWidget(opcion);
    }
    m_estados->button(0)->setChecked(true);
    columna->addWidget(rgEstados);
    AnadeBotonesAceptarCerrar(contenido, *columna, bAcepta, bCerrar);
    if (m_entidad.conCancelar) {
        bCancelar = new QPushButton(u"Cancelar"_s, contenido);
        bCancelar->setObjectName(u"bCancelar"_s);
        // The button row is the column's last item.
        static_cast<QBoxLayout*>(columna->itemAt(columna->count() - 1)->layout())->addWidget(bCancelar);
        // Goes straight to the base class: the done of this class would ask for confirmation and
        // clear m_cancelado.
        connect(bCancelar, &QPushButton::clicked, this, [this] {
            m_cancelado = true;
            m_cambiaEstado = false;
            m_nuevoEstado.clear();
            m_cambiaFecha = false;
            TfFormBase::done(QDialog::Rejected);
        });
    }
    setContenido(contenido);
    resize(360, 250);
    connect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    // Clicks the button instead of accepting directly, so the key does nothing while Aceptar is
    // disabled.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, bAcepta, &QPushButton::click);
}

void TfResolvIncBase::setEstado(int item)
{
    // An index outside the list finds no button and leaves the selection as it was.
    if (QAbstractButton* b = m_estados->button(item))
        b->setChecked(true);
}

int TfResolvIncBase::Estado() const
{
    return m_estados->checkedId();
}

void TfResolvIncBase::SeleccionaSiguiente(QWidget* current, bool forward, bool checkTabStop)
{
    const int item = m_estados->id(qobject_cast<QAbstractButton*>(current));
    // Moving between options also selects them. Past either end there is no button, so with three
    // states going forward from index 2 falls to the base class and leaves the group. Widgets
    // outside the group have id -1 and take the same path.
    if (QAbstractButton* b = item >= 0 ? m_estados->button(item + (forward ? 1 : -1)) : nullptr) {
        b->setChecked(true);
        b->setFocus();
        return;
    }
    TfFormBase::SeleccionaSiguiente(current, forward, checkTabStop);
}

void TfResolvIncBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(rgEstados, u"[F12] Aceptar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

void TfResolvIncBase::done(int resultado)
{
    // Reset on each attempt, since an earlier one may have been refused and left its values
    // behind.
    m_nuevoEstado.clear();
    m_cambiaFecha = false;
    m_cambiaEstado = true;
    m_cancelado = false;
    if (resultado != QDialog::Accepted) {
        if (MuestraMensaje(u"Confirmación"_s, m_entidad.preguntaCancelar, MB_ICONQUESTION, MB_YESNO) == IDYES)
            TfFormBase::done(resultado);
        return;
    }
    if (aceptaEstado())
        TfFormBase::done(resultado);
}

bool TfResolvIncBase::aceptaEstado()
{
    // With no option checked the id is -1, which is raised to 0 and so reads the first state.
    const EstadoResolucion& e = m_entidad.estados[std::size_t(std::max(0, Estado()))];
    // A state without a variable means leaving the current state as it is: the dialog is accepted
    // and nothing is saved.
    if (e.variable.isEmpty()) {
        m_cambiaEstado = false;
        return true;
    }
    // The option names a general variable whose value is the actual code. A missing data module
    // gives an empty code, and so the same message as an undefined variable; the dialog then stays
    // open.
    m_nuevoEstado = fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, e.variable).toString() : QString();
    if (m_nuevoEstado.trimmed().isEmpty()) {
        MuestraMensaje(u"Información"_s, u"El estado seleccionado no está definido"_s, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    m_cambiaFecha = e.cambiaFecha;
    // When m_grabaDatosServidor is set, grabaEstado is not called and the new state is just left
    // in m_nuevoEstado. Otherwise a failed save keeps the dialog open.
    return m_grabaDatosServidor || m_entidad.grabaEstado(m_nuevoEstado);
}
