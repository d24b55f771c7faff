/*
 * Fetches the services report with one server call and loads the two streams it returns into a
 * pair of linked tables. Aplica turns a stream that did not come into an empty one and hands both
 * to CargaFlujos, which closes, fills and positions the tables. The model holds references only,
 * so both tables must outlive it.
 */
#include "invoicing/reports/ModeloInfServicios.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"
#include "service/ISincFactuService.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfServicios::ModeloInfServicios(dataset::MemTable& servicios, dataset::MemTable& locales, QObject* padre)
    : QObject(padre), m_servicios(servicios), m_locales(locales)
{
    m_locales.setMasterLink(&m_servicios, u"V_COD"_s, u"V_COD_SERV"_s);
}

void ModeloInfServicios::Aplica(const PeticionInfServicios& p)
{
    std::optional<QByteArray> servicios, locales;
    fClientDataModule->CreaServicioSincFactu(false, CanalPrincipal());
    fClientDataModule->ServicioSincFactu()->ConsInfServicios(p.fechaDesde, p.fechaHasta, p.horaManIni, p.horaManFin, p.horaTarIni,
                                                             p.horaTarFin, p.filtroVisualizar, p.filtroVisualizarLocales, servicios,
                                                             locales);
    CargaFlujos(servicios.value_or(QByteArray()), locales.value_or(QByteArray()));
}

void ModeloInfServicios::CargaFlujos(const QByteArray& servicios, const QByteArray& locales)
{
    // The linked table closes before its master, so it is not left open over a closed one.
    m_locales.close();
    m_servicios.close();
    const auto carga = [](dataset::MemTable& tabla, const QByteArray& flujo) {
        if (flujo.isEmpty())
            AbreTablaVacia(tabla);
        else
            CargaTablaDeStream(tabla, flujo);
    };
    carga(m_servicios, servicios);
    // Without services the second stream is ignored even if it has rows, as they would have no
    // master row to follow.
    carga(m_locales, m_servicios.isEmpty() ? QByteArray() : locales);
    m_servicios.first();
}

void ModeloInfServicios::RecuerdaFechas(const QString& desde, const QString& hasta)
{
    m_desde = desde;
    m_hasta = hasta;
}
