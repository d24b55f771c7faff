#pragma once

#include "data/TableOperations.h"
#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QString>

#include <functional>

class QCheckBox;
class QLabel;
class QToolBar;

namespace dataset {
class MemTable;
}

namespace envios {

// "Comprobante": the proof of delivery of the shown shipment (tbEnvPOD, with its digitised proof
// tbEnvDig), edited in place and saved by the form's proof save (a new proof makes the states,
// incidents and actions load again; an associated shipment reported by the save is shown at once),
// the digitised proof recorded with the editor, deleted and shown, and the map of the delivery
// position. Quick saving swaps the digitised proof's panel for the addresses', edits the proof of
// every shipment shown on the tab, and takes Enter from the delivery time and the observations to
// a marked "Grabar".
class PaginaPOD : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsPOD";
    static constexpr auto Barra = u"tbarPOD";
    static constexpr auto Titulo = u"pbxPOD";
    static constexpr auto GrabacionRapida = u"chbGrabacionRapidaPOD";
    static constexpr auto PanelDatos = u"pnEnvPODDatos";
    static constexpr auto PanelOriDest = u"pnEnvPODOriDest";
    static constexpr auto PanelComprobante = u"pnEnvPODComprobante";
    static constexpr auto TituloComprobante = u"pbxComprobante";
    static constexpr auto Editar = u"tbtnEditarPOD";
    static constexpr auto Grabar = u"tbtnGrabarPOD";
    static constexpr auto Cancelar = u"tbtnCancelarPOD";
    static constexpr auto Refrescar = u"tbtnRefrescarPOD";
    static constexpr auto Ver = u"tbtnVerPOD";
    static constexpr auto Agrega = u"tbtnAgregaPOD";
    static constexpr auto Borrar = u"tbtnBorrarPOD";
    static constexpr auto Mapa = u"tbtnMapPOD";
    // The proof's fields and their labels.
    static constexpr auto Receptor = u"cdbeNomPOD";
    static constexpr auto EtiquetaReceptor = u"lbNomPOD";
    static constexpr auto Dni = u"cdbeDNIPOD";
    static constexpr auto EtiquetaDni = u"lbDNIPOD";
    static constexpr auto FechaEntrega = u"cdbdeFecEntrPOD";
    static constexpr auto EtiquetaFechaEntrega = u"lbFecEntrPOD";
    static constexpr auto HoraEntrega = u"tedbHoraEntrPOD";
    static constexpr auto EtiquetaHoraEntrega = u"lbHoraEntrPOD";
    static constexpr auto Observaciones = u"mdbObsPOD";
    static constexpr auto EtiquetaObservaciones = u"lbObsPOD";
    static constexpr auto GrabadoPor = u"bebdCodUsuAlta";
    static constexpr auto EtiquetaGrabadoPor = u"lbCodUsuAlta";
    static constexpr auto TipoAlta = u"lbTipoAlta";
    // The general variable of the proof's address template.
    static constexpr auto Plantilla = u"URLPOD";

    struct Contexto {
        // The proof's save; false when nothing was saved. codigoInfo: the kind of associated service.
        std::function<bool(int& codigoInfo)> graba;
        // Whether the proof's entry may be dropped (the question when it changed).
        std::function<bool()> confirmaCancelar;
        // The rest of the form follows the proof's entry: its key and the other tabs locked while
        // it lasts.
        std::function<void(bool edicion)> bloqueaFormulario;
        // The focus to the key's first edit, when it takes it.
        std::function<void()> enfocaClave;
        // A saved proof whose shipment has its associated one: that one is shown.
        std::function<void()> muestraEnvioAsociado;
        // The offer of the associated service of the kind the save answered.
        std::function<void(int)> ofreceServicioAsociado;
        // An option of the login's advanced profile ("EdCompEntr").
        OpcionPerfil opcionPerfil;
    };

    PaginaPOD(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void MarcaAnulado(bool anulado) override;
    void ReglasTrasMostrar() override;
    // With quick saving the proof of the shipment just shown is edited at once.
    void TrasMostrarEnvio() override;

    // Fetches the proof and the digitised proof again for the shown shipment.
    void CargaPODEnvio();
    // "Ver ubicación de la entrega" only with a real position of the proof.
    void HabilitaMapaPOD();
    // The proof's entry begins or ends: its fields, its buttons, the rest of the form, the focus
    // and the values a cancel compares with.
    void ActivaEdicionPOD(bool edicion);
    // Quick saving shows the addresses' panel instead of the digitised proof's.
    void MuestraGrabacionRapidaPOD();
    QCheckBox& GrabacionRapidaPOD() const { return *m_rapida; }
    // Focuses the toolbar, when it can take the focus, with "Grabar" marked for Enter.
    void MarcaGrabarPOD();
    // Enter on the focused toolbar with "Grabar" marked presses it; false otherwise.
    bool IntroGrabar();
    // The proof as its entry began.
    const ValoresIniciales& Iniciales() const { return m_inicial; }

    // The session may change the shown shipment's proof: a branch user of its destination branch
    // (user type 1), of the regional centre of one of its branches (2), or any (3); customers and
    // departments never. When not, the message is said (as information).
    bool PuedeModificarPOD(const QString& mensaje) const;
    // The proof-of-delivery page of the shown shipment for the address template; empty without a
    // template or a shipment. Every value put into it is percent-encoded; before 12 November 2010
    // the charge and origin branches starting "0" are written "9…".
    QString DireccionComprobantePOD(const QString& plantilla) const;
    // Opens that page in the browser when it is a web address.
    void MuestraComprobantePOD(const QString& plantilla) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditaPOD();
    void GrabaPOD();
    void CancelaPOD();
    void VerPOD();
    void AgregaPOD();
    void BorraPOD();
    void MapaPOD();
    // Enter in the delivery time: on to the next control, or with quick saving on to the marked
    // "Grabar".
    void horaEntregaIntro(QWidget& edit);
    // "Grabado por"'s kind (courier, department, customer, user); without a proof row it is
    // cleared only when limpia.
    void muestraTipoAlta(bool limpia);
    // The user's agency is the destination one, or the profile lets any agency change digitised
    // proofs; perfil tells which of the two held for the profile.
    bool puedeCambiarDigitalizado(bool& perfil) const;

    Contexto m_propio;
    dataset::MemTable& m_pod;
    QToolBar* m_barra = nullptr;
    QCheckBox* m_rapida = nullptr;
    QWidget* m_datos = nullptr;
    QWidget* m_oriDest = nullptr;
    QWidget* m_comprobante = nullptr;
    QWidget* m_receptor = nullptr;
    QLabel* m_tipoAlta = nullptr;
    ValoresIniciales m_inicial;
};

} // namespace envios
