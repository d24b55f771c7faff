/*
 * Holds the table that says which keyboard hints belong to which controls of the shipment form,
 * and applies it to a form. A rule joins a number, a way of selecting controls, the names it
 * selects by and the hint texts in their order. Reglas builds the table once, and Aplica hands it
 * to the general rule code together with the form and the caller's aliases. Nothing here touches a
 * control directly, so a change of hints is a change of the table alone.
 */
#include "shipments/form/AyudasTecladoEnvios.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

// Answers a reference to a list that lives until the program ends, so callers may keep it. The
// controls are named by text: renaming one in the form without changing its rule here goes
// unnoticed by the compiler.
const QList<AyudasTecladoEnvios::Regla>& AyudasTecladoEnvios::Reglas()
{
    // Filled on the first call. The hints are stored as addresses of the global texts, not as
    // copies, so a rule shows what the text holds when it is read. Rules for a panel's texts (14,
    // 16, 37, 39) stand before those naming single controls (15, 17 to 20, 38, 40 to 43); keep
    // that order, since a control may fall under both. Rules 22 and 23 split one panel: its check
    // marks get rsTeclasMarcar as well, its other controls do not, and 24 and 25 do the same for
    // the next panel.
    static const QList<Regla> reglas{
        {1, Seleccion::Controles, {u"meCodAgeCargo"_s, u"meCodAgeOri"_s}, {&rsTeclasAgencia, &rsgTeclasCerrar, &rsTeclasSiguiente, &rsTeclasAnterior, &rsTeclasNuevoEnvio}},
        {2, Seleccion::Controles, {u"meAlbaran"_s}, {&rsTeclasBuscarEnvio, &rsTeclasAbrirEnvio, &rsgTeclasCerrar, &rsTeclasSiguiente, &rsTeclasAnterior, &rsTeclasNuevoEnvio}},
        {3, Seleccion::Controles, {u"bBuscarEnvio"_s, u"bRefrescaTodo"_s}, {&rsgTeclasCerrar, &rsTeclasNuevoEnvio, &rsTeclasBorrarEnvio}},
        {4, Seleccion::Controles, {u"medbAlbaran"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {5, Seleccion::Controles, {u"cdbdeFecha"_s}, {&rsTeclasFecha, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {6, Seleccion::Controles, {u"bebdCodAgeCargo"_s}, {&rsTeclasAgencia, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {7, Seleccion::Controles, {u"edCodAgeCargo"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {8, Seleccion::Controles, {u"bebdCodCli"_s}, {&rsTeclasCliente, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {9, Seleccion::Controles, {u"edCodCli"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {10, Seleccion::Controles, {u"bebdCodCliDep"_s}, {&rsTeclasDepartamento, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {11, Seleccion::Controles, {u"edCodCliDep"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {12, Seleccion::Controles, {u"bebdCodTipoServ"_s, u"bebdCodTipoServDestinos"_s}, {&rsTeclasTipoServicio, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {13, Seleccion::Controles, {u"edCodTipoServ"_s, u"edCodTipoServDestinos"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {14, Seleccion::TextosDe, {u"pnEnvioOrigenPos"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {15, Seleccion::Controles, {u"bebdCodAgeOri"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {16, Seleccion::TextosDe, {u"pnEnvioDestinoPos"_s, u"pnEnvioDestinoPosDestinos"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {17, Seleccion::Controles, {u"bebdNomDes"_s, u"bebdNomDesDestinos"_s}, {&rsTeclasDirHab, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {18, Seleccion::Controles, {u"bebdCodAgeDes"_s, u"bebdCodAgeDesDestinos"_s}, {&rsTeclasAgencia, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {19, Seleccion::Controles, {u"bebdPobDes"_s, u"bebdPobDesDestinos"_s}, {&rsTeclasPoblacion, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {20, Seleccion::Controles, {u"bebdDirDes"_s, u"bebdDirDesDestinos"_s}, {&rsTeclasDireccion, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {21, Seleccion::Controles, {u"bebdCodPais"_s}, {&rsTeclasPais, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {22, Seleccion::MarcasDe, {u"pnDatosEnvPos"_s}, {&rsTeclasMarcar, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {23, Seleccion::OtrosDe, {u"pnDatosEnvPos"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {24, Seleccion::MarcasDe, {u"pnDatosAdicPos"_s}, {&rsTeclasMarcar, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {25, Seleccion::OtrosDe, {u"pnDatosAdicPos"_s}, {&rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {26, Seleccion::Controles, {u"bebdCodSalRuta"_s}, {&rsTeclasSalidaRuta, &rsTeclasEtiqueta, &rsgTeclasEdBase}},
        {27, Seleccion::Controles, {u"mdbObs"_s}, {&rsTeclasEtiqueta, &rsTeclaF12Aceptar, &rsTeclaEscCancelar}},
        {28, Seleccion::Controles, {u"grEnvEstados"_s}, {&rsTeclasNuevo, &rsgTeclasCerrar}},
        {29, Seleccion::Controles, {u"grCargos"_s}, {&rsTeclasNuevo, &rsTeclasEditaSelecciona, &rsgTeclasCerrar}},
        {30, Seleccion::Controles, {u"grEnvSeguimiento"_s}, {&rsTeclasLista}},
        {31, Seleccion::Controles, {u"mdbObsSeg"_s}, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar}},
        {32, Seleccion::Controles, {u"chbdbGrave"_s}, {&rsTeclasMarcar, &rsgTeclasEdBase}},
        {33, Seleccion::Controles, {u"chbGrabacionRapidaPOD"_s}, {&rsTeclasMarcar, &rsTeclasCerrarNavega}},
        {34, Seleccion::Controles, {u"cdbeNomPOD"_s, u"cdbeDNIPOD"_s, u"tedbHoraEntrPOD"_s}, {&rsgTeclasEdBase}},
        {35, Seleccion::Controles, {u"cdbdeFecEntrPOD"_s}, {&rsTeclasFecha, &rsgTeclasEdBase}},
        {36, Seleccion::Controles, {u"mdbObsPOD"_s}, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar}},
        {37, Seleccion::TextosDe, {u"pnEnvPODOrigenPos"_s}, {&rsgTeclasEdBase}},
        {38, Seleccion::Controles, {u"bebdCodAgeOriPOD"_s}, {&rsTeclasAgencia}},
        {39, Seleccion::TextosDe, {u"pnEnvPODDestinoPos"_s}, {&rsgTeclasEdBase}},
        {40, Seleccion::Controles, {u"bebdNomDesPOD"_s}, {&rsTeclasDirHab, &rsgTeclasEdBase}},
        {41, Seleccion::Controles, {u"bebdCodAgeDesPOD"_s}, {&rsTeclasAgencia, &rsgTeclasEdBase}},
        {42, Seleccion::Controles, {u"bebdPobDesPOD"_s}, {&rsTeclasPoblacion, &rsgTeclasEdBase}},
        {43, Seleccion::Controles, {u"bebdDirDesPOD"_s}, {&rsTeclasDireccion, &rsgTeclasEdBase}},
        {44, Seleccion::Controles, {u"grEnvIncidencias"_s, u"grEnvIncActuaciones"_s}, {&rsTeclasNuevo, &rsTeclasEditaSelecciona}},
        {45, Seleccion::Controles, {u"grEnvTrazResLec"_s, u"grEnvTrazDetBul"_s, u"grEnvTrazRepResLec"_s, u"grEnvTrazRepDetBul"_s, u"grMensajes"_s}, {&rsgTeclasCerrar}},
        {46, Seleccion::HijosDe, {u"pnEnvLiqCli"_s}, {&rsgTeclasEdBase}},
        {47, Seleccion::Controles, {u"grEnvDoc"_s}, {&rsTeclasNuevo, &rsTeclasBorrar}},
        {48, Seleccion::ColumnasDe, {u"grdEnvDoc"_s}, {&rsTeclasLista}},
        {49, Seleccion::Controles, {u"edURLDetSegEnv"_s}, {&rsgTeclasCerrar}},
    };
    return reglas;
}

// The form is changed through the shared rule code, with the same table for every form passed in.
// alias maps names to objects and goes through as given, so a caller can tie a name of the table
// to an object of its choice; an empty map adds no such ties.
void AyudasTecladoEnvios::Aplica(TfFormBase& form, const QHash<QString, QObject*>& alias)
{
    ReglasAyudasTeclado::Aplica(form, Reglas(), alias);
}
