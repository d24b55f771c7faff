#pragma once

#include "framework/forms/TfInfBase.h"

#include <memory>

class MarcadoRejilla;
class TfListadoErrorComIncPenLleg;

namespace comunicaciones {
class ComandosComunicacion;
}

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

// "Comunicación de estados pendiente de llegada": the shipments the login's agency should have
// received today and has not read, without a filter of its own (F5 loads them); the user marks
// rows and communicates them pending arrival in one call ("Comunicar estado"); the refused ones
// stay, listed in "Listado de errores", the others leave the list.
class TfInfComunicacionIncPenLleg : public TfInfBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfInfComunicacionIncPenLleg";
    static constexpr auto Pregunta = u"¿Desea comunicar el estado pendiente de llegada para los envíos marcados?";

    explicit TfInfComunicacionIncPenLleg(QWidget* parent = nullptr);
    ~TfInfComunicacionIncPenLleg() override;

    void bbtnAplicarFiltroClick() override;
    void bbtnComunicarIncPenLlegClick();
    void bbtnMarcarTodosClick();
    void acIrEnvioExecute();

    dataset::MemTable& Tabla() const;
    MarcadoRejilla& Marcado() const;
    // The error list, once a communication refused a shipment; the report keeps it.
    TfListadoErrorComIncPenLleg* ListadoErrores() const { return m_errores; }

    widgets::BarManager* barmngOtros = nullptr;

protected:
    void FormShow() override;
    void CompruebaPermisos() override;

private:
    std::unique_ptr<comunicaciones::ComandosComunicacion> m_comun;
    TfListadoErrorComIncPenLleg* m_errores = nullptr;
};
