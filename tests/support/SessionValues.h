#pragma once

#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbvisual.h"

#include <functional>
#include <vector>

namespace testsupport {

// Puts back, when it ends, every session value, format, local and user setting a test may change,
// and the working folder.
class SessionValues {
public:
    SessionValues()
    {
        keep(TipoLogin, TipoUsuario, TipoUsuarioLogin, CodAgenciaLogin, CodCentroRegionalLogin, CodUsuario, NomUsuario,
             CodAgencia, CodCentroRegional, CodCliente, NomCliente, CodDepartamento, NomDepartamento, ClaveUsuario,
             ClaveCliente, ClaveDepartamento, MultiDelegacion, NumDiasUltSinc, BaseDatosActiva, ServidorBaseDatos,
             UsaCodigoCorto, EjecutaSQL, NomMenuPerfiles, CaptionMenuPerfiles, AdminAvanzado, AgenciaCanaliza,
             PermiteEnvioInt, TamMinBusqAsist, TamMinCodPostal, ModPesosSorter, GestSolicitudAC, DenegarModEnv,
             ModificaBultosEtiquetaRef, FormulariosSinEsc, VersionEventos, TitulosEnvio, TitulosRecogida);
        keep(CodMoneda, SimboloMoneda, SimboloDelante, DecimalesMoneda, DecimalesMonedaFactu, DecimalesReal,
             DecimalesRealFactu, SimboloReal, DecimalesPorcentaje, SimboloPorcentaje);
        keep(ImpresoraEtiquetas, ModeloEtiqueta, ModeloEtiquetaDev, ModeloEtiquetaRec, ModeloEtiquetaInt,
             CuadranteInicioA4, PideCuadranteA4, ConfLocalDesdeMenu, SonidosActivos, FicheroSonidoOk, FicheroSonidoError,
             DatosSonidoOk, DatosSonidoError, UltAgenciaLogin, UltUsuarioLogin, UltClienteLogin);
        keep(CargaPreferenciasAuto, ConexionChatInicio, PlantillaEnvioDefecto, ColorFocoEdicion, AlertasEnvActu,
             AlertasRecActu, AlertasRec, AlertasServEsp, AlertasEnvNoEnt, AlertasEnvCli, AlertasSolAC, AlertasEnvNoti,
             AlertasRecNoVal, AlertasEnvParSe, AlertaEnvPenRec);
        m_restores.push_back([folder = DirectorioAplicacion()] { setDirectorioAplicacion(folder); });
    }
    ~SessionValues()
    {
        for (auto it = m_restores.rbegin(); it != m_restores.rend(); ++it)
            (*it)();
    }
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;

private:
    template <class... T>
    void keep(T&... values)
    {
        (m_restores.push_back([value = &values, saved = values] { *value = saved; }), ...);
    }

    std::vector<std::function<void()>> m_restores;
};

} // namespace testsupport
