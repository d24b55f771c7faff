#include "session/AlertasSesion.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/TfgorbAviso.h"
#include "session/DialogosSesion.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const std::array<bool*, 11> Globales = {&SesionActiva.AlertasEnvActu,  &SesionActiva.AlertasRecActu,  &SesionActiva.AlertasRec,
                                        &SesionActiva.AlertasServEsp,  &SesionActiva.AlertasEnvNoEnt, &SesionActiva.AlertasEnvCli,
                                        &SesionActiva.AlertasSolAC,    &SesionActiva.AlertasEnvNoti,  &SesionActiva.AlertasRecNoVal,
                                        &SesionActiva.AlertasEnvParSe, &SesionActiva.AlertaEnvPenRec};

// One kind of notice: its counters (the intervention rows have three), text and action.
struct Aviso {
    QList<int> contadores;
    QString texto;
    const char* accion;
};

QString intervenciones(const QString& lado)
{
    return u"Intervenciones "_s + lado + u":\n%1 solicitadas\n%2 en gestión\n%3 finalizadas"_s;
}

const QList<Aviso>& avisos()
{
    static const QList<Aviso> lista = {
        {{0}, u"Tiene %1 actuaciones sin resolver de incidencias en envíos"_s, "acInfAlertaEnvActuaciones"},
        {{1}, u"Tiene %1 actuaciones sin resolver de incidencias en recogidas"_s, "acInfAlertaRecActuaciones"},
        {{2}, u"Tiene %1 recogidas sin leer"_s, "acInfRecogidas"},
        {{3}, u"Tiene %1 servicios especiales pendientes de aceptación"_s, "acInfServEsp"},
        {{4}, u"Tiene %1 envíos sin entregar"_s, "acInfAlertaEnvNoEntr"},
        {{5}, u"Tiene hoy %1 envíos de clientes finales"_s, "acInfEnvCli"},
        {{6, 7, 8}, intervenciones(u"destino"_s), "acInfSolicitudesAC"},
        {{9, 10, 11}, intervenciones(u"cargo"_s), "acInfSolicitudesAC"},
        {{12}, u"Tiene %1 garantías notificadas en envíos sin leer"_s, "acInfEnvGarantias"},
        {{13}, u"Tiene %1 recogidas pendientes de validar"_s, "acValRec"},
        {{14}, u"Tiene %1 partes de seguros de envíos pendientes de documentación"_s, "acInfEnvPartesCobertura"},
        {{15}, u"Tiene %1 envíos pendientes de recoger"_s, "acInfEnvios"},
    };
    return lista;
}

// A setting's text read as a Boolean: "True" or a number other than 0.
bool comoBooleano(const QString& texto)
{
    bool numero = false;
    const int n = texto.trimmed().toInt(&numero);
    return numero ? n != 0 : texto.trimmed().compare(u"True"_s, Qt::CaseInsensitive) == 0;
}

std::optional<QString> valorDe(const MemTable& tabla, const QString& campoNombre, const QString& nombre)
{
    if (!tabla.isActive() || !tabla.hasField(campoNombre) || !tabla.hasField(u"V_VALOR"_s))
        return std::nullopt;
    const std::optional<int> fila = tabla.find(campoNombre, {core::Variant(nombre)});
    if (!fila)
        return std::nullopt;
    return tabla.valueAt(*fila - 1, tabla.fieldIndex(u"V_VALOR"_s)).toString();
}

} // namespace

const std::array<QString, 11> AlertasSesion::NombresInterruptores = {
    u"AlertasEnvActu"_s,  u"AlertasRecActu"_s,  u"AlertasRec"_s,      u"AlertasServEsp"_s,
    u"AlertasEnvNoEnt"_s, u"AlertasEnvCli"_s,   u"AlertasSolAC"_s,    u"AlertasEnvNoti"_s,
    u"AlertasRecNoVal"_s, u"AlertasEnvParSe"_s, u"AlertaEnvPenRec"_s,
};

