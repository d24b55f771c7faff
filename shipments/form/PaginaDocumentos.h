#pragma once

#include "service/EnvDocStruct.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/TransferenciaDocumentos.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QFileDialog;

namespace dataset {
class MemTable;
}

namespace envios {

// "Documentación" of the shipment tab (an inner page): the files attached to the shown shipment or
// to the extra destination shown (tbEnvDoc by I_ID_ENV_DES). A file attached is copied to the
// working folder's documents folder ("data/EnvDocTemp/yyyy/MMdd/", named by the row's GUID and the
// extension of its name) and uploaded at once outside an edit, else with the next save; a document
// is opened from that copy before it is saved and downloaded again each time after; a removal
// outside an edit is sent at once, inside one it waits among the removed documents for the save.
// Names from the server never lead outside that folder, and a file of a type other than the usual
// documents and pictures is opened only when the user says so. The tab is there for a branch login
// when the shipment's destination branch handles documents.
class PaginaDocumentos : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDocumentos";
    static constexpr auto Barra = u"tbarDocumentos";
    static constexpr auto Rejilla = u"grdEnvDoc";
    static constexpr auto Nuevo = u"tbtnNuevoDoc";
    static constexpr auto Borrar = u"tbtnBorrarDoc";
    static constexpr auto Ver = u"tbtnVerDoc";
    // The file dialog of "Nuevo".
    static constexpr auto Fichero = u"odlgFichero";

    explicit PaginaDocumentos(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);

    // The grid and the commands.
    void Crea(ComandosFormulario& comandos) override;
    // New and delete for the charge branch's users and user type "3" on a shipment neither
    // cancelled nor delivered (its last state is neither "EstEntregado" nor "EstEntrRep"); nothing
    // without a shipment.
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    // The tab follows the shipment, then the rule.
    void MarcaAnulado(bool anulado) override;

    // Shows the tab for a branch login on a shipment whose destination branch handles documents
    // (tbConsVarGenAgeDesDoc).
    void ConfiguraTabDocumentos();
    bool PestanaDocumentosVisible() const { return VisibleEnPaginas(); }
    // The documents of a destination alone in the grid (0: the shipment's own).
    void FiltraDocumentosDestino(int destino);

    // The upload of the new documents the grid shows and of the removed ones of the shipment
    // (IdEnvDes 0) or of one extra destination (its I_ID), after a save or a change of the
    // documents outside an edit.
    void TransfiereDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, int IdEnvDes, const QString& Albaran);
    // The before-delete handler of the documents: a document already on the server that the user
    // removes goes among the removed ones, which the save sends.
    void EnvDocBeforeDelete(dataset::MemTable& tabla);
    // The server folder of the current document row ("yyyy\MMdd\"); empty without its date.
    QString CarpetaDocumentoServidor() const;
    // The saved documents removed from the grid since the last save.
    const QList<EnvDocStruct>& DocumentosBorrados() const { return m_documentosBorrados; }
    // The removals of a destination's saved documents (0: the shipment's own) leave that list.
    void OlvidaDocumentosBorrados(int destino);

    // Remembers a local copy of a document downloaded or attached for viewing.
    void AnadeDocumentoTemporal(const QString& ruta) { m_documentosTemporales.append(ruta); }
    // The local copies remembered, each a folder followed by a document's GUID, in the order they
    // were made.
    const QStringList& DocumentosTemporales() const { return m_documentosTemporales; }
    // The day and year folders of the copies remembered and the working folder's documents folder
    // lose their files, each going when no subfolder is left in it; nothing outside that folder is
    // touched. The copies stay remembered.
    void BorraDocumentosTemporales();
    void OlvidaDocumentosTemporales() { m_documentosTemporales.clear(); }

    // Whether an extension (with its dot) is one of the usual document and picture types, which the
    // desktop opens without asking.
    static bool TipoDocumento(const QString& extension);
    // The GUID without braces when it is one ("8-4-4-4-12" hexadecimal digits), else empty.
    static QString NombreLocal(const QString& guid);

private:
    void NuevoDocumento();
    void VerDocumento();
    void BorraDocumento();
    // Uploads the shipment's new and removed documents unless the shipment is being edited.
    void transfiereFueraDeEdicion();
    // Asks before a file of an unusual type is opened; true to go on.
    bool confirmaTipo(const QString& nomFic, const QString& extension) const;

    dataset::MemTable& m_documentos;
    QFileDialog* m_odlgFichero = nullptr;
    QStringList m_documentosTemporales;
    QList<EnvDocStruct> m_documentosBorrados;
    TransferenciaDocumentos m_transferencia;
};

} // namespace envios
