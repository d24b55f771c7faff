#pragma once

#include "distribution/routes/PaginaDetalleRutaDis.h"
#include "distribution/routes/RutaDistribucionMostrada.h"
#include "framework/forms/TfEdBase.h"

#include <functional>

class ComandosFormulario;
class PaginaRutaDisCP;
class PaginaRutaDisRep;
class PaginaRutaDisTipoServ;
class QLineEdit;
class QTabWidget;

namespace widgets {
class ButtonEdit;
class CheckBox;
class ImageComboBox;
class TextEdit;
} // namespace widgets

// "Creación/edición de rutas de distribución": a branch's distribution route, with a tab per
// detail (postcodes, service types, couriers), saved whole through GrabaRutasDistribucion with the
// rows added to and removed from each tab since the record was prepared (RutaDistribucionMostrada).
class TfEdRutasDistribucion : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEdRutasDistribucion(QWidget* parent = nullptr);
    ~TfEdRutasDistribucion() override;

    RutaDistribucionMostrada& Ruta() { return m_ruta; }
    PaginaRutaDisCP* CodigosPostales() const { return m_cp; }
    PaginaRutaDisTipoServ* TiposServicio() const { return m_tipos; }
    PaginaRutaDisRep* Repartidores() const { return m_reps; }
    // The save's call and boxes; by default the maintenance service and the message boxes.
    void setContextoGrabacion(ContextoGrabacionRuta contexto) { m_grabacion = std::move(contexto); }

    bool GrabaRegistro() override;
    void CancelaCambios() override;
    bool HayCambios() override;
    void done(int result) override;

    widgets::TextEdit* edDescripcion = nullptr;
    widgets::TextEdit* edDescripcion2 = nullptr;
    widgets::ButtonEdit* beCodGrupoRutaDis = nullptr;
    QLineEdit* edDesGrupoRutaDis = nullptr;
    widgets::CheckBox* chkAsignacionAutomatica = nullptr;
    widgets::ImageComboBox* icbAplicable = nullptr;
    QTabWidget* pcDetalles = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraDetalles() override;
    void InicializaFormulario(bool habilitaCodigo) override;

private:
    QList<PaginaDetalleRutaDis*> paginas() const;
    void beCodGrupoRutaDisExit();
    void beCodGrupoRutaDisLista();
    void MuestraGrupo();
    PeticionRutaDistribucion Peticion() const;

    RutaDistribucionMostrada m_ruta;
    ContextoPagina<RutaDistribucionMostrada> m_contexto{*this, m_ruta};
    ComandosFormulario* m_comandos = nullptr;
    PaginaRutaDisCP* m_cp = nullptr;
    PaginaRutaDisTipoServ* m_tipos = nullptr;
    PaginaRutaDisRep* m_reps = nullptr;
    ContextoGrabacionRuta m_grabacion;
    QString m_grupoEntrada;
};
