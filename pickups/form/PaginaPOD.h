#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

namespace widgets {
class DateEdit;
class Memo;
class TextEdit;
class TimeEdit;
} // namespace widgets

namespace recogidas {

// "Com&probante": the pickup's proof of delivery (dsRecPod: who handed the goods over, identity,
// date, time, remarks, who recorded it), edited in place and saved by "PA_GRABA_POD_RECOGIDA"
// while the header and every other tab are locked; its digitised receipt, recorded with the
// proof editor, deleted and shown as a page; the map of where the proof was taken. Always visible
// to customers and departments, without its editing buttons.
class PaginaPOD : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsPOD";
    static constexpr auto Titulo = u"pbxPOD";
    static constexpr auto TituloComprobante = u"pbxComprobante";
    static constexpr auto Panel = u"pnRecPODDatos";
    static constexpr auto TipoAlta = u"lbTipoAlta";
    static constexpr auto Recogido = u"chbRecogidoPOD";
    static constexpr auto NomPOD = u"cdbeNomPOD";
    static constexpr auto DniPOD = u"cdbeDNIPOD";
    static constexpr auto FecPOD = u"cdbdeFecRecPOD";
    static constexpr auto HoraPOD = u"teBDHoraRecPOD";
    static constexpr auto ObsPOD = u"mdbObsPOD";
    static constexpr auto NomUsuAlta = u"cdbeNomUsuAlta";
    static constexpr auto CodUsuAlta = u"bebdCodUsuAlta";
    static constexpr auto PaginaComprobante = u"wbComprobante";
    static constexpr auto Barra = u"tbarPOD";
    static constexpr auto Editar = u"tbtnEditarPOD";
    static constexpr auto Refrescar = u"tbtnRefrescarPOD";
    static constexpr auto Grabar = u"tbtnGrabarPOD";
    static constexpr auto Cancelar = u"tbtnCancelarPOD";
    static constexpr auto Ver = u"tbtnVerPOD";
    static constexpr auto GrabarComp = u"tbtnGrabarComp";
    static constexpr auto BorrarComp = u"tbtnBorrarComp";
    static constexpr auto Mapa = u"tbtnMapPOD";
    // The general variable of the receipt page's address template.
    static constexpr auto Plantilla = u"URLPODRec";
    static constexpr auto Procedimiento = u"PA_GRABA_POD_RECOGIDA";

    // What the page asks of the form beyond the pages' context.
    struct Contexto {
        // The header with the pickup code, enabled only while no proof is edited.
        std::function<void(bool habilitada)> habilitaCabecera;
        // The focus to the pickup code edit, when it takes it.
        std::function<void()> enfocaCodigo;
        // An option of the login's advanced profile ("EdCompEntr"); none when absent.
        OpcionPerfil opcionPerfil;
    };

    explicit PaginaPOD(ContextoPagina<RecogidaMostrada>& contexto, Contexto propio = {}, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    // Who recorded the proof, its table when closed, then the receipt page blanked.
    void Muestra() override;
    void PasoMostrar(bool sesionConPerfil) override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void HabilitaEdicion(bool edicion) override;
    void ReglasTrasMostrar() override;
    void AsignaTablas() override;
    QStringList BotonesReglas() const override;

    // The proof's edit mode: its editors, "Grabar" and "Cancelar" on, the header, the other tabs
    // and the Tab key of the page control off; the focus to the name, or to the code when off.
    void ModoEdicionPOD(bool edicion);
    bool EditandoPOD() const { return m_editando; }
    // Whether an incident of the pickup is of a type that requires a name or identity number.
    bool HayIncidenciasRequierenPOD();
    // "Ver ubicación de la recogida" only with a stored position that is neither empty, "0" nor
    // "null", and only on the plain proof table.
    void HabilitaMapaPOD();
    // The receipt page at the template's address over the pickup's GUID and date; an empty
    // template blanks it ("about:blank"). Only an http or https address is opened, in the browser.
    void AbreURLComprobante(const QString& plantilla);
    const QString& DireccionComprobante() const { return m_comprobante; }
    QCheckBox& RecogidoPOD() const { return *m_recogido; }
    // The label of who recorded the proof: empty for null, then "Repartidor", "Departamento",
    // "Cliente", "Usuario" for 0 to 3; any other value leaves it.
    static std::optional<QString> TextoTipoAlta(const core::Variant& tipo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditaPOD();
    void GrabaPODClick();
    // Posts the proof and saves it; whether the server took it.
    bool GrabaPOD();
    void CancelaPOD();
    void VerPOD();
    void MapaPOD();
    void GrabaComprobante();
    void BorraComprobante();
    // A command's start on a loaded pickup: the focus to the search button first; false without one.
    bool preparaComando() const;
    // The receipt may be changed: the pickup's origin branch is the session's, or the option
    // "EdCompEntr" is on (opcion tells which).
    bool puedeCambiarComprobante(bool& opcion) const;
    void enlazaEditores();
    void muestraTipoAlta();
    // The buttons' rules for the edit mode the page is in.
    void reglasBotones();

    Contexto m_propio;
    QWidget* m_panel = nullptr;
    QLabel* m_tipoAlta = nullptr;
    QLabel* m_pagina = nullptr;
    QCheckBox* m_recogido = nullptr;
    widgets::TextEdit* m_nom = nullptr;
    widgets::TextEdit* m_dni = nullptr;
    widgets::DateEdit* m_fecha = nullptr;
    widgets::TimeEdit* m_hora = nullptr;
    widgets::Memo* m_obs = nullptr;
    widgets::TextEdit* m_nomAlta = nullptr;
    widgets::TextEdit* m_codAlta = nullptr;
    QString m_comprobante;
    bool m_editando = false;
};

} // namespace recogidas
