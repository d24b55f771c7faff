#include "shipments/form/TfEnviosResolvInc.h"

#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "framework/base/gorbSistema.h"
#include "shipments/routines/ProcedimientosEnvio.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

struct EstadoResolucion {
    const char16_t* caption;
    const char16_t* variable; // general variable of the state code; none: no state change
    bool cambiaFecha;
};

constexpr EstadoResolucion kEstados[] = {
    {u"Sin cambio de estado", nullptr, false},
    {u"Realizado con éxito", u"EstEntregado", false},
    {u"Pendiente de Realización", u"EstPenNuevoRep", true},
    {u"Para devolver", u"EstGenAutoDev", false},
};

} // namespace

TfEnviosResolvInc::TfEnviosResolvInc(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosResolvInc"_s);
    setWindowTitle(u"Resolución de incidencia"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    rgEstados = new QGroupBox(u" Nuevo estado para el envío "_s, contenido);
    rgEstados->setObjectName(u"rgEstados"_s);
    auto* opciones = new QVBoxLayout(rgEstados);
    m_estados = new QButtonGroup(this);
    int item = 0;
    for (const EstadoResolucion& e : kEstados) {
        auto* opcion = new QRadioButton(QString::fromUtf16(e.caption), rgEstados);
        opcion->setObjectName(u"rbEstado"_s + QString::number(item));
        m_estados->addButton(opcion, item++);
        opciones->addWidget(opcion);
    }
    m_estados->button(0)->setChecked(true);
    columna->addWidget(rgEstados);
    AnadeBotonesAceptarCerrar(contenido, *columna, bAcepta, bCerrar);
    setContenido(contenido);
    resize(360, 250);
    connect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, bAcepta, &QPushButton::click);
}

void TfEnviosResolvInc::setEstado(int item)
{
    if (QAbstractButton* b = m_estados->button(item))
        b->setChecked(true);
}

int TfEnviosResolvInc::Estado() const
{
    return m_estados->checkedId();
}

void TfEnviosResolvInc::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(rgEstados, u"[F12] Aceptar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

void TfEnviosResolvInc::done(int resultado)
{
    m_nuevoEstado.clear();
    m_cambiaFecha = false;
    m_permBorraRep = true;
    m_diaHoy = false;
    m_cambiaEstado = true;
    if (resultado != QDialog::Accepted) {
        if (MuestraMensaje(u"Confirmación"_s,
                           u"Es obligatorio asignar un estado, si cancela se cancelará la resolución de la incidencia. ¿Desea continuar?"_s,
                           MB_ICONQUESTION, MB_YESNO)
            == IDYES)
            TfFormBase::done(resultado);
        return;
    }
    if (aceptaEstado())
        TfFormBase::done(resultado);
}

bool TfEnviosResolvInc::aceptaEstado()
{
    const int item = std::max(0, Estado());
    const EstadoResolucion& e = kEstados[item];
    if (!e.variable) {
        m_cambiaEstado = false;
        return true;
    }
    m_nuevoEstado = fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, QString::fromUtf16(e.variable)).toString()
                                  : QString();
    if (m_nuevoEstado.trimmed().isEmpty()) {
        MuestraMensaje(u"Información"_s, u"El estado seleccionado no está definido"_s, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    m_cambiaFecha = e.cambiaFecha;
    if (!m_grabaDatosServidor)
        m_codInfo = GrabaEstadoEnvio(m_ageCargo, m_ageOri, m_albaran, m_nuevoEstado, true, false, true).CodInfo;
    return true;
}
