#pragma once

#include <QtCore/QString>

class TfEnvios;

// The shipment form's report of its documents to the server, for the shipment (destination 0) or
// one extra destination (its I_ID): the new documents of tbEnvDoc and the removed ones the form
// keeps are saved with GrabaEnvDoc, the new files uploaded by THiloTransfiereEnvDoc while the
// progress window shows it, and the documents whose files did not arrive purged from the server
// and the table and named to the user. Owned by the form.
class TransferenciaDocumentos {
public:
    // Files above this many bytes in all are not sent.
    static constexpr qint64 LimiteSubida = 51'200'000;

    explicit TransferenciaDocumentos(TfEnvios& form);

    // Server failures of the calls on the main channel escape; another server version seen by the
    // worker escapes as EgoCambioVersion once its documents are purged.
    void Transfiere(const QString& AgeCargo, const QString& AgeOri, int Destino, const QString& Albaran);

private:
    TfEnvios& m_form;
};
