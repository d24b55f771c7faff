#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

class QLineEdit;

namespace recogidas {

// "&Otros datos": the address of the pickup's tracking page ("URLDetSegRec" of the general
// variables over the pickup's GUID and date), to copy or to open. The tab is there while no pickup
// is shown or another branch collects it.
class PaginaOtrosDatos : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsOtrosDatos";
    static constexpr auto Panel = u"pnOtrosDatos";
    static constexpr auto Url = u"edURLDetSegRec";
    static constexpr auto CopiarUrl = u"bCopiarURLDetSegRec";
    static constexpr auto IrUrl = u"bIrURLDetSegRec";
    static constexpr auto Plantilla = u"URLDetSegRec";

    explicit PaginaOtrosDatos(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    // The template is read again the first time it is needed after the form is shown.
    void PasoMostrar(bool sesionConPerfil) override;

    // The tracking address, built again only when the pickup's GUID or date changed; the panel is
    // enabled with a pickup and cleared and disabled without one.
    void MuestraURLSeguimiento();
    const QString& URLSeguimiento() const { return m_url; }
    // For a branch user: visible while no pickup is shown or its origin branch is not the session's.
    void MuestraPestanaOtrosDatos();

private:
    QWidget* m_panel = nullptr;
    QLineEdit* m_enlace = nullptr;
    QString m_guid;
    QString m_fecha;
    QString m_plantilla;
    bool m_leerPlantilla = true;
    QString m_url;
};

} // namespace recogidas
