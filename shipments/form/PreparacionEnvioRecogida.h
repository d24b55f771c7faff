#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class AvisosRegistro;
class EnvioMostrado;
class PreparacionEnvio;
class QPushButton;
struct TStructRecAEnvio;

namespace dataset {
class MemTable;
}

namespace envios {
class PaginaEnvio;
} // namespace envios

// "Nuevo" in the modes of a pickup (moaRec, moaInfRec, moaContRepRec): the new shipment prepared
// from the form's Recogida and CodRecogida, its goods sent to the customer's returns postcode
// where the customer asks for it, its link to the shipment it returns, the customer's notices, and
// one extra destination per destination of the pickup, which switches the form to its
// one-shipment-per-destination mode. Also the glyphs of the destination buttons. The shipment
// form owns it; UI thread only.
class PreparacionEnvioRecogida {
public:
    // The pickup that prefills the new shipment, as the pickup openers set it on the form.
    struct Recogida {
        const TStructRecAEnvio& datos;
        const QString& codigo;
    };
    // The page and the parts the preparation works on.
    struct Controles {
        envios::PaginaEnvio& envio;
        AvisosRegistro& avisos;
        PreparacionEnvio& preparacion;
    };
    // The navigation buttons among the destinations.
    struct BotonesDestinos {
        QPushButton *nuevo = nullptr, *primero = nullptr, *anterior = nullptr, *siguiente = nullptr, *ultimo = nullptr;
    };
    // What the preparation asks of the form's series of destinations, made after it.
    struct Contexto {
        // The series starts over the destinations copied (the pickup's kilometres authorised or
        // not), its counter shown.
        std::function<void(bool kmsAutorizados)> iniciaSerie;
        std::function<BotonesDestinos()> botonesDestinos;
    };

    PreparacionEnvioRecogida(EnvioMostrado& envio, Recogida recogida, const Controles& controles, Contexto propio);

    // Runs while the new shipment, notices and references rows are being inserted, and leaves them so.
    void PreparaEnvioRecogida();
    // The five destination buttons lose their glyphs, and get them again while tbEnvDestinos has rows.
    void ActualizaIconosDestinos();

    // The return delivery note of a pickup's CodEnvDev: characters 13 to 22 of a shipment code
    // (charge branch, origin branch, delivery note), or the whole text when it is a delivery note
    // alone (10 characters or fewer).
    static QString AlbaranDevolucion(const QString& codEnvDev);

private:
    bool CompruebaRecogidaCargo() const;
    QString LeeCPDevolucion() const;
    void CopiaDestinosRecogida();
    // The branch, its name and the province of the returns postcode, resolved once.
    void resuelveDevolucion();
    // The returns postcode and its place into an address block (columns ending in sufijo), no street.
    void aDevolucion(dataset::MemTable& tabla, const QString& sufijo);
    dataset::MemTable* localizaClienteAvisos() const;

    EnvioMostrado& m_envio;
    const Recogida m_recogida;
    const Controles m_controles;
    const Contexto m_propio;
    // Of the preparation running.
    QString m_cpDevolucion;
    bool m_hayCpDevolucion = false;
    bool m_recogidaCargo = true;
    bool m_devolucionResuelta = false;
    QString m_agenciaDevolucion;
    QString m_poblacionDevolucion;
    QString m_provinciaDevolucion;
    dataset::MemTable* m_cliente = nullptr;
};
