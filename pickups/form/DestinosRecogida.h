#pragma once

#include "framework/forms/NavegacionDestinos.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <utility>

class ComandosFormulario;
class QAbstractButton;
class QLabel;
class QLineEdit;
class RecogidaMostrada;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class DataSource;
class Editor;
} // namespace widgets

namespace recogidas {

// The pickup's further recipients (REC_DESTINOS): the switch between the pickup's own destination
// and the destinations row's controls, the six buttons with the counter lbRecDestinos ("n/total"),
// the descriptions of the shown destination's codes, the new pickup for the destinations without a
// shipment, and the import, modifications and second-address windows of the pickup's toolbar.
class DestinosRecogida : public QObject {
public:
    static constexpr auto Contador = u"lbRecDestinos";
    static constexpr auto Nuevo = u"bNuevoDestino";
    static constexpr auto Borra = u"bBorraDestino";
    static constexpr auto Primero = u"bPrimeroDestino";
    static constexpr auto Anterior = u"bAnteriorDestino";
    static constexpr auto Siguiente = u"bSiguienteDestino";
    static constexpr auto Ultimo = u"bUltimoDestino";
    static constexpr auto GenerarPendientes = u"tbtnGenerarRecDestinosPendientes";
    static constexpr auto ImpDestinos = u"tbtnImpRecDestinos";
    static constexpr auto ModifDest = u"tbtnModifDest";
    static constexpr auto PreguntaBorrar = u"¿Desea eliminar el registro activo?";

    // A code of the destination shown and the description beside it.
    struct Codigo {
        QLineEdit* codigo = nullptr;
        QLineEdit* descripcion = nullptr;
    };
    // One of the two views of the destination: the pickup's own or the destinations row's.
    struct Vista {
        // What shows with the view (ControlesPropios, ControlesFila).
        QList<QWidget*> controles;
        // The recipient's name, focused when the view is shown.
        QWidget* nombre = nullptr;
        // The codes whose descriptions follow the destination shown.
        Codigo agencia;
        Codigo tipoServicio;
        Codigo pais;
        Codigo salidaRuta;
    };
    struct Controles {
        // pnRecogidaOriDest: enabled while the pickup is edited.
        QWidget* bloque = nullptr;
        // pnDestinosNavegacion, where the counter goes, and its six buttons.
        QWidget* navegacion = nullptr;
        QAbstractButton* nuevo = nullptr;
        QAbstractButton* borra = nullptr;
        QAbstractButton* primero = nullptr;
        QAbstractButton* anterior = nullptr;
        QAbstractButton* siguiente = nullptr;
        QAbstractButton* ultimo = nullptr;
        Vista propia;
        Vista fila;
        // The row's branch (caption, code, name), free by ReglaAgenciaFila.
        QList<QWidget*> agenciaFila;
        // The descriptions a new row starts without.
        QList<QLineEdit*> descripcionesFila;
        // The row's twins beyond its address editors, bound to dsRecDestinos, with their fields.
        QList<std::pair<widgets::Editor*, QString>> enlacesFila;
    };

    struct Contexto {
        TfFormBase& formulario;
        RecogidaMostrada& recogida;
        Controles controles;
        // The destinations row's data source (dsRecDestinos), whose twins it binds.
        widgets::DataSource* fuenteDestinos = nullptr;
        std::function<void()> actualizaIconosAvisos;
        // The service rules of the destination shown: country, return, time band.
        std::function<void()> habilitaPais;
        std::function<void()> habilitaRetorno;
        std::function<void()> configuraFranjaHoraria;
        // The destination branch's hint, then the "Interciudad" check.
        std::function<void(const QString& agencia)> hintAgenciaDestino;
        std::function<void()> calculaInterciudad;
        // The page decides the navigation buttons again (the rows changed).
        std::function<void()> reglasBotones;
        // The new-pickup command, run in the mode set.
        std::function<void()> nuevaRecogida;
    };

    DestinosRecogida(Contexto contexto, QObject* padre = nullptr);

    // The counter, the buttons' hints and the twins' bindings (at the page's construction).
    void Construye();
    // The commands of the six buttons.
    void Registra(ComandosFormulario& comandos);
    // The toolbar's: the pending destinations' pickup and the import and modifications windows (kept
    // disabled while unregistered).
    void RegistraBarra(ComandosFormulario& comandos, QObject* generar, QObject* importar, QObject* modificaciones);

    bool DestinosMultiples() const { return m_destinosMultiples; }
    // The rows' view (true) or the pickup's own destination: the shown set of controls, the row's
    // branch, the focus, the service rules and the descriptions.
    void MuestraDestinosMultiples(bool filas);
    void ConfiguraBotonesDestinos();
    // The row's branch may change only for a branch user, on a pickup not scheduled on the web, and
    // not on a stored destination while the pickup is edited.
    void ReglaAgenciaFila();
    void ActualizaContadorDestinos() { m_navegacion.ActualizaContadorDestinos(); }
    QString TextoContador() const { return m_navegacion.TextoContador(); }
    // The table has rows (the next and last buttons' rule).
    bool HayFilas() const { return m_navegacion.HayFilas(); }

    void NuevoDestino();
    // After "¿Desea eliminar el registro activo?": a row being appended is dropped, any other row
    // deleted (a stored one is noted by the table's before-delete handler); then the own destination.
    void BorraDestino();
    void PrimerDestino() { m_navegacion.PrimerDestino(); }
    void DestinoAnterior() { m_navegacion.DestinoAnterior(); }
    void DestinoSiguiente() { m_navegacion.DestinoSiguiente(); }
    void UltimoDestino() { m_navegacion.UltimoDestino(); }
    // The row of that I_ID in the rows' view, left in edit.
    void SeleccionaDestino(int id);
    void RefrescaDescripcionesDestino();
    // A pickup with a destination without shipment (its own, or a row's empty or null V_COD_ENV)
    // starts a new pickup in moaGenRecDestinos; otherwise nothing.
    void GeneraRecDestinosPendientes();
    // "Ver direcciones": the second addresses of the shown pickup ("R").
    void VerDirecciones();

    // The controls of each view, by system name.
    static const QStringList& ControlesFila();
    static const QStringList& ControlesPropios();
    // The row's twins beyond its address editors and their fields; the row's branch; the
    // descriptions a new row starts without; by system name.
    static const QList<std::pair<QString, QString>>& EnlacesFila();
    static const QStringList& AgenciaFila();
    static const QStringList& DescripcionesFila();

private:
    dataset::MemTable* tabla() const;
    // The pickup is being edited: its address block is enabled.
    bool editandoRecogida() const;
    void avisos() const;
    void enfoca(QWidget* control) const;
    void importaDestinos();
    void modificacionesRecogida();

    Contexto m_c;
    QLabel* m_contador = nullptr;
    NavegacionDestinos m_navegacion;
    bool m_destinosMultiples = false;
};

} // namespace recogidas
