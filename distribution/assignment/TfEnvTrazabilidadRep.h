#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <optional>

class CampoCodigo;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace remoting {
class DataParameterArray;
}
namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

// "Asignación rápida repartidor": each parcel label read is a courier reading on the server
// ("PA_LECTURA_REP"), which assigns, replaces the courier or changes the delivery date as the
// switches say. No list is kept; a sound tells each result.
class TfEnvTrazabilidadRep : public TfFormBase {
    Q_OBJECT

public:
    // The window's switches and courier at a read.
    struct Opciones {
        QString CodRep;
        bool AsignaRep = true;
        bool CambiaRepAsignado = true;
        bool LeerTodos = true;
        bool CambiaFechaEnt = false;
        std::optional<core::DateTime> NuevaFechaEnt;
    };
    // A read's outcome: option and code of the failing step (0 and 0 on success).
    struct Resultado {
        int OpcionError = 0;
        int Error = 0;
    };

    explicit TfEnvTrazabilidadRep(QWidget* parent = nullptr);

    // The checks made before anything is sent: option 5 code 1 for a ticked empty date, code 2
    // for a text that is not a label; none when the read may go to the server.
    static std::optional<Resultado> CompruebaLectura(const QString& texto, const Opciones& opciones);
    // The procedure's inputs, in order, for a valid label.
    static remoting::DataParameterArray EntradaLectura(const QString& texto, const Opciones& opciones);

    Opciones OpcionesActuales() const;
    // Enter in "Envío": the read, its outcome kept for the error window.
    Resultado meEnvioEnter();

    QLineEdit* meEnvio = nullptr;
    widgets::ButtonEdit* beCodRep = nullptr;
    widgets::TextEdit* edCodRep = nullptr;
    QCheckBox* chbMensaje = nullptr;
    QCheckBox* chbAsignaRep = nullptr;
    QCheckBox* chbCambiaRep = nullptr;
    QCheckBox* chbLeerBultos = nullptr;
    QCheckBox* chbCambiaFechaEnt = nullptr;
    widgets::DateEdit* cdeNuevaFechaEnt = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    CampoCodigo* m_repartidor = nullptr;
    Resultado m_ultimo;
};
