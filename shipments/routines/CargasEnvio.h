#pragma once

#include "data/TfClientDataModule.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// The loads of one shipment into the maintenance tables, each in one server call: the header,
// the whole shipment with its 38 detail tables, the quick proof-of-delivery load, and a cancelled
// shipment fetched into its 34 query twins and copied over without change log. A short code that
// matches several shipments lets the user choose one, and the load runs again by its full key.
class CargasEnvio {
public:
    enum class Carga { Cabecera, Completa, POD };

    // One table of the full load, its master, and the query table of a cancelled shipment.
    struct TablaEnvio {
        dataset::MemTable* tabla;
        dataset::MemTable* maestro;
        dataset::MemTable* anulada;
        dataset::MemTable* maestroAnulada;
    };

    // What a load left: whether it found a current or a cancelled shipment.
    struct Resultado {
        bool encontrado = false;
        bool anulado = false;
    };

    using Selector = std::function<std::optional<TClaveEnvio>(dataset::MemTable&)>;

    CargasEnvio(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas);

    // The chooser of a short-code match (SeleccionaEnvio unless set).
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    // The 38 tables in load order.
    const QList<TablaEnvio>& Tablas() const { return m_tablas; }
    // The entries of a load, with every table's parameters set; the cancelled load's 34 entries.
    QList<TMaestroDetalle> Entradas(Carga carga, const TClaveEnvio& clave, bool BuscaCargoAlbaran);
    QList<TMaestroDetalle> EntradasAnulado(const TClaveEnvio& clave, bool BuscaCargoAlbaran);

    Resultado CargaEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran);
    Resultado CargaEnvioCompleto(const TClaveEnvio& clave, bool BuscaCargoAlbaran);
    Resultado CargaEnvioPOD(const TClaveEnvio& clave, bool BuscaCargoAlbaran);
    // True when a cancelled shipment was found and copied into the maintenance tables.
    bool CargaEnvioAnulado(const TClaveEnvio& clave, bool BuscaCargoAlbaran);

    // The customer's incident types quoted and joined by ", "; empty for no filter (staff, or the
    // profile option "VerTodasInci"). A customer without allowed types gets "''", which no
    // incident matches.
    QString FiltroIncidenciasCliente() const;

    // The traceability fragments by the session's user type: of the summary by reading point, or
    // of its parcels' readings.
    static QString FiltroTrazabilidad(bool resumen);

    // Copies every row of origen into destino (fields by name), without change log.
    static void CopiaTablaAnulada(dataset::MemTable& destino, dataset::MemTable& origen);

    // The shipment associated with the given one (or the one it is the return of).
    std::optional<TClaveEnvio> BuscaEnvioAsociado(const TClaveEnvio& clave, bool AsociadoRet);

    // The parameter setters: empty values are sent as a single blank.
    static void AsignaClaveEnvio(const TClaveEnvio& clave, dataset::MemTable& tabla, bool BuscaCargoAlbaran);
    static void AsignaParamClaveEnvio(const TClaveEnvio& clave, dataset::MemTable& tabla);
    static void AsignaParamCargosEnvio(const TClaveEnvio& clave, dataset::MemTable& tabla);
    static void AsignaParamMensajesEnvio(const TClaveEnvio& clave, dataset::MemTable& tabla);
    static void AsignaParamGarantias(const TClaveEnvio& clave, dataset::MemTable& tabla);

private:
    Resultado carga(Carga carga, const TClaveEnvio& clave, bool BuscaCargoAlbaran);
    void asignaParametros(const TClaveEnvio& clave, dataset::MemTable& tabla, bool BuscaCargoAlbaran, bool anulada);
    QString fragmento(int entrada) const;
    QList<int> entradasDe(Carga carga) const;

    TfClientDataModule& m_cliente;
    TfcdmMantenimientos& m_mantenimientos;
    TfcdmConsultas& m_consultas;
    QList<TablaEnvio> m_tablas;
    Selector m_selector;
};
