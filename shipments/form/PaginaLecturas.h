#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include "data/TfClientDataModule.h"

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace envios {

// A traceability tab of the shipment form: the shown shipment's readings summed up (by reading
// point or by courier) over the parcels read, in two grids under their caption bars, the parcels
// of the summary's current row alone in the second. "Refrescar" fetches both again in one request
// and "Imprimir" prints the tab's report of the shown shipment; a cancelled shipment disables both.
// Its tab shows for every session with a profile, and for a customer or department by an option of
// the advanced profile.
class PaginaLecturas : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    // The system names of one traceability tab and what differs between the two.
    struct Descripcion {
        const char16_t* nombre;
        const char16_t* caption;
        const char16_t* barra;
        const char16_t* refrescar;
        const char16_t* imprimir;
        // The summary's grid, its caption bar and its columns ("FIELD:Caption" joined by ";"; empty:
        // every field), then the detail's.
        const char16_t* resumen;
        const char16_t* tituloResumen;
        const char16_t* columnasResumen;
        const char16_t* detalle;
        const char16_t* tituloDetalle;
        const char16_t* columnasDetalle;
        // The report "Imprimir" prints.
        const char16_t* informe;
        // The advanced profile's option that shows the tab to a customer or a department.
        const char16_t* opcionPerfil;
    };

    PaginaLecturas(const Descripcion& descripcion, ContextoPagina<EnvioMostrado>& contexto, dataset::MemTable& resumen,
                   dataset::MemTable& detalle, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void MarcaAnulado(bool anulado) override;

    // Fetches the summary and the detail again for the shown shipment.
    void CargaLecturas();
    // The detail's filter for the summary's current row (a filter that keeps no row without one).
    virtual QString FiltroDetalle() const = 0;
    // The detail follows the summary's current row.
    void FiltraDetalle();
    // A move in the summary filters the detail.
    QList<GanchoDesplazar> GanchosDesplazar() override;

    const Descripcion& Nombres() const { return m_descripcion; }

protected:
    // The loader's tables: the summary, then the detail under it, with their query fragments.
    virtual QList<TMaestroDetalle> entradas() const;

    dataset::MemTable& m_resumen;
    dataset::MemTable& m_detalle;

private:
    void imprime();

    Descripcion m_descripcion;
};

} // namespace envios
