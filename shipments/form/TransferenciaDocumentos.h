#pragma once

#include "service/EnvDocStruct.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace dataset {
class MemTable;
}

// The shipment form's report of its documents to the server, for the shipment (destination 0) or
// one extra destination (its I_ID): the new documents the documents grid shows and the removed
// ones of that destination are saved with GrabaEnvDoc, the new files uploaded by
// THiloTransfiereEnvDoc while the progress window shows it, and the documents whose files did not
// arrive purged from the server and the table and named to the user. A refused save is said, and
// what it carried stays for the next transfer. Owned by the documents page.
class TransferenciaDocumentos {
public:
    // Files above this many bytes in all are not sent.
    static constexpr qint64 LimiteSubida = 51'200'000;

    // The documents table and the shipment's row; the page's local copies (each a folder followed
    // by a GUID) and removed saved documents, whose removals of a destination it forgets once the
    // server has them.
    struct Contexto {
        dataset::MemTable& documentos;
        const dataset::MemTable& envios;
        const QStringList& temporales;
        const QList<EnvDocStruct>& borrados;
        std::function<void(int)> olvidaBorrados;
    };

    explicit TransferenciaDocumentos(Contexto contexto);

    // Server failures of the calls on the main channel escape; another server version seen by the
    // worker escapes as EgoCambioVersion once its documents are purged.
    void TransfiereDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, const QString& Albaran, int IdEnvDes);

    // The message that names the documents whose files did not arrive.
    static QString ComponeMensajeFallidos(const QList<EnvDocStruct>& fallidos);

private:
    QList<EnvDocStruct> ReuneDocumentosNuevos(int IdEnvDes) const;
    QList<EnvDocStruct> ReuneDocumentosBorrados(int IdEnvDes) const;
    // True when the new files are above the limit in all, which is said.
    bool CompruebaLimiteSubida(const QList<EnvDocStruct>& nuevos) const;
    void GrabaDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, const QString& Albaran, int IdEnvDes,
                         QList<EnvDocStruct>& nuevos, const QList<EnvDocStruct>& borrados);
    void ActualizaDocumentosGrabados(const QList<EnvDocStruct>& grabados) const;
    void SubeDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, const QString& Albaran, const QList<EnvDocStruct>& nuevos);

    Contexto m_contexto;
};
