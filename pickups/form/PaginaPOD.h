#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <optional>

class QLabel;

namespace recogidas {

// "Com&probante": the pickup's proof of delivery (dsRecPod: who collected, identity, date, time,
// remarks, who recorded it) and its digitised receipt, whose page is a placeholder that keeps the
// address asked of it. Always visible to customers and departments, without its editing buttons.
class PaginaPOD : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsPOD";
    static constexpr auto Titulo = u"pbxPOD";
    static constexpr auto TituloComprobante = u"pbxComprobante";
    static constexpr auto Panel = u"pnPOD";
    static constexpr auto TipoAlta = u"lbTipoAlta";
    static constexpr auto Recogido = u"chbRecogidoPOD";
    static constexpr auto NomPOD = u"cdbeNomPOD";
    static constexpr auto DniPOD = u"cdbeDNIPOD";
    static constexpr auto FecPOD = u"cdbdeFecRecPOD";
    static constexpr auto HoraPOD = u"teBDHoraRecPOD";
    static constexpr auto ObsPOD = u"mdbObsPOD";
    static constexpr auto PaginaComprobante = u"wbComprobante";
    static constexpr auto Barra = u"tbarPOD";
    static constexpr auto Editar = u"tbtnEditarPOD";
    static constexpr auto Grabar = u"tbtnGrabarPOD";
    static constexpr auto Cancelar = u"tbtnCancelarPOD";
    static constexpr auto GrabarComp = u"tbtnGrabarComp";
    static constexpr auto BorrarComp = u"tbtnBorrarComp";

    explicit PaginaPOD(ContextoPaginaRecogida& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    // Who recorded the proof, its table when closed, then the receipt page blanked.
    void Muestra() override;
    void PasoMostrar() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;

    // The proof's editors on or off, with "Grabar" and "Cancelar".
    void ModoEdicionPOD(bool edicion);
    // The receipt page at the template's address over the pickup's GUID and date; an empty
    // template blanks it ("about:blank"). Only an http or https address is opened, in the browser.
    void AbreURLComprobante(const QString& plantilla);
    const QString& DireccionComprobante() const { return m_comprobante; }
    // The label of who recorded the proof: empty for null, then "Repartidor", "Departamento",
    // "Cliente", "Usuario" for 0 to 3; any other value leaves it.
    static std::optional<QString> TextoTipoAlta(const core::Variant& tipo);

private:
    QWidget* m_panel = nullptr;
    QLabel* m_tipoAlta = nullptr;
    QLabel* m_pagina = nullptr;
    QString m_comprobante;
};

} // namespace recogidas
