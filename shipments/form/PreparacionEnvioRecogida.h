#pragma once

#include <QtCore/QString>

#include <optional>

class TfEnvios;

namespace dataset {
class MemTable;
}

// "Nuevo" in the modes of a pickup (moaRec, moaInfRec, moaContRepRec): the new shipment prepared
// from the form's Recogida and CodRecogida, its goods sent to the customer's returns postcode
// where the customer asks for it, its link to the shipment it returns, the customer's notices, and
// one extra destination per destination of the pickup, which switches the form to its
// one-shipment-per-destination mode. Also the glyphs of the destination buttons. The shipment
// form owns it; UI thread only.
class PreparacionEnvioRecogida {
public:
    explicit PreparacionEnvioRecogida(TfEnvios& form);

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

    TfEnvios& m_form;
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
