#pragma once

#include <QtCore/QString>

#include <functional>

namespace dataset {
class MemTable;
}

// The rules of a delivery note's values: the defaults of a new note, the agreed time window
// against the time band, the country box, the invoiced note, the transit changes that swap the two
// sides. Each works on the note's row (tbAlbaranes) and the lookups it is given.
namespace facturacion {

// InicializaAlbaran, on the note row just appended: today's date; the route from the general
// variable "CodRutaDef" only while the row has none; the route departure from "SalRutaDef"
// always; transit "U" and no carriage for the sub-number box's "000", else "P" and "P".
void InicializaAlbaran(dataset::MemTable& albaranes, const QString& subalbaranCaja,
                       const std::function<QString(const QString&)>& variableGeneral);

// LeeVarGenSincFactu: the general variable of the session's branch, CONS_VAR_GEN fetched again;
// empty without it.
QString LeeVarGenSincFactu(dataset::MemTable& varGen, const QString& nombre);

// What chbHorarioClick enables: the two time boxes with the box checked and the article allowing
// a time window, the band with it unchecked and the article allowing a band.
struct HabilitacionHorario {
    bool horas = false;
    bool franja = false;
    bool operator==(const HabilitacionHorario&) const = default;
};
HabilitacionHorario ReglaHorario(bool horarioMarcado, bool permiteHorario, bool permiteFranjaHoraria);
// The values the disabled controls drop while the note is edited or inserted: a disabled band
// becomes " ", disabled times null. A note only shown keeps them.
void AplicaHorario(dataset::MemTable& albaranes, const HabilitacionHorario& habilitacion);

// What the article of the code allows in the articles lookup (opened when closed): a time band
// (B_FRANJA_HORARIA) and an agreed time window (B_HORARIO); neither for an unknown code.
struct ArticuloHorario {
    bool franja = false;
    bool horario = false;
};
ArticuloHorario PermisosArticulo(dataset::MemTable& articulos, const QString& codArti);

// HabilitaPais: the article of the code is an international one (I_TIPO 4) in the articles lookup,
// opened when closed; false for an unknown code.
bool PaisHabilitado(dataset::MemTable& articulos, const QString& codArti);

// CompruebaNoFacturado: true when the note is not invoiced; otherwise the message in an
// "Información" box and false.
bool CompruebaNoFacturado(const dataset::MemTable& albaranes, const QString& mensaje);
inline constexpr auto MensajeModificarFacturado = u"No se puede modificar este albarán porque está facturado";
inline constexpr auto MensajeBorrarFacturado = u"No se puede borrar este albarán porque está facturado";

// A transit change between "P" and "R" swaps the sender and the recipient; no other change does.
bool IntercambiaAlCambiarTransito(const QString& anterior, const QString& nuevo);

} // namespace facturacion
