#pragma once

#include "base/appGlobales.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TModeloImp.h"
#include "framework/forms/TModoApertura.h"
#include "framework/forms/TStructCliDirHab.h"
#include "platform/widgets/BarManager.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"
#include "service/RepReembolsosStructArray.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QAction;

namespace dataset {
class MemTable;
}

template <>
struct NombresEnum<TModoDatos> {
    static constexpr std::array<QStringView, 4> nombres{u"moInsercion", u"moEdicion", u"moCopia", u"moConsulta"};
};

template <>
struct NombresEnum<TModoAperturaRecogidas> {
    static constexpr std::array<QStringView, 13> nombres{
        u"moaRecRecogida",  u"moaRecIncidencia",  u"moaRecCargo",        u"moaRecAddRecogida", u"moaRecRegNoImp",
        u"moaInfRecNoGen",  u"moaBusqRecNoGen",   u"moaGenRecDestinos",  u"moaRecTralvo",      u"moaRecDestinoNoImp",
        u"moaRecCopia",     u"moaValRec",         u"moaRecDevAsoc"};
};

template <>
struct NombresEnum<TModoAperturaRecFijas> {
    static constexpr std::array<QStringView, 2> nombres{u"moaRecFija", u"moaTralvoFijo"};
};

// How the charge form "TfCargos" opens: a new charge, the given charge, or looking charges up.
enum class TModoAperturaCargos { moacInsercion, moacEdicion, moacConsulta };

template <>
struct NombresEnum<TModoAperturaCargos> {
    static constexpr std::array<QStringView, 3> nombres{u"moacInsercion", u"moacEdicion", u"moacConsulta"};
};

