/*
 * Collects the branch ranges and routes added to or removed from a ramp and sends them with the
 * ramp's own fields in one service call. Two change sets hold the pending work, each with a key
 * function that turns blank entries away. The arr methods convert those sets to the service's
 * array types at the moment of saving. Inicializa has to run for each newly prepared record, as
 * the sets otherwise still carry the previous ramp's changes.
 */
#include "distribution/routes/RampaMostrada.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "service/IMantenimientosService.h"

#include <optional>

namespace {

std::optional<RampaMostrada::Rango> claveRangoRampa(const RampaMostrada::Rango& rango)
{
    if (rango.first.trimmed().isEmpty() || rango.second.trimmed().isEmpty())
        return std::nullopt;
    // Trimming serves just the blank test; the key keeps the text as given, so "01" and "01 " are
    // different ends.
    return rango;
}

std::optional<QString> claveRutaRampa(const QString& ruta)
{
    if (ruta.trimmed().isEmpty())
        return std::nullopt;
    return ruta;
}

RampasAgenciasStructArray rangosRampaMostrada(const QList<RampaMostrada::Rango>& rangos)
{
    RampasAgenciasStructArray a;
    for (const auto& [inicio, fin] : rangos) {
        // AddNew gives a reference to the element inside the array, so it is filled in place.
        RampasAgenciasStruct& r = a.AddNew();
        r.strAgenciaIni = inicio;
        r.strAgenciaFin = fin;
    }
    return a;
}

remoting::StringArray rutasRampaMostrada(const QList<QString>& rutas)
{
    remoting::StringArray a;
    for (const QString& r : rutas)
        a.AddValue(r);
    return a;
}

} // namespace

RampaMostrada::RampaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre), m_rangos(&claveRangoRampa), m_rutas(&claveRutaRampa)
{
}

dataset::MemTable& RampaMostrada::TablaRegistro() const
{
    return m_mantenimientos.tbRampas;
}

bool RampaMostrada::Cargado() const
{
    return FilaGuardada(TablaRegistro());
}

void RampaMostrada::Inicializa()
{
    m_rangos.limpia();
    m_rutas.limpia();
}

void RampaMostrada::AnadeRangoAgencias(const QString& inicio, const QString& fin)
{
    m_rangos.anade({inicio, fin});
}

void RampaMostrada::BorraRangoAgencias(const QString& inicio, const QString& fin)
{
    m_rangos.borra({inicio, fin});
}

void RampaMostrada::AnadeRutaDis(const QString& ruta)
{
    m_rutas.anade(ruta);
}

void RampaMostrada::BorraRutaDis(const QString& ruta)
{
    m_rutas.borra(ruta);
}

RampasAgenciasStructArray RampaMostrada::arrRA() const
{
    return rangosRampaMostrada(m_rangos.anadidas());
}

RampasAgenciasStructArray RampaMostrada::arrRABorr() const
{
    return rangosRampaMostrada(m_rangos.borradas());
}

remoting::StringArray RampaMostrada::arrRRD() const
{
    return rutasRampaMostrada(m_rutas.anadidas());
}

remoting::StringArray RampaMostrada::arrRRDBorr() const
{
    return rutasRampaMostrada(m_rutas.borradas());
}

int RampaMostrada::Graba(IMantenimientosService& servicio, const QString& agencia, const QString& codigo, const QString& operativa,
                         const QString& descripcion, bool insercion)
{
    // Starts at a value other than 0, so the lists are kept unless the service reports success.
    int resultado = -1;
    servicio.GrabaRampas(agencia, codigo, operativa, descripcion, arrRA(), arrRABorr(), arrRRD(), arrRRDBorr(), insercion, resultado);
    // After a refusal the lists stay, and the next attempt sends the same changes again.
    if (resultado == 0)
        Inicializa();
    return resultado;
}
