#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AvisosRegistro;
class DireccionesFormulario;
class QKeyEvent;
class QLineEdit;
class QWidget;
class TfFormBase;

namespace facturacion {

class AlbaranMostrado;
class PaginaAlbaran;

// The delivery note's two address sides, the sender (V_…_ORI) and the recipient (V_…_DES) of
// ALBARANES, entered on the entry forms' shared address blocks: drop-downs under the name, town,
// street and postcode boxes, the direct lookups of Enter, F3 and F4 on the habitual addresses and
// the branch hints, under the note's completion switches (AlbaranMostrado). It gives the name and
// town boxes their buttons; the grids go back to the main window when the form closes.
class DireccionesAlbaran : public QObject {
public:
    struct Contexto {
        TfFormBase& formulario;
        AlbaranMostrado& albaran;
        PaginaAlbaran& pagina;
        // The country box (bebdCodPais): enabled, the note is international.
        QLineEdit* pais = nullptr;
        // The remarks (mdbObs), focused after a recipient's habitual address.
        QWidget* observaciones = nullptr;
        // The note's notices, which a habitual address fills and a saved one proposes.
        AvisosRegistro* avisos = nullptr;
    };

    explicit DireccionesAlbaran(Contexto contexto, QObject* padre = nullptr);
    ~DireccionesAlbaran() override;

    DireccionesFormulario& Bloques() const;
    // The show step: the habitual addresses' filter remembered.
    void PasoMostrar();
    // The close: that filter put back, the drop-downs handed to the main window.
    void AlCerrar();
    // Esc over a showing drop-down closes it; true when taken.
    bool TeclaPrevia(const QKeyEvent& key);
    // MuestraDatosAgenciaOrigen and MuestraDatosAgenciaDestino: each side's branch phone and fax as
    // the hint of its branch label and boxes, kept in AyudaAgenciaOrigen and AyudaAgenciaDestino.
    void MuestraDatosAgencias();

private:
    void MuestraDatosAgencia(bool destino, const QString& agencia);

    Contexto m_ctx;
    QPointer<DireccionesFormulario> m_bloques;
};

} // namespace facturacion
