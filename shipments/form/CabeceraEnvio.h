#pragma once

#include "shipments/routines/CodigosEnvio.h"

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class TfFormBase;

namespace dataset {
class MemTable;
}

namespace widgets {
class TextEdit;
} // namespace widgets

// The shipment form's header (pnEnvioCodigo): the key edits with "Buscar envío" and "Refrescar
// todo", the delivery note of a new shipment, the status labels and the associated pickup. It
// shows the key and the cancelled mark of the shown shipment; its owner handles the edits and the
// buttons.
class CabeceraEnvio : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"pnEnvioCodigo";
    static constexpr auto EtiquetaCodigo = u"lbCodigoEnvio";
    static constexpr auto CodAgeCargo = u"meCodAgeCargo";
    static constexpr auto CodAgeOri = u"meCodAgeOri";
    static constexpr auto Albaran = u"meAlbaran";
    static constexpr auto BuscarEnvio = u"bBuscarEnvio";
    static constexpr auto RefrescaTodo = u"bRefrescaTodo";
    static constexpr auto EtiquetaAlbaranNuevo = u"lbAlbaran";
    static constexpr auto AlbaranNuevo = u"medbAlbaran";
    static constexpr auto TipoAsoc = u"lbTipoAsoc";
    static constexpr auto EstadoEnvio = u"lbEstadoEnvio";
    static constexpr auto ModDestinatario = u"lbModDestinatario";
    static constexpr auto FecEntrCli = u"lbFecEntrCli";
    static constexpr auto EtiquetaVerDirecciones = u"lbVerDirecciones";
    static constexpr auto VerDirecciones = u"bVerDirecciones";
    static constexpr auto Avisos = u"lbAvisos";
    static constexpr auto EstadoActual = u"lbEstadoActual";
    static constexpr auto FecHorUltEst = u"lbFecHorUltEst";
    static constexpr auto EtiquetaRecAsoc = u"lbCodRecAsoc";
    static constexpr auto CodRecAsoc = u"cdbeCodRecAsoc";
    static constexpr auto RecAsoc = u"tbtnRecAsoc";

    CabeceraEnvio(TfFormBase& ventana, QWidget* padre);

    // Binds the associated pickup and the new shipment's delivery note to the shipment row.
    void Enlaza(dataset::MemTable& envios);

    // The key typed in the three edits, trimmed.
    TClaveEnvio Clave() const;
    // The key of the shipment row, or empty edits without one. The focused edit's text becomes the
    // window's content, so that leaving it is no change of the key.
    void MuestraCodigo(const dataset::MemTable& envios);
    void LimpiaCodigo();
    bool ClaveConFoco() const;
    // A cancelled shipment's key in red and the "Anulado" label.
    void MarcaAnulado(bool anulado);
    // The origin branch's edit is hidden while the session uses short codes.
    void AjustaCodigoCorto();
    // The focus on "Buscar envío" when it may take it.
    void EnfocaBuscar();
    // The focus on the charge branch's edit when it is enabled.
    void EnfocaClave();

    widgets::TextEdit* meCodAgeCargo = nullptr;
    widgets::TextEdit* meCodAgeOri = nullptr;
    widgets::TextEdit* meAlbaran = nullptr;
    QPushButton* bBuscarEnvio = nullptr;
    QPushButton* bRefrescaTodo = nullptr;
    QLabel* lbAlbaran = nullptr;
    widgets::TextEdit* medbAlbaran = nullptr;
    QLabel* lbEstadoActual = nullptr;
    QLabel* lbFecHorUltEst = nullptr;
    QLabel* lbTipoAsoc = nullptr;
    QLabel* lbEstadoEnvio = nullptr;
    QLabel* lbModDestinatario = nullptr;
    QLabel* lbFecEntrCli = nullptr;
    QLabel* lbVerDirecciones = nullptr;
    QPushButton* bVerDirecciones = nullptr;
    widgets::TextEdit* cdbeCodRecAsoc = nullptr;
    QPushButton* bRecAsoc = nullptr;
    QLabel* lbAvisos = nullptr;

private:
    TfFormBase& m_ventana;
};
