#pragma once

#include "distribution/routes/PaginaDetalleRutaDis.h"
#include "distribution/routes/RutaDistribucionMostrada.h"
#include "framework/forms/TfEdBase.h"

#include <functional>

class ComandosFormulario;
class QLineEdit;
class QTabWidget;

namespace distribucion {
class PaginaRutaDisCP;
class PaginaRutaDisRep;
class PaginaRutaDisTipoServ;
} // namespace distribucion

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
    distribucion::PaginaRutaDisCP* CodigosPostales() const { return m_cp; }
    distribucion::PaginaRutaDisTipoServ* TiposServicio() const { return m_tipos; }
    distribucion::PaginaRutaDisRep* Repartidores() const { return m_reps; }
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
    QList<distribucion::PaginaDetalleRutaDis*> paginas() const;
    void beCodGrupoRutaDisExit();
    void beCodGrupoRutaDisLista();
    void MuestraGrupo();
    PeticionRutaDistribucion Peticion() const;

    RutaDistribucionMostrada m_ruta;
    ContextoPagina<RutaDistribucionMostrada> m_contexto{*this, m_ruta};
    ComandosFormulario* m_comandos = nullptr;
    distribucion::PaginaRutaDisCP* m_cp = nullptr;
    distribucion::PaginaRutaDisTipoServ* m_tipos = nullptr;
    distribucion::PaginaRutaDisRep* m_reps = nullptr;
    ContextoGrabacionRuta m_grabacion;
    QString m_grupoEntrada;
};