AlertasSesion::AlertasSesion(QWidget* ventana) : QObject(ventana), tiAlertas(new QTimer(this)), m_ventana(ventana)
{
    tiAlertas->setObjectName(u"tiAlertas"_s);
    connect(tiAlertas, &QTimer::timeout, this, &AlertasSesion::tiAlertasTimer);
}

AlertasSesion::~AlertasSesion()
{
    if (m_hilo)
        m_hilo->wait();
}

std::array<bool, 11> AlertasSesion::Interruptores() const
{
    std::array<bool, 11> valores{};
    for (size_t i = 0; i < Globales.size(); ++i)
        valores[i] = *Globales[i];
    return valores;
}

void AlertasSesion::LeeAlertas()
{
    tiAlertas->stop();
    m_armado = false;
    for (size_t i = 0; i < Globales.size(); ++i)
        *Globales[i] = i < 2 || SesionActiva.TipoLogin == LoginKind::Branch;
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        for (size_t i = 0; i < Globales.size(); ++i) {
            if (const std::optional<QString> v = valorDe(fcdmMantenimientos->tbConfUsuario, u"V_NOM"_s, NombresInterruptores[i]))
                *Globales[i] = comoBooleano(*v);
        }
    } else {
        for (size_t i = 0; i < 2; ++i) {
            if (const std::optional<QString> v = valorDe(fClientDataModule->tbPerfilesAv, u"V_NOM"_s, NombresInterruptores[i]))
                *Globales[i] = comoBooleano(*v);
        }
    }
    const std::array<bool, 11> valores = Interruptores();
    if (std::none_of(valores.begin(), valores.end(), [](bool on) { return on; }))
        return;
    if (const std::optional<QString> segundos = valorDe(fcdmConsultas->tbConsVarGen, u"V_NOM"_s, u"TAlertas"_s)) {
        tiAlertas->setInterval(segundos->toInt() * 1000);
        m_armado = true;
        tiAlertas->start();
    }
}

void AlertasSesion::Activa(bool activo)
{
    if (activo && m_armado)
        tiAlertas->start();
    else
        tiAlertas->stop();
}

void AlertasSesion::tiAlertasTimer()
{
    tiAlertas->stop();
    if (!DialogoSesionAbierto() && !m_hilo)
        IniciaHilo();
    if (SesionActiva.BaseDatosActiva == u"ACTUAL"_s)
        tiAlertas->start();
}

void AlertasSesion::IniciaHilo()
{
    m_hilo = std::make_unique<THiloCompruebaAlertas>(*fClientDataModule->Message, takeSessionSnapshot());
    m_hilo->Interruptores = Interruptores();
    // Queued to this object: the destructor waits for the thread, so the object outlives the call.
    m_hilo->Entrega = [this](const THiloCompruebaAlertas::Contadores& c) {
        QMetaObject::invokeMethod(this, [this, c] { MuestraAvisos(c); }, Qt::QueuedConnection);
    };
    connect(m_hilo.get(), &QThread::finished, this, [this] {
        m_hilo->wait();
        m_hilo.reset();
    });
    m_hilo->start();
}

void AlertasSesion::MuestraAvisos(const THiloCompruebaAlertas::Contadores& contadores)
{
    const bool modal = QApplication::activeModalWidget() != nullptr;
    for (const Aviso& aviso : avisos()) {
        QString texto = aviso.texto;
        bool pendiente = false;
        for (const int i : aviso.contadores) {
            texto = texto.arg(contadores[i]);
            pendiente = pendiente || contadores[i] > 0;
        }
        if (!pendiente)
            continue;
        const QString nombre = QString::fromLatin1(aviso.accion);
        QAction* accion = nullptr;
        if (!modal)
            accion = m_buscaAccion ? m_buscaAccion(nombre) : m_ventana ? m_ventana->findChild<QAction*>(nombre) : nullptr;
        MuestraAviso(0, texto, accion);
    }
}
