/*
 * Implements a page with two grids, a summary of readings above the detail of its packages, whose
 * names, columns, report and profile option all come from a Descripcion. The tables are given by
 * the caller. The loader fills both, and each scroll of the summary filters the detail.
 */
#include "shipments/form/PaginaLecturas.h"

#include "data/TableOperations.h"
#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

QString nombreLecturas(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

// Both tables are kept by reference and must outlive the page.
PaginaLecturas::PaginaLecturas(const Descripcion& descripcion, ContextoPagina<EnvioMostrado>& contexto, MemTable& resumen, MemTable& detalle,
                               QWidget* padre)
    : PaginaFormularioEnvio(nombreLecturas(descripcion.nombre), nombreLecturas(descripcion.caption), contexto, padre),
      m_resumen(resumen),
      m_detalle(detalle),
      m_descripcion(descripcion)
{
    ConBarra(nombreLecturas(descripcion.barra),
             {{nombreLecturas(descripcion.refrescar), u"Refrescar"_s}, {nombreLecturas(descripcion.imprimir), u"Imprimir"_s}});
}

void PaginaLecturas::Crea(ComandosFormulario& comandos)
{
    const Descripcion& d = m_descripcion;
    struct Rejilla {
        const char16_t *titulo, *caption, *nombre;
        MemTable* tabla;
        const char16_t* columnas;
    };
    auto* capa = static_cast<QBoxLayout*>(layout());
    // The summary is added first, so it stays on top. Both grids have stretch 1 and share the
    // spare height equally.
    for (const Rejilla& r : {Rejilla{d.tituloResumen, u"Resumen de lecturas", d.resumen, &m_resumen, d.columnasResumen},
                             Rejilla{d.tituloDetalle, u"Detalle de bultos", d.detalle, &m_detalle, d.columnasDetalle}}) {
        capa->addWidget(CajaTitulo(this, nombreLecturas(r.titulo), nombreLecturas(r.caption)));
        capa->addWidget(NuevaRejilla(this, nombreLecturas(r.nombre), *r.tabla, nombreLecturas(r.columnas)), 1);
    }

    comandos.registra(Boton(nombreLecturas(d.refrescar)), [this] { CargaLecturas(); });
    comandos.registra(Boton(nombreLecturas(d.imprimir)), [this] { imprime(); });

    // The lambda asks entradas() each time the loader wants the tables. The empty slots mean that
    // this page adds no step of its own to the load.
    m_contexto.cargador->Registra(this, {[this] { return entradas(); }, {}, {}, {}});
}

// The summary has no master; the detail is loaded as dependent on it, so the order of the two
// entries matters.
QList<TMaestroDetalle> PaginaLecturas::entradas() const
{
    return {{&m_resumen, nullptr, {}}, {&m_detalle, &m_resumen, {}}};
}

void PaginaLecturas::Muestra()
{
    m_contexto.cargador->CargaSiCerrada(this);
}

// MarcaAnulado walks this same list, so a button added here is also disabled on a cancelled
// shipment.
QStringList PaginaLecturas::BotonesReglas() const
{
    return {nombreLecturas(m_descripcion.refrescar), nombreLecturas(m_descripcion.imprimir)};
}

void PaginaLecturas::PasoMostrar(bool sesionConPerfil)
{
    if (sesionConPerfil)
        setVisibleEnPaginas(true);
}

// A missing option counts as false and hides the page.
void PaginaLecturas::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreLecturas(m_descripcion.opcionPerfil)).value_or(false));
}

void PaginaLecturas::MarcaAnulado(bool anulado)
{
    for (const QString& b : BotonesReglas())
        setHabilitado(b, !anulado);
}

void PaginaLecturas::CargaLecturas()
{
    m_contexto.cargador->Carga(this);
}

// The condition comes from FiltroDetalle() and is built anew on each scroll, so it follows the
// focused summary row.
void PaginaLecturas::FiltraDetalle()
{
    AplicaFiltro(m_detalle, FiltroDetalle());
}

// Nothing is printed when preparaComando() refuses.
void PaginaLecturas::imprime()
{
    if (preparaComando())
        ImprimeInforme(nombreLecturas(m_descripcion.informe), nullptr, 0, false, true, false, false);
}

QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaLecturas::GanchosDesplazar()
{
    return {{&m_resumen, [this] { FiltraDetalle(); }}};
}

} // namespace envios
