#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

class RecogidaMostrada;

namespace dataset {
class MemTable;
}

namespace recogidas {

// "Nuevo" of the pickup form: the pickup tables emptied, one new pickup, notices and references
// row, filled as the opening mode's traits say (default vehicle, a not-imported or not-generated
// row, the shown pickup's pending destinations or its copy, a return's shipment), the customer's
// defaults by login kind, and the code reserved from the server's counter. It holds the rules over
// the shown pickup's tables; what the form shows goes through the call-backs of its context, each
// doing nothing when not given.
class PreparacionRecogida {
public:
    struct Contexto {
        explicit Contexto(RecogidaMostrada& r) : recogida(r) {}

        RecogidaMostrada& recogida;
        // The next value of a server counter (MantenimientosService.ProxContador).
        std::function<qint64(const QString& nombre)> proxContador;
        // The origin's lookup lists armed and the editor being typed in committed.
        std::function<void()> preparaBusquedas;
        // The pickup tables opened empty for the opening mode (they were not open).
        std::function<void()> abreTablasVacias;
        // The header's code edit.
        std::function<void(const QString& codigo)> muestraCodigo;
        // The destinations' panel: several destinations (true) or the pickup's own one.
        std::function<void(bool multiples)> muestraDestinosMultiples;
        // The destinations' buttons and counter after the destinations changed.
        std::function<void()> actualizaDestinos;
        // The customer steps: the recipient block holds no address; the customer's (or
        // department's) address into the recipient or the sender block; no notice set yet; its
        // notice settings.
        std::function<bool()> destinatarioVacio;
        std::function<void(const dataset::MemTable& cliente)> cargaDestinoCliente;
        std::function<void(const dataset::MemTable& cliente)> cargaOrigenCliente;
        std::function<bool()> avisosVacios;
        std::function<void(const dataset::MemTable& cliente)> cargaAvisosCliente;
        // The label of the customer's authorisation of pickups at its charge.
        std::function<void(bool mostrar)> muestraAutorizacion;
        // The detail tables of the previous pickup closed, the pickup's own kept.
        std::function<void()> cierraDetalles;
        // The display refreshed and the editors switched on.
        std::function<void()> refresca;
        // The branch hints of the charge and origin fields.
        std::function<void(const QString& cargo, const QString& origen)> hintsAgencias;
        // The channelling kilometres: the edit's text, a new text, the origin's computed.
        std::function<QString()> textoKms;
        std::function<void(const QString& texto)> ponKms;
        std::function<void()> calculaKms;
        // A new destination row appended to the destinations (its negative id by the table's rule).
        std::function<void(dataset::MemTable& destinos)> anadeDestino;
    };

    explicit PreparacionRecogida(Contexto contexto);
    ~PreparacionRecogida();

    // The command: a new pickup by the opening mode.
    void Nuevo();

    // The counter's value as the pickup's code: padded with "0" to 10 characters, a longer one whole.
    static QString CodigoRecogida(qint64 valor);
    // The kilometres' text when the entry began, for Cancel.
    const QString& KmsIniciales() const { return m_kmsIniciales; }
    // Keeps the kilometres' text shown now (New and Edit), and puts it back (Cancel).
    void GuardaValoresIniciales();
    void RestauraValoresIniciales();
    // The origin's drop-down lists made, the editor typed in storing its value.
    void PreparaRejillaBusqueda();

    // One table emptied without logging, its key parameter set to " "; a closed one left alone.
    static void VaciaTabla(dataset::MemTable& tabla, const QString& parametro);
    void VaciaRecogida();
    void VaciaAvisos();
    void VaciaReferencias();
    void VaciaDestinos();

    // The fields of a source pickup row into the new rows (CamposCopiaDatosRecogida).
    void CopiaDatosRecogida(const dataset::MemTable& origen);
    // The return pickup's fields from the form's shipment.
    void CargaEnvioDevolucion();
    // The default vehicle of "RecVehDef", checked against the vehicles.
    void AsignaVehiculoDefecto();
    // The session's pickup preferences that are set.
    void AplicaPreferenciasRecogida();

    // The copies of moaGenRecDestinos, made from the shown pickup; null before.
    void CopiaRecogidaPendiente();
    void CopiaRecDestinosPendientes();
    void AnadeDestinosPendientes(dataset::MemTable& copia);
    dataset::MemTable* RecogidaCopiaPend() const { return m_recogidaCopiaPend.get(); }
    dataset::MemTable* RecDestinosCopiaPend() const { return m_recDestinosCopiaPend.get(); }

private:
    using Campos = QList<std::pair<QString, core::Variant>>;

    void rellenaPorModo();
    void pasoCliente();
    void leeCampos();
    void escribeCampos();
    static Campos leeFila(const dataset::MemTable& tabla, const QList<QString>& excluidos);
    static void escribeFila(dataset::MemTable& tabla, const Campos& campos);

    Contexto m_ctx;
    QString m_kmsIniciales;
    std::unique_ptr<dataset::MemTable> m_recogidaCopiaPend;
    std::unique_ptr<dataset::MemTable> m_recDestinosCopiaPend;
    Campos m_camposRecogida;
    Campos m_camposAvisos;
    QList<Campos> m_camposDestinos;
    bool m_hayAvisos = false;
};

} // namespace recogidas
