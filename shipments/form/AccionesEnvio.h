#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QMenu;
class QPushButton;
class TfEnvios;

// The shipment form's small actions: the search, notice and volume buttons, the buttons and
// pop-up menu that copy a value to the clipboard, the offer of the service associated with a
// shipment and the consolidation of the parcels waiting for it. The buttons run through the form's
// commands (only while visible and enabled); the copies do not check. The shipment form owns it.
class AccionesEnvio : public QObject {
public:
    explicit AccionesEnvio(TfEnvios& form);

    // Makes the buttons and the pop-up menu the form lacks and binds the handlers (once, after
    // the form's create step).
    void Conecta();

    // Writes the shown shipment's key on every parcel of tbEnvBultosConsolidar and applies the
    // table to the server.
    void ConsolidaBultosEnvio();
    // Asks whether to generate the associated service of the kind (1 return, 2 acknowledgement,
    // 3 returned, 4 re-channelled); on Yes the form takes the kind's mode and starts a new
    // shipment on its shipment tab. Another kind, or No, does nothing.
    void OfreceServicioAsociado(int tipo);
    // "Ya existe un envío asociado a este envío, ..." and the associated shipment of the shown one
    // (through V_ASOCIADO_RET) shown on the shipment tab, the charge-agency key focused.
    void MuestraEnvioAsociado();
    void CopiaNombreDestinatario();
    // The agency controls' hints and the message button (enabled for a shown, not cancelled
    // shipment charged by the session's branch) follow the shown shipment.
    void MuestraAgenciasEnvio();

    void bBuscarEnvioClick();
    void bAvisosRemClick();
    void bAvisosDesClick();
    void bCalculaVolClick();
    void acCopiaAlbaranExecute();
    void acCopiaEnvioExecute();

    QMenu* pumEnvios = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The form's button of that name; else a new one on padre, laid out by coloca.
    QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre, const std::function<void(QPushButton*)>& coloca);
    // The copy button of an edit, over the shipment tab just right of the edit's top corner.
    void botonCopia(const QString& nombre, const QString& sugerencia, const QString& edit);
    void dejaSitioCopia(QWidget& editor);
    void colocaCopia(QPushButton* boton);
    void copia(const QString& edit);

    TfEnvios& m_form;
};
