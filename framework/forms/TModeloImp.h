#pragma once

#include "framework/forms/PropiedadVentana.h"

#include <QtCore/QStringView>

#include <array>

// The models of the import windows, in the system's order.
enum class TModeloImp {
    moiEnvios, moiAsignaRep, moiCambiaEstado, moiDigitalizacion,
    moiTraz, moiPOD, moiPesoVolumen, moiDirHab,
    moiRecogidas, moiAgencias, moiPobla, moiCalles,
    moiInci, moiImpExtCli, moiClientes, moiDepartamentos,
    moiRecDestinos, moiAlbaranes, moiRepartidores, moiAgenciasFactu,
    moiClientesFactu, moiZonasFactu, moiProvinciasFactu, moiFamiliasFactu,
    moiArticulosRepFactu, moiBancosFactu, moiRutasFactu, moiDirHabFactu,
    moiCliDepFactu, moiArticulosFactu, moiArticulosRutasFactu, moiRutasAgenciasFactu,
    moiTarifasCliFactu, moiTarifasCliVariasFactu, moiTarifasCliPDFactu, moiTarifasCliPDTramosFactu,
    moiTarifasCliBDFactu, moiTarifasCliBDTramosFactu, moiTarifasRepFactu, moiTarifasRepPrecioFactu,
    moiTarifasRepTramosFactu, moiTarifasComAdmFactu, moiTarifasComAdmArtiFactu, moiTarifasComAdmFamFactu,
    moiAlbaranesCli, moiTarifasCliPesoFactu, moiTarifasCliPesoTramosFactu, moiComunicacionEnvEstados,
    moiTarifasRepPorcFactu, moiEnvCargos, moiLiqCliProve, moiCargos,
    moiAlbaranesCliFactRap, moiEnvSeguimiento, moiRecSeguimiento, moiRecIncidencias,
    moiEnvEstados, moiRecEstados, moiEnviosBultos
};

template <>
struct NombresEnum<TModeloImp> {
    static constexpr std::array<QStringView, 59> nombres{
        u"moiEnvios", u"moiAsignaRep", u"moiCambiaEstado", u"moiDigitalizacion",
        u"moiTraz", u"moiPOD", u"moiPesoVolumen", u"moiDirHab",
        u"moiRecogidas", u"moiAgencias", u"moiPobla", u"moiCalles",
        u"moiInci", u"moiImpExtCli", u"moiClientes", u"moiDepartamentos",
        u"moiRecDestinos", u"moiAlbaranes", u"moiRepartidores", u"moiAgenciasFactu",
        u"moiClientesFactu", u"moiZonasFactu", u"moiProvinciasFactu", u"moiFamiliasFactu",
        u"moiArticulosRepFactu", u"moiBancosFactu", u"moiRutasFactu", u"moiDirHabFactu",
        u"moiCliDepFactu", u"moiArticulosFactu", u"moiArticulosRutasFactu", u"moiRutasAgenciasFactu",
        u"moiTarifasCliFactu", u"moiTarifasCliVariasFactu", u"moiTarifasCliPDFactu", u"moiTarifasCliPDTramosFactu",
        u"moiTarifasCliBDFactu", u"moiTarifasCliBDTramosFactu", u"moiTarifasRepFactu", u"moiTarifasRepPrecioFactu",
        u"moiTarifasRepTramosFactu", u"moiTarifasComAdmFactu", u"moiTarifasComAdmArtiFactu", u"moiTarifasComAdmFamFactu",
        u"moiAlbaranesCli", u"moiTarifasCliPesoFactu", u"moiTarifasCliPesoTramosFactu", u"moiComunicacionEnvEstados",
        u"moiTarifasRepPorcFactu", u"moiEnvCargos", u"moiLiqCliProve", u"moiCargos",
        u"moiAlbaranesCliFactRap", u"moiEnvSeguimiento", u"moiRecSeguimiento", u"moiRecIncidencias",
        u"moiEnvEstados", u"moiRecEstados", u"moiEnviosBultos"};
};

// What a model stands for: the template model number of its templates (I_MODELO; shipments also
// read 25) and the title of its window's progress and messages.
struct RasgosModeloImp {
    int modelo;
    QStringView titulo;
};

inline constexpr std::array<RasgosModeloImp, 59> RasgosModelosImp{{
    {0, u"Importación de envíos"},
    {1, u"Importación de asignación de repartidores"},
    {2, u"Importación de cambio de estado"},
    {3, u"Importación de digitalización"},
    {4, u"Importarción de trazabilidad"},
    {5, u"Importación de PODs"},
    {6, u"Importación de sorter"},
    {7, u"Importación de direcciones habituales"},
    {14, u"Importación de recogidas"},
    {15, u"Importación de agencias"},
    {17, u"Importación de poblaciones"},
    {18, u"Importación de calles"},
    {11, u"Importación de incidencias"},
    {31, u"Importación externa de clientes"},
    {34, u"Importación de clientes"},
    {35, u"Importación de departamentos"},
    {36, u"Importación de destinos de recogidas"},
    {37, u"Importación de albaranes"},
    {39, u"Importación de repartidores"},
    {40, u"Importación de agencias"},
    {41, u"Importación de clientes"},
    {42, u"Importación de zonas"},
    {43, u"Importación de provincias"},
    {44, u"Importación de familias"},
    {45, u"Importación de servicios de repartidores"},
    {46, u"Importación de bancos"},
    {47, u"Importación de rutas"},
    {48, u"Importación de direcciones habituales"},
    {49, u"Importación de departamentos"},
    {50, u"Importación de servicios"},
    {51, u"Importación de servicios según ruta"},
    {52, u"Importación de agencias según ruta"},
    {53, u"Importación de tarifas de clientes"},
    {54, u"Importación de tarifas de clientes por unidades"},
    {55, u"Importación de tarifas de clientes peso y destino"},
    {56, u"Importación de tarifas de clientes tramos peso y destino"},
    {59, u"Importación de tarifas de clientes bultos y destino"},
    {60, u"Importación de tarifas de clientes tramos de bultos y destino"},
    {61, u"Importación de tarifas de repartidores"},
    {62, u"Importación de tarifas de repartidores precios"},
    {63, u"Importación de tarifas de repartidores tramos"},
    {64, u"Importación de tarifas de comerciales y administrativos"},
    {65, u"Importación de tarifas de comerciales y administrativos artículos"},
    {66, u"Importación de tarifas de comerciales y administrativos familias"},
    {69, u"Importación de albaranes de clientes"},
    {75, u"Importación de tarifas de clientes por pesos"},
    {76, u"Importación de tarifas de clientes tramos de pesos"},
    {77, u"Importación de comunicación de estados de envíos"},
    {78, u"Importación de tarifas de repartidores porcentajes"},
    {9, u"Importación de cargos"},
    {82, u"Importación de liquidación cliente y proveedora con precio 0"},
    {83, u"Importación de cargos con precio 0"},
    {84, u"Importación de albaranes clientes por facturación rápida"},
    {85, u"Importación de seguimiento de envíos"},
    {86, u"Importación de seguimiento de recogidas"},
    {87, u"Importación de incidencias de recogidas"},
    {88, u"Importación de estados de envíos"},
    {89, u"Importación de estados de recogidas"},
    {90, u"Importación de envíos bultos"}
}};

inline const RasgosModeloImp& Rasgos(TModeloImp modelo)
{
    return RasgosModelosImp[static_cast<std::size_t>(modelo)];
}
