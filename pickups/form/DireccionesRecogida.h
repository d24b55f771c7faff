#pragma once

#include "framework/forms/DireccionesFormulario.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <utility>

class QKeyEvent;
class QLineEdit;
class QWidget;
class RecogidaMostrada;
class TfFormBase;
struct TStructCliDirHab;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class DataSource;
class Editor;
} // namespace widgets

namespace recogidas {

// The pickup's three address sides, the sender (origin), the recipient (destination) and the
// current destinations row, entered on the entry forms' shared address blocks: postcode, town,
// street and usual-address lookups and drop-downs, the usual address kept by F4, and the
// origin's round-trip channelling kilometres (edKmsCanOri). It adds to the sides' panels the
// hidden town codes (edCodPob…) and the distance box, the name and town edits' buttons and the
// destinations row's bindings.
class DireccionesRecogida : public QObject {
public:
    static constexpr auto KmsOrigen = u"edKmsCanOri";

    // One side's address editors; the destinations row has no branch code of its own to resolve
    // and the origin no country.
    struct Lado {
        // The panel of the side's editors, where its hidden town code goes.
        QWidget* panel = nullptr;
        QLineEdit* cp = nullptr;
        widgets::ButtonEdit* poblacion = nullptr;
        widgets::ButtonEdit* nombre = nullptr;
        QLineEdit* direccion = nullptr;
        QLineEdit* numero = nullptr;
        QLineEdit* agencia = nullptr;
        QLineEdit* nombreAgencia = nullptr;
        QLineEdit* pais = nullptr;
    };
    // The editors of the three sides, the header's customer and charge branch, and the
    // destinations row's editors bound to dsRecDestinos, each with its field.
    struct Controles {
        Lado origen;
        Lado destino;
        Lado destinos;
        QLineEdit* cliente = nullptr;
        QLineEdit* agenciaCargo = nullptr;
        QList<std::pair<widgets::Editor*, QString>> enlacesFila;
    };

    struct Contexto {
        TfFormBase& formulario;
        RecogidaMostrada& recogida;
        Controles controles;
        // The "Interciudad" check after a usual address was looked up.
        std::function<void()> calculaInterciudad;
        // The notices of the usual address taken, into the sender's (remitente) or a recipient's.
        std::function<void(bool remitente)> cargaAvisosDireccion;
        // The side's notices into the usual address proposed for keeping (destinoExtra: the
        // destinations row's recipient).
        std::function<void(bool remitente, bool destinoExtra, TStructCliDirHab& direccion)> propuestaAvisos;
        // The branch hint of the origin (origen) or of a destination.
        std::function<void(bool origen, const QString& agencia)> hintAgencia;
    };

    DireccionesRecogida(Contexto contexto, QObject* padre = nullptr);
    ~DireccionesRecogida() override;

    // The blocks over the tables of the opening mode (made again when they changed).
    void AsignaTablas();
    // The show step: the searches armed, the usual addresses' filter remembered.
    void PasoMostrar();
    // Esc over a showing drop-down; true when taken.
    bool TeclaPrevia(const QKeyEvent& key);
    // Null before AsignaTablas.
    DireccionesFormulario* Bloques() const { return m_bloques; }
    // The destinations row's data source (dsRecDestinos).
    widgets::DataSource* FuenteDestinos() const { return m_destinos; }

    // The origin's channelling kilometres of the shown pickup: twice the resolved distance,
    // rounded; "0" without a pickup.
    void CalculaKmsOrigen();

    // The destinations row's address editors and their fields, by system name.
    static const QList<std::pair<QString, QString>>& CamposFila();

private:
    void construye();
    DireccionesFormulario::Contexto contexto();

    Contexto m_ctx;
    QPointer<DireccionesFormulario> m_bloques;
    widgets::DataSource* m_destinos = nullptr;
    // The hidden town codes of the origin, the destination and the destinations row.
    QLineEdit* m_poblaciones[3] = {};
    QLineEdit* m_kms = nullptr;
    dataset::MemTable* m_tablaRecogidas = nullptr;
    dataset::MemTable* m_tablaDestinos = nullptr;
};

} // namespace recogidas
