#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class ComandosFormulario;
class MarcadoRejilla;
class TfFormBase;

namespace widgets {
class BarManager;
class GridTableView;
} // namespace widgets

namespace recogidas {

class ModeloInfRecogidas;

// The commands of the pickups report's bar "Otros" over its result grid: going to the pickup
// (F11) or its shipment (F9), "Marcar todos", "Asignar repartidor", the mass action, the pickup
// sheets, "Nueva recogida", and the report's print. It owns their rules.
class ComandosInfRecogidas : public QObject {
    Q_OBJECT

public:
    static constexpr QStringView MarcarTodos = u"bbtnMarcarTodos";
    static constexpr QStringView GenerarEnvio = u"tbtnGenerarEnvio";
    static constexpr QStringView IrEnvio = u"bbtnEnvios";
    static constexpr QStringView IrRecogida = u"bbtnRecogidas";
    static constexpr QStringView ImprimirTodas = u"bbtnImprimirTodas";
    static constexpr QStringView ImprimirSelec = u"bbtnImprimirSelec";
    static constexpr QStringView NuevaRecogida = u"bbtnNuevaRecogida";
    static constexpr QStringView MarcarLeida = u"bbtnMarcarLeida";
    static constexpr QStringView MarcarRealizada = u"bbtnMarcarRealizada";
    static constexpr QStringView AsignarRep = u"bbtnAsignarRep";
    static constexpr QStringView ActuacionMasiva = u"bbtnGrabaActuacionMasiva";

    struct Contexto {
        TfFormBase& ventana;
        ModeloInfRecogidas& modelo;
        ComandosFormulario& comandos;
        widgets::GridTableView& vista;
        widgets::BarManager& otros;
        // "Aplicar filtro", run again after a courier assignment or a new pickup.
        std::function<void()> aplicaFiltro;
    };

    // The buttons of the bar "Otros", in order (name, caption).
    static QList<std::pair<QString, QString>> Botones();

    explicit ComandosInfRecogidas(Contexto contexto, QObject* padre = nullptr);
    ~ComandosInfRecogidas() override;

    // Registers the commands and the go-to keys; the rules follow the grid's focused row.
    void Registra();
    // The rules: "Ir a envío" on a row with its shipment, not web-scheduled; the login's and profile's
    // visibility at the show step.
    void HabilitaBotones();
    void AplicaPerfil(bool escritura);

    void IrEnvio_();
    void IrRecogida_();
    void MarcaTodos();
    // The focused row's mark inverted ("Marcar"), without logging.
    void InvierteMarca();
    void AsignaRepartidor();
    // The marked rows of the session's agency to that state and courier; false when none was.
    bool CambiaEstadoMarcadas(const QString& estado, const QString& repartidor, const QString& nombre);
    // "iMaxActuInfRec" of the administration variables, 500 when missing or empty.
    static int LimiteActuacionMasiva();
    static QString MensajeLimite(int limite);
    void GrabaActuacionMasiva();
    // The XML of the rows that pass the table's filter: "Recogidas", one "Recogida" with "V_COD" a row.
    QString XMLRecogidas() const;
    void ImprimeHojas(bool todas);
    void NuevaRecogida_();
    void Imprime();

private:
    Contexto m_contexto;
    // "Marcar todos" and "Marcar" over the rows the grid's filter row lets through.
    std::unique_ptr<MarcadoRejilla> m_marcado;
};

} // namespace recogidas
