#pragma once

#include "framework/forms/PropiedadesApertura.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The entry rules of a charge, as pure functions over what the charge window reads: the relation
// of a shipment's or pickup's branches, the branches a new charge proposes, the charge-type filter,
// the proposed prices, who claims and who resolves, and the branch check before a save.
namespace cargos {

// The charge (C), origin (O) and destination (D) branches of the charge's shipment or pickup.
struct AgenciasRelacion {
    QString cargo;
    QString origen;
    QString destino;
};

// " " when C = O = D, "P" when C = O and C differs from D, "R" when C = D and C differs from O,
// "I" when C differs from both.
QString LetraRelacion(const AgenciasRelacion& agencias);

// What a new charge belongs to.
enum class OrigenCargo { Envio, Recogida };

struct AgenciasCargo {
    QString carga;
    QString soporta;
};

// The branches of a new charge for its shipment or pickup: the central branch charges; a shipment's
// origin bears it under "R", its destination otherwise; a pickup's origin under "R" and " ", its
// destination under "P" and "I".
AgenciasCargo AgenciasPropuestas(OrigenCargo origen, const AgenciasRelacion& agencias, const QString& codAgeCentral);

// Where the login's branch stands on the charge's shipment or pickup (none without one).
struct AmbitoAgencia {
    bool cargo = false;
    bool origen = false;
    bool destino = false;
};
AmbitoAgencia Ambito(const AgenciasRelacion& agencias, const QString& codAgencia);

// One row of the branch exceptions of the charge types: the type may be used by that branch alone
// (with the others listed beside it).
struct ExcepcionAgencia {
    QString tipo;
    QString agencia;
};

// The filter on the charge types a login may type or pick: an administrator every active type;
// anyone else the active types neither automatic nor reserved to administrators, narrowed by the
// login's branch on the shipment or pickup (none when there is neither) and by the exceptions.
QString FiltroTiposCargo(const QString& tipoUsuario, const std::optional<AmbitoAgencia>& ambito,
                         const QList<ExcepcionAgencia>& excepciones, const QString& codAgencia);

// A charge type's proposed prices and whether they are typed by hand.
struct TipoCargo {
    QString codigo;
    double prePag = 0;
    double preCob = 0;
    bool precioManual = false;
    bool noReclamable = false;
};

// A price exception of a type for a regional centre, a branch and a customer ("" or " " for any).
struct ExcepcionPrecio {
    QString tipo;
    QString centro;
    QString agencia;
    QString cliente;
    double prePag = 0;
    double preCob = 0;
};

struct Precios {
    double repercutido = 0;
    double soportado = 0;
};

// The prices proposed for the type, first match wins: the exception for branch and customer, the
// one for the branch alone, the type's own. None with a manual price or without a match.
std::optional<Precios> PreciosPropuestos(const std::optional<TipoCargo>& tipo, const QString& agencia, const QString& cliente,
                                         const QList<ExcepcionPrecio>& excepciones);

// The charge's shipment or pickup gives its branch, customer and courier only for a kind "N" or
// "R" (another kind gives none of them).
bool TomaDatosRelacionados(const QString& tipoRegistro);

// Only the bearing branch claims, in an edit, a claimable type.
bool PuedeReclamar(TModoAperturaCargos modo, bool tablaAbierta, const QString& agenciaSoporta, const QString& codAgencia,
                   bool tipoReclamable);
// Only an administrator whose profile says "ResCargos" resolves, in an edit.
bool PuedeResolver(TModoAperturaCargos modo, bool tablaAbierta, const QString& tipoUsuario, bool resCargos);
// The claim tab's icon: 1 for a resolved charge (cancelled or with a resolution), 0 for a claimed
// one, none otherwise.
std::optional<int> IconoReclamacion(bool anulado, const QString& desResolucion, bool reclamado);

// The branch check before a new charge is saved: the message of the first failure, empty when the
// branches may be saved. relacionado: the charge has a shipment or a pickup; libre: the profile
// lets its branches be any of the record's.
QString ErrorAgencias(const QString& letra, const AgenciasCargo& cargo, const AgenciasRelacion& agencias, bool relacionado,
                      bool libre);

// The creator's kind shown in front of its code: 0 "Repartidor", 1 "Departamento", 2 "Cliente",
// 3 "Usuario"; empty when there is none.
QString TextoTipoAlta(std::optional<int> tipo);

// The charge code typed: trimmed, padded on the left with "0" to its ten characters.
QString CodigoConCeros(const QString& texto, int ancho = 10);

} // namespace cargos
