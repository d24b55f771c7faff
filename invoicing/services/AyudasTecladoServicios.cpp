/*
 * Supplies the key help of the services form as one ordered list of rules, each tying controls,
 * picked by object name or as children of a named panel, to the help texts shown for them.
 */
#include "invoicing/services/AyudasTecladoServicios.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

const QList<AyudasTecladoServicios::Regla>& AyudasTecladoServicios::Reglas()
{
    const core::ResString* f6 = &rsTeclasServUrbano;
    const core::ResString* f8 = &rsTeclasLocal;
    const core::ResString* f9 = &rsTeclasEnvioServicio;
    const core::ResString* s = &rsgTeclasEdBase;
    // Built on the first call and shared by later ones. The rules hold the addresses of the
    // resource strings, so those strings must outlive the list. A rule finds its control by object
    // name: rule 3 covers the box that CabeceraServicio names cdeFecha, and renaming one side
    // alone leaves the rule without a target. The remark's rule 12 has accept and cancel keys in
    // place of f6 and s.
    static const QList<Regla> reglas{
        {1, Seleccion::Controles, {u"meServicio"_s}, {&rsTeclasAbrirServicio, &rsTeclasBuscarServicio, &rsgTeclasCerrar}},
        {2, Seleccion::HijosDe, {u"pnCabecera"_s}, {f6, f8, f9, s}},
        {3, Seleccion::Controles, {u"cdeFecha"_s}, {&rsTeclasFecha, f6, f8, f9, s}},
        {4, Seleccion::Controles, {u"bebdCodCli"_s}, {&rsTeclasCliente, f6, f8, f9, s}},
        {5, Seleccion::Controles, {u"bebdCodCliDep"_s}, {&rsTeclasDepartamento, f6, f8, f9, s}},
        {6, Seleccion::Controles, {u"bebdCodCliOpen"_s}, {&rsTeclasClienteOpen, f6, f8, f9, s}},
        {7, Seleccion::Controles, {u"bebdCodTipoServ"_s}, {&rsTeclasTipoServicio, f6, f8, f9, s}},
        {8, Seleccion::Controles, {u"bebdCodVeh"_s}, {&rsTeclasVehiculo, f6, f8, f9, s}},
        {9, Seleccion::Controles, {u"bebdCodPrior"_s}, {&rsTeclasPrioridad, f6, f8, f9, s}},
        {10, Seleccion::Controles, {u"bebdCodRep"_s}, {&rsTeclasRepartidor, f6, f8, f9, s}},
        {11, Seleccion::Controles, {u"chkFactManRep"_s, u"chkCompleto"_s}, {&rsTeclasMarcar, f6, f8, f9, s}},
        {12, Seleccion::Controles, {u"mmObs"_s}, {f8, f9, &rsTeclaF12Aceptar, &rsTeclaEscCancelar}},
        {13, Seleccion::Controles, {u"grdLocales"_s, u"grdNacionales"_s}, {&rsTeclasLista}},
    };
    return reglas;
}
