/*
 * Fills the descriptions beside the note's code boxes from a list of box, lookup, column and
 * customer flag that the constructor builds. Muestra walks that list to refresh or clear the
 * names, and AlCambiar connects the same boxes so that a committed code refreshes its own name;
 * both rely on describe for the lookup.
 */
#include "invoicing/notes/form/DescripcionesAlbaran.h"

#include "base/appGlobales.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

DescripcionesAlbaran::DescripcionesAlbaran(Campos c, Tablas t, QObject* padre) : QObject(padre)
{
    m_descripciones = {{c.cliente, t.clientes, u"V_NOM"_s, true},          {c.departamento, t.departamentos, u"V_NOM"_s, true},
                       {c.repartidor, t.repartidores, u"V_NOM"_s, false},  {c.ruta, t.rutas, u"V_NOM"_s, false},
                       {c.agenciaOrigen, t.agencias, u"V_NOM"_s, false},   {c.agenciaDestino, t.agencias, u"V_NOM"_s, false},
                       {c.articulo, t.articulos, u"V_DES"_s, false},       {c.salidaRuta, t.salidasRuta, u"V_DES"_s, false},
                       {c.pais, t.paises, u"V_NOM"_s, false}};
}

void DescripcionesAlbaran::describe(const Descripcion& d) const
{
    // The session's local lookups (branches, countries) are open since the login.
    if (!d.delCliente && !d.tabla.isActive() && d.tabla.param(u"V_COD_AGE"_s)) {
        // The branch is set before the open, so the first fetch is already for the session's
        // branch.
        d.tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        d.tabla.open();
    }
    d.campo->Describe(d.tabla, d.columna);
}

void DescripcionesAlbaran::Muestra(bool limpia)
{
    for (const Descripcion& d : std::as_const(m_descripciones)) {
        if (limpia)
            d.campo->descripcion()->clear();
        else
            describe(d);
    }
}

void DescripcionesAlbaran::AlCambiar(std::function<void(CampoCodigo*)> tras)
{
    // The slot copies d, so it doesn't lean on the list's storage. The box and lookup inside it
    // are still a pointer and a reference, and have to outlive the connection.
    for (const Descripcion& d : std::as_const(m_descripciones))
        connect(d.campo->codigo(), &widgets::ButtonEdit::valueCommitted, this, [this, d, tras] {
            describe(d);
            if (tras)
                tras(d.campo);
        });
}

} // namespace facturacion