// The properties and commands that the main window's actions hand the windows they open, beyond
// what the action table lists: the folder that owns a window binds those its window has to its
// own setters (RegistroVentana); the actions set them typed.
namespace props {

// Main-menu entries whose rights and title a window gives the windows it opens: templates,
// agency templates, service-type equivalences, local configuration.
inline constexpr Propiedad<ElementoMenu> Plant{u"Plant"};
inline constexpr Propiedad<ElementoMenu> PlantAge{u"PlantAge"};
inline constexpr Propiedad<ElementoMenu> Eq{u"Eq"};
inline constexpr Propiedad<ElementoMenu> ConfLocal{u"ConfLocal"};
inline constexpr Propiedad<QString> NomOpcion{u"NomOpcion"};
// A report whose filter panel goes to the server as the JSON of filters.
inline constexpr Propiedad<bool> MontaJSONFiltros{u"MontaJSONFiltros"};
// The model of an import window.
inline constexpr Propiedad<TModeloImp> ModeloImp{u"ModeloImp"};

// The shipment form, opened from the menu while it is not on screen: a new shipment.
inline constexpr Propiedad<TModoApertura> ModoApertura{u"ModoApertura"};
inline constexpr Propiedad<bool> CierraTablasEnvio{u"CierraTablasEnvio"};
inline constexpr Orden ActualizaIconosAvisos{u"ActualizaIconosAvisos"};
// The pickup form's opening mode (the Tralvo action's "ModoApertura=moaRecTralvo").
inline constexpr Propiedad<TModoAperturaRecogidas> ModoAperturaRecogidas{u"ModoApertura"};
// The standing pickups form's opening mode ("ModoApertura=moaTralvoFijo" for Tralvo's).
inline constexpr Propiedad<TModoAperturaRecFijas> ModoAperturaRecFijas{u"ModoApertura"};
// The standing pickup a standing pickups form loads and shows (MuestraRecFija).
inline constexpr Propiedad<QString> CodRecFija{u"CodRecFija"};
// The entry of a standing pickups form abandoned (its "Cancelar").
inline constexpr Orden CancelaRecFija{u"CancelaRecFija"};

// Template maintenance: agency import templates or import and export ones, and their tables.
inline constexpr Propiedad<bool> ImpAge{u"ImpAge"};
inline constexpr Propiedad<dataset::MemTable*> Plantillas{u"Plantillas"};
inline constexpr Propiedad<dataset::MemTable*> PlantCampos{u"PlantCampos"};

// The profile lists: the main menu whose entries they list and the names they must not list.
inline constexpr Propiedad<QList<widgets::BarItem>> MenuPrincipal{u"MenuPrincipal"};
inline constexpr Propiedad<QStringList> MenuExcepciones{u"MenuExcepciones"};

// The historical database window's settlements lookup.
inline constexpr Propiedad<dataset::MemTable*> TablaSisLiq{u"TablaSisLiq"};
// The user configuration looks up its record when shown.
inline constexpr Propiedad<bool> BuscaRegShow{u"BuscaRegShow"};
// The opening action, which the window unchecks when it closes.
inline constexpr Propiedad<QAction*> Action{u"Action"};

// The shipment form's request dialogs: the table the dialog edits (its data source), its data mode,
// whether the shipment is cancelled, the field and new value of a modification, whether a cover
// claim is new.
inline constexpr Propiedad<dataset::MemTable*> DataSource{u"DataSource"};
inline constexpr Propiedad<TModoDatos> Modo{u"Modo"};
inline constexpr Propiedad<bool> EnvioAnulado{u"EnvioAnulado"};
inline constexpr Propiedad<QString> NomCampoMod{u"NomCampoMod"};
inline constexpr Propiedad<QString> ValorNuevo{u"ValorNuevo"};
inline constexpr Propiedad<bool> NuevoParte{u"NuevoParte"};
// The incident action dialog: the action opens a new incident; its record-navigation bar shows.
inline constexpr Propiedad<bool> GenerarActuacionSinIncidencia{u"GenerarActuacionSinIncidencia"};
inline constexpr Propiedad<bool> CambioRegistroVisible{u"CambioRegistroVisible"};
// The pickup action dialog: the pickup row's table and the incidents of the form's opening mode.
inline constexpr Propiedad<dataset::MemTable*> TablaRecogida{u"TablaRecogida"};
inline constexpr Propiedad<dataset::MemTable*> TablaIncidencias{u"TablaIncidencias"};
// The pickups' mass action: the report's XML list of pickups and how many rows it filtered.
inline constexpr Propiedad<QString> XMLRecogidas{u"XMLRecogidas"};
inline constexpr Propiedad<int> NumeroRecogidas{u"NumeroRecogidas"};

// The charge form: its opening mode, whether it runs modally, the shipment it belongs to (the 22
// characters of its key) and, to edit one, the charge's code, charging and supporting branches.
inline constexpr Propiedad<TModoAperturaCargos> ModoCargos{u"Modo"};
inline constexpr Propiedad<bool> Modal{u"Modal"};
inline constexpr Propiedad<QString> Envio{u"Envio"};
inline constexpr Propiedad<QString> CodCargo{u"CodCargo"};
inline constexpr Propiedad<QString> AgeCarga{u"AgeCarga"};
inline constexpr Propiedad<QString> AgeSop{u"AgeSop"};
// The charge form opened from the pickup form: the pickup's code.
inline constexpr Propiedad<QString> Recogida{u"Recogida"};
// The charge form opened for the shipment window's current cover report or guarantee.
inline constexpr Propiedad<bool> PartesSeguro{u"PartesSeguro"};
inline constexpr Propiedad<bool> Garantias{u"Garantias"};

// The picture editors of a record's images: the GUID of the record the picture hangs from.
inline constexpr Propiedad<QString> ValorGuidRel{u"ValorGuidRel"};

// The usual address that "Grabar dirección habitual" proposes.
inline constexpr Propiedad<TStructCliDirHab> Estructura{u"Estructura"};

// The second-addresses window: "E" the shown shipment's, "R" the shown pickup's.
inline constexpr Propiedad<QString> Procedencia{u"Procedencia"};

// The message dialog: the 22-character codes of the shipments it sends one message each.
inline constexpr Propiedad<QStringList> EnviosMensaje{u"EnviosMensaje"};

// The return-label window: the shipments table whose current row it labels.
inline constexpr Propiedad<dataset::MemTable*> Tabla{u"Tabla"};

// The incident dialog: the actions table, the shipment's codes, the branch the incident goes to,
// the shipment's last state, whether the open incidents are resolved with the new one.
inline constexpr Propiedad<dataset::MemTable*> TablaActu{u"TablaActu"};
inline constexpr Propiedad<QString> CodAgeCargo{u"CodAgeCargo"};
inline constexpr Propiedad<QString> CodAgeOri{u"CodAgeOri"};
inline constexpr Propiedad<QString> Albaran{u"Albaran"};
inline constexpr Propiedad<QString> CodAgeDes{u"CodAgeDes"};
inline constexpr Propiedad<QString> CodAgeActu{u"CodAgeActu"};
inline constexpr Propiedad<QString> CodUltEst{u"CodUltEst"};
inline constexpr Propiedad<bool> ResIncAbiertas{u"ResIncAbiertas"};
// The incidents whose actions the server could not mark solved.
inline constexpr Propiedad<EnvIncidenciasMarcaActuStructArray> ArrInciOutRej{u"arrInciOutRej"};
// The pickup incident dialog's proof row (its pickup row is TablaRecogida); the pickup incidents
// refused likewise.
inline constexpr Propiedad<dataset::MemTable*> TablaPod{u"TablaPod"};
inline constexpr Propiedad<RecIncidenciasMarcaActuStructArray> ArrRecInciOutRej{u"arrInciOutRej"};
// The label window: the labels laid out on A4 sheets, the return's labels printed too, the
// shipment's transit kind; a shipment printed at once sets its parcel count (the total and the
// range from 1 to it) and runs "Imprimir" (Acepta).
inline constexpr Propiedad<bool> ImprimeA4{u"ImprimeA4"};
inline constexpr Propiedad<bool> ImprimeDevolucion{u"ImprimeDevolucion"};
inline constexpr Propiedad<QString> Transito{u"Transito"};
inline constexpr Propiedad<int> TotalBultos{u"TotalBultos"};
inline constexpr Orden Acepta{u"Acepta"};
// The courier monitor's openings: the couriers of the positions page and of the deposit dialog in
// the order chosen, with the table of their states for the positions page (Tabla, V_COD and
// V_ESTADO_GPS); the amounts they have to pay in and where the dialog writes the chosen bank's I_ID
// when it closes with OK; the one courier of the tracking page with its name and agency.
inline constexpr Propiedad<QStringList> Repartidores{u"Repartidores"};
inline constexpr Propiedad<RepReembolsosStructArray> RepReembolsos{u"RepReembolsos"};
inline constexpr Propiedad<int*> IdBancoIng{u"IdBancoIng"};
inline constexpr Propiedad<QString> CodRepartidor{u"CodRepartidor"};
inline constexpr Propiedad<QString> NomRepartidor{u"NomRepartidor"};
inline constexpr Propiedad<QString> Agencia{u"Agencia"};

} // namespace props
