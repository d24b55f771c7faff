#pragma once

#include "shipments/form/PaginaFormularioEnvio.h"

#include <QtCore/QString>

class QTabWidget;
struct TClaveEnvio;

namespace dataset {
class MemTable;
}

namespace envios {

class PaginaImpImagenes;

// "Imputaciones": the shown shipment's imputations (tbEnvImputaciones) with their pictures in an
// inner page. New and edit through the imputation dialog of another folder (opened by class name
// from the window registry; unregistered, their buttons stay disabled), the deletion of an
// imputation after its pictures on the server, and the reload. A dialog that does not save leaves
// no pending row behind. The tab is there for a branch login of user type "3".
class PaginaImputaciones : public PaginaFormularioEnvio {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsImputaciones";
    static constexpr auto Barra = u"tbarImputaciones";
    static constexpr auto Rejilla = u"grdEnvImputaciones";
    static constexpr auto Titulo = u"pbxEnvImputaciones";
    static constexpr auto Interiores = u"pcImputaciones";
    static constexpr auto Nueva = u"tbtnNuevaImputacion";
    static constexpr auto Editar = u"tbtnEditarImputacion";
    static constexpr auto Borrar = u"tbtnBorrarImputacion";
    static constexpr auto Refrescar = u"tbtnRefrescarImputacion";
    // The imputation dialog of another folder.
    static constexpr auto Dialogo = u"TfEnviosImputaciones";

    explicit PaginaImputaciones(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre = nullptr);
    ~PaginaImputaciones() override;

    void Crea(ComandosFormulario& comandos) override;
    // Its imputations when closed, then its rule.
    void Muestra() override;
    // New and delete of imputations and of their pictures for their managers
    // (PaginaImpImagenes::Gestiona), edit over a row, reload on a shipment not cancelled; nothing
    // without a shipment. Run again as the imputations load, close or move.
    void HabilitaBotones() override;
    QStringList BotonesReglas() const override;
    void PasoMostrar(bool sesionConPerfil) override;
    QList<GanchoDesplazar> GanchosDesplazar() override;
    void MarcaAnulado(bool anulado) override;
    void ReglasTrasMostrar() override;
    void TrasMostrarEnvio() override;

    // The rule, then both edits enabled: each is there while its dialog is (abreVentana).
    void HabilitaBotonesImputaciones();
    // Fetches the imputations again for the shown shipment, then their pictures.
    void CargaImputacionesEnvio();
    // Goes to the shipment's imputation of that I_ID; false when it has none such.
    bool LocalizaImputacion(const TClaveEnvio& clave, int id);

    PaginaImpImagenes& Imagenes() const { return *m_imagenes; }
    // The focused imputation's pictures alone in the list.
    void FiltraImagenesImputacion();
    // The next load of the pictures fetches again.
    void OlvidaImagenes();

private:
    void NuevaImputacion();
    void EditaImputacion();
    void BorraImputacion();
    // The table the dialog works on: the read-only twin for a cancelled shipment, positioned on
    // the focused imputation.
    dataset::MemTable& tablaDialogo() const;
    // Opens the dialog modally; true when it saved. An insertion or edit left pending is cancelled
    // otherwise.
    bool abreDialogo(bool insercion);

    dataset::MemTable& m_imputaciones;
    QTabWidget* m_interiores = nullptr;
    PaginaImpImagenes* m_imagenes = nullptr;
};

} // namespace envios
